#pragma once

#include "platform/wallpaper/WallpaperBackend.h"
#include "platform/wallpaper/WallpaperMode.h"

#include <string>
#include <string_view>
#include <vector>

namespace palvina {

// Xfce's wallpaper: xfdesktop shows, for each screen, monitor and workspace, the picture in
// /backdrop/screen<n>/monitor<name>/workspace<n>/last-image of the channel "xfce4-desktop" with
// its image-style. apply() sets every such picture; when none exists yet (xfdesktop has never
// run) it makes the ones xfdesktop will look for: workspace 0 of each monitor, named after its
// connector (needs a QGuiApplication to know them) or else "monitor0". read() reports the first.
// xfdesktop reloads the picture on every write, even of the same path.
class XfceWallpaper : public WallpaperBackend {
public:
    void apply(const WallpaperSettings& settings) override;
    // Each backdrop of a monitor gets that monitor's picture (XfceMonitorBackdrops). Monitors
    // without names (Xinerama heads, which xfdesktop does not see: it shows one backdrop over
    // the whole screen there) get one spanning picture instead.
    void applyMonitors(const MonitorWallpapers& wallpapers, const WallpaperSettings& settings) override;
    // The first backdrop's picture; where the backdrops show one picture per monitor, the
    // primary monitor's.
    WallpaperSettings read() override;
    // The picture and style of every backdrop (each screen, monitor and workspace), typed as
    // xfconfd holds them.
    NativeWallpaperState saveNativeState() override;
    // Puts each back and removes the picture and style properties that were not there.
    void restoreNativeState(const NativeWallpaperState& state) override;
    const char* name() const override { return "xfce"; }
};

// image-style: 0 none, 1 centred, 2 tiled, 3 stretched, 4 scaled (fit), 5 zoomed (fill),
// 6 spanning. An unknown number reads as zoomed, xfdesktop's default.
int XfceImageStyleFromMode(WallpaperMode mode);
WallpaperMode ModeFromXfceImageStyle(long long style);

// Whether a property name is a backdrop's picture: "/backdrop/screen<digits>/monitor<name>/
// workspace<digits>/last-image".
bool IsXfceBackdropImageProperty(std::string_view property);

// Whether a property name is a backdrop's style: as above, ending in "image-style".
bool IsXfceBackdropStyleProperty(std::string_view property);

// The picture properties to make when none exists, for the X screen number and monitor names.
std::vector<std::string> NewXfceBackdropImageProperties(int screen, const std::vector<std::string>& monitors);

// A backdrop's picture property and the monitor (an index into the list given) whose picture
// it shows.
struct XfceBackdropPicture {
    std::string imageProperty;
    std::size_t monitor = 0;
};

// Which monitor's picture each backdrop shows. xfdesktop names a backdrop's monitor after its
// connector, as RandR names the monitor; a number (xfdesktop without connector names, or an
// older one) is the monitor of that place in the list; any other name (a monitor not connected
// now) shows the primary's (index 0). A monitor without a backdrop yet gets one on `screen`
// for each workspace number the screen's backdrops have (workspace 0 when none).
std::vector<XfceBackdropPicture> XfceMonitorBackdrops(const std::vector<std::string>& existingImageProperties,
                                                      const std::vector<std::string>& monitorNames, int screen);

} // namespace palvina
