// The overhead map view (F5) looks straight down at the party wherever a
// walker can get to on the sample's maps: the map's bounds, less the view's
// wide margin, never hold its centre off the leader. The spots are those a
// walker reaches from where the party comes in, by the map's own walkability.
#include <gtest/gtest.h>

#include <cmath>
#include <deque>
#include <set>
#include <sstream>
#include <string>
#include <utility>

#include "field/SelvarinActor.h"
#include "field/SelvarinContext.h"
#include "field/SelvarinFrame.h"
#include "field/SelvarinView.h"
#include "render/3dAttr.h"
#include "tests/support/SampleMapFrame.h"

namespace {

constexpr int kStep = 2;      // units between the spots tried
constexpr int kReach = 400;   // past the ground's end: nobody walks there

// The spots on a grid of kStep that a walker reaches from `start`.
std::vector<std::pair<int, int>> Reachable(CSelvarinContext& context, int x0, int z0) {
  const auto walkable = [&](int x, int z) {
    const float fx = static_cast<float>(x), fz = static_cast<float>(z);
    return context.CheckMove(fx, context.m_pAttr->GetHeight(fx, fz), fz) == 0;
  };
  std::vector<std::pair<int, int>> spots;
  if (!walkable(x0, z0)) return spots;
  std::set<std::pair<int, int>> seen{{x0, z0}};
  std::deque<std::pair<int, int>> open{{x0, z0}};
  while (!open.empty()) {
    const auto [x, z] = open.front();
    open.pop_front();
    spots.emplace_back(x, z);
    for (const auto& [dx, dz] : {std::pair{kStep, 0}, std::pair{-kStep, 0}, std::pair{0, kStep}, std::pair{0, -kStep}}) {
      const std::pair<int, int> next{x + dx, z + dz};
      if (std::abs(next.first) > kReach || std::abs(next.second) > kReach || seen.contains(next)) continue;
      seen.insert(next);
      if (walkable(next.first, next.second)) open.push_back(next);
    }
  }
  return spots;
}

TEST(OverheadViewCentre, TheMapViewCentresTheLeaderWhereverAWalkerCanStand) {
  const struct {
    const char* map;
    int x, z;  // where the party comes in
  } maps[] = {{"newgame", 0, 75}, {"meadow", 0, -130}};
  for (const auto& m : maps) {
    testsupport::SampleMapFrame<CSelvarinFrame> frame(m.map);
    ASSERT_TRUE(frame.Registered());
    CSelvarinContext& context = frame.Context();
    CSelvarinView& view = frame.View();
    ASSERT_NE(context.m_pAttr, nullptr);
    const auto spots = Reachable(context, m.x, m.z);
    ASSERT_GT(spots.size(), 1000u) << m.map;
    CSelvarinActor leader;
    view.m_pFollow = &leader;
    int off = 0;
    std::ostringstream first;
    for (const auto& [x, z] : spots) {
      const Vec3 at{static_cast<float>(x), context.m_pAttr->GetHeight(static_cast<float>(x), static_cast<float>(z)),
                    static_cast<float>(z)};
      leader.m_pos = at;
      view.m_lookAt = at;  // the view has come to rest over the party
      view.FollowTargetWide();
      if (view.m_lookAt.x == at.x && view.m_lookAt.z == at.z) continue;
      if (off++ == 0) first << " first at " << x << ", " << z << " looks at " << view.m_lookAt.x << ", " << view.m_lookAt.z;
    }
    view.m_pFollow = nullptr;
    EXPECT_EQ(off, 0) << m.map << " of " << spots.size() << " spots" << first.str();
  }
}

}  // namespace
