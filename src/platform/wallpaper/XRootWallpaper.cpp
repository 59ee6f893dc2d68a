#include "platform/wallpaper/XRootWallpaper.h"

#include "compose/BmpFile.h"
#include "compose/PictureLoad.h"
#include "compose/SpanningComposition.h"
#include "files/IniFile.h"
#include "platform/KestovaConfig.h"
#include "platform/wallpaper/RootCanvas.h"
#include "platform/wallpaper/WallpaperBackends.h"
#include "platform/wallpaper/WallpaperMode.h"
#include "platform/x11/XDisplay.h"
#include "platform/x11/XErrorTrap.h"
#include "platform/x11/XRootPixmap.h"

#include <X11/Xatom.h>
#include <X11/Xlib.h>

#include <filesystem>
#include <stdexcept>

namespace palvina {

namespace {

constexpr std::string_view kRecordSection = "Desktop";
constexpr std::string_view kPathKey = "Wallpaper";
constexpr std::string_view kTileKey = "TileWallpaper";
constexpr std::string_view kStyleKey = "WallpaperStyle";

// The pixmap a root property of type PIXMAP names, or 0.
Pixmap ReadPixmapProperty(Display* display, Window root, Atom property)
{
    Atom type = 0;
    int format = 0;
    unsigned long items = 0;
    unsigned long after = 0;
    unsigned char* data = nullptr;
    Pixmap pixmap = 0;
    if (XGetWindowProperty(display, root, property, 0, 1, False, XA_PIXMAP, &type, &format, &items,
                           &after, &data) == Success
        && data && type == XA_PIXMAP && format == 32 && items == 1) {
        pixmap = static_cast<Pixmap>(*reinterpret_cast<const unsigned long*>(data));
    }
    if (data) {
        XFree(data);
    }
    return pixmap;
}

bool PixmapExists(Display* display, Pixmap pixmap, XErrorTrap& trap)
{
    trap.syncAndCheckError();
    unsigned width = 0;
    unsigned height = 0;
    unsigned depth = 0;
    const bool answered = ReadPixmapGeometry(display, pixmap, width, height, depth);
    return !trap.syncAndCheckError() && answered;
}

// The pixmap an earlier setter left for us to free: by agreement, a pixmap that both
// _XROOTPMAP_ID and ESETROOT_PMAP_ID name belongs to a client kept alive only for it
// (RetainPermanent), so killing that client frees it. 0 when there is none.
Pixmap PreviousRetainedPixmap(Display* display, Window root, Atom rootPixmap, Atom esetrootPixmap,
                              XErrorTrap& trap)
{
    const Pixmap shown = ReadPixmapProperty(display, root, rootPixmap);
    const Pixmap retained = ReadPixmapProperty(display, root, esetrootPixmap);
    if (retained == 0 || retained != shown || !PixmapExists(display, retained, trap)) {
        return 0;
    }
    return retained;
}

void SetPixmapProperty(Display* display, Window root, Atom property, Pixmap pixmap)
{
    const unsigned long value = pixmap;
    XChangeProperty(display, root, property, XA_PIXMAP, 32, PropModeReplace,
                    reinterpret_cast<const unsigned char*>(&value), 1);
}

// Shows the pixmap on the root and frees the one before. Without a pixmap (0) the root becomes
// plain black, or with `serverDefault` the background the server gives a root of its own.
void ReplaceRootBackground(Display* display, Pixmap pixmap, XErrorTrap& trap, bool serverDefault = false)
{
    const Window root = DefaultRootWindow(display);
    const Atom rootPixmap = XInternAtom(display, "_XROOTPMAP_ID", False);
    const Atom esetrootPixmap = XInternAtom(display, "ESETROOT_PMAP_ID", False);

    // No other client may swap the properties between reading and replacing them.
    XGrabServer(display);
    const Pixmap previous = PreviousRetainedPixmap(display, root, rootPixmap, esetrootPixmap, trap);
    if (pixmap != 0) {
        SetPixmapProperty(display, root, rootPixmap, pixmap);
        SetPixmapProperty(display, root, esetrootPixmap, pixmap);
        XSetWindowBackgroundPixmap(display, root, pixmap);
    } else {
        XDeleteProperty(display, root, rootPixmap);
        XDeleteProperty(display, root, esetrootPixmap);
        if (serverDefault) {
            XSetWindowBackgroundPixmap(display, root, None);
        } else {
            XSetWindowBackground(display, root, BlackPixel(display, DefaultScreen(display)));
        }
    }
    XClearWindow(display, root);
    if (previous != 0) {
        XKillClient(display, previous);
    }
    XUngrabServer(display);
    // A failed kill (the client went away meanwhile) is no failure of ours.
    trap.syncAndCheckError();
}

void RecordApplied(const WallpaperSettings& settings)
{
    const std::string file = RootWallpaperRecordPath();
    std::error_code ignored;
    std::filesystem::create_directories(std::filesystem::path(file).parent_path(), ignored);
    WriteIniValue(kRecordSection, kPathKey, settings.path, file);
    WriteIniValue(kRecordSection, kTileKey, settings.tile, file);
    WriteIniValue(kRecordSection, kStyleKey, settings.style, file);
}

// Hands a root-size canvas over to the server as a pixmap that outlives the connection; 0 for
// an empty canvas.
Pixmap RetainedRootPixmap(Display* display, XErrorTrap& trap, const Bitmap& canvas)
{
    if (canvas.empty()) {
        return 0;
    }
    const Pixmap pixmap = UploadRootPixmap(display, canvas);
    if (trap.syncAndCheckError()) {
        // Closing the connection normally frees whatever was made.
        throw std::runtime_error("the X server refused the wallpaper pixmap");
    }
    // The pixmap must outlive this connection; the next setter frees it.
    XSetCloseDownMode(display, RetainPermanent);
    return pixmap;
}

// The state's value of a name, empty when it has none.
std::string StateValue(const NativeWallpaperState& state, std::string_view name)
{
    for (const auto& [key, value] : state) {
        if (key == name) {
            return value;
        }
    }
    return "";
}

constexpr std::string_view kStatePicture = "picture";
constexpr std::string_view kStateRecorded = "recorded";

} // namespace

void XRootWallpaper::apply(const WallpaperSettings& settings)
{
    // The file is read afresh every time: the same path with new content shows the new content.
    Bitmap picture;
    if (!settings.path.empty()) {
        picture = LoadBmpOrJpeg(settings.path);
    }
    applyComposed(settings, picture);
}

void XRootWallpaper::applyComposed(const WallpaperSettings& settings, const Bitmap& picture)
{
    const WallpaperMode mode = ModeFromWindowsValues(settings.tile, settings.style);
    showOnRoot([&](int width, int height, Bitmap& made) -> const Bitmap& {
        if (RootCanvasIsPicture(picture, mode, width, height)) {
            return picture;
        }
        if (!picture.empty()) {
            made = RenderRootCanvas(picture, mode, width, height);
        }
        return made;
    });
    RecordApplied(settings);
}

void XRootWallpaper::applyMonitors(const MonitorWallpapers& wallpapers, const WallpaperSettings& settings)
{
    if (wallpapers.size() <= 1) {
        WallpaperBackend::applyMonitors(wallpapers, settings);
        return;
    }
    // Each monitor's picture in its own rectangle of the root, black where no monitor is.
    showOnRoot([&](int width, int height, Bitmap& made) -> const Bitmap& {
        made = SpanMonitorWallpapers(wallpapers, Monitor{{}, 0, 0, width, height, false}, PixelFormat::Bgrx32);
        return made;
    });
    RecordApplied(WallpaperSettings{wallpapers.front().path, settings.tile, settings.style});
}

void XRootWallpaper::showOnRoot(const RootRender& render)
{
    XDisplay connection;
    if (!connection.isOpen()) {
        throw std::runtime_error("no X display to set the wallpaper on");
    }
    Display* display = connection.get();
    XErrorTrap trap(display);

    const int screen = DefaultScreen(display);
    Bitmap made;
    const Pixmap pixmap = RetainedRootPixmap(
        display, trap, render(DisplayWidth(display, screen), DisplayHeight(display, screen), made));
    ReplaceRootBackground(display, pixmap, trap);
    XSync(display, False);
}

WallpaperSettings XRootWallpaper::read()
{
    const std::string file = RootWallpaperRecordPath();
    WallpaperSettings recorded{ReadIniValue(kRecordSection, kPathKey, file),
                               ReadIniValue(kRecordSection, kTileKey, file),
                               ReadIniValue(kRecordSection, kStyleKey, file)};
    if (!recorded.tile.empty() || !recorded.style.empty()) {
        return recorded;
    }
    return KeepForeignRootPicture();
}

WallpaperSettings XRootWallpaper::KeepForeignRootPicture()
{
    // Nothing was applied through us yet, but another program (a window manager's setter) may
    // have put a picture on the root. Kept as a screen-size BMP, tiled from (0, 0), it can be
    // applied again later, so the user's own background comes back when the player ends.
    XDisplay connection;
    if (!connection.isOpen()) {
        return {};
    }
    Display* display = connection.get();
    XErrorTrap trap(display);
    const Pixmap shown = ReadPixmapProperty(display, DefaultRootWindow(display),
                                            XInternAtom(display, "_XROOTPMAP_ID", False));
    if (shown == 0) {
        return {};
    }
    Bitmap picture;
    try {
        picture = DownloadRootPixmap(display, shown);
    } catch (const std::runtime_error&) {
        return {};
    }
    if (trap.syncAndCheckError()) {
        return {};
    }
    const std::string path = RootBackgroundCopyPath();
    std::error_code ignored;
    std::filesystem::create_directories(std::filesystem::path(path).parent_path(), ignored);
    WriteBmpFile(picture, path);
    return {path, "1", "0"};
}

NativeWallpaperState XRootWallpaper::saveNativeState()
{
    // The root's own state is its picture: the pixmap a setter published, kept as a BMP file
    // because the next setter frees it. Without one the root shows the server's background.
    XDisplay connection;
    if (!connection.isOpen()) {
        throw std::runtime_error("no X display to read the root picture from");
    }
    Display* display = connection.get();
    XErrorTrap trap(display);
    const Pixmap shown = ReadPixmapProperty(display, DefaultRootWindow(display),
                                            XInternAtom(display, "_XROOTPMAP_ID", False));
    std::string picture;
    if (shown != 0) {
        const Bitmap pixels = DownloadRootPixmap(display, shown);
        if (trap.syncAndCheckError()) {
            throw std::runtime_error("the root picture cannot be read");
        }
        picture = RootSnapshotPicturePath();
        MakeKestovaConfigFolder();
        WriteBmpFile(pixels, picture, FileReplace::Flush);
    }
    // What read() reports comes back with the picture.
    const std::string record = RootWallpaperRecordPath();
    const std::string recorded = ReadIniValue(kRecordSection, kTileKey, record).empty()
                                         && ReadIniValue(kRecordSection, kStyleKey, record).empty()
                                     ? "0"
                                     : "1";
    NativeWallpaperState state{{std::string(kStatePicture), picture}, {std::string(kStateRecorded), recorded}};
    if (recorded == "1") {
        for (std::string_view key : {kPathKey, kTileKey, kStyleKey}) {
            state.emplace_back(std::string(key), ReadIniValue(kRecordSection, key, record));
        }
    }
    return state;
}

void XRootWallpaper::restoreNativeState(const NativeWallpaperState& state)
{
    const std::string picturePath = StateValue(state, kStatePicture);
    Bitmap picture;
    if (!picturePath.empty()) {
        picture = LoadBmpOrJpeg(picturePath);
    }
    XDisplay connection;
    if (!connection.isOpen()) {
        throw std::runtime_error("no X display to restore the root picture on");
    }
    Display* display = connection.get();
    XErrorTrap trap(display);
    // The saved pixmap was the root's tile: repeated from (0, 0) it shows exactly as before.
    const int screen = DefaultScreen(display);
    const Pixmap pixmap = RetainedRootPixmap(
        display, trap,
        picture.empty() ? Bitmap()
                        : RenderRootCanvas(picture, WallpaperMode::Tiled, DisplayWidth(display, screen),
                                           DisplayHeight(display, screen)));
    ReplaceRootBackground(display, pixmap, trap, true);
    XSync(display, False);

    const std::string record = RootWallpaperRecordPath();
    if (StateValue(state, kStateRecorded) == "1") {
        for (std::string_view key : {kPathKey, kTileKey, kStyleKey}) {
            WriteIniValue(kRecordSection, key, StateValue(state, key), record);
        }
    } else if (std::filesystem::exists(record)) {
        EraseIniSection(kRecordSection, record);
    }
}

std::string RootSnapshotPicturePath()
{
    return KestovaConfigFolder() + "desktop-snapshot-root.bmp";
}

std::string RootWallpaperRecordPath()
{
    return KestovaConfigFolder() + "desktop.ini";
}

std::string RootBackgroundCopyPath()
{
    const std::string record = RootWallpaperRecordPath();
    return record.substr(0, record.rfind('/') + 1) + "root-background.bmp";
}

std::unique_ptr<WallpaperBackend> MakeXRootWallpaper()
{
    return std::make_unique<XRootWallpaper>();
}

} // namespace palvina
