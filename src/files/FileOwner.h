#pragma once

#include <string>
#include <sys/stat.h>

namespace palvina {

// Owners of the files the programs write. Run as root (an installer, sudo), the programs must
// not leave root-owned files in a user's program folder: a replaced file keeps its owner and
// group, and a new file in a folder of another user takes that folder's owner and group.

// Gives the open file `fd` the owner and group of `replaced`, the file it is about to replace.
// Returns false on a failure other than "not permitted" (EPERM), which a user who may write
// but not give away the file meets and which leaves the file theirs.
bool KeepOwner(int fd, const struct stat& replaced);

// For a new file at `path` (open as `fd`): when the process runs as root and the folder that
// holds `path` belongs to another user, gives the file that folder's owner and group. Returns
// false on a failure other than EPERM; true when nothing was to be done.
bool TakeFolderOwner(int fd, const std::string& path);

// The same for a new file or folder named by its path (a symbolic link itself is not
// followed). Failures are ignored: for files made by copying, the owner is a courtesy.
void TakeFolderOwner(const std::string& path);

} // namespace palvina
