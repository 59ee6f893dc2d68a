#pragma once

#include "platform/wallpaper/WallpaperBackend.h"

#include "compose/Bitmap.h"

#include <functional>
#include <string>

namespace palvina {

// The wallpaper on the plain X root window, for sessions whose desktop draws none of its own.
// Every apply opens a connection of its own, renders a screen-size pixmap from the picture,
// makes it the root's background and publishes it in _XROOTPMAP_ID and ESETROOT_PMAP_ID, then
// leaves the connection with its resources retained (RetainPermanent) so the pixmap outlives
// it. The pixmap of the setter before is freed by killing its retained client, as the
// setters that share these two properties agree. An empty path gives a plain black root with
// no pixmap. The applied values are kept in RootWallpaperRecordPath() for read().
class XRootWallpaper : public WallpaperBackend {
public:
    // Throws PictureError for a picture that cannot be read, std::runtime_error without a
    // display, FileWriteError when the record cannot be written.
    void apply(const WallpaperSettings& settings) override;
    // One root pixmap with each monitor's picture in the monitor's rectangle; recorded as the
    // primary's picture with the values given.
    void applyMonitors(const MonitorWallpapers& wallpapers, const WallpaperSettings& settings) override;
    // apply() with the file's pixels given: the file is not read.
    void applyComposed(const WallpaperSettings& settings, const Bitmap& picture) override;
    // The values last applied through this backend (by any process of this user). Before the
    // first apply, a background another program left on the root is saved as a picture
    // (RootBackgroundCopyPath(), tiled) and named instead; without one the values are empty.
    WallpaperSettings read() override;
    // The root's picture (saved as RootSnapshotPicturePath()) or the lack of one, and the record.
    NativeWallpaperState saveNativeState() override;
    // Shows that picture tiled from (0, 0), or the server's own background, and puts the record
    // back as it was. Throws without a display.
    void restoreNativeState(const NativeWallpaperState& state) override;
    const char* name() const override { return "x-root"; }
    bool restoreNeedsDisplay() const override { return true; }

private:
    static WallpaperSettings KeepForeignRootPicture();
    // Gives the canvas of a root of width x height: a picture the caller holds, or one it
    // draws into `made`.
    using RootRender = std::function<const Bitmap&(int width, int height, Bitmap& made)>;
    // Makes the root's background the canvas `render` gives at the root's size (an empty
    // canvas: plain black). Throws without a display or when the server refuses the pixmap.
    static void showOnRoot(const RootRender& render);
};

// $XDG_CONFIG_HOME/kestova/desktop.ini ($HOME/.config when the variable is unset, empty or
// not an absolute path).
std::string RootWallpaperRecordPath();

// Where saveNativeState() keeps the root's picture: desktop-snapshot-root.bmp beside the record.
std::string RootSnapshotPicturePath();

// Where read() keeps the root background another program had set: root-background.bmp beside
// the record.
std::string RootBackgroundCopyPath();

} // namespace palvina
