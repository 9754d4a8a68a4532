// On every sample map the action key picks what the leader faces, and only
// that: from no spot a walker can stand on (every whole unit) and no heading
// (every 10 degrees) can the key reach two things that talk or can be used
// (the shopkeeper and the save stone once stood that close), and walking
// straight up to each of them from any side, the first thing the key picks
// is that one. Derived through the field's own choice of what lies in
// front, on the maps as they load, without playing them.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "engine/Math.h"
#include "field/Selvarin3dActor.h"
#include "field/SelvarinActor.h"
#include "field/SelvarinContext.h"
#include "field/SelvarinFrame.h"
#include "field/Villager.h"
#include "render/3dAttr.h"
#include "tests/support/SampleMapFrame.h"

namespace {

class SampleActionReachTest : public ::testing::TestWithParam<const char*> {
 protected:
  static constexpr float kNear = 40.0f;  // farther than the key reaches from any spot
  static constexpr float kStep = 1.0f;
  static constexpr int kHeadingStep = 10;
  static constexpr float kAside = 1.0e4f;  // an actor this far above the leader is out of reach

  // A villager with a "::Talk" or a prop with an "::Action".
  struct Target {
    CSelvarinActor* actor = nullptr;
    CSelvarin3dActor* prop = nullptr;
    const std::string& Name() const { return actor != nullptr ? actor->m_name : prop->m_name; }
    float X() const { return actor != nullptr ? actor->m_pos.x : (prop->m_worldMin.x + prop->m_worldMax.x) / 2.0f; }
    float Z() const { return actor != nullptr ? actor->m_pos.z : (prop->m_worldMin.z + prop->m_worldMax.z) / 2.0f; }
  };

  SampleActionReachTest() { EXPECT_TRUE(m_map.Registered()); }

  CSelvarinContext& Context() { return m_map.Context(); }

  static bool Talks(const CSelvarinActor* actor) {
    const auto* villager = dynamic_cast<const CVillager*>(actor);
    return villager != nullptr && villager->m_talkLine != -1;
  }

  std::vector<Target> Targets() {
    std::vector<Target> targets;
    for (CActor* actor : Context().m_liveActors) {
      auto* villager = dynamic_cast<CSelvarinActor*>(actor);
      if (Talks(villager)) targets.push_back(Target{villager, nullptr});
    }
    for (C3dActor* model : Context().m_modelActors) {
      auto* prop = dynamic_cast<CSelvarin3dActor*>(model);
      if (prop != nullptr && prop->m_actionLine >= 0) targets.push_back(Target{nullptr, prop});
    }
    return targets;
  }

  // The leader on the ground at (x, z), facing `heading`; false where no
  // walker can stand.
  bool Stand(float x, float z, float heading) {
    const float ground = Context().m_pAttr->GetHeight(x, z);
    m_leader.m_pos = Vec3{x, ground, z};
    m_leader.m_angle = heading;
    return Context().CheckMove(x, ground, z) == 0;
  }

  // The names of every target the key's rules reach from where the leader
  // stands: each thing found is set aside in turn, so that what it hid
  // behind it in the lists is found next.
  std::vector<std::string> Reached() {
    const CSelvarinContext& context = Context();
    std::vector<std::string> names;
    std::vector<std::pair<CSelvarinActor*, float>> aside;
    std::vector<std::pair<CSelvarin3dActor*, int32_t>> silenced;
    for (size_t i = 0; i < context.m_liveActors.size(); ++i) {
      CSelvarinActor* actor = context.FindActorInFront(m_leader);
      if (actor == nullptr) break;
      if (Talks(actor)) names.push_back(actor->m_name);
      aside.emplace_back(actor, actor->m_pos.y);
      actor->m_pos.y += kAside;
    }
    for (size_t i = 0; i < context.m_modelActors.size(); ++i) {
      CSelvarin3dActor* prop = context.FindPropInFront(m_leader);
      if (prop == nullptr) break;
      names.push_back(prop->m_name);
      silenced.emplace_back(prop, prop->m_actionLine);
      prop->m_actionLine = -1;
    }
    for (const auto& [actor, y] : aside) actor->m_pos.y = y;
    for (const auto& [prop, line] : silenced) prop->m_actionLine = line;
    return names;
  }

  // What the key picks from where the leader stands, when that is anything
  // but `target` alone ("" when it is, or nothing): a prop may come with an
  // actor that has nothing to say, as the key tries both.
  std::string WrongPick(const Target& target, bool* anything) {
    const CSelvarinActor* actor = Context().FindActorInFront(m_leader);
    const CSelvarin3dActor* prop = Context().FindPropInFront(m_leader);
    *anything = actor != nullptr || prop != nullptr;
    const bool right = target.actor != nullptr ? actor == target.actor && prop == nullptr
                                               : prop == target.prop && !Talks(actor);
    if (!*anything || right) return "";
    return (actor != nullptr ? actor->m_name : "-") + " / " + (prop != nullptr ? prop->m_name : "-");
  }

  CSelvarinActor m_leader;  // a stand-in: the map's actors never meet it
  testsupport::SampleMapFrame<CSelvarinFrame> m_map{GetParam()};
};

TEST_P(SampleActionReachTest, NoSpotReachesTwoThingsThatTalkOrCanBeUsed) {
  const std::vector<Target> targets = Targets();
  ASSERT_FALSE(targets.empty());
  const CSelvarinFrame& frame = m_map.frame;
  int count = 0, spots = 0;
  std::ostringstream found;
  for (float z = frame.m_mapMinZ; z <= frame.m_mapMaxZ; z += kStep) {
    for (float x = frame.m_mapMinX; x <= frame.m_mapMaxX; x += kStep) {
      bool near = false;
      for (const Target& target : targets) {
        near = near || (std::fabs(x - target.X()) < kNear && std::fabs(z - target.Z()) < kNear);
      }
      if (!near || !Stand(x, z, 0.0f)) continue;
      ++spots;
      for (int heading = 0; heading < 360; heading += kHeadingStep) {
        m_leader.m_angle = static_cast<float>(heading);
        const std::vector<std::string> names = Reached();
        if (names.size() < 2) continue;
        if (count++ < 5) {
          found << "\n  at " << x << ", " << z << " heading " << heading << ":";
          for (const std::string& name : names) found << " " << name;
        }
      }
    }
  }
  EXPECT_GT(spots, 0);
  EXPECT_EQ(count, 0) << found.str();
}

TEST_P(SampleActionReachTest, WalkingUpToEachTheKeyPicksItFirst) {
  const std::vector<Target> targets = Targets();
  ASSERT_FALSE(targets.empty());
  std::ostringstream wrong;
  for (const Target& target : targets) {
    for (int heading = 0; heading < 360; heading += 45) {
      const float h = static_cast<float>(heading) * kDegToRad;
      // Out from it, back along the heading: the first spot the key picks
      // anything from is where a walker coming straight at it first can.
      // A side with no standing place near it (the jail door's, along its
      // wall) is no way to come.
      bool anything = false, walkable = false;
      for (float d = 0.0f; d < kNear && !anything; d += kStep / 2.0f) {
        if (!Stand(target.X() - std::sin(h) * d, target.Z() + std::cos(h) * d, static_cast<float>(heading))) continue;
        walkable = true;
        const std::string picked = WrongPick(target, &anything);
        if (!picked.empty()) {
          wrong << "\n  " << target.Name() << " heading " << heading << " at " << d << ": " << picked;
        }
      }
      if (walkable && !anything) wrong << "\n  " << target.Name() << " heading " << heading << ": never picked";
    }
  }
  EXPECT_EQ(wrong.str(), "");
}

INSTANTIATE_TEST_SUITE_P(Maps, SampleActionReachTest, ::testing::Values("newgame", "meadow"));

}  // namespace
