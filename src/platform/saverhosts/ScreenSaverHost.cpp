/*
 * Decides which screen saver host, if any, can take the saver, and installs it there.
 * GatherSaverHostFacts probes the environment, and ChooseSaverHost turns those facts into a host
 * without touching the system. InstallScreenSaver then writes the xscreensaver entry or the MATE
 * theme to match.
 */
#include "platform/saverhosts/ScreenSaverHost.h"

#include "files/AppDir.h"
#include "files/AsciiCase.h"
#include "files/PathChecks.h"
#include "platform/SessionBusNames.h"
#include "platform/saverhosts/MateSaverTheme.h"
#include "platform/saverhosts/XscreensaverConfig.h"
#include "platform/saverhosts/XscreensaverWindow.h"

#include <algorithm>
#include <cstdlib>
#include <pwd.h>
#include <string_view>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace palvina {

namespace {

constexpr char kAppDefaultsPath[] = "/etc/X11/app-defaults/XScreenSaver";

// $XDG_CURRENT_DESKTOP names one or more desktops, separated by ':'.
std::vector<std::string> LowerCaseParts(std::string_view value)
{
    // Splits on every colon and lower-cases each part, e.g. "ubuntu:GNOME" gives {"ubuntu",
    // "gnome"}; an empty value gives one empty part.
    std::vector<std::string> parts;
    while (true) {
        const std::size_t colon = value.find(':');
        parts.push_back(AsciiLower(value.substr(0, colon)));
        if (colon == std::string_view::npos) {
            return parts;
        }
        value.remove_prefix(colon + 1);
    }
}

bool HasPart(const std::vector<std::string>& parts, std::string_view name)
{
    return std::find(parts.begin(), parts.end(), name) != parts.end();
}

std::string HomeFolder()
{
    // A relative or empty HOME is passed over for the effective user's password database entry;
    // the result is empty when neither gives a folder.
    if (const char* home = std::getenv("HOME"); home && *home == '/') {
        return home;
    }
    const passwd* entry = getpwuid(geteuid());
    return entry && entry->pw_dir ? entry->pw_dir : "";
}

std::string DataHome()
{
    // XDG_DATA_HOME follows the same rule, with ~/.local/share as the default.
    if (const char* data = std::getenv("XDG_DATA_HOME"); data && *data == '/') {
        return data;
    }
    const std::string home = HomeFolder();
    return home.empty() ? "" : home + "/.local/share";
}

bool OnPath(const char* program)
{
    const char* path = std::getenv("PATH");
    // An unset PATH searches a short default list; empty entries are skipped rather than taken as
    // the current folder.
    std::string_view rest(path ? path : "/usr/local/bin:/usr/bin:/bin");
    while (true) {
        const std::size_t colon = rest.find(':');
        const std::string folder(rest.substr(0, colon));
        if (!folder.empty()) {
            const std::string candidate = folder + "/" + program;
            struct stat st {};
            // Only a regular file the process may execute counts, so a folder or a non-executable
            // file of that name does not.
            if (stat(candidate.c_str(), &st) == 0 && S_ISREG(st.st_mode)
                && access(candidate.c_str(), X_OK) == 0) {
                return true;
            }
        }
        if (colon == std::string_view::npos) {
            return false;
        }
        rest.remove_prefix(colon + 1);
    }
}

} // namespace

SaverHost ChooseSaverHost(const SaverHostFacts& facts)
{
    // A running xscreensaver wins over everything else, whatever the desktop.
    if (facts.xscreensaverRunning) {
        return SaverHost::Xscreensaver;
    }
    const std::vector<std::string> desktop = LowerCaseParts(facts.currentDesktop);
    // MATE needs its schema, plus either its saver on the bus or MATE in the desktop list.
    if (facts.mateSchemaPresent && (facts.mateSaverRunning || HasPart(desktop, "mate"))) {
        return SaverHost::Mate;
    }
    // Desktops with a saver of their own keep xscreensaver out. Xfce counts only when
    // xfce4-screensaver is installed, so "XFCE" without it still lets an installed xscreensaver
    // take the saver.
    const bool ownSaver = HasPart(desktop, "gnome") || HasPart(desktop, "unity")
        || HasPart(desktop, "budgie") || HasPart(desktop, "pantheon")
        || HasPart(desktop, "cinnamon") || HasPart(desktop, "x-cinnamon")
        || HasPart(desktop, "kde") || HasPart(desktop, "deepin")
        || (HasPart(desktop, "xfce") && facts.xfceSaverInstalled);
    if (facts.xscreensaverInstalled && !ownSaver) {
        return SaverHost::Xscreensaver;
    }
    return SaverHost::NoSlot;
}

SaverHostFacts GatherSaverHostFacts()
{
    SaverHostFacts facts;
    if (const char* desktop = std::getenv("XDG_CURRENT_DESKTOP")) {
        facts.currentDesktop = desktop;
    }
    facts.xscreensaverRunning = XscreensaverRunning();
    // A ~/.xscreensaver file also counts as installed, even when the program is not on PATH.
    facts.xscreensaverInstalled = OnPath("xscreensaver") || PathExists(HomeFolder() + "/.xscreensaver");
    const std::vector<std::string> busNames = ListSessionBusNames();
    facts.mateSaverRunning =
        std::find(busNames.begin(), busNames.end(), "org.mate.ScreenSaver") != busNames.end();
    facts.mateSchemaPresent = MateSaverSchemaPresent();
    facts.xfceSaverInstalled = OnPath("xfce4-screensaver");
    return facts;
}

std::string SaverProgramPath()
{
    return GetProgramDir() + "Noctilux";
}

SaverInstallResult InstallScreenSaver(const std::string& saverProgramPath)
{
    try {
        switch (ChooseSaverHost(GatherSaverHostFacts())) {
        case SaverHost::Xscreensaver: {
            const std::string home = HomeFolder();
            // Without a home folder there is no ~/.xscreensaver to write, so this gives Failed.
            return !home.empty()
                    && InstallXscreensaverEntry(home + "/.xscreensaver", kAppDefaultsPath, saverProgramPath)
                ? SaverInstallResult::Xscreensaver
                : SaverInstallResult::Failed;
        }
        case SaverHost::Mate:
            return InstallMateSaverTheme(DataHome(), saverProgramPath, MateSaverProgramFolders());
        case SaverHost::NoSlot:
            break;
        }
    } catch (...) {
        return SaverInstallResult::Failed;
    }
    return SaverInstallResult::NoSlot;
}

} // namespace palvina
