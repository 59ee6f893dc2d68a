/*
 * Qt tests for SideBarMenu, with skin files written into a fresh SkinFolderFixture by init() and
 * dropped by cleanup(). They check the 25-pixel side bar, with the background picture above and
 * the side picture at the bottom, and that items start right of it. They also cover triggering and
 * checking actions by click, a tick drawn for checked items, submenus with no bar, and the
 * exception raised when skin files are missing.
 */
#include "widgets/SideBarMenu.h"

#include "SkinFolderFixture.h"
#include "files/Errors.h"
#include "qttest/QtTestRegistry.h"

#include <QSignalSpy>
#include <QTest>

using namespace palvina;
using palvina::test::SkinFolderFixture;
using palvina::test::Solid;

namespace {

// Distinct colours, so each sampled pixel shows which picture, if any, painted it.
const QColor kBackgroundColour(200, 0, 0);
const QColor kSideColour(0, 160, 0);
// Height of the side picture, which the test expects to fill the bottom 40 rows of the bar.
constexpr int kSideHeight = 40;

} // namespace

class SideBarMenuTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void init()
    {
        skins_ = std::make_unique<SkinFolderFixture>();
        // At 16 rows the background is shorter than the menu; the check at sideTop - 1 shows it
        // still covers the bar above the side picture.
        QVERIFY(skins_->write(QStringLiteral("Bar/menu_side_bg.png"), Solid(25, 16, kBackgroundColour)));
        QVERIFY(skins_->write(QStringLiteral("Bar/menu_side.png"), Solid(25, kSideHeight, kSideColour)));
    }

    void cleanup() { skins_.reset(); }

    void sideBarIs25PixelsWide()
    {
        SideBarMenu menu;
        QVERIFY(menu.hasSideBar());
        for (const char* caption : {"（隐藏/显示）桌面图标", "选择播放内容", "设置播放内容为屏保", "设置当前桌面图片为墙纸",
                                    "桌面图片另存为...", "关于软件", "访问网站", "提建议", "退出"})
            menu.addAction(QString::fromUtf8(caption));
        menu.popup(QPoint(100, 100));
        QTRY_VERIFY(menu.isVisible());
        QCOMPARE(menu.font().pixelSize(), 11);

        const QImage image = menu.grab().toImage();
        // The nine items must make the menu taller than 80 pixels, so a background area remains
        // above the side picture.
        QVERIFY(image.height() > 2 * kSideHeight);
        const int sideTop = image.height() - kSideHeight;
        for (int x = 0; x < 25; ++x) {
            QCOMPARE(image.pixelColor(x, 1), kBackgroundColour);
            QCOMPARE(image.pixelColor(x, sideTop - 1), kBackgroundColour);
            QCOMPARE(image.pixelColor(x, sideTop), kSideColour);
            QCOMPARE(image.pixelColor(x, image.height() - 1), kSideColour);
        }
        for (int y = 0; y < image.height(); ++y) {
            // Column 25 is the first past the bar and must hold neither skin colour on any row.
            const QColor right = image.pixelColor(25, y);
            QVERIFY(right != kBackgroundColour && right != kSideColour);
        }
        // The items start right of the bar.
        for (QAction* action : menu.actions())
            QVERIFY(menu.actionGeometry(action).left() >= 25);
    }

    void actionsTrigger()
    {
        SideBarMenu menu;
        QAction* about = menu.addAction(QStringLiteral("关于软件"));
        menu.addSeparator();
        QAction* run = menu.addAction(QStringLiteral("开机自动运行"));
        run->setCheckable(true);
        QMenu* interval = menu.addSubMenu(QStringLiteral("播放频率"));
        interval->addAction(QStringLiteral("10秒"));
        QSignalSpy aboutSpy(about, &QAction::triggered);
        QSignalSpy runSpy(run, &QAction::triggered);

        menu.popup(QPoint(50, 50));
        QTRY_VERIFY(menu.isVisible());
        QTest::mouseClick(&menu, Qt::LeftButton, {}, menu.actionGeometry(about).center());
        QTRY_COMPARE(aboutSpy.count(), 1);

        // Clicking an action closes the menu, so it is popped up again before the second click.
        menu.popup(QPoint(50, 50));
        QTRY_VERIFY(menu.isVisible());
        QTest::mouseClick(&menu, Qt::LeftButton, {}, menu.actionGeometry(run).center());
        QTRY_COMPARE(runSpy.count(), 1);
        QVERIFY(run->isChecked());
    }

    void checkedItemShowsTick()
    {
        SideBarMenu menu;
        QAction* run = menu.addAction(QStringLiteral("开机自动运行"));
        run->setCheckable(true);
        menu.popup(QPoint(50, 50));
        QTRY_VERIFY(menu.isVisible());
        const QRect item = menu.actionGeometry(run);
        // The tick area is the first 24 pixels of the item's row: no dark pixels when unchecked,
        // more than 3 once checked.
        const QRect tickArea(item.left(), item.top(), 24, item.height());
        const auto inkIn = [&](const QImage& image) {
            int ink = 0;
            for (int y = tickArea.top(); y <= tickArea.bottom(); ++y)
                for (int x = tickArea.left(); x <= tickArea.right(); ++x)
                    ink += qGray(image.pixel(x, y)) < 128;
            return ink;
        };
        QCOMPARE(inkIn(menu.grab().toImage()), 0);
        run->setChecked(true);
        QVERIFY(inkIn(menu.grab().toImage()) > 3);
    }

    void subMenuHasNoSideBar()
    {
        SideBarMenu menu;
        // addSubMenu returns a QMenu, which must in fact be a SideBarMenu that has no bar.
        auto* sub = qobject_cast<SideBarMenu*>(menu.addSubMenu(QStringLiteral("播放频率")));
        QVERIFY(sub);
        QVERIFY(!sub->hasSideBar());
        QCOMPARE(menu.actions().size(), 1);
        QCOMPARE(menu.actions().front()->menu(), sub);
        QAction* ten = sub->addAction(QStringLiteral("10秒"));
        QVERIFY(sub->actionGeometry(ten).left() < 25);
    }

    void missingSkinThrows()
    {
        // A fresh fixture replaces the one from init, without the two side-bar pictures, so
        // building a menu throws PictureError.
        skins_ = std::make_unique<SkinFolderFixture>();
        QVERIFY_THROWS_EXCEPTION(PictureError, SideBarMenu{});
    }

private:
    std::unique_ptr<SkinFolderFixture> skins_;
};

PALVINA_QTEST(SideBarMenuTest);

#include "SideBarMenuTest.moc"
