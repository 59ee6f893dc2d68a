#pragma once

#include "compose/MonitorWallpaper.h"

#include <functional>
#include <memory>
#include <string>

namespace palvina {

class WallpaperBackend;

// Sets the desktop wallpaper. When the tile or the style value, trimmed, is empty, both become
// tile "1" and style "0". Never fails towards the caller: errors end the call silently.
void ApplyWallpaper(const std::string& path, const std::string& tile, const std::string& style);

// Shows each monitor its own picture (primary first) through WallpaperBackend::applyMonitors;
// with one monitor, ApplyWallpaper of its picture (WallpaperBackend::applyComposed when its
// pixels are in memory). Tile and style as ApplyWallpaper; never fails towards the caller.
void ApplyMonitorWallpapers(const MonitorWallpapers& wallpapers, const std::string& tile, const std::string& style);

// The desktop wallpaper's path, tile and style values. Never fails: when the backend cannot
// read them, all three are empty text. Calls of these two are serialised.
void ReadWallpaperSettings(std::string& path, std::string& tile, std::string& style);

// The backend in use: chosen once, on first use, from the running desktop
// (ChooseWallpaperBackend); thread-safe. The reference is valid until SetWallpaperBackend.
WallpaperBackend& CurrentWallpaperBackend();

// Replaces the backend in use (tests install a fake; nullptr chooses again on next use).
void SetWallpaperBackend(std::unique_ptr<WallpaperBackend> backend);

// Runs `work` on the backend in use, serialised with ApplyWallpaper. Throws what `work` throws.
void WithCurrentWallpaperBackend(const std::function<void(WallpaperBackend&)>& work);

// Runs `work` on the backend of that name (WallpaperBackend::name()): the one in use when it has
// the name, else a new one, made without asking which desktop runs (so without an X display
// for the desktops that keep their settings elsewhere). Throws std::runtime_error for an
// unknown name, and what `work` throws.
void WithWallpaperBackendNamed(const std::string& name, const std::function<void(WallpaperBackend&)>& work);

// The backend for the running desktop: XDG_CURRENT_DESKTOP confirmed by the desktop actually
// running; otherwise the plain X root window.
std::unique_ptr<WallpaperBackend> ChooseWallpaperBackend();

} // namespace palvina
