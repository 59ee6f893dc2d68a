/*
 * Reads settings from config.ini in the program folder, and names a channel's play list file.
 */
#include "saver/rules/SaverSetting.h"

#include "files/AppDir.h"
#include "files/IniFile.h"

namespace palvina {

std::string ReadSaverSetting(std::string_view section, std::string_view key)
{
    return ReadIniValue(section, key, GetAppDir() + "config.ini");
}

std::string PlayListPath(const std::string& playFolder)
{
    return playFolder + "config.dll";
}

} // namespace palvina
