#pragma once

#include "compose/Bitmap.h"
#include "compose/MonitorWallpaper.h"
#include "platform/wallpaper/WallpaperSettings.h"

#include <string>
#include <utility>
#include <vector>

namespace palvina {

// What a desktop itself holds for everything apply() changes, as named text values that only
// the backend that saved them reads back (GSettings keys, Xfconf properties of every backdrop,
// Plasma's containments, the root window's picture...).
using NativeWallpaperState = std::vector<std::pair<std::string, std::string>>;

// One desktop's way of setting and reading the wallpaper. apply() and read() may throw;
// ApplyWallpaper and ReadWallpaperSettings swallow every error towards their callers.
class WallpaperBackend {
public:
    virtual ~WallpaperBackend() = default;

    // Shows the picture with the tile/style values (already defaulted by the caller). Applying
    // the same path again after its content changed shows the new content.
    virtual void apply(const WallpaperSettings& settings) = 0;

    // Shows each monitor its own picture (primary first, each composed at its monitor's size)
    // with the tile/style values. This default suits desktops with one picture for all
    // monitors: it writes one picture of the whole virtual screen with each monitor's picture
    // in its rectangle (SpanningCompositionPath of the primary's) and applies it spanned.
    virtual void applyMonitors(const MonitorWallpapers& wallpapers, const WallpaperSettings& settings);

    // apply() of a picture whose pixels the caller holds in memory (the same as the file's).
    // Desktops that show files ignore them; the X root shows them without reading the file.
    virtual void applyComposed(const WallpaperSettings& settings, const Bitmap& picture);

    // What the desktop shows now, mapped back to the program's terms; the path is the one the
    // program applied, even where the backend had to show it under another file name.
    virtual WallpaperSettings read() = 0;

    // The desktop's own state of everything apply() changes. Throws when it cannot be read.
    virtual NativeWallpaperState saveNativeState() = 0;

    // Puts back exactly what saveNativeState() returned. Throws when the desktop refuses.
    virtual void restoreNativeState(const NativeWallpaperState& state) = 0;

    // Whether restoreNativeState() needs the X display (the root window's picture, a desktop
    // program started to show it); the others keep their wallpaper in settings of their own.
    virtual bool restoreNeedsDisplay() const { return false; }

    // Short name for logs and tests ("x-root", "gnome", "xfce", ...).
    virtual const char* name() const = 0;
};

} // namespace palvina
