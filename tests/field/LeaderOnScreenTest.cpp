// The party leader lies wholly inside the picture on the first field pass
// drawn after a battle, after the village's movie and on arrival from the
// world map. The party walks by the keypad as far as the ground lets it, so
// a map whose edge lets it walk off leaves it beyond the camera, which keeps
// its look-at inside the map.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>

#include "battle/BattlePhase.h"
#include "engine/AppShell.h"
#include "engine/Controller.h"
#include "engine/FileStream.h"
#include "engine/PackFile.h"
#include "engine/FrameMgr.h"
#include "engine/Mouse.h"
#include "engine/ResMgr.h"
#include "field/FieldEnemy.h"
#include "field/MapEvent.h"
#include "field/PickRegionList.h"
#include "field/PlayerStart.h"
#include "field/SelvarinContext.h"
#include "field/SelvarinFrame.h"
#include "field/SelvarinView.h"
#include "field/WorldMapFrame.h"
#include "field/WorldMapList.h"
#include "platform/Clock.h"
#include "platform/Display.h"
#include "platform/Window.h"
#include "render/3dContext.h"
#include "render/3dDevice.h"
#include "render/3dView.h"
#include "render/AviTexture.h"
#include "render/RC.h"
#include "session/ItemMgr.h"
#include "session/MagicMgr.h"
#include "session/MonsterMgr.h"
#include "session/Session.h"
#include "session/SkillMgr.h"
#include "tests/support/SampleMapFrame.h"
#include "tests/support/TestSupport.h"

namespace {

constexpr int kUp = 1;     // keypad direction codes
constexpr int kRight = 3;
constexpr int32_t kUnset = INT32_MIN;

class LeaderOnScreenTest : public ::testing::Test {
 protected:
  LeaderOnScreenTest() : m_clock(0, 1), m_clockGuard(&m_clock), m_savedList(WorldMapList::GetInstance()) {
    ::setenv("SLV_LOCK_DIR", m_lockDir.Path().c_str(), 1);
    m_window = platform::CreateAppWindow({"LeaderOnScreen", "Leader", nullptr, 0, 0, 640, 480});
    EXPECT_EQ(g_3dDevice.Create(m_window, nullptr, &platform::kRasterizerGuid, nullptr, kDevDoubleBuffer),
              platform::S_OK);
    m_pad.m_buttons.fill(kStateUp);
    g_pMainKeyPad = &m_pad;
    CMouse::GetInstance().m_mouseButtons = {kStateUp, kStateUp};
    g_appActive = 1;  // the passes read no window messages
  }
  ~LeaderOnScreenTest() override {
    CItemMgr::GetInstance().Free();
    CMonsterMgr::GetInstance().Free();
    CSkillMgr::GetInstance().Free();
    CMagicMgr::GetInstance().Free();
    m_map.reset();
    CSession::GetInstance().Clear();
    WorldMapList::GetInstance() = m_savedList;
    WorldMapOrigin().clear();
    g_pMainKeyPad = m_savedPad;
    g_appActive = 0;
    g_3dDevice.Release();
    platform::DestroyAppWindow(m_window);
  }

  // The map, entered where the party's start puts a new game's party, with
  // the world map's places and the tables a battle reads.
  CSelvarinFrame& Enter(const std::string& map = "newgame") {
    m_map.reset();
    m_map.emplace(map);
    EXPECT_TRUE(m_map->Registered());
    // Read once, as the game reads it at start-up.
    WorldMapList& places = WorldMapList::GetInstance();
    if (places.m_entries.empty()) {
      EXPECT_TRUE(places.Load("worldmap.txt"));
    }
    CResMgr::GetInstance().LoadGlobalIni("global.ini");
    CMagicMgr::GetInstance().Load("diary/magic.txt");
    CSkillMgr::GetInstance().Load("diary/skill.txt");
    CMonsterMgr::GetInstance().Load("diary/monster.txt");
    CItemMgr::GetInstance().Load("diary/item.txt");
    CSession::GetInstance().Init();
    m_map->Context().MakePlayerActors();
    m_map->frame.StartRun();
    return m_map->frame;
  }
  // As a new game starts it: at the crossing, facing north.
  CSelvarinFrame& NewGame() {
    g_playerStart = PlayerStart{0.0f, -1.0f, 75.0f, 0.0f};
    g_carriedYaw = 0.0f;
    CSelvarinFrame& frame = Enter();
    // The wolf stands where it is, out of the way, until a test calls it.
    if (auto* wolf = dynamic_cast<CFieldEnemy*>(Context().FindActorByName("wolf"))) wolf->m_triggered = 1;
    return frame;
  }
  CSelvarinFrame& Frame() { return m_map->frame; }
  CSelvarinContext& Context() { return m_map->Context(); }

  // `passes` passes with the keypad held in `direction` (0 lets go).
  void Walk(int direction, int passes) {
    m_pad.m_direction = direction;
    for (int i = 0; i < passes; ++i) Frame().RunGamePass();
    m_pad.m_direction = 0;
  }
  // Passes until the frame is back in the field with the scene drawn (the
  // leader's drawing sets its screen point); what is wrong with the
  // leader's rectangle of that pass, or empty.
  std::string FirstFieldPass() {
    CSelvarinActor& leader = *Context().m_player;
    for (int i = 0; i < 200; ++i) {
      g_pickRegionList.Clear();
      leader.m_screenX = kUnset;
      Frame().RunGamePass();
      if (Frame().m_mode != kModeField || Frame().m_aviOpen != 0 || leader.m_screenX == kUnset) continue;
      for (const PickRegion& region : g_pickRegionList.Regions()) {
        if (region.kind == 1 && region.actor2d == &leader) return Inside(region);
      }
      return "the leader is not drawn; its foot is at (" + std::to_string(leader.m_screenX) + ", " +
             std::to_string(leader.m_screenY) + ")";
    }
    return "no field pass drawn the leader";
  }
  static std::string Inside(const PickRegion& r) {
    if (r.x0 >= 0 && r.x1 < 640 && r.y0 >= 0 && r.y1 < 480) return "";
    return "the leader is drawn at (" + std::to_string(r.x0) + ", " + std::to_string(r.y0) + ") - (" +
           std::to_string(r.x1) + ", " + std::to_string(r.y1) + ")";
  }
  const Vec3& LeaderAt() { return Context().m_player->m_pos; }

  testsupport::TempDir m_lockDir;
  platform::FakeClock m_clock;
  platform::ScopedClockSource m_clockGuard;
  platform::WindowHandle m_window{};
  CKeyPad m_pad;
  CKeyPad* const m_savedPad = g_pMainKeyPad;
  WorldMapList m_savedList;
  std::optional<testsupport::SampleMapFrame<CSelvarinFrame>> m_map;
};

// The party walks north from the crossing as far as it goes and the wolf's
// battle is fought there: the party runs from it.
TEST_F(LeaderOnScreenTest, AfterABattleAtTheNorthEdge) {
  CSelvarinFrame& frame = NewGame();
  auto* wolf = dynamic_cast<CFieldEnemy*>(Context().FindActorByName("wolf"));
  ASSERT_NE(wolf, nullptr);
  Walk(kUp, 200);
  ASSERT_EQ(frame.m_mode, kModeField);
  frame.OnMessage(wolf, 0, 0, wolf->m_battleLine, wolf->m_eventLine);
  frame.RunGamePass();
  ASSERT_EQ(frame.m_mode, kModeBattle);
  frame.m_battlePhase = kPhaseEscaped;
  EXPECT_EQ(FirstFieldPass(), "") << "leader at " << LeaderAt().x << ", " << LeaderAt().z;
}

// The party walks east along the path into the movie's box and on while
// the clip plays, and the clip runs to its end.
TEST_F(LeaderOnScreenTest, AfterTheMovieByTheEastPath) {
  CSelvarinFrame& frame = NewGame();
  Walk(kRight, 250);
  ASSERT_NE(frame.m_pAvi, nullptr) << "no movie played";
  if (frame.m_aviOpen != 0) frame.m_pAvi->m_frameIndex = frame.m_pAvi->FrameCount();
  EXPECT_EQ(FirstFieldPass(), "") << "leader at " << LeaderAt().x << ", " << LeaderAt().z;
}

// The party walks north into the box that leads out to the world map, where
// a click on a place takes it there: back to the village, or to the meadow.
TEST_F(LeaderOnScreenTest, OnArrivalFromTheWorldMap) {
  for (const size_t place : {0u, 1u}) {
    SCOPED_TRACE(place);
    NewGame();
    Walk(kUp, 120);
    ASSERT_EQ(CFrameMgr::GetInstance().NextName(), "worldmap");
    const WorldMapEntry& entry = WorldMapList::GetInstance().m_entries.at(place);
    {
      CWorldMapFrame map;
      map.m_pView = new C3dView;
      map.m_pContext = new C3dContext;
      g_pCurrentFrame = &map;
      map.Init();
      CMouse& mouse = CMouse::GetInstance();
      mouse.m_x = entry.mapX - map.m_scroll.x;
      mouse.m_y = entry.mapY - map.m_scroll.y;
      mouse.m_mouseButtons[0] = kStatePressed;
      map.StepMouse();
      mouse.m_mouseButtons[0] = kStateUp;
      map.Exit();
      g_pCurrentFrame = &Frame();
    }
    ASSERT_EQ(CFrameMgr::GetInstance().NextName(), entry.frameName);
    Enter(entry.frameName);
    EXPECT_EQ(LeaderAt().z, static_cast<float>(entry.startZ));  // where the place puts the party
    EXPECT_EQ(FirstFieldPass(), "") << "leader at " << LeaderAt().x << ", " << LeaderAt().z;
  }
}

}  // namespace
