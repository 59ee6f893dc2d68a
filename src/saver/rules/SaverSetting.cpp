#include "saver/rules/SaverSetting.h"

#include "files/AppDir.h"
#include "files/IniFile.h"

#include <sys/stat.h>

namespace palvina {

std::string ReadSaverSetting(std::string_view section, std::string_view key)
{
    return ReadIniValue(section, key, GetAppDir() + "config.ini");
}

std::string PlayListPath(const std::string& playFolder)
{
    return playFolder + "config.dll";
}

bool IsExistingFile(const std::string& path)
{
    struct stat st {};
    return !path.empty() && stat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode);
}

} // namespace palvina
