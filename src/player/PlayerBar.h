#pragma once

#include "compose/ComposeContext.h"
#include "net/PlayerLink.h"
#include "net/VisitCounter.h"
#include "player/PlayerEnvironment.h"
#include "player/rules/ChannelSwitch.h"

#include <QPointer>
#include <QWidget>

#include <memory>
#include <string>

class QAction;
class QLabel;
class QMenu;
class QMouseEvent;
class QSystemTrayIcon;
class QTimer;

namespace palvina {

class Companion;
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
// PlayerBarLayout.cpp (the components at their places), PlayerBarMenu.cpp (the menu and the tray icon),
// PlayerBarFloating.cpp (collapse, lock, slide, drag), PlayerBarPlayback.cpp (the play timer and buttons,
// the download progress), PlayerBarChannelSwitch.cpp (chooser and resume), PlayerBarDesktopCommands.cpp
// (the menu's desktop commands), PlayerBarVisits.cpp (the counter reports).
class PlayerBar : public QWidget {
    Q_OBJECT

public:
    static constexpr int kBarWidth = 361;
    static constexpr int kBarHeight = 31;

    explicit PlayerBar(PlayerEnvironment environment = DesktopPlayerEnvironment(), QWidget* parent = nullptr);
    ~PlayerBar() override;

    // Creation steps, run once by the program right after constructing the window.
    void FormCreate();

    // The bar's components. Owned by the window.
    QLabel* ImageMain = nullptr;
    PictureButton* Btn_dong = nullptr;
    PictureButton* Btn_jing = nullptr;
    PictureButton* RzBmpButtonHide = nullptr;
    PictureButton* BmpBtn_PlayText = nullptr;
    QLabel* LblPosition = nullptr;
    ThinGauge* Gauge1 = nullptr;
    PictureButton* Btn_Pre = nullptr;
    PictureButton* Btn_Stop = nullptr;
    PictureButton* Btn_Play = nullptr;
    PictureButton* Btn_Next = nullptr;
    PictureButton* Btn_Menu = nullptr;
    PictureButton* Btn_Exit = nullptr;
    QTimer* TimerMoveTop = nullptr;
    QTimer* TimerPlay = nullptr;
    QTimer* TimerVisit = nullptr;
    QSystemTrayIcon* RzTrayIcon1 = nullptr;

    // The bar's menu and its items (separators N6, N1, N2, N5, N10, N14 included).
    SideBarMenu* BcBarPopupMenu1 = nullptr;
    QAction* MenuIco = nullptr;
    QAction* N6 = nullptr;
    QAction* MenuPlayInfo = nullptr;
    QAction* N1 = nullptr;
    QAction* MenuScreen = nullptr;
    QAction* N7 = nullptr;
    QAction* MenuSaveToImg = nullptr;
    QAction* N2 = nullptr;
    QMenu* N3 = nullptr;
    QAction* N101 = nullptr;
    QAction* Menu15 = nullptr;
    QAction* Menu30 = nullptr;
    QAction* Menu3m = nullptr;
    QAction* MenuConst = nullptr;
    QAction* N5 = nullptr;
    QAction* MenuRun = nullptr;
    QAction* N10 = nullptr;
    QAction* MenuAbout = nullptr;
    QAction* MenuOprnUrl = nullptr;
    QAction* MenuTalk = nullptr;
    QAction* N14 = nullptr;
    QAction* N15 = nullptr;

    // Player state.
    std::string CataloguePath;
    std::string AlbumIndexPath;
    ChannelState Channel;  // CurrentClass, CurrentItem, ShareContentUrl
    bool IconsHidden = false;
    bool Collapsed = false;
    PlaySequencer& Sequencer() { return *sequencer_; }  // PlayIndex, CurrentPicturePath
    bool Closing() const;
    const Companion& CompanionModule() const { return *companion_; }
    // The link the download threads report through.
    std::shared_ptr<PlayerLink> Link() const;

    // Quick-start window opened at first show (null when none is open).
    QWidget* HintWindow() const;

public Q_SLOTS:
    // Playing.
    void TimerPlayTimer();
    void Btn_PreClick();
    void Btn_NextClick();
    void Btn_StopClick();
    void Btn_PlayClick();
    // Channel switching.
    void BmpBtn_PlayTextClick();
    // The floating bar.
    void Btn_jingClick();
    void Btn_dongClick();
    void TimerMoveTopTimer();
    // A press on the skin or the position label: the bar follows the mouse sideways, then its
    // top returns to the screen edge.
    void ImageMainMouseDown(const QMouseEvent& press);
    void Btn_MenuClick();
    void Btn_ExitClick();
    // The menu's commands.
    void MenuIcoClick();
    void MenuSaveToImgClick();
    void N7Click();
    void MenuScreenClick();
    void MenuRunClick();
    void MenuAboutClick();
    void MenuOprnUrlClick();
    void MenuTalkClick();
    void N101Click();
    void Menu15Click();
    void Menu30Click();
    void Menu3mClick();
    void MenuConstClick();
    // Counter reports.
    void TimerVisitTimer();

public:
    // The download thread's report (WM_DOWNLOAD_PROGRESS), on the user-interface thread: the
    // label, the gauge and the first picture. Errors are discarded.
    void DownloadProgressMessage(int channelKey, const DownloadProgress& progress);
    // Steps after the channel chooser closed with `result` (the chooser's Accepted, ChosenClass,
    // ChosenIndex, ShareUrl): records and announces an accepted channel, starts its download,
    // resets the play position, renews the companion window, shows an own album at once.
    void FinishChannelChoice(const ChooserResult& result);
    void ResumeChannel();
    // Shows or hides the desktop icons; hiding announces how to get them back.
    void SetDesktopIconsVisible(bool visible);
    // FormClose has run (the window closes once only).
    bool hasClosed() const { return closed_; }

Q_SIGNALS:
    // FormClose has run: the program ends.
    void closed();

protected:
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // PlayerBarLayout.cpp
    void buildBar();
    // PlayerBarMenu.cpp
    void buildMenu();
    void buildTrayIcon();
    // PlayerBar.cpp
    void FormShow();
    void FormClose();
    void saveUserWallpaperOnFirstRun();
    void makeSequencer();
    // PlayerBarPlayback.cpp
    void showPicture(StepDirection direction);
    void writePlayTime(const char* playTime);
    // PlayerBarChannelSwitch.cpp
    ChannelSwitchHooks channelSwitchHooks();
    // PlayerBarFloating.cpp
    void setTop(int top);

    PlayerEnvironment env_;
    std::unique_ptr<Companion> companion_;
    std::shared_ptr<UiPlayerLink> link_;
    std::unique_ptr<PlaySequencer> sequencer_;
    RandomSource random_;
    VisitCounter visitCounter_;
    QPointer<QWidget> hintWindow_;
    bool shown_ = false;
    bool closed_ = false;
    bool playTickRunning_ = false;
};

} // namespace palvina
