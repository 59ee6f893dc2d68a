// The floating bar: collapse and lock, the slide of the collapsed bar, the drag, the menu
// button and the tray icon.

#include "PlayerRecorder.h"
#include "PlayerTestFolder.h"

#include "player/PlayerBar.h"
#include "qttest/QtTestRegistry.h"
#include "widgets/PictureButton.h"
#include "widgets/SideBarMenu.h"
#include "widgets/WindowDrag.h"

#include <QGuiApplication>
#include <QLabel>
#include <QSystemTrayIcon>
#include <QTest>
#include <QTimer>
#include <QWindow>

namespace palvina::test {

class FloatingBarTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void init()
    {
        folder_ = std::make_unique<PlayerTestFolder>();
        PlayerTestFolder::set("IsWall", "1");
        recorder_ = std::make_unique<PlayerRecorder>();
        window_ = std::make_unique<PlayerBar>(recorder_->environment());
        window_->initialize();
        window_->show();
        window_->move(200, 0);
    }

    void cleanup()
    {
        window_.reset();
        recorder_.reset();
        folder_.reset();
        SetSystemMoveEnabledForTesting(true);
    }

    void collapseAndLock()
    {
        window_->collapseButton->click();
        QVERIFY(window_->collapsed);
        QVERIFY(window_->slideTimer->isActive());
        QVERIFY(!window_->lockButton->isHidden());
        QVERIFY(window_->collapseButton->isHidden());
        QCOMPARE(PlayerTestFolder::get("IsShow"), std::string("0"));

        window_->move(200, -29);
        window_->lockButton->click();
        QVERIFY(!window_->collapsed);
        QVERIFY(!window_->slideTimer->isActive());
        QCOMPARE(window_->y(), 0);
        QVERIFY(window_->lockButton->isHidden());
        QVERIFY(!window_->collapseButton->isHidden());
        QCOMPARE(PlayerTestFolder::get("IsShow"), std::string("1"));
    }

    // Ticks of the collapsed bar with the pointer away, then on the bar's strip.
    void slideAndDrop_data()
    {
        QTest::addColumn<int>("ticksAway");
        QTest::addColumn<int>("top");
        QTest::newRow("one tick") << 1 << -2;
        QTest::newRow("fourteen ticks") << 14 << -28;
        QTest::newRow("fifteen ticks: at rest") << 15 << -29;
        QTest::newRow("stays at rest") << 40 << -29;
    }

    void slideAndDrop()
    {
        QFETCH(int, ticksAway);
        QFETCH(int, top);
        window_->onCollapseClicked();
        window_->slideTimer->stop();
        recorder_->cursor = QPoint(10, 300);
        for (int tick = 0; tick < ticksAway; ++tick) {
            window_->onSlideTimer();
        }
        QCOMPARE(window_->y(), top);
        QVERIFY(window_->slideTimer->isActive());
        QCOMPARE(window_->x(), 200);

        // The pointer at the top edge within the bar's span drops it at once.
        recorder_->cursor = QPoint(200 + 360, 0);
        window_->onSlideTimer();
        QCOMPARE(window_->y(), 0);
    }

    // The running timer slides the bar up and comes to rest; a locked bar's timer stays off.
    void timerSlidesToRest()
    {
        recorder_->cursor = QPoint(10, 300);
        window_->onCollapseClicked();
        QTRY_COMPARE_WITH_TIMEOUT(window_->y(), -29, 3000);
        window_->onLockClicked();
        QCOMPARE(window_->y(), 0);
        window_->onSlideTimer();
        QVERIFY(!window_->slideTimer->isActive());
        QCOMPARE(window_->y(), 0);
    }

    void trayDoubleClickLocks()
    {
        window_->onCollapseClicked();
        Q_EMIT window_->trayIcon->activated(QSystemTrayIcon::Trigger);
        QVERIFY(window_->collapsed);
        Q_EMIT window_->trayIcon->activated(QSystemTrayIcon::DoubleClick);
        QVERIFY(!window_->collapsed);
        QCOMPARE(PlayerTestFolder::get("IsShow"), std::string("1"));
        QCOMPARE(window_->trayIcon->contextMenu(), static_cast<QMenu*>(window_->barMenu));
    }

    // A press on the skin or the label, with any button, drags the bar sideways with the mouse;
    // wherever it is let go, its top returns to the screen edge.
    void dragEndsAtTop_data()
    {
        QTest::addColumn<QPoint>("press");  // in the bar
        QTest::addColumn<Qt::MouseButton>("button");
        QTest::newRow("skin, left button") << QPoint(150, 28) << Qt::LeftButton;
        QTest::newRow("skin, right button") << QPoint(150, 28) << Qt::RightButton;
        QTest::newRow("position label") << QPoint(110, 12) << Qt::LeftButton;
    }

    void dragEndsAtTop()
    {
        QFETCH(QPoint, press);
        QFETCH(Qt::MouseButton, button);
        SetSystemMoveEnabledForTesting(false);
        window_->move(200, 12);
        QWindow* native = window_->windowHandle();
        QVERIFY(native);
        QTest::mousePress(native, button, {}, press);
        QVERIFY(IsWindowDragActive(window_.get()));
        QTest::mouseMove(native, press + QPoint(40, 10));
        QTRY_COMPARE(window_->x(), 240);
        QTest::mouseRelease(native, button, {}, press);
        QTRY_VERIFY(!IsWindowDragActive(window_.get()));
        QCOMPARE(window_->y(), 0);
        QCOMPARE(window_->x(), 240);
    }

    // A press on a button does not drag.
    void buttonPressDoesNotDrag()
    {
        SetSystemMoveEnabledForTesting(false);
        QTest::mousePress(window_->windowHandle(), Qt::LeftButton, {}, QPoint(230, 10));
        QVERIFY(!IsWindowDragActive(window_.get()));
        QTest::mouseRelease(window_->windowHandle(), Qt::LeftButton, {}, QPoint(230, 10));
    }

    void menuButtonDropsMenu()
    {
        window_->menuButton->click();
        QTRY_VERIFY(window_->barMenu->isVisible());
        QCOMPARE(window_->barMenu->pos(), QPoint(200 + 311, 31));
        window_->barMenu->close();
    }

    // The bar stands at the top centre of the primary monitor of the desktop's monitors
    // (listed here with the primary second), not of Qt's screen; collapsed, it rests above that
    // monitor's top and drops under the pointer there; a monitor plugged in as the new primary
    // takes it along at Qt's report of the change.
    void placedOnThePrimaryMonitor_data()
    {
        QTest::addColumn<QRect>("primary");
        QTest::addColumn<QRect>("other");
        QTest::newRow("secondary on the left") << QRect(1280, 0, 1920, 1080) << QRect(0, 0, 1280, 1024);
        QTest::newRow("primary below") << QRect(0, 1024, 1920, 1080) << QRect(0, 0, 1280, 1024);
    }

    void placedOnThePrimaryMonitor()
    {
        QFETCH(QRect, primary);
        QFETCH(QRect, other);
        MonitorList monitors{{"HDMI-1", other.x(), other.y(), other.width(), other.height(), false},
                             {"DP-1", primary.x(), primary.y(), primary.width(), primary.height(), true}};
        PlayerEnvironment environment = recorder_->environment();
        environment.readMonitors = [&monitors] { return monitors; };
        PlayerBar bar(environment);
        bar.initialize();
        bar.show();
        QCOMPARE(bar.pos(), QPoint(primary.x() + (primary.width() - 361) / 2, primary.y()));
        QCOMPARE(bar.homeMonitor(), primary);
        QCOMPARE(bar.monitorHoldingBar(), primary);

        recorder_->cursor = QPoint(10, primary.y() + 300);
        bar.onCollapseClicked();
        bar.slideTimer->stop();
        for (int tick = 0; tick < 20; ++tick) {
            bar.onSlideTimer();
        }
        QCOMPARE(bar.y(), primary.y() - 29);
        recorder_->cursor = QPoint(bar.x() + 5, primary.y());
        bar.onSlideTimer();
        QCOMPARE(bar.y(), primary.y());
        bar.onLockClicked();
        QCOMPARE(bar.y(), primary.y());

        monitors[1].primary = false;
        monitors.push_back({"DP-2", 3200, 0, 2560, 1440, true});
        Q_EMIT qGuiApp->primaryScreenChanged(QGuiApplication::primaryScreen());
        QTRY_COMPARE(bar.pos(), QPoint(3200 + (2560 - 361) / 2, 0));
        QCOMPARE(bar.homeMonitor(), QRect(3200, 0, 2560, 1440));
    }

private:
    std::unique_ptr<PlayerTestFolder> folder_;
    std::unique_ptr<PlayerRecorder> recorder_;
    std::unique_ptr<PlayerBar> window_;
};

PALVINA_QTEST(FloatingBarTest);

} // namespace palvina::test

#include "FloatingBarTest.moc"
