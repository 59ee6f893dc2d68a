#pragma once

#include "compose/ComposeContext.h"
#include "net/PlayerLink.h"
#include "net/VisitCounter.h"
#include "player/PlayerEnvironment.h"
#include "player/rules/BarMotion.h"
#include "player/rules/ChannelSwitch.h"

#include <QPointer>
#include <QRect>
#include <QRegion>
#include <QWidget>

#include <memory>
#include <optional>
#include <stdexcept>
#include <string>

class QAction;
class QLabel;
class QMenu;
class QMouseEvent;
class QScreen;
class QSystemTrayIcon;
class QTimer;

namespace palvina {

class Companion;
class CompositionPreparer;
class MonitorCompositions;
class PictureButton;
class PlaySequencer;
class SideBarMenu;
class ThinGauge;
class UiPlayerLink;
enum class StepDirection;

// The player: a borderless, always-on-top bar of 361 x 31 pixels at the top edge of the screen,
// with the play controls, the channel title and position, the download gauge, its menu and
// tray icon. It owns the player state (the current channel, the play sequencer, the closing
// flag shared with the download threads) for the life of the process.
//
// The class is spread over files by job: PlayerBar.cpp (creation, first show, close),
// PlayerBarLayout.cpp (the components at their places), PlayerBarMenu.cpp (the menu and the
// tray icon), PlayerBarFloating.cpp (collapse, lock, slide, drag), PlayerBarPlayback.cpp (the
// play timer and buttons, the download progress), PlayerBarChannelSwitch.cpp (chooser and
// resume), PlayerBarDesktopCommands.cpp (the menu's desktop commands), PlayerBarVisits.cpp (the
// counter reports).
class PlayerBar : public QWidget {
    Q_OBJECT

public:
    static constexpr int kBarWidth = 361;
    static constexpr int kBarHeight = 31;

    explicit PlayerBar(PlayerEnvironment environment = DesktopPlayerEnvironment(), QWidget* parent = nullptr);
    ~PlayerBar() override;

    // Creation steps, run once by the program right after constructing the window.
    void initialize();

    // The bar's components. Owned by the window.
    QLabel* skinLabel = nullptr;
    PictureButton* lockButton = nullptr;
    PictureButton* collapseButton = nullptr;
    PictureButton* toggleIconsButton = nullptr;
    PictureButton* channelButton = nullptr;
    QLabel* positionLabel = nullptr;
    ThinGauge* downloadGauge = nullptr;
    PictureButton* previousButton = nullptr;
    PictureButton* stopButton = nullptr;
    PictureButton* playButton = nullptr;
    PictureButton* nextButton = nullptr;
    PictureButton* menuButton = nullptr;
    PictureButton* exitButton = nullptr;
    QTimer* slideTimer = nullptr;
    QTimer* playTimer = nullptr;
    QTimer* visitTimer = nullptr;
    QSystemTrayIcon* trayIcon = nullptr;

    // The bar's menu (also the tray icon's) and its items, in menu order.
    SideBarMenu* barMenu = nullptr;
    QAction* toggleIconsAction = nullptr;
    QAction* chooseChannelAction = nullptr;
    QAction* screenSaverAction = nullptr;
    QAction* keepWallpaperAction = nullptr;
    QAction* savePictureAction = nullptr;
    QMenu* intervalMenu = nullptr;
    QAction* interval10sAction = nullptr;
    QAction* interval15sAction = nullptr;
    QAction* interval30sAction = nullptr;
    QAction* interval1minAction = nullptr;
    QAction* customIntervalAction = nullptr;
    QAction* runAtLoginAction = nullptr;
    QAction* aboutAction = nullptr;
    QAction* visitSiteAction = nullptr;
    QAction* suggestionAction = nullptr;
    QAction* exitAction = nullptr;

    // Player state.
    std::string cataloguePath;
    std::string albumIndexPath;
    ChannelState channel;  // CurrentClass, CurrentItem, ShareContentUrl
    bool iconsHidden = false;
    bool collapsed = false;
    PlaySequencer& sequencer() { return *sequencer_; }  // PlayIndex, CurrentPicturePath
    bool closing() const;
    const Companion& companionModule() const { return *companion_; }
    // The link the download threads report through.
    std::shared_ptr<PlayerLink> link() const;

    // Quick-start window opened at first show (null when none is open).
    QWidget* quickStartWindow() const;

    // Reads the monitors afresh and moves the bar to the top centre of the primary one (a
    // collapsed bar keeps its distance from that monitor's top edge). Run at the start and
    // whenever Qt reports a change of the screens.
    void placeOnPrimaryMonitor();
    // The primary monitor the bar was last placed on, in Qt's logical coordinates.
    QRect homeMonitor() const;
    // The monitor that holds the bar's centre now (the bar may have been dragged sideways onto
    // another one), in Qt's logical coordinates.
    QRect monitorHoldingBar() const;

public Q_SLOTS:
    // Playing.
    void onPlayTimer();
    void onPreviousClicked();
    void onNextClicked();
    void onStopClicked();
    void onPlayClicked();
    // Channel switching.
    void onChannelClicked();
    // The floating bar.
    void onCollapseClicked();
    void onLockClicked();
    void onSlideTimer();
    // A press on the skin or the position label: the bar follows the mouse sideways, then its
    // top returns to the screen edge.
    void onSkinPressed(const QMouseEvent& press);
    void onMenuClicked();
    void onExitClicked();
    // The menu's commands.
    void onToggleIconsClicked();
    void onSavePictureTriggered();
    void onKeepWallpaperTriggered();
    void onScreenSaverTriggered();
    void onRunAtLoginTriggered();
    void onAboutTriggered();
    void onVisitSiteTriggered();
    void onSuggestionTriggered();
    void onInterval10sTriggered();
    void onInterval15sTriggered();
    void onInterval30sTriggered();
    void onInterval1minTriggered();
    void onCustomIntervalTriggered();
    // Counter reports.
    void onVisitTimer();

public:
    // A download thread's progress report, delivered on the user-interface thread: the label,
    // the gauge and the first picture. Errors are discarded.
    void onDownloadProgress(int channelKey, const DownloadProgress& progress);
    // Steps after the channel chooser closed with `result` (the chooser's Accepted, ChosenClass,
    // ChosenIndex, ShareUrl): records and announces an accepted channel, starts its download,
    // resets the play position, renews the companion window, shows an own album at once.
    void finishChannelChoice(const ChooserResult& result);
    void resumeChannel();
    // Shows or hides the desktop icons; hiding announces how to get them back.
    void setDesktopIconsVisible(bool visible);
    // The close steps have run (the window closes once only).
    bool hasClosed() const { return closed_; }

Q_SIGNALS:
    // The close steps have run: the program ends.
    void closed();

protected:
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // PlayerBarLayout.cpp
    void buildBar();
    // The bar's parts: the skin and the window shape cut from it, the position label with the
    // download gauge, the picture buttons and their handlers. The first skin picture that fails
    // to load is kept in `firstSkinError` (when none is kept yet), for one report.
    void buildSkin(std::optional<std::runtime_error>& firstSkinError);
    void buildPositionArea();
    void buildButtons(std::optional<std::runtime_error>& firstSkinError);
    void connectButtons();
    // PlayerBarMenu.cpp
    void buildMenu();
    void buildTrayIcon();
    // PlayerBar.cpp
    // The steps of the first show and of the close.
    void firstShow();
    void finishClose();
    void saveUserWallpaperOnFirstRun();
    void applySavedWallpaper();
    void makeSequencer();
    // PlayerBarPlayback.cpp
    void showPicture(StepDirection direction);
    // Hands the pictures next and previous would show to the preparer.
    void prepareUpcoming();
    void writePlayTime(const char* playTime);
    // Shows the step's composed wallpaper: each monitor its own picture where there are several.
    void applyComposedWallpaper(const std::string& path);
    // After a change of monitors: the current picture composed and shown for the new ones.
    void refitWallpaperToMonitors();
    // PlayerBarChannelSwitch.cpp
    ChannelSwitchHooks channelSwitchHooks();
    // PlayerBarFloating.cpp
    // `top` counted from the top edge of the bar's monitor.
    void setTop(int top);
    // Places the bar again whenever a screen is added or removed, the primary one changes or
    // one changes its geometry.
    void followScreenChanges();
    void watchScreen(QScreen* screen);

    PlayerEnvironment env_;
    std::unique_ptr<Companion> companion_;
    std::shared_ptr<UiPlayerLink> link_;
    std::unique_ptr<PlaySequencer> sequencer_;
    // The next and previous pictures made ahead (none when switched off); shared with the
    // sequencer's compose hook.
    std::shared_ptr<CompositionPreparer> preparer_;
    // The step's picture for each monitor; shared with the sequencer's compose hook.
    std::shared_ptr<MonitorCompositions> monitorCompositions_;
    RandomSource random_;
    VisitCounter visitCounter_;
    QPointer<QWidget> quickStartWindow_;
    // The skin's outline in device pixels, for the X SHAPE of the window (empty: the logical
    // mask is exact, at ratio 1 or without a skin).
    QRegion deviceShape_;
    bool shown_ = false;
    bool closed_ = false;
    bool playTickRunning_ = false;
    // A channel switch waits for the companion's window to be renewed.
    bool switchPending_ = false;
    // The user kept the player's picture as the wallpaper in this run.
    bool keptWallpaperThisRun_ = false;
    // The monitors (Qt's logical coordinates) and the bar's home among them, as last read.
    MonitorList monitors_;
    BarHome home_;
};

} // namespace palvina
