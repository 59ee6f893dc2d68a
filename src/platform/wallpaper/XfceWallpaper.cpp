/*
 * Puts a wallpaper on Xfce's desktop by writing picture and style properties of the xfconf channel
 * "xfce4-desktop", which xfdesktop watches. Helpers here parse and build backdrop property names;
 * apply() and applyMonitors() take the channel's existing picture properties, or new names made
 * from the DISPLAY screen number and Qt's monitor names. Each backdrop is given its style before
 * its path. read() reports one backdrop's picture and style, and saveNativeState() /
 * restoreNativeState() snapshot and put back every backdrop picture and style property.
 */
#include "platform/wallpaper/XfceWallpaper.h"

#include "compose/CompositionFileNames.h"
#include "platform/desktopsettings/XfconfClient.h"
#include "platform/wallpaper/AlternateWallpaperName.h"
#include "platform/wallpaper/WallpaperBackends.h"

#include <QtCore/QThread>
#include <QtGui/QGuiApplication>
#include <QtGui/QScreen>

#include <algorithm>
#include <cstdlib>
#include <memory>
#include <optional>

namespace palvina {

namespace {

constexpr const char* kChannel = "xfce4-desktop";
constexpr std::string_view kImageKey = "last-image";
constexpr std::string_view kStyleKey = "image-style";

// Empty text is not all digits, so a bare "screen/" or "workspace/" fails the name checks that use
// this.
bool AllDigits(std::string_view text)
{
    return !text.empty() && std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; });
}

// Consumes "<prefix><rest>/" from `text`; `rest` is what lies between.
bool TakePart(std::string_view& text, std::string_view prefix, std::string_view& rest)
{
    // On a prefix mismatch `text` is left as it was; when no slash follows, the prefix has already
    // been removed, so callers drop `text` after a false result.
    if (text.substr(0, prefix.size()) != prefix) {
        return false;
    }
    text.remove_prefix(prefix.size());
    const std::size_t slash = text.find('/');
    if (slash == std::string_view::npos) {
        return false;
    }
    rest = text.substr(0, slash);
    text.remove_prefix(slash + 1);
    return true;
}

// "/backdrop/.../workspace0/last-image" -> "/backdrop/.../workspace0/image-style".
std::string StylePropertyOf(const std::string& imageProperty)
{
    // Only correct for a name ending in "last-image": the last 10 characters are cut and
    // "image-style" added.
    return imageProperty.substr(0, imageProperty.size() - kImageKey.size()) + std::string(kStyleKey);
}

// The X screen number that DISPLAY names (":0.1" -> 1), 0 when it names none.
int ScreenNumberFromDisplay()
{
    // Without DISPLAY, or for ":0" (no dot) or "host.lan:0" (the dot before the colon), the screen
    // is 0.
    const char* display = std::getenv("DISPLAY");
    if (!display) {
        return 0;
    }
    const std::string_view text(display);
    const std::size_t colon = text.rfind(':');
    const std::size_t dot = text.rfind('.');
    if (colon == std::string_view::npos || dot == std::string_view::npos || dot < colon) {
        return 0;
    }
    const std::string_view number = text.substr(dot + 1);
    // At most three digits, so atoi cannot overflow; ":0.x" or ":0." give 0.
    return AllDigits(number) && number.size() < 4 ? std::atoi(std::string(number).c_str()) : 0;
}

// xfdesktop names a monitor after its connector ("Virtual-1"); without a GUI application to
// ask, its numbered form "0" is the best guess.
std::vector<std::string> MonitorNames()
{
    std::vector<std::string> names;
    // QScreen is only asked on the GUI application's thread; elsewhere, or with no
    // QGuiApplication, the single fallback name is used.
    auto* app = qobject_cast<QGuiApplication*>(QCoreApplication::instance());
    if (app && QThread::currentThread() == app->thread()) {
        const QScreen* primary = QGuiApplication::primaryScreen();
        if (primary && !primary->name().isEmpty()) {
            // The primary goes first, so index 0 is the primary monitor for XfceMonitorBackdrops
            // and the duplicate check below skips it in the loop.
            names.push_back(primary->name().toStdString());
        }
        for (const QScreen* screen : QGuiApplication::screens()) {
            const std::string name = screen->name().toStdString();
            // A name with '/' would add a level to the property path, and a repeated name would
            // make the same backdrop twice, so both are skipped.
            if (!name.empty() && name.find('/') == std::string::npos
                && std::find(names.begin(), names.end(), name) == names.end()) {
                names.push_back(name);
            }
        }
    }
    if (names.empty()) {
        names.emplace_back("0");
    }
    return names;
}

std::vector<std::string> ExistingImageProperties(XfconfClient& xfconf)
{
    std::vector<std::string> images;
    for (std::string& name : xfconf.propertyNames(kChannel, "/backdrop")) {
        if (IsXfceBackdropImageProperty(name)) {
            images.push_back(std::move(name));
        }
    }
    // Sorted, so the "first" backdrop that read() reports is the lexically smallest name, not
    // xfconf's listing order.
    std::sort(images.begin(), images.end());
    return images;
}

// The parts of a backdrop's picture property "/backdrop/screen<s>/monitor<m>/workspace<w>/last-image".
struct BackdropName {
    std::string screen;
    std::string monitor;
    std::string workspace;
};

std::optional<BackdropName> ParseBackdropImageProperty(std::string_view property)
{
    if (!IsXfceBackdropImageProperty(property)) {
        return std::nullopt;
    }
    // Skips "/backdrop/"; the name was just validated, so none of the three TakePart calls can
    // fail.
    std::string_view rest = property.substr(10);
    std::string_view screen;
    std::string_view monitor;
    std::string_view workspace;
    TakePart(rest, "screen", screen);
    TakePart(rest, "monitor", monitor);
    TakePart(rest, "workspace", workspace);
    return BackdropName{std::string(screen), std::string(monitor), std::string(workspace)};
}

} // namespace

int XfceImageStyleFromMode(WallpaperMode mode)
{
    switch (mode) {
    case WallpaperMode::None:
        return 0;
    case WallpaperMode::Centred:
        return 1;
    case WallpaperMode::Tiled:
        return 2;
    case WallpaperMode::Stretched:
        return 3;
    case WallpaperMode::Fit:
        return 4;
    case WallpaperMode::Fill:
        return 5;
    case WallpaperMode::Span:
        return 6;
    }
    // Only reached for a value outside the enumerators; it gives xfdesktop's default, zoomed.
    return 5;
}

WallpaperMode ModeFromXfceImageStyle(long long style)
{
    // 5, negative and unknown numbers all fall to Fill.
    switch (style) {
    case 0:
        return WallpaperMode::None;
    case 1:
        return WallpaperMode::Centred;
    case 2:
        return WallpaperMode::Tiled;
    case 3:
        return WallpaperMode::Stretched;
    case 4:
        return WallpaperMode::Fit;
    case 6:
        return WallpaperMode::Span;
    default:
        return WallpaperMode::Fill;
    }
}

bool IsXfceBackdropImageProperty(std::string_view property)
{
    std::string_view rest = property;
    std::string_view part;
    if (rest.substr(0, 10) != "/backdrop/") {
        return false;
    }
    rest.remove_prefix(10);
    if (!TakePart(rest, "screen", part) || !AllDigits(part)) {
        return false;
    }
    // The monitor part may be any non-empty text without '/', such as "Virtual-1" or "0".
    if (!TakePart(rest, "monitor", part) || part.empty()) {
        return false;
    }
    if (!TakePart(rest, "workspace", part) || !AllDigits(part)) {
        return false;
    }
    // Nothing may follow "last-image", so ".../workspace0/last-image/x" is rejected.
    return rest == kImageKey;
}

bool IsXfceBackdropStyleProperty(std::string_view property)
{
    // Checked by swapping the "image-style" suffix for "last-image" and reusing the picture-name
    // check.
    if (property.size() < kStyleKey.size() || property.substr(property.size() - kStyleKey.size()) != kStyleKey) {
        return false;
    }
    const std::string image =
        std::string(property.substr(0, property.size() - kStyleKey.size())) + std::string(kImageKey);
    return IsXfceBackdropImageProperty(image);
}

std::vector<std::string> NewXfceBackdropImageProperties(int screen, const std::vector<std::string>& monitors)
{
    std::vector<std::string> properties;
    for (const std::string& monitor : monitors) {
        properties.push_back("/backdrop/screen" + std::to_string(screen) + "/monitor" + monitor + "/workspace0/"
                             + std::string(kImageKey));
    }
    return properties;
}

std::vector<XfceBackdropPicture> XfceMonitorBackdrops(const std::vector<std::string>& existingImageProperties,
                                                      const std::vector<std::string>& monitorNames, int screen)
{
    std::vector<XfceBackdropPicture> pictures;
    // `known` marks monitors whose exact name some backdrop already uses; only those get no new
    // backdrops. A match by number does not mark it.
    std::vector<bool> known(monitorNames.size(), false);
    std::vector<std::string> workspaces;
    const std::string screenText = std::to_string(screen);
    for (const std::string& property : existingImageProperties) {
        const std::optional<BackdropName> name = ParseBackdropImageProperty(property);
        if (!name) {
            continue;
        }
        std::size_t monitor = 0;
        const auto named = std::find(monitorNames.begin(), monitorNames.end(), name->monitor);
        if (named != monitorNames.end()) {
            monitor = static_cast<std::size_t>(named - monitorNames.begin());
            known[monitor] = true;
        } else if (AllDigits(name->monitor) && name->monitor.size() < 4
                   && static_cast<std::size_t>(std::stoi(name->monitor)) < monitorNames.size()) {
            monitor = static_cast<std::size_t>(std::stoi(name->monitor));
        }
        pictures.push_back({property, monitor});
        // Only workspaces on this screen count, each once, so new backdrops copy that screen's
        // workspace numbers.
        if (name->screen == screenText
            && std::find(workspaces.begin(), workspaces.end(), name->workspace) == workspaces.end()) {
            workspaces.push_back(name->workspace);
        }
    }
    if (workspaces.empty()) {
        workspaces.emplace_back("0");
    }
    // Example: existing ".../screen0/monitor0/workspace0/last-image" and "workspace1", names
    // {"HDMI-1","DP-1"}: both existing map to index 0, then each name gets workspace0 and
    // workspace1, six entries in all.
    for (std::size_t monitor = 0; monitor < monitorNames.size(); ++monitor) {
        if (known[monitor]) {
            continue;
        }
        for (const std::string& workspace : workspaces) {
            pictures.push_back({"/backdrop/screen" + screenText + "/monitor" + monitorNames[monitor] + "/workspace"
                                    + workspace + "/" + std::string(kImageKey),
                                monitor});
        }
    }
    return pictures;
}

void XfceWallpaper::apply(const WallpaperSettings& settings)
{
    XfconfClient xfconf;
    std::vector<std::string> images = ExistingImageProperties(xfconf);
    // Only when the channel has no backdrop picture at all, giving workspace 0 of each monitor.
    if (images.empty()) {
        images = NewXfceBackdropImageProperties(ScreenNumberFromDisplay(), MonitorNames());
    }
    // An empty path becomes style 0 (none) with an empty picture.
    const WallpaperMode mode = settings.path.empty() ? WallpaperMode::None
                                                     : ModeFromWindowsValues(settings.tile, settings.style);
    const int style = XfceImageStyleFromMode(mode);
    // The style first: xfdesktop redraws on each write, and the picture then comes in its mode.
    for (const std::string& image : images) {
        xfconf.setInt(kChannel, StylePropertyOf(image), style);
        xfconf.setString(kChannel, image, settings.path);
    }
}

void XfceWallpaper::applyMonitors(const MonitorWallpapers& wallpapers, const WallpaperSettings& settings)
{
    std::vector<std::string> names;
    for (const MonitorWallpaper& wallpaper : wallpapers) {
        const std::string& name = wallpaper.monitor.name;
        // One bad name (empty, holding '/', or repeated) empties the whole list, so the base class
        // composes one spanning picture instead.
        if (name.empty() || name.find('/') != std::string::npos
            || std::find(names.begin(), names.end(), name) != names.end()) {
            names.clear();
            break;
        }
        names.push_back(name);
    }
    if (wallpapers.size() <= 1 || names.empty()) {
        WallpaperBackend::applyMonitors(wallpapers, settings);
        return;
    }
    XfconfClient xfconf;
    const int style = XfceImageStyleFromMode(ModeFromWindowsValues(settings.tile, settings.style));
    for (const XfceBackdropPicture& backdrop :
         XfceMonitorBackdrops(ExistingImageProperties(xfconf), names, ScreenNumberFromDisplay())) {
        xfconf.setInt(kChannel, StylePropertyOf(backdrop.imageProperty), style);
        // `names` has one entry per wallpaper in order, so each backdrop's monitor index is a
        // valid index into `wallpapers`.
        xfconf.setString(kChannel, backdrop.imageProperty, wallpapers[backdrop.monitor].path);
    }
}

WallpaperSettings XfceWallpaper::read()
{
    XfconfClient xfconf;
    WallpaperSettings result;
    const std::vector<std::string> images = ExistingImageProperties(xfconf);
    WallpaperMode mode = WallpaperMode::None;
    if (!images.empty()) {
        std::vector<std::string> paths;
        for (const std::string& image : images) {
            // A picture property without a string value counts as the empty path.
            paths.push_back(xfconf.getString(kChannel, image).value_or(""));
        }
        // Pictures composed per monitor: the first backdrop may show a secondary's, which names
        // the primary's.
        std::size_t shown = 0;
        const std::string primary = PrimaryPathOfMonitorComposition(paths.front());
        const auto found = std::find(paths.begin(), paths.end(), primary);
        // The primary's backdrop is reported only when the first path names a primary and some
        // backdrop shows exactly that path; otherwise the first backdrop is.
        if (!primary.empty() && found != paths.end()) {
            shown = static_cast<std::size_t>(found - paths.begin());
        }
        result.path = paths[shown];
        const std::optional<long long> style = xfconf.getInt(kChannel, StylePropertyOf(images[shown]));
        // A missing style reads as 5, zoomed, as xfdesktop draws it.
        mode = ModeFromXfceImageStyle(style.value_or(5));
        if (mode == WallpaperMode::None) {
            result.path.clear();
        } else if (mode == WallpaperMode::Span) {
            // A spanning backdrop shows a composed file; the path of the picture it was made from
            // is reported instead.
            result.path = OriginalSpannedWallpaperPath(result.path);
        }
    }
    // With no path, whatever the style, the values reported are those of no wallpaper.
    WindowsValuesFromMode(result.path.empty() ? WallpaperMode::None : mode, result.tile, result.style);
    return result;
}

namespace {

bool IsBackdropPictureOrStyle(std::string_view property)
{
    return IsXfceBackdropImageProperty(property) || IsXfceBackdropStyleProperty(property);
}

} // namespace

NativeWallpaperState XfceWallpaper::saveNativeState()
{
    XfconfClient xfconf;
    NativeWallpaperState state;
    // Only backdrop picture and style properties are kept, each value as text, in the order xfconf
    // lists them.
    for (auto& [property, value] : xfconf.propertyValues(kChannel, "/backdrop")) {
        if (IsBackdropPictureOrStyle(property)) {
            state.emplace_back(std::move(property), std::move(value));
        }
    }
    return state;
}

void XfceWallpaper::restoreNativeState(const NativeWallpaperState& state)
{
    XfconfClient xfconf;
    // A backdrop picture or style property present now but absent from the snapshot is reset, so
    // backdrops made since then go away.
    for (const std::string& property : xfconf.propertyNames(kChannel, "/backdrop")) {
        const bool saved = std::any_of(state.begin(), state.end(),
                                       [&](const auto& entry) { return entry.first == property; });
        if (!saved && IsBackdropPictureOrStyle(property)) {
            xfconf.reset(kChannel, property);
        }
    }
    // Styles first: xfdesktop redraws on each write, and each picture then comes in its mode.
    for (const bool styles : {true, false}) {
        for (const auto& [property, value] : state) {
            // Two passes over the snapshot: style entries in the first, picture entries in the
            // second; entries of any other name are skipped in both.
            if (IsXfceBackdropStyleProperty(property) == styles && IsBackdropPictureOrStyle(property)) {
                xfconf.setValueText(kChannel, property, value);
            }
        }
    }
}

std::unique_ptr<WallpaperBackend> MakeXfceWallpaper()
{
    return std::make_unique<XfceWallpaper>();
}

} // namespace palvina
