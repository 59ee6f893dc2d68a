/*
 * Records a file's path, byte size and last write time; the path is always set, and size stays -1
 * when the path is empty, names no regular file or a read fails.
 */
#include "files/FileStamp.h"

#include <filesystem>
#include <system_error>

namespace palvina {

FileStamp StampFile(const std::string& path)
{
    FileStamp stamp;
    stamp.path = path;
    std::error_code error;
    if (path.empty() || !std::filesystem::is_regular_file(path, error)) {
        return stamp;
    }
    const auto size = std::filesystem::file_size(path, error);
    if (error) {
        return stamp;
    }
    const auto modified = std::filesystem::last_write_time(path, error);
    if (error) {
        return stamp;
    }
    stamp.size = static_cast<std::int64_t>(size);
    stamp.modified = static_cast<std::int64_t>(modified.time_since_epoch().count());
    return stamp;
}

} // namespace palvina
