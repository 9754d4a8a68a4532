/*
 * Carries out whole-file operations with POSIX calls, and each public method first passes through
 * Begin, which reports the call to the observer and counts it so that a chosen call fails on
 * purpose. Most failing calls return at once without touching the disk. Copy and WriteAtomic
 * instead write half their bytes, report each part they reach, then set ENOSPC and delete what
 * they wrote. Fd closes its descriptor on scope exit, and WriteAll and CopyContent retry
 * interrupted and partial system calls.
 */
#include "platform/FileOperations.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <functional>
#include <vector>

#include "platform/DebugLog.h"

namespace platform {
namespace {

class Fd {
 public:
  explicit Fd(int fd) : m_fd(fd) {}
  ~Fd() {
    if (m_fd >= 0) ::close(m_fd);
  }
  Fd(const Fd&) = delete;
  Fd& operator=(const Fd&) = delete;
  int Get() const { return m_fd; }
  // Closing reports the last write errors of some file systems.
  bool Close() {
    const int fd = m_fd;
    m_fd = -1;
    // The descriptor is forgotten before closing, so the destructor never closes it a second time,
    // whatever close returns.
    return ::close(fd) == 0;
  }

 private:
  int m_fd;
};

bool WriteAll(int fd, const char* bytes, size_t count) {
  while (count > 0) {
    const ssize_t n = ::write(fd, bytes, count);
    if (n < 0 && errno == EINTR) continue;
    // A write that moves no bytes counts as a failure, so the loop cannot spin forever.
    if (n <= 0) return false;
    bytes += n;
    count -= static_cast<size_t>(n);
  }
  return true;
}

using PartSeen = std::function<void(FileOperations::Part)>;

// Copies the whole content, a half of `size` first; with `stopAt` set, fails
// after that many bytes.
bool CopyContent(int from, int to, long long size, long long stopAt, const PartSeen& seen) {
  std::vector<char> buffer(1 << 16);
  long long written = 0;
  for (;;) {
    // These are the bytes still short of the halfway mark. While that number is positive, a read
    // asks for no more, so kHalfWritten falls on a read boundary. For a size of 10 the first read
    // asks for 5, and later reads ask for the whole buffer.
    const long long half = size / 2 - written;
    const size_t ask = half > 0 && half < static_cast<long long>(buffer.size()) ? static_cast<size_t>(half)
                                                                               : buffer.size();
    const ssize_t n = ::read(from, buffer.data(), ask);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) return false;
    if (n == 0) return true;
    size_t count = static_cast<size_t>(n);
    // With stopAt = 5 and a first read of 5 bytes, 0 + 5 >= 5 holds, so exactly 5 bytes are
    // written and the copy fails with ENOSPC before the halfway point is reported.
    const bool stop = stopAt >= 0 && written + n >= stopAt;
    if (stop) count = static_cast<size_t>(stopAt - written);
    if (!WriteAll(to, buffer.data(), count)) return false;
    if (stop) {
      errno = ENOSPC;
      return false;
    }
    if (written < size / 2 && written + n >= size / 2) seen(FileOperations::Part::kHalfWritten);
    written += n;
  }
}

bool CopyFlushed(const std::string& from, const std::string& to, bool fail, const PartSeen& seen) {
  Fd source(::open(from.c_str(), O_RDONLY | O_CLOEXEC));
  struct stat st{};
  // Only a regular file is copied, and the size from this fstat sets both the halfway mark and the
  // failure point.
  if (source.Get() < 0 || ::fstat(source.Get(), &st) != 0 || !S_ISREG(st.st_mode)) return false;
  // A new file: anything at the name (a hard link to another's file, a link
  // planted since the name was found free) is never written through.
  Fd target(::open(to.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600));
  if (target.Get() < 0) {
    DebugLogf("cannot create %s: %s", to.c_str(), std::strerror(errno));
    return false;
  }
  seen(FileOperations::Part::kMade);
  const long long stopAt = fail ? static_cast<long long>(st.st_size / 2) : -1;
  bool ok = CopyContent(source.Get(), target.Get(), st.st_size, stopAt, seen);
  if (ok) seen(FileOperations::Part::kWritten);
  // Each step runs only if the one before it succeeded. A failing call on an empty source reaches
  // here with every byte copied and still fails through !fail.
  ok = ok && ::fchmod(target.Get(), st.st_mode & 0777) == 0 && ::fsync(target.Get()) == 0 && target.Close() && !fail;
  if (fail) errno = ENOSPC;
  if (!ok) {
    DebugLogf("cannot copy %s to %s: %s", from.c_str(), to.c_str(), std::strerror(errno));
    ::unlink(to.c_str());
  }
  return ok;
}

}  // namespace

bool FileOperations::Begin(Op op, const std::string& a, const std::string& b) {
  if (m_observer) m_observer(op, a, b);
  const size_t i = Index(op);
  // m_allCalls advances only while FailFrom is set, so after FailFrom(3) the third call and every
  // later call of any kind fails.
  const bool failFrom = m_failFrom > 0 && ++m_allCalls >= m_failFrom;
  // Each call's count is raised even when FailFrom already makes it fail. A zero in m_failAt never
  // matches, since counts start at 1. FailCall(Rename, 2) makes only the second Rename fail.
  return ++m_calls[i] == m_failAt[i] || failFrom;
}

bool FileOperations::IsRegularFile(const std::string& path) {
  if (Begin(Op::IsRegularFile, path, "")) return false;
  struct stat st{};
  return ::stat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode) && ::access(path.c_str(), R_OK) == 0;
}

bool FileOperations::Exists(const std::string& path) {
  if (Begin(Op::Exists, path, "")) return false;
  struct stat st{};
  return ::lstat(path.c_str(), &st) == 0;
}

FileOperations::Kind FileOperations::Read(const std::string& path,
                                         const std::function<void(const char*, size_t)>& consume) {
  if (Begin(Op::Read, path, "")) return Kind::Other;
  struct stat st{};
  // A missing path, or one under something that is not a folder, is Missing; any other lstat
  // failure is Other.
  if (::lstat(path.c_str(), &st) != 0) return errno == ENOENT || errno == ENOTDIR ? Kind::Missing : Kind::Other;
  if (S_ISLNK(st.st_mode)) {
    // The buffer is one byte over the size lstat reported, so a full buffer shows that the target
    // grew.
    std::vector<char> text(static_cast<size_t>(st.st_size) + 1);
    const ssize_t n = ::readlink(path.c_str(), text.data(), text.size());
    // A link changed since lstat (longer now) is not read in part.
    if (n < 0 || static_cast<size_t>(n) >= text.size()) return Kind::Other;
    consume(text.data(), static_cast<size_t>(n));
    return Kind::Link;
  }
  // Not blocking: a named pipe put there since would wait for a writer.
  Fd file(::open(path.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC));
  // O_NOFOLLOW makes the open fail if a link was swapped in since lstat, and fstat rechecks the
  // kind of what was actually opened.
  if (file.Get() < 0 || ::fstat(file.Get(), &st) != 0 || !S_ISREG(st.st_mode)) return Kind::Other;
  std::vector<char> buffer(1 << 16);
  for (;;) {
    const ssize_t n = ::read(file.Get(), buffer.data(), buffer.size());
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) return Kind::Other;
    if (n == 0) return Kind::File;
    consume(buffer.data(), static_cast<size_t>(n));
  }
}

bool FileOperations::Copy(const std::string& from, const std::string& to) {
  // Unlike the other methods, a failing Copy is not cut short here: CopyFlushed makes and
  // half-fills the target, then removes it.
  const bool fail = Begin(Op::Copy, from, to);
  return CopyFlushed(from, to, fail, [&](Part part) {
    if (m_partObserver) m_partObserver(Op::Copy, part, to);
  });
}

bool FileOperations::Rename(const std::string& from, const std::string& to) {
  if (Begin(Op::Rename, from, to)) return false;
  if (::rename(from.c_str(), to.c_str()) == 0) return true;
  DebugLogf("cannot rename %s to %s: %s", from.c_str(), to.c_str(), std::strerror(errno));
  return false;
}

bool FileOperations::Remove(const std::string& path) {
  if (Begin(Op::Remove, path, "")) return false;
  if (::unlink(path.c_str()) == 0) return true;
  DebugLogf("cannot remove %s: %s", path.c_str(), std::strerror(errno));
  return false;
}

bool FileOperations::MakeFolder(const std::string& path) {
  if (Begin(Op::MakeFolder, path, "")) return false;
  struct stat st{};
  if (::stat(path.c_str(), &st) == 0 && S_ISDIR(st.st_mode)) return true;
  if (::mkdir(path.c_str(), 0755) == 0 || errno == EEXIST) return true;
  DebugLogf("cannot create the folder %s: %s", path.c_str(), std::strerror(errno));
  return false;
}

namespace {

// "a/b" gives "a", "/x" gives "/", and a bare name gives ".".
std::string FolderOf(const std::string& path) {
  const size_t slash = path.rfind('/');
  if (slash == std::string::npos) return ".";
  return slash == 0 ? "/" : path.substr(0, slash);
}

bool SyncFolder(const std::string& folder) {
  Fd dir(::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
  return dir.Get() >= 0 && ::fsync(dir.Get()) == 0;
}

}  // namespace

bool FileOperations::WriteAtomic(const std::string& path, const void* bytes, size_t count) {
  const bool fail = Begin(Op::WriteAtomic, path, "");
  const std::string temp = path + ".tmp";
  // A new file of our own: a link planted under the temporary's name is
  // replaced, never written through.
  ::unlink(temp.c_str());
  Fd file(::open(temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0644));
  if (file.Get() < 0) {
    DebugLogf("cannot create %s: %s", temp.c_str(), std::strerror(errno));
    return false;
  }
  const auto seen = [&](Part part) {
    if (m_partObserver) m_partObserver(Op::WriteAtomic, part, temp);
  };
  seen(Part::kMade);
  // A failing call writes half, as a full disk would.
  const char* text = static_cast<const char*>(bytes);
  // For count = 5, two bytes go first and the other three after the halfway point; a failing call
  // never writes the second part.
  bool ok = WriteAll(file.Get(), text, count / 2);
  if (ok) seen(Part::kHalfWritten);
  ok = ok && !fail && WriteAll(file.Get(), text + count / 2, count - count / 2);
  if (ok) seen(Part::kWritten);
  ok = ok && ::fsync(file.Get()) == 0;
  ok = file.Close() && ok;
  if (fail) errno = ENOSPC;
  // The rename happens only after the flush, so path holds either its old content or all of the
  // new bytes.
  if (ok && ::rename(temp.c_str(), path.c_str()) == 0) {
    // A failed flush of the folder only leaves the rename less durable.
    SyncFolder(FolderOf(path));
    return true;
  }
  DebugLogf("cannot write %s: %s", path.c_str(), std::strerror(errno));
  ::unlink(temp.c_str());
  return false;
}

bool FileOperations::FlushFolder(const std::string& folder) {
  if (Begin(Op::FlushFolder, folder, "")) return false;
  if (SyncFolder(folder)) return true;
  DebugLogf("cannot flush the folder %s: %s", folder.c_str(), std::strerror(errno));
  return false;
}

}  // namespace platform
