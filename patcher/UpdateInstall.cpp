#include "patcher/UpdateInstall.h"

#include <algorithm>
#include <filesystem>
#include <system_error>
#include <vector>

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
// Numbered names tried beside a taken temporary or backup name.
constexpr int kMaxFreeNames = 1000;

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

// `name` is `base` or a numbered name beside it ("base.3").
bool NameOrNumbered(const std::string& name, const std::string& base) {
  if (name == base) return true;
  if (name.size() <= base.size() + 1 || name.compare(0, base.size(), base) != 0 || name[base.size()] != '.') {
    return false;
  }
  const std::string number = name.substr(base.size() + 1);
  return number.size() <= 4 && number[0] != '0' &&
         number.find_first_not_of("0123456789") == std::string::npos;
}

// A name beside `base`: "base.1", "base.2", ...
std::string Numbered(const std::string& base, int n) { return base + "." + std::to_string(n); }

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
  m_openJournal = m_journal;
  for (std::string& name : names) {
    Entry entry;
    entry.name = std::move(name);
    entry.staged = m_installFolder + "/" + entry.name + kStagedSuffix;
    entry.backup = m_installFolder + "/" + entry.name + kBackupSuffix;
    m_entries.push_back(std::move(entry));
  }
}

std::string CUpdateInstall::InstalledPath(const std::string& name) const {
  for (const Entry& entry : m_entries) {
    if (entry.name == name && !entry.target.empty()) return entry.target;
  }
  const std::string path = m_installFolder + "/" + name;
  const std::string onDisk = platform::FindOnDisk(path);
  return onDisk.empty() ? path : onDisk;
}

std::string CUpdateInstall::KitSpelt(const Entry& entry) const { return m_installFolder + "/" + entry.name; }

// Nothing else tells a player's file from the game's: a name that differs
// from the kit's only in case is taken only where it is a file (or a link to
// one), no file has the kit's spelling, it is the one such name, and no
// earlier run left a backup of the kit's name (a run ended after that backup
// may have moved the game's file away from beside a player's, and without a
// journal nothing proves the other spelling the game's: an old copy left
// beside the new file costs less than a player's file lost). For a
// program's name only the program that the launcher starts is taken: a file
// there that is no program is no game's file.
std::string CUpdateInstall::ChooseTarget(const Entry& entry) {
  const std::string kitSpelt = KitSpelt(entry);
  if (Exists(kitSpelt) || HasBackupOf(entry.name)) return kitSpelt;
  std::vector<std::string> others;
  std::error_code error;
  for (std::filesystem::directory_iterator it(m_installFolder, error), end; !error && it != end; it.increment(error)) {
    const std::string name = it->path().filename().string();
    std::error_code kind;
    if (name != entry.name && platform::SameFileName(name, entry.name) && it->is_regular_file(kind)) {
      others.push_back(name);
    }
  }
  if (error || others.size() != 1) return kitSpelt;
  const std::string other = m_installFolder + "/" + others.front();
  return !IsProgram(entry.name) || LauncherStarts(entry) == other ? other : kitSpelt;
}

// The launcher and the game find a program by a lookup that prefers the
// exact spelling, else takes another.
std::string CUpdateInstall::LauncherStarts(const Entry& entry) {
  if (!IsProgram(entry.name)) return {};
  const std::string found = platform::FindOnDisk(KitSpelt(entry));
  return !found.empty() && platform::IsProgramForThisMachine(found) ? found : std::string();
}

// A recovery works on the name its journal recorded, never on a new lookup
// by case. A spelling other than the kit's is followed only where the file
// there is one the journal recorded, old or new: else a journal spelling it
// otherwise would have the install write a file it never chose.
std::string CUpdateInstall::RecordedTarget(const Entry& entry, const std::string& recorded) {
  const std::string kitSpelt = KitSpelt(entry);
  if (recorded == entry.name) return kitSpelt;
  const std::string other = m_installFolder + "/" + recorded;
  const bool old = entry.existed && entry.hasDigests && !entry.oldDigest.empty() &&
                   contentdigest::OfEntry(m_files, other) == entry.oldDigest;
  return old || HoldsNew(entry, other) ? other : kitSpelt;
}

bool CUpdateInstall::Exists(const std::string& path) { return m_files.Exists(path); }

bool CUpdateInstall::HasBackupOf(const std::string& name) {
  const std::string backup = m_installFolder + "/" + name + kBackupSuffix;
  return Exists(backup) || LastNumbered(backup) > 0;
}

int CUpdateInstall::LastNumbered(const std::string& base, const char* draftSuffix) {
  int last = 0;
  while (last < kMaxFreeNames) {
    const std::string next = Numbered(base, last + 1);
    if (!Exists(next) && (draftSuffix == nullptr || !Exists(next + draftSuffix))) break;
    ++last;
  }
  return last;
}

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
  m_openJournal = journal;
  if (open && !ReadJournal(journal)) {
    // Settled file by file, a half-swapped install would stay part new, part
    // old: everything stays as it is for a person to settle.
    m_unfollowableJournal = journal;
    return Fail(FileName(journal));
  }
  if (!open) {
    // Left to the install, after the checks that may refuse the run.
    m_sweepPending = true;
    return true;
  }
  RemoveJournalDrafts();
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
    m_unsettledEntries = m_entries;
    return Fail(FileName(journal));
  }
  if (!Settled()) return false;
  PutBackSetAside();
  return true;
}

// Ended while writing a journal: its drafts go, under the usual name and
// under the free ones that a draft name held by something else sends it to
// (the last first, so that an end half-way leaves no gap); anything else
// stays.
void CUpdateInstall::RemoveJournalDrafts() {
  for (const std::string* path : {&m_journal, &m_rollbackJournal}) {
    if (Exists(*path + ".tmp") && IsJournalDraft(*path + ".tmp")) m_files.Remove(*path + ".tmp");
    for (int n = LastNumbered(*path, ".tmp"); n > 0; --n) {
      const std::string spare = Numbered(*path, n);
      if (Exists(spare + ".tmp") && IsJournalDraft(spare + ".tmp")) m_files.Remove(spare + ".tmp");
      // Written whole before its rename: only a journal of these very files.
      std::vector<JournalEntry> entries;
      if (Exists(spare) && ExactSize(spare) >= 0 && ReadsAsOurs(spare, &entries)) m_files.Remove(spare);
    }
  }
}

bool CUpdateInstall::Settled() {
  if (Exists(m_journal) || Exists(m_rollbackJournal)) return Fail(kJournalName);
  m_failedName.clear();
  return true;
}

// A journal that is not this installer's own (damaged, another update's
// names) is not followed.
bool CUpdateInstall::ReadsAsOurs(const std::string& path, std::vector<JournalEntry>* journal) {
  std::string text;
  if (!ReadText(path, &text) || !installjournal::Decode(text, journal) ||
      journal->size() != m_entries.size()) {
    return false;
  }
  for (size_t i = 0; i < journal->size(); ++i) {
    const JournalEntry& line = (*journal)[i];
    const Entry& entry = m_entries[i];
    // The temporary names are the entry's, or numbered ones beside them
    // where those were taken; an install chooses another spelling only for
    // a file that is there.
    if (!platform::SameFileName(line.target, entry.name) || (!line.existed && line.target != entry.name) ||
        !NameOrNumbered(line.staged, entry.name + kStagedSuffix) ||
        !NameOrNumbered(line.backup, entry.name + kBackupSuffix)) {
      DebugLogf("update: the journal %s names %s where %s belongs", path.c_str(), line.target.c_str(),
                entry.name.c_str());
      return false;
    }
  }
  return true;
}

bool CUpdateInstall::ReadJournal(const std::string& path) {
  std::vector<JournalEntry> journal;
  if (!ReadsAsOurs(path, &journal)) {
    DebugLogf("update: the journal %s cannot be followed", path.c_str());
    return false;
  }
  for (size_t i = 0; i < journal.size(); ++i) {
    Entry& entry = m_entries[i];
    entry.staged = m_installFolder + "/" + journal[i].staged;
    entry.backup = m_installFolder + "/" + journal[i].backup;
    entry.existed = journal[i].existed;
    entry.size = journal[i].size;
    entry.hasDigests = journal[i].hasDigests;
    entry.newDigest = journal[i].newDigest;
    entry.oldDigest = journal[i].oldDigest;
    // Without its digest only the kit at hand tells the new file: its own
    // file, of the recorded size.
    if (!entry.hasDigests) {
      int64_t size = -1;
      const std::string kit = KitFile(entry);
      entry.newDigest = kit.empty() ? std::string() : contentdigest::OfEntry(m_files, kit, &size);
      if (size != entry.size) entry.newDigest.clear();
    }
    entry.target = RecordedTarget(entry, journal[i].target);
  }
  m_targetsChosen = true;
  return true;
}

std::string CUpdateInstall::KitFile(const Entry& entry) {
  const std::string path = platform::FindOnDisk(m_sourceFolder + "/" + entry.name);
  return !path.empty() && m_files.IsRegularFile(path) ? path : std::string();
}

int64_t CUpdateInstall::ExactSize(const std::string& path) {
  int64_t size = 0;
  const auto kind = m_files.Read(path, [&](const char*, size_t count) { size += static_cast<int64_t>(count); });
  return kind == platform::FileOperations::Kind::File ? size : -1;
}

bool CUpdateInstall::HoldsNew(const Entry& entry, const std::string& path) {
  if (entry.newDigest.empty()) return false;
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
// (it was never swapped), or when it is not of the new one's size; anything
// else at the staged name tells nothing.
bool CUpdateInstall::TargetIsOld(const Entry& entry) {
  if (!entry.existed) return false;
  if (entry.hasDigests) {
    return !entry.oldDigest.empty() && contentdigest::OfEntry(m_files, entry.target) == entry.oldDigest;
  }
  return Exists(entry.target) && (HoldsNew(entry, entry.staged) || ExactSize(entry.target) != entry.size);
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

// Without a journal nothing tells an old file from a new one, nor a backup
// from anything put at its name by hand: a backup and a new file may each be
// the only copy, so both stay. Only a program the folder must have, gone
// between the backup's two renames, is brought back; a pack or a text at a
// backup name may be one the player parked there.
void CUpdateInstall::Sweep() {
  for (const Entry& entry : m_entries) {
    // At the kit's spelling, and only where the launcher finds no program
    // under any spelling: one there is what it starts, and a program put at
    // the spelling it prefers would take its place. A player's file of
    // another spelling that is no program is never taken for the program
    // that a run ended half-way moved to its backup.
    const std::string target = KitSpelt(entry);
    if (IsProgram(entry.name) && !Exists(target) && LauncherStarts(entry).empty()) CopyBackBackup(entry, target);
    if (Exists(entry.staged) || Exists(entry.backup)) {
      DebugLogf("update: %s has files of an earlier run beside it; kept", entry.name.c_str());
    }
  }
}

// The first backup, at the backup name or a numbered one beside it, that
// passes the checks the kit's own file passes (a program of this machine;
// the launcher with its pack) is copied whole beside the program and then
// renamed into place, so an end half-way never leaves a cut-short program;
// the backup stays, and the install then replaces the copy.
void CUpdateInstall::CopyBackBackup(const Entry& entry, const std::string& target) {
  const int last = LastNumbered(entry.backup);
  for (int n = 0; n <= last; ++n) {
    const std::string backup = n == 0 ? entry.backup : Numbered(entry.backup, n);
    if (!CanStandFor(entry, backup)) continue;
    const std::string copy = CopyBackName(entry, backup);
    // A fresh file: an earlier copy may be a hard link, which a copy into it
    // would carry to its other name.
    if (copy.empty() || (Exists(copy) && !m_files.Remove(copy)) || !m_files.Copy(backup, copy)) continue;
    if (!m_files.Rename(copy, target)) {
      m_files.Remove(copy);
      continue;
    }
    m_files.FlushFolder(m_installFolder);
    Step("copy back the backup of", &entry);
    return;
  }
}

// A free new-file name, or one that holds an earlier run's copy of this very
// backup, whole or cut short by its end.
std::string CUpdateInstall::CopyBackName(const Entry& entry, const std::string& backup) {
  const std::string usual = m_installFolder + "/" + entry.name + kStagedSuffix;
  for (int n = 0; n <= kMaxFreeNames; ++n) {
    const std::string path = n == 0 ? usual : Numbered(usual, n);
    if (!Exists(path) || IsPartOf(path, backup)) return path;
  }
  return {};
}

bool CUpdateInstall::CanStandFor(const Entry& entry, const std::string& path) {
  if (ExactSize(path) < 0) return false;
  if (CarriesPack(entry.name) && !CanRegisterPack(path)) return false;
  return !IsProgram(entry.name) || platform::IsProgramForThisMachine(path);
}

// The previous installer (its journal has no digests) moved what lay at a
// backup name to "X.update-old.N" while it backed up a file in place under a
// journal that names the backup name itself, and a run ended then left it
// there; once that journal is settled, the last one it set aside goes back.
// This installer sets nothing aside: a numbered file beside a backup under
// its journal, or one the journal does not name so, stays.
void CUpdateInstall::PutBackSetAside() {
  for (const Entry& entry : m_entries) {
    const std::string backup = m_installFolder + "/" + entry.name + kBackupSuffix;
    if (entry.hasDigests || !entry.existed || entry.backup != backup || Exists(backup)) continue;
    const int last = LastNumbered(backup);
    if (last > 0 && m_files.Rename(Numbered(backup, last), backup)) {
      Step("put back the file at the backup name of", &entry);
    }
  }
}

std::string CUpdateInstall::FreeName(const std::string& path) {
  if (!Exists(path)) return path;
  for (int n = 1; n <= kMaxFreeNames; ++n) {
    const std::string numbered = Numbered(path, n);
    if (!Exists(numbered)) return numbered;
  }
  return {};
}

bool CUpdateInstall::IsJournalDraft(const std::string& path) {
  std::string text;
  return ExactSize(path) >= 0 && ReadText(path, &text) && installjournal::IsJournalText(text);
}

// ---- installing

bool CUpdateInstall::Preflight() {
  for (Entry& entry : m_entries) {
    if (!m_targetsChosen) entry.target = ChooseTarget(entry);
  }
  m_targetsChosen = true;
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
    entry.existed = Exists(entry.target);
    entry.oldDigest = entry.existed ? contentdigest::OfEntry(m_files, entry.target) : std::string();
    if (entry.existed && entry.oldDigest.empty()) {
      m_folderRefused = true;
      return Fail(entry.name);
    }
  }
  return true;
}

bool CUpdateInstall::Stage(Entry& entry) {
  entry.size = SizeOf(entry.source);
  entry.backedUpHere = false;
  entry.ownStaged = false;
  const std::string usual = m_installFolder + "/" + entry.name + kStagedSuffix;
  RemoveEarlierCopies(entry, usual);
  entry.staged = FreeName(usual);
  entry.backup = FreeName(m_installFolder + "/" + entry.name + kBackupSuffix);
  if (entry.staged.empty() || entry.backup.empty()) return false;
  if (!m_files.Copy(entry.source, entry.staged)) return false;
  entry.ownStaged = true;
  Step("copy", &entry);
  entry.hasDigests = true;
  int64_t staged = -1;
  entry.newDigest = contentdigest::OfEntry(m_files, entry.staged, &staged);
  entry.stagedHere = entry.size >= 0 && staged == entry.size && !entry.newDigest.empty();
  return entry.stagedHere;
}

// An earlier run's copy of this very file, whole or cut short by its end
// (every byte the kit's, in order), gives way to this run's, at the usual
// name and the numbered ones beside it; anything else there stays, and the
// copy and the backup go beside it. A journal left unsettled keeps its files.
// The last goes first: ended half-way, the run leaves no gap that would hide
// the rest from the next.
void CUpdateInstall::RemoveEarlierCopies(const Entry& entry, const std::string& usual) {
  for (int n = LastNumbered(usual); n >= 0; --n) {
    const std::string path = n == 0 ? usual : Numbered(usual, n);
    if (!Exists(path)) continue;
    const bool unsettled = std::any_of(m_unsettledEntries.begin(), m_unsettledEntries.end(),
                                       [&](const Entry& e) { return e.staged == path; });
    if (!unsettled && IsPartOf(path, entry.source)) m_files.Remove(path);
  }
}

bool CUpdateInstall::IsPartOf(const std::string& path, const std::string& source) {
  platform::File kit;
  if (!kit.OpenRead(source)) return false;
  std::vector<char> expected;
  int64_t at = 0;
  bool same = true;
  const auto kind = m_files.Read(path, [&](const char* bytes, size_t count) {
    if (!same) return;
    expected.resize(count);
    const int64_t n = static_cast<int64_t>(count);
    same = kit.ReadAt(at, expected.data(), n) == n && std::equal(bytes, bytes + count, expected.begin());
    at += n;
  });
  return kind == platform::FileOperations::Kind::File && same;
}

void CUpdateInstall::RemoveStaged() {
  for (Entry& entry : m_entries) {
    if (entry.ownStaged && m_files.Remove(entry.staged)) entry.ownStaged = false;
  }
}

bool CUpdateInstall::WriteJournal(const std::string& path) {
  std::vector<JournalEntry> journal;
  for (const Entry& entry : m_entries) {
    journal.push_back({entry.existed, entry.size, FileName(entry.target), FileName(entry.staged),
                       FileName(entry.backup), entry.hasDigests, entry.newDigest, entry.oldDigest});
  }
  return WriteJournalText(path, installjournal::Encode(journal));
}

// The draft's name may hold something that is no draft of a journal: the
// journal is then written under a free name and renamed into place.
bool CUpdateInstall::WriteJournalText(const std::string& path, const std::string& text) {
  if (!Exists(path + ".tmp") || IsJournalDraft(path + ".tmp")) {
    return m_files.WriteAtomic(path, text.data(), text.size());
  }
  for (int n = 1; n <= kMaxFreeNames; ++n) {
    const std::string draft = Numbered(path, n);
    if (Exists(draft) || Exists(draft + ".tmp")) continue;
    if (!m_files.WriteAtomic(draft, text.data(), text.size())) return false;
    if (m_files.Rename(draft, path)) {
      m_files.FlushFolder(m_installFolder);
      return true;
    }
    m_files.Remove(draft);
    return false;
  }
  return false;
}

bool CUpdateInstall::Install() {
  if (m_sweepPending) {
    m_sweepPending = false;
    RemoveJournalDrafts();
    Sweep();
  }
  if (!Preflight()) return false;
  for (Entry& entry : m_entries) {
    if (!Stage(entry)) {
      RemoveStaged();
      return Fail(entry.name);
    }
  }
  m_openJournal = m_journal;
  if (!WriteJournal(m_journal)) {
    RemoveStaged();
    return Fail(kJournalName);
  }
  Step("write the journal");
  return Commit();
}

// Each step looks at the disk, so a run that finds the swap half done goes
// on from there.
bool CUpdateInstall::SwapIn(Entry& entry) {
  // This run's own copy was read whole a moment ago: programs are large.
  const bool staged = entry.stagedHere ? Exists(entry.staged) : HoldsNew(entry, entry.staged);
  entry.stagedHere = false;
  if (!staged) return TargetIsNew(entry);
  // Only the old file that the journal recorded is backed up, so that every
  // backup is one the journal accounts for. The new file in place (put there
  // by another run) stays, the copy beside it going at the end; anything
  // else (put there since) is no file of the install's to move or replace.
  switch (AtTarget(entry)) {
    case Held::kNothing:
      break;
    case Held::kNew:
      return true;
    case Held::kOther:
      DebugLogf("update: %s is neither the old file nor the new one; left as it is", entry.target.c_str());
      return false;
    case Held::kOld:
      // A file and backup both gone leave nothing to back up: the new file
      // is then the only copy and goes into place. Whatever else lies at
      // the backup's name is no backup, but may be the only copy of
      // something: the file goes to a free name instead.
      if (!BackupIsOld(entry)) {
        if (Exists(entry.backup) && !RenameBackup(entry)) return false;
        if (!m_files.Rename(entry.target, entry.backup)) return false;
        entry.backedUpHere = true;
        Step("back up", &entry);
      }
      break;
  }
  if (!m_files.Rename(entry.staged, entry.target)) return false;
  entry.ownStaged = false;
  Step("place", &entry);
  return true;
}

// The old file first: an install over identical files still puts its own
// copy in place.
CUpdateInstall::Held CUpdateInstall::AtTarget(const Entry& entry) {
  if (!Exists(entry.target)) return Held::kNothing;
  if (!entry.hasDigests) {
    return TargetIsOld(entry) ? Held::kOld : TargetIsNew(entry) ? Held::kNew : Held::kOther;
  }
  int64_t size = -1;
  const std::string digest = contentdigest::OfEntry(m_files, entry.target, &size);
  if (entry.existed && !entry.oldDigest.empty() && digest == entry.oldDigest) return Held::kOld;
  if (!entry.newDigest.empty() && digest == entry.newDigest && size == entry.size) return Held::kNew;
  return Held::kOther;
}

// Only a recovery meets this: an install chooses free names before its
// journal names them.
bool CUpdateInstall::RenameBackup(Entry& entry) {
  const std::string backup = FreeName(m_installFolder + "/" + entry.name + kBackupSuffix);
  if (backup.empty()) return false;
  const std::string was = entry.backup;
  entry.backup = backup;
  if (!WriteJournal(m_openJournal)) {
    entry.backup = was;
    return false;
  }
  Step("name another backup for", &entry);
  return true;
}

bool CUpdateInstall::Commit() {
  for (Entry& entry : m_entries) {
    if (!SwapIn(entry) || !StartsHere(entry)) {
      Fail(entry.name);
      RollBack();
      return false;
    }
  }
  Finish();
  return true;
}

// The launcher and the game find a program by a lookup that prefers the
// exact spelling: the program placed must be the one that lookup finds.
bool CUpdateInstall::StartsHere(const Entry& entry) {
  if (!IsProgram(entry.name)) return true;
  const std::string found = platform::FindOnDisk(KitSpelt(entry));
  if (!found.empty() && found == platform::FindOnDisk(entry.target)) return true;
  DebugLogf("update: %s is not where the launcher starts it", entry.target.c_str());
  return false;
}

void CUpdateInstall::Finish() {
  // The swaps reach the disk before any backup goes.
  m_files.FlushFolder(m_installFolder);
  for (const Entry& entry : m_entries) {
    if ((entry.backedUpHere || BackupIsOld(entry)) && m_files.Remove(entry.backup)) {
      Step("remove the backup of", &entry);
    }
  }
  // A new file left beside the placed one goes only where the journal
  // vouches for it; so do the files of a journal that could not be settled.
  for (const Entry& entry : m_entries) {
    if (Exists(entry.staged) && HoldsNew(entry, entry.staged)) m_files.Remove(entry.staged);
  }
  for (const Entry& unsettled : m_unsettledEntries) {
    if (BackupIsOld(unsettled)) m_files.Remove(unsettled.backup);
    if (Exists(unsettled.staged) && HoldsNew(unsettled, unsettled.staged)) m_files.Remove(unsettled.staged);
  }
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
  // Renaming a backup over anything but the new file would lose a file this
  // install never placed: checked for every file before any is put back.
  for (const Entry& entry : m_entries) {
    if ((entry.backedUpHere || BackupIsOld(entry)) && Exists(entry.target) && !HoldsNew(entry, entry.target)) {
      DebugLogf("update: %s is not the file the install placed; nothing is put back over it", entry.target.c_str());
      m_unfollowableJournal = m_rollbackJournal;
      return false;
    }
  }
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
    // The new file goes, unless it is all that is left; only this run's
    // copy, or one the journal vouches for.
    if (Exists(it->staged) && (Exists(it->target) || !it->existed) &&
        (it->ownStaged || HoldsNew(*it, it->staged)) && m_files.Remove(it->staged)) {
      it->ownStaged = false;
    }
  }
  if (!undone) {
    DebugLog("update: not every file could be put back; the next run tries again");
    return false;
  }
  m_files.FlushFolder(m_installFolder);
  if (m_files.Remove(m_rollbackJournal)) Step("remove the undone journal");
  if (!m_unsettledText.empty() && WriteJournalText(m_unsettledJournal, m_unsettledText)) {
    Step("put back the unsettled journal");
  }
  m_files.FlushFolder(m_installFolder);
  return true;
}
