/*
 * Keeps one wallpaper backend for the whole process in a function-local static slot, filled on
 * first use by ChooseWallpaperBackend. A single mutex guards both the slot and every call into the
 * backend. ApplyWallpaper, ApplyMonitorWallpapers and ReadWallpaperSettings swallow every
 * exception, while the With... functions let exceptions through. The default multi-monitor apply
 * folds all pictures into one spanned file.
 */
#include "platform/wallpaper/Wallpaper.h"

#include "compose/BmpFile.h"
#include "compose/CompositionFileNames.h"
#include "compose/SpanningComposition.h"
#include "platform/desktop/DesktopKind.h"
#include "platform/wallpaper/WallpaperBackend.h"
#include "platform/wallpaper/WallpaperBackends.h"
#include "platform/wallpaper/WallpaperMode.h"

#include <mutex>
#include <stdexcept>
#include <utility>

namespace palvina {

namespace {

// One backend for the process. The mutex also serialises apply() and read(), so two threads
// never drive a desktop at the same time and a backend is never replaced while it works.
std::mutex& BackendMutex()
{
    static std::mutex mutex;
    return mutex;
}

std::unique_ptr<WallpaperBackend>& BackendSlot()
{
    static std::unique_ptr<WallpaperBackend> backend;
    return backend;
}

// The caller holds BackendMutex().
WallpaperBackend& BackendLocked()
{
    std::unique_ptr<WallpaperBackend>& slot = BackendSlot();
    if (!slot) {
        // Filled once and kept until SetWallpaperBackend replaces it; when nullptr is put there,
        // the next caller chooses again.
        slot = ChooseWallpaperBackend();
    }
    return *slot;
}

std::unique_ptr<WallpaperBackend> MakeBackendFor(DesktopKind kind)
{
    switch (kind) {
    case DesktopKind::Gnome:
        return MakeGnomeWallpaper();
    case DesktopKind::Cinnamon:
        return MakeCinnamonWallpaper();
    case DesktopKind::Mate:
        return MakeMateWallpaper();
    case DesktopKind::Xfce:
        return MakeXfceWallpaper();
    case DesktopKind::Lxde:
        return MakeLxdeWallpaper();
    case DesktopKind::Lxqt:
        return MakeLxqtWallpaper();
    case DesktopKind::Kde:
        return MakeKdeWallpaper();
    case DesktopKind::Other:
        break;
    }
    return MakeXRootWallpaper();
}

WallpaperSettings DefaultedSettings(const std::string& path, const std::string& tile, const std::string& style)
{
    WallpaperSettings settings{path, tile, style};
    // If either value is blank, both are reset, so a half-given pair never mixes with a default:
    // tile "0" with style " " becomes tiled "1"/"0".
    if (TrimWallpaperValue(tile).empty() || TrimWallpaperValue(style).empty()) {
        settings.tile = "1";
        settings.style = "0";
    }
    return settings;
}

} // namespace

void WallpaperBackend::applyMonitors(const MonitorWallpapers& wallpapers, const WallpaperSettings& settings)
{
    if (wallpapers.size() <= 1) {
        // Zero or one monitor needs no composition; with none, the caller's own path is applied.
        apply(wallpapers.empty() ? settings : WallpaperSettings{wallpapers.front().path, settings.tile, settings.style});
        return;
    }
    // The spanning file is named after the primary's path and rewritten before apply(). The
    // caller's tile and style give way to span "0"/"22".
    const std::string spanning = SpanningCompositionPath(wallpapers.front().path);
    WriteBmpFile(SpanMonitorWallpapers(wallpapers), spanning, FileReplace::Exchange);
    std::string tile;
    std::string style;
    WindowsValuesFromMode(WallpaperMode::Span, tile, style);
    apply(WallpaperSettings{spanning, tile, style});
}

void WallpaperBackend::applyComposed(const WallpaperSettings& settings, const Bitmap&)
{
    apply(settings);
}

void ApplyWallpaper(const std::string& path, const std::string& tile, const std::string& style)
{
    const WallpaperSettings settings = DefaultedSettings(path, tile, style);
    // The lock is taken inside the try, so a failure while making the backend is swallowed too.
    try {
        std::lock_guard lock(BackendMutex());
        BackendLocked().apply(settings);
    } catch (...) {
        // Setting the wallpaper never fails towards the caller: the call just ends.
    }
}

void ApplyMonitorWallpapers(const MonitorWallpapers& wallpapers, const std::string& tile, const std::string& style)
{
    if (wallpapers.empty() || (wallpapers.size() == 1 && !wallpapers.front().picture)) {
        ApplyWallpaper(wallpapers.empty() ? std::string() : wallpapers.front().path, tile, style);
        return;
    }
    const WallpaperSettings settings = DefaultedSettings(wallpapers.front().path, tile, style);
    try {
        std::lock_guard lock(BackendMutex());
        if (wallpapers.size() == 1) {
            BackendLocked().applyComposed(settings, *wallpapers.front().picture);
        } else {
            BackendLocked().applyMonitors(wallpapers, settings);
        }
    } catch (...) {
        // As ApplyWallpaper: the call just ends.
    }
}

void ReadWallpaperSettings(std::string& path, std::string& tile, std::string& style)
{
    // Cleared first and assigned only after read() returns, so a throwing read leaves all three
    // empty, never a mix.
    path.clear();
    tile.clear();
    style.clear();
    try {
        std::lock_guard lock(BackendMutex());
        WallpaperSettings settings = BackendLocked().read();
        path = std::move(settings.path);
        tile = std::move(settings.tile);
        style = std::move(settings.style);
    } catch (...) {
        // What could not be read stays empty.
    }
}

WallpaperBackend& CurrentWallpaperBackend()
{
    std::lock_guard lock(BackendMutex());
    // The lock is released on return, so calls made through this reference are not serialised with
    // ApplyWallpaper; WithCurrentWallpaperBackend keeps the lock while its work runs.
    return BackendLocked();
}

void SetWallpaperBackend(std::unique_ptr<WallpaperBackend> backend)
{
    std::lock_guard lock(BackendMutex());
    BackendSlot() = std::move(backend);
}

void WithCurrentWallpaperBackend(const std::function<void(WallpaperBackend&)>& work)
{
    std::lock_guard lock(BackendMutex());
    // `work` runs with the non-recursive mutex held, so it must not call ApplyWallpaper or the
    // other functions here, which would lock it again from the same thread.
    work(BackendLocked());
}

void WithWallpaperBackendNamed(const std::string& name, const std::function<void(WallpaperBackend&)>& work)
{
    std::lock_guard lock(BackendMutex());
    std::unique_ptr<WallpaperBackend>& slot = BackendSlot();
    if (slot && name == slot->name()) {
        work(*slot);
        return;
    }
    std::unique_ptr<WallpaperBackend> backend;
    // Each candidate is built just to read its name and is destroyed when the next one replaces
    // it. A match runs `work` and is then destroyed too, never stored in the slot.
    for (auto make : {MakeXRootWallpaper, MakeGnomeWallpaper, MakeCinnamonWallpaper, MakeMateWallpaper,
                      MakeXfceWallpaper, MakeLxdeWallpaper, MakeLxqtWallpaper, MakeKdeWallpaper}) {
        backend = make();
        if (name == backend->name()) {
            work(*backend);
            return;
        }
    }
    throw std::runtime_error("no wallpaper backend is named " + name);
}

std::unique_ptr<WallpaperBackend> ChooseWallpaperBackend()
{
    try {
        std::unique_ptr<WallpaperBackend> backend = MakeBackendFor(DetectRunningDesktop());
        if (backend) {
            return backend;
        }
    } catch (...) {
        // A desktop backend that cannot be made leaves the plain X root window.
    }
    // A null or throwing desktop backend falls back here; an exception from MakeXRootWallpaper
    // itself reaches the caller.
    return MakeXRootWallpaper();
}

} // namespace palvina
