#pragma once

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <string>

namespace palvina {

// Housekeeping of the folders the download threads fill, so that what the content server sends
// does not pile up on the disk.

// Shared albums kept in Images/Share/ (folders 0 to 999): beyond this, the oldest go.
inline constexpr std::size_t kMaxSharedAlbumFolders = 20;

// Removes the temporary files of downloads ("<name>.XXXXXX", as AtomicFileWriter makes them)
// last written before `before`, from the folders downloads write to: Update/, Images/Class/ and
// each channel folder of Images/Illustrated/, Images/Wallpaper/ and Images/Share/. They are left
// by a process that ended in the middle of a download; newer ones may belong to a download that
// is running now. Errors are ignored.
void RemoveLeftoverDownloads(const std::string& appDir, std::filesystem::file_time_type before);

// Removes the oldest (by last change) numbered folders of Images/Share/ with their content until
// at most `keep` are left; the folders named in `spared` (full paths, with or without a trailing
// '/') are never removed. Errors are ignored.
void PruneSharedAlbums(const std::string& appDir, std::size_t keep, const std::string& spared1,
                       const std::string& spared2);

// The bytes of the regular files in the folders downloads write to (those RemoveLeftoverDownloads
// cleans): what the content server has made the player store so far. Errors count as nothing.
std::uint64_t DownloadedBytes(const std::string& appDir);

} // namespace palvina
