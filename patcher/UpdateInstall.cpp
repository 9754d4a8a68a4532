#include "patcher/UpdateInstall.h"

#include "engine/PackFile.h"
#include "patcher/ContentDigest.h"
#include "patcher/InstallJournal.h"
#include "platform/DebugLog.h"
#include "platform/FileOperations.h"
#include "platform/FileSystem.h"
#include "platform/ProgramFile.h"

namespace {

// The suffixes of the temporary names; no file of the game ends in them.
constexpr const char* kStagedSuffix = ".update-new";
constexpr const char* kBackupSuffix = ".update-old";
// A journal names a few files; anything longer is not one.
constexpr int64_t kMaxJournalBytes = 1 << 16;
// Fresh names tried for what lies at a backup's name before the swap fails.
constexpr int kMaxAsideNames = 1000;

int64_t SizeOf(const std::string& path) {
  platform::File file;
  return file.OpenRead(path) ? file.Size() : -1;
}

bool IsPack(const std::string& name) { return name.size() > 4 && platform::SameFileName(name.substr(name.size() - 4), ".pak"); }

// The game's programs are the names without an extension.
bool IsProgram(const std::string& name) { return name.find('.') == std::string::npos; }

// The launcher reads its menu from the pack that ends its program file.
bool CarriesPack(const std::string& name) { return IsPack(name) || platform::SameFileName(name, "selvarin"); }

std::string FileName(const std::string& path) { return path.substr(path.rfind('/') + 1); }

bool ReadText(const std::string& path, std::string* text) {
  platform::File file;
  if (!file.OpenRead(path)) return false;
  const int64_t size = file.Size();
  if (size < 0 || size > kMaxJournalBytes) return false;
  text->resize(static_cast<size_t>(size));
  return file.Read(text->data(), size) == size;
}

}  // namespace

CUpdateInstall::CUpdateInstall(platform::FileOperations& files, const std::string& sourceFolder,
                               const std::string& installFolder, std::vector<std::string> names)
    : m_files(files), m_sourceFolder(sourceFolder) {
  // The folder as spelt on disk, so that the temporary names sit beside
  // their files.
  m_installFolder = platform::FindOnDisk(installFolder);
  if (m_installFolder.empty()) m_installFolder = installFolder;
  m_journal = m_installFolder + "/" + kJournalName;
  m_rollbackJournal = m_installFolder + "/" + kRollbackName;
  for (std::string& name : names) {
    Entry entry;
    entry.name = std::move(name);
    entry.staged = m_installFolder + "/" + entry.name + kStagedSuffix;
    entry.backup = m_installFolder + "/" + entry.name + kBackupSuffix;
    m_entries.push_back(std::move(entry));
  }
}

std::string CUpdateInstall::InstalledPath(const std::string& name) const {
  const std::string path = m_installFolder + "/" + name;
  const std::string onDisk = platform::FindOnDisk(path);
  return onDisk.empty() ? path : onDisk;
}

bool CUpdateInstall::Exists(const std::string& path) { return m_files.Exists(path); }

void CUpdateInstall::Step(const std::string& what, const Entry* entry) {
  if (m_afterStep) m_afterStep(entry != nullptr ? what + " " + entry->name : what);
}

bool CUpdateInstall::Fail(const std::string& name) {
  m_failedName = name;
  DebugLogf("update: cannot install %s", name.c_str());
  return false;
}

// ---- a run ended half-way

bool CUpdateInstall::Recover() {
  const bool undoing = Exists(m_rollbackJournal);
  const bool open = undoing || Exists(m_journal);
  const std::string& journal = undoing ? m_rollbackJournal : m_journal;
  if (open && !ReadJournal(journal)) {
    // Settled file by file, a half-swapped install would stay part new, part
    // old: everything stays as it is for a person to settle.
    m_unfollowableJournal = journal;
    return Fail(FileName(journal));
  }
  if (Exists(m_journal + ".tmp")) m_files.Remove(m_journal + ".tmp");  // ended while writing the journal
  if (!open) {
    Sweep();
    return true;
  }
  // The journal's way first; where a file it needs is gone (tidied away),
  // the other way; where neither can be taken, nothing more changes.
  if (undoing ? Undoable() : Completable()) {
    undoing ? UndoSwaps() : Commit();
  } else if (undoing ? Completable() : Undoable()) {
    undoing ? Commit() : RollBack();
  } else {
    DebugLogf("update: the folder can be made neither old nor new as %s says", journal.c_str());
    m_unsettledJournal = journal;
    ReadText(journal, &m_unsettledText);
    return Fail(FileName(journal));
  }
  return Settled();
}

bool CUpdateInstall::Settled() {
  if (Exists(m_journal) || Exists(m_rollbackJournal)) return Fail(kJournalName);
  m_failedName.clear();
  return true;
}

// A journal that is not this installer's own (damaged, another update's
// names) is not followed.
bool CUpdateInstall::ReadJournal(const std::string& path) {
  std::string text;
  std::vector<JournalEntry> journal;
  if (!ReadText(path, &text) || !installjournal::Decode(text, &journal) || journal.size() != m_entries.size()) {
    DebugLogf("update: the journal %s cannot be followed", path.c_str());
    return false;
  }
  for (size_t i = 0; i < journal.size(); ++i) {
    const Entry& entry = m_entries[i];
    if (!platform::SameFileName(journal[i].target, entry.name) || journal[i].staged != FileName(entry.staged) ||
        journal[i].backup != FileName(entry.backup)) {
      DebugLogf("update: the journal %s names %s where %s belongs", path.c_str(), journal[i].target.c_str(),
                entry.name.c_str());
      return false;
    }
  }
  for (size_t i = 0; i < journal.size(); ++i) {
    m_entries[i].target = m_installFolder + "/" + journal[i].target;
    m_entries[i].existed = journal[i].existed;
    m_entries[i].size = journal[i].size;
    m_entries[i].hasDigests = journal[i].hasDigests;
    m_entries[i].newDigest = journal[i].newDigest;
    m_entries[i].oldDigest = journal[i].oldDigest;
  }
  return true;
}

int64_t CUpdateInstall::ExactSize(const std::string& path) {
  int64_t size = 0;
  const auto kind = m_files.Read(path, [&](const char*, size_t count) { size += static_cast<int64_t>(count); });
  return kind == platform::FileOperations::Kind::File ? size : -1;
}

bool CUpdateInstall::HoldsNew(const Entry& entry, const std::string& path) {
  if (!entry.hasDigests) return ExactSize(path) == entry.size;
  int64_t size = -1;
  const std::string digest = contentdigest::OfEntry(m_files, path, &size);
  return size == entry.size && digest == entry.newDigest;
}

// A journal without digests vouches for nothing at a backup name: the
// previous installer backed up over whatever lay there, so a file there may
// be anything put there by hand.
bool CUpdateInstall::BackupIsOld(const Entry& entry) {
  if (!entry.existed || !entry.hasDigests || entry.oldDigest.empty()) return false;
  return contentdigest::OfEntry(m_files, entry.backup) == entry.oldDigest;
}

// Without digests an old file of the new one's size looks like the new one,
// and no backup can show it was swapped: only a file that was not there
// before counts as placed.
bool CUpdateInstall::TargetIsNew(const Entry& entry) {
  if (!entry.hasDigests && entry.existed) return false;
  return HoldsNew(entry, entry.target);
}

// Without digests a file in place is old while its new file is still staged
// (it was never swapped), or when it is not of the new one's size.
bool CUpdateInstall::TargetIsOld(const Entry& entry) {
  if (!entry.existed) return false;
  if (entry.hasDigests) {
    return !entry.oldDigest.empty() && contentdigest::OfEntry(m_files, entry.target) == entry.oldDigest;
  }
  return Exists(entry.target) && (Exists(entry.staged) || ExactSize(entry.target) != entry.size);
}

// Every new file is at hand: still staged and whole, or in place.
bool CUpdateInstall::Completable() {
  for (const Entry& entry : m_entries) {
    if (!HoldsNew(entry, entry.staged) && !TargetIsNew(entry)) return false;
  }
  return true;
}

// Every old file is at hand: backed up, or still in place.
bool CUpdateInstall::Undoable() {
  for (const Entry& entry : m_entries) {
    if (entry.existed && !BackupIsOld(entry) && !TargetIsOld(entry)) return false;
  }
  return true;
}

// Without a journal nothing tells an old file from a new one: a backup and
// a new file may each be the only copy, so both stay. Only a backup whose
// file is gone, left between the backup's two renames, goes back; a program
// in place is a regular file, so nothing else at that name is put there.
void CUpdateInstall::Sweep() {
  for (const Entry& entry : m_entries) {
    if (Exists(entry.backup) && !platform::PathExists(InstalledPath(entry.name)) && ExactSize(entry.backup) >= 0) {
      m_files.Rename(entry.backup, InstalledPath(entry.name));
    }
    if (Exists(entry.staged) || Exists(entry.backup)) {
      DebugLogf("update: %s has files of an earlier run beside it; kept", entry.name.c_str());
    }
  }
}

// ---- installing

bool CUpdateInstall::Preflight() {
  for (Entry& entry : m_entries) {
    entry.source = platform::FindOnDisk(m_sourceFolder + "/" + entry.name);
    if (entry.source.empty() || !m_files.IsRegularFile(entry.source)) return Fail(entry.name);
    // The game would pass over a pack its reader refuses, and the launcher
    // would stop without its menu.
    if (CarriesPack(entry.name) && !CanRegisterPack(entry.source)) return Fail(entry.name);
    // Nor would the game start from an empty file or another machine's program.
    if (IsProgram(entry.name) && !platform::IsProgramForThisMachine(entry.source)) return Fail(entry.name);
    // A file in place whose content cannot be read could never be told
    // from anything else at its backup's name.
    entry.target = InstalledPath(entry.name);
    entry.existed = Exists(entry.target);
    entry.oldDigest = entry.existed ? contentdigest::OfEntry(m_files, entry.target) : std::string();
    if (entry.existed && entry.oldDigest.empty()) return Fail(entry.name);
  }
  return true;
}

bool CUpdateInstall::Stage(Entry& entry) {
  entry.size = SizeOf(entry.source);
  entry.backedUpHere = false;
  entry.setAside.clear();
  // An earlier run's new file: this kit's copy takes its place.
  if (Exists(entry.staged)) m_files.Remove(entry.staged);
  if (!m_files.Copy(entry.source, entry.staged)) return false;
  Step("copy", &entry);
  entry.hasDigests = true;
  int64_t staged = -1;
  entry.newDigest = contentdigest::OfEntry(m_files, entry.staged, &staged);
  entry.stagedHere = entry.size >= 0 && staged == entry.size && !entry.newDigest.empty();
  return entry.stagedHere;
}

void CUpdateInstall::RemoveStaged() {
  for (const Entry& entry : m_entries) {
    if (Exists(entry.staged)) m_files.Remove(entry.staged);
  }
}

bool CUpdateInstall::WriteJournal() {
  std::vector<JournalEntry> journal;
  for (const Entry& entry : m_entries) {
    journal.push_back({entry.existed, entry.size, FileName(entry.target), FileName(entry.staged),
                       FileName(entry.backup), true, entry.newDigest, entry.oldDigest});
  }
  const std::string text = installjournal::Encode(journal);
  if (!m_files.WriteAtomic(m_journal, text.data(), text.size())) return false;
  Step("write the journal");
  return true;
}

bool CUpdateInstall::Install() {
  if (!Preflight()) return false;
  for (Entry& entry : m_entries) {
    if (!Stage(entry)) {
      RemoveStaged();
      return Fail(entry.name);
    }
  }
  if (!WriteJournal()) {
    RemoveStaged();
    return Fail(kJournalName);
  }
  return Commit();
}

// Each step looks at the disk, so a run that finds the swap half done goes
// on from there.
bool CUpdateInstall::SwapIn(Entry& entry) {
  // This run's own copy was read whole a moment ago: programs are large.
  const bool staged = entry.stagedHere ? Exists(entry.staged) : HoldsNew(entry, entry.staged);
  entry.stagedHere = false;
  if (!staged) return TargetIsNew(entry);
  // A file and backup both gone leave nothing to back up: the new file is
  // then the only copy and goes into place. Whatever else lies at the
  // backup's name is no backup, but may be the only copy of something: it
  // goes aside, never under the file backed up.
  if (entry.existed && !BackupIsOld(entry) && Exists(entry.target)) {
    if (Exists(entry.backup) && !SetAside(entry)) return false;
    if (!m_files.Rename(entry.target, entry.backup)) return false;
    entry.backedUpHere = true;
    Step("back up", &entry);
  }
  if (!m_files.Rename(entry.staged, entry.target)) return false;
  Step("place", &entry);
  return true;
}

// A fresh name beside the backup's; never one that holds anything.
bool CUpdateInstall::SetAside(Entry& entry) {
  for (int n = 1; n <= kMaxAsideNames; ++n) {
    const std::string aside = entry.backup + "." + std::to_string(n);
    if (Exists(aside)) continue;
    if (!m_files.Rename(entry.backup, aside)) return false;
    entry.setAside = aside;
    Step("set aside the file at the backup name of", &entry);
    return true;
  }
  return false;
}

// Once the name is free again. Ended before, a file set aside stays under
// its fresh name.
void CUpdateInstall::PutBackSetAside() {
  for (Entry& entry : m_entries) {
    if (entry.setAside.empty() || Exists(entry.backup)) continue;
    if (m_files.Rename(entry.setAside, entry.backup)) {
      entry.setAside.clear();
      Step("put back the file at the backup name of", &entry);
    }
  }
}

bool CUpdateInstall::Commit() {
  for (Entry& entry : m_entries) {
    if (!SwapIn(entry)) {
      Fail(entry.name);
      RollBack();
      return false;
    }
  }
  Finish();
  return true;
}

void CUpdateInstall::Finish() {
  // The swaps reach the disk before any backup goes.
  m_files.FlushFolder(m_installFolder);
  for (const Entry& entry : m_entries) {
    if ((entry.backedUpHere || BackupIsOld(entry)) && m_files.Remove(entry.backup)) {
      Step("remove the backup of", &entry);
    }
  }
  PutBackSetAside();
  // A staged copy that was not the new file stayed beside the placed one.
  RemoveStaged();
  // A journal that stays is finished again by the next run: every file is in
  // place. An earlier run's journal that could not be settled is settled now.
  if (Exists(m_rollbackJournal)) m_files.Remove(m_rollbackJournal);
  if (Exists(m_journal) && m_files.Remove(m_journal)) Step("remove the journal");
  m_files.FlushFolder(m_installFolder);
}

// ---- undoing

bool CUpdateInstall::RollBack() {
  // From here on the journal says "undo": a backup put back looks like one
  // removed after a finished install.
  if (!m_files.Rename(m_journal, m_rollbackJournal)) {
    DebugLog("update: the install cannot be undone now; the next run finishes or undoes it");
    return false;
  }
  m_files.FlushFolder(m_installFolder);
  Step("mark the journal undone");
  return UndoSwaps();
}

bool CUpdateInstall::UndoSwaps() {
  bool undone = true;
  for (auto it = m_entries.rbegin(); it != m_entries.rend(); ++it) {
    if (it->backedUpHere || BackupIsOld(*it)) {
      // Renaming over the new file puts the old one back in one step.
      if (m_files.Rename(it->backup, it->target)) {
        Step("restore", &*it);
      } else {
        undone = false;
      }
    } else if (!it->existed && TargetIsNew(*it)) {
      if (m_files.Remove(it->target)) {
        Step("remove", &*it);
      } else {
        undone = false;
      }
    }
    // The new file goes, unless it is all that is left.
    if (Exists(it->staged) && (Exists(it->target) || !it->existed)) m_files.Remove(it->staged);
  }
  PutBackSetAside();
  if (!undone) {
    DebugLog("update: not every file could be put back; the next run tries again");
    return false;
  }
  m_files.FlushFolder(m_installFolder);
  if (m_files.Remove(m_rollbackJournal)) Step("remove the undone journal");
  if (!m_unsettledText.empty() &&
      m_files.WriteAtomic(m_unsettledJournal, m_unsettledText.data(), m_unsettledText.size())) {
    Step("put back the unsettled journal");
  }
  m_files.FlushFolder(m_installFolder);
  return true;
}
