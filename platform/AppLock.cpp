#include "platform/AppLock.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>

#include "platform/DebugLog.h"

namespace platform {
namespace {

const char* NonEmptyEnv(const char* name) {
  const char* value = std::getenv(name);
  return value != nullptr && *value != '\0' ? value : nullptr;
}

// A folder shared by all users would let another user's copy stop this
// user's, or be taken for it; hence one folder a user, made by that user.
std::string OwnFolder(bool make) {
  const char* tmp = NonEmptyEnv("TMPDIR");
  const std::string dir = std::string(tmp != nullptr ? tmp : "/tmp") + "/slv-" + std::to_string(::geteuid());
  if (make && ::mkdir(dir.c_str(), 0700) != 0 && errno != EEXIST) {
    DebugLogf("lock folder %s cannot be made", dir.c_str());
    return "";
  }
  struct stat st {};
  if (::lstat(dir.c_str(), &st) != 0) return "";
  if (!S_ISDIR(st.st_mode) || st.st_uid != ::geteuid()) {
    DebugLogf("lock folder %s is not this user's", dir.c_str());
    return "";
  }
  return dir;
}

struct flock WholeFile(short type) {
  struct flock range {};
  range.l_type = type;
  range.l_whence = SEEK_SET;
  return range;
}

}  // namespace

std::string AppLockFolder(bool make) {
  if (const char* dir = NonEmptyEnv("SLV_LOCK_DIR")) return dir;
  if (const char* dir = NonEmptyEnv("XDG_RUNTIME_DIR")) return dir;
  return OwnFolder(make);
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
  const std::string folder = AppLockFolder(true);
  if (folder.empty()) return true;
  const std::string path = folder + "/" + AppLockName(className, title);
  const int file = ::open(path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0600);
  if (file < 0) {
    DebugLogf("lock file %s cannot be opened", path.c_str());
    return false;
  }
  struct flock range = WholeFile(F_WRLCK);
  if (::fcntl(file, F_OFD_SETLK, &range) != 0) {
    ::close(file);
    return false;
  }
  *fd = file;
  return true;
}

void ReleaseAppLock(int fd) {
  if (fd >= 0) ::close(fd);
}

bool AppLockIsHeld(const std::string& path) {
  const int file = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
  // One this user cannot even read may well be a running copy's.
  if (file < 0) return errno != ENOENT;
  struct flock range = WholeFile(F_WRLCK);
  const bool held = ::fcntl(file, F_OFD_GETLK, &range) != 0 || range.l_type != F_UNLCK;
  ::close(file);
  return held;
}

}  // namespace platform
