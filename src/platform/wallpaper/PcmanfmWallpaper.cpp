/*
 * Sets and reads the LXDE and LXQt wallpaper through pcmanfm or pcmanfm-qt, chosen by a
 * PcmanfmFlavour. apply() first checks over X11 that a desktop-type window of the program exists,
 * then runs the program with --set-wallpaper and --wallpaper-mode and waits up to five seconds.
 * read() and saveNativeState() find the settings file by scanning /proc for this user's processes
 * that run the program with --desktop. They try each profile those processes name, then the
 * flavour's default profiles, and use the first profile folder whose file exists. That file is
 * parsed as a GLib key file for pcmanfm and as Qt INI for pcmanfm-qt.
 */
#include "platform/wallpaper/PcmanfmWallpaper.h"

#include "files/AsciiCase.h"
#include "platform/ChildProgram.h"
#include "platform/wallpaper/AlternateWallpaperName.h"
#include "platform/wallpaper/WallpaperBackends.h"
#include "platform/x11/XDisplay.h"
#include "platform/x11/XErrorTrap.h"
#include "platform/x11/XWindowQueries.h"

#include <QtCore/QSettings>
#include <QtCore/QString>

#include <glib.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <pwd.h>
#include <stdexcept>
#include <sys/stat.h>
#include <unistd.h>
#include <utility>

namespace palvina {

namespace {

// Limit passed to RunProgram for each run of the program.
constexpr auto kRunTimeout = std::chrono::seconds(5);

struct ModeName {
    WallpaperMode mode;
    const char* name;
};

// Fill has two rows: "crop" comes first, so writing Fill yields "crop", while both "crop" and
// "zoom" read back as Fill.
constexpr ModeName kModeNames[] = {
    {WallpaperMode::None, "color"},      {WallpaperMode::Tiled, "tile"}, {WallpaperMode::Centred, "center"},
    {WallpaperMode::Stretched, "stretch"}, {WallpaperMode::Fit, "fit"},  {WallpaperMode::Fill, "crop"},
    {WallpaperMode::Fill, "zoom"},       {WallpaperMode::Span, "screen"},
};

// XDG_CONFIG_HOME is used only when it is an absolute path, then $HOME/.config, then the passwd
// home; with no home found at all the result is "/.config".
std::string ConfigHome()
{
    const char* config = std::getenv("XDG_CONFIG_HOME");
    if (config && config[0] == '/') {
        return config;
    }
    const char* home = std::getenv("HOME");
    if (home && *home) {
        return std::string(home) + "/.config";
    }
    const passwd* entry = getpwuid(getuid());
    return std::string(entry && entry->pw_dir ? entry->pw_dir : "") + "/.config";
}

std::string BaseName(const std::string& path)
{
    // Text after the last slash, or the whole text when there is none; e.g. "/usr/bin/pcmanfm"
    // gives "pcmanfm".
    const std::size_t slash = path.rfind('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

// The command lines of this user's processes that run `program` as the desktop.
std::vector<std::vector<std::string>> DesktopInstanceCommandLines(const std::string& program)
{
    std::vector<std::vector<std::string>> found;
    std::error_code error;
    // If /proc cannot be opened, error is set and the loop runs zero times, so no instances are
    // found.
    for (const auto& entry : std::filesystem::directory_iterator("/proc", error)) {
        const std::string pid = entry.path().filename().string();
        // Only entries named by digits alone are processes.
        if (pid.empty() || pid.find_first_not_of("0123456789") != std::string::npos) {
            continue;
        }
        struct stat info {};
        // The directory's owner is the process's user, so other users' processes are skipped; a
        // process that has already ended fails stat.
        if (stat(entry.path().c_str(), &info) != 0 || !S_ISDIR(info.st_mode) || info.st_uid != getuid()) {
            continue;
        }
        std::ifstream in(entry.path() / "cmdline", std::ios::binary);
        // cmdline holds the arguments separated by NUL bytes; an unreadable file gives no bytes,
        // and the process is then skipped.
        const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        std::vector<std::string> arguments;
        std::size_t start = 0;
        // Splits at each NUL; the final NUL ends the loop without an empty argument, e.g.
        // "pcmanfm\0--desktop\0" gives {"pcmanfm", "--desktop"}.
        while (start < bytes.size()) {
            std::size_t end = bytes.find('\0', start);
            if (end == std::string::npos) {
                end = bytes.size();
            }
            arguments.push_back(bytes.substr(start, end - start));
            start = end + 1;
        }
        // Matched by the executable's base name, so any install location counts.
        if (arguments.empty() || BaseName(arguments[0]) != program) {
            continue;
        }
        for (const std::string& argument : arguments) {
            // Only command lines with a "--desktop" argument anywhere on them are kept.
            if (argument == "--desktop") {
                found.push_back(std::move(arguments));
                break;
            }
        }
    }
    return found;
}

// Whether the program's desktop window is on the display (mapped or not).
bool DesktopWindowPresent(const std::string& program)
{
    XDisplay connection;
    if (!connection.isOpen()) {
        // Without a display the check throws, and the program is not run.
        throw std::runtime_error("no X display");
    }
    XErrorTrap trap(connection.get());
    for (unsigned long window : FindDesktopTypeWindows(connection.get())) {
        const WindowClass windowClass = ReadWindowClass(connection.get(), window);
        // Either part of the window class must equal the program name ignoring ASCII case; e.g.
        // class "Pcmanfm" matches "pcmanfm".
        if (SameIgnoringAsciiCase(windowClass.instance, program) || SameIgnoringAsciiCase(windowClass.className, program)) {
            return true;
        }
    }
    return false;
}

// Turns the stored path and mode into the program's values: screen mode maps the spanning picture
// back to its original, None drops the path, and an empty path forces None.
WallpaperSettings ResultFor(std::string path, WallpaperMode mode)
{
    WallpaperSettings result;
    if (mode == WallpaperMode::Span) {
        result.path = OriginalSpannedWallpaperPath(path);
    } else if (mode != WallpaperMode::None) {
        result.path = std::move(path);
    }
    WindowsValuesFromMode(result.path.empty() ? WallpaperMode::None : mode, result.tile, result.style);
    return result;
}

// The picture and the --wallpaper-mode name the settings file holds.
struct PcmanfmValues {
    std::string path;
    std::string mode;
};

// pcmanfm's desktop-items-0.conf: a GLib key file, the values in group "*".
PcmanfmValues ReadKeyFileValues(const std::string& file)
{
    GKeyFile* keys = g_key_file_new();
    GError* error = nullptr;
    // On failure the error text is kept, and both the error and the key file are freed, before the
    // throw.
    if (!g_key_file_load_from_file(keys, file.c_str(), G_KEY_FILE_NONE, &error)) {
        const std::string message = error ? error->message : "unreadable";
        g_clear_error(&error);
        g_key_file_free(keys);
        throw std::runtime_error("cannot read " + file + ": " + message);
    }
    auto text = [&](const char* key) {
        // A missing group or key gives empty text instead of failing.
        gchar* value = g_key_file_get_string(keys, "*", key, nullptr);
        std::string result = value ? value : "";
        g_free(value);
        return result;
    };
    // Both values are read before the key file is freed, since the lambda uses it.
    PcmanfmValues values{text("wallpaper"), text("wallpaper_mode")};
    g_key_file_free(keys);
    return values;
}

// pcmanfm-qt's settings.conf: Qt's INI form, the values in group [Desktop].
PcmanfmValues ReadQtValues(const std::string& file)
{
    QSettings settings(QString::fromStdString(file), QSettings::IniFormat);
    if (settings.status() != QSettings::NoError) {
        throw std::runtime_error("cannot read " + file);
    }
    settings.beginGroup(QStringLiteral("Desktop"));
    // A missing key reads as empty text.
    return {settings.value(QStringLiteral("Wallpaper")).toString().toStdString(),
            settings.value(QStringLiteral("WallpaperMode")).toString().toStdString()};
}

} // namespace

// The two pcmanfm-qt exceptions are checked before the table, whose first Fill row would give
// "crop".
const char* PcmanfmModeName(WallpaperMode mode, bool qt)
{
    if (qt && mode == WallpaperMode::Fill) {
        return "zoom";
    }
    if (qt && mode == WallpaperMode::Span) {
        return "stretch";
    }
    for (const ModeName& entry : kModeNames) {
        if (entry.mode == mode) {
            return entry.name;
        }
    }
    return "stretch";
}

// Exact match against the table, so pcmanfm-qt's "stretch" written for a span reads back as
// Stretched.
WallpaperMode ModeFromPcmanfmName(const std::string& name)
{
    for (const ModeName& entry : kModeNames) {
        if (name == entry.name) {
            return entry.mode;
        }
    }
    return WallpaperMode::Stretched;
}

// With no picture, only "--wallpaper-mode=color" is passed and no --set-wallpaper; e.g. "/w/a.png"
// with Fill on pcmanfm gives {"pcmanfm", "--set-wallpaper=/w/a.png", "--wallpaper-mode=crop"}.
std::vector<std::string> PcmanfmWallpaperArguments(const PcmanfmFlavour& flavour, const WallpaperSettings& settings)
{
    std::vector<std::string> arguments{flavour.program};
    if (settings.path.empty()) {
        arguments.push_back(std::string("--wallpaper-mode=") + PcmanfmModeName(WallpaperMode::None, flavour.qtSettings));
        return arguments;
    }
    const WallpaperMode mode = ModeFromWindowsValues(settings.tile, settings.style);
    arguments.push_back("--set-wallpaper=" + settings.path);
    arguments.push_back(std::string("--wallpaper-mode=") + PcmanfmModeName(mode, flavour.qtSettings));
    return arguments;
}

std::string ProfileFromCommandLine(const std::vector<std::string>& arguments)
{
    // arguments[0] is the program, so the scan starts at 1; "--" ends it.
    for (std::size_t i = 1; i < arguments.size(); ++i) {
        const std::string& argument = arguments[i];
        if (argument == "--") {
            break;
        }
        // A "--profile" or "-p" at the very end, with no value after it, is passed over.
        if ((argument == "--profile" || argument == "-p") && i + 1 < arguments.size()) {
            return arguments[i + 1];
        }
        if (argument.rfind("--profile=", 0) == 0) {
            // 10 is the length of "--profile=", so "--profile=lxqt" gives "lxqt".
            return argument.substr(10);
        }
        // The -pNAME form, e.g. "-plxqt" gives "lxqt"; text after "-p" that starts with '-' is not
        // taken as a profile.
        if (argument.size() > 2 && argument.rfind("-p", 0) == 0 && argument[2] != '-') {
            return argument.substr(2);
        }
    }
    return "";
}

PcmanfmWallpaper::PcmanfmWallpaper(PcmanfmFlavour flavour)
    : flavour_(std::move(flavour))
{
}

void PcmanfmWallpaper::apply(const WallpaperSettings& settings)
{
    if (!DesktopWindowPresent(flavour_.program)) {
        throw std::runtime_error(std::string(flavour_.program) + " does not draw the desktop");
    }
    // Any non-zero status from RunProgram is reported as a refusal.
    const int status = RunProgram(PcmanfmWallpaperArguments(flavour_, settings), kRunTimeout);
    if (status != 0) {
        throw std::runtime_error(std::string(flavour_.program) + " refused the wallpaper");
    }
}

void PcmanfmWallpaper::applyMonitors(const MonitorWallpapers& wallpapers, const WallpaperSettings& settings)
{
    // pcmanfm-qt gets the first entry's picture as a single apply with the shared tile and style;
    // an empty list falls through to the base class.
    if (flavour_.qtSettings && !wallpapers.empty()) {
        apply({wallpapers.front().path, settings.tile, settings.style});
        return;
    }
    WallpaperBackend::applyMonitors(wallpapers, settings);
}

std::string PcmanfmWallpaper::settingsPath() const
{
    // The profile folders lie in ConfigHome()/configFolder; e.g.
    // "~/.config/pcmanfm/LXDE/desktop-items-0.conf".
    const std::string folder = ConfigHome() + "/" + flavour_.configFolder + "/";
    std::vector<std::string> profiles;
    for (const auto& arguments : DesktopInstanceCommandLines(flavour_.program)) {
        const std::string profile = ProfileFromCommandLine(arguments);
        // An instance started without a profile uses "default".
        profiles.push_back(profile.empty() ? "default" : profile);
    }
    // Running instances' profiles are tried before the flavour's defaults; a repeated name only
    // repeats a check, as the first existing file wins.
    profiles.insert(profiles.end(), flavour_.defaultProfiles.begin(), flavour_.defaultProfiles.end());
    std::error_code ignored;
    for (const std::string& profile : profiles) {
        const std::string file = folder + profile + "/" + flavour_.settingsFile;
        // A profile name containing '/' is never used, and an error while checking counts as no
        // file.
        if (profile.find('/') == std::string::npos && std::filesystem::exists(file, ignored)) {
            return file;
        }
    }
    // Empty when no candidate exists; ReadValues then throws.
    return "";
}

namespace {

PcmanfmValues ReadValues(const PcmanfmFlavour& flavour, const std::string& file)
{
    if (file.empty()) {
        throw std::runtime_error(std::string("no settings file of ") + flavour.program);
    }
    return flavour.qtSettings ? ReadQtValues(file) : ReadKeyFileValues(file);
}

} // namespace

WallpaperSettings PcmanfmWallpaper::read()
{
    // The file is looked up again on each read, so it follows whichever instance is running now.
    const PcmanfmValues values = ReadValues(flavour_, settingsPath());
    return ResultFor(values.path, ModeFromPcmanfmName(values.mode));
}

NativeWallpaperState PcmanfmWallpaper::saveNativeState()
{
    const PcmanfmValues values = ReadValues(flavour_, settingsPath());
    // Both values are the file's raw texts, mode name included, so restore passes them straight to
    // the program.
    return {{"wallpaper", values.path}, {"mode", values.mode}};
}

void PcmanfmWallpaper::restoreNativeState(const NativeWallpaperState& state)
{
    std::vector<std::string> arguments{flavour_.program};
    for (const auto& [key, value] : state) {
        // An empty value adds no argument.
        if (key == "wallpaper" && !value.empty()) {
            arguments.push_back("--set-wallpaper=" + value);
        } else if (key == "mode" && !value.empty()) {
            arguments.push_back("--wallpaper-mode=" + value);
        }
    }
    // With nothing to set, the program is not run and the display is not checked.
    if (arguments.size() == 1) {
        return;
    }
    // Same check as apply, made only once there is something to send.
    if (!DesktopWindowPresent(flavour_.program)) {
        throw std::runtime_error(std::string(flavour_.program) + " does not draw the desktop");
    }
    if (RunProgram(arguments, kRunTimeout) != 0) {
        throw std::runtime_error(std::string(flavour_.program) + " refused the wallpaper");
    }
}

PcmanfmFlavour LxdeFlavour()
{
    // pcmanfm's key file, tried under profile LXDE, then default.
    return {"lxde", "pcmanfm", "pcmanfm", "desktop-items-0.conf", {"LXDE", "default"}, false};
}

PcmanfmFlavour LxqtFlavour()
{
    // pcmanfm-qt's settings.conf, tried under profile lxqt, then default, read as Qt INI.
    return {"lxqt", "pcmanfm-qt", "pcmanfm-qt", "settings.conf", {"lxqt", "default"}, true};
}

std::unique_ptr<WallpaperBackend> MakeLxdeWallpaper()
{
    return std::make_unique<PcmanfmWallpaper>(LxdeFlavour());
}

std::unique_ptr<WallpaperBackend> MakeLxqtWallpaper()
{
    return std::make_unique<PcmanfmWallpaper>(LxqtFlavour());
}

} // namespace palvina
