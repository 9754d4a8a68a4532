// Wherever a walker can stand on the sample's maps, the field camera that
// follows the party's leader still shows some of it: the map's models are
// drawn into the depth buffer through the real view, then the leader's
// sprite is drawn against them, and some pixel of it must get through. The
// members replay the leader's own trail a few steps behind it and hide on it
// in action mode, so a spot that hides the leader can hide the whole party,
// as the one before the village wall did. The camera looks as a new game
// starts it, at the nearest and farthest distances the mouse gives it; the
// village is tried with its jail door shut and open.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <optional>
#include <sstream>
#include <string>

#include "engine/AppShell.h"
#include "engine/Controller.h"
#include "engine/FileStream.h"
#include "engine/PackFile.h"
#include "engine/ResMgr.h"
#include "field/MovingDoor1.h"
#include "field/SelvarinActor.h"
#include "field/SelvarinContext.h"
#include "field/SelvarinFrame.h"
#include "field/SelvarinView.h"
#include "platform/Clock.h"
#include "platform/Device3D.h"
#include "platform/Display.h"
#include "platform/Window.h"
#include "render/3dActor.h"
#include "render/3dAttr.h"
#include "render/3dDevice.h"
#include "render/Projection.h"
#include "render/RC.h"
#include "session/ItemMgr.h"
#include "session/MagicMgr.h"
#include "session/MonsterMgr.h"
#include "session/Session.h"
#include "session/SkillMgr.h"
#include "tests/support/FieldWindowRig.h"
#include "tests/support/SampleMapFrame.h"
#include "tests/support/TestSupport.h"

namespace {

class PartyInSightTest : public ::testing::Test {
 protected:
  static constexpr float kPitch = -45.0f;
  static constexpr float kDistances[] = {250.0f, 320.0f};  // the mouse's nearest and farthest
  static constexpr float kStep = 2.0f;                       // between the spots tried
  static constexpr uint32_t kKey = 0xFFFF00FFu;              // no sprite of the party has it
  // Around the leader's foot on the screen, wider than its sprite.
  static constexpr int kAcross = 60, kAbove = 120, kBelow = 20;

  struct ScreenBox {
    int x0, y0, x1, y1;  // x1, y1 excluded
    bool Overlaps(const C3dActor::ScreenCorners& corners) const {
      float left = corners[0].x, right = left, top = corners[0].y, bottom = top;
      for (const auto& c : corners) {
        left = std::min(left, c.x), right = std::max(right, c.x);
        top = std::min(top, c.y), bottom = std::max(bottom, c.y);
      }
      return left < static_cast<float>(x1) && right >= static_cast<float>(x0) && top < static_cast<float>(y1) &&
             bottom >= static_cast<float>(y0);
    }
  };

  ~PartyInSightTest() override {
    m_map.reset();
    CItemMgr::GetInstance().Free();
    CMonsterMgr::GetInstance().Free();
    CSkillMgr::GetInstance().Free();
    CMagicMgr::GetInstance().Free();
    CSession::GetInstance().Clear();
  }

  // The map with a new game's party in it.
  void Enter(const std::string& map) {
    m_map.emplace(map);
    ASSERT_TRUE(m_map->Registered());
    CResMgr::GetInstance().LoadGlobalIni("global.ini");
    CMagicMgr::GetInstance().Load("diary/magic.txt");
    CSkillMgr::GetInstance().Load("diary/skill.txt");
    CMonsterMgr::GetInstance().Load("diary/monster.txt");
    CItemMgr::GetInstance().Load("diary/item.txt");
    CSession::GetInstance().Init();
    Context().MakePlayerActors();
    ASSERT_NE(Context().m_player, nullptr);
    ASSERT_NE(m_map->frame.m_pRC, nullptr);
    Context().m_player->m_drawShadow = 0;  // its shadow is not the party
  }
  CSelvarinContext& Context() { return m_map->Context(); }
  CSelvarinView& View() { return m_map->View(); }

  // The spots of the map a walker can stand on where the leader, followed
  // by the camera from `distance`, does not show: how many, and the first.
  std::string HidingSpots(float distance) {
    const C3dAttr& attr = *Context().m_pAttr;
    const CSelvarinFrame& frame = m_map->frame;
    int count = 0;
    std::ostringstream first;
    // Whole even units: cell edges, where walkers stop, among them.
    for (float z = frame.m_mapMinZ + kStep; z < frame.m_mapMaxZ; z += kStep) {
      for (float x = frame.m_mapMinX + kStep; x < frame.m_mapMaxX; x += kStep) {
        const float ground = attr.GetHeight(x, z);
        if (Context().CheckMove(x, ground, z) != 0 || LeaderShows(Vec3{x, ground, z}, distance)) continue;
        if (count++ == 0) first << " first at " << x << ", " << z;
      }
    }
    return count == 0 ? "" : std::to_string(count) + " spots" + first.str();
  }

  bool LeaderShows(const Vec3& at, float distance) {
    CSelvarinActor& leader = *Context().m_player;
    leader.m_pos = at;
    leader.m_groundHeight = at.y;
    CSelvarinView& view = View();
    view.SetCamera(kPitch, 0.0f, distance);
    view.m_pFollow = &leader;
    view.TickCamera();
    CRC& rc = *m_map->frame.m_pRC;
    const ScreenBox around = Around(rc, at);
    if (!AnyModelOver(rc, around)) return true;
    platform::Device3D& device = *g_3dDevice.Device();
    // Only what lies around the foot is looked at.
    const platform::Rect box{std::max(around.x0, 0), std::max(around.y0, 0), std::min(around.x1, rc.ViewWidth()),
                             std::min(around.y1, rc.ViewHeight())};
    if (box.left >= box.right || box.top >= box.bottom) return false;
    device.Clear(box, platform::kClearTarget | platform::kClearDepth, kKey, 1.0f);
    ++rc.m_frameCount;
    if (!rc.BeginScene()) return false;
    view.CullNodes(rc, Context().m_tree);
    view.FlushDrawList(rc, 0);
    view.m_visibleNodes.clear();
    rc.EndScene();
    // The models' colours go; their depths stay for the sprite to meet.
    device.Clear(box, platform::kClearTarget, kKey, 1.0f);
    const uint16_t cleared = g_3dDevice.RenderTarget()->Row(box.top)[box.left];
    if (!rc.BeginScene()) return false;
    leader.Render(rc, view.m_viewMatrix);
    rc.FlushEffectQuads();
    rc.FlushQuadsA();
    rc.FlushSpriteQuads();
    rc.EndScene();
    return AnyPixelDrawn(around, cleared);
  }

  // The screen around the leader's foot, as the sprites project it.
  ScreenBox Around(const CRC& rc, const Vec3& foot) {
    const ProjectedPoint at = CProjector(rc, View().m_viewMatrix, kSpriteDepthRule).Project(foot);
    const int x = static_cast<int>(at.x), y = static_cast<int>(at.y);
    return ScreenBox{x - kAcross, y - kAbove, x + kAcross, y + kBelow};
  }

  bool AnyModelOver(const CRC& rc, const ScreenBox& around) {
    for (const C3dActor* model : Context().m_modelActors) {
      if (model->m_hidden != 0 || model->m_modelAlpha != 255) continue;
      C3dActor::ScreenCorners corners;
      if (model->ProjectCorners(rc, View().m_viewMatrix, corners) && around.Overlaps(corners)) return true;
    }
    return false;
  }

  static bool AnyPixelDrawn(const ScreenBox& around, uint16_t cleared) {
    const platform::Surface& target = *g_3dDevice.RenderTarget();
    for (int y = std::max(around.y0, 0); y < std::min(around.y1, target.Height()); ++y) {
      const uint16_t* row = target.Row(y);
      for (int x = std::max(around.x0, 0); x < std::min(around.x1, target.Width()); ++x) {
        if (row[x] != cleared) return true;
      }
    }
    return false;
  }

  testsupport::FieldWindowRig m_rig{"PartyInSight", "Sight"};
  std::optional<testsupport::SampleMapFrame<CSelvarinFrame>> m_map;
};

TEST_F(PartyInSightTest, NoSpotOfTheVillageHidesTheLeader) {
  Enter("newgame");
  auto* door = dynamic_cast<CMovingDoor1*>(Context().FindActorByResName("jaildoor"));
  ASSERT_NE(door, nullptr);
  for (const float distance : kDistances) {
    EXPECT_EQ(HidingSpots(distance), "") << "door shut, camera at " << distance;
  }
  door->OnMessage(nullptr, 0, 0, 0, 0);
  for (int tick = 0; tick < 60; ++tick) Context().ProcessExtraActors();
  ASSERT_EQ(door->m_doorState, CSelvarin3dActor::kOpen);
  for (const float distance : kDistances) {
    EXPECT_EQ(HidingSpots(distance), "") << "door open, camera at " << distance;
  }
}

TEST_F(PartyInSightTest, NoSpotOfTheMeadowHidesTheLeader) {
  Enter("meadow");
  for (const float distance : kDistances) {
    EXPECT_EQ(HidingSpots(distance), "") << "camera at " << distance;
  }
}

}  // namespace
