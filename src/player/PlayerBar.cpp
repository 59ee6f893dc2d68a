// The main window's creation, first show and close, in the order the companion module, the
// download threads and the wallpaper restore depend on.

#include "player/PlayerBar.h"

#include "compose/Composers.h"
#include "files/AppDir.h"
#include "files/AppSettings.h"
#include "frames/AboutWindow.h"
#include "frames/QuickStartWindow.h"
#include "platform/x11/DeviceWindowShape.h"
#include "platform/x11/TaskbarHint.h"
#include "player/Companion.h"
#include "player/UiPlayerLink.h"
#include "player/rules/BarMotion.h"
#include "player/rules/MonitorCompositions.h"
#include "player/rules/PlaySequencer.h"
#include "player/rules/PlayerPaths.h"
#include "player/rules/PreparedCompositions.h"
#include "shell/ErrorReport.h"
#include "shell/QtPlatformChoice.h"
#include "widgets/PictureButton.h"
#include "widgets/SongtiFont.h"
#include "widgets/ThinGauge.h"

#include <QAction>
#include <QCloseEvent>
#include <QGuiApplication>
#include <QLabel>
#include <QScreen>
#include <QShowEvent>
#include <QSystemTrayIcon>
#include <QTimer>

#include <utility>
#include <vector>

namespace palvina {

namespace {

constexpr const char* kCaption = "Kestova画报浏览器";
constexpr const char* kTrayHint = "Kestova桌面";

// The primary screen's size in device pixels, read at every call.
ScreenSize PrimaryScreenSize()
{
    const QScreen* screen = QGuiApplication::primaryScreen();
    if (!screen) {
        return {};
    }
    const QSize size = screen->geometry().size() * screen->devicePixelRatio();
    return {size.width(), size.height()};
}

} // namespace

PlayerBar::PlayerBar(PlayerEnvironment environment, QWidget* parent)
    : QWidget(parent, Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint | Qt::Tool),
      env_(std::move(environment))
{
    setObjectName(QStringLiteral("PlayerBar"));
    // A compositor's X window manager places the windows it manages itself (weston cascades
    // them): through XWayland the bar stays out of its hands, so it keeps its place on top.
    if (RunsThroughXWayland()) {
        setWindowFlag(Qt::X11BypassWindowManagerHint);
    }
    setWindowTitle(QString::fromUtf8(kCaption));
    setFont(SongtiFont(12));

    companion_ = env_.makeCompanion();
    // The threads may outlive the window: the report reaches it only while it exists.
    link_ = std::make_shared<UiPlayerLink>(
        [window = QPointer<PlayerBar>(this)](int channelKey, const DownloadProgress& progress) {
            if (window) {
                window->onDownloadProgress(channelKey, progress);
            }
        });
    makeSequencer();

    buildBar();
    buildMenu();
    buildTrayIcon();

    slideTimer = new QTimer(this);
    slideTimer->setObjectName(QStringLiteral("slideTimer"));
    slideTimer->setInterval(20);
    connect(slideTimer, &QTimer::timeout, this, &PlayerBar::onSlideTimer);

    playTimer = new QTimer(this);
    playTimer->setObjectName(QStringLiteral("playTimer"));
    playTimer->setInterval(1000);
    connect(playTimer, &QTimer::timeout, this, &PlayerBar::onPlayTimer);

    visitTimer = new QTimer(this);
    visitTimer->setObjectName(QStringLiteral("visitTimer"));
    visitTimer->setInterval(1000);
    connect(visitTimer, &QTimer::timeout, this, &PlayerBar::onVisitTimer);
    visitTimer->start();

    followScreenChanges();
}

PlayerBar::~PlayerBar()
{
    // Threads still holding the link stop at their next look at it.
    link_->setClosing();
}

bool PlayerBar::closing() const
{
    return link_->closing();
}

std::shared_ptr<PlayerLink> PlayerBar::link() const
{
    return link_;
}

QWidget* PlayerBar::quickStartWindow() const
{
    return quickStartWindow_;
}

void PlayerBar::makeSequencer()
{
    PlaySequencerHooks hooks;
    hooks.setPositionLabel = [this](const std::string& text) { positionLabel->setText(QString::fromStdString(text)); };
    ComposeContext context;
    context.screenSize = PrimaryScreenSize;
    context.maskFolder = GetAppDir() + "Images/Mask/";
    context.random = &random_;
    // Pictures are made ahead unless PALVINA_PREPARE_AHEAD is "0" (to measure the difference).
    if (!preparer_ && qEnvironmentVariable("PALVINA_PREPARE_AHEAD") != QLatin1String("0")) {
        preparer_ = std::make_shared<CompositionPreparer>(context.maskFolder);
    }
    auto makePrimaryHook = [preparer = preparer_](ComposeContext primary) {
        return preparer ? MakePreparedComposeHook(std::move(primary), preparer) : MakeComposeHook(std::move(primary));
    };
    monitorCompositions_ = std::make_shared<MonitorCompositions>(env_.readMonitors, std::move(context), makePrimaryHook);
    hooks.compose = [monitors = monitorCompositions_](int channelClass, const std::string& picture,
                                                      const std::string& playList, const std::string& dest) {
        monitors->compose(channelClass, picture, playList, dest);
    };
    hooks.applyWallpaper = [this](const std::string& path) { applyComposedWallpaper(path); };
    hooks.showCompanionFile = [this](const std::string& path) { companion_->showCompanionFile(path); };
    hooks.drawRandom = MakeRandomDraw(random_);

    auto next = std::make_unique<PlaySequencer>(std::move(hooks), cataloguePath, albumIndexPath);
    if (sequencer_) {
        next->PlayIndex = sequencer_->PlayIndex;
        next->CurrentPicturePath = sequencer_->CurrentPicturePath;
    }
    sequencer_ = std::move(next);
}

void PlayerBar::applyComposedWallpaper(const std::string& path)
{
    // The compositions go to the desktop from memory where it can take them; then they are freed.
    const MonitorWallpapers& wallpapers = monitorCompositions_->wallpapers();
    if (!wallpapers.empty() && wallpapers.front().path == path && env_.applyMonitorWallpapers) {
        env_.applyMonitorWallpapers(wallpapers, "1", "0");
    } else {
        env_.applyWallpaper(path, "1", "0");
    }
    monitorCompositions_->releasePictures();
}

void PlayerBar::refitWallpaperToMonitors()
{
    // Only between steps, and never once the close has given the desktop back.
    if (closed_ || switchPending_ || playTickRunning_ || !monitorCompositions_) {
        return;
    }
    // The picture may have gone meanwhile: then the next step shows (or reports) what it finds.
    try {
        if (monitorCompositions_->recomposeForChangedMonitors()) {
            applyComposedWallpaper(ComposedWallpaperPath());
        }
    } catch (const std::exception&) {
    }
}

void PlayerBar::prepareUpcoming()
{
    if (!preparer_) {
        return;
    }
    // Making pictures ahead only saves time: whatever fails here is left to the steps, which
    // report it when they get there.
    try {
        const UpcomingPictures upcoming = sequencer_->Upcoming();
        const ScreenSize screen = monitorCompositions_->primarySize();
        std::vector<CompositionKey> wanted;
        for (const std::string& picture : upcoming.pictures) {
            wanted.push_back(MakeCompositionKey(upcoming.channelClass, picture, upcoming.playList, screen));
        }
        preparer_->prepare(wanted);
    } catch (const std::exception&) {
    }
}

void PlayerBar::initialize()
{
    // A failing step is reported and ends the creation there; the window is still shown (and
    // closes itself at once when the companion module was not reached).
    RunReportingErrors([this] {
        // 1. The random generator of the random play order and the masks.
        random_.reseedFromClock();
        // 2. The outside control needs no registration here.
        // 3.
        downloadGauge->setValue(0);
        positionLabel->clear();
        // 4. Centred at the top edge of the primary monitor.
        placeOnPrimaryMonitor();
        // 5. No taskbar button: a tool window, also marked for the taskbars that list those.
        MarkSkipTaskbar(this);
        // 6.
        trayIcon->setToolTip(QString::fromUtf8(kTrayHint));
        // 7. The desktop's own state first: nothing of the player's may be shown before.
        env_.takeDesktopSnapshot(ComposedWallpaperPath());
        saveUserWallpaperOnFirstRun();
        // 8.
        cataloguePath = MakeCataloguePath();
        albumIndexPath = MakeAlbumIndexPath();
        makeSequencer();
        // 9. Errors of the module are its own business; a missing module was reported.
        try {
            companion_->start();
        } catch (...) {
        }
        // 10.
        WriteAppSetting("Update", "Ver", kProgramVersion);
        // 11. The start-up entry is rewritten at every start while the user wants it. The tick
        // also shows an entry the session has anyway (one an administrator put in place).
        const bool runAtLogin = ReadAppSetting("App", "IsRun") == "1";
        runAtLoginAction->setChecked(runAtLogin || (env_.isAutoStartOn && env_.isAutoStartOn()));
        if (runAtLogin) {
            env_.enableAutoStart();
        }
        // 12.
        env_.startUpdateCheck(link_, cataloguePath);
        // 13.
        resumeChannel();
    });
}

void PlayerBar::saveUserWallpaperOnFirstRun()
{
    if (ReadAppSetting("App", "IsWall") != "0") {
        return;
    }
    // The user's own path: every desktop here shows JPEG and PNG pictures itself, so nothing is
    // written beside the user's picture.
    const WallpaperSettings wallpaper = env_.readWallpaperSettings();
    WriteAppSetting("App", "Wallpaper", wallpaper.path);
    WriteAppSetting("App", "TileWallpaper", wallpaper.tile);
    WriteAppSetting("App", "WallpaperStyle", wallpaper.style);
    WriteAppSetting("App", "IsWall", "1");
}

void PlayerBar::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    // Qt sets the logical mask whenever it makes the native window; the outline at the screen's
    // own pixels replaces it before the window is mapped.
    if (!deviceShape_.isEmpty()) {
        ShapeWindowInDevicePixels(this, deviceShape_);
    }
    if (!shown_ && !event->spontaneous()) {
        shown_ = true;
        firstShow();
    }
}

void PlayerBar::firstShow()
{
    RunReportingErrors([this] {
        playTimer->start();
        playButton->hide();
        lockButton->hide();
        if (!companion_->isLoaded()) {
            // The player cannot run without its companion module: it closes once the loop runs.
            QTimer::singleShot(0, this, &QWidget::close);
        }
        if (ReadAppSetting("App", "IsShow") == "0") {
            onCollapseClicked();
        }
        if (ReadAppSetting("App", "IsHint") == "1") {
            auto* hint = new QuickStartWindow();
            quickStartWindow_ = hint;
            hint->show();
        }
    });
}

void PlayerBar::closeEvent(QCloseEvent* event)
{
    event->accept();
    if (closed_) {
        return;
    }
    closed_ = true;
    finishClose();
    Q_EMIT closed();
}

void PlayerBar::finishClose()
{
    // Nothing more is prepared: the worker ends its decode at once and is joined.
    if (preparer_) {
        preparer_->stop();
    }
    RunReportingErrors([this] {
        // Only icons the player hid come back, as the desktop had them.
        env_.restoreDesktopIcons();
        // A picture the user kept stays; otherwise the desktop gets its own state back, or,
        // where that was not saved, the wallpaper values saved at the first start.
        if (keptWallpaperThisRun_) {
            applySavedWallpaper();
            env_.discardDesktopSnapshot();
        } else if (!env_.restoreDesktopSnapshot()) {
            applySavedWallpaper();
        }
    });
    // The close goes on after a failed restore: the threads must stop and the module close.
    // The timers stop with the window, so no picture replaces the restored wallpaper.
    playTimer->stop();
    slideTimer->stop();
    visitTimer->stop();
    hide();
    link_->setClosing();
    companion_->close();
}

void PlayerBar::applySavedWallpaper()
{
    env_.applyWallpaper(ReadAppSetting("App", "Wallpaper"), ReadAppSetting("App", "TileWallpaper"),
                        ReadAppSetting("App", "WallpaperStyle"));
}

void PlayerBar::onExitClicked()
{
    close();
}

} // namespace palvina
