#pragma once

#include "files/IniText.h"

#include <functional>
#include <string>

namespace palvina {

// Changes an INI-format file as one replacement: the file is read once, `edit` changes the
// text in memory and the result is written once through AtomicFileWriter, so a reader, a
// killed process or a full disk leaves the file either as it was or with every change. Several
// keys that belong together (an index and its count) are edited this way. A missing file
// starts empty (its folder must exist); one that exists but cannot be read, or is larger than
// kMaxIniFileBytes, throws FileWriteError. `edit` returns false to leave the file untouched;
// what it throws passes through, the file untouched. Every edit of the process holds one lock
// (WriteIniValue and EraseIniSection edit through this too).
void EditIniFile(const std::string& file, const std::function<bool(IniText& text)>& edit);

} // namespace palvina
