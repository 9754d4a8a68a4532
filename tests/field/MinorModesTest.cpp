// The game frame's minor modes on a small display: the field menu, the menu
// over a still, the map view, the scenario and game-over rules, and F9.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "engine/AppShell.h"
#include "engine/Controller.h"
#include "engine/FrameMgr.h"
#include "engine/Mouse.h"
#include "engine/ResMgr.h"
#include "engine/FileStream.h"
#include "field/MinorModeRules.h"
#include "field/Screenshot.h"
#include "field/SelvarinActor.h"
#include "field/SelvarinContext.h"
#include "field/SelvarinFrame.h"
#include "field/SelvarinView.h"
#include "platform/Clock.h"
#include "platform/Display.h"
#include "platform/Keys.h"
#include "platform/Window.h"
#include "render/3dDevice.h"
#include "render/RC.h"
#include "session/SaveList.h"
#include "session/Session.h"
#include "tests/support/TestSupport.h"
#include "ui/UIDesktop.h"
#include "ui/UIItemMode.h"
#include "ui/UILoadMode.h"
#include "ui/UIBuyMode.h"
#include "ui/UIMenuModes.h"
#include "ui/ShopList.h"

namespace {

// Fixture for the game frame's minor modes: a 64 by 48 window and device, a temporary game folder
// made the working directory, the fixture's own keypad and mouse state, and a frame named "map"
// with a new view and context, initialised as the current frame; the destructor puts each global
// back.
class MinorModesTest : public ::testing::Test {
 protected:
  // m_previous is taken before the working directory moves, and m_clockGuard is declared after
  // m_clock, so the clock exists before the guard is built from its address.
  MinorModesTest() : m_previous(std::filesystem::current_path()), m_clock(0, 1), m_clockGuard(&m_clock) {
    ::setenv("SLV_LOCK_DIR", m_dir.Path().c_str(), 1);
    m_window = platform::CreateAppWindow({"MinorModes", "Modes", nullptr, 0, 0, 64, 48});
    EXPECT_EQ(g_3dDevice.Create(m_window, nullptr, &platform::kRasterizerGuid, nullptr, kDevDoubleBuffer),
              platform::S_OK);
    // A data/map.ini of one newline is put in the game folder before Init, which runs with that
    // folder as the working directory.
    m_dir.Write("game/data/map.ini", "\n");
    std::filesystem::current_path(m_dir / "game");
    SetResDirectory("\\");
    // The passes read no window messages.
    g_appActive = 1;
    m_keyPad.m_buttons.fill(kStateUp);
    m_savedPad = g_pMainKeyPad;
    // The real keypad pointer is kept in m_savedPad and put back in the destructor.
    g_pMainKeyPad = &m_keyPad;
    m_frame.m_pView = new CSelvarinView;
    m_frame.m_pContext = new CSelvarinContext;
    g_pCurrentFrame = &m_frame;
    // Pointer placed, both buttons up, before Init runs.
    Mouse(10, 10);
    m_frame.m_name = "map";
    // Init comes last, once the view, context, current-frame pointer and name are in place.
    m_frame.Init();
  }
  ~MinorModesTest() override {
    // Scripted keys are cleared first, so a key a failed test left down cannot reach the next
    // test.
    platform::ClearScriptedKeys();
    // Exit runs only if the frame has a render context.
    if (m_frame.m_pRC != nullptr) m_frame.Exit();
    g_pCurrentFrame = nullptr;
    g_pMainKeyPad = m_savedPad;
    // The fog flag is static and the map-view test turns it on, so it is set back to 0 here.
    CRC::s_fogOn = 0;
    Mouse(0, 0);
    CResMgr::GetInstance().UnloadResources();
    std::filesystem::current_path(m_previous);
    g_3dDevice.Release();
    platform::DestroyAppWindow(m_window);
    g_appActive = 0;
  }
  // Sets the whole mouse state each call: position, left button as given, right button up, wheel
  // 0; a click is one call with kStatePressed and then one without.
  void Mouse(int x, int y, int left = kStateUp) {
    CMouse& mouse = CMouse::GetInstance();
    mouse.m_x = x;
    mouse.m_y = y;
    mouse.m_mouseButtons = {left, kStateUp};
    mouse.m_wheel = 0;
  }
  CSelvarinView& View() { return *m_frame.GetView(); }

  testsupport::TempDir m_dir;
  std::filesystem::path m_previous;
  platform::FakeClock m_clock;
  platform::ScopedClockSource m_clockGuard;
  platform::WindowHandle m_window = nullptr;
  CKeyPad m_keyPad;
  CKeyPad* m_savedPad = nullptr;
  CSelvarinFrame m_frame;
};

// With the counter at 0 and no F9 held, the call still makes the folder but writes no file. With
// screen00000 and screen00001 present and F9 held, names 0, 1 and 2 are tried, 00002 is written
// and the counter ends at 3; the existing one-byte file keeps its size.
TEST_F(MinorModesTest, F9WritesTheFirstFreeNumberAndEveryCallMakesTheFolder) {
  g_screenshotCounter = 0;
  m_frame.TakeScreenshot();
  EXPECT_TRUE(std::filesystem::is_directory("screenshot"));
  EXPECT_TRUE(std::filesystem::is_empty("screenshot"));
  std::ofstream("screenshot/screen00000.bmp") << "x";
  std::ofstream("screenshot/screen00001.bmp") << "x";
  platform::SetScriptedKey(platform::VK_F9, true);
  m_frame.TakeScreenshot();
  EXPECT_TRUE(std::filesystem::exists("screenshot/screen00002.bmp"));
  EXPECT_EQ(g_screenshotCounter, 3);  // every name tried counts
  EXPECT_EQ(std::filesystem::file_size("screenshot/screen00000.bmp"), 1u);
}

// The view is 64 wide, so the UI origin is 64 / 2 - 320 = -288. A pass without keys leaves the
// menu open, F1 closes it on the next pass and frees the desktop, and a desktop whose m_open is 0
// also ends the mode.
TEST_F(MinorModesTest, TheFieldMenuClosesOnF1AtOnceAndWhenItsDesktopCloses) {
  m_frame.ChangeMode(kModeFieldMenu);
  ASSERT_NE(m_frame.m_pFieldMenu, nullptr);
  EXPECT_EQ(m_frame.m_pFieldMenu->m_children.size(), 1u);
  EXPECT_NE(dynamic_cast<UIItemMode*>(m_frame.m_pFieldMenu->m_children.front()), nullptr);
  EXPECT_EQ(g_uiOriginX, m_frame.m_pRC->ViewWidth() / 2 - 320);
  m_frame.RunGamePass();
  EXPECT_EQ(m_frame.m_mode, kModeFieldMenu);
  platform::SetScriptedKey(platform::VK_F1, true);
  m_frame.RunGamePass();
  EXPECT_EQ(m_frame.m_mode, kModeField);
  EXPECT_EQ(m_frame.m_pFieldMenu, nullptr);
  platform::SetScriptedKey(platform::VK_F1, false);

  m_frame.ChangeMode(kModeFieldMenu);
  m_frame.m_pFieldMenu->m_open = 0;
  m_frame.RunGamePass();
  EXPECT_EQ(m_frame.m_mode, kModeField);
}

// Menu kinds 1 to 4 each open one page: item box, party, save, load. Closing the desktop returns
// to field, the mode before the menu here.
TEST_F(MinorModesTest, TheStillMenuOpensThePageOfItsKindAndReturnsToThePreviousMode) {
  struct Case {
    int kind;
    bool (*is)(const UIObject*);
  };
  const Case cases[] = {
      {1, [](const UIObject* o) { return dynamic_cast<const UIItemBoxMode*>(o) != nullptr; }},
      {2, [](const UIObject* o) { return dynamic_cast<const UIPartyMode*>(o) != nullptr; }},
      {3, [](const UIObject* o) { return dynamic_cast<const UISaveMode*>(o) != nullptr; }},
      {4, [](const UIObject* o) { return dynamic_cast<const UILoadMode*>(o) != nullptr; }},
  };
  for (const Case& c : cases) {
    m_frame.m_menuKind = c.kind;
    m_frame.ChangeMode(kModeStillMenu);
    ASSERT_EQ(m_frame.m_pFieldMenu->m_children.size(), 1u) << c.kind;
    EXPECT_TRUE(c.is(m_frame.m_pFieldMenu->m_children.front())) << c.kind;
    m_frame.RunGamePass();
    EXPECT_EQ(m_frame.m_mode, kModeStillMenu);
    m_frame.m_pFieldMenu->m_open = 0;
    m_frame.RunGamePass();
    EXPECT_EQ(m_frame.m_mode, kModeField) << c.kind;
  }
  // A kind with no page has nothing to close it: the menu ends at once.
  m_frame.m_menuKind = 9;
  // Kind 9 builds a desktop with no page, and the first pass goes back to field.
  m_frame.ChangeMode(kModeStillMenu);
  EXPECT_TRUE(m_frame.m_pFieldMenu->m_children.empty());
  m_frame.RunGamePass();
  EXPECT_EQ(m_frame.m_mode, kModeField);
}

// shop.txt declares shop 3 with no goods. Kind 1 with type 2 opens a buy screen whose goods start
// at category 11.
TEST_F(MinorModesTest, TheShopOpensItsBuyScreenAndAGoneScreenLeavesOnF1) {
  m_dir.Write("game/data/shop.txt", "#shop 3\n#end\n");
  g_shopText.Reset();
  ASSERT_TRUE(g_shopText.Load("shop.txt"));
  m_frame.m_shopNumber = 3;
  m_frame.m_shopKind = 1;
  m_frame.m_shopType = 2;
  m_frame.ChangeMode(kModeShop);
  ASSERT_EQ(m_frame.m_pFieldMenu->m_children.size(), 1u);
  auto* buy = dynamic_cast<UIBuyMode*>(m_frame.m_pFieldMenu->m_children.front());
  ASSERT_NE(buy, nullptr);
  EXPECT_EQ(buy->m_goods->m_category, 11);  // the second set's "모두보기"
  m_frame.RunGamePass();
  EXPECT_EQ(m_frame.m_mode, kModeShop);
  m_frame.m_pFieldMenu->m_open = 0;
  m_frame.RunGamePass();
  EXPECT_EQ(m_frame.m_mode, kModeField);

  // Appraising is gone: an empty screen that only F1 or F5 leaves.
  testsupport::DebugLogCapture log;
  // Kind 2 builds no page and logs that the screen no longer exists; the mode stays until F1.
  m_frame.m_shopKind = 2;
  m_frame.ChangeMode(kModeShop);
  EXPECT_TRUE(m_frame.m_pFieldMenu->m_children.empty());
  EXPECT_TRUE(log.Contains("CSelvarinFrame :: shop screen 2 no longer exists"));
  m_frame.RunGamePass();
  EXPECT_EQ(m_frame.m_mode, kModeShop);
  platform::SetScriptedKey(platform::VK_F1, true);
  m_frame.RunGamePass();
  EXPECT_EQ(m_frame.m_mode, kModeField);
  platform::SetScriptedKey(platform::VK_F1, false);

  // Escape asks to quit; yes goes to the title.
  m_frame.ChangeMode(kModeShop);
  platform::SetScriptedKey(platform::VK_ESCAPE, true);
  // Set before the pass so the quit question answers yes, which names "title" as the next frame.
  g_quitRequested = 1;  // the question answers yes at once
  m_frame.RunGamePass();
  g_quitRequested = 0;
  EXPECT_EQ(CFrameMgr::GetInstance().NextName(), "title");
  // The shop table is global, so it is emptied for later tests.
  g_shopText.Reset();
}

TEST_F(MinorModesTest, TheMapViewRisesWaitsForAClickAndReturnsWithTheFog) {
  auto* player = new CSelvarinActor;
  player->m_pos = Vec3{0.0f, -40.0f, 0.0f};
  m_frame.GetContext()->m_liveActors.push_back(player);
  m_frame.GetContext()->m_player = player;
  CSelvarinView& view = View();
  view.m_pitch = view.m_targetPitch = -30.0f;
  view.m_distance = view.m_targetDistance = 200.0f;
  view.m_distanceStep = 1.0f;
  m_frame.m_northAngle = 30;
  CRC::s_fogOn = 1;

  // Entering the map view turns fog off and aims the camera straight down (pitch -90) from 640
  // away, yaw 330 against a north angle of 30, at a step of 20.
  m_frame.ChangeMode(kModeMapView);
  EXPECT_EQ(CRC::s_fogOn, 0);
  EXPECT_FLOAT_EQ(view.m_targetDistance, 640.0f);
  EXPECT_FLOAT_EQ(view.m_targetPitch, -90.0f);
  EXPECT_FLOAT_EQ(view.m_targetYaw, 330.0f);
  EXPECT_FLOAT_EQ(view.m_distanceStep, 20.0f);

  // A click while the camera rises does nothing.
  Mouse(10, 10, kStatePressed);
  m_frame.RunGamePass();
  // A phase of -1 means the view has not begun to go back: clicks during the rise are ignored.
  EXPECT_EQ(m_frame.m_mapViewPhase, -1);
  Mouse(10, 10);
  // At most 40 passes for the camera to rise from 200 to near 640.
  for (int i = 0; i < 40 && view.m_distance < 639.0f; ++i) m_frame.RunGamePass();
  ASSERT_GE(view.m_distance, 639.0f);
  m_frame.RunGamePass();
  EXPECT_EQ(m_frame.m_mapViewPhase, -1);  // waits for the player
  Mouse(10, 10, kStatePressed);
  m_frame.RunGamePass();
  Mouse(10, 10);
  // The click after the rise starts the return: fog on again, and the distance and step saved on
  // entry (200 and 1) restored.
  EXPECT_GE(m_frame.m_mapViewPhase, 0);
  EXPECT_EQ(CRC::s_fogOn, 1);
  EXPECT_FLOAT_EQ(view.m_targetDistance, 200.0f);
  EXPECT_FLOAT_EQ(view.m_distanceStep, 1.0f);
  for (int i = 0; i < 100 && m_frame.m_mode == kModeMapView; ++i) m_frame.RunGamePass();
  EXPECT_EQ(m_frame.m_mode, kModeField);
  // Pitch eases back toward the saved -30, within half a degree.
  EXPECT_NEAR(view.m_pitch, -30.0f, 0.5f);
}

TEST_F(MinorModesTest, WithoutAPlayerTheMapViewRisesTo600) {
  m_frame.ChangeMode(kModeMapView);
  // With no player actor, the raised distance is 600 instead of 640.
  EXPECT_FLOAT_EQ(View().m_targetDistance, 600.0f);
}

// Each case maps a point and progress to a hot spot, that spot's tile and the frame it leads to;
// spot 0 gives the plain tile and no target. At y 50, x 26 and x 40 miss while x 30 hits. Spot 2
// hits only at progress 1, spot 3 only at progress 2.
TEST(MinorModeRules, ScenarioHotSpotsTilesAndTargets) {
  struct Case {
    int x, y, progress, spot;
    const char* tile;
    const char* target;
  };
  const Case cases[] = {
      {30, 50, 1, 1, "scenario\\sselecta1.bmp", "dome_premier_office"},
      {30, 50, 2, 1, "scenario\\sselectd1.bmp", "thyatira_inter"},
      {26, 50, 1, 0, "scenario\\sselect01.bmp", ""},  // bounds are strict
      {40, 50, 1, 0, "scenario\\sselect01.bmp", ""},
      {65, 60, 1, 2, "scenario\\sselectb1.bmp", "tranquilee_night"},
      {65, 60, 2, 0, "scenario\\sselect01.bmp", ""},
      {70, 30, 2, 3, "scenario\\sselectc1.bmp", "2_emperor_tomb_entrance"},
      {70, 30, 1, 0, "scenario\\sselect01.bmp", ""},
  };
  for (const Case& c : cases) {
    const int spot = ScenarioHotSpot(c.x, c.y, c.progress);
    EXPECT_EQ(spot, c.spot) << c.x << "," << c.y;
    EXPECT_EQ(ScenarioTileName(spot, c.progress, 1), c.tile);
    EXPECT_EQ(ScenarioTarget(spot, c.progress), c.target);
  }
  // The third argument picks the trailing number of the plain tile's name.
  EXPECT_EQ(ScenarioTileName(0, 1, 4), "scenario\\sselect04.bmp");
}

TEST(MinorModeRules, ScenarioTitleByTick) {
  ScenarioTitlePicture p[2];
  // The return value counts the pictures written to p. At tick 99 one picture, number 11, is 512
  // by 128 about the centre of 640 by 480, narrowed by 6 at each side.
  ASSERT_EQ(ScenarioTitleAt(99, 640, 480, p), 1);
  EXPECT_EQ(p[0].number, 11);
  EXPECT_EQ(p[0].rect, (platform::Rect{320 + 6 - 256, 240 - 64, 320 - 6 + 256, 240 + 64}));
  ASSERT_EQ(ScenarioTitleAt(0, 640, 480, p), 1);
  EXPECT_EQ(p[0].number, 1);
  // From tick 120 a second picture sits 10 pixels right and down at alpha 0.8.
  ASSERT_EQ(ScenarioTitleAt(120, 640, 480, p), 2);
  EXPECT_EQ(p[0].rect, (platform::Rect{64, 176, 576, 304}));
  EXPECT_FLOAT_EQ(p[0].alpha, 1.0f);
  EXPECT_EQ(p[1].rect, (platform::Rect{74, 186, 586, 314}));
  EXPECT_FLOAT_EQ(p[1].alpha, 0.8f);
  ASSERT_EQ(ScenarioTitleAt(160, 640, 480, p), 2);
  // At tick 160 the first picture is widened by 120 and heightened by 90 at each side, alpha 0.8;
  // by tick 200 none are drawn.
  EXPECT_EQ(p[0].rect, (platform::Rect{320 - 120 - 256, 240 - 90 - 64, 320 + 120 + 256, 240 + 90 + 64}));
  EXPECT_FLOAT_EQ(p[0].alpha, 0.8f);
  EXPECT_EQ(ScenarioTitleAt(200, 640, 480, p), 0);
}

TEST(MinorModeRules, GameOverWhiteIsStrongestFrom75To150) {
  // White rises over ticks 0 to 75 (30 / 75 = 0.4), holds at 1 through 150, then falls to 0 at
  // 225: at 180, (225 - 180) / 75 = 0.6; at 224, 1 / 75.
  const std::pair<int, float> cases[] = {{0, 0.0f},  {30, 0.4f},  {75, 1.0f},  {150, 1.0f},
                                         {180, 0.6f}, {224, 1.0f / 75.0f}, {225, 0.0f}, {400, 0.0f}};
  for (const auto& [t, v] : cases) EXPECT_FLOAT_EQ(GameOverWhite(t), v) << t;
}

TEST_F(MinorModesTest, GameOverOffersThreeWaysOnAndReopensItsMenu) {
  m_frame.ChangeMode(kModeGameOver);
  ASSERT_NE(m_frame.m_pFieldMenu, nullptr);
  UIMenu& menu = m_frame.m_pFieldMenu->m_popupMenu;
  EXPECT_TRUE(menu.IsShown());
  // The menu is hidden as a click beside it would; the next pass shows it again.
  menu.Show(0);  // a click beside the entries
  m_frame.RunGamePass();
  EXPECT_TRUE(menu.IsShown());

  // Choice 1 opens the still menu on kind 4, the load page; choice 2 names "title" as the next
  // frame.
  m_frame.m_pFieldMenu->m_lastChoice = 1;
  m_frame.RunGamePass();
  EXPECT_EQ(m_frame.m_mode, kModeStillMenu);
  EXPECT_EQ(m_frame.m_menuKind, 4);

  m_frame.ChangeMode(kModeGameOver);
  m_frame.m_pFieldMenu->m_lastChoice = 2;
  m_frame.RunGamePass();
  EXPECT_EQ(CFrameMgr::GetInstance().NextName(), "title");
}

// A game loaded from the load screen over the game over leaves the frame: the
// closing screen must not raise the game over (its picture and music) again.
TEST_F(MinorModesTest, AGameLoadedAfterAGameOverDoesNotReturnToIt) {
  m_frame.ChangeMode(kModeGameOver);
  m_frame.m_pFieldMenu->m_lastChoice = 1;
  m_frame.RunGamePass();
  ASSERT_EQ(m_frame.m_mode, kModeStillMenu);
  // Closed with nothing loaded, the game over is still where play is.
  m_frame.m_pFieldMenu->m_open = 0;
  m_frame.RunGamePass();
  ASSERT_EQ(m_frame.m_mode, kModeGameOver);
  m_frame.m_pFieldMenu->m_lastChoice = 1;
  m_frame.RunGamePass();
  ASSERT_EQ(m_frame.m_mode, kModeStillMenu);
  // What the load screen does once the save has loaded.
  CSession::GetInstance().placeName = "village";
  // Session place set and entered, as after a load; closing the page then stops the frame
  // (m_running 0) and does not raise game over.
  CSession::GetInstance().EnterSavedPlace();
  m_frame.m_pFieldMenu->m_open = 0;
  m_frame.RunGamePass();
  EXPECT_EQ(m_frame.m_running, 0);
  EXPECT_NE(m_frame.m_mode, kModeGameOver);
}

// The first entry with nothing to load: the load screen's words over the
// menu, which stays; nothing is loaded and no place is entered. A save that
// does not load is said so the same way.
TEST_F(MinorModesTest, GameOversFirstEntryWithNothingToLoadSaysSoAndStays) {
  // Both cases run in one fixture. The damaged case writes an index listing one slot, file 1, and
  // a 1.sav that does not parse.
  CSession& session = CSession::GetInstance();
  const std::string folder = CSaveList::Folder();
  struct Case {
    bool damagedSave;
    const char* message;
  };
  for (const Case& c : {Case{false, "저장된 GAME이 없습니다"}, Case{true, "잘못된 형식의 세이브 파일입니다"}}) {
    SCOPED_TRACE(c.message);
    if (c.damagedSave) {
      std::filesystem::create_directories(folder);
      SaveSlotInfo slot;
      slot.placeName = "elsewhere";
      slot.fileNumber = 1;
      const auto index = CSaveList::EncodeIndex({slot});
      std::ofstream(folder + "/index.sav", std::ios::binary)
          .write(reinterpret_cast<const char*>(index.data()), static_cast<std::streamsize>(index.size()));
      std::ofstream(folder + "/1.sav", std::ios::binary) << "not a save";
    }
    // A place and zero hp are set so the checks below show that neither changed.
    session.placeName = "knight_hall";
    session.players[0].hp = 0;
    const std::string nextFrame = CFrameMgr::GetInstance().NextName();
    m_frame.ChangeMode(kModeGameOver);
    UIDesktop& desktop = *m_frame.m_pFieldMenu;
    desktop.m_popupMenu.Show(0);
    // Picks entry 0 of the popup menu, as a click on it would.
    desktop.Notify(&desktop.m_popupMenu, 0, 0, 0);  // "마지막 장소로" chosen
    // Two passes, so the choice is handled and the screen updated.
    for (int pass = 0; pass < 2; ++pass) m_frame.RunGamePass();
    EXPECT_EQ(m_frame.m_mode, kModeGameOver);
    EXPECT_EQ(CFrameMgr::GetInstance().NextName(), nextFrame);
    EXPECT_EQ(session.placeName, "knight_hall");
    EXPECT_EQ(session.players[0].hp, 0);
    // The choice is reset to -1 and the menu stays shown, with the message box on top of it.
    EXPECT_EQ(desktop.m_lastChoice, -1);
    EXPECT_TRUE(desktop.m_popupMenu.IsShown());
    ASSERT_TRUE(desktop.m_messageBox.IsShown());
    EXPECT_EQ(desktop.m_messageBox.m_text, c.message);
    // The message takes the input until it is answered; then the menu does.
    ASSERT_FALSE(desktop.m_modalStack.empty());
    EXPECT_EQ(desktop.m_modalStack.back(), &desktop.m_messageBox);
    // Closing the message takes it off the modal stack, and the popup menu is on top again.
    desktop.m_messageBox.Show(0);
    EXPECT_EQ(desktop.m_modalStack.back(), &desktop.m_popupMenu);
  }
}

}  // namespace
