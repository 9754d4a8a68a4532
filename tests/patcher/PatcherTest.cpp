#include "patcher/Patcher.h"

#include <elf.h>
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cstddef>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <optional>
#include <vector>

#include "platform/SettingsStore.h"
#include "tests/patcher/FolderSnapshot.h"
#include "tests/support/TestSupport.h"

namespace {

namespace fs = std::filesystem;
using Op = platform::FileOperations::Op;
using patchertest::KitContent;
using patchertest::Mode;
using patchertest::NewContent;
using patchertest::ProgramFile;
using patchertest::Snapshot;

const std::string kKey = "Software\\ProjectSelvarin\\Selvarin";
const std::string kNotInstalled = "셀바리아가 설치되어 있지 않습니다.";
const std::string kNotUpdated = "업데이트를 설치하지 못했습니다.";
const std::string kUpdated = "1.13 업데이트를 완료 했습니다.";
const std::string kRunning = "업데이트가 이미 실행 중입니다.";

// Every run of the installer in this test program, in process or as a
// program, keeps its lock in a folder of the program's own, and meets no
// lock of an installer that the user runs meanwhile: every lock folder the
// lock looks in lies there.
class OwnLockFolder : public ::testing::Environment {
 public:
  void SetUp() override {
    m_folder.emplace();
    for (const char* name : kPlaces) {
      const char* value = std::getenv(name);
      m_saved.emplace_back(name, value != nullptr ? std::optional<std::string>(value) : std::nullopt);
      ::setenv(name, m_folder->Path().c_str(), 1);
    }
  }
  void TearDown() override {
    for (const auto& [name, value] : m_saved) {
      value ? ::setenv(name.c_str(), value->c_str(), 1) : ::unsetenv(name.c_str());
    }
    m_folder.reset();
  }

 private:
  static constexpr const char* kPlaces[] = {"SLV_LOCK_DIR", "XDG_RUNTIME_DIR", "TMPDIR", "HOME"};
  std::optional<testsupport::TempDir> m_folder;
  std::vector<std::pair<std::string, std::optional<std::string>>> m_saved;
};
::testing::Environment* const g_ownLockFolder = ::testing::AddGlobalTestEnvironment(new OwnLockFolder);
const std::vector<std::string> kNames = {"selvarin", "slvexe", "data21.pak", "readme.txt"};

// A machine other than the one the tests run on.
uint16_t OtherMachine() {
  uint16_t own = 0;
  std::memcpy(&own, ProgramFile("").data() + offsetof(Elf64_Ehdr, e_machine), sizeof own);
  return own == EM_AARCH64 ? EM_X86_64 : EM_AARCH64;
}

struct Message {
  std::string text;
  std::string caption;
  bool operator==(const Message&) const = default;
};
void PrintTo(const Message& m, std::ostream* out) { *out << m.caption << ": " << m.text; }

// An update kit, an installed game and a settings file naming it; the
// messages and the documents opened are recorded.
class PatcherTest : public ::testing::Test {
 protected:
  PatcherTest() {
    WriteKit();
    chmod(dir.Write("game/selvarin", "old launcher").c_str(), 0755);
    chmod(dir.Write("game/slvexe", "old game").c_str(), 0755);
    dir.Write("game/data.pak", "base pack");
    dir.Write("game/readme.txt", "old readme");
    host.settingsFile = (dir / "registry.ini").string();
    host.sourceFolder = (dir / "kit").string();
    host.showMessage = [this](const std::string& text, const std::string& caption) {
      messages.push_back({text, caption});
    };
    host.openDocument = [this](const std::string& path) {
      opened.push_back(path);
      return openSucceeds;
    };
    SetPath(Game().string() + "/");
  }

  void WriteKit() const {
    fs::remove_all(dir / "kit");
    for (const std::string& name : kNames) {
      const auto path = dir.Write("kit/" + name, NewContent(name));
      chmod(path.c_str(), name.find('.') == std::string::npos ? 0755 : 0644);
    }
  }
  fs::path Game() const { return dir / "game"; }
  void SetPath(const std::string& path) const {
    platform::SettingsStore store;
    store.SetString(kKey, "Path", path);
    store.Save(host.settingsFile);
  }

  testsupport::TempDir dir;
  PatcherHost host;
  std::vector<Message> messages;
  std::vector<std::string> opened;
  bool openSucceeds = true;
};

TEST(PatcherFolder, OneTrailingSeparatorIsDroppedButALoneOneKept) {
  const struct {
    const char* stored;
    const char* folder;
  } cases[] = {{"C:\\Game\\", "C:\\Game"}, {"/srv/game/", "/srv/game"}, {"/srv/game//", "/srv/game/"},
               {"/srv/game", "/srv/game"}, {"\\", "\\"},                {"/", "/"},
               {"", ""}};
  for (const auto& c : cases) EXPECT_EQ(InstalledFolder(c.stored), c.folder) << c.stored;
}

TEST_F(PatcherTest, WithoutAnInstalledGameNothingIsCopied) {
  const struct {
    const char* what;
    std::function<void()> settings;
  } cases[] = {
      {"no settings file", [&] { fs::remove(host.settingsFile); }},
      {"no key", [&] { platform::SettingsStore().Save(host.settingsFile); }},
      {"no value",
       [&] {
         platform::SettingsStore store;
         store.SetString(kKey, "Other", Game().string());
         store.Save(host.settingsFile);
       }},
      {"a number", [&] {
         platform::SettingsStore store;
         store.SetDword(kKey, "Path", 1);
         store.Save(host.settingsFile);
       }},
      {"a folder without the launcher", [&] { SetPath(dir.Path().string()); }},
      {"a lone separator", [&] { SetPath("\\"); }},
      // No journal: the game that its backup could bring back is not
      // brought back by a run that then refuses.
      {"a folder without the launcher, the game at its backup name", [&] {
         SetPath(Game().string());
         fs::remove(Game() / "selvarin");
         fs::remove(Game() / "slvexe");
         chmod(dir.Write("game/slvexe.update-old", ProgramFile("old game")).c_str(), 0755);
       }},
  };
  for (const auto& c : cases) {
    c.settings();
    const auto before = Snapshot(Game());
    messages.clear();
    EXPECT_EQ(PatcherWinMain(host), -1) << c.what;
    EXPECT_EQ(messages, (std::vector<Message>{{kNotInstalled, "ERROR"}})) << c.what;
    EXPECT_EQ(Snapshot(Game()), before) << c.what;
  }
  EXPECT_TRUE(opened.empty());
}

TEST_F(PatcherTest, ACompleteUpdateSwapsEveryFileInOrderAndOpensTheReadme) {
  std::vector<std::string> renames;
  host.files.Observe([&](Op op, const std::string& from, const std::string& to) {
    if (op == Op::Rename) renames.push_back(fs::path(from).filename().string() + ">" + fs::path(to).filename().string());
  });
  SetPath(Game().string() + "\\");
  EXPECT_EQ(PatcherWinMain(host), 0);

  for (const std::string& name : kNames) EXPECT_EQ(testsupport::ReadFile(Game() / name), NewContent(name));
  EXPECT_EQ(Mode(Game() / "selvarin"), 0755u);
  EXPECT_EQ(Mode(Game() / "slvexe"), 0755u);
  EXPECT_EQ(Mode(Game() / "data21.pak"), 0644u);
  EXPECT_EQ(testsupport::ReadFile(Game() / "data.pak"), "base pack");
  EXPECT_EQ(Snapshot(Game()).size(), 5u);  // no temporary or backup file stays
  EXPECT_EQ(renames, (std::vector<std::string>{
                         "selvarin>selvarin.update-old", "selvarin.update-new>selvarin",
                         "slvexe>slvexe.update-old", "slvexe.update-new>slvexe",
                         "data21.pak.update-new>data21.pak",  // a new file: nothing to back up
                         "readme.txt>readme.txt.update-old", "readme.txt.update-new>readme.txt"}));
  EXPECT_EQ(opened, (std::vector<std::string>{(Game() / "readme.txt").string()}));
  EXPECT_EQ(messages, (std::vector<Message>{{kUpdated, "OK"}}));
}

// A second installer started while one is at work (here from one of its
// steps) touches nothing and says so; the first goes on to the end.
TEST_F(PatcherTest, WhileAnInstallerRunsASecondOneTouchesNothing) {
  int second = 1;
  host.afterStep = [&](const std::string& step) {
    if (step != "back up slvexe") return;
    PatcherHost other = host;
    other.afterStep = {};
    other.files = {};
    const auto before = Snapshot(Game());
    second = PatcherWinMain(other);
    EXPECT_EQ(Snapshot(Game()), before);
  };
  EXPECT_EQ(PatcherWinMain(host), 0);
  EXPECT_EQ(second, -2);
  EXPECT_EQ(messages, (std::vector<Message>{{kRunning, "ERROR"}, {kUpdated, "OK"}}));
  for (const std::string& name : kNames) EXPECT_EQ(testsupport::ReadFile(Game() / name), NewContent(name));
  EXPECT_EQ(Snapshot(Game()).size(), 5u);
}

TEST_F(PatcherTest, NamesAreFoundWithoutRegardToCaseAndAReadmeThatDoesNotOpenIsNoFailure) {
  fs::rename(dir / "kit/data21.pak", dir / "kit/DATA21.PAK");
  fs::rename(Game() / "readme.txt", Game() / "ReadMe.TXT");
  openSucceeds = false;
  EXPECT_EQ(PatcherWinMain(host), 0);
  EXPECT_EQ(testsupport::ReadFile(Game() / "data21.pak"), NewContent("data21.pak"));
  EXPECT_EQ(testsupport::ReadFile(Game() / "ReadMe.TXT"), "new readme.txt");  // replaced where it lies
  EXPECT_FALSE(fs::exists(Game() / "readme.txt"));
  EXPECT_EQ(opened, (std::vector<std::string>{(Game() / "ReadMe.TXT").string()}));
  EXPECT_EQ(messages, (std::vector<Message>{{kUpdated, "OK"}}));
}

// Only a file, or a link to one, is taken for the kit's file under another
// spelling, and for a program's name only a program; anything else of that
// name stays as it is, and the kit's file goes in beside it under the kit's
// spelling.
TEST_F(PatcherTest, OnlyAFileIsTakenForAKitNameOfAnotherCase) {
  const struct {
    const char* what;
    const char* name;
    const char* other;
    std::function<void(const fs::path& other)> plant;
    bool taken;
  } cases[] = {
      {"a folder", "data21.pak", "DATA21.PAK", [](const fs::path& other) { fs::create_directory(other); }, false},
      {"a named pipe", "data21.pak", "DATA21.PAK",
       [](const fs::path& other) { ASSERT_EQ(mkfifo(other.c_str(), 0644), 0); }, false},
      {"a link to a folder", "data21.pak", "DATA21.PAK",
       [&](const fs::path& other) { fs::create_directory_symlink(dir / "kit", other); }, false},
      {"a dangling link", "data21.pak", "DATA21.PAK",
       [&](const fs::path& other) { fs::create_symlink(dir / "gone", other); }, false},
      {"a link to a file", "data21.pak", "DATA21.PAK",
       [&](const fs::path& other) { fs::create_symlink(dir / "kit/readme.txt", other); }, true},
      {"a text at a program's name", "slvexe", "SLVEXE",
       [&](const fs::path& other) {
         fs::remove(Game() / "slvexe");
         dir.Write("game/" + other.filename().string(), "the player's notes");
       },
       false},
      {"the program", "slvexe", "SLVEXE",
       [&](const fs::path& other) {
         fs::remove(Game() / "slvexe");
         chmod(dir.Write("game/" + other.filename().string(), ProgramFile("old game")).c_str(), 0755);
       },
       true},
  };
  for (const auto& c : cases) {
    fs::remove_all(Game());
    chmod(dir.Write("game/selvarin", "old launcher").c_str(), 0755);
    chmod(dir.Write("game/slvexe", "old game").c_str(), 0755);
    const fs::path other = Game() / c.other;
    c.plant(other);
    const auto planted = Snapshot(Game());
    messages.clear();
    EXPECT_EQ(PatcherWinMain(host), 0) << c.what;
    EXPECT_EQ(messages, (std::vector<Message>{{kUpdated, "OK"}})) << c.what;
    const fs::path placed = c.taken ? other : Game() / c.name;
    EXPECT_EQ(testsupport::ReadFile(placed), NewContent(c.name)) << c.what;
    EXPECT_FALSE(fs::is_symlink(placed)) << c.what;
    if (c.taken) {
      EXPECT_FALSE(fs::exists(Game() / c.name)) << c.what;
    } else {
      EXPECT_EQ(Snapshot(Game()).at(c.other), planted.at(c.other)) << c.what;
    }
  }
}

TEST_F(PatcherTest, AnUpdateWithAFileMissingIsNotStartedAndNamesTheFile) {
  const auto before = Snapshot(Game());
  int copies = 0;
  host.files.Observe([&](Op op, const std::string&, const std::string&) { copies += op == Op::Copy; });
  const struct {
    const char* name;
    std::function<void()> spoil;
  } cases[] = {
      {"data21.pak", [&] { fs::remove(dir / "kit/data21.pak"); }},
      // Packs the game's reader refuses.
      {"data21.pak", [&] { fs::resize_file(dir / "kit/data21.pak", fs::file_size(dir / "kit/data21.pak") - 3); }},
      {"data21.pak", [&] { fs::resize_file(dir / "kit/data21.pak", 0); }},
      {"readme.txt", [&] {
         fs::remove(dir / "kit/readme.txt");
         fs::create_directory(dir / "kit/readme.txt");  // a folder is not a file
       }},
      {"slvexe", [&] {
         fs::remove(dir / "kit/slvexe");
         fs::create_symlink(dir / "kit/gone", dir / "kit/slvexe");
       }},
      // Programs the game could not start from.
      {"slvexe", [&] { fs::resize_file(dir / "kit/slvexe", 0); }},
      {"selvarin", [&] { dir.Write("kit/selvarin", "#!/bin/sh\nexec ./launcher\n"); }},
      {"slvexe", [&] { dir.Write("kit/slvexe", ProgramFile("new slvexe", OtherMachine())); }},
      {"selvarin", [&] { fs::resize_file(dir / "kit/selvarin", fs::file_size(dir / "kit/selvarin") - 1); }},
      // The build's own launcher cut inside its menu pack: the program part is whole.
      {"selvarin", [&] {
         fs::copy_file(testsupport::BinaryDir() / "selvarin", dir / "kit/selvarin", fs::copy_options::overwrite_existing);
         fs::resize_file(dir / "kit/selvarin", fs::file_size(dir / "kit/selvarin") - 1000);
       }},
      // A whole program without its menu pack.
      {"selvarin", [&] { dir.Write("kit/selvarin", ProgramFile("new selvarin")); }},
  };
  for (const auto& c : cases) {
    WriteKit();
    c.spoil();
    messages.clear();
    EXPECT_EQ(PatcherWinMain(host), -2) << c.name;
    EXPECT_EQ(messages, (std::vector<Message>{{kNotUpdated + "\n" + c.name, "ERROR"}})) << c.name;
  }
  EXPECT_EQ(copies, 0);
  EXPECT_TRUE(opened.empty());
  EXPECT_EQ(Snapshot(Game()), before);
}

// Every copy and every rename of the update failing in turn: the folder is
// always left exactly as it was, and the message names the file.
TEST_F(PatcherTest, AFailureAtAnyStepPutsEveryFileBack) {
  dir.Write("game/data21.pak", "old pack");  // every file is replaced: two renames each
  const auto before = Snapshot(Game());
  const struct {
    Op op;
    int nth;
    const char* name;
  } cases[] = {
      {Op::Copy, 1, "selvarin"},   {Op::Copy, 3, "data21.pak"},   {Op::Copy, 4, "readme.txt"},
      {Op::Rename, 1, "selvarin"}, {Op::Rename, 2, "selvarin"},   {Op::Rename, 4, "slvexe"},
      {Op::Rename, 5, "data21.pak"},
      {Op::Rename, 6, "data21.pak"},  // the third swap: its file backed up, the new one not placed
      {Op::Rename, 8, "readme.txt"},
  };
  for (const auto& c : cases) {
    host.files = platform::FileOperations();
    host.files.FailCall(c.op, c.nth);
    messages.clear();
    EXPECT_EQ(PatcherWinMain(host), -2) << c.name << " " << c.nth;
    EXPECT_EQ(messages, (std::vector<Message>{{kNotUpdated + "\n" + c.name, "ERROR"}})) << c.nth;
    EXPECT_EQ(Snapshot(Game()), before) << c.name << " " << c.nth;
  }
  EXPECT_TRUE(opened.empty());
}

// A file in place that cannot be read for its digest could never be told from
// anything else at its backup's name: the update is refused before anything
// is copied.
TEST_F(PatcherTest, AnInstalledFileThatCannotBeReadIsRefusedBeforeAnythingChanges) {
  int copies = 0;
  host.files.Observe([&](Op op, const std::string&, const std::string&) { copies += op == Op::Copy; });
  const struct {
    const char* name;
    std::function<void()> spoil;
  } cases[] = {
      {"readme.txt", [&] {
         fs::remove(Game() / "readme.txt");
         dir.Write("game/readme.txt/notes", "a folder where the readme was");
       }},
      {"slvexe", [&] {
         fs::remove(Game() / "slvexe");
         ASSERT_EQ(mkfifo((Game() / "slvexe").c_str(), 0644), 0);
       }},
  };
  for (const auto& c : cases) {
    c.spoil();
    const auto before = Snapshot(Game());
    messages.clear();
    EXPECT_EQ(PatcherWinMain(host), -2) << c.name;
    EXPECT_EQ(messages, (std::vector<Message>{{kNotUpdated + "\n" + c.name, "ERROR"}})) << c.name;
    EXPECT_EQ(Snapshot(Game()), before) << c.name;
  }
  EXPECT_EQ(copies, 0);
}

// Without a journal a backup whose file is gone goes back, but only one that
// passes the kit's own checks: a link, a folder or a program without its
// menu pack put at the launcher's backup name never becomes it, though it
// shows the folder is the game's, which the complete update then repairs.
// The old launcher that the installer backed up under a numbered name beside
// it goes back even when the update fails.
TEST_F(PatcherTest, ALinkAtABackupNameIsNeverPutInPlaceOfAMissingProgram) {
  chmod(dir.Write("foreign program", ProgramFile("foreign")).c_str(), 0755);
  const fs::path backup = Game() / "selvarin.update-old";
  const struct {
    const char* what;
    std::function<void()> plant;
  } plants[] = {
      {"a link", [&] { fs::create_symlink(dir / "foreign program", backup); }},
      {"a folder", [&] { dir.Write("game/selvarin.update-old/notes", "mine"); }},
      {"a program without its pack",
       [&] { chmod(dir.Write("game/selvarin.update-old", ProgramFile("mine")).c_str(), 0755); }},
  };
  const std::string oldLauncher = KitContent("selvarin", "the old launcher");
  for (const bool backedUp : {false, true}) {
    for (const auto& p : plants) {
      const std::string what = p.what + std::string(backedUp ? ", the old launcher beside it" : "");
      fs::remove_all(Game());
      chmod(dir.Write("game/slvexe", "old game").c_str(), 0755);
      p.plant();
      if (backedUp) chmod(dir.Write("game/selvarin.update-old.1", oldLauncher).c_str(), 0755);
      auto expected = Snapshot(Game());
      fs::remove(dir / "kit/readme.txt");
      messages.clear();
      EXPECT_EQ(PatcherWinMain(host), -2) << what;
      EXPECT_EQ(messages, (std::vector<Message>{{kNotUpdated + "\nreadme.txt", "ERROR"}})) << what;
      if (backedUp) expected["selvarin"] = expected.at("selvarin.update-old.1");
      EXPECT_EQ(Snapshot(Game()), expected) << what;

      WriteKit();
      messages.clear();
      EXPECT_EQ(PatcherWinMain(host), 0) << what;
      EXPECT_EQ(messages, (std::vector<Message>{{kUpdated, "OK"}})) << what;
      for (const std::string& name : kNames) {
        expected[name] = std::to_string(S_IFREG | Mode(dir / "kit" / name)) + ":" + NewContent(name);
      }
      EXPECT_EQ(Snapshot(Game()), expected) << what;
    }
  }
}

// The sample folder links its programs to a build's: a link is backed up and
// put back as the link it was, recorded by its text.
TEST_F(PatcherTest, LinkedProgramsArePutBackAsTheLinksTheyWere) {
  chmod(dir.Write("build/slvexe", "built game").c_str(), 0755);
  fs::remove(Game() / "slvexe");
  fs::create_symlink(dir / "build/slvexe", Game() / "slvexe");
  const auto before = Snapshot(Game());
  host.files.FailCall(Op::Rename, 7);  // placing the readme
  EXPECT_EQ(PatcherWinMain(host), -2);
  EXPECT_EQ(Snapshot(Game()), before);

  host.files = platform::FileOperations();
  EXPECT_EQ(PatcherWinMain(host), 0);
  EXPECT_EQ(testsupport::ReadFile(Game() / "slvexe"), NewContent("slvexe"));
  EXPECT_EQ(testsupport::ReadFile(dir / "build/slvexe"), "built game");
  EXPECT_EQ(Snapshot(Game()).size(), 5u);
}

// Without a journal nothing tells an old file from a new one, nor a leftover
// from a file put there by hand: every leftover stays where it lies and none
// is ever installed as it is; a lone backup is copied back.
TEST_F(PatcherTest, LeftoversOfAKilledRunAreKeptAndNeverInstalled) {
  // Killed between the launcher's two renames: only its backup holds it.
  const std::string oldLauncher = KitContent("selvarin", "old launcher");
  chmod(dir.Write("game/selvarin.update-old", oldLauncher).c_str(), 0755);
  fs::remove(Game() / "selvarin");
  dir.Write("game/slvexe.update-new", "half a program");
  chmod(dir.Write("game/data21.pak.update-new", "stale").c_str(), 0444);
  dir.Write("game/readme.txt.update-old", "backup of a finished swap");
  fs::create_symlink(dir / "elsewhere", Game() / "slvexe.update-old");

  // An update that then fails leaves every file, the launcher back in place.
  fs::remove(dir / "kit/readme.txt");
  EXPECT_EQ(PatcherWinMain(host), -2);
  const auto kept = Snapshot(Game());
  EXPECT_EQ(kept.size(), 9u);
  EXPECT_EQ(testsupport::ReadFile(Game() / "selvarin.update-old"), oldLauncher);
  EXPECT_EQ(testsupport::ReadFile(Game() / "selvarin"), oldLauncher);
  EXPECT_EQ(testsupport::ReadFile(Game() / "slvexe"), "old game");
  EXPECT_EQ(testsupport::ReadFile(Game() / "slvexe.update-new"), "half a program");
  EXPECT_EQ(testsupport::ReadFile(Game() / "readme.txt.update-old"), "backup of a finished swap");
  EXPECT_FALSE(fs::exists(dir / "elsewhere"));
  EXPECT_EQ(PatcherWinMain(host), -2);
  EXPECT_EQ(Snapshot(Game()), kept);

  dir.Write("kit/readme.txt", "new readme.txt");
  EXPECT_EQ(PatcherWinMain(host), 0);
  for (const std::string& name : kNames) EXPECT_EQ(testsupport::ReadFile(Game() / name), NewContent(name));
  const auto installed = Snapshot(Game());
  EXPECT_EQ(installed.size(), 10u);
  for (const char* leftover : {"selvarin.update-old", "slvexe.update-new", "data21.pak.update-new",
                               "readme.txt.update-old", "slvexe.update-old"}) {
    EXPECT_EQ(installed.at(leftover), kept.at(leftover)) << leftover;
  }
  EXPECT_FALSE(fs::exists(dir / "elsewhere"));
}

}  // namespace
