// The battle's target panel over every enemy of every sample battle set: a
// sheet enemy shows its figure there; a model enemy has no figure, so its
// panel shows none, and drawing it looks no file up.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <iterator>
#include <string>
#include <vector>

#include "battle/enemy/BattleEnemy.h"
#include "battle/enemy/BattleEnemy3d.h"
#include "engine/AppShell.h"
#include "engine/ResMgr.h"
#include "platform/Device3D.h"
#include "platform/Surface.h"
#include "render/3dDevice.h"
#include "render/RC.h"
#include "session/EnemySlot.h"
#include "platform/Window.h"
#include "tests/support/TestSupport.h"
#include "tests/support/SampleBattleFixture.h"

namespace {

// The window and its device stand before the map is made, so that the game
// frame draws; the window counts as active, as the game's does in play.
class PanelWindow {
 protected:
  PanelWindow() {
    ::setenv("SLV_LOCK_DIR", m_lockDir.Path().c_str(), 1);
    m_window = platform::CreateAppWindow({"TargetPanel", "Panel", nullptr, 0, 0, 640, 480});
    EXPECT_EQ(g_3dDevice.Create(m_window, nullptr, &platform::kRasterizerGuid, nullptr, kDevDoubleBuffer),
              platform::S_OK);
    g_appActive = 1;
  }
  ~PanelWindow() {
    g_appActive = 0;
    g_3dDevice.Release();
    platform::DestroyAppWindow(m_window);
  }

 private:
  testsupport::TempDir m_lockDir;
  platform::WindowHandle m_window{};
};

class SampleTargetPanelTest : private PanelWindow,
                              public testsupport::SampleBattleFixture,
                              public ::testing::WithParamInterface<testsupport::SampleSet> {
 protected:
  SampleTargetPanelTest() : SampleBattleFixture(GetParam().map) {}

  // The pixels the panel's picture of `enemy` draws over a cleared screen.
  int PicturePixels(CBattleEnemy& enemy) {
    CRC& rc = *m_frame.m_pRC;
    const platform::Rect whole{0, 0, rc.ViewWidth(), rc.ViewHeight()};
    g_3dDevice.Device()->Clear(whole, platform::kClearTarget | platform::kClearDepth, 0xFFFF00FFu, 1.0f);
    const platform::Surface& target = *g_3dDevice.RenderTarget();
    const uint16_t cleared = target.Row(0)[0];
    m_frame.m_pCurrentBattleActor = nullptr;  // nothing but the target's picture
    m_frame.m_lookTarget = &enemy;
    if (!rc.BeginScene()) return 0;
    m_frame.DrawActorPanels(rc.ViewWidth() / 2);
    rc.EndScene();
    int drawn = 0;
    for (int y = 0; y < whole.bottom; ++y) {
      for (int x = 0; x < whole.right; ++x) drawn += target.Row(y)[x] != cleared ? 1 : 0;
    }
    return drawn;
  }
};

TEST_P(SampleTargetPanelTest, ASheetEnemyShowsItsFigureAndAModelEnemyNothingLookedUp) {
  ASSERT_TRUE(EnterFieldBattle(GetParam().enemy));
  ASSERT_NE(m_frame.m_pRC, nullptr);
  ASSERT_FALSE(m_map.Context().m_battleEnemies.empty());
  for (CActor* actor : m_map.Context().m_battleEnemies) {
    auto* enemy = dynamic_cast<CBattleEnemy*>(actor);
    ASSERT_NE(enemy, nullptr);
    const std::string name = enemy->m_slot != nullptr ? enemy->m_slot->name : "?";
    if (dynamic_cast<const CBattleEnemy3d*>(enemy) == nullptr) {
      EXPECT_GT(PicturePixels(*enemy), 100) << name;
      continue;
    }
    const std::vector<std::string> before = CResMgr::GetInstance().GetResNames();
    const testsupport::DebugLogCapture trace;
    EXPECT_EQ(PicturePixels(*enemy), 0) << name;
    std::vector<std::string> loaded;
    const std::vector<std::string> after = CResMgr::GetInstance().GetResNames();
    std::set_difference(after.begin(), after.end(), before.begin(), before.end(), std::back_inserter(loaded));
    EXPECT_EQ(loaded, std::vector<std::string>{}) << name;
    EXPECT_EQ(trace.Lines(), std::vector<std::string>{}) << name;
  }
}

INSTANTIATE_TEST_SUITE_P(Sample, SampleTargetPanelTest, ::testing::ValuesIn(testsupport::kSampleSets),
                         testsupport::SampleSetName);

}  // namespace
