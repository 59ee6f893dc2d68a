/*
 * Builds a private copy of the build's program folder inside a temporary root. The executable and
 * modules are copied, and the Images tree is mirrored except for player-written channel content
 * and composed wallpapers. Empty channel folders are then made. Beside app/ the root holds config,
 * runtime and home folders, and writeSettings and setting read and write this copy's config.ini.
 */
#include "ProgramFolder.h"

#include "files/IniFile.h"

#include <algorithm>
#include <filesystem>
#include <stdexcept>
#include <sys/stat.h>

namespace fs = std::filesystem;

namespace palvina::e2e {

namespace {

// Folders whose content the player writes: copied empty, whatever the build's folder holds.
bool IsChannelFolder(const fs::path& relative)
{
    static const fs::path kEmptied[] = {"Images/Class", "Images/Illustrated", "Images/Wallpaper",
                                        "Images/Share", "Update"};
    for (const fs::path& folder : kEmptied) {
        // True only for entries below a listed folder: "Images/Class/a.png" matches
        // "Images/Class", but "Images/Class" itself does not, so the folder is still created,
        // empty.
        auto [end, rest] = std::mismatch(folder.begin(), folder.end(), relative.begin(), relative.end());
        if (end == folder.end() && rest != relative.end()) {
            return true;
        }
    }
    return false;
}

// The composed wallpaper and its kept copy belong to the build folder's own runs.
bool IsComposedWallpaper(const fs::path& relative)
{
    // Matches any name directly in Images that begins with "Palvina.bmp", such as
    // "Images/Palvina.bmp" or a longer name with that prefix.
    return relative.parent_path() == "Images" && relative.filename().string().rfind("Palvina.bmp", 0) == 0;
}

void CopyFile(const fs::path& from, const fs::path& to)
{
    // Checked first so that a missing build product gives a message naming the targets to build,
    // rather than a filesystem error.
    if (!fs::exists(from)) {
        throw std::runtime_error("the build has no " + from.string() + " (build Palvina, Fennick, "
                                 "palvina_data and palvina_skins first)");
    }
    fs::copy_file(from, to, fs::copy_options::overwrite_existing);
}

} // namespace

std::string BuiltProgramFolder()
{
    return PALVINA_APP_DIR;
}

ProgramFolder::ProgramFolder(bool withCompanion)
    : app_(root_.file("app/"))
{
    const fs::path built = BuiltProgramFolder();
    for (const char* folder : {"app", "config", "runtime", "home"}) {
        fs::create_directory(root_.file(folder));
    }
    // The XDG base directory rules require the runtime folder to have mode 0700.
    chmod(runtimeDir().c_str(), 0700);

    // Copies, not links: the player finds its folder through /proc/self/exe.
    CopyFile(built / "Palvina", app_ + "Palvina");
    CopyFile(built / "SharePage.so", app_ + "SharePage.so");
    if (withCompanion) {
        CopyFile(built / "Fennick.so", app_ + "Fennick.so");
    }
    if (!fs::exists(built / "Images" / "Skin" / "Bar" / "bar.png")) {
        throw std::runtime_error("the build has no skins in " + (built / "Images/Skin").string()
                                 + " (build palvina_skins)");
    }
    for (auto it = fs::recursive_directory_iterator(built / "Images"); it != fs::recursive_directory_iterator();
         ++it) {
        const fs::path relative = fs::relative(it->path(), built);
        if (IsChannelFolder(relative)) {
            if (it->is_directory()) {
                // Skips a channel folder's content without descending into it.
                it.disable_recursion_pending();
            }
            continue;
        }
        if (it->is_directory()) {
            fs::create_directories(fs::path(app_) / relative);
        } else if (it->is_regular_file() && !IsComposedWallpaper(relative)) {
            fs::create_directories((fs::path(app_) / relative).parent_path());
            fs::copy_file(it->path(), fs::path(app_) / relative);
        }
    }
    // Made whether or not the build had them; Update lies outside the copied Images tree, so only
    // this loop creates it.
    for (const char* folder : {"Images/Class", "Images/Illustrated", "Images/Wallpaper", "Images/Share",
                               "Images/MyPhoto", "Update"}) {
        fs::create_directories(app_ + folder);
    }
}

void ProgramFolder::writeSettings(const std::vector<std::pair<std::string, std::string>>& app) const
{
    const std::string delivered = BuiltProgramFolder() + "/config.ini";
    std::string version = ReadIniValue("Update", "Ver", delivered);
    const std::string path = file("config.ini");
    // Removed first so that keys from an earlier writeSettings do not survive.
    fs::remove(path);
    for (const auto& [key, value] : app) {
        WriteIniValue("App", key, value, path);
    }
    // A fixed version is written when the delivered file has none.
    WriteIniValue("Update", "Ver", version.empty() ? "1.0.0.56" : version, path);
}

std::string ProgramFolder::setting(std::string_view key, std::string_view section) const
{
    return ReadIniValue(section, key, file("config.ini"));
}

} // namespace palvina::e2e
