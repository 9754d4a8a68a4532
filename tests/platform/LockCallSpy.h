#pragma once
// Runs a hook right after each file-lock call (flock, and fcntl's lock
// commands) that this thread makes while the spy lives, so a test acts at the
// very moment between two of the code's lock calls, whatever the machine's
// load. The test program's own flock and fcntl stand in for the C library's.
#include <functional>

namespace testsupport {

class LockCallSpy {
 public:
  explicit LockCallSpy(std::function<void()> hook);
  ~LockCallSpy();
  LockCallSpy(const LockCallSpy&) = delete;
  LockCallSpy& operator=(const LockCallSpy&) = delete;
  // Lock calls caught so far.
  int Calls() const { return m_calls; }

  // Called by the stand-ins after each lock call.
  static void AfterLockCall();

 private:
  std::function<void()> m_hook;
  int m_calls = 0;
  bool m_inHook = false;
};

}  // namespace testsupport
