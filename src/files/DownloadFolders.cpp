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
    return fs::equivalent(folder, fs::path(other), error) && !error;
}

} // namespace

void RemoveLeftoverDownloads(const std::string& appDir, fs::file_time_type before)
{
    const fs::path root(appDir);
    RemoveTemporaryFiles(root / "Update", before);
    RemoveTemporaryFiles(root / "Images" / "Class", before);
    for (const char* classFolder : {"Illustrated", "Wallpaper", "Share"}) {
        for (const fs::path& folder : ChannelFolders(root / "Images" / classFolder)) {
            RemoveTemporaryFiles(folder, before);
        }
    }
}

void PruneSharedAlbums(const std::string& appDir, std::size_t keep, const std::string& spared1,
                       const std::string& spared2)
{
    std::vector<std::pair<fs::file_time_type, fs::path>> folders;
    for (const fs::path& folder : ChannelFolders(fs::path(appDir) / "Images" / "Share")) {
        std::error_code error;
        const fs::file_time_type changed = fs::last_write_time(folder, error);
        folders.emplace_back(error ? fs::file_time_type::min() : changed, folder);
    }
    std::sort(folders.begin(), folders.end());  // oldest first
    std::size_t left = folders.size();
    for (const auto& [changed, folder] : folders) {
        if (left <= keep) {
            break;
        }
        if (SameFolder(folder, spared1) || SameFolder(folder, spared2)) {
            continue;
        }
        std::error_code error;
        fs::remove_all(folder, error);
        --left;
    }
}

} // namespace palvina
