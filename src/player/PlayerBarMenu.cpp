// The bar's menu with its items in order, and the tray icon that shares it.

#include "player/PlayerBar.h"

#include "frames/rules/PlayInterval.h"
#include "widgets/SideBarMenu.h"
#include "widgets/SkinPicture.h"

#include <QAction>
#include <QIcon>
#include <QMenu>
#include <QPixmap>
#include <QSystemTrayIcon>

#include <cstddef>
#include <exception>
#include <iterator>

namespace palvina {

namespace {

// addAction appends, so the order of the calls is the order of the menu. The object name lets the
// item be found with findChild.
QAction* AddItem(QMenu* menu, const char* name, const char* caption)
{
    QAction* action = menu->addAction(QString::fromUtf8(caption));
    action->setObjectName(QString::fromUtf8(name));
    return action;
}

// The first constructor can throw. The fallback constructor takes two empty pixmaps, so a menu
// object always comes back.
SideBarMenu* MakeSideBarMenu(QWidget* parent)
{
    try {
        return new SideBarMenu(parent);
    } catch (const std::exception&) {
        // Without its side bar pictures the menu still works (the bar reports missing skins).
        return new SideBarMenu(QPixmap(), QPixmap(), parent);
    }
}

// Each size that loads is added to the icon and each failing one is skipped. If every size fails,
// the icon is empty.
QIcon ProgramIcon()
{
    QIcon icon;
    for (const char* file : {"Icons/app16.png", "Icons/app22.png", "Icons/app32.png", "Icons/app48.png",
                             "Icons/app64.png"}) {
        try {
            icon.addPixmap(LoadSkinPicture(QString::fromUtf8(file)));
        } catch (const std::exception&) {
            // A missing size is left out; the others serve.
        }
    }
    return icon;
}

} // namespace

// barMenu is set before any item is added. Separators split the menu into groups, and intervalMenu
// is a submenu of it.
void PlayerBar::buildMenu()
{
    barMenu = MakeSideBarMenu(this);
    barMenu->setObjectName(QStringLiteral("barMenu"));
    SideBarMenu* menu = barMenu;

    toggleIconsAction = AddItem(menu, "toggleIconsAction", "（隐藏/显示）桌面图标");
    menu->addSeparator();
    chooseChannelAction = AddItem(menu, "chooseChannelAction", "选择播放内容");
    menu->addSeparator();
    screenSaverAction = AddItem(menu, "screenSaverAction", "设置播放内容为屏保");
    keepWallpaperAction = AddItem(menu, "keepWallpaperAction", "设置当前桌面图片为墙纸");
    savePictureAction = AddItem(menu, "savePictureAction", "桌面图片另存为...");
    menu->addSeparator();
    intervalMenu = menu->addSubMenu(QStringLiteral("播放频率"));
    intervalMenu->setObjectName(QStringLiteral("intervalMenu"));
    // The pointers match kPlayIntervalMenu row by row, so row i's action lands in the i-th member.
    // The static_assert stops the build if the table gains or loses a row without a member to
    // match.
    QAction** const intervalItems[] = {&interval10sAction, &interval15sAction, &interval30sAction,
                                       &interval1minAction};
    static_assert(std::size(kPlayIntervalMenu) == std::size(intervalItems));
    for (std::size_t i = 0; i < std::size(kPlayIntervalMenu); ++i) {
        *intervalItems[i] = AddItem(intervalMenu, kPlayIntervalMenu[i].name, kPlayIntervalMenu[i].caption);
    }
    // The custom item always comes after the fixed intervals.
    customIntervalAction = AddItem(intervalMenu, "customIntervalAction", kCustomIntervalCaption);
    menu->addSeparator();
    runAtLoginAction = AddItem(menu, "runAtLoginAction", "开机自动运行");
    // Checkable, so the item carries a checked state that its triggered signal passes on.
    runAtLoginAction->setCheckable(true);
    menu->addSeparator();
    aboutAction = AddItem(menu, "aboutAction", "关于软件");
    visitSiteAction = AddItem(menu, "visitSiteAction", "访问网站");
    suggestionAction = AddItem(menu, "suggestionAction", "提建议");
    menu->addSeparator();
    exitAction = AddItem(menu, "exitAction", "退出");

    // The icon, channel and exit items reuse the button slots, so the menu item and the button act
    // the same.
    connect(toggleIconsAction, &QAction::triggered, this, &PlayerBar::onToggleIconsClicked);
    connect(chooseChannelAction, &QAction::triggered, this, &PlayerBar::onChannelClicked);
    connect(screenSaverAction, &QAction::triggered, this, &PlayerBar::onScreenSaverTriggered);
    connect(keepWallpaperAction, &QAction::triggered, this, &PlayerBar::onKeepWallpaperTriggered);
    connect(savePictureAction, &QAction::triggered, this, &PlayerBar::onSavePictureTriggered);
    connect(interval10sAction, &QAction::triggered, this, &PlayerBar::onInterval10sTriggered);
    connect(interval15sAction, &QAction::triggered, this, &PlayerBar::onInterval15sTriggered);
    connect(interval30sAction, &QAction::triggered, this, &PlayerBar::onInterval30sTriggered);
    connect(interval1minAction, &QAction::triggered, this, &PlayerBar::onInterval1minTriggered);
    connect(customIntervalAction, &QAction::triggered, this, &PlayerBar::onCustomIntervalTriggered);
    connect(runAtLoginAction, &QAction::triggered, this, &PlayerBar::onRunAtLoginTriggered);
    connect(aboutAction, &QAction::triggered, this, &PlayerBar::onAboutTriggered);
    connect(visitSiteAction, &QAction::triggered, this, &PlayerBar::onVisitSiteTriggered);
    connect(suggestionAction, &QAction::triggered, this, &PlayerBar::onSuggestionTriggered);
    connect(exitAction, &QAction::triggered, this, &PlayerBar::onExitClicked);
}

// This must run after buildMenu, because the context menu is barMenu as set there.
void PlayerBar::buildTrayIcon()
{
    trayIcon = new QSystemTrayIcon(ProgramIcon(), this);
    trayIcon->setObjectName(QStringLiteral("trayIcon"));
    // The right button brings up the bar's menu; the icon never shows or hides the bar itself.
    trayIcon->setContextMenu(barMenu);
    // A double-click does what the lock button does; other activation reasons are ignored.
    connect(trayIcon, &QSystemTrayIcon::activated, this, [this](QSystemTrayIcon::ActivationReason reason) {
        if (reason == QSystemTrayIcon::DoubleClick) {
            onLockClicked();
        }
    });
    // Shown even without a notification area yet: one that starts later (a panel started
    // after the player at login) takes the icon then.
    trayIcon->show();
}

} // namespace palvina
