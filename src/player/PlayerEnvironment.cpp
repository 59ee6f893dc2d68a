/*
 * Builds the PlayerEnvironment that the real player runs with, and RunPlayer takes it as its
 * default. Each hook is bound to a desktop, thread or dialog function. Functions whose signatures
 * already match are assigned directly, and lambdas adapt the rest. The dialog lambdas create their
 * window on the stack, run it modally and read its result before it is destroyed. startUpdateCheck
 * also starts a detached cleanup thread before it starts the catalogue check.
 */
#include "player/PlayerEnvironment.h"

#include "chooser/ChannelChooser.h"
#include "files/AppDir.h"
#include "files/AppSettings.h"
#include "files/DownloadFolders.h"
#include "frames/AboutWindow.h"
#include "frames/BrowseForFolder.h"
#include "frames/PlayIntervalDialog.h"
#include "net/ChannelDownloadThread.h"
#include "net/DownloadSpace.h"
#include "net/PageRequest.h"
#include "net/UpdateCatalogueThread.h"
#include "platform/SingleInstance.h"
#include "platform/desktop/DesktopWindows.h"
#include "platform/monitors/DesktopMonitors.h"
#include "platform/wallpaper/DesktopSnapshot.h"
#include "platform/wallpaper/Wallpaper.h"
#include "player/CompanionBinding.h"
#include "shell/AutoStart.h"
#include "shell/ShellOpen.h"
#include "widgets/SlideNoticeManager.h"

#include <QCursor>
#include <QMessageBox>
#include <QStandardPaths>

#include <filesystem>
#include <thread>
#include <utility>

namespace palvina {

namespace {

constexpr const char* kSaveFolderTitle = "请选择保存文件夹";
constexpr const char* kSavedQuestionTitle = "提示";
constexpr const char* kSavedQuestionText = "保存成功，您要打开此文件夹吗？(Y/N)";

// Runs a modal Yes/No box over owner and returns true only when exec returns Yes; every other way
// of closing the box gives false.
bool AskOpenSavedFolder(QWidget* owner)
{
    QMessageBox box(QMessageBox::Information, QString::fromUtf8(kSavedQuestionTitle),
                    QString::fromUtf8(kSavedQuestionText), QMessageBox::Yes | QMessageBox::No, owner);
    return box.exec() == QMessageBox::Yes;
}

} // namespace

// Every member is set here, including those whose header comment allows them to be left unset, so
// the real player never falls back to the single-screen or primary-only behaviour.
PlayerEnvironment DesktopPlayerEnvironment()
{
    PlayerEnvironment env;
    env.acquireSingleInstance = [] { return AcquireSingleInstance(kPlayerInstanceName); };

    env.pointerOnBareDesktop = IsPointerOnBareDesktop;
    env.cursorPosition = [] { return QCursor::pos(); };
    env.applyWallpaper = ApplyWallpaper;
    env.readMonitors = DesktopMonitors;
    env.applyMonitorWallpapers = ApplyMonitorWallpapers;
    // ReadWallpaperSettings fills three out-parameters; this lambda gathers them into the struct
    // that the hook returns.
    env.readWallpaperSettings = [] {
        WallpaperSettings settings;
        ReadWallpaperSettings(settings.path, settings.tile, settings.style);
        return settings;
    };
    env.takeDesktopSnapshot = [](const std::string& ownPicturePath) { TakeDesktopSnapshot(ownPicturePath); };
    env.restoreDesktopSnapshot = RestoreDesktopSnapshot;
    env.discardDesktopSnapshot = DiscardDesktopSnapshot;
    env.setDesktopIconViewVisible = SetDesktopIconViewVisible;
    env.restoreDesktopIcons = RestoreDesktopIcons;
    // The icons are given back before the wallpaper snapshot, and neither call needs the X
    // display.
    env.giveBackDesktopWithoutDisplay = [] {
        RestoreDesktopIconsWithoutDisplay();
        RestoreDesktopSnapshotWithoutDisplay();
    };
    env.showSlideNotice = [](const std::string& text) { ShowSlideNotice(text); };
    env.enableAutoStart = EnableAutoStart;
    env.disableAutoStart = DisableAutoStart;
    env.isAutoStartOn = IsAutoStartOn;
    env.installScreenSaver = InstallScreenSaver;
    env.openWithShell = OpenWithShell;
    env.revealInExplorer = RevealInExplorer;

    // Each call makes a new, separately owned CompanionBinding.
    env.makeCompanion = [] { return std::make_unique<CompanionBinding>(); };
    env.startChannelDownload = [](int channelClass, int channelItem, std::shared_ptr<PlayerLink> link,
                                  std::string shareContentUrl) {
        ChannelDownloadThread::Start(channelClass, channelItem, std::move(link), std::move(shareContentUrl));
    };
    env.startUpdateCheck = [](std::shared_ptr<PlayerLink> link, std::string cataloguePath) {
        // Once per start, off the user-interface thread: what an earlier run left behind goes.
        const auto started = std::filesystem::file_time_type::clock::now();
        // The thread is detached and never joined, so UpdateCatalogueThread::Start below runs at
        // once without waiting for the cleanup.
        std::thread([started] {
            const std::string appDir = GetAppDir();
            RemoveLeftoverDownloads(appDir, started);
            PruneSharedAlbums(appDir, kMaxSharedAlbumFolders, ReadAppSetting("App", "PlayPath"), std::string());
            DownloadSpace::AddStored(DownloadedBytes(appDir));
        }).detach();
        UpdateCatalogueThread::Start(std::move(link), std::move(cataloguePath));
    };
    env.requestPage = RequestPageInBackground;

    // The chooser lives only inside this call: result() is read after exec returns and before the
    // dialog is destroyed.
    env.runChannelChooser = [](QWidget* owner) {
        ChannelChooser chooser(owner);
        chooser.exec();
        return chooser.result();
    };
    env.showAbout = [](QWidget* owner) {
        AboutWindow about(owner);
        about.exec();
    };
    env.askCustomPlayTime = [](QWidget* owner) {
        PlayIntervalDialog dialog(owner);
        dialog.exec();
        return dialog.playTimeText();
    };
    // folder is in/out. BrowseForFolder gets the title, the desktop location as its root and the
    // folder to fill, and its bool tells whether a folder was chosen.
    env.browseForSaveFolder = [](QWidget* owner, QString& folder) {
        // The desktop folder is where the tree starts (the home folder where there is none).
        const QString desktop = QStandardPaths::writableLocation(QStandardPaths::DesktopLocation);
        return BrowseForFolder(QString::fromUtf8(kSaveFolderTitle), desktop, folder, owner);
    };
    env.askOpenSavedFolder = AskOpenSavedFolder;
    return env;
}

} // namespace palvina
