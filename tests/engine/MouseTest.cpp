/*
 * Checks the CMouse singleton against queued device records: each Read drains records, moves the
 * cursor by their motion and keeps it inside the view, and moves each button through 0 up, 1
 * pressed, 2 held, 3 released. A Read stops at a button change, so records behind it wait for the
 * next Read. Release, Init, Center and Acquire set the state Read starts from, and without an
 * acquired device nothing changes. The window fixtures drive the same object through MainWndProc's
 * activation messages and, in the pointer cases, through SDL events, which must leave the cursor
 * where the system pointer is.
 */
#include "engine/Mouse.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "engine/AppShell.h"
#include "engine/Controller.h"
#include "platform/Keys.h"
#include "platform/Mouse.h"
#include "platform/Window.h"
#include "tests/support/TestSupport.h"

namespace {

using namespace platform;

class MouseTest : public ::testing::Test {
 protected:
  // The singleton outlives each test, so it is released and set up again here, and released with
  // the view size restored afterwards, so no test sees another's device or position.
  MouseTest() : m_mouse(CMouse::GetInstance()) {
    m_mouse.Release();
    m_mouse.SetViewSize(640, 480);
    m_mouse.Init();
    m_mouse.Center();
  }
  ~MouseTest() override {
    m_mouse.Release();
    m_mouse.SetViewSize(640, 480);
  }

  // Reads once per entry and returns the left button's states.
  std::vector<int32_t> LeftStates(int reads) {
    std::vector<int32_t> states;
    for (int i = 0; i < reads; ++i) {
      m_mouse.Read();
      states.push_back(m_mouse.m_mouseButtons[0]);
    }
    return states;
  }

  CMouse& m_mouse;
};

TEST_F(MouseTest, InitCentresAndAcquires) {
  ASSERT_NE(m_mouse.m_pDevice, nullptr);
  EXPECT_EQ(m_mouse.m_x, 320);
  EXPECT_EQ(m_mouse.m_y, 240);
  EXPECT_EQ(m_mouse.Acquire(true), 0);
}

TEST_F(MouseTest, OneButtonChangePerRead) {
  QueueMouseRecord(MOUSE_LEFT, MOUSE_BUTTON_DOWN);
  QueueMouseRecord(MOUSE_LEFT, 0);
  QueueMouseRecord(MOUSE_X, 7);  // waits behind the release
  // The press is a button change, so this Read stops there; the release and the x motion stay
  // queued.
  m_mouse.Read();
  EXPECT_EQ(m_mouse.m_mouseButtons[0], 1);
  EXPECT_EQ(m_mouse.m_x, 320);
  m_mouse.Read();
  // The second Read takes only the release (state 3); x is still 320 because the motion is queued
  // behind it.
  EXPECT_EQ(m_mouse.m_mouseButtons[0], 3);
  EXPECT_EQ(m_mouse.m_x, 320);
  // The third Read applies the motion, 320 + 7 = 327, and a released button drops back to 0.
  m_mouse.Read();
  EXPECT_EQ(m_mouse.m_mouseButtons[0], 0);
  EXPECT_EQ(m_mouse.m_x, 327);
}

TEST_F(MouseTest, HeldButtonReadsPressedHeldReleased) {
  QueueMouseRecord(MOUSE_RIGHT, MOUSE_BUTTON_DOWN);
  m_mouse.Read();
  EXPECT_EQ(m_mouse.m_mouseButtons[1], 1);
  m_mouse.Read();
  m_mouse.Read();
  // A button still down on the next Read moves from pressed (1) to held (2) with no new record.
  EXPECT_EQ(m_mouse.m_mouseButtons[1], 2);
  EXPECT_EQ(m_mouse.m_mouseButtons[0], 0);
  QueueMouseRecord(MOUSE_RIGHT, 0);
  m_mouse.Read();
  EXPECT_EQ(m_mouse.m_mouseButtons[1], 3);
  EXPECT_EQ(LeftStates(1), std::vector<int32_t>{0});
}

TEST_F(MouseTest, MotionAndWheelOfARead) {
  QueueMouseRecord(MOUSE_X, 10);
  QueueMouseRecord(MOUSE_Y, -4);
  QueueMouseRecord(MOUSE_X, 5);
  QueueMouseRecord(MOUSE_WHEEL, -MOUSE_WHEEL_NOTCH);
  m_mouse.Read();
  // Motion adds up within a Read: 320 + 10 + 5 = 335 and 240 - 4 = 236, while m_dx keeps only the
  // last x record.
  EXPECT_EQ(m_mouse.m_x, 335);
  EXPECT_EQ(m_mouse.m_y, 236);
  EXPECT_EQ(m_mouse.m_dx, 5);  // the last record's motion
  EXPECT_EQ(m_mouse.m_dy, -4);
  EXPECT_EQ(m_mouse.m_wheel, -120);
  // A Read with no records zeroes the deltas and the wheel but keeps the position.
  m_mouse.Read();
  EXPECT_EQ(m_mouse.m_dx, 0);
  EXPECT_EQ(m_mouse.m_wheel, 0);
  EXPECT_EQ(m_mouse.m_x, 335);
}

TEST_F(MouseTest, PointerStaysInsideTheView) {
  struct Case {
    int32_t width, height;
    std::vector<std::pair<int32_t, int32_t>> moves;
    int32_t x, y;
  };
  const Case cases[] = {
      {640, 480, {{-1000, -1000}}, 0, 0},
      {640, 480, {{5000, 5000}}, 639, 479},
      {320, 200, {{400, 300}}, 319, 199},
      {640, 480, {{-400, 0}, {100, 0}}, 20, 240},  // clamped once, after the read
      {640, 480, {{INT32_MAX, INT32_MIN}, {INT32_MAX, INT32_MIN}}, 639, 0},
  };
  for (const Case& c : cases) {
    m_mouse.SetViewSize(c.width, c.height);
    m_mouse.Center();
    // The start is forced to (320, 240) whatever Center gave, so in the 320 x 200 case 320 + 400
    // clamps to 319 and 240 + 300 to 199.
    m_mouse.m_x = 320;
    m_mouse.m_y = 240;
    for (const auto& [dx, dy] : c.moves) {
      QueueMouseRecord(MOUSE_X, dx);
      QueueMouseRecord(MOUSE_Y, dy);
    }
    m_mouse.Read();
    EXPECT_EQ(m_mouse.m_x, c.x);
    EXPECT_EQ(m_mouse.m_y, c.y);
  }
}

TEST_F(MouseTest, CenterUsesTheViewAndClearsTheButtons) {
  QueueMouseRecord(MOUSE_LEFT, MOUSE_BUTTON_DOWN);
  QueueMouseRecord(MOUSE_WHEEL, 240);
  m_mouse.Read();
  m_mouse.SetViewSize(800, 600);
  m_mouse.Center();
  // Center halves the new view size: 800 x 600 gives (400, 300).
  EXPECT_EQ(m_mouse.m_x, 400);
  EXPECT_EQ(m_mouse.m_y, 300);
  EXPECT_EQ(m_mouse.m_mouseButtons[0], 0);
  EXPECT_FALSE(m_mouse.m_mouseDown[0]);
  // The press is forgotten: a release now reads as up, not released.
  QueueMouseRecord(MOUSE_LEFT, 0);
  EXPECT_EQ(LeftStates(1), std::vector<int32_t>{0});
}

TEST_F(MouseTest, UnacquiredMouseSeesNothing) {
  // Records queued while the device is unacquired are never seen, even after it is acquired again.
  EXPECT_EQ(m_mouse.Acquire(false), 0);
  QueueMouseRecord(MOUSE_X, 30);
  QueueMouseRecord(MOUSE_LEFT, MOUSE_BUTTON_DOWN);
  m_mouse.Acquire(true);
  EXPECT_EQ(LeftStates(1), std::vector<int32_t>{0});
  EXPECT_EQ(m_mouse.m_x, 320);
}

TEST_F(MouseTest, WithoutADeviceNothingChanges) {
  QueueMouseRecord(MOUSE_X, 3);
  QueueMouseRecord(MOUSE_LEFT, MOUSE_BUTTON_DOWN);
  m_mouse.Read();
  m_mouse.Release();
  // After Release, Acquire returns 1 and Read leaves everything as the last good Read set it: x
  // stays 323, and the button stays at 1 instead of moving on to held.
  EXPECT_EQ(m_mouse.Acquire(true), 1);
  QueueMouseRecord(MOUSE_X, 50);
  m_mouse.Read();
  EXPECT_EQ(m_mouse.m_x, 323);
  EXPECT_EQ(m_mouse.m_dx, 0);
  EXPECT_EQ(m_mouse.m_mouseButtons[0], 1);
  EXPECT_TRUE(m_mouse.m_mouseDown[0]);
}

// The window acquires the mouse with its activation.
class MouseWindowTest : public MouseTest {
 protected:
  MouseWindowTest() {
    ::setenv("SLV_LOCK_DIR", m_dir.Path().c_str(), 1);
    EXPECT_TRUE(CreateMainWindow(nullptr, SW_SHOWNORMAL));
  }
  ~MouseWindowTest() override {
    DestroyMainWindow();
    g_appActive = 0;
  }
  testsupport::TempDir m_dir;
};

TEST_F(MouseWindowTest, DeactivationReleasesAndActivationOrAKeyAcquires) {
  struct Step {
    uint32_t message;
    uintptr_t wParam;
    bool seesMotion;
  };
  // An inactive activation and WM_ENTERSIZEMOVE leave the mouse unacquired, so the next motion is
  // lost; activation or a key press acquires it again.
  const Step steps[] = {
      {WM_ACTIVATE, WA_INACTIVE, false},
      {WM_ACTIVATE, WA_ACTIVE, true},
      {WM_ENTERSIZEMOVE, 0, false},
      {WM_KEYDOWN, VK_SPACE, true},
  };
  for (const Step& s : steps) {
    MainWndProc(g_hWnd, s.message, s.wParam, 0);
    QueueMouseRecord(MOUSE_X, 1);
    m_mouse.Read();
    EXPECT_EQ(m_mouse.m_dx, s.seesMotion ? 1 : 0) << s.message << " " << s.wParam;
  }
}

// The player's pointer as the system reports it over the window.
class MousePointerTest : public MouseWindowTest {
 protected:
  SDL_Event PointerEvent(uint32_t type, int x, int y) {
    SDL_Event e{};
    e.type = type;
    if (type == SDL_MOUSEMOTION) {
      e.motion.windowID = SDL_GetWindowID(SdlWindowOf(g_hWnd));
      e.motion.x = x;
      e.motion.y = y;
      // The relative motion is measured from the pointer position MoveTo last recorded, as a
      // system report would be.
      e.motion.xrel = x - m_pointerX;
      e.motion.yrel = y - m_pointerY;
    } else {
      e.button.windowID = SDL_GetWindowID(SdlWindowOf(g_hWnd));
      e.button.button = SDL_BUTTON_LEFT;
      e.button.x = x;
      e.button.y = y;
    }
    return e;
  }
  void MoveTo(int x, int y) {
    TranslateMouseEvent(PointerEvent(SDL_MOUSEMOTION, x, y));
    // The position is recorded after the event is translated, so the event's relative motion runs
    // from the previous point.
    m_pointerX = x;
    m_pointerY = y;
  }
  void PressLeft() { TranslateMouseEvent(PointerEvent(SDL_MOUSEBUTTONDOWN, m_pointerX, m_pointerY)); }
  void Activate(uintptr_t state) { MainWndProc(g_hWnd, WM_ACTIVATE, state, 0); }

  int m_pointerX = 0, m_pointerY = 0;
};

// Whatever becomes of the records between, the game's cursor ends where the
// player's pointer is, and a click made there without moving lands there.
TEST_F(MousePointerTest, InAWindowTheCursorIsAtThePointer) {
  struct Case {
    const char* name;
    std::function<void()> steps;
    int x, y;
  };
  const Case cases[] = {
      {"motion while inactive", [this] {
         Activate(WA_INACTIVE);
         MoveTo(340, 240);
         Activate(WA_ACTIVE);
       }, 340, 240},
      {"motion overflowing the buffer", [this] {
         // Thirty moves before a single Read; the last one is 100 + 300 = 400 by 100 + 150 = 250,
         // and that is where the cursor must end.
         for (int i = 1; i <= 30; ++i) MoveTo(100 + i * 10, 100 + i * 5);
         m_mouse.Read();
       }, 400, 250},
      {"leaving and coming back elsewhere", [this] {
         MoveTo(639, 90);  // out at the right edge
         Activate(WA_INACTIVE);
         MoveTo(40, 420);
         Activate(WA_CLICKACTIVE);
       }, 40, 420},
      {"records dropped", [this] {
         MoveTo(200, 300);
         DropMouseRecords(m_mouse.m_pDevice);
       }, 200, 300},
      {"a centring", [this] {
         MoveTo(600, 20);
         m_mouse.Read();
         m_mouse.Center();
         // Center also moves the system pointer, so the tracked position is read back from SDL and
         // the resulting events are polled before the checks.
         SDL_GetMouseState(&m_pointerX, &m_pointerY);  // the pointer went with it
         PollEvents();
       }, 320, 240},
  };
  for (const Case& c : cases) {
    // Each case starts from a Read at (100, 100), so it begins from a known position.
    MoveTo(100, 100);
    m_mouse.Read();
    EXPECT_EQ(m_mouse.m_x, 100) << c.name;
    c.steps();
    EXPECT_EQ(m_pointerX, c.x) << c.name;
    EXPECT_EQ(m_pointerY, c.y) << c.name;
    PressLeft();
    m_mouse.Read();
    // A click where the pointer is, with no move, must read as pressed at that point.
    EXPECT_EQ(m_mouse.m_mouseButtons[0], kStatePressed) << c.name;
    EXPECT_EQ(m_mouse.m_x, c.x) << c.name;
    EXPECT_EQ(m_mouse.m_y, c.y) << c.name;
    TranslateMouseEvent(PointerEvent(SDL_MOUSEBUTTONUP, m_pointerX, m_pointerY));
    MoveTo(c.x + 5, c.y - 5);  // and from there they move together
    // Two Reads are needed: the button release is a change and stops the first Read, so the move
    // behind it lands only in the second.
    m_mouse.Read();
    m_mouse.Read();
    EXPECT_EQ(m_mouse.m_x, c.x + 5) << c.name;
    EXPECT_EQ(m_mouse.m_y, c.y - 5) << c.name;
  }
}

}  // namespace
