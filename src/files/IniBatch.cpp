#include "files/IniBatch.h"

#include "files/AtomicFile.h"
#include "files/ContentLimits.h"
#include "files/Errors.h"

#include <mutex>
#include <sys/stat.h>

namespace palvina {

namespace {

// The lock every read-modify-write of an INI file in this process holds.
std::mutex& IniWriteMutex()
{
    static std::mutex mutex;
    return mutex;
}

} // namespace

void EditIniFile(const std::string& file, const std::function<bool(IniText& text)>& edit)
{
    std::lock_guard lock(IniWriteMutex());
    std::string bytes;
    if (!ReadWholeFile(file, bytes, kMaxIniFileBytes)) {
        // A file that is there but cannot be read (or is too large to read) is not replaced as
        // if it were empty.
        struct stat st {};
        if (stat(file.c_str(), &st) == 0) {
            throw FileWriteError(file);
        }
        bytes.clear();
    }
    IniText text(bytes);
    if (edit(text)) {
        WriteFileAtomically(file, text.bytes());
    }
}

} // namespace palvina
