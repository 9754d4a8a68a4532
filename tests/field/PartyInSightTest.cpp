// Wherever a walker can stand on the sample's maps, the field camera that
// follows the party's leader shows its head and shoulders: the map's models
// are drawn into the depth buffer through the real view, then the leader's
// sprite is drawn against them, and most of the top of what it draws alone
// must get through. The members replay the leader's own trail a few steps
// behind it and hide on it in action mode, so a spot that hides the leader
// can hide the whole party, as the ones at the village wall did. The camera
// looks down as a new game starts it, at every turn its keys give it, at
// the nearest and farthest distances the mouse gives it; the village is
// tried with its jail door shut and open.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <optional>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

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
  static constexpr int kTurns = 8;                           // the key turns of a whole circle
  static constexpr float kDistances[] = {250.0f, 320.0f};  // the mouse's nearest and farthest
  static constexpr float kStep = 2.0f;                       // between the spots tried
  static constexpr uint32_t kKey = 0xFFFF00FFu;              // no sprite of the party has it
  // Around the leader's foot on the screen, wider than its sprite.
  static constexpr int kAcross = 60, kAbove = 120, kBelow = 20;
  // The head and shoulders: this share of the rows the sprite draws, from its
  // top; and how much of what is drawn there must get past the models.
  static constexpr int kHeadRowsPercent = 40, kShownPercent = 75;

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
    int Width() const { return x1 - x0; }
    int Height() const { return y1 - y0; }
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

  // Every camera the keys and the mouse give, with the spots where the
  // leader's head and shoulders do not show from it; empty when none.
  std::string HidingSpots() {
    std::string found;
    for (int turn = 0; turn < kTurns; ++turn) {
      for (const float distance : kDistances) {
        const float yaw = static_cast<float>(turn) * CSelvarinView::kYawKeyTurn;
        const std::string spots = HidingSpots(yaw, distance);
        if (!spots.empty()) found += "\n  yaw " + std::to_string(static_cast<int>(yaw)) + ", distance " +
                                     std::to_string(static_cast<int>(distance)) + ": " + spots;
      }
    }
    return found;
  }

  // How many spots a walker can stand on hide the leader from this camera,
  // and the first.
  std::string HidingSpots(float yaw, float distance) {
    const C3dAttr& attr = *Context().m_pAttr;
    const CSelvarinFrame& frame = m_map->frame;
    int count = 0;
    std::ostringstream first;
    // Whole even units: cell edges, where walkers stop, among them.
    for (float z = frame.m_mapMinZ + kStep; z < frame.m_mapMaxZ; z += kStep) {
      for (float x = frame.m_mapMinX + kStep; x < frame.m_mapMaxX; x += kStep) {
        const float ground = attr.GetHeight(x, z);
        if (Context().CheckMove(x, ground, z) != 0 || !AnyModelWithin(x, z)) continue;
        const Sight sight = LeaderSight(Vec3{x, ground, z}, yaw, distance);
        if (sight.Enough()) continue;
        if (count++ == 0) first << " first at " << x << ", " << z << " (" << sight.shown << " of " << sight.whole << ")";
      }
    }
    return count == 0 ? "" : std::to_string(count) + " spots" + first.str();
  }

  // Pixels of the leader's head and shoulders: drawn with nothing before it,
  // and of those, drawn against the models.
  struct Sight {
    int whole = 0, shown = 0;
    bool Enough() const { return whole > 0 && shown * 100 >= whole * kShownPercent; }
  };

  Sight LeaderSight(const Vec3& at, float yaw, float distance) {
    CSelvarinActor& leader = *Context().m_player;
    leader.m_pos = at;
    leader.m_groundHeight = at.y;
    CSelvarinView& view = View();
    view.SetCamera(kPitch, yaw, distance);
    view.m_pFollow = &leader;
    view.TickCamera();
    CRC& rc = *m_map->frame.m_pRC;
    const ScreenBox around = Clipped(rc, Around(rc, at));
    if (around.Width() <= 0 || around.Height() <= 0) return Sight{};
    if (!AnyModelOver(rc, around)) return Sight{1, 1};
    platform::Device3D& device = *g_3dDevice.Device();
    // Only what lies around the foot is looked at, and drawn.
    const platform::Rect box{around.x0, around.y0, around.x1, around.y1};
    const platform::Viewport whole = device.GetViewport();
    device.SetViewport(platform::Viewport{around.x0, around.y0, around.Width(), around.Height()});
    const Sight sight = LeaderSight(rc, device, box, around);
    device.SetViewport(whole);
    return sight;
  }

  Sight LeaderSight(CRC& rc, platform::Device3D& device, const platform::Rect& box, const ScreenBox& around) {
    CSelvarinView& view = View();
    device.Clear(box, platform::kClearTarget | platform::kClearDepth, kKey, 1.0f);
    const uint16_t cleared = g_3dDevice.RenderTarget()->Row(box.top)[box.left];
    if (!DrawLeader(rc)) return Sight{};
    const std::vector<bool> alone = Drawn(around, cleared);
    const auto [top, rows] = HeadRows(alone, around);
    device.Clear(box, platform::kClearTarget | platform::kClearDepth, kKey, 1.0f);
    ++rc.m_frameCount;
    if (!rc.BeginScene()) return Sight{};
    view.CullNodes(rc, Context().m_tree);
    view.FlushDrawList(rc, 0);
    view.m_visibleNodes.clear();
    rc.EndScene();
    // The models' colours go; their depths stay for the sprite to meet.
    device.Clear(box, platform::kClearTarget, kKey, 1.0f);
    if (!DrawLeader(rc)) return Sight{};
    const std::vector<bool> against = Drawn(around, cleared);
    Sight sight;
    for (int i = top * around.Width(); i < (top + rows) * around.Width(); ++i) {
      const auto pixel = static_cast<size_t>(i);
      sight.whole += alone[pixel] ? 1 : 0;
      sight.shown += alone[pixel] && against[pixel] ? 1 : 0;
    }
    return sight;
  }

  bool DrawLeader(CRC& rc) {
    if (!rc.BeginScene()) return false;
    Context().m_player->Render(rc, View().m_viewMatrix);
    rc.FlushEffectQuads();
    rc.FlushQuadsA();
    rc.FlushSpriteQuads();
    rc.EndScene();
    return true;
  }

  // The first rows of those the sprite drew, in the box's rows: the top one
  // and how many.
  static std::pair<int, int> HeadRows(const std::vector<bool>& drawn, const ScreenBox& box) {
    int top = -1, bottom = -1;
    for (int y = 0; y < box.Height(); ++y) {
      const auto row = drawn.begin() + static_cast<std::ptrdiff_t>(y) * box.Width();
      if (std::find(row, row + box.Width(), true) == row + box.Width()) continue;
      if (top < 0) top = y;
      bottom = y;
    }
    if (top < 0) return {0, 0};
    return {top, std::max(1, (bottom - top + 1) * kHeadRowsPercent / 100)};
  }

  // The screen around the leader's foot, as the sprites project it.
  ScreenBox Around(const CRC& rc, const Vec3& foot) {
    const ProjectedPoint at = CProjector(rc, View().m_viewMatrix, kSpriteDepthRule).Project(foot);
    const int x = static_cast<int>(at.x), y = static_cast<int>(at.y);
    return ScreenBox{x - kAcross, y - kAbove, x + kAcross, y + kBelow};
  }
  static ScreenBox Clipped(const CRC& rc, const ScreenBox& box) {
    return ScreenBox{std::max(box.x0, 0), std::max(box.y0, 0), std::min(box.x1, rc.ViewWidth()),
                     std::min(box.y1, rc.ViewHeight())};
  }

  // The camera looks down at 45 degrees: a model farther from the spot than
  // it is high reaches neither over the leader nor, behind it, nearer the
  // eye than its sprite.
  bool AnyModelWithin(float x, float z) {
    for (const C3dActor* model : Context().m_modelActors) {
      const Vec3 half = (model->m_worldMax - model->m_worldMin) * 0.5f;
      const float dx = std::max(std::fabs(x - model->m_pos.x) - half.x, 0.0f);
      const float dz = std::max(std::fabs(z - model->m_pos.z) - half.z, 0.0f);
      if (std::sqrt(dx * dx + dz * dz) <= 2.0f * half.y + kStep) return true;
    }
    return false;
  }

  bool AnyModelOver(const CRC& rc, const ScreenBox& around) {
    for (const C3dActor* model : Context().m_modelActors) {
      if (model->m_hidden != 0 || model->m_modelAlpha != 255) continue;
      C3dActor::ScreenCorners corners;
      if (model->ProjectCorners(rc, View().m_viewMatrix, corners) && around.Overlaps(corners)) return true;
    }
    return false;
  }

  // Which pixels of the box differ from the key the box was cleared to.
  static std::vector<bool> Drawn(const ScreenBox& box, uint16_t cleared) {
    const platform::Surface& target = *g_3dDevice.RenderTarget();
    std::vector<bool> drawn(static_cast<size_t>(box.Width() * box.Height()));
    for (int y = box.y0; y < box.y1; ++y) {
      const uint16_t* row = target.Row(y);
      for (int x = box.x0; x < box.x1; ++x) {
        drawn[static_cast<size_t>((y - box.y0) * box.Width() + (x - box.x0))] = row[x] != cleared;
      }
    }
    return drawn;
  }

  // The battle camera's farthest usual distance, with the key that backs it
  // off held; what it sees of flat ground from nearer lies inside that.
  static constexpr float kBattleDistance = 500.0f;
  static constexpr float kEdge = 148.0f;  // the farthest the sample's walkers get from a map's middle

  // Battle cameras over where the party can stand, out to its edges, that
  // see past the ground: how many, and the first.
  std::string CamerasPastTheGround() {
    int count = 0;
    std::ostringstream first;
    for (float x = -kEdge; x <= kEdge; x += kEdge / 2.0f) {
      for (float z = -kEdge; z <= kEdge; z += kEdge / 2.0f) {
        const float ground = Context().m_pAttr->GetHeight(x, z);
        if (Context().CheckMove(x, ground, z) != 0) continue;
        for (int turn = 0; turn < kTurns; ++turn) {
          const float yaw = static_cast<float>(turn) * CSelvarinView::kYawKeyTurn;
          const auto bare = BarePixels(Vec3{x, ground, z}, yaw);
          if (bare == 0) continue;
          if (count++ == 0) first << " first at " << x << ", " << z << ", yaw " << yaw << " (" << bare << " pixels bare)";
        }
      }
    }
    return count == 0 ? "" : std::to_string(count) + " cameras" + first.str();
  }

  // The pixels the battle scene leaves as they were, looking at `centre`.
  std::ptrdiff_t BarePixels(const Vec3& centre, float yaw) {
    CSelvarinActor& stand = *Context().m_player;
    stand.m_pos = centre;
    View().m_pFollow = &stand;
    View().SetCamera(kPitch, yaw, kBattleDistance);
    View().TickCamera();
    CRC& rc = *m_map->frame.m_pRC;
    const ScreenBox whole{0, 0, rc.ViewWidth(), rc.ViewHeight()};
    g_3dDevice.Device()->Clear(platform::Rect{0, 0, whole.x1, whole.y1}, platform::kClearTarget | platform::kClearDepth,
                               kKey, 1.0f);
    const uint16_t cleared = g_3dDevice.RenderTarget()->Row(0)[0];
    ++rc.m_frameCount;
    if (!rc.BeginScene()) return whole.Width() * whole.Height();
    View().RenderBattleScene(rc);
    rc.EndScene();
    const std::vector<bool> drawn = Drawn(whole, cleared);
    return std::count(drawn.begin(), drawn.end(), false);
  }

  testsupport::FieldWindowRig m_rig{"PartyInSight", "Sight"};
  std::optional<testsupport::SampleMapFrame<CSelvarinFrame>> m_map;
};

TEST_F(PartyInSightTest, NoSpotOfTheVillageHidesTheLeader) {
  Enter("newgame");
  auto* door = dynamic_cast<CMovingDoor1*>(Context().FindActorByResName("jaildoor"));
  ASSERT_NE(door, nullptr);
  EXPECT_EQ(HidingSpots(), "") << "door shut";
  door->OnMessage(nullptr, 0, 0, 0, 0);
  for (int tick = 0; tick < 60; ++tick) Context().ProcessExtraActors();
  ASSERT_EQ(door->m_doorState, CSelvarin3dActor::kOpen);
  EXPECT_EQ(HidingSpots(), "") << "door open";
}

TEST_F(PartyInSightTest, NoSpotOfTheMeadowHidesTheLeader) {
  Enter("meadow");
  EXPECT_EQ(HidingSpots(), "");
}

// A battle starts where a field enemy meets the party and its camera stands
// back farther than the field's: near the map's edges it still looks at
// ground, not at the sky and the screen's bare black past the ground's end.
TEST_F(PartyInSightTest, BattleCamerasAtTheEdgesLookAtGround) {
  for (const char* map : {"meadow", "newgame"}) {
    Enter(map);
    EXPECT_EQ(CamerasPastTheGround(), "") << map;
    m_map.reset();
  }
}

}  // namespace
