#include "shell/AutoStart.h"

#include "files/AtomicFile.h"
#include "files/DesktopEntryExec.h"
#include "files/Folders.h"
#include "files/PathChecks.h"

#include <climits>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string_view>
#include <unistd.h>

namespace palvina {

namespace {

constexpr char kEntryFileName[] = "kestova.desktop";
constexpr char kEntryName[] = "Kestova桌面";
constexpr std::string_view kDeletedSuffix = " (deleted)";

void WriteEntry(const std::string& folder, const std::string& text)
{
    EnsureFolder(folder.substr(0, folder.size() - 1));
    WriteFileAtomically(folder + kEntryFileName, text);
}

// The user's folder may be missing up to the config folder itself on a new account.
void WriteUserEntry(const std::string& folder, const std::string& text)
{
    std::error_code ignored;
    std::filesystem::create_directories(folder, ignored);
    WriteEntry(folder, text);
}

// An entry whose Hidden key is true counts as deleted.
bool IsHiddenEntry(const std::string& path)
{
    std::ifstream in(path);
    std::string line;
    while (std::getline(in, line)) {
        if (!line.empty() && line.back() == '\r') {
            line.pop_back();
        }
        if (line == "Hidden=true") {
            return true;
        }
    }
    return false;
}

} // namespace

std::string UserAutoStartFolder()
{
    const char* config = std::getenv("XDG_CONFIG_HOME");
    std::string folder;
    if (config && config[0] == '/') {
        folder = config;
    } else if (const char* home = std::getenv("HOME"); home && home[0] == '/') {
        folder = std::string(home) + "/.config";
    } else {
        return {};
    }
    while (folder.size() > 1 && folder.back() == '/') {
        folder.pop_back();
    }
    return folder + "/autostart/";
}

std::string AutoStartFolder()
{
    std::string folder = "/etc/xdg";
    if (const char* dirs = std::getenv("XDG_CONFIG_DIRS")) {
        std::string_view rest(dirs);
        while (!rest.empty()) {
            const std::size_t colon = rest.find(':');
            const std::string_view entry = rest.substr(0, colon);
            // Relative entries are not valid there and are skipped.
            if (!entry.empty() && entry.front() == '/') {
                folder = std::string(entry);
                break;
            }
            rest = colon == std::string_view::npos ? std::string_view() : rest.substr(colon + 1);
        }
    }
    while (folder.size() > 1 && folder.back() == '/') {
        folder.pop_back();
    }
    return folder + "/autostart/";
}

std::string AutoStartEntryPath()
{
    return AutoStartFolder() + kEntryFileName;
}

std::string AutoStartEntryText(const std::string& programPath)
{
    return std::string("[Desktop Entry]\n")
        + "Type=Application\n"
        + "Name=" + kEntryName + "\n"
        + "Exec=" + DesktopEntryExec(programPath) + "\n"
        + "Terminal=false\n"
        + "X-GNOME-Autostart-enabled=true\n";
}

std::string RunningProgramPath()
{
    char buffer[PATH_MAX];
    const ssize_t n = readlink("/proc/self/exe", buffer, sizeof buffer - 1);
    if (n <= 0) {
        return {};
    }
    std::string path(buffer, static_cast<std::size_t>(n));
    // A program file replaced while it runs (by an update) is still the one to start.
    if (path.size() > kDeletedSuffix.size() && path.ends_with(kDeletedSuffix)) {
        path.resize(path.size() - kDeletedSuffix.size());
    }
    return path;
}

void WriteAutoStartEntry(const std::string& programPath)
{
    if (programPath.empty()) {
        return;
    }
    const std::string text = AutoStartEntryText(programPath);
    const std::string userFolder = UserAutoStartFolder();
    try {
        WriteEntry(AutoStartFolder(), text);
        // A user's entry would override the one just written (and may be a Hidden one).
        if (!userFolder.empty()) {
            unlink((userFolder + kEntryFileName).c_str());
        }
        return;
    } catch (...) {
        // No right to write the system-wide folder: the user's entry does the same for them.
    }
    try {
        if (!userFolder.empty()) {
            WriteUserEntry(userFolder, text);
        }
    } catch (...) {
        // A full disk, no home...: silently no entry.
    }
}

bool IsAutoStartOn()
{
    const std::string userFolder = UserAutoStartFolder();
    if (!userFolder.empty() && RegularFileExists(userFolder + kEntryFileName)) {
        return !IsHiddenEntry(userFolder + kEntryFileName);
    }
    return RegularFileExists(AutoStartEntryPath()) && !IsHiddenEntry(AutoStartEntryPath());
}

void EnableAutoStart()
{
    WriteAutoStartEntry(RunningProgramPath());
}

void DisableAutoStart()
{
    try {
        const std::string userFolder = UserAutoStartFolder();
        if (!userFolder.empty()) {
            unlink((userFolder + kEntryFileName).c_str());
        }
        const std::string systemEntry = AutoStartEntryPath();
        if (unlink(systemEntry.c_str()) != 0 && RegularFileExists(systemEntry) && !userFolder.empty()) {
            // Another user's (or the administrator's) entry stays; this user opts out of it.
            WriteUserEntry(userFolder, std::string("[Desktop Entry]\nType=Application\nName=") + kEntryName
                                       + "\nHidden=true\n");
        }
    } catch (...) {
        // Removing is best effort, like writing.
    }
}

} // namespace palvina
