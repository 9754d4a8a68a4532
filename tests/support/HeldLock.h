#pragma once
// Holds a lock file as a running copy of the program holds it, from an open
// of its own: a write lock on the open file description, and the whole-file
// flock that earlier builds took, so a copy of either build meets it.
#include <sys/types.h>

#include <filesystem>

namespace testsupport {

class HeldLock {
 public:
  // Made with `mode` when missing.
  explicit HeldLock(const std::filesystem::path& path, mode_t mode = 0644);
  ~HeldLock();
  HeldLock(const HeldLock&) = delete;
  HeldLock& operator=(const HeldLock&) = delete;
  bool Held() const { return m_held; }

 private:
  int m_fd = -1;
  bool m_held = false;
};

}  // namespace testsupport
