/*
 * Stands in for the C library's flock and fcntl: each makes the raw system call, then, for flock
 * and for fcntl's lock commands, lets the spy registered on the calling thread count the call and
 * run its hook. A spy registers itself in a thread-local pointer when built and clears it when
 * destroyed.
 */
#include "tests/platform/LockCallSpy.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <cerrno>
#include <cstdarg>

namespace testsupport {
namespace {

thread_local LockCallSpy* t_spy = nullptr;

bool IsLockCommand(int cmd) {
  switch (cmd) {
    case F_GETLK:
    case F_SETLK:
    case F_SETLKW:
    case F_OFD_GETLK:
    case F_OFD_SETLK:
    case F_OFD_SETLKW:
      return true;
    default:
      return false;
  }
}

}  // namespace

LockCallSpy::LockCallSpy(std::function<void()> hook) : m_hook(std::move(hook)) { t_spy = this; }

LockCallSpy::~LockCallSpy() { t_spy = nullptr; }

void LockCallSpy::AfterLockCall() {
  LockCallSpy* spy = t_spy;
  if (spy == nullptr || spy->m_inHook) return;  // the hook's own calls run plainly
  // The hook's own calls may change errno, so it is restored to what the caller's lock call left.
  const int savedErrno = errno;
  spy->m_inHook = true;
  ++spy->m_calls;
  spy->m_hook();
  spy->m_inHook = false;
  errno = savedErrno;
}

}  // namespace testsupport

extern "C" int flock(int fd, int operation) noexcept {
  const int result = static_cast<int>(::syscall(SYS_flock, fd, operation));
  testsupport::LockCallSpy::AfterLockCall();
  return result;
}

extern "C" int fcntl(int fd, int cmd, ...) {
  va_list args;
  va_start(args, cmd);
  void* arg = va_arg(args, void*);
  va_end(args);
  const int result = static_cast<int>(::syscall(SYS_fcntl, fd, cmd, arg));
  if (testsupport::IsLockCommand(cmd)) testsupport::LockCallSpy::AfterLockCall();
  return result;
}
