// The sample village under the mouse, drawn by the real field pass. Its
// usable props, from every side the camera turns to: each one's pick
// rectangle lies around the pixels its model leaves on the screen, the
// pointer over the model gets the use cursor, and a click there runs its
// "::Action". The elder's answers: the pointer over an answer's text, as
// drawn, highlights it and a click there picks it.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <functional>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "engine/AppShell.h"
#include "engine/Controller.h"
#include "engine/FileStream.h"
#include "engine/Mouse.h"
#include "engine/ResMgr.h"
#include "field/PickRegionList.h"
#include "field/PlayerStart.h"
#include "field/Selvarin3dActor.h"
#include "field/SelvarinActor.h"
#include "field/SelvarinContext.h"
#include "field/SelvarinFrame.h"
#include "field/SelvarinView.h"
#include "platform/Clock.h"
#include "platform/Display.h"
#include "platform/Surface.h"
#include "platform/Window.h"
#include "render/3dDevice.h"
#include "render/Font.h"
#include "render/RC.h"
#include "script/ScriptPosition.h"
#include "session/Session.h"
#include "tests/support/FieldWindowRig.h"
#include "tests/support/SampleMapFrame.h"
#include "tests/support/TestSupport.h"

namespace {

constexpr int kUseCursor = 2;

struct ScreenBox {
  int left = 1 << 20, top = 1 << 20, right = -1, bottom = -1;
  bool Empty() const { return right < left; }
  std::string Text() const {
    std::ostringstream out;
    out << "(" << left << ", " << top << ") - (" << right << ", " << bottom << ")";
    return out.str();
  }
};

class VillagePointerTest : public ::testing::Test {
 protected:
  VillagePointerTest() {
    CMouse::GetInstance().m_mouseButtons = {kStateUp, kStateUp};
    g_appActive = 1;  // the passes read no window messages
  }
  ~VillagePointerTest() override {
    m_map.reset();
    CSession::GetInstance().Clear();
    g_appActive = 0;
  }

  CSelvarinFrame& NewGame() {
    g_playerStart = PlayerStart{0.0f, -1.0f, 75.0f, 0.0f};
    g_carriedYaw = 0.0f;
    m_map.emplace("newgame");
    EXPECT_TRUE(m_map->Registered());
    CResMgr::GetInstance().LoadGlobalIni("global.ini");
    CSession::GetInstance().Init();
    m_map->Context().MakePlayerActors();
    m_map->frame.StartRun();
    return m_map->frame;
  }
  CSelvarinFrame& Frame() { return m_map->frame; }
  CSelvarin3dActor* Prop(const char* name) {
    return dynamic_cast<CSelvarin3dActor*>(m_map->Context().FindActorByResName(name));
  }

  // The party a few steps from the prop, the camera on it from `yaw`.
  void StandBy(const CSelvarin3dActor& prop, float yaw) {
    for (CSelvarinActor* member : m_map->Context().m_partyChain) {
      member->m_pos = Vec3{prop.m_pos.x + 2.0f, prop.m_pos.y, prop.m_pos.z + 12.0f};
    }
    CSelvarinView& view = *Frame().GetView();
    view.m_yaw = view.m_targetYaw = yaw;
    for (int i = 0; i < 10; ++i) Frame().RunGamePass();
  }

  // What the prop's model covers on the screen, drawn alone over a marked
  // picture through the view the field was last drawn with; the pick
  // rectangle that drawing registers.
  ScreenBox DrawnBox(CSelvarin3dActor& prop, PickRegion* region) {
    constexpr uint16_t kMark = 0xF81F;
    CRC& rc = *Frame().m_pRC;
    platform::Surface& target = *g_3dDevice.RenderTarget();
    rc.Clear(false);
    target.Fill(nullptr, kMark);
    g_pickRegionList.Clear();
    if (rc.BeginScene()) {
      prop.Render(rc, Frame().GetView()->m_viewMatrix);
      rc.DrawOpaqueTextureBatches();
      rc.DrawAlphaTextureBatches();
      rc.EndScene();
    }
    for (const PickRegion& r : g_pickRegionList.Regions()) {
      if (r.actor3d == &prop) *region = r;
    }
    ScreenBox box;
    for (int y = 0; y < target.Height(); ++y) {
      for (int x = 0; x < target.Width(); ++x) {
        if (target.Row(y)[x] == kMark) continue;
        box = ScreenBox{std::min(box.left, x), std::min(box.top, y), std::max(box.right, x), std::max(box.bottom, y)};
      }
    }
    return box;
  }
  // The field drawn as a pass draws it, the pointer out of the way; the
  // picture shown.
  std::vector<uint16_t> Shown() {
    Frame().m_compassFade = 1.0f;  // the compass fades in draw by draw
    Frame().ComposeField();
    Frame().m_pRC->Flip();
    return platform::LastPresentedFrame().pixels;
  }
  // The field HUD's texts as a pass draws them into the back buffer, over
  // a plain picture.
  std::vector<uint16_t> HudTexts() {
    platform::Surface& target = *g_3dDevice.RenderTarget();
    target.Fill(nullptr, 0);
    Frame().m_compassFade = 1.0f;
    if (Frame().m_pRC->LockBackBuffer()) {
      Frame().DrawFieldHud();
      Frame().m_pRC->UnlockBackBuffer();
    }
    std::vector<uint16_t> pixels;
    for (int y = 0; y < target.Height(); ++y) pixels.insert(pixels.end(), target.Row(y), target.Row(y) + target.Width());
    return pixels;
  }
  // Where the HUD's texts show the frame's change.
  ScreenBox Changed(const std::function<void(bool)>& change) {
    change(false);
    const std::vector<uint16_t> before = HudTexts();
    change(true);
    const std::vector<uint16_t> after = HudTexts();
    change(false);
    const int width = g_3dDevice.RenderTarget()->Width();
    ScreenBox box;
    for (size_t i = 0; i < before.size(); ++i) {
      if (after[i] == before[i]) continue;
      const int x = static_cast<int>(i) % width, y = static_cast<int>(i) / width;
      box = ScreenBox{std::min(box.left, x), std::min(box.top, y), std::max(box.right, x), std::max(box.bottom, y)};
    }
    return box;
  }

  testsupport::FieldWindowRig m_rig{"VillagePointer", "Village"};
  std::optional<testsupport::SampleMapFrame<CSelvarinFrame>> m_map;
};

TEST_F(VillagePointerTest, EachUsablePropAnswersThePointerAndTheClickFromEverySide) {
  for (const char* name : {"chest", "itembox", "jaildoor"}) {
    for (const float yaw : {0.0f, 90.0f, 180.0f, 270.0f}) {
      SCOPED_TRACE(std::string(name) + " seen from " + std::to_string(static_cast<int>(yaw)));
      CSelvarinFrame& frame = NewGame();
      CSelvarin3dActor* prop = Prop(name);
      ASSERT_NE(prop, nullptr);
      ASSERT_GE(prop->m_actionLine, 0);
      CMouse& mouse = CMouse::GetInstance();
      mouse.m_x = mouse.m_y = 0;
      StandBy(*prop, yaw);

      PickRegion region;
      const ScreenBox drawn = DrawnBox(*prop, &region);
      ASSERT_FALSE(drawn.Empty()) << "the prop is not on the screen";
      ASSERT_EQ(region.actor3d, prop) << "no pick rectangle";
      const ScreenBox picked{region.x0, region.y0, region.x1, region.y1};
      // The rectangle's sides come from the model's base: its top corners,
      // nearer the eye, may stand a few pixels wider.
      constexpr int kSlack = 4;
      EXPECT_LE(picked.left, drawn.left + kSlack) << picked.Text() << " around " << drawn.Text();
      EXPECT_GE(picked.right, drawn.right - kSlack) << picked.Text() << " around " << drawn.Text();
      EXPECT_LE(picked.top, drawn.top) << picked.Text() << " around " << drawn.Text();
      EXPECT_GE(picked.bottom, drawn.bottom) << picked.Text() << " around " << drawn.Text();

      // The pointer over the middle of the model in the field as a pass
      // draws it, then a click there.
      Shown();
      mouse.m_x = (drawn.left + drawn.right) / 2;
      mouse.m_y = (drawn.top + drawn.bottom) / 2;
      frame.RunGamePass();
      EXPECT_EQ(frame.m_cursorKind, kUseCursor) << "the pointer at (" << mouse.m_x << ", " << mouse.m_y << "), the rectangle "
                                                << picked.Text();
      EXPECT_EQ(frame.m_pPicked3dActor, prop);
      g_scriptObjectName.clear();
      mouse.m_mouseButtons[0] = kStatePressed;
      frame.RunGamePass();
      mouse.m_mouseButtons[0] = kStateUp;
      EXPECT_EQ(g_scriptObjectName, name) << "the click ran no \"::Action\"";
    }
  }
}

// The elder asks as the party meets him; each answer is pointed at and
// clicked at the ends of its text as the list draws it (the row shown
// highlighted against no row highlighted).
TEST_F(VillagePointerTest, TheElderTakesTheAnswerClickedOnItsText) {
  for (int answer = 0; answer < 3; ++answer) {
    SCOPED_TRACE(answer);
    CSelvarinFrame& frame = NewGame();
    const std::string resDirectory = GetResDirectory();
    SetResDirectory("\\");  // the fonts lie at the top of the pack
    ASSERT_TRUE(LoadHangulFont("font\\slvfont1.dat"));
    ASSERT_TRUE(LoadAsciiFont("slvfonte.dat"));
    SetResDirectory(resDirectory.c_str());
    CMouse& mouse = CMouse::GetInstance();
    mouse.m_x = mouse.m_y = 0;
    CSelvarinActor* elder = m_map->Context().FindActorByName("elder");
    ASSERT_NE(elder, nullptr);
    elder->OnMessage(m_map->Context().m_player, 0, 0, 0, 0);  // talked to
    for (int pass = 0; pass < 100 && frame.m_choiceCount == 0; ++pass) frame.RunGamePass();
    ASSERT_EQ(frame.m_choiceCount, 3);

    const ScreenBox text = Changed([&](bool lit) { frame.m_choiceSelected = lit ? answer : -1; });
    ASSERT_FALSE(text.Empty()) << "the answer's text is not drawn";
    frame.m_choiceSelected = (answer + 1) % 3;

    const int middle = (text.top + text.bottom) / 2;
    mouse.m_x = text.right;
    mouse.m_y = middle;
    frame.RunGamePass();
    EXPECT_EQ(frame.m_choiceSelected, answer) << "the pointer at the end of " << text.Text();
    EXPECT_EQ(frame.m_choiceMouseOver, 1);
    EXPECT_EQ(frame.m_choiceCount, 3);

    mouse.m_x = text.left;
    mouse.m_mouseButtons[0] = kStatePressed;
    frame.RunGamePass();
    mouse.m_mouseButtons[0] = kStateUp;
    EXPECT_EQ(frame.m_choiceCount, 0) << "the click at the start of " << text.Text() << " picked nothing";
    EXPECT_EQ(frame.m_choiceSelected, answer);
    // Only the third answer's gifts begin with a notice: the potion's.
    EXPECT_EQ(frame.m_messagePending != 0, answer == 2);
    if (answer == 2) {
      EXPECT_NE(frame.m_messageText.find("회복약"), std::string::npos);
    }
  }
}

}  // namespace
