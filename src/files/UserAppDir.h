#pragma once

#include <string>

namespace palvina {

// The per-user program folder. An installed program folder (a package's /usr/lib/kestova/)
// is read-only to its users, and the programs write their settings, catalogues and pictures
// into their folder; such a user gets a folder of their own, filled from the installed one.

// The file an installation puts into its program folder: the programs then never write there,
// not even when run by root. It holds a line naming the installed version.
inline constexpr char kSystemInstallMarker[] = "system-install";

// The file in a per-user folder that records which installation filled it last (a copy of
// the installed folder's marker).
inline constexpr char kFilledFromStamp[] = "installed-from";

// True when the programs must keep their files in a per-user folder rather than in the
// program folder `programDir` (with a trailing '/'): the folder is not writable by this
// process, or it holds kSystemInstallMarker.
bool NeedsUserAppDir(const std::string& programDir);

// The per-user program folder with a trailing '/': $XDG_DATA_HOME/kestova/ when that variable
// is an absolute path, else $HOME/.local/share/kestova/; empty when neither is known.
std::string UserAppDirPath();

// Creates `userDir` with its parents and adds what it lacks of the installed folder
// `installedDir` (both with a trailing '/'): every folder, the settings and data files as
// copies, and the large read-only pictures (Images/Mask/, Images/Iframe/, Images/Skin/) as
// symbolic links to the installed files. Program files (executables, modules, the marker) stay
// in the installed folder. A file the user's folder already has is never replaced; a link whose
// installed file has gone is made again. When the installed folder holds the marker, the work
// is done once per installed version (the stamp kFilledFromStamp). Returns false when the
// folder cannot be made; single files that fail are skipped.
bool FillUserAppDir(const std::string& installedDir, const std::string& userDir);

} // namespace palvina
