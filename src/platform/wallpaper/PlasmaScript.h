#pragma once

#include "platform/wallpaper/WallpaperMode.h"

#include <string>
#include <vector>

namespace palvina {

// Plasma's desktop scripting (org.kde.PlasmaShell.evaluateScript), built and read here as plain
// text so it can be checked without Plasma.

// A JavaScript string literal in double quotes holding the UTF-8 text exactly: quotes,
// backslashes, line breaks and every control character are escaped.
std::string JavaScriptStringLiteral(const std::string& text);

// Plasma's FillMode (Qt Quick's Image.fillMode): 0 stretch, 1 keep proportions (fit),
// 2 keep proportions and crop (fill), 3 tile, 4 and 5 tile one way, 6 centred (pad). Span
// has no own mode and fills; None (no picture) is written as the default, 2.
int PlasmaFillModeFromMode(WallpaperMode mode);
WallpaperMode ModeFromPlasmaFillMode(int fillMode);

// A script that shows the picture (a URL such as "file:///...") with the fill mode on every
// desktop through the "org.kde.image" wallpaper.
std::string BuildPlasmaApplyScript(const std::string& imageUrl, int fillMode);

// One monitor's picture (a URL) and the monitor's rectangle on the virtual screen.
struct PlasmaScreenPicture {
    std::string imageUrl;
    int x = 0;
    int y = 0;
    int width = 0;
    int height = 0;
};

// A script that shows each desktop the picture of its screen (desktop.screen) through the
// "org.kde.image" wallpaper with the fill mode: the picture whose rectangle is the screen's
// geometry (screenGeometry()); where none is (Plasma's geometry in logical pixels under a scale
// factor), the picture at the screen's number in the list, which holds the primary first as
// Plasma numbers the primary screen 0; for a desktop without a screen, the first picture.
std::string BuildPlasmaScreensApplyScript(const std::vector<PlasmaScreenPicture>& pictures, int fillMode);

// A script that prints, as one JSON line, the wallpaper plugin and its org.kde.image Image and
// FillMode values of the primary screen's desktop (screen 0), else of the first desktop.
std::string BuildPlasmaReadScript();

struct PlasmaWallpaper {
    std::string plugin;    // "org.kde.image" for a picture
    std::string imageUrl;  // as stored: "file:///..." or a plain path; empty when none
    int fillMode = 2;      // Plasma's default when none is stored
};

// The answer to BuildPlasmaReadScript(): the last line that holds a JSON object. Throws
// std::runtime_error when there is none or Plasma has no desktop.
PlasmaWallpaper ParsePlasmaReadReply(const std::string& reply);

// A script that prints, as one JSON line {"snapshot": [...]}, each desktop's id, wallpaper
// plugin and its org.kde.image Image and FillMode (null where unset).
std::string BuildPlasmaSnapshotScript();

// The list printed by BuildPlasmaSnapshotScript(), as compact JSON text. Throws
// std::runtime_error when the answer holds none.
std::string ParsePlasmaSnapshotReply(const std::string& reply);

// A script that puts back such a list: each desktop gets the plugin and values saved for its
// id (for its place in the list where the ids are unknown); desktops made since stay as they are.
// A value that was unset comes back as Plasma's default (no picture, FillMode 2): scripts
// cannot remove a setting.
std::string BuildPlasmaRestoreScript(const std::string& snapshotJson);

} // namespace palvina
