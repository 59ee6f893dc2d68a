/*
 * Lists where downloads land under an application folder, then cleans, measures or prunes those
 * folders. DownloadFolders gives Update/, Images/Class/ and the digit-named sub-folders of three
 * image class folders, and RemoveLeftoverDownloads and DownloadedBytes walk each of those one
 * level deep. Every filesystem call takes an error_code, so a missing or unreadable folder or
 * entry is skipped instead of thrown.
 */
#include "files/DownloadFolders.h"

#include <algorithm>
#include <cctype>
#include <string_view>
#include <system_error>
#include <utility>
#include <vector>

namespace palvina {

namespace fs = std::filesystem;

namespace {

// "<name>.XXXXXX": a name, a dot and mkstemp's six letters or digits.
bool IsTemporaryName(std::string_view name)
{
    // Example: "a.jpg.Ab12cD" has 12 bytes and its dot at index 5 (12 - 7); at least one byte must
    // come before the dot, hence the minimum of 8.
    if (name.size() < 8 || name[name.size() - 7] != '.') {
        return false;
    }
    return std::all_of(name.end() - 6, name.end(), [](char c) { return std::isalnum(static_cast<unsigned char>(c)); });
}

void RemoveTemporaryFiles(const fs::path& folder, fs::file_time_type before)
{
    std::error_code error;
    for (fs::directory_iterator it(folder, error), end; !error && it != end; it.increment(error)) {
        std::error_code entryError;
        // A failed time read sets entryError and is caught by the last test, so a file whose age
        // is unknown is kept; only files strictly older than `before` are removed.
        if (it->is_regular_file(entryError) && IsTemporaryName(it->path().filename().string())
            && it->last_write_time(entryError) < before && !entryError) {
            fs::remove(it->path(), entryError);
        }
    }
}

// The numbered sub-folders of a class folder.
std::vector<fs::path> ChannelFolders(const fs::path& classFolder)
{
    std::vector<fs::path> folders;
    std::error_code error;
    for (fs::directory_iterator it(classFolder, error), end; !error && it != end; it.increment(error)) {
        const std::string name = it->path().filename().string();
        std::error_code entryError;
        // Only names made of digits qualify ("0" or "007", not "12a"); is_directory follows links,
        // so links to folders are excluded by the separate symlink test.
        if (!name.empty() && std::all_of(name.begin(), name.end(), [](char c) { return c >= '0' && c <= '9'; })
            && it->is_directory(entryError) && !it->is_symlink(entryError)) {
            folders.push_back(it->path());
        }
    }
    return folders;
}

bool SameFolder(const fs::path& folder, const std::string& other)
{
    if (other.empty()) {
        return false;
    }
    std::error_code error;
    // equivalent compares the files themselves, so a spared path with a trailing '/' or another
    // spelling still matches; a missing path gives an error and false.
    return fs::equivalent(folder, fs::path(other), error) && !error;
}

// Update/, Images/Class/ and every channel folder: where downloads write.
std::vector<fs::path> DownloadFolders(const fs::path& root)
{
    std::vector<fs::path> folders{root / "Update", root / "Images" / "Class"};
    for (const char* classFolder : {"Illustrated", "Wallpaper", "Share"}) {
        for (fs::path& folder : ChannelFolders(root / "Images" / classFolder)) {
            folders.push_back(std::move(folder));
        }
    }
    return folders;
}

} // namespace

void RemoveLeftoverDownloads(const std::string& appDir, fs::file_time_type before)
{
    for (const fs::path& folder : DownloadFolders(fs::path(appDir))) {
        RemoveTemporaryFiles(folder, before);
    }
}

std::uint64_t DownloadedBytes(const std::string& appDir)
{
    std::uint64_t total = 0;
    for (const fs::path& folder : DownloadFolders(fs::path(appDir))) {
        std::error_code error;
        for (fs::directory_iterator it(folder, error), end; !error && it != end; it.increment(error)) {
            std::error_code entryError;
            // Only the top level of each folder counts, temporary files included; sub-folders are
            // not entered.
            if (it->is_regular_file(entryError)) {
                const std::uintmax_t size = it->file_size(entryError);
                total += entryError ? 0 : size;
            }
        }
    }
    return total;
}

void PruneSharedAlbums(const std::string& appDir, std::size_t keep, const std::string& spared1,
                       const std::string& spared2)
{
    std::vector<std::pair<fs::file_time_type, fs::path>> folders;
    for (const fs::path& folder : ChannelFolders(fs::path(appDir) / "Images" / "Share")) {
        std::error_code error;
        const fs::file_time_type changed = fs::last_write_time(folder, error);
        // A folder whose time cannot be read sorts as the oldest and is removed first.
        folders.emplace_back(error ? fs::file_time_type::min() : changed, folder);
    }
    std::sort(folders.begin(), folders.end());  // oldest first
    std::size_t left = folders.size();
    for (const auto& [changed, folder] : folders) {
        if (left <= keep) {
            break;
        }
        // Spared folders are skipped but still counted in `left`: with 23 folders, keep 20 and the
        // oldest spared, the second, third and fourth oldest are removed.
        if (SameFolder(folder, spared1) || SameFolder(folder, spared2)) {
            continue;
        }
        std::error_code error;
        fs::remove_all(folder, error);
        --left;
    }
}

} // namespace palvina
