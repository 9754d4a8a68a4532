#pragma once
// The advisory lock that tells a running copy of a program: a file named after
// its window's class and title, write-locked by the copy for its whole run
// (an open-file-description lock, so asking about it takes nothing).
#include <string>

namespace platform {

// Folder of the lock files: SLV_LOCK_DIR, else XDG_RUNTIME_DIR, else this
// user's own folder "slv-<uid>" (mode 0700) in TMPDIR, else in /tmp. Empty
// when that folder is not this user's, or does not exist and `make` is false.
std::string AppLockFolder(bool make);

// "<class>.<title>.lock", a slash in either made an underscore.
std::string AppLockName(const std::string& className, const std::string& title);

// Takes the lock for a starting copy. False when another copy holds it or
// the file cannot be opened; otherwise *fd is the descriptor to keep for the
// run, or -1 when this user has no lock folder to hold it in (the copy runs
// unguarded rather than never).
bool TakeAppLock(const std::string& className, const std::string& title, int* fd);
void ReleaseAppLock(int fd);

// Whether some copy holds the lock file at `path`; it is never taken to find
// out, so asking never keeps a copy from starting.
bool AppLockIsHeld(const std::string& path);

}  // namespace platform
