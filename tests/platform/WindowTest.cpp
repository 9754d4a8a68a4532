// The window's life and its messages: creation, sizing, destruction on close,
// the pointer (also scripted), and 24-bit images kept for screenshots.
#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <optional>
#include <vector>

#include "platform/Display.h"
#include "platform/InputScript.h"
#include "platform/MessageBox.h"
#include "platform/TextEncoding.h"
#include "platform/Window.h"
#include "tests/platform/LockCallSpy.h"
#include "tests/support/HeldLock.h"
#include "tests/support/TestSupport.h"

namespace {

using namespace platform;

std::vector<Message> g_seen;

intptr_t Recorder(WindowHandle window, uint32_t message, uintptr_t wParam, intptr_t lParam) {
  g_seen.push_back(Message{window, message, wParam, lParam});
  return DefaultWindowProc(window, message, wParam, lParam);
}

class WindowTest : public ::testing::Test {
 protected:
  WindowTest() {
    ::setenv("SLV_LOCK_DIR", m_dir.Path().c_str(), 1);
    g_seen.clear();
    WindowDesc desc = Desc(Recorder);
    desc.borderless = true;
    m_window = CreateAppWindow(desc);
  }

 public:
  static WindowDesc Desc(WindowProc proc) {
    WindowDesc desc;
    desc.className = "Test Class";
    desc.title = "Test";
    desc.proc = proc;
    desc.clientWidth = 64;
    desc.clientHeight = 48;
    return desc;
  }

 protected:
  ~WindowTest() override {
    DestroyAppWindow(m_window);
    SetInputScript({});
    Message m;
    while (PeekAppMessage(&m)) {
    }
  }
  // Dispatches what is queued.
  static void Drain() {
    Message m;
    while (PeekAppMessage(&m)) DispatchAppMessage(m);
  }
  static std::vector<uint32_t> Seen() {
    std::vector<uint32_t> kinds;
    for (const Message& m : g_seen) kinds.push_back(m.message);
    return kinds;
  }

  testsupport::TempDir m_dir;
  WindowHandle m_window = nullptr;
};

TEST_F(WindowTest, CreationSendsCreateThenTheClientSize) {
  ASSERT_NE(m_window, nullptr);
  ASSERT_EQ(Seen(), (std::vector<uint32_t>{WM_CREATE, WM_SIZE}));
  EXPECT_EQ(g_seen[1].lParam, MakePointParam(64, 48));
  EXPECT_TRUE(FindAppWindowOfClass("Test Class"));
  EXPECT_FALSE(FindAppWindowOfClass("Test"));
  EXPECT_FALSE(FindAppWindowOfClass("Other Class"));
}

// Asking whether a copy runs (the launcher, a second copy, a test waiting for
// the game) must never keep a starting copy from making its window: a copy
// starts at each moment between the asker's lock calls.
TEST_F(WindowTest, AskingWhetherACopyRunsNeverStopsOneFromStarting) {
  DestroyAppWindow(m_window);  // its lock file stays, for the askers to open
  m_window = nullptr;
  int refused = 0;
  testsupport::LockCallSpy spy([&] {
    const WindowHandle window = CreateAppWindow(Desc(DefaultWindowProc));
    refused += window == nullptr;
    DestroyAppWindow(window);
  });
  EXPECT_FALSE(FindAppWindow("Test Class", "Test"));
  EXPECT_FALSE(FindAppWindowOfClass("Test Class"));
  EXPECT_GT(spy.Calls(), 0);
  EXPECT_EQ(refused, 0);
}

// Without SLV_LOCK_DIR and XDG_RUNTIME_DIR the locks lie in the temporary
// folder (TMPDIR, here a test folder of its own for each case), which all
// users share.
class SharedTempLockTest : public ::testing::Test {
 protected:
  SharedTempLockTest() {
    for (const char* name : {"SLV_LOCK_DIR", "XDG_RUNTIME_DIR", "TMPDIR"}) {
      const char* value = std::getenv(name);
      m_saved.emplace_back(name, value != nullptr ? std::optional<std::string>(value) : std::nullopt);
    }
    ::unsetenv("SLV_LOCK_DIR");
    ::unsetenv("XDG_RUNTIME_DIR");
  }
  ~SharedTempLockTest() override {
    for (const auto& [name, value] : m_saved) {
      value ? ::setenv(name.c_str(), value->c_str(), 1) : ::unsetenv(name.c_str());
    }
  }
  std::vector<std::pair<std::string, std::optional<std::string>>> m_saved;
  testsupport::TempDir m_cases;
};

// Another user's running copy neither stops this user's nor is taken for it;
// the user's own copy still stops a second one. A file the process cannot
// open for writing stands for another user's (the held lock stops a root
// process all the same), and a link for a folder another user made at this
// user's folder name.
TEST_F(SharedTempLockTest, AnotherUsersCopyNeitherStopsThisUsersNorIsTakenForIt) {
  enum class Plant { TheirsAtTheSharedName, TheirFolderAtOurs, OursInOurFolder };
  for (const Plant plant : {Plant::TheirsAtTheSharedName, Plant::TheirFolderAtOurs, Plant::OursInOurFolder}) {
    SCOPED_TRACE(static_cast<int>(plant));
    const std::filesystem::path tmp = m_cases / std::to_string(static_cast<int>(plant));
    std::filesystem::create_directory(tmp);
    ::setenv("TMPDIR", tmp.c_str(), 1);
    const std::filesystem::path own = tmp / ("slv-" + std::to_string(::geteuid()));
    std::optional<testsupport::HeldLock> copy;
    if (plant == Plant::TheirsAtTheSharedName) {
      copy.emplace(tmp / "Test Class.Test.lock", 0444);
    } else if (plant == Plant::TheirFolderAtOurs) {
      std::filesystem::create_directory(tmp / "theirs");
      std::filesystem::create_directory_symlink(tmp / "theirs", own);
      copy.emplace(tmp / "theirs" / "Test Class.Test.lock");
    } else {
      std::filesystem::create_directory(own);
      copy.emplace(own / "Test Class.Test.lock");
    }
    ASSERT_TRUE(copy->Held());
    const bool ours = plant == Plant::OursInOurFolder;
    EXPECT_EQ(FindAppWindow("Test Class", "Test"), ours);
    EXPECT_EQ(FindAppWindowOfClass("Test Class"), ours);
    const WindowHandle window = CreateAppWindow(WindowTest::Desc(DefaultWindowProc));
    EXPECT_EQ(window == nullptr, ours);
    if (plant == Plant::TheirsAtTheSharedName) {
      EXPECT_TRUE(FindAppWindow("Test Class", "Test"));  // this copy, in a folder of the user's own
      EXPECT_EQ(std::filesystem::status(own).permissions() & std::filesystem::perms::all,
                std::filesystem::perms::owner_all);
    }
    DestroyAppWindow(window);
  }
}

TEST_F(WindowTest, ClosingDestroysTheWindowAndTheQuitMessageOutlivesIt) {
  PostAppMessage(m_window, WM_PAINT, 0, 0);
  PostQuitMessage(3);
  PostAppMessage(m_window, WM_CLOSE, 0, 0);
  Message m;
  ASSERT_TRUE(PeekAppMessage(&m));
  DispatchAppMessage(m);  // the paint
  g_seen.clear();
  DefaultWindowProc(m_window, WM_CLOSE, 0, 0);
  EXPECT_EQ(Seen(), std::vector<uint32_t>{WM_DESTROY});
  m_window = nullptr;
  EXPECT_FALSE(FindAppWindowOfClass("Test Class"));
  EXPECT_FALSE(GetAppMessage(&m));  // the close went with the window
  EXPECT_EQ(m.message, WM_QUIT);
  EXPECT_EQ(m.wParam, 3u);
}

TEST_F(WindowTest, ScriptedPointerMovesAndPressesInClientCoordinates) {
  const uint64_t pass = PassCount();
  std::vector<ScriptedEvent> events = ParseInputScript("1 mouse at 30 -2\n1 mouse left down\n1 mouse left up\n");
  for (ScriptedEvent& e : events) e.pass += pass;
  SetInputScript(events);
  g_seen.clear();
  PollEvents();
  Drain();
  ASSERT_EQ(Seen(), (std::vector<uint32_t>{WM_MOUSEMOVE, WM_LBUTTONDOWN, WM_LBUTTONUP}));
  for (const Message& m : g_seen) {
    EXPECT_EQ(PointParamX(m.lParam), 30);
    EXPECT_EQ(PointParamY(m.lParam), -2);
  }
  EXPECT_EQ(g_seen[1].wParam, MK_LBUTTON);
  EXPECT_EQ(g_seen[2].wParam, 0u);
}

// A full-screen program shows its window maximised from its own activation
// handler; that must not activate it again.
int g_activations = 0;
intptr_t ShowsMaximisedOnActivation(WindowHandle window, uint32_t message, uintptr_t wParam, intptr_t lParam) {
  if (message != WM_ACTIVATE || wParam != WA_ACTIVE) return DefaultWindowProc(window, message, wParam, lParam);
  // The cap keeps a recursing show from overflowing the stack.
  if (++g_activations < 5) ShowAppWindow(window, SW_SHOWMAXIMIZED);
  return 1;
}

TEST_F(WindowTest, ShowingSendsActivationOnlyWhenTheWindowWasNotActive) {
  DestroyAppWindow(m_window);
  m_window = CreateAppWindow(Desc(ShowsMaximisedOnActivation));
  ASSERT_NE(m_window, nullptr);
  g_activations = 0;
  ShowAppWindow(m_window, SW_SHOWNORMAL);
  EXPECT_EQ(g_activations, 1);
  EXPECT_TRUE(IsActiveAppWindow(m_window));
  ShowAppWindow(m_window, SW_SHOWMAXIMIZED);  // active already
  EXPECT_EQ(g_activations, 1);
  ShowAppWindow(m_window, SW_HIDE);
  ShowAppWindow(m_window, SW_SHOWNORMAL);  // a hidden window is activated anew
  EXPECT_EQ(g_activations, 2);
}

TEST_F(WindowTest, ShowingAnImageKeepsItsColoursForScreenshots) {
  // Two pixels a row, rows padded to eight bytes.
  const uint8_t image[16] = {1, 2, 3, 4, 5, 6, 0, 0, 7, 8, 9, 10, 11, 12, 0, 0};
  ShowBgrImage(m_window, image, 2, 2, 8);
  const PresentedFrame& frame = LastPresentedFrame();
  EXPECT_EQ(frame.width, 2);
  EXPECT_EQ(frame.height, 2);
  EXPECT_EQ(frame.rgb, (std::vector<uint8_t>{3, 2, 1, 6, 5, 4, 9, 8, 7, 12, 11, 10}));
}

TEST(MessageBoxes, WithoutADisplayTheQuestionIsAnsweredCancel) {
  testing::internal::CaptureStderr();
  EXPECT_FALSE(AskOkCancel("0 번 디스크를 넣어주세요.", "알림"));
  EXPECT_NE(testing::internal::GetCapturedStderr().find(Cp949ToUtf8("알림")), std::string::npos);
}

}  // namespace
