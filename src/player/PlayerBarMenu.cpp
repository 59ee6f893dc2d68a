// The bar's menu BcBarPopupMenu1 with its items in order, and the tray icon that shares it.

#include "player/PlayerBar.h"

#include "player/rules/PlayInterval.h"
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

QAction* AddItem(QMenu* menu, const char* name, const char* caption)
{
    QAction* action = menu->addAction(QString::fromUtf8(caption));
    action->setObjectName(QString::fromUtf8(name));
    return action;
}

QAction* AddSeparator(QMenu* menu, const char* name)
{
    QAction* separator = menu->addSeparator();
    separator->setObjectName(QString::fromUtf8(name));
    return separator;
}

SideBarMenu* MakeSideBarMenu(QWidget* parent)
{
    try {
        return new SideBarMenu(parent);
    } catch (const std::exception&) {
        // Without its side bar pictures the menu still works (the bar reports missing skins).
        return new SideBarMenu(QPixmap(), QPixmap(), parent);
    }
}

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

void PlayerBar::buildMenu()
{
    BcBarPopupMenu1 = MakeSideBarMenu(this);
    BcBarPopupMenu1->setObjectName(QStringLiteral("BcBarPopupMenu1"));
    SideBarMenu* menu = BcBarPopupMenu1;

    MenuIco = AddItem(menu, "MenuIco", "（隐藏/显示）桌面图标");
    N6 = AddSeparator(menu, "N6");
    MenuPlayInfo = AddItem(menu, "MenuPlayInfo", "选择播放内容");
    N1 = AddSeparator(menu, "N1");
    MenuScreen = AddItem(menu, "MenuScreen", "设置播放内容为屏保");
    N7 = AddItem(menu, "N7", "设置当前桌面图片为墙纸");
    MenuSaveToImg = AddItem(menu, "MenuSaveToImg", "桌面图片另存为...");
    N2 = AddSeparator(menu, "N2");
    N3 = menu->addSubMenu(QStringLiteral("播放频率"));
    N3->setObjectName(QStringLiteral("N3"));
    QAction** const intervalItems[] = {&N101, &Menu15, &Menu30, &Menu3m};
    static_assert(std::size(kPlayIntervalMenu) == std::size(intervalItems));
    for (std::size_t i = 0; i < std::size(kPlayIntervalMenu); ++i) {
        *intervalItems[i] = AddItem(N3, kPlayIntervalMenu[i].name, kPlayIntervalMenu[i].caption);
    }
    MenuConst = AddItem(N3, "MenuConst", kCustomIntervalCaption);
    N5 = AddSeparator(menu, "N5");
    MenuRun = AddItem(menu, "MenuRun", "开机自动运行");
    MenuRun->setCheckable(true);
    N10 = AddSeparator(menu, "N10");
    MenuAbout = AddItem(menu, "MenuAbout", "关于软件");
    MenuOprnUrl = AddItem(menu, "MenuOprnUrl", "访问网站");
    MenuTalk = AddItem(menu, "MenuTalk", "提建议");
    N14 = AddSeparator(menu, "N14");
    N15 = AddItem(menu, "N15", "退出");

    connect(MenuIco, &QAction::triggered, this, &PlayerBar::MenuIcoClick);
    connect(MenuPlayInfo, &QAction::triggered, this, &PlayerBar::BmpBtn_PlayTextClick);
    connect(MenuScreen, &QAction::triggered, this, &PlayerBar::MenuScreenClick);
    connect(N7, &QAction::triggered, this, &PlayerBar::N7Click);
    connect(MenuSaveToImg, &QAction::triggered, this, &PlayerBar::MenuSaveToImgClick);
    connect(N101, &QAction::triggered, this, &PlayerBar::N101Click);
    connect(Menu15, &QAction::triggered, this, &PlayerBar::Menu15Click);
    connect(Menu30, &QAction::triggered, this, &PlayerBar::Menu30Click);
    connect(Menu3m, &QAction::triggered, this, &PlayerBar::Menu3mClick);
    connect(MenuConst, &QAction::triggered, this, &PlayerBar::MenuConstClick);
    connect(MenuRun, &QAction::triggered, this, &PlayerBar::MenuRunClick);
    connect(MenuAbout, &QAction::triggered, this, &PlayerBar::MenuAboutClick);
    connect(MenuOprnUrl, &QAction::triggered, this, &PlayerBar::MenuOprnUrlClick);
    connect(MenuTalk, &QAction::triggered, this, &PlayerBar::MenuTalkClick);
    connect(N15, &QAction::triggered, this, &PlayerBar::Btn_ExitClick);
}

void PlayerBar::buildTrayIcon()
{
    RzTrayIcon1 = new QSystemTrayIcon(ProgramIcon(), this);
    RzTrayIcon1->setObjectName(QStringLiteral("RzTrayIcon1"));
    // The right button brings up the bar's menu; the icon never shows or hides the bar itself.
    RzTrayIcon1->setContextMenu(BcBarPopupMenu1);
    connect(RzTrayIcon1, &QSystemTrayIcon::activated, this, [this](QSystemTrayIcon::ActivationReason reason) {
        if (reason == QSystemTrayIcon::DoubleClick) {
            Btn_dongClick();
        }
    });
    // Shown even without a notification area yet: one that starts later (a panel started
    // after the player at login) takes the icon then.
    RzTrayIcon1->show();
}

} // namespace palvina
