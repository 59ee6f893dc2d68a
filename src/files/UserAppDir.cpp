/*
 * Decides whether the programs need a per-user folder, finds where it lies from the environment,
 * and fills it from the installed folder. FillUserAppDir walks the installed tree recursively,
 * skips top-level program files, and hands each other entry to AddMissing. AddMissing makes
 * folders, copies files or links the picture folders' files, and takes ownership of what it made.
 * After a walk, the installed marker's text is written as a stamp in the user folder, so a later
 * call that finds the same text returns before walking. Paths are joined as strings, which is why
 * both folders need their trailing '/'.
 */
#include "files/UserAppDir.h"

#include "files/AppDir.h"
#include "files/FileOwner.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string_view>
#include <unistd.h>

namespace palvina {

namespace fs = std::filesystem;

namespace {

// Folders whose delivered files the programs only read: linked, not copied.
constexpr std::string_view kLinkedFolders[] = {"Images/Mask/", "Images/Iframe/", "Images/Skin/"};

// Matches by prefix of the relative path, trailing slash included: "Images/Skin/a.png" matches,
// "Images/Skins/a.png" does not. Folders also match, but AddMissing handles folders before it
// asks.
bool IsLinkedFile(std::string_view relative)
{
    for (std::string_view folder : kLinkedFolders) {
        if (relative.starts_with(folder)) {
            return true;
        }
    }
    return false;
}

// Files of the top level that belong to the installation itself.
bool IsProgramFile(const fs::directory_entry& entry, std::string_view relative)
{
    // Any slash means a nested entry. Top-level folders get a trailing '/' from the caller, so
    // they also land here and are never program files.
    if (relative.find('/') != std::string_view::npos) {
        return false;
    }
    if (relative == kSystemInstallMarker || relative == kFilledFromStamp || relative.ends_with(".so")) {
        return true;
    }
    std::error_code error;
    // Any other top-level file with the owner-execute bit counts as a program. When its status
    // cannot be read, it counts as data and is copied.
    const fs::perms perms = entry.status(error).permissions();
    return !error && (perms & fs::perms::owner_exec) != fs::perms::none;
}

std::string ReadSmallFile(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    std::string text;
    // The marker is one line; more is not a marker we wrote.
    text.resize(256);
    in.read(text.data(), static_cast<std::streamsize>(text.size()));
    // gcount is what was actually read, so a 12-byte marker gives 12 characters. A file that
    // cannot be opened gives "".
    text.resize(static_cast<std::size_t>(in.gcount()));
    return text;
}

// True when `path` holds nothing usable: no entry at all, or a link whose target has gone.
bool IsMissing(const fs::path& path)
{
    std::error_code error;
    // symlink_status looks at the link itself, so a dangling link still exists here. An error
    // reading it counts as missing.
    const fs::file_status link = fs::symlink_status(path, error);
    if (error || !fs::exists(link)) {
        return true;
    }
    // The second exists follows the link, and is false when its target has gone.
    return fs::is_symlink(link) && !fs::exists(path, error);
}

void AddMissing(const fs::directory_entry& entry, const fs::path& target, std::string_view relative)
{
    std::error_code error;
    if (entry.is_directory(error)) {
        // create_directory returns false for a folder that is already there, so ownership is taken
        // only for folders made now.
        if (fs::create_directory(target, error)) {
            TakeFolderOwner(target.string());
        }
        return;
    }
    // Entries that are neither folders nor regular files are skipped, and anything usable at the
    // target is kept as it is.
    if (!entry.is_regular_file(error) || !IsMissing(target)) {
        return;
    }
    fs::remove(target, error);  // a dangling link
    if (IsLinkedFile(relative)) {
        // The link points to entry.path(), the path as the iterator built it from installedDir.
        fs::create_symlink(entry.path(), target, error);
    } else {
        fs::copy_file(entry.path(), target, error);
        if (!error) {
            // Installed files are read-only; the user's copy is theirs to change.
            fs::permissions(target, fs::perms::owner_read | fs::perms::owner_write, fs::perm_options::add, error);
        }
    }
    // error holds the last step's result (the link, or the copy and its permissions). Ownership is
    // taken only when that step succeeded.
    if (!error) {
        TakeFolderOwner(target.string());
    }
}

} // namespace

bool NeedsUserAppDir(const std::string& programDir)
{
    // Any failure of access, not only a missing write bit, calls for a user folder. Otherwise only
    // the marker decides, and an error from exists reads as no marker.
    if (access(programDir.c_str(), W_OK) != 0) {
        return true;
    }
    std::error_code error;
    return fs::exists(programDir + kSystemInstallMarker, error);
}

std::string UserAppDirPath()
{
    const char* data = std::getenv("XDG_DATA_HOME");
    // Only an absolute value counts. An unset, empty or relative variable falls through to the
    // next choice.
    if (data && data[0] == '/') {
        return WithTrailingSlash(data) + "kestova/";
    }
    const char* home = std::getenv("HOME");
    if (home && home[0] == '/') {
        return WithTrailingSlash(home) + ".local/share/kestova/";
    }
    return {};
}

bool FillUserAppDir(const std::string& installedDir, const std::string& userDir)
{
    std::error_code error;
    fs::create_directories(userDir, error);
    // The second test fails when something other than a folder stands at userDir.
    if (error || !fs::is_directory(userDir, error)) {
        return false;
    }
    const std::string marker = installedDir + kSystemInstallMarker;
    const std::string stampPath = userDir + kFilledFromStamp;
    const bool installed = fs::exists(marker, error);
    const std::string installedVersion = installed ? ReadSmallFile(marker) : std::string();
    // The stamp is compared only when the marker exists and has text. Without a marker every call
    // walks the whole tree. Example: marker "1.0\n" and stamp "1.0\n" return at once.
    if (installed && !installedVersion.empty() && ReadSmallFile(stampPath) == installedVersion) {
        return true;  // filled from this version before: what the user removed since stays removed
    }

    const fs::path base(installedDir);
    fs::recursive_directory_iterator it(base, fs::directory_options::skip_permission_denied, error);
    for (; !error && it != fs::recursive_directory_iterator(); it.increment(error)) {
        const fs::directory_entry& entry = *it;
        // Folders get a trailing '/': the installed Images/Skin becomes "Images/Skin/".
        const std::string relative = entry.path().lexically_relative(base).generic_string()
            + (entry.is_directory(error) ? "/" : "");
        if (IsProgramFile(entry, relative)) {
            continue;
        }
        AddMissing(entry, fs::path(userDir) / relative, relative);
    }

    // The stamp holds the same first 256 bytes of the marker that ReadSmallFile returns, so the
    // next comparison can match.
    if (installed) {
        std::ofstream stamp(stampPath, std::ios::binary | std::ios::trunc);
        stamp << installedVersion;
    }
    return true;
}

} // namespace palvina
