// The window's life and its messages: creation, sizing, destruction on close,
// the pointer (also scripted), and 24-bit images kept for screenshots.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <optional>
#include <vector>

#include "platform/AppLock.h"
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

// Where the lock lies, as one user of a shared machine meets it: the lock
// folders from the environment, the user's own folder in TMPDIR and the one
// in HOME (a test folder of its own for each case), with another user's
// files, links, pipes and loose permissions in them.
class LockPlacesTest : public ::testing::Test {
 protected:
  LockPlacesTest() {
    for (const char* name : {"SLV_LOCK_DIR", "XDG_RUNTIME_DIR", "TMPDIR", "HOME"}) {
      const char* value = std::getenv(name);
      m_saved.emplace_back(name, value != nullptr ? std::optional<std::string>(value) : std::nullopt);
    }
  }
  ~LockPlacesTest() override {
    SetLockFolderOwnerForTests({});
    for (const auto& [name, value] : m_saved) {
      value ? ::setenv(name.c_str(), value->c_str(), 1) : ::unsetenv(name.c_str());
    }
  }
  std::vector<std::pair<std::string, std::optional<std::string>>> m_saved;
  testsupport::TempDir m_cases;
};

// Another process holding a shared lock on a file, as someone who may read it
// does: an fcntl read lock, or the flock that `flock -s` takes. Let go when
// this ends.
class SharedLockHolder {
 public:
  enum class Kind { kReadLock, kFlock };
  SharedLockHolder(const std::filesystem::path& path, Kind kind) {
    int ready[2], release[2];
    if (::pipe(ready) != 0) return;
    if (::pipe(release) != 0) {
      ::close(ready[0]);
      ::close(ready[1]);
      return;
    }
    m_pid = ::fork();
    if (m_pid == 0) {
      ::close(ready[0]);
      ::close(release[1]);
      const int fd = ::open(path.c_str(), O_RDONLY);
      struct flock range {};
      range.l_type = F_RDLCK;
      range.l_whence = SEEK_SET;
      const char held = fd >= 0 && (kind == Kind::kReadLock ? ::fcntl(fd, F_OFD_SETLK, &range) == 0
                                                             : ::flock(fd, LOCK_SH | LOCK_NB) == 0);
      char ignored = 0;
      if (::write(ready[1], &held, 1) == 1) (void)!::read(release[0], &ignored, 1);
      ::_exit(0);
    }
    ::close(ready[1]);
    ::close(release[0]);
    m_release = release[1];
    char held = 0;
    m_held = m_pid > 0 && ::read(ready[0], &held, 1) == 1 && held != 0;
    ::close(ready[0]);
  }
  ~SharedLockHolder() {
    ::close(m_release);
    if (m_pid > 0) ::waitpid(m_pid, nullptr, 0);
  }
  SharedLockHolder(const SharedLockHolder&) = delete;
  SharedLockHolder& operator=(const SharedLockHolder&) = delete;
  bool Held() const { return m_held; }

 private:
  pid_t m_pid = -1;
  int m_release = -1;
  bool m_held = false;
};

// Gives a path to a user who is not this one; false where this process may
// not (it is not root).
bool GiveToAnotherUser(const std::filesystem::path& path) {
  constexpr uid_t kNobody = 65534;
  return ::geteuid() == 0 && ::lchown(path.c_str(), kNobody, kNobody) == 0;
}

// Only another running copy of this user's stops a start; anything else at
// a lock's place passes that place over for the next, and where none is
// left the copy runs unguarded. Nothing is made through a link, the own
// folders only when the lock lies there, and a lock file used is 0600.
TEST_F(LockPlacesTest, OnlyAnotherRunningCopyOfThisUsersStopsAStart) {
  namespace fs = std::filesystem;
  enum class Outcome { Refused, GuardedInOwnFolder, GuardedInRuntimeFolder, GuardedInHomeFolder, Unguarded };
  struct Places {
    fs::path tmp, own, xdg, outside, lock, home;
  };
  // What the scene keeps holding until the copy has started.
  struct Holders {
    std::optional<testsupport::HeldLock> copy;
    std::optional<SharedLockHolder> shared;
  };
  // Sets the scene; false where it needs another user and none can be had.
  using Plant = std::function<bool(const Places&, Holders&)>;
  const auto noXdg = [] { ::unsetenv("XDG_RUNTIME_DIR"); };
  const auto makeOwn = [](const Places& p, fs::perms perms) {
    fs::create_directory(p.own);
    fs::permissions(p.own, perms);
  };
  // The system reports these folders as another user's.
  const auto othersOwn = [](std::vector<fs::path> folders) {
    SetLockFolderOwnerForTests([folders](const std::string& path, uid_t reported) {
      constexpr uid_t kNobody = 65534;
      return std::find(folders.begin(), folders.end(), fs::path(path)) != folders.end() ? kNobody : reported;
    });
  };
  // A lock file left readable by others, in a runtime folder others may
  // enter, with another process holding a shared lock on it.
  const auto sharedLock = [](const Places& p, Holders& h, SharedLockHolder::Kind kind) {
    fs::permissions(p.xdg, fs::perms::owner_all | fs::perms::group_read | fs::perms::group_exec |
                               fs::perms::others_read | fs::perms::others_exec);
    std::ofstream(p.xdg / p.lock).flush();
    fs::permissions(p.xdg / p.lock, fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read |
                                        fs::perms::others_read);
    h.shared.emplace(p.xdg / p.lock, kind);
    return true;
  };
  const struct {
    const char* what;
    Outcome outcome;
    Plant plant;
  } cases[] = {
      {"another user's copy at the shared temporary folder's lock name", Outcome::GuardedInOwnFolder,
       [&](const Places& p, Holders& h) {
         noXdg();
         h.copy.emplace(p.tmp / p.lock, 0444);
         return true;
       }},
      {"a link to another user's folder at the own folder's name", Outcome::GuardedInHomeFolder,
       [&](const Places& p, Holders& h) {
         noXdg();
         fs::create_directory(p.tmp / "theirs");
         fs::create_directory_symlink(p.tmp / "theirs", p.own);
         h.copy.emplace(p.tmp / "theirs" / p.lock);
         return true;
       }},
      {"a link to a folder of this user's at the runtime folder's name", Outcome::GuardedInOwnFolder,
       [](const Places& p, Holders&) {
         fs::create_directory(p.tmp / "mine");
         fs::permissions(p.tmp / "mine", fs::perms::owner_all);
         ::setenv("XDG_RUNTIME_DIR", (p.tmp / "runtime-link").c_str(), 1);
         fs::create_directory_symlink(p.tmp / "mine", p.tmp / "runtime-link");
         return true;
       }},
      {"a copy of this user's running", Outcome::Refused,
       [&](const Places& p, Holders& h) {
         noXdg();
         makeOwn(p, fs::perms::owner_all);
         h.copy.emplace(p.own / p.lock);
         return true;
       }},
      {"a copy of this user's running in the runtime folder", Outcome::Refused,
       [](const Places& p, Holders& h) {
         h.copy.emplace(p.xdg / p.lock);
         return true;
       }},
      {"someone's read lock on the runtime folder's lock file", Outcome::GuardedInOwnFolder,
       [&](const Places& p, Holders& h) { return sharedLock(p, h, SharedLockHolder::Kind::kReadLock); }},
      {"someone's shared flock on the runtime folder's lock file", Outcome::GuardedInRuntimeFolder,
       [&](const Places& p, Holders& h) { return sharedLock(p, h, SharedLockHolder::Kind::kFlock); }},
      {"the runtime folder another user's", Outcome::GuardedInOwnFolder,
       [](const Places& p, Holders&) { return GiveToAnotherUser(p.xdg); }},
      {"the runtime folder writable by others", Outcome::GuardedInOwnFolder,
       [](const Places& p, Holders&) {
         fs::permissions(p.xdg, fs::perms::all);
         return true;
       }},
      {"the lock folder missing", Outcome::GuardedInRuntimeFolder,
       [](const Places& p, Holders&) {
         ::setenv("SLV_LOCK_DIR", (p.tmp / "missing").c_str(), 1);
         return true;
       }},
      {"another user's lock file left in the runtime folder", Outcome::GuardedInOwnFolder,
       [](const Places& p, Holders&) {
         testsupport::HeldLock{p.xdg / p.lock, 0600};  // that copy has ended; its file stays
         return GiveToAnotherUser(p.xdg / p.lock);
       }},
      {"a named pipe at the lock's name", Outcome::GuardedInOwnFolder,
       [](const Places& p, Holders&) { return ::mkfifo((p.xdg / p.lock).c_str(), 0600) == 0; }},
      {"a link at the lock's name", Outcome::GuardedInOwnFolder,
       [](const Places& p, Holders&) {
         fs::create_symlink(p.outside, p.xdg / p.lock);
         return true;
       }},
      {"the own folder writable by others", Outcome::GuardedInHomeFolder,
       [&](const Places& p, Holders&) {
         noXdg();
         makeOwn(p, fs::perms::all);
         return true;
       }},
      {"the own folder another user's", Outcome::GuardedInHomeFolder,
       [&](const Places& p, Holders&) {
         noXdg();
         makeOwn(p, fs::perms::owner_all);
         return GiveToAnotherUser(p.own);
       }},
      {"the own folder another user's, as the system reports", Outcome::GuardedInHomeFolder,
       [&](const Places& p, Holders&) {
         noXdg();
         makeOwn(p, fs::perms::owner_all);
         othersOwn({p.own});
         return true;
       }},
      {"a file at the own folder's name", Outcome::GuardedInHomeFolder,
       [&](const Places& p, Holders&) {
         noXdg();
         std::ofstream(p.own).flush();
         return true;
       }},
      {"a copy of this user's running in the home folder", Outcome::Refused,
       [&](const Places& p, Holders& h) {
         noXdg();
         othersOwn({p.own});
         fs::create_directories(p.home);
         fs::permissions(p.home, fs::perms::owner_all);
         h.copy.emplace(p.home / p.lock);
         return true;
       }},
      {"the own folder and the home folder another user's", Outcome::Unguarded,
       [&](const Places& p, Holders&) {
         noXdg();
         othersOwn({p.own, p.home});
         return true;
       }},
  };
  int index = 0;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    Places p;
    p.tmp = m_cases / std::to_string(index++);
    p.own = p.tmp / ("slv-" + std::to_string(::geteuid()));
    p.xdg = p.tmp / "runtime";
    p.outside = p.tmp / "outside";
    p.lock = "Test Class.Test.lock";
    p.home = p.tmp / "home/.cache/selvarin";
    fs::create_directories(p.xdg);
    fs::permissions(p.xdg, fs::perms::owner_all);
    ::unsetenv("SLV_LOCK_DIR");
    ::setenv("XDG_RUNTIME_DIR", p.xdg.c_str(), 1);
    ::setenv("TMPDIR", p.tmp.c_str(), 1);
    fs::create_directory(p.tmp / "home");
    ::setenv("HOME", (p.tmp / "home").c_str(), 1);
    SetLockFolderOwnerForTests({});
    Holders held;
    if (!c.plant(p, held)) continue;
    if (held.copy) {
      ASSERT_TRUE(held.copy->Held());
    }
    if (held.shared) {
      ASSERT_TRUE(held.shared->Held());
    }
    const bool refused = c.outcome == Outcome::Refused;
    EXPECT_EQ(FindAppWindow("Test Class", "Test"), refused);
    EXPECT_EQ(FindAppWindowOfClass("Test Class"), refused);
    const WindowHandle window = CreateAppWindow(WindowTest::Desc(DefaultWindowProc));
    EXPECT_EQ(window == nullptr, refused);
    if (window != nullptr) {
      // A second copy beside this one ends at once, wherever the lock lies,
      // even once what passed a place over has gone.
      held.copy.reset();
      held.shared.reset();
      const bool guarded = c.outcome != Outcome::Unguarded;
      EXPECT_EQ(FindAppWindow("Test Class", "Test"), guarded);
      EXPECT_EQ(FindAppWindowOfClass("Test Class"), guarded);
      int second = -1;
      EXPECT_EQ(TakeAppLock("Test Class", "Test", &second), !guarded);
      ReleaseAppLock(second);
      if (c.outcome == Outcome::GuardedInOwnFolder) {
        EXPECT_TRUE(fs::is_regular_file(fs::symlink_status(p.own / p.lock)));
        EXPECT_EQ(fs::status(p.own).permissions() & fs::perms::all, fs::perms::owner_all);
      }
      if (c.outcome == Outcome::GuardedInRuntimeFolder) {
        EXPECT_TRUE(fs::is_regular_file(fs::symlink_status(p.xdg / p.lock)));
        EXPECT_FALSE(fs::exists(fs::symlink_status(p.own)));
      }
      if (c.outcome == Outcome::GuardedInHomeFolder) {
        EXPECT_TRUE(fs::is_regular_file(fs::symlink_status(p.home / p.lock)));
        for (const fs::path& made : {p.home, p.home.parent_path()}) {
          EXPECT_EQ(fs::status(made).permissions() & fs::perms::all, fs::perms::owner_all) << made;
        }
      } else if (guarded) {
        EXPECT_FALSE(fs::exists(fs::symlink_status(p.home.parent_path())));
      }
    }
    // No one else may open a lock file of this user's that a start used.
    for (const fs::path& folder : {p.xdg, p.own, p.home}) {
      struct stat st {};
      if (fs::is_directory(fs::symlink_status(folder)) && ::lstat((folder / p.lock).c_str(), &st) == 0 &&
          S_ISREG(st.st_mode) && st.st_uid == ::geteuid()) {
        EXPECT_EQ(st.st_mode & 0777, 0600u) << folder;
      }
    }
    EXPECT_FALSE(fs::exists(fs::symlink_status(p.outside)));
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
