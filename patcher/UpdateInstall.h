#pragma once
// Puts a set of files into an installed folder whole, or leaves the folder as
// it was, even when the process is ended half-way. Each file is first copied
// beside its target under a temporary name (same file system, so the swaps
// are single renames); a journal in the folder then names every file, and, in
// order, the installed file moves to a backup name and the new one into place.
// The backups and the journal go last. A failure puts every backup back and
// removes what was added; a run that finds a journal first finishes the
// install when every new file is still there, else undoes it, and where
// neither is possible (files tidied away) changes nothing. The journal
// records each new and old file's digest: only content tells them apart, and
// a file at a backup name is put back or removed only when it is the
// recorded old one (or this run's own backup); a journal without digests
// vouches for none. Anything else at a backup name is set aside while the
// swap needs the name and put back after. A journal it cannot follow is left
// with every file, never settled piecemeal. No recovery removes the only copy
// of a file.
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace platform {
class FileOperations;
}

class CUpdateInstall {
 public:
  using StepHook = std::function<void(const std::string& step)>;

  // Names are looked up in both folders without regard to ASCII case.
  CUpdateInstall(platform::FileOperations& files, const std::string& sourceFolder,
                 const std::string& installFolder, std::vector<std::string> names);

  // Sees each step that changed the installed folder once it is done ("copy
  // slvexe", "write the journal", "back up slvexe", "place slvexe", ...).
  void AfterEachStep(StepHook hook) { m_afterStep = std::move(hook); }
  // Finishes or undoes the install of a run that was ended half-way, as its
  // journal decides, and removes that run's temporary files. False when a
  // journal is still there afterwards (nothing may be installed over it).
  // A journal it cannot read, that names other files, or that leaves the
  // folder neither wholly old nor wholly new, changes nothing.
  bool Recover();
  // The path of the journal that Recover could not follow; empty otherwise.
  const std::string& UnfollowableJournal() const { return m_unfollowableJournal; }
  // The path of the journal whose folder Recover could make neither wholly
  // old nor wholly new (files it needs are gone); empty otherwise. A whole
  // install settles it.
  const std::string& UnsettledJournal() const { return m_unsettledJournal; }
  // False when any file could not be installed; FailedName says which.
  bool Install();
  const std::string& FailedName() const { return m_failedName; }
  // Where `name` lies in the installed folder.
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
    // Without them (a journal of the previous version) sizes decide.
    bool hasDigests = true;
    std::string newDigest;
    std::string oldDigest;
    // Copied and digested by this run, not yet placed.
    bool stagedHere = false;
    // This run moved the file in place to the backup name: the backup is
    // the old file whatever the journal can tell.
    bool backedUpHere = false;
    // Where this run moved what lay at the backup name, until it goes back.
    std::string setAside;
  };

  bool Preflight();
  bool Stage(Entry& entry);
  bool WriteJournal();
  bool ReadJournal(const std::string& path);
  // Swaps every file in and removes the backups and the journal; on a failure
  // undoes the install.
  bool Commit();
  bool SwapIn(Entry& entry);
  bool SetAside(Entry& entry);
  void PutBackSetAside();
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
  void RemoveStaged();
  // Without a journal: puts back a backup (a regular file) whose file is gone.
  void Sweep();
  bool Exists(const std::string& path);
  bool Fail(const std::string& name);
  void Step(const std::string& what, const Entry* entry = nullptr);

  platform::FileOperations& m_files;
  std::string m_sourceFolder;
  std::string m_installFolder;
  std::string m_journal;
  std::string m_rollbackJournal;
  std::vector<Entry> m_entries;
  std::string m_failedName;
  std::string m_unfollowableJournal;
  std::string m_unsettledJournal;
  // That journal's text: an install over it that fails and is undone
  // leaves the folder as it found it, journal and all.
  std::string m_unsettledText;
  StepHook m_afterStep;
};
