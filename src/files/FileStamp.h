#pragma once

#include <cstdint>
#include <string>

namespace palvina {

// A file as it was when looked at: something made from it ahead of time is used only while the
// file is unchanged (same path, size and last write time).
struct FileStamp {
    std::string path;
    std::int64_t size = -1;     // -1: no such regular file
    std::int64_t modified = 0;  // last write time, in the file clock's ticks
    bool operator==(const FileStamp&) const = default;
};

FileStamp StampFile(const std::string& path);

} // namespace palvina
