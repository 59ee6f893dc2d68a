/*
 * Decides which desktop runs the session in two steps. The XDG_CURRENT_DESKTOP value is first
 * matched against a table of known names. That guess is then confirmed by a sign of life: an owned
 * session-bus name, or a desktop-type X window with a known WM_CLASS. DetectRunningDesktop chains
 * the two steps, and an unknown name or a failed check ends in Other. Each check opens its own bus
 * listing or X connection per call, so no state is kept between calls.
 */
#include "platform/desktop/DesktopKind.h"

#include "files/AsciiCase.h"
#include "platform/SessionBusNames.h"
#include "platform/x11/XDisplay.h"
#include "platform/x11/XErrorTrap.h"
#include "platform/x11/XWindowQueries.h"

#include <algorithm>
#include <cstdlib>
#include <string>
#include <vector>

namespace palvina {

namespace {

struct DesktopName {
    std::string_view name;
    DesktopKind kind;
};

// The names desktops put into XDG_CURRENT_DESKTOP (compared in any letter case).
constexpr DesktopName kDesktopNames[] = {
    {"GNOME", DesktopKind::Gnome},
    {"GNOME-Classic", DesktopKind::Gnome},
    {"GNOME-Flashback", DesktopKind::Gnome},
    {"Unity", DesktopKind::Gnome},
    {"Budgie", DesktopKind::Gnome},
    {"X-Cinnamon", DesktopKind::Cinnamon},
    {"Cinnamon", DesktopKind::Cinnamon},
    {"MATE", DesktopKind::Mate},
    {"XFCE", DesktopKind::Xfce},
    {"LXDE", DesktopKind::Lxde},
    {"LXQt", DesktopKind::Lxqt},
    {"KDE", DesktopKind::Kde},
};

// What shows that a desktop draws the wallpaper in this session: a session bus name owned by
// the program that draws it or by the settings daemon it follows (exact, or any name under a
// prefix that ends in '.'), or the WM_CLASS of its desktop window.
struct RunningSigns {
    // Entries ending in '.' are prefixes (see NameMatches).
    std::vector<std::string_view> busNames;
    // Each entry is compared in any letter case against both the instance and the class part of
    // WM_CLASS.
    std::vector<std::string_view> desktopWindowClasses;
};

// Other gets two empty lists, so IsDesktopRunning is false for it. LXDE and LXQt have no bus
// names, so only their window class can confirm them.
RunningSigns SignsOf(DesktopKind kind)
{
    switch (kind) {
    case DesktopKind::Gnome:
        return {{"org.gnome.Shell", "org.gnome.Flashback", "com.canonical.Unity",
                 "org.budgie_desktop.", "org.buddiesofbudgie."},
                {"nautilus", "gnome-flashback"}};
    case DesktopKind::Cinnamon:
        return {{"org.Cinnamon"}, {"nemo-desktop"}};
    case DesktopKind::Mate:
        return {{"org.mate.SettingsDaemon"}, {"caja"}};
    case DesktopKind::Xfce:
        // xfconfd alone proves nothing: it starts on demand, and without xfdesktop nobody
        // draws what it holds.
        return {{"org.xfce.xfdesktop"}, {"xfdesktop"}};
    case DesktopKind::Lxde:
        return {{}, {"pcmanfm"}};
    case DesktopKind::Lxqt:
        return {{}, {"pcmanfm-qt"}};
    case DesktopKind::Kde:
        return {{"org.kde.plasmashell"}, {"plasmashell"}};
    case DesktopKind::Other:
        break;
    }
    return {{}, {}};
}

// Wanted "org.budgie_desktop." matches owned "org.budgie_desktop.Panel", while wanted
// "org.Cinnamon" matches only that exact name, in that letter case.
bool NameMatches(std::string_view owned, std::string_view wanted)
{
    if (!wanted.empty() && wanted.back() == '.') {
        return owned.substr(0, wanted.size()) == wanted;
    }
    return owned == wanted;
}

bool AnyBusNameOwned(const std::vector<std::string_view>& wanted)
{
    // An empty list returns before the bus is queried at all.
    if (wanted.empty()) {
        return false;
    }
    const std::vector<std::string> owned = ListSessionBusNames();
    return std::any_of(owned.begin(), owned.end(), [&](const std::string& name) {
        return std::any_of(wanted.begin(), wanted.end(),
                           [&](std::string_view w) { return NameMatches(name, w); });
    });
}

bool AnyDesktopWindowOfClass(const std::vector<std::string_view>& classes)
{
    if (classes.empty()) {
        return false;
    }
    XDisplay display;
    // When no X display can be opened, there is no window sign.
    if (!display.isOpen()) {
        return false;
    }
    XErrorTrap trap(display.get());
    for (unsigned long window : FindDesktopTypeWindows(display.get())) {
        const WindowClass windowClass = ReadWindowClass(display.get(), window);
        for (std::string_view wanted : classes) {
            if (SameIgnoringAsciiCase(windowClass.instance, wanted)
                || SameIgnoringAsciiCase(windowClass.className, wanted)) {
                return true;
            }
        }
    }
    return false;
}

} // namespace

DesktopKind DesktopFromXdgCurrentDesktop(std::string_view value)
{
    // For "ubuntu:GNOME", "ubuntu" matches nothing, so the part after the colon is tried and
    // "GNOME" gives Gnome. An empty value is one empty part with no match and no colon, so the
    // result is Other.
    while (true) {
        const std::size_t colon = value.find(':');
        const std::string_view part = value.substr(0, colon);
        for (const DesktopName& known : kDesktopNames) {
            if (SameIgnoringAsciiCase(part, known.name)) {
                return known.kind;
            }
        }
        if (colon == std::string_view::npos) {
            return DesktopKind::Other;
        }
        value.remove_prefix(colon + 1);
    }
}

bool IsDesktopRunning(DesktopKind kind)
{
    // Bus or X helpers that throw count as the desktop not running.
    try {
        const RunningSigns signs = SignsOf(kind);
        return AnyBusNameOwned(signs.busNames) || AnyDesktopWindowOfClass(signs.desktopWindowClasses);
    } catch (...) {
        return false;
    }
}

DesktopKind DetectRunningDesktop()
{
    const char* value = std::getenv("XDG_CURRENT_DESKTOP");
    // An unset variable is treated as empty, which gives Other, and the bus and display are then
    // never touched.
    const DesktopKind kind = DesktopFromXdgCurrentDesktop(value ? value : "");
    if (kind == DesktopKind::Other || !IsDesktopRunning(kind)) {
        return DesktopKind::Other;
    }
    return kind;
}

} // namespace palvina
