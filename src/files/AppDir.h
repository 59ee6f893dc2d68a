#pragma once

#include <string>
#include <string_view>

namespace palvina {

// The program folder, with a trailing '/': the folder of the running executable, or, when
// that folder is an installation the user may not write to, the user's own folder filled from
// it (UserAppDir.h). Every settings, catalogue and picture file of the system lies in it or
// below it.
std::string GetAppDir();

// The folder of the running executable, with a trailing '/': where the program files are (the
// other program, the modules). The same as GetAppDir() for a folder that runs in place.
std::string GetProgramDir();

// The path unchanged when it already ends in '/', else with '/' appended.
std::string WithTrailingSlash(std::string_view path);

// Test use only: makes GetAppDir() and GetProgramDir() return `path` (passed through
// WithTrailingSlash) so a test can work in a folder of its own; an empty path restores the
// executable's folder.
void SetAppDirForTesting(const std::string& path);

// Test use only: makes GetProgramDir() alone return `path`, as for an installed copy whose
// files are kept in another folder; an empty path ends it.
void SetProgramDirForTesting(const std::string& path);

} // namespace palvina
