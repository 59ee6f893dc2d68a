// The menu's commands that act on the desktop: icons, saving and keeping the picture, the
// screen saver, the start-up entry, the about window, the web pages and the play interval.

#include "player/PlayerBar.h"

#include "files/AppDir.h"
#include "files/AppSettings.h"
#include "files/FileOwner.h"
#include "frames/rules/PlayInterval.h"
#include "net/NetConfig.h"
#include "platform/saverhosts/ScreenSaverHost.h"
#include "player/rules/PlaySequencer.h"
#include "player/rules/PlayerPaths.h"
#include "shell/ErrorReport.h"
#include "shell/Notice.h"

#include <QAction>

#include <filesystem>
#include <system_error>

namespace palvina {

namespace {

constexpr const char* kIconsHiddenNotice = "桌面图标已“隐藏”，\r\n再次点击此按钮则会显示图标。";
constexpr const char* kKeptWallpaperNotice = "当前桌面已设为墙纸，\r\n程序退出后则会显示！";

// Copies a file over any file of the target's name. False when it could not (no source, an
// unwritable folder, source and target the same file).
bool CopyReplacing(const std::string& source, const std::string& target)
{
    if (source.empty()) {
        return false;
    }
    std::error_code error;
    // A file that is replaced keeps its owner (it is overwritten in place); a new one in another
    // user's folder is given to that user.
    const bool isNew = !std::filesystem::exists(std::filesystem::symlink_status(target, error));
    if (!std::filesystem::copy_file(source, target, std::filesystem::copy_options::overwrite_existing, error) ||
        error) {
        return false;
    }
    if (isNew) {
        TakeFolderOwner(target);
    }
    return true;
}

} // namespace

void PlayerBar::onToggleIconsClicked()
{
    RunReportingErrors([this] {
        iconsHidden = !iconsHidden;
        setDesktopIconsVisible(!iconsHidden);
    });
}

void PlayerBar::setDesktopIconsVisible(bool visible)
{
    env_.setDesktopIconViewVisible(visible);
    if (!visible) {
        env_.showSlideNotice(kIconsHiddenNotice);
    }
}

void PlayerBar::onSavePictureTriggered()
{
    RunReportingErrors([this] {
        const std::string source = sequencer_->CurrentPicturePath;
        QString folder;
        if (!env_.browseForSaveFolder(this, folder)) {
            return;
        }
        const std::string target = WithTrailingSlash(folder.toStdString()) +
                                   std::filesystem::path(source).filename().string();
        if (!CopyReplacing(source, target)) {
            return;
        }
        if (env_.askOpenSavedFolder(this)) {
            env_.revealInExplorer(target);
        }
    });
}

void PlayerBar::onKeepWallpaperTriggered()
{
    RunReportingErrors([this] {
        const std::string kept = ComposedWallpaperPath() + ".bmp";
        if (!CopyReplacing(ComposedWallpaperPath(), kept)) {
            return;
        }
        WriteAppSetting("App", "Wallpaper", kept);
        keptWallpaperThisRun_ = true;
        env_.showSlideNotice(kKeptWallpaperNotice);
    });
}

void PlayerBar::onScreenSaverTriggered()
{
    RunReportingErrors([this] {
        switch (env_.installScreenSaver(SaverProgramPath())) {
        case SaverInstallResult::NoSlot:
            ShowNotice(3, kNoSaverSlotNotice);
            break;
        case SaverInstallResult::Failed:
            ShowNotice(2, kSaverInstallFailedNotice);
            break;
        case SaverInstallResult::Xscreensaver:
        case SaverInstallResult::MateScreensaver:
            break;
        }
    });
}

void PlayerBar::onRunAtLoginTriggered()
{
    // The check mark has already toggled (a checkable item does so before it triggers).
    RunReportingErrors([this] {
        if (runAtLoginAction->isChecked()) {
            WriteAppSetting("App", "IsRun", "1");
            env_.enableAutoStart();
        } else {
            WriteAppSetting("App", "IsRun", "0");
            env_.disableAutoStart();
        }
    });
}

void PlayerBar::onAboutTriggered()
{
    RunReportingErrors([this] { env_.showAbout(this); });
}

void PlayerBar::onVisitSiteTriggered()
{
    RunReportingErrors([this] { env_.openWithShell(this, SiteUrl()); });
}

void PlayerBar::onSuggestionTriggered()
{
    RunReportingErrors([this] { env_.openWithShell(this, ForumUrl()); });
}

void PlayerBar::writePlayTime(const char* playTime)
{
    RunReportingErrors([playTime] { WriteAppSetting("App", "PlayTime", playTime); });
}

void PlayerBar::onInterval10sTriggered()
{
    writePlayTime(kPlayIntervalMenu[0].playTime);
}

void PlayerBar::onInterval15sTriggered()
{
    writePlayTime(kPlayIntervalMenu[1].playTime);
}

void PlayerBar::onInterval30sTriggered()
{
    writePlayTime(kPlayIntervalMenu[2].playTime);
}

void PlayerBar::onInterval1minTriggered()
{
    writePlayTime(kPlayIntervalMenu[3].playTime);
}

void PlayerBar::onCustomIntervalTriggered()
{
    RunReportingErrors([this] {
        const QString playTime = env_.askCustomPlayTime(this);
        if (!playTime.isEmpty()) {
            WriteAppSetting("App", "PlayTime", playTime.toStdString());
        }
    });
}

} // namespace palvina
