#pragma once

#include <string>
#include <string_view>

namespace palvina {

// A value of the settings file "config.ini" in the folder of the running program, read as text
// (empty when the file, the section or the key is missing). The screen saver only reads.
std::string ReadSaverSetting(std::string_view section, std::string_view key);

// The play list of the channel in `playFolder`: the folder + "config.dll", joined as they are
// (an empty folder names "config.dll" in the current folder).
std::string PlayListPath(const std::string& playFolder);

} // namespace palvina
