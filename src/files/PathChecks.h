#pragma once

#include <string>

namespace palvina {

// What lies at a path, as far as the callers need to know. Symbolic links count as what they
// point to; an empty path and every error (no access, a missing folder on the way) count as
// nothing there.

// Anything at all: a file, a folder or any other kind of entry.
bool PathExists(const std::string& path);

// Anything but a folder (a thumbnail that is on the disk need not be fetched again; a folder of
// its name is in the way, not the thumbnail).
bool NonFolderExists(const std::string& path);

// A regular file (a folder is not a picture, a play list or a desktop entry).
bool RegularFileExists(const std::string& path);

} // namespace palvina
