// The bar on a real X server with two monitors: RandR monitors with the primary on the right
// (player_window_x_tests), or Xinerama heads on Xephyr with the primary on the left, where Qt
// knows one screen only (player_window_xephyr_tests). It stands at the primary's top centre,
// where the X server has it too. Elsewhere it skips.

#include "PlayerRecorder.h"
#include "PlayerTestFolder.h"

#include "platform/monitors/DesktopMonitors.h"
#include "player/PlayerBar.h"
#include "qttest/QtTestRegistry.h"

#include <QGuiApplication>
#include <QTest>

#include "fixtures/TwoMonitorX.h"

namespace palvina::test {

class BarMonitorsXTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void barAtTheTopCentreOfThePrimaryMonitor()
    {
        if (QGuiApplication::platformName() != QLatin1String("xcb")) {
            QSKIP("needs the two-monitor X server of player_window_x_tests");
        }
        const MonitorList monitors = DesktopMonitors();
        QCOMPARE(monitors.size(), std::size_t{2});
        const QRect primary(monitors[0].x, monitors[0].y, monitors[0].width, monitors[0].height);
        if (qgetenv("PALVINA_TEST_XEPHYR") == "1") {
            // Qt knows one screen only: the monitors come from Xinerama.
            QCOMPARE(primary, kXephyrPrimaryHead);
            QCOMPARE(QGuiApplication::screens().size(), 1);
        } else {
            QCOMPARE(primary, kRandrPrimaryMonitor);
        }

        PlayerTestFolder folder;
        PlayerTestFolder::set("IsWall", "1");
        PlayerRecorder recorder;
        PlayerEnvironment environment = recorder.environment();
        environment.readMonitors = DesktopMonitors;
        PlayerBar bar(environment);
        bar.initialize();
        bar.show();
        QVERIFY(QTest::qWaitForWindowExposed(&bar));
        const QPoint home(primary.x() + (primary.width() - bar.width()) / 2, primary.y());
        QCOMPARE(bar.pos(), home);
        QTRY_COMPARE(XWindowRect(bar.windowHandle()).topLeft(), home);
        QCOMPARE(bar.homeMonitor(), primary);
    }
};

PALVINA_BEFORE_QAPPLICATION(PrepareTwoMonitorX);
PALVINA_QTEST(BarMonitorsXTest);

} // namespace palvina::test

#include "BarMonitorsXTest.moc"
