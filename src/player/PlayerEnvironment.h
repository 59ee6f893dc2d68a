#pragma once

#include "compose/MonitorWallpaper.h"
#include "compose/Monitors.h"
#include "platform/saverhosts/ScreenSaverHost.h"
#include "platform/wallpaper/WallpaperSettings.h"
#include "player/rules/ChannelSwitch.h"

#include <QPoint>
#include <QString>

#include <functional>
#include <memory>
#include <string>

class QWidget;

namespace palvina {

class Companion;
class PlayerLink;

// Everything the player's main window asks of the world outside its own widgets and files:
// the desktop, the threads it starts and the modal dialogs it runs. DesktopPlayerEnvironment()
// gives the real ones; a test replaces what it needs to watch or keep away from the desktop.
// Every member must be set unless it says otherwise.
struct PlayerEnvironment {
    // Start: the single-instance guard (true when this process may run the player).
    std::function<bool()> acquireSingleInstance;

    // The desktop.
    std::function<bool()> pointerOnBareDesktop;
    std::function<QPoint()> cursorPosition;
    std::function<void(const std::string& path, const std::string& tile, const std::string& style)>
        applyWallpaper;
    std::function<WallpaperSettings()> readWallpaperSettings;
    // The monitors, primary first (DesktopMonitors); unset: one, the primary screen.
    std::function<MonitorList()> readMonitors;
    // Shows each monitor its own picture (ApplyMonitorWallpapers), from the compositions in
    // memory where the desktop can take them. Unset: applyWallpaper of the primary's picture.
    std::function<void(const MonitorWallpapers& wallpapers, const std::string& tile, const std::string& style)>
        applyMonitorWallpapers;
    // The desktop's own wallpaper state, saved before the player's first picture (never when
    // it shows the player's own picture, `ownPicturePath`) and put back at close: true when it
    // was put back (DesktopSnapshot.h). Discarded when the user keeps the player's picture.
    std::function<void(const std::string& ownPicturePath)> takeDesktopSnapshot;
    std::function<bool()> restoreDesktopSnapshot;
    std::function<void()> discardDesktopSnapshot;
    std::function<void(bool visible)> setDesktopIconViewVisible;
    // Gives back the desktop icons the player hid, as they were; nothing when it hid none.
    std::function<void()> restoreDesktopIcons;
    // Once the X display has gone: gives back what needs no display (the desktops' settings).
    std::function<void()> giveBackDesktopWithoutDisplay;
    std::function<void(const std::string& text)> showSlideNotice;
    std::function<void()> enableAutoStart;
    std::function<void()> disableAutoStart;
    // Whether a session starts the player through an entry already there (the user's or a
    // system-wide one); unset: none.
    std::function<bool()> isAutoStartOn;
    std::function<SaverInstallResult(const std::string& saverProgramPath)> installScreenSaver;
    std::function<void(QWidget* owner, const std::string& target)> openWithShell;
    std::function<void(const std::string& path)> revealInExplorer;

    // The companion module and the background work.
    std::function<std::unique_ptr<Companion>()> makeCompanion;
    std::function<void(int channelClass, int channelItem, std::shared_ptr<PlayerLink> link,
                       std::string shareContentUrl)>
        startChannelDownload;
    std::function<void(std::shared_ptr<PlayerLink> link, std::string cataloguePath)> startUpdateCheck;
    std::function<void(const std::string& url)> requestPage;

    // Modal dialogs.
    // The channel chooser (ChannelChooser): shown modally, its result read after it closed, then freed.
    std::function<ChooserResult(QWidget* owner)> runChannelChooser;
    std::function<void(QWidget* owner)> showAbout;
    // The custom play interval dialog: its playTimeText, empty when cancelled.
    std::function<QString(QWidget* owner)> askCustomPlayTime;
    // The save command's folder picker (title "请选择保存文件夹"): true with the chosen folder.
    std::function<bool(QWidget* owner, QString& folder)> browseForSaveFolder;
    // "保存成功，您要打开此文件夹吗？(Y/N)": true for Yes.
    std::function<bool(QWidget* owner)> askOpenSavedFolder;
};

// The real desktop, threads and dialogs.
PlayerEnvironment DesktopPlayerEnvironment();

} // namespace palvina
