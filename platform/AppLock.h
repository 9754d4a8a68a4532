#pragma once
// The advisory lock that tells a running copy of a program: a file named after
// its window's class and title, write-locked by the copy for its whole run
// (an open-file-description lock, so asking about it takes nothing).
#include <string>
#include <vector>

namespace platform {

// The folders a lock file may lie in, in the order they are tried:
// SLV_LOCK_DIR, XDG_RUNTIME_DIR, and this user's own folder "slv-<uid>"
// (mode 0700, made when `make`) in TMPDIR, else in /tmp. Only folders of
// this user's that no one else may write to are listed: another user could
// otherwise stop, hang or stand in for this user's copy.
std::vector<std::string> AppLockFolders(bool make);

// "<class>.<title>.lock", a slash in either made an underscore.
std::string AppLockName(const std::string& className, const std::string& title);

// Takes the lock for a starting copy, in the first of the folders whose lock
// file is a plain file of this user's. False only when another copy holds
// it; otherwise *fd is the descriptor to keep for the run, or -1 when no
// folder can hold it (the copy runs unguarded rather than never).
bool TakeAppLock(const std::string& className, const std::string& title, int* fd);
void ReleaseAppLock(int fd);

// Whether a copy holds the lock file at `path`, a plain file of this
// user's; it is never taken to find out, so asking never keeps a copy from
// starting.
bool AppLockIsHeld(const std::string& path);

}  // namespace platform
