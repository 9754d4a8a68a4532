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

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <set>
#include <span>
#include <stdexcept>

#include "patcher/ContentDigest.h"
#include "patcher/InstallJournal.h"
#include "patcher/Patcher.h"
#include "platform/FileSystem.h"
#include "platform/ProgramFile.h"
#include "platform/SettingsStore.h"
#include "tests/patcher/FolderSnapshot.h"
#include "tests/support/TestSupport.h"

namespace {

namespace fs = std::filesystem;
using Op = platform::FileOperations::Op;
using patchertest::KitContent;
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

// A file of the old game, of the kind the new one is (the programs run
// here): with `sameSize`, the new file's with "new" in its text changed to
// "old", else one told apart by `otherSize`, a text of another length.
std::string OldContent(const std::string& name, const std::string& otherSize, bool sameSize) {
  return KitContent(name, sameSize ? "old " + name : otherSize);
}

// A player's own file whose name differs from the game's only in case.
constexpr const char* kPlayersName = "SLVEXE";
std::string PlayersFile(const std::string& name = kPlayersName) {
  std::string bytes = "planted at " + name + ", the player's own\n";
  bytes.resize(5000, 'p');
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
    chmod(dir.Write("game/selvarin", OldContent("selvarin", "the old launcher", sameSize)).c_str(), 0755);
    chmod(dir.Write("game/slvexe", OldContent("slvexe", "old game", sameSize)).c_str(), 0755);
    dir.Write("game/data.pak", "base pack");
    dir.Write("game/readme.txt", OldContent("readme.txt", "old readme", sameSize));
    platform::SettingsStore store;
    store.SetString("Software\\ProjectSelvarin\\Selvarin", "Path", Game().string());
    store.Save(Settings().string());
    oldGame = Snapshot(Game());
    newGame = NewGame();
    for (const char* name : {"selvarin", "slvexe", "readme.txt"}) {
      EXPECT_EQ(oldGame.at(name).size() == newGame.at(name).size(), sameSize) << name;
    }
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
    EXPECT_EQ(Snapshot(Game()), expected != nullptr ? *expected : WithLoneBackupsCopied(ended)) << what;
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
  // wholly new (without a journal, every leftover beside it); with the
  // incomplete one wholly old or new as the journal decides, or, where the
  // files it needs are gone, as it was with a message naming the journal;
  // without a journal, as it was.
  void CheckTidiedFollowUps(const std::string& what) {
    const Folder ended = Snapshot(Game());
    const bool journal = fs::exists(Game() / "update.journal") || fs::exists(Game() / "update.rollback");
    KeepEnded("tidied");
    EXPECT_EQ(Run("kit"), 0) << what;
    // Without a journal a backup or a new file may be the only copy of
    // something: it stays, unless it is a copy of the kit's file.
    Folder expected = newGame;
    for (const auto& [name, content] : ended) {
      if (!journal && name.find(".update-") != std::string::npos && !IsKitCopy(name, content)) {
        expected[name] = content;
      }
    }
    EXPECT_EQ(Snapshot(Game()), expected) << what;

    BackToEnded("tidied");
    EXPECT_EQ(Run("short kit"), -2) << what;
    ExpectPrograms(what);
    const Folder after = Snapshot(Game());
    ASSERT_EQ(messages.size(), 1u) << what;
    if (!journal) {
      EXPECT_EQ(after, WithLoneBackupsCopied(ended)) << what;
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

  // A new file left at its usual name or a numbered one beside it, whole or
  // cut short.
  static bool IsKitCopy(const std::string& name, const std::string& content) {
    const size_t suffix = name.rfind(".update-new");
    if (suffix == std::string::npos || content.find(":link ") != std::string::npos) return false;
    const std::string number = name.substr(suffix + 11);
    if (!number.empty() && (number[0] != '.' || number.find_first_not_of("0123456789", 1) != std::string::npos)) {
      return false;
    }
    return NewContent(name.substr(0, suffix)).starts_with(content.substr(content.find(':') + 1));
  }

  // Of the names spelt otherwise, the launcher's lookup takes the first in
  // byte order; a program of this machine is an ELF file.
  static bool LaunchersLookupFindsAProgram(const Folder& folder, const std::string& name) {
    for (const auto& [other, content] : folder) {
      if (platform::SameFileName(other, name)) return content.substr(content.find(':') + 1).starts_with("\x7f" "ELF");
    }
    return false;
  }

  // `folder` with a copy of the first backup, at the backup name or a
  // numbered one beside it, that can stand for its program where the
  // launcher finds none under any spelling: a program of the game (here the
  // old or new one, or an older one parked there); the backup stays. A pack
  // or the readme at a backup name stays parked.
  Folder WithLoneBackupsCopied(Folder folder) const {
    for (const std::string& name : interruptedinstalltest::kNames) {
      if (folder.contains(name) || name.find('.') != std::string::npos || LaunchersLookupFindsAProgram(folder, name)) {
        continue;
      }
      for (int n = 0; n == 0 || folder.contains(name + ".update-old." + std::to_string(n)); ++n) {
        const auto backup = folder.find(name + ".update-old" + (n == 0 ? "" : "." + std::to_string(n)));
        if (backup == folder.end() || !S_ISREG(std::stoul(backup->second))) continue;
        const bool game = oldGame.contains(name) && oldGame.at(name) == backup->second;
        const bool older = backup->second.find("older " + name) != std::string::npos;
        if (game || older || newGame.at(name) == backup->second) {
          folder[name] = backup->second;
          break;
        }
      }
    }
    return folder;
  }

  // The bytes of the program file that the launcher starts for `name`: the
  // exact spelling first, else another; empty where it finds no program.
  std::string LauncherStarts(const std::string& name) const {
    const std::string found = platform::FindOnDisk((Game() / name).string());
    return !found.empty() && platform::IsProgramForThisMachine(found) ? testsupport::ReadFile(found) : "";
  }

  // `folder` with each kit name that lies under one other spelling alone (a
  // file, not the player's) under the kit's spelling.
  static Folder KitSpelt(Folder folder) {
    for (const std::string& name : interruptedinstalltest::kNames) {
      if (folder.contains(name)) continue;
      for (const auto& [other, content] : Folder(folder)) {
        if (platform::SameFileName(other, name) && content.find("the player's own") == std::string::npos) {
          folder[name] = content;
          folder.erase(other);
        }
      }
    }
    return folder;
  }

  static std::string CannotSettle(const fs::path& journal) {
    return "업데이트 기록 파일을 처리할 수 없습니다.\n" + journal.string() +
           "\n게임을 다시 설치한 뒤 이 파일을 지우고 업데이트를 다시 실행해 주십시오.";
  }
  // A journal the folder cannot follow either way with the files at hand:
  // the whole update settles it.
  static std::string SettleByWholeUpdate(const fs::path& journal) {
    return "업데이트 기록 파일을 처리할 수 없습니다.\n" + journal.string() +
           "\n업데이트의 파일을 모두 갖추어 업데이트를 다시 실행해 주십시오.";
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

  // The journal left (the undo's when it was being undone) as the previous
  // installer wrote it: sizes, no digests.
  void WithoutDigests() {
    fs::path journal = Game() / "update.rollback";
    if (!fs::exists(journal)) journal = Game() / "update.journal";
    if (!fs::exists(journal)) return;
    std::vector<JournalEntry> entries;
    ASSERT_TRUE(installjournal::Decode(testsupport::ReadFile(journal), &entries));
    std::string text = "selvarin update journal 1\n";
    for (const JournalEntry& e : entries) {
      text += std::string(e.existed ? "1" : "0") + "\t" + std::to_string(e.size) + "\t" + e.target + "\t" + e.staged +
              "\t" + e.backup + "\n";
    }
    dir.Write("game/" + journal.filename().string(), text);
  }

  // `game` with the files of `before` that are neither the game's nor the
  // installer's: the player's own, which every run leaves as they are.
  Folder WithPlayersFiles(Folder game, const Folder& before) const {
    for (const auto& [name, content] : GameFiles(before)) {
      if (!oldGame.contains(name) && !newGame.contains(name)) game[name] = content;
    }
    return game;
  }

  // The game's own files of `folder`: no backup, new file or journal.
  static Folder GameFiles(const Folder& folder) {
    Folder files;
    for (const auto& [name, what] : folder) {
      if (name.find(".update-") == std::string::npos && !name.starts_with("update.")) files[name] = what;
    }
    return files;
  }

  // What a run may leave of `before`: the game's files wholly old or wholly
  // new (new after the complete update) and no journal; or, from the
  // incomplete update, the folder as it was with its journal named, and
  // without a journal, the folder as it was but for a lone backup copied
  // back and what was set aside put back. Every file at a backup name beside
  // its file stays as it was: without a digest nothing tells that it is a
  // backup, and it may be the only copy of an old program. Nothing else is
  // left but what was there before, under its name or put back to a backup
  // name.
  void ExpectSettledOrUnchanged(const std::string& what, const Folder& before, bool complete, int result) {
    const Folder after = Snapshot(Game());
    if (!complete && !before.contains("update.journal") && !before.contains("update.rollback")) {
      EXPECT_EQ(result, -2) << what;
      EXPECT_EQ(after, WithLoneBackupsCopied(before)) << what;
      return;
    }
    if (!complete && after == before) {
      EXPECT_EQ(result, -2) << what;
      const std::string journal = before.contains("update.rollback") ? "update.rollback" : "update.journal";
      EXPECT_EQ(messages, std::vector<std::string>{SettleByWholeUpdate(Game() / journal)}) << what;
      return;
    }
    EXPECT_EQ(result, complete ? 0 : -2) << what;
    const Folder files = GameFiles(after);
    const Folder oldFiles = WithPlayersFiles(oldGame, before);
    const Folder newFiles = WithPlayersFiles(newGame, before);
    if (complete) {
      EXPECT_EQ(files, newFiles) << what;
    } else {
      EXPECT_TRUE(files == oldFiles || files == newFiles) << what;
      EXPECT_EQ(messages, std::vector<std::string>{"업데이트를 설치하지 못했습니다.\nreadme.txt"}) << what;
    }
    EXPECT_FALSE(after.contains("update.journal") || after.contains("update.rollback")) << what;
    // A journal with digests vouches for the backups that hold the old files;
    // only the previous installer, which has none, set files aside.
    const bool digests = std::any_of(before.begin(), before.end(), [](const auto& entry) {
      return (entry.first == "update.journal" || entry.first == "update.rollback") &&
             entry.second.find(":selvarin update journal 2\n") != std::string::npos;
    });
    for (const auto& [name, content] : after) {
      if (files.contains(name)) continue;
      const auto was = before.find(name);
      bool putBack = false;
      for (int n = 1; !digests && name.ends_with(".update-old") && before.contains(name + "." + std::to_string(n)); ++n) {
        putBack = putBack || before.at(name + "." + std::to_string(n)) == content;
      }
      EXPECT_TRUE((was != before.end() && was->second == content) || putBack) << what << ": " << name << " left";
    }
    for (const auto& [name, content] : before) {
      const std::string target = name.substr(0, name.size() - std::string(".update-old").size());
      if (!digests && name.ends_with(".update-old") && before.contains(target)) {
        EXPECT_TRUE(after.contains(name)) << what << ": " << name << " is gone";
      }
    }
  }

  // What was planted in `before` (files that begin "planted at ", a link to
  // the foreign program) is still in the folder under some name.
  void ExpectKept(const std::string& what, const Folder& before) {
    std::set<std::string> after;
    for (const auto& [name, content] : Snapshot(Game())) {
      after.insert(content.substr(content.find(':') + 1));
    }
    for (const auto& [name, content] : before) {
      const std::string bytes = content.substr(content.find(':') + 1);
      if (bytes.starts_with("planted at ") || bytes.ends_with("/foreign program")) {
        EXPECT_TRUE(after.contains(bytes)) << what << ": " << bytes << " is gone";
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

  patchertest::ScratchFolder dir;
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

// The program ended by its exit after each step, as a kill would end it; or
// killed while it copied the next file, maybe in earlier runs too (each
// copy cut short at the first free new-file name, as the previous installer
// chose them): the run that completes leaves no copy of its own.
TEST_P(InterruptedInstallTest, AnInstallEndedAfterAnyStepIsFinishedOrUndoneWhole) {
  const struct {
    const char* step;
    bool journalWritten;  // the incomplete run then leaves the update in place
    const char* cutShort = nullptr;  // the file whose copy a kill cut short
    int kills = 0;
  } rows[] = {
      {"copy selvarin", false},
      {"copy selvarin", false, "slvexe", 1},
      {"copy selvarin", false, "slvexe", 3},
      {"copy slvexe", false},
      {"copy slvexe", false, "data21.pak", 2},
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
  const auto cutShort = [&](const char* name, int kills) {
    const std::string whole = NewContent(name);
    for (int k = 0; k < kills; ++k) {
      // Copied a block at a time, written with the owner's bits until whole.
      const std::string at = std::string("game/") + name + ".update-new" + (k == 0 ? "" : "." + std::to_string(k));
      chmod(dir.Write(at, whole.substr(0, whole.size() * (k + 1) / (kills + 1))).c_str(), 0600);
    }
  };
  for (const auto& row : rows) {
    const std::string what = row.step + (row.cutShort ? std::string(", then ") + row.cutShort + " cut short " +
                                                            std::to_string(row.kills) + " times"
                                                      : "");
    Reset();
    RunEndedAfter(row.step);
    if (row.cutShort) cutShort(row.cutShort, row.kills);
    CheckFollowUps(what, row.journalWritten ? &newGame : nullptr);  // before it, the new files stay
    for (const Tidy tidy : {Tidy::kBackups, Tidy::kStaged, Tidy::kJournal}) {
      Reset();
      RunEndedAfter(row.step);
      if (row.cutShort) cutShort(row.cutShort, row.kills);
      TidyUp(tidy);
      CheckTidiedFollowUps(what + Name(tidy));
    }
  }

  // A player's file whose name differs from the program's only in case lies
  // beside it before the run, a text or a program of this machine: after a
  // stop at any step (or none), with the journal kept or lost, the refused
  // kit and then the complete kit never write, move or remove it, and the
  // complete kit leaves the kit's own slvexe at its name. A text never
  // stands for the program: the program stays at its own name. Or the
  // game's program lies only under another spelling, an older program
  // parked at the kit-spelt backup name: without a journal nothing proves
  // that spelling the game's, so it stays as it is too. The refused kit
  // changes nothing that decides which program the launcher starts (where
  // it starts one), and the complete kit ends with the launcher starting the
  // kit's program at the kit's spelling, the parked program kept. The old
  // files' sizes do not matter here.
  enum class Other { kPlayersText, kPlayersProgram, kGames };
  const struct {
    const char* what;
    const char* program;
    const char* other;
    Other kind;
  } spellings[] = {
      {", SLVEXE beside", "slvexe", kPlayersName, Other::kPlayersText},
      {", a player's program at SLVEXE beside", "slvexe", kPlayersName, Other::kPlayersProgram},
      {", the game only at SLVEXE, an older one at slvexe.update-old", "slvexe", kPlayersName, Other::kGames},
      {", the launcher only at SELVARIN, an older one at selvarin.update-old", "selvarin", "SELVARIN", Other::kGames},
  };
  std::vector<const char*> stops = {nullptr};
  for (const auto& row : rows) {
    if (!row.cutShort) stops.push_back(row.step);
  }
  for (const auto& sp : spellings) {
    if (!GetParam()) continue;
    const std::string parked = sp.program + std::string(".update-old");
    const bool players = sp.kind != Other::kGames;
    const std::string playersFile =
        sp.kind == Other::kPlayersProgram ? ProgramFile(PlayersFile(sp.other)) : PlayersFile(sp.other);
    for (const char* stop : stops) {
      // Installed beside the other spelling, the program has no backup.
      const std::string step = stop != nullptr ? stop : "";
      if (!players && (step == "back up " + std::string(sp.program) || step.ends_with("backup of " + std::string(sp.program)))) {
        continue;
      }
      Reset();
      if (players) {
        chmod(dir.Write(std::string("game/") + sp.other, playersFile).c_str(), 0755);
      } else {
        fs::rename(Game() / sp.program, Game() / sp.other);
        chmod(dir.Write("game/" + parked, KitContent(sp.program, "older " + std::string(sp.program))).c_str(), 0755);
      }
      const Folder start = Snapshot(Game());
      if (stop != nullptr) RunEndedAfter(stop);
      KeepEnded();
      for (const bool journalLost : {false, true}) {
        if (stop == nullptr && journalLost) continue;
        const std::string what = (stop != nullptr ? stop : "no run") +
                                 std::string(journalLost ? Name(Tidy::kJournal) : "") + sp.what;
        BackToEnded();
        if (journalLost) TidyUp(Tidy::kJournal);
        const Folder before = Snapshot(Game());
        const bool journal = before.contains("update.journal") || before.contains("update.rollback");
        const std::string startedBefore = LauncherStarts(sp.program);
        EXPECT_EQ(Run("short kit"), -2) << what;
        const Folder refused = Snapshot(Game());
        EXPECT_EQ(refused.at(sp.other), start.at(sp.other)) << what;
        if (sp.kind == Other::kPlayersText) {
          ExpectPrograms(what);
        } else if (!journal) {
          EXPECT_EQ(refused, WithLoneBackupsCopied(before)) << what;
          if (!startedBefore.empty()) {
            EXPECT_EQ(LauncherStarts(sp.program), startedBefore) << what;
          }
          if (stop == nullptr) {
            EXPECT_EQ(refused, start) << what;
          }
        } else {
          const Folder files = GameFiles(refused);
          EXPECT_TRUE(files == WithPlayersFiles(oldGame, before) || files == WithPlayersFiles(newGame, before) ||
                      (!players && KitSpelt(files) == oldGame))
              << what;
        }
        EXPECT_EQ(Run("kit"), 0) << what;
        const Folder after = Snapshot(Game());
        Folder expected = newGame;
        expected[sp.other] = start.at(sp.other);
        // Without a journal every leftover but the kit's own copies stays;
        // a parked program stays in any case.
        for (const auto& [name, content] : refused) {
          if (name.find(".update-") != std::string::npos && (!journal || name == parked) && !IsKitCopy(name, content)) {
            expected[name] = content;
          }
        }
        EXPECT_EQ(after, expected) << what;
        EXPECT_EQ(LauncherStarts(sp.program), NewContent(sp.program)) << what;
      }
    }
  }

  // Killed while it removed those copies, after each removal: the next run
  // finds the rest.
  for (int removals = 1; removals <= 3; ++removals) {
    Reset();
    cutShort("slvexe", 4);
    platform::FileOperations files;
    int removed = 0;
    files.Observe([&](Op op, const std::string& path, const std::string&) {
      if (op == Op::Remove && path.find("/slvexe.update-new") != std::string::npos && removed++ == removals) {
        throw Ended();
      }
    });
    EXPECT_THROW(Run("kit", {}, std::move(files)), Ended) << removals;
    EXPECT_EQ(Run("kit"), 0) << removals;
    EXPECT_EQ(Snapshot(Game()), newGame) << removals;
  }
}

// The program killed at any moment: before any call on a file, or between
// the parts of one (a copy made, half written, written; the journal's draft
// likewise), maybe again at any moment of the run that finds what it left:
// the complete update then leaves the folder wholly new, with no copy,
// backup or journal of the installer's.
TEST_P(InterruptedInstallTest, AKillAtAnyMomentThenTheCompleteUpdateLeavesNothingOfTheInstallers) {
  // A run killed at its `at`th moment (from 1); false when it ended first.
  const auto killedAt = [&](int at) {
    platform::FileOperations files;
    int moments = 0;
    const auto moment = [&] {
      if (++moments == at) throw Ended();
    };
    files.Observe([&](Op, const std::string&, const std::string&) { moment(); });
    files.ObserveParts([&](Op, platform::FileOperations::Part, const std::string&) { moment(); });
    try {
      Run("kit", {}, std::move(files));
    } catch (const Ended&) {
      return true;
    }
    return false;
  };
  const auto expectNew = [&](const std::string& what) {
    EXPECT_EQ(Run("kit"), 0) << what;
    EXPECT_EQ(Snapshot(Game()), newGame) << what;
  };
  // Killed at each moment of a run over the old game.
  int moments = 0;
  for (;; ++moments) {
    Reset();
    if (!killedAt(moments + 1)) break;
    expectNew("killed at moment " + std::to_string(moments + 1));
  }
  EXPECT_GT(moments, 0);
  // Ended once the launcher was backed up, then killed at each moment of
  // the run that finds its journal.
  Reset();
  EndAfter("back up selvarin");
  KeepEnded("backed up");
  for (int at = 1;; ++at) {
    BackToEnded("backed up");
    if (!killedAt(at)) break;
    expectNew("after the launcher's backup, killed at moment " + std::to_string(at));
  }
}

// What lies at a program's name changes after the install recorded it and
// before its swap: the new program put there by another run, or a player's
// file. Neither is backed up as the old program, which the journal could
// not account for (a run killed then would leave that backup for good), nor
// replaced: the new program stays as it is and its copy goes; a player's
// file stays, and the update is undone around it.
TEST_P(InterruptedInstallTest, OnlyTheOldFileTheInstallRecordedIsBackedUp) {
  const std::string players = PlayersFile("slvexe");
  for (const std::string& put : {NewContent("slvexe"), players}) {
    const std::string what = put == players ? "a player's file" : "the new program";
    const auto putThere = [&](const std::string& done) {
      if (done == "place selvarin") chmod(dir.Write("game/slvexe", put).c_str(), 0755);
    };
    Reset();
    if (put == players) {
      EXPECT_EQ(Run("kit", putThere), -2);
      EXPECT_EQ(messages, std::vector<std::string>{"업데이트를 설치하지 못했습니다.\nslvexe"});
      Folder expected = oldGame;
      expected["slvexe"] = std::to_string(S_IFREG | 0755) + ":" + players;
      EXPECT_EQ(Snapshot(Game()), expected);
      continue;
    }
    EXPECT_EQ(Run("kit", putThere), 0) << what;
    EXPECT_EQ(Snapshot(Game()), newGame) << what;
    // Killed after the next swap, the run that finds its journal leaves the
    // folder as the one not killed does.
    Reset();
    const auto putThenEnd = [&](const std::string& done) {
      putThere(done);
      if (done == "place data21.pak") throw Ended();
    };
    EXPECT_THROW(Run("kit", putThenEnd), Ended) << what;
    EXPECT_EQ(Run("kit"), 0) << what;
    EXPECT_EQ(Snapshot(Game()), newGame) << what;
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

// An undo's journal deleted by hand: the backups are then the only copies of
// the old programs. An install over them that fails, and one that succeeds,
// keep them where they lie.
TEST_P(InterruptedInstallTest, AnInstallOverLeftoverBackupsKeepsThem) {
  platform::FileOperations undone;
  undone.FailCall(Op::Rename, 7);  // placing the readme
  const auto end = [](const std::string& done) {
    if (done == "mark the journal undone") throw Ended();
  };
  EXPECT_THROW(Run("kit", end, std::move(undone)), Ended);
  TidyUp(Tidy::kJournal);
  const Folder ended = Snapshot(Game());
  for (const char* program : {"selvarin", "slvexe"}) {
    ASSERT_EQ(ended.at(program + std::string(".update-old")), oldGame.at(program));
  }
  KeepEnded();

  // The rename that places the readme, as a run that does not fail makes it.
  int renames = 0;
  int placeReadme = 0;
  platform::FileOperations counted;
  counted.Observe([&](Op op, const std::string& from, const std::string&) {
    if (op == Op::Rename && ++renames > 0 && from.ends_with("/readme.txt.update-new")) placeReadme = renames;
  });
  EXPECT_EQ(Run("kit", {}, std::move(counted)), 0);
  Folder expected = newGame;
  // The readme's backup, its file gone, was copied back and stays too.
  for (const char* backup : {"selvarin.update-old", "slvexe.update-old", "readme.txt.update-old"}) {
    expected[backup] = ended.at(backup);
  }
  EXPECT_EQ(Snapshot(Game()), expected);

  BackToEnded();
  platform::FileOperations failing;
  failing.FailCall(Op::Rename, placeReadme);
  EXPECT_EQ(Run("kit", {}, std::move(failing)), -2);
  expected = WithLoneBackupsCopied(ended);
  expected.erase("readme.txt.update-new");  // the earlier run's copy gave way to this kit's
  EXPECT_EQ(Snapshot(Game()), expected);
}

// A folder that its journal can settle neither way, the launcher's backup
// not the recorded one: a complete update installed over it that fails is
// undone to the folder as it was, its journal too, and that journal is named.
TEST_P(InterruptedInstallTest, AFailedInstallOverAnUnsettledJournalLeavesItAsItWas) {
  EndAfter("back up selvarin");
  dir.Write("game/selvarin.update-old", "not the old launcher");
  TidyUp(Tidy::kStaged);
  const Folder ended = Snapshot(Game());
  platform::FileOperations files;
  files.FailCall(Op::Rename, 3);  // placing slvexe
  EXPECT_EQ(Run("kit", {}, std::move(files)), -2);
  EXPECT_EQ(messages, std::vector<std::string>{SettleByWholeUpdate(Game() / "update.journal")});
  EXPECT_EQ(Snapshot(Game()), ended);
}

class SameSizeInstallTest : public InstallFixture {
 protected:
  SameSizeInstallTest() : InstallFixture(true) {}
};

// Something at the launcher's backup name that the journal did not record (a
// link to another program, a file of the old launcher's size) never becomes
// the launcher: neither while a failed install is undone, nor when an ended
// one is undone, nor where the real backup is gone. Nor is it lost: it is set
// aside while the launcher's backup needs the name, and back after.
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
  const std::string unsettled = SettleByWholeUpdate(Game() / "update.journal");
  for (const auto& p : plants) {
    const std::string what = p.what;
    // A later swap fails: every file is back, the plant too.
    Reset();
    p.plant();
    const Folder withPlant = Snapshot(Game());
    Folder newWithPlant = newGame;
    newWithPlant["selvarin.update-old"] = withPlant.at("selvarin.update-old");
    platform::FileOperations files;
    files.FailCall(Op::Rename, 7);  // placing the readme
    EXPECT_EQ(Run("kit", {}, std::move(files)), -2) << what;
    EXPECT_EQ(Snapshot(Game()), withPlant) << what;

    // Ended before any swap, its new files tidied away: undone, the plant kept.
    Reset();
    EndAfter("write the journal");
    p.plant();
    TidyUp(Tidy::kStaged);
    KeepEnded();
    EXPECT_EQ(Run("short kit"), -2) << what;
    EXPECT_EQ(Snapshot(Game()), withPlant) << what;
    BackToEnded();
    EXPECT_EQ(Run("kit"), 0) << what;
    EXPECT_EQ(Snapshot(Game()), newWithPlant) << what;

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
    EXPECT_EQ(Snapshot(Game()), newWithPlant) << what;
  }
}

// An undo meets a file at a target that the install did not place: a
// player's file put there since it was ended, or a journal crafted to name a
// player's file at the backup name as the old one. Nothing is put back over
// it, nor anything else: the journal stays and is named for a person to
// settle. A journal that spells a file otherwise where it says none was
// there is no journal of an install's, and is not followed at all.
TEST_F(SameSizeInstallTest, AnUndoPutsBackOnlyOverTheFileItPlaced) {
  const auto digest = [&](const std::string& name) {
    platform::FileOperations files;
    return contentdigest::OfEntry(files, (Game() / name).string());
  };
  const auto newDigest = [&](const std::string& name) {
    return contentdigest::OfBytes(NewContent(name));
  };
  // A line for each of the update's files as an install over the old game
  // writes it, changed by `edit`.
  const auto journal = [&](const char* name, const std::function<void(const std::string&, JournalEntry&)>& edit) {
    std::vector<JournalEntry> entries;
    for (const std::string& file : interruptedinstalltest::kNames) {
      const bool existed = fs::exists(Game() / file);
      JournalEntry e{existed,  static_cast<int64_t>(NewContent(file).size()), file, file + ".update-new",
                     file + ".update-old", true, newDigest(file), existed ? digest(file) : std::string()};
      edit(file, e);
      entries.push_back(e);
    }
    dir.Write(std::string("game/") + name, installjournal::Encode(entries));
    return Game() / name;
  };
  const struct {
    const char* what;
    std::function<fs::path()> prepare;  // the journal left
  } cases[] = {
      {"an undo ended, a player's file put at slvexe",
       [&] {
         platform::FileOperations files;
         files.FailCall(Op::Rename, 7);  // placing the readme
         const auto end = [](const std::string& done) {
           if (done == "mark the journal undone") throw Ended();
         };
         EXPECT_THROW(Run("kit", end, std::move(files)), Ended);
         dir.Write("game/slvexe", PlayersFile("slvexe"));
         return Game() / "update.rollback";
       }},
      {"a rollback journal naming a player's file at slvexe.update-old",
       [&] {
         dir.Write("game/slvexe.update-old", PlayersFile("slvexe.update-old"));
         return journal("update.rollback", [&](const std::string& file, JournalEntry& e) {
           if (file == "slvexe") e.oldDigest = digest("slvexe.update-old");
         });
       }},
      {"a journal naming a player's SLVEXE as not there before",
       [&] {
         dir.Write(std::string("game/") + kPlayersName, PlayersFile());
         return journal("update.rollback", [&](const std::string& file, JournalEntry& e) {
           if (file != "slvexe") return;
           e = {false, static_cast<int64_t>(PlayersFile().size()), kPlayersName, "slvexe.update-new",
                "slvexe.update-old", true, digest(kPlayersName), ""};
         });
       }},
      {"a journal naming every file spelt otherwise as not there before",
       [&] {
         return journal("update.rollback", [&](const std::string& file, JournalEntry& e) {
           std::string upper = file;
           for (char& c : upper) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
           const bool there = fs::exists(Game() / file);
           e = {false, there ? static_cast<int64_t>(fs::file_size(Game() / file)) : 1, upper, e.staged, e.backup,
                true, there ? digest(file) : newDigest(file), ""};
         });
       }},
  };
  for (const auto& c : cases) {
    Reset();
    const fs::path left = c.prepare();
    const Folder before = Snapshot(Game());
    KeepEnded();
    for (const char* kit : {"short kit", "kit"}) {
      BackToEnded();
      EXPECT_EQ(Run(kit), -2) << c.what << ", " << kit;
      EXPECT_EQ(messages, std::vector<std::string>{CannotSettle(left)}) << c.what << ", " << kit;
      EXPECT_EQ(Snapshot(Game()), before) << c.what << ", " << kit;
    }
  }
}

// A journal of the previous installer has sizes only, and the old files here
// are of the new ones' sizes: a file in place is taken as new only while its
// new file is still beside it, and only the kit at hand tells a new file by
// its content, never its size; where nothing tells, the folder is left for
// the whole update, which the complete kit installs, and the message says
// so. Every file at a backup name stays beside it: no digest says it is the
// old file, and it may be the only copy of one; so does anything else there.
TEST_F(SameSizeInstallTest, AJournalWithoutDigestsIsFollowedOnlyWhereItTells) {
  enum class After { kNew, kUnsettled };
  const struct {
    const char* step;
    Tidy tidy;
    After after;  // of the incomplete update
    const char* planted;  // a file of the new one's size put at that name
  } rows[] = {
      // The kit without its readme cannot tell the readme's new file.
      {"write the journal", Tidy::kNone, After::kUnsettled, nullptr},
      // A backup proves nothing: it may have been put there by hand; the
      // folder lacks its game until the whole update is run again.
      {"back up slvexe", Tidy::kNone, After::kUnsettled, nullptr},
      // Size alone would call the old programs new and leave them.
      {"place selvarin", Tidy::kStaged, After::kUnsettled, nullptr},
      // The launcher in its backup only.
      {"back up selvarin", Tidy::kStaged, After::kUnsettled, nullptr},
      // The old files' sizes cannot tell them from new ones.
      {"remove the backup of slvexe", Tidy::kNone, After::kUnsettled, nullptr},
      // A file at the placed program's new-file name is not its new file.
      {"place slvexe", Tidy::kNone, After::kUnsettled, "slvexe.update-new"},
      {"place data21.pak", Tidy::kNone, After::kUnsettled, "data21.pak.update-new"},
  };
  for (const auto& row : rows) {
    const std::string what = row.step + std::string(Name(row.tidy)) + (row.planted ? ", a file planted" : "");
    Reset();
    EndAfter(row.step);
    TidyUp(row.tidy);
    WithoutDigests();
    if (row.planted != nullptr) {
      const std::string name = row.planted;
      dir.Write("game/" + name, std::string(NewContent(name.substr(0, name.rfind('.'))).size(), 'p'));
    }
    const Folder ended = Snapshot(Game());
    KeepEnded();
    EXPECT_EQ(Run("short kit"), -2) << what;
    if (row.after == After::kNew) {
      EXPECT_EQ(Snapshot(Game()), newGame) << what;
    } else {
      EXPECT_EQ(messages, std::vector<std::string>{SettleByWholeUpdate(Game() / "update.journal")}) << what;
      EXPECT_EQ(Snapshot(Game()), ended) << what;
    }
    BackToEnded();
    EXPECT_EQ(Run("kit"), 0) << what;
    Folder expected = newGame;
    for (const auto& [name, content] : ended) {
      if (name.ends_with(".update-old") || (row.planted != nullptr && name == row.planted)) expected[name] = content;
    }
    EXPECT_EQ(Snapshot(Game()), expected) << what;
  }
}

// A run ended after any step of an install or of its undo, its journal as
// this installer writes it or as the previous one wrote it (sizes alone),
// then tidied up or planted on by hand: a link put at the launcher's backup
// name where none lay, or a file written, in place of whatever lay there, at
// a backup name, at every new file's or set-aside name, or at the journal's
// draft. The next run leaves the folder wholly new (with the complete
// update), wholly old, or as it was with the journal named; never a stray
// file as a program, never without anything planted, and, under a journal
// without digests, never without what lay at a backup name beside its file:
// the installer removes only what a journal vouches for as its own.
TEST_P(InterruptedInstallTest, AnEndedRunTidiedUpOrPlantedOnNeverCostsAFileNotItsOwn) {
  const char* const installSteps[] = {"write the journal",
                                      "back up selvarin",
                                      "place selvarin",
                                      "back up slvexe",
                                      "place slvexe",
                                      "place data21.pak",
                                      "back up readme.txt",
                                      "place readme.txt",
                                      "remove the backup of selvarin",
                                      "remove the backup of slvexe",
                                      "remove the backup of readme.txt",
                                      "remove the journal"};
  const char* const undoSteps[] = {"mark the journal undone", "restore readme.txt", "remove data21.pak",
                                   "restore slvexe",          "restore selvarin",   "remove the undone journal"};
  std::vector<std::string> steps(std::begin(installSteps), std::end(installSteps));
  steps.insert(steps.end(), std::begin(undoSteps), std::end(undoSteps));
  const size_t firstUndo = std::size(installSteps);
  for (const bool digests : {false, true}) {
    for (size_t i = 0; i < steps.size(); ++i) {
      Reset();
      platform::FileOperations files;
      if (i >= firstUndo) files.FailCall(Op::Rename, 7);  // placing the readme
      const auto end = [&](const std::string& done) {
        if (done == steps[i]) throw Ended();
      };
      EXPECT_THROW(Run("kit", end, std::move(files)), Ended) << steps[i];
      if (!digests) WithoutDigests();
      KeepEnded(("ended " + std::to_string(digests) + " " + std::to_string(i)).c_str());
    }
  }
  dir.Write("foreign program", ProgramFile("foreign"));

  std::vector<std::pair<std::string, std::function<void()>>> tidyUps = {
      {"", [] {}},
      {", its backups removed", [&] { TidyUp(Tidy::kBackups); }},
      {", its new files removed", [&] { TidyUp(Tidy::kStaged); }},
      {", its journal deleted", [&] { TidyUp(Tidy::kJournal); }},
  };
  std::vector<std::pair<std::string, std::function<void()>>> plants = {{"", [] {}}};
  for (const std::string& name : interruptedinstalltest::kNames) {
    tidyUps.emplace_back(", " + name + ".update-new removed",
                         [&, name] { fs::remove(Game() / (name + ".update-new")); });
  }
  const fs::path launcherBackup = Game() / "selvarin.update-old";
  plants.emplace_back(", a player's SLVEXE and README.TXT", [&] {
    for (const std::string name : {kPlayersName, "README.TXT"}) dir.Write("game/" + name, PlayersFile(name));
  });
  plants.emplace_back(", a link at selvarin.update-old", [&] {
    if (!fs::exists(fs::symlink_status(launcherBackup))) fs::create_symlink(dir / "foreign program", launcherBackup);
  });
  // Each file's content tells where it was written.
  const auto writeAt = [&](const std::vector<std::string>& names) {
    for (const std::string& name : names) {
      fs::remove(Game() / name);
      dir.Write("game/" + name, "planted at " + name);
    }
  };
  std::vector<std::vector<std::string>> plantedNames = {{"update.journal.tmp"}, {}, {}};
  for (const std::string& name : interruptedinstalltest::kNames) {
    plantedNames.push_back({name + ".update-old"});
    plantedNames[1].push_back(name + ".update-new");
    plantedNames[2].push_back(name + ".update-old.1");
  }
  for (const auto& names : plantedNames) {
    plants.emplace_back(", a file written at " + names.front() + (names.size() > 1 ? " and the like" : ""),
                        [&, names] { writeAt(names); });
  }

  std::set<Folder> seen;
  for (const bool digests : {false, true}) {
    for (size_t i = 0; i < steps.size(); ++i) {
      const std::string ended = "ended " + std::to_string(digests) + " " + std::to_string(i);
      // Digests tell new from old whatever files were tidied away one by one.
      for (const auto& [tidyName, tidy] : std::span(tidyUps).first(digests ? 4 : tidyUps.size())) {
        for (const auto& [plantName, plant] : plants) {
          const auto prepare = [&] {
            BackToEnded(ended.c_str());
            tidy();
            plant();
          };
          prepare();
          const Folder before = Snapshot(Game());
          if (!seen.insert(before).second) continue;
          const std::string what =
              steps[i] + tidyName + plantName + (digests ? "" : ", the journal without digests");
          for (const bool complete : {false, true}) {
            if (complete) prepare();
            const int result = Run(complete ? "kit" : "short kit");
            ExpectSettledOrUnchanged(what + (complete ? ", complete kit" : ", short kit"), before, complete, result);
            ExpectKept(what + (complete ? ", complete kit" : ", short kit"), before);
          }
        }
      }
    }
  }
}

// Files at a program's backup and new-file names before the install: the
// run takes free names beside them, its journal names those, and a run ended
// after any step is finished or undone by the next through them; the files
// put there stay as they were. With the journal deleted between the game's
// two renames, its backup under the free name is what goes back in its
// place, never the file at the backup name.
TEST_P(InterruptedInstallTest, AnInstallBesideFilesAtItsNamesIsFollowedThroughTheNamesItTook) {
  const char* const steps[] = {"write the journal", "back up slvexe", "place slvexe", "place readme.txt",
                               "remove the backup of slvexe", "mark the journal undone", "restore slvexe"};
  for (const char* step : steps) {
    Reset();
    dir.Write("game/slvexe.update-old", "mine, at the backup name");
    dir.Write("game/slvexe.update-new", "mine, at the new file's name");
    const Folder planted = Snapshot(Game());
    platform::FileOperations files;
    if (std::string(step) == "mark the journal undone" || std::string(step) == "restore slvexe") {
      files.FailCall(Op::Rename, 7);  // placing the readme
    }
    const auto end = [&](const std::string& done) {
      if (done == step) throw Ended();
    };
    EXPECT_THROW(Run("kit", end, std::move(files)), Ended) << step;
    if (fs::exists(Game() / "update.journal")) {
      const std::string names = "\tslvexe\tslvexe.update-new.1\tslvexe.update-old.1\n";
      EXPECT_NE(testsupport::ReadFile(Game() / "update.journal").find(names), std::string::npos) << step;
    }
    KeepEnded();
    for (const char* kit : {"short kit", "kit"}) {
      BackToEnded();
      Run(kit);
      Folder after = GameFiles(Snapshot(Game()));
      EXPECT_TRUE(kit == std::string("kit") ? after == newGame : after == GameFiles(planted) || after == newGame)
          << step << ", " << kit;
      for (const char* name : {"slvexe.update-old", "slvexe.update-new"}) after[name] = planted.at(name);
      EXPECT_TRUE(Snapshot(Game()) == after) << step << ", " << kit;
    }
  }

  Reset();
  dir.Write("game/slvexe.update-old", "mine, at the backup name");
  EndAfter("back up slvexe");
  TidyUp(Tidy::kJournal);
  const Folder ended = Snapshot(Game());
  KeepEnded();
  Folder expected = ended;
  expected["slvexe"] = ended.at("slvexe.update-old.1");
  EXPECT_EQ(Run("short kit"), -2);
  EXPECT_EQ(Snapshot(Game()), expected);
  BackToEnded();
  EXPECT_EQ(Run("kit"), 0);
  expected = newGame;
  for (const auto& [name, content] : ended) {
    if (name.find(".update-") != std::string::npos && !IsKitCopy(name, content)) expected[name] = content;
  }
  EXPECT_EQ(Snapshot(Game()), expected);
}

// The shortest case: a program's backup whose program is gone, and no
// journal; or anything at a new file's, a numbered backup's or the journal
// draft's name. The complete update installs, and every file put there stays;
// only what is certainly the installer's own goes: the kit's file, whole or
// cut short (by a kill while it was copied), at a new file's name or a
// numbered one beside it, and a journal of these files left under a spare
// draft's name by a run killed before it renamed it. An update that fails
// first brings back only a program that is gone, from a backup that can be
// one; a pack or a text parked at a backup name stays parked.
TEST_P(InterruptedInstallTest, FilesAtTheInstallersNamesWithoutAJournalStay) {
  std::vector<JournalEntry> journal;
  for (const std::string& name : interruptedinstalltest::kNames) {
    journal.push_back({true, 1, name, name + ".update-new", name + ".update-old", true, std::string(64, 'a'), ""});
  }
  const std::string journalText = installjournal::Encode(journal);
  const std::string slvexe = NewContent("slvexe");
  const std::string oldSlvexe = oldGame.at("slvexe").substr(oldGame.at("slvexe").find(':') + 1);
  const struct {
    const char* name;
    bool fileGone;
    std::string content;
    bool stays;
  } cases[] = {
      {"slvexe.update-old", true, "mine", true},
      {"slvexe.update-old", true, oldSlvexe, true},
      {"slvexe.update-old.1", true, oldSlvexe, true},
      {"data21.pak.update-old", false, "mine", true},
      {"data21.pak.update-old", false, NewContent("data21.pak"), true},
      {"data21.pak.update-old.1", false, NewContent("data21.pak"), true},
      {"readme.txt.update-old", true, NewContent("readme.txt"), true},
      {"readme.txt.update-old", true, "mine", true},
      {"slvexe.update-old.1", false, "mine", true},
      {"slvexe.update-new", false, "mine", true},
      {"readme.txt.update-new", false, "mine", true},
      {"update.journal.tmp", false, "mine", true},
      {"update.journal.1", false, "mine", true},
      {"slvexe.update-new", false, slvexe.substr(0, slvexe.size() / 2), false},
      {"slvexe.update-new", false, slvexe.substr(0, slvexe.size() / 2) + "mine", true},
      {"slvexe.update-new", false, slvexe + "mine", true},
      {"slvexe.update-new", false, "", false},
      {"readme.txt.update-new", false, NewContent("readme.txt"), false},
      {"update.journal.1", false, journalText, false},
      {"update.journal.1.tmp", false, journalText.substr(0, 30), false},
      {"update.rollback.1", false, journalText, false},
  };
  for (const auto& c : cases) {
    const std::string what = c.name + std::string(", ") + std::to_string(c.content.size()) + " bytes";
    Reset();
    if (c.fileGone) fs::remove(Game() / std::string(c.name).substr(0, std::string(c.name).rfind(".update-")));
    // A draft's spare name is taken only when the usual draft name is.
    if (std::string(c.name).starts_with("update.journal.1")) dir.Write("game/update.journal.tmp", "mine too");
    if (std::string(c.name).starts_with("update.rollback.1")) dir.Write("game/update.rollback.tmp", "mine too");
    chmod(dir.Write(std::string("game/") + c.name, c.content).c_str(), c.content == oldSlvexe ? 0755 : 0600);
    const Folder planted = Snapshot(Game());
    KeepEnded("planted");
    EXPECT_EQ(Run("short kit"), -2) << what;
    Folder failed = WithLoneBackupsCopied(planted);
    if (!c.stays && std::string(c.name).starts_with("update.")) failed.erase(c.name);  // a draft goes in any run
    EXPECT_EQ(Snapshot(Game()), failed) << what;
    BackToEnded("planted");
    EXPECT_EQ(Run("kit"), 0) << what;
    Folder expected = newGame;
    for (const auto& [name, content] : planted) {
      if (name.find("update") != std::string::npos && (name != c.name || c.stays)) expected[name] = content;
    }
    EXPECT_EQ(Snapshot(Game()), expected) << what;
  }
}

// A program brought back from its backup, the run killed while it copied:
// the program's name never holds a cut-short copy, and the next run brings
// it back whole and leaves no copy of its own.
TEST_P(InterruptedInstallTest, AProgramComesBackWholeOrNotAtAll) {
  Reset();
  fs::rename(Game() / "slvexe", Game() / "slvexe.update-old");
  const Folder planted = Snapshot(Game());
  KeepEnded("planted");
  const std::string backup = testsupport::ReadFile(Game() / "slvexe.update-old");
  for (const char* kit : {"short kit", "kit"}) {
    BackToEnded("planted");
    platform::FileOperations files;
    files.Observe([&](Op op, const std::string& from, const std::string& to) {
      if (op != Op::Copy || !from.ends_with("/slvexe.update-old")) return;
      std::ofstream(to, std::ios::binary) << backup.substr(0, backup.size() / 2);
      throw Ended();
    });
    EXPECT_THROW(Run(kit, {}, std::move(files)), Ended) << kit;
    EXPECT_FALSE(fs::exists(fs::symlink_status(Game() / "slvexe"))) << kit;
    if (std::string(kit) == "short kit") {
      EXPECT_EQ(Run(kit), -2);
      EXPECT_EQ(Snapshot(Game()), WithLoneBackupsCopied(planted));
    } else {
      EXPECT_EQ(Run(kit), 0);
      Folder expected = newGame;
      expected["slvexe.update-old"] = planted.at("slvexe.update-old");
      EXPECT_EQ(Snapshot(Game()), expected);
    }
  }

  // A hard link at the new file's name, holding what a killed copy of the
  // backup would: the program comes back as a file of its own, and the
  // link's other name keeps its bytes.
  const std::string half = backup.substr(0, backup.size() / 2);
  for (const char* kit : {"short kit", "kit"}) {
    BackToEnded("planted");
    dir.Write("game/notes", half);
    fs::create_hard_link(Game() / "notes", Game() / "slvexe.update-new");
    const Folder linked = Snapshot(Game());
    Folder expected;
    if (std::string(kit) == "short kit") {
      EXPECT_EQ(Run(kit), -2);
      expected = WithLoneBackupsCopied(linked);
      expected.erase("slvexe.update-new");
    } else {
      EXPECT_EQ(Run(kit), 0);
      expected = newGame;
      expected["slvexe.update-old"] = linked.at("slvexe.update-old");
      expected["notes"] = linked.at("notes");
    }
    EXPECT_EQ(testsupport::ReadFile(Game() / "notes"), half) << kit;
    EXPECT_EQ(Snapshot(Game()), expected) << kit;
  }
}

// A hard link to a player's file put at a temporary name after the name was
// found free, just before the copy into it (the new file's copy, or the copy
// of a backup that brings a program back): the player's file keeps its
// bytes and the run puts nothing of it in place.
TEST_F(SameSizeInstallTest, ATemporaryNameTakenBeforeItsCopyIsNeverWrittenThrough) {
  const struct {
    const char* what;
    const char* kit;
    const char* copiedFrom;  // the file whose copy meets the link
  } cases[] = {{"the new file's copy", "kit", "/slvexe"}, {"the copy back", "short kit", "/slvexe.update-old"}};
  for (const auto& c : cases) {
    Reset();
    dir.Write("game/notes", PlayersFile("notes"));
    if (std::string(c.kit) == "short kit") fs::rename(Game() / "slvexe", Game() / "slvexe.update-old");
    platform::FileOperations files;
    files.Observe([&](Op op, const std::string& from, const std::string& to) {
      if (op == Op::Copy && from.ends_with(c.copiedFrom) && !fs::exists(fs::symlink_status(to))) {
        fs::create_hard_link(Game() / "notes", to);
      }
    });
    Run(c.kit, {}, std::move(files));
    EXPECT_EQ(testsupport::ReadFile(Game() / "notes"), PlayersFile("notes")) << c.what;
    EXPECT_FALSE(fs::exists(Game() / "slvexe") && fs::equivalent(Game() / "slvexe", Game() / "notes")) << c.what;
  }
}

// A journal names its files as the kit spells them; one edited to spell a
// file otherwise still installs it under the kit's name, where the game
// looks for it, and never touches a player's file of that spelling.
TEST_P(InterruptedInstallTest, AJournalIsReadInTheKitsSpelling) {
  for (const char* step : {"write the journal", "back up slvexe", "place slvexe"}) {
    Reset();
    EndAfter(step);
    const fs::path journal = Game() / "update.journal";
    std::string text = testsupport::ReadFile(journal);
    const size_t at = text.find("\tslvexe\t");
    ASSERT_NE(at, std::string::npos) << step;
    text.replace(at, 8, "\tSLVEXE\t");
    dir.Write("game/update.journal", text);
    KeepEnded();
    for (const bool players : {false, true}) {
      for (const char* kit : {"short kit", "kit"}) {
        const std::string what = step + std::string(players ? ", a player's SLVEXE, " : ", ") + kit;
        BackToEnded();
        if (players) dir.Write(std::string("game/") + kPlayersName, PlayersFile());
        Run(kit);
        Folder after = Snapshot(Game());
        if (players) {
          EXPECT_EQ(testsupport::ReadFile(Game() / kPlayersName), PlayersFile()) << what;
          after.erase(kPlayersName);
        }
        EXPECT_FALSE(after.contains(kPlayersName)) << what;
        EXPECT_TRUE(GameFiles(after) == newGame || (kit == std::string("short kit") && GameFiles(after) == oldGame))
            << what;
      }
    }
  }
}

// A run that chose a program's only spelling, "SLVEXE", was ended, and a
// player's file was put at the kit's spelling, which the launcher would
// start: the update never reports success over it and leaves it, and the
// folder as it was.
TEST_F(SameSizeInstallTest, AnUpdateSucceedsOnlyWhereTheLauncherStartsItsPrograms) {
  fs::rename(Game() / "slvexe", Game() / kPlayersName);
  EndAfter("write the journal");
  dir.Write("game/slvexe", PlayersFile("slvexe"));
  const Folder before = Snapshot(Game());
  EXPECT_EQ(Run("kit"), -2);
  EXPECT_EQ(messages, std::vector<std::string>{"업데이트를 설치하지 못했습니다.\nslvexe"});
  EXPECT_EQ(Snapshot(Game()), GameFiles(before));
}

// A readme spelt otherwise, the only file of its name, is the one the run
// chose: its journal records that spelling, and a recovery installs or
// restores the readme there, never a second one beside it.
TEST_F(SameSizeInstallTest, ARecoveryFollowsTheSpellingItsJournalRecorded) {
  for (const char* step : {"write the journal", "place readme.txt"}) {
    Reset();
    fs::rename(Game() / "readme.txt", Game() / "ReadMe.TXT");
    EndAfter(step);
    EXPECT_NE(testsupport::ReadFile(Game() / "update.journal").find("\tReadMe.TXT\t"), std::string::npos) << step;
    KeepEnded();
    for (const char* kit : {"short kit", "kit"}) {
      BackToEnded();
      Run(kit);
      Folder after = GameFiles(Snapshot(Game()));
      EXPECT_FALSE(after.contains("readme.txt")) << step << ", " << kit;
      after["readme.txt"] = after["ReadMe.TXT"];
      after.erase("ReadMe.TXT");
      EXPECT_TRUE(after == newGame || (kit == std::string("short kit") && after == oldGame)) << step << ", " << kit;
    }
  }
}

}  // namespace
