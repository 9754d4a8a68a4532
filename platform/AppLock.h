#pragma once
// The advisory lock that tells a running copy of a program: a file named after
// its window's class and title, write-locked by the copy for its whole run
// (an open-file-description lock, so asking about it takes nothing).
//
// The lock folders, in the order they are tried: SLV_LOCK_DIR,
// XDG_RUNTIME_DIR, this user's own folder "slv-<uid>" in TMPDIR, else in
// /tmp, and ".cache/selvarin" in the user's home (HOME, else the password
// database's); the own folders are made (mode 0700) only when a start
// reaches them. Only folders of this user's that no one else may write to
// pass: another user could otherwise stop, hang or stand in for this user's
// copy, and where another user made "slv-<uid>" first, the home folder holds
// the lock. Each folder is opened once and
// its lock file opened relative to that descriptor, so the folder checked is
// the folder used.
#include <sys/types.h>

#include <functional>
#include <string>

namespace platform {

// "<class>.<title>.lock", a slash in either made an underscore.
std::string AppLockName(const std::string& className, const std::string& title);

// Takes the lock for a starting copy, in the first lock folder whose lock
// file is a plain file of this user's that no one else has locked; the file
// is made 0600 there. False only when another copy holds a write lock on it
// (here or in any other lock folder); a read lock someone else holds is no
// running copy and passes that folder over. Otherwise *fd is the descriptor
// to keep for the run, or -1 when no folder can hold it (the copy runs
// unguarded rather than never).
bool TakeAppLock(const std::string& className, const std::string& title, int* fd);
void ReleaseAppLock(int fd);

// Whether a running copy write-locks the lock file of this class and title
// in any lock folder that passes. Nothing is taken, made or changed to find
// out, so asking never keeps a copy from starting.
bool AppLockIsHeld(const std::string& className, const std::string& title);

// The same for a copy of this class, whatever its title.
bool AppLockOfClassIsHeld(const std::string& className);

// Tests: the owner a lock folder is taken to have, given its path and the
// owner the system reports, so that a folder can be another user's without a
// second user. Empty: the system's.
void SetLockFolderOwnerForTests(std::function<uid_t(const std::string& path, uid_t reported)> owner);

}  // namespace platform
