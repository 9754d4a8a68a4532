#pragma once
// Puts a set of files into an installed folder whole, or leaves the folder as
// it was, even when the process is ended half-way. Each file is first copied
// beside its target under a temporary name (same file system, so the swaps
// are single renames); a journal in the folder then names every file, and, in
// order, the installed file moves to a backup name (only the old file the
// journal recorded, so that it accounts for every backup) and the new one
// into place. The backups and the journal go last. A failure puts every
// backup back (only over the new file, or where none lies) and removes what
// was added; a run that finds a journal first finishes the
// install when every new file is still there, else undoes it, and where
// neither is possible (files tidied away) changes nothing. The journal
// records each new and old file's digest: only content tells them apart, and
// a file is removed only where this run made it or its journal vouches for
// it as the install's own copy (a journal without digests vouches for no
// backup). The temporary and backup names are free ones, chosen before the
// journal names them: whatever else lies at them (an earlier run's leftovers,
// anything put there by hand) is never moved nor removed, but for an earlier
// run's copy of the kit's file, whole or cut short, which gives way to this
// run's. Without a journal a program that the launcher would find under no
// spelling is put back as a copy of a backup that passes the kit's own
// checks, the backup kept. A journal it cannot follow is left with every
// file, never settled piecemeal.
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace platform {
class FileOperations;
}

struct JournalEntry;

class CUpdateInstall {
 public:
  using StepHook = std::function<void(const std::string& step)>;

  // Names are looked up in the kit's folder without regard to ASCII case. In
  // the installed folder a name of another case is installed over only
  // where it is the one file of that name, chosen at the install's start
  // (and recorded in the journal); nothing else of another case is touched.
  CUpdateInstall(platform::FileOperations& files, const std::string& sourceFolder,
                 const std::string& installFolder, std::vector<std::string> names);

  // Sees each step that changed the installed folder once it is done ("copy
  // slvexe", "write the journal", "back up slvexe", "place slvexe", ...).
  void AfterEachStep(StepHook hook) { m_afterStep = std::move(hook); }
  // Finishes or undoes the install of a run that was ended half-way, as its
  // journal decides, and removes that run's temporary files. False when a
  // journal is still there afterwards (nothing may be installed over it).
  // Without a journal it changes nothing: Install tidies what an earlier run
  // left, once the run is not refused.
  // A journal it cannot read, that names other files, or that leaves the
  // folder neither wholly old nor wholly new, changes nothing.
  bool Recover();
  // The path of the journal that Recover could not follow, or whose undo
  // met a file at a target that the install did not place (nothing is put
  // back then); empty otherwise.
  const std::string& UnfollowableJournal() const { return m_unfollowableJournal; }
  // The path of the journal whose folder Recover could make neither wholly
  // old nor wholly new (files it needs are gone); empty otherwise. A whole
  // install settles it.
  const std::string& UnsettledJournal() const { return m_unsettledJournal; }
  // False when any file could not be installed; FailedName says which.
  bool Install();
  const std::string& FailedName() const { return m_failedName; }
  // The install failed on a file in place that cannot be read: no kit can
  // install over it.
  bool FolderRefused() const { return m_folderRefused; }
  // Something lies at `name`'s backup name or a numbered one beside it: an
  // install moved the file there, or may have.
  bool HasBackupOf(const std::string& name);
  // Where `name` lies in the installed folder: the install's target once
  // chosen.
  std::string InstalledPath(const std::string& name) const;

  // The journal's file names in the installed folder: while installing, and
  // once the install is being undone.
  static constexpr const char* kJournalName = "update.journal";
  static constexpr const char* kRollbackName = "update.rollback";

 private:
  struct Entry {
    std::string name;
    std::string source;
    std::string target;
    std::string staged;
    std::string backup;
    bool existed = false;
    int64_t size = 0;
    // Without them (a journal of the previous version) the new digest is
    // that of the kit's own file at hand, empty where the kit lacks it.
    bool hasDigests = true;
    std::string newDigest;
    std::string oldDigest;
    // The file at `staged` is this run's copy, not yet placed.
    bool ownStaged = false;
    // Copied and digested by this run, not yet placed.
    bool stagedHere = false;
    // This run moved the file in place to the backup name: the backup is
    // the old file whatever the journal can tell.
    bool backedUpHere = false;
  };

  // The kit's name in the installed folder, in the kit's spelling.
  std::string KitSpelt(const Entry& entry) const;
  // Where a fresh install puts the entry's file.
  std::string ChooseTarget(const Entry& entry);
  // Where a recovery puts it, from the name its journal recorded.
  std::string RecordedTarget(const Entry& entry, const std::string& recorded);
  // A program placed at its target is the one the launcher starts.
  bool StartsHere(const Entry& entry);
  // The program file that the launcher starts for the entry's name, under
  // any spelling; empty where it would find none (or no program).
  std::string LauncherStarts(const Entry& entry);
  bool Preflight();
  bool Stage(Entry& entry);
  void RemoveEarlierCopies(const Entry& entry, const std::string& usual);
  // Every byte at `path` (a regular file) is the kit's file's, in order.
  bool IsPartOf(const std::string& path, const std::string& source);
  // The journal of `m_entries` at `path`, whole or not at all.
  bool WriteJournal(const std::string& path);
  bool WriteJournalText(const std::string& path, const std::string& text);
  bool ReadJournal(const std::string& path);
  // A journal that names this install's files and temporary names.
  bool ReadsAsOurs(const std::string& path, std::vector<JournalEntry>* journal);
  // The kit's file for the entry; empty when it has none.
  std::string KitFile(const Entry& entry);
  void RemoveJournalDrafts();
  // The last of "base.1", "base.2", ... taken one after another (by a file
  // or its draft, `base.N` + `draftSuffix`); 0 for none.
  int LastNumbered(const std::string& base, const char* draftSuffix = nullptr);
  // `path` when nothing lies there, else the first free "path.N"; empty
  // when there is none.
  std::string FreeName(const std::string& path);
  // A journal's draft: this installer's text, maybe cut short.
  bool IsJournalDraft(const std::string& path);
  // Swaps every file in and removes the backups and the journal; on a failure
  // undoes the install.
  bool Commit();
  bool SwapIn(Entry& entry);
  // The backup name that the journal names is taken by something it does not
  // vouch for: a free one is named in the journal in its place.
  bool RenameBackup(Entry& entry);
  // What a run of the previous installer set aside ("X.update-old.N") goes
  // back to the backup name once that is free.
  void PutBackSetAside();
  // What lies at the entry's target, as its journal tells; read once.
  enum class Held { kNothing, kOld, kNew, kOther };
  Held AtTarget(const Entry& entry);
  bool Completable();
  bool Undoable();
  // What the files at an entry's names hold, as its journal tells. A file
  // is taken for the new or the old one only when its content says so.
  bool HoldsNew(const Entry& entry, const std::string& path);
  bool BackupIsOld(const Entry& entry);
  bool TargetIsNew(const Entry& entry);
  bool TargetIsOld(const Entry& entry);
  // The size of the regular file at exactly `path`; -1 for anything else.
  int64_t ExactSize(const std::string& path);
  // No journal is left (else FailedName names it).
  bool Settled();
  void Finish();
  bool RollBack();
  bool UndoSwaps();
  // This run's copies that were not placed.
  void RemoveStaged();
  // Without a journal: puts back a copy of a backup whose program the
  // launcher would not find.
  void Sweep();
  void CopyBackBackup(const Entry& entry, const std::string& target);
  std::string CopyBackName(const Entry& entry, const std::string& backup);
  // The file at `path` would pass the checks that the kit's own file does.
  bool CanStandFor(const Entry& entry, const std::string& path);
  bool Exists(const std::string& path);
  bool Fail(const std::string& name);
  void Step(const std::string& what, const Entry* entry = nullptr);

  platform::FileOperations& m_files;
  std::string m_sourceFolder;
  std::string m_installFolder;
  std::string m_journal;
  std::string m_rollbackJournal;
  // The journal this run follows or writes: one of the two above.
  std::string m_openJournal;
  std::vector<Entry> m_entries;
  // The targets were chosen, at the install's start or by its journal; they
  // hold for the rest of the run.
  bool m_targetsChosen = false;
  // Without a journal, what an earlier run left is tidied by the install.
  bool m_sweepPending = false;
  std::string m_failedName;
  bool m_folderRefused = false;
  std::string m_unfollowableJournal;
  std::string m_unsettledJournal;
  // That journal's text and entries: an install over it that fails and is
  // undone leaves the folder as it found it, journal and all; one that
  // succeeds removes what that journal vouches for.
  std::string m_unsettledText;
  std::vector<Entry> m_unsettledEntries;
  StepHook m_afterStep;
};
