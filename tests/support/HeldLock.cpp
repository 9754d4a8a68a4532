/*
 * Opens the lock file, then tries both locks without blocking; closing the descriptor in the
 * destructor drops them.
 */
#include "tests/support/HeldLock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

namespace testsupport {

HeldLock::HeldLock(const std::filesystem::path& path, mode_t mode) {
  m_fd = ::open(path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, mode);
  if (m_fd < 0) return;
  struct flock range {};
  range.l_type = F_WRLCK;
  range.l_whence = SEEK_SET;
  // Held only if both succeed; flock is never tried when the fcntl lock fails.
  m_held = ::fcntl(m_fd, F_OFD_SETLK, &range) == 0 && ::flock(m_fd, LOCK_EX | LOCK_NB) == 0;
}

HeldLock::~HeldLock() {
  if (m_fd >= 0) ::close(m_fd);
}

}  // namespace testsupport
