#include "files/PathChecks.h"

#include <sys/stat.h>

namespace palvina {

namespace {

// The entry's kind in `st`; false when there is none or it cannot be looked at.
bool StatPath(const std::string& path, struct stat& st)
{
    return !path.empty() && stat(path.c_str(), &st) == 0;
}

} // namespace

bool PathExists(const std::string& path)
{
    struct stat st {};
    return StatPath(path, st);
}

bool NonFolderExists(const std::string& path)
{
    struct stat st {};
    return StatPath(path, st) && !S_ISDIR(st.st_mode);
}

bool RegularFileExists(const std::string& path)
{
    struct stat st {};
    return StatPath(path, st) && S_ISREG(st.st_mode);
}

} // namespace palvina
