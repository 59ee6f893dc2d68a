/*
 * Single-value access to INI files: a read scans the whole file once through IniText::Lookup
 * without taking the write lock, while writes and erasures run as edits inside EditIniFile.
 */
#include "files/IniFile.h"

#include "files/AtomicFile.h"
#include "files/ContentLimits.h"
#include "files/Errors.h"
#include "files/IniBatch.h"
#include "files/IniText.h"

#include <sys/stat.h>

namespace palvina {

std::string ReadIniValue(std::string_view section, std::string_view key, const std::string& file)
{
    std::string bytes;
    if (!ReadWholeFile(file, bytes, kMaxIniFileBytes)) {
        return {};
    }
    return IniText::Lookup(bytes, section, key);
}

void WriteIniValue(std::string_view section, std::string_view key, std::string_view value, const std::string& file)
{
    EditIniFile(file, [&](IniText& text) {
        if (!text.setValue(section, key, value)) {
            // Throwing from inside the edit leaves the file untouched, since EditIniFile writes
            // only after the edit returns true.
            throw FileWriteError(file);
        }
        return true;
    });
}

void EraseIniSection(std::string_view section, const std::string& file)
{
    struct stat st {};
    if (stat(file.c_str(), &st) != 0) {
        return;  // nothing to erase, and no file is made
    }
    EditIniFile(file, [&](IniText& text) { return text.eraseSection(section); });
}

} // namespace palvina
