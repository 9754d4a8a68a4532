#include "platform/AppLock.h"

#include <dirent.h>
#include <fcntl.h>
#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <optional>
#include <utility>
#include <vector>

#include "platform/DebugLog.h"

namespace platform {
namespace {

// A descriptor closed when it goes out of scope.
class Descriptor {
 public:
  explicit Descriptor(int fd = -1) : m_fd(fd) {}
  ~Descriptor() {
    if (m_fd >= 0) ::close(m_fd);
  }
  Descriptor(Descriptor&& other) noexcept : m_fd(std::exchange(other.m_fd, -1)) {}
  Descriptor& operator=(Descriptor&& other) noexcept {
    std::swap(m_fd, other.m_fd);
    return *this;
  }
  Descriptor(const Descriptor&) = delete;
  Descriptor& operator=(const Descriptor&) = delete;
  int Get() const { return m_fd; }
  int Release() { return std::exchange(m_fd, -1); }

 private:
  int m_fd;
};

struct LockFolder {
  std::string path;
  Descriptor fd;
  dev_t device = 0;
  ino_t inode = 0;
};

struct Candidate {
  std::string path;
  // This user's own folder, made (0700) when a start reaches it, after
  // `parent` (also 0700) where that is set and missing.
  bool own = false;
  std::string parent;
};

const char* NonEmptyEnv(const char* name) {
  const char* value = std::getenv(name);
  return value != nullptr && *value != '\0' ? value : nullptr;
}

// HOME, else the user's home in the password database.
std::string HomeFolder() {
  if (const char* home = NonEmptyEnv("HOME"); home != nullptr && home[0] == '/') return home;
  const struct passwd* entry = ::getpwuid(::geteuid());
  return entry != nullptr && entry->pw_dir != nullptr && entry->pw_dir[0] == '/' ? entry->pw_dir : "";
}

std::vector<Candidate> Candidates() {
  std::vector<Candidate> candidates;
  for (const char* name : {"SLV_LOCK_DIR", "XDG_RUNTIME_DIR"}) {
    if (const char* dir = NonEmptyEnv(name)) candidates.push_back({dir, false, {}});
  }
  const char* tmp = NonEmptyEnv("TMPDIR");
  candidates.push_back({std::string(tmp != nullptr ? tmp : "/tmp") + "/slv-" + std::to_string(::geteuid()), true, {}});
  // Another user may make slv-<uid> first in a shared temporary folder; no
  // one else can make a folder in this user's home.
  if (const std::string home = HomeFolder(); !home.empty()) {
    candidates.push_back({home + "/.cache/selvarin", true, home + "/.cache"});
  }
  return candidates;
}

std::function<uid_t(const std::string&, uid_t)> g_folderOwner;

// The folder opened once, without following a link at its name, and checked
// through that descriptor: a folder of this user's that no one else may add
// to, remove from or replace a file in. O_PATH, so a folder of the user's
// that the user may not list still holds a lock file.
std::optional<LockFolder> OpenLockFolder(const std::string& path, bool report) {
  Descriptor fd(::open(path.c_str(), O_PATH | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC));
  if (fd.Get() < 0) {
    if (report) DebugLogf("lock folder %s cannot be opened (%s); passed over", path.c_str(), std::strerror(errno));
    return std::nullopt;
  }
  struct stat st {};
  const bool seen = ::fstat(fd.Get(), &st) == 0;
  const uid_t owner = g_folderOwner ? g_folderOwner(path, st.st_uid) : st.st_uid;
  if (!seen || !S_ISDIR(st.st_mode) || owner != ::geteuid() || (st.st_mode & (S_IWGRP | S_IWOTH)) != 0) {
    if (report) DebugLogf("lock folder %s is not this user's own; passed over", path.c_str());
    return std::nullopt;
  }
  return LockFolder{path, std::move(fd), st.st_dev, st.st_ino};
}

bool SameFolder(const LockFolder& a, const LockFolder& b) { return a.device == b.device && a.inode == b.inode; }

// Two names for one folder are one folder.
bool Among(const std::vector<LockFolder>& folders, const LockFolder& folder) {
  return std::any_of(folders.begin(), folders.end(), [&](const LockFolder& other) { return SameFolder(other, folder); });
}

// Every lock folder that passes, each once, in order; none is made.
std::vector<LockFolder> PassingFolders() {
  std::vector<LockFolder> folders;
  for (const Candidate& candidate : Candidates()) {
    std::optional<LockFolder> folder = OpenLockFolder(candidate.path, false);
    if (folder && !Among(folders, *folder)) folders.push_back(std::move(*folder));
  }
  return folders;
}

// A plain file of this user's in the folder; a link is not followed and a
// pipe never blocks the open. `why` says what stood in the way.
Descriptor OpenLockFile(const LockFolder& folder, const std::string& name, int flags, std::string* why) {
  Descriptor file(::openat(folder.fd.Get(), name.c_str(), flags | O_CLOEXEC | O_NOFOLLOW | O_NONBLOCK, 0600));
  if (file.Get() < 0) {
    *why = std::strerror(errno);
    return file;
  }
  struct stat st {};
  if (::fstat(file.Get(), &st) != 0 || !S_ISREG(st.st_mode) || st.st_uid != ::geteuid()) {
    *why = "not a plain file of this user's";
    return Descriptor();
  }
  return file;
}

struct flock WholeFile(short type) {
  struct flock range {};
  range.l_type = type;
  range.l_whence = SEEK_SET;
  return range;
}

// The kind of lock another open of the file holds on it: F_WRLCK for a
// running copy, F_RDLCK for someone only reading it, F_UNLCK for none.
short LockHeldOn(int file) {
  struct flock range = WholeFile(F_WRLCK);
  return ::fcntl(file, F_OFD_GETLK, &range) == 0 ? range.l_type : static_cast<short>(F_UNLCK);
}

bool WriteLockedIn(const LockFolder& folder, const std::string& name) {
  std::string why;
  const Descriptor file = OpenLockFile(folder, name, O_RDONLY, &why);
  return file.Get() >= 0 && LockHeldOn(file.Get()) == F_WRLCK;
}

enum class LockResult { kTaken, kHeldByACopy, kPassedOver };

LockResult LockIn(const LockFolder& folder, const std::string& name, int* taken) {
  const std::string path = folder.path + "/" + name;
  std::string why;
  Descriptor file = OpenLockFile(folder, name, O_RDWR | O_CREAT, &why);
  if (file.Get() < 0) {
    DebugLogf("lock file %s cannot be used (%s); passed over", path.c_str(), why.c_str());
    return LockResult::kPassedOver;
  }
  // One left readable lets another user open it and hold a read lock on it.
  ::fchmod(file.Get(), 0600);
  // A lock let go of between the two calls is tried again.
  short held = F_UNLCK;
  for (int attempt = 0; attempt < 3 && held != F_RDLCK; ++attempt) {
    struct flock range = WholeFile(F_WRLCK);
    if (::fcntl(file.Get(), F_OFD_SETLK, &range) == 0) {
      *taken = file.Release();
      return LockResult::kTaken;
    }
    if (errno != EAGAIN && errno != EACCES) {
      DebugLogf("lock file %s cannot be locked (%s); passed over", path.c_str(), std::strerror(errno));
      return LockResult::kPassedOver;
    }
    held = LockHeldOn(file.Get());
    if (held == F_WRLCK) return LockResult::kHeldByACopy;
  }
  DebugLogf(held == F_RDLCK ? "lock file %s is read-locked by someone, not a running copy; passed over"
                            : "lock file %s is locked and let go of again and again; passed over",
            path.c_str());
  return LockResult::kPassedOver;
}

// A copy that started while a folder before `taken` was read-locked holds
// its lock in a later one; whichever folder a start ends in, the one already
// running is found.
bool WriteLockedElsewhere(const LockFolder& taken, const std::string& name) {
  for (const LockFolder& folder : PassingFolders()) {
    if (!SameFolder(folder, taken) && WriteLockedIn(folder, name)) return true;
  }
  return false;
}

void MakeOwnFolder(const Candidate& candidate) {
  for (const std::string* path : {&candidate.parent, &candidate.path}) {
    if (path->empty() || ::mkdir(path->c_str(), 0700) == 0 || errno == EEXIST) continue;
    DebugLogf("lock folder %s cannot be made", path->c_str());
    return;
  }
}

}  // namespace

std::string AppLockName(const std::string& className, const std::string& title) {
  std::string name = className + "." + title + ".lock";
  for (char& c : name) {
    if (c == '/') c = '_';
  }
  return name;
}

bool TakeAppLock(const std::string& className, const std::string& title, int* fd) {
  *fd = -1;
  const std::string name = AppLockName(className, title);
  std::vector<LockFolder> tried;
  for (const Candidate& candidate : Candidates()) {
    if (candidate.own) MakeOwnFolder(candidate);
    std::optional<LockFolder> folder = OpenLockFolder(candidate.path, true);
    if (!folder || Among(tried, *folder)) continue;
    int file = -1;
    switch (LockIn(*folder, name, &file)) {
      case LockResult::kHeldByACopy:
        return false;
      case LockResult::kTaken:
        if (WriteLockedElsewhere(*folder, name)) {
          ::close(file);
          return false;
        }
        *fd = file;
        return true;
      case LockResult::kPassedOver:
        tried.push_back(std::move(*folder));
        break;
    }
  }
  DebugLog("no lock file can be held: this copy runs without the check for another");
  return true;
}

void SetLockFolderOwnerForTests(std::function<uid_t(const std::string& path, uid_t reported)> owner) {
  g_folderOwner = std::move(owner);
}

void ReleaseAppLock(int fd) {
  if (fd >= 0) ::close(fd);
}

bool AppLockIsHeld(const std::string& className, const std::string& title) {
  const std::string name = AppLockName(className, title);
  for (const LockFolder& folder : PassingFolders()) {
    if (WriteLockedIn(folder, name)) return true;
  }
  return false;
}

bool AppLockOfClassIsHeld(const std::string& className) {
  const std::string prefix = AppLockName(className, "");
  const std::string stem = prefix.substr(0, prefix.size() - 5);  // without ".lock"
  const auto matches = [&](const std::string& name) {
    return name.size() >= prefix.size() && name.compare(0, stem.size(), stem) == 0 &&
           name.compare(name.size() - 5, 5, ".lock") == 0;
  };
  for (const LockFolder& folder : PassingFolders()) {
    // Listed through the folder's own descriptor, as its files are opened.
    Descriptor readable(::openat(folder.fd.Get(), ".", O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    DIR* listing = readable.Get() >= 0 ? ::fdopendir(readable.Get()) : nullptr;
    if (listing == nullptr) continue;
    readable.Release();  // closedir closes it
    bool found = false;
    while (const dirent* entry = ::readdir(listing)) {
      if (matches(entry->d_name) && WriteLockedIn(folder, entry->d_name)) {
        found = true;
        break;
      }
    }
    ::closedir(listing);
    if (found) return true;
  }
  return false;
}

}  // namespace platform
