#pragma once

#include <QMenu>
#include <QPixmap>

namespace palvina {

// A popup menu with a picture side bar on its left, 25 pixels wide over the menu's full height:
// the background picture stretched to the bar, the side bar picture drawn over it at the bottom
// (the skin's vertical product name). Items use 宋体 11 px and a flat, light look of our own
// that does not depend on the desktop's style; check items show a tick, submenus an arrow.
class SideBarMenu : public QMenu {
    Q_OBJECT

public:
    static constexpr int kSideBarWidth = 25;

    // With the skin's side bar pictures "Bar/menu_side.png" over "Bar/menu_side_bg.png". Throws
    // PictureError when one of them is missing.
    explicit SideBarMenu(QWidget* parent = nullptr);
    // With the given side bar pictures (either may be null: then only the other is drawn, and a
    // bar without pictures is drawn in the background's plain colour).
    SideBarMenu(const QPixmap& sidePicture, const QPixmap& background, QWidget* parent = nullptr);
    ~SideBarMenu() override;

    // A submenu with the same look and no side bar, owned by this menu, added as an item.
    QMenu* addSubMenu(const QString& title);

    bool hasSideBar() const { return sideBar_; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    struct NoSideBar {};
    SideBarMenu(NoSideBar, QWidget* parent);
    void setUpLook();

    bool sideBar_ = true;
    QPixmap side_;
    QPixmap background_;
};

} // namespace palvina
