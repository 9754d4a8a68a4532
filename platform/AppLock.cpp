#include "platform/AppLock.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <cstring>

#include "platform/DebugLog.h"

namespace platform {
namespace {

const char* NonEmptyEnv(const char* name) {
  const char* value = std::getenv(name);
  return value != nullptr && *value != '\0' ? value : nullptr;
}

// Not a link, and no one but this user may add, remove or replace a file in
// it.
bool IsOwnFolder(const std::string& dir) {
  struct stat st {};
  return ::lstat(dir.c_str(), &st) == 0 && S_ISDIR(st.st_mode) && st.st_uid == ::geteuid() &&
         (st.st_mode & (S_IWGRP | S_IWOTH)) == 0;
}

std::string OwnFolder(bool make) {
  const char* tmp = NonEmptyEnv("TMPDIR");
  const std::string dir = std::string(tmp != nullptr ? tmp : "/tmp") + "/slv-" + std::to_string(::geteuid());
  if (make && ::mkdir(dir.c_str(), 0700) != 0 && errno != EEXIST) {
    DebugLogf("lock folder %s cannot be made", dir.c_str());
    return "";
  }
  return dir;
}

// A plain file of this user's; a link is not followed and a pipe never
// blocks the open. `why` says what stood in the way.
int OpenLockFile(const std::string& path, int flags, std::string* why) {
  const int file = ::open(path.c_str(), flags | O_CLOEXEC | O_NOFOLLOW | O_NONBLOCK, 0600);
  if (file < 0) {
    *why = std::strerror(errno);
    return -1;
  }
  struct stat st {};
  if (::fstat(file, &st) != 0 || !S_ISREG(st.st_mode) || st.st_uid != ::geteuid()) {
    ::close(file);
    *why = "not a plain file of this user's";
    return -1;
  }
  return file;
}

struct flock WholeFile(short type) {
  struct flock range {};
  range.l_type = type;
  range.l_whence = SEEK_SET;
  return range;
}

}  // namespace

std::vector<std::string> AppLockFolders(bool make) {
  std::vector<std::string> candidates;
  for (const char* name : {"SLV_LOCK_DIR", "XDG_RUNTIME_DIR"}) {
    if (const char* dir = NonEmptyEnv(name)) candidates.emplace_back(dir);
  }
  candidates.push_back(OwnFolder(make));
  std::vector<std::string> folders;
  for (const std::string& dir : candidates) {
    if (dir.empty() || std::find(folders.begin(), folders.end(), dir) != folders.end()) continue;
    if (IsOwnFolder(dir)) {
      folders.push_back(dir);
    } else if (make) {
      DebugLogf("lock folder %s is not this user's own; passed over", dir.c_str());
    }
  }
  return folders;
}

std::string AppLockName(const std::string& className, const std::string& title) {
  std::string name = className + "." + title + ".lock";
  for (char& c : name) {
    if (c == '/') c = '_';
  }
  return name;
}

bool TakeAppLock(const std::string& className, const std::string& title, int* fd) {
  *fd = -1;
  for (const std::string& folder : AppLockFolders(true)) {
    const std::string path = folder + "/" + AppLockName(className, title);
    std::string why;
    const int file = OpenLockFile(path, O_RDWR | O_CREAT, &why);
    if (file < 0) {
      DebugLogf("lock file %s cannot be used (%s); passed over", path.c_str(), why.c_str());
      continue;
    }
    struct flock range = WholeFile(F_WRLCK);
    if (::fcntl(file, F_OFD_SETLK, &range) == 0) {
      *fd = file;
      return true;
    }
    const int error = errno;
    ::close(file);
    if (error == EAGAIN || error == EACCES) return false;
    DebugLogf("lock file %s cannot be locked (%s); passed over", path.c_str(), std::strerror(error));
  }
  DebugLog("no lock file can be held: this copy runs without the check for another");
  return true;
}

void ReleaseAppLock(int fd) {
  if (fd >= 0) ::close(fd);
}

bool AppLockIsHeld(const std::string& path) {
  std::string why;
  const int file = OpenLockFile(path, O_RDONLY, &why);
  if (file < 0) return false;
  struct flock range = WholeFile(F_WRLCK);
  const bool held = ::fcntl(file, F_OFD_GETLK, &range) == 0 && range.l_type != F_UNLCK;
  ::close(file);
  return held;
}

}  // namespace platform
