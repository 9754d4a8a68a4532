// An install ended half-way, after each of its steps, maybe tidied up by
// hand (its backups, its new files or its journal removed), then run again:
// with the complete update every file ends up new; with an update that lacks
// a file the game is wholly as it was or wholly as the first run's update
// made it, as the journal decides, and no temporary, backup or journal file
// is left; or, where that cannot be done, nothing is lost: without a journal
// every leftover stays, and a journal the folder can follow neither way stays
// with every file and is named. A journal that cannot be followed leaves
// everything as the ended run did. The old files are of other sizes than the
// new ones, or of the same sizes, where only content tells them apart; the
// game never lacks a program after a run that could settle it.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <stdexcept>

#include "patcher/InstallJournal.h"
#include "patcher/Patcher.h"
#include "platform/SettingsStore.h"
#include "tests/patcher/FolderSnapshot.h"
#include "tests/support/TestSupport.h"

namespace {

namespace fs = std::filesystem;
using Op = platform::FileOperations::Op;
using patchertest::NewContent;
using patchertest::ProgramFile;
using patchertest::Snapshot;
using Folder = std::map<std::string, std::string>;

namespace interruptedinstalltest {
const std::vector<std::string> kNames = {"selvarin", "slvexe", "data21.pak", "readme.txt"};
}  // namespace interruptedinstalltest

void Append(const fs::path& file, const std::string& text) {
  std::ofstream(file, std::ios::binary | std::ios::app) << text;
}

// The end of the process, in process: nothing after the step runs.
struct Ended : std::runtime_error {
  Ended() : std::runtime_error("ended") {}
};

// A file of the old game: with `sameSize`, the new file's bytes with "new"
// changed to "old".
std::string OldContent(const std::string& name, const std::string& otherSize, bool sameSize) {
  if (!sameSize) return otherSize;
  std::string bytes = NewContent(name);
  for (size_t at = bytes.find("new "); at != std::string::npos; at = bytes.find("new ", at)) {
    bytes.replace(at, 3, "old");
  }
  return bytes;
}

class InstallFixture : public ::testing::Test {
 protected:
  explicit InstallFixture(bool sameSize) {
    for (const std::string& name : interruptedinstalltest::kNames) {
      chmod(dir.Write("kit/" + name, NewContent(name)).c_str(), name.find('.') == std::string::npos ? 0755 : 0644);
    }
    fs::copy(dir / "kit", dir / "short kit");
    fs::remove(dir / "short kit/readme.txt");
    // A first update: "data21.pak" is added.
    chmod(dir.Write("game/selvarin", OldContent("selvarin", "old launcher", sameSize)).c_str(), 0755);
    chmod(dir.Write("game/slvexe", OldContent("slvexe", "old game", sameSize)).c_str(), 0755);
    dir.Write("game/data.pak", "base pack");
    dir.Write("game/readme.txt", OldContent("readme.txt", "old readme", sameSize));
    platform::SettingsStore store;
    store.SetString("Software\\ProjectSelvarin\\Selvarin", "Path", Game().string());
    store.Save(Settings().string());
    oldGame = Snapshot(Game());
    newGame = NewGame();
  }

  fs::path Game() const { return dir / "game"; }
  fs::path Settings() const { return dir / "registry.ini"; }

  // The folder as a complete update leaves it.
  Folder NewGame() {
    const fs::path copy = dir / "reference";
    fs::copy(Game(), copy);
    for (const std::string& name : interruptedinstalltest::kNames) {
      fs::remove(copy / name);
      fs::copy(dir / "kit" / name, copy / name);
    }
    Folder folder = Snapshot(copy);
    fs::remove_all(copy);
    return folder;
  }

  // The patcher program, ended after `step`.
  void RunEndedAfter(const std::string& step) const {
    const auto result = testsupport::RunProgram({(testsupport::BinaryDir() / "patcher/main/patcher").string()},
                                                {{"SLV_REGISTRY", Settings().string()},
                                                 {"SLV_PATCHER_EXIT_AFTER", step}},
                                                60000, (dir / "kit").string());
    ASSERT_EQ(result.exitCode, kPatcherStepExit) << step << "\n" << result.output;
  }

  // A run in process, in the folder `kit`; its messages are kept.
  int Run(const char* kit, std::function<void(const std::string&)> afterStep = {},
          platform::FileOperations files = {}) {
    PatcherHost host;
    host.settingsFile = Settings().string();
    host.sourceFolder = (dir / kit).string();
    host.files = std::move(files);
    host.showMessage = [this](const std::string& text, const std::string&) { messages.push_back(text); };
    host.openDocument = [](const std::string&) { return true; };
    host.afterStep = std::move(afterStep);
    messages.clear();
    return PatcherWinMain(host);
  }

  // The folder as the ended run left it, for each follow-up to start from.
  void KeepEnded(const char* as = "ended") {
    fs::remove_all(dir / as);
    fs::copy(Game(), dir / as, fs::copy_options::recursive | fs::copy_options::copy_symlinks);
  }
  void BackToEnded(const char* from = "ended") {
    fs::remove_all(Game());
    fs::copy(dir / from, Game(), fs::copy_options::recursive | fs::copy_options::copy_symlinks);
  }

  // Runs both follow-ups from the state the ended run left; the incomplete
  // one must leave `expected` (null: the folder as it was, but for a backup
  // whose file was gone, put back). Then, with that run's journal damaged or
  // naming another file, neither follow-up changes anything.
  void CheckFollowUps(const std::string& what, const Folder* expected) {
    const Folder ended = Snapshot(Game());
    KeepEnded();
    EXPECT_EQ(Run("kit"), 0) << what;
    EXPECT_EQ(Snapshot(Game()), newGame) << what;

    BackToEnded();
    ASSERT_EQ(Snapshot(Game()), ended);
    EXPECT_EQ(Run("short kit"), -2) << what;
    EXPECT_EQ(Snapshot(Game()), expected != nullptr ? *expected : WithLoneBackupsBack(ended)) << what;
    ExpectPrograms(what);
    EXPECT_EQ(messages, std::vector<std::string>{"업데이트를 설치하지 못했습니다.\nreadme.txt"}) << what;

    CheckUnfollowableJournals(what);
  }

  // The tidy-ups: after the ended run, by hand.
  enum class Tidy { kNone, kBackups, kStaged, kJournal };
  static const char* Name(Tidy tidy) {
    return tidy == Tidy::kBackups ? ", its backups removed"
           : tidy == Tidy::kStaged ? ", its new files removed"
           : tidy == Tidy::kJournal ? ", its journal deleted" : "";
  }
  void TidyUp(Tidy tidy) {
    for (const auto& entry : fs::directory_iterator(Game())) {
      const std::string name = entry.path().filename().string();
      if ((tidy == Tidy::kBackups && name.ends_with(".update-old")) ||
          (tidy == Tidy::kStaged && name.ends_with(".update-new")) ||
          (tidy == Tidy::kJournal && (name == "update.journal" || name == "update.rollback"))) {
        fs::remove(entry.path());
      }
    }
  }

  // After a tidy-up, the next runs: with the complete update the folder is
  // wholly new; with the incomplete one wholly old or new as the journal
  // decides, or, where the files it needs are gone, as it was with a
  // message naming the journal; without a journal, as it was.
  void CheckTidiedFollowUps(const std::string& what) {
    const Folder ended = Snapshot(Game());
    const bool journal = fs::exists(Game() / "update.journal") || fs::exists(Game() / "update.rollback");
    KeepEnded("tidied");
    EXPECT_EQ(Run("kit"), 0) << what;
    EXPECT_EQ(Snapshot(Game()), newGame) << what;

    BackToEnded("tidied");
    EXPECT_EQ(Run("short kit"), -2) << what;
    ExpectPrograms(what);
    const Folder after = Snapshot(Game());
    ASSERT_EQ(messages.size(), 1u) << what;
    if (!journal) {
      EXPECT_EQ(after, WithLoneBackupsBack(ended)) << what;
    } else if (messages[0].starts_with("업데이트 기록 파일을 처리할 수 없습니다.")) {
      EXPECT_EQ(after, ended) << what;
    } else {
      EXPECT_TRUE(after == oldGame || after == newGame) << what;
    }
  }

  void ExpectPrograms(const std::string& what) const {
    for (const char* program : {"selvarin", "slvexe"}) {
      EXPECT_TRUE(fs::is_regular_file(Game() / program)) << what << ": " << program << " is gone";
    }
  }

  // `folder` with each backup whose file is gone under the file's name.
  static Folder WithLoneBackupsBack(Folder folder) {
    for (const std::string& name : interruptedinstalltest::kNames) {
      const auto backup = folder.find(name + ".update-old");
      if (backup == folder.end() || folder.contains(name)) continue;
      folder[name] = backup->second;
      folder.erase(backup);
    }
    return folder;
  }

  static std::string CannotSettle(const fs::path& journal) {
    return "업데이트 기록 파일을 처리할 수 없습니다.\n" + journal.string() +
           "\n게임을 다시 설치한 뒤 이 파일을 지우고 업데이트를 다시 실행해 주십시오.";
  }

  // A run in process, ended after `step`.
  void EndAfter(const std::string& step) {
    const auto end = [&](const std::string& done) {
      if (done == step) throw Ended();
    };
    EXPECT_THROW(Run("kit", end), Ended) << step;
  }

  void CheckUnfollowableJournals(const std::string& what) {
    const std::string otherFile =
        installjournal::Encode({{true, 3, "slvexe.dll", "slvexe.dll.update-new", "slvexe.dll.update-old", true,
                                 std::string(64, 'a'), std::string(64, 'b')}})
            .substr(installjournal::Encode({}).size());
    const struct {
      const char* damage;
      std::function<void(const fs::path& journal)> spoil;
    } damages[] = {
        {"a line appended", [](const fs::path& journal) { Append(journal, "garbage\n"); }},
        {"another file named", [&](const fs::path& journal) { Append(journal, otherFile); }},
        {"a folder in its place", [](const fs::path& journal) {
           fs::remove(journal);
           fs::create_directory(journal);
         }},
    };
    for (const auto& d : damages) {
      BackToEnded();
      // The journal the run left (the undo's when it was being undone), or
      // one where it left none.
      fs::path journal = Game() / "update.rollback";
      if (!fs::exists(journal)) journal = Game() / "update.journal";
      if (!fs::exists(journal)) dir.Write("game/update.journal", installjournal::Encode({}));
      d.spoil(journal);
      const Folder damaged = Snapshot(Game());
      const std::string message = CannotSettle(journal);
      for (const char* kit : {"kit", "short kit"}) {
        EXPECT_EQ(Run(kit), -2) << what << ", " << d.damage << ", " << kit;
        EXPECT_EQ(messages, std::vector<std::string>{message}) << what << ", " << d.damage << ", " << kit;
        EXPECT_EQ(Snapshot(Game()), damaged) << what << ", " << d.damage << ", " << kit;
      }
    }
  }

  void Reset() {
    fs::remove_all(Game());
    fs::create_directory(Game());
    for (const auto& [name, what] : oldGame) {
      const size_t colon = what.find(':');
      const auto path = dir.Write("game/" + name, what.substr(colon + 1));
      chmod(path.c_str(), static_cast<mode_t>(std::stoul(what.substr(0, colon))) & 0777);
    }
    ASSERT_EQ(Snapshot(Game()), oldGame);
  }

  testsupport::TempDir dir;
  Folder oldGame;
  Folder newGame;
  std::vector<std::string> messages;
};

class InterruptedInstallTest : public InstallFixture, public ::testing::WithParamInterface<bool> {
 protected:
  InterruptedInstallTest() : InstallFixture(GetParam()) {}
};

INSTANTIATE_TEST_SUITE_P(OldFiles, InterruptedInstallTest, ::testing::Bool(),
                         [](const ::testing::TestParamInfo<bool>& param) {
                           return param.param ? "OfTheNewSizes" : "OfOtherSizes";
                         });

// The program ended by its exit after each step, as a kill would end it.
TEST_P(InterruptedInstallTest, AnInstallEndedAfterAnyStepIsFinishedOrUndoneWhole) {
  const struct {
    const char* step;
    bool journalWritten;  // the incomplete run then leaves the update in place
  } rows[] = {
      {"copy selvarin", false},
      {"copy slvexe", false},
      {"copy data21.pak", false},
      {"copy readme.txt", false},
      {"write the journal", true},
      {"back up selvarin", true},
      {"place selvarin", true},
      {"back up slvexe", true},
      {"place slvexe", true},
      {"place data21.pak", true},  // a new file: nothing to back up
      {"back up readme.txt", true},
      {"place readme.txt", true},
      {"remove the backup of selvarin", true},
      {"remove the backup of slvexe", true},
      {"remove the backup of readme.txt", true},
      {"remove the journal", true},
  };
  for (const auto& row : rows) {
    Reset();
    RunEndedAfter(row.step);
    CheckFollowUps(row.step, row.journalWritten ? &newGame : nullptr);  // before it, the new files stay
    for (const Tidy tidy : {Tidy::kBackups, Tidy::kStaged, Tidy::kJournal}) {
      Reset();
      RunEndedAfter(row.step);
      TidyUp(tidy);
      CheckTidiedFollowUps(row.step + std::string(Name(tidy)));
    }
  }
}

// A swap that fails is undone; ended while undoing, the next run undoes the rest.
TEST_P(InterruptedInstallTest, AnUndoEndedHalfWayIsUndoneWhole) {
  const char* const steps[] = {"mark the journal undone", "restore readme.txt", "remove data21.pak",
                               "restore slvexe", "restore selvarin", "remove the undone journal"};
  for (const char* step : steps) {
    Reset();
    platform::FileOperations files;
    files.FailCall(Op::Rename, 7);  // placing the readme
    const auto end = [&](const std::string& done) {
      if (done == step) throw Ended();
    };
    EXPECT_THROW(Run("kit", end, std::move(files)), Ended) << step;
    KeepEnded("undo ended");
    CheckFollowUps(step, &oldGame);
    for (const Tidy tidy : {Tidy::kBackups, Tidy::kStaged, Tidy::kJournal}) {
      BackToEnded("undo ended");
      TidyUp(tidy);
      CheckTidiedFollowUps(step + std::string(Name(tidy)));
    }
  }
}

class SameSizeInstallTest : public InstallFixture {
 protected:
  SameSizeInstallTest() : InstallFixture(true) {}

  // The journal as the previous installer wrote it: sizes, no digests.
  void WithoutDigests() {
    const fs::path journal = Game() / "update.journal";
    std::vector<JournalEntry> entries;
    ASSERT_TRUE(installjournal::Decode(testsupport::ReadFile(journal), &entries));
    std::string text = "selvarin update journal 1\n";
    for (const JournalEntry& e : entries) {
      text += std::string(e.existed ? "1" : "0") + "\t" + std::to_string(e.size) + "\t" + e.target + "\t" + e.staged +
              "\t" + e.backup + "\n";
    }
    dir.Write("game/update.journal", text);
  }
};

// Something at the launcher's backup name that the journal did not record (a
// link to another program, a file of the old launcher's size) never becomes
// the launcher: neither while a failed install is undone, nor when an ended
// one is undone, nor where the real backup is gone.
TEST_F(SameSizeInstallTest, AnythingPlantedAtABackupNameIsNeverPutInPlace) {
  const fs::path planted = Game() / "selvarin.update-old";
  dir.Write("foreign program", ProgramFile("foreign"));
  const struct {
    const char* what;
    std::function<void()> plant;
  } plants[] = {
      {"a link", [&] { fs::create_symlink(dir / "foreign program", planted); }},
      {"a file", [&] { dir.Write("game/selvarin.update-old", std::string(fs::file_size(Game() / "slvexe"), 'f')); }},
  };
  const std::string unsettled = CannotSettle(Game() / "update.journal");
  for (const auto& p : plants) {
    const std::string what = p.what;
    // The file in place is backed up over it, and put back when a later swap fails.
    Reset();
    p.plant();
    platform::FileOperations files;
    files.FailCall(Op::Rename, 7);  // placing the readme
    EXPECT_EQ(Run("kit", {}, std::move(files)), -2) << what;
    EXPECT_EQ(Snapshot(Game()), oldGame) << what;

    // Ended before any swap, its new files tidied away: undone, the plant kept.
    Reset();
    EndAfter("write the journal");
    p.plant();
    TidyUp(Tidy::kStaged);
    Folder withPlant = oldGame;
    withPlant["selvarin.update-old"] = Snapshot(Game())["selvarin.update-old"];
    KeepEnded();
    EXPECT_EQ(Run("short kit"), -2) << what;
    EXPECT_EQ(Snapshot(Game()), withPlant) << what;
    BackToEnded();
    EXPECT_EQ(Run("kit"), 0) << what;
    EXPECT_EQ(Snapshot(Game()), newGame) << what;

    // The launcher's real backup replaced by the plant: the old launcher is
    // gone, so only the whole update settles the folder.
    Reset();
    EndAfter("back up selvarin");
    fs::remove(planted);
    p.plant();
    TidyUp(Tidy::kStaged);
    const Folder ended = Snapshot(Game());
    KeepEnded();
    EXPECT_EQ(Run("short kit"), -2) << what;
    EXPECT_EQ(messages, std::vector<std::string>{unsettled}) << what;
    EXPECT_EQ(Snapshot(Game()), ended) << what;
    BackToEnded();
    EXPECT_EQ(Run("kit"), 0) << what;
    Folder newWithPlant = newGame;
    newWithPlant["selvarin.update-old"] = ended.at("selvarin.update-old");
    EXPECT_EQ(Snapshot(Game()), newWithPlant) << what;
  }
}

// A journal of the previous installer has sizes only, and the old files here
// are of the new ones' sizes: a file in place is taken as new only where its
// backup shows it was placed, and where nothing tells, the folder is left for
// the whole update, which the complete kit installs. A backup that no file
// was placed over stays beside it: no digest says it is the old file.
TEST_F(SameSizeInstallTest, AJournalWithoutDigestsIsFollowedOnlyWhereItTells) {
  enum class After { kNew, kUnsettled };
  const struct {
    const char* step;
    Tidy tidy;
    After after;  // of the incomplete update
    const char* kept = nullptr;  // beside the complete update
  } rows[] = {
      {"write the journal", Tidy::kNone, After::kNew},
      {"back up slvexe", Tidy::kNone, After::kNew},  // the launcher's backup shows it placed
      // Size alone would call the old programs new and leave them.
      {"place selvarin", Tidy::kStaged, After::kUnsettled},
      // The launcher in its backup only.
      {"back up selvarin", Tidy::kStaged, After::kUnsettled, "selvarin.update-old"},
      // The old files' sizes cannot tell them from new ones.
      {"remove the backup of slvexe", Tidy::kNone, After::kUnsettled},
  };
  for (const auto& row : rows) {
    const std::string what = row.step + std::string(Name(row.tidy));
    Reset();
    EndAfter(row.step);
    TidyUp(row.tidy);
    WithoutDigests();
    const Folder ended = Snapshot(Game());
    KeepEnded();
    EXPECT_EQ(Run("short kit"), -2) << what;
    if (row.after == After::kNew) {
      EXPECT_EQ(Snapshot(Game()), newGame) << what;
    } else {
      EXPECT_EQ(messages, std::vector<std::string>{CannotSettle(Game() / "update.journal")}) << what;
      EXPECT_EQ(Snapshot(Game()), ended) << what;
    }
    BackToEnded();
    EXPECT_EQ(Run("kit"), 0) << what;
    Folder expected = newGame;
    if (row.kept != nullptr) expected[row.kept] = ended.at(row.kept);
    EXPECT_EQ(Snapshot(Game()), expected) << what;
  }
}

}  // namespace
