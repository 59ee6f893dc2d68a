// The bar on a real X server with two monitors, the primary on the right: it stands at that
// monitor's top centre, where the X server has it too. Runs on the xcb platform only
// (player_window_x_tests); elsewhere it skips.

#include "PlayerRecorder.h"
#include "PlayerTestFolder.h"

#include "platform/DesktopMonitors.h"
#include "player/PlayerBar.h"
#include "qttest/QtTestRegistry.h"

#include <QGuiApplication>
#include <QTest>

#include "fixtures/RandrTestMonitors.h"

namespace palvina::test {

class BarMonitorsXTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void initTestCase()
    {
        if (QGuiApplication::platformName() != QLatin1String("xcb")) {
            QSKIP("needs the two-monitor X server of player_window_x_tests");
        }
    }

    void barAtTheTopCentreOfThePrimaryMonitor()
    {
        const MonitorList monitors = DesktopMonitors();
        QCOMPARE(monitors.size(), std::size_t{2});
        QCOMPARE(QRect(monitors[0].x, monitors[0].y, monitors[0].width, monitors[0].height), kRandrPrimaryMonitor);

        PlayerTestFolder folder;
        PlayerTestFolder::set("IsWall", "1");
        PlayerRecorder recorder;
        PlayerEnvironment environment = recorder.environment();
        environment.readMonitors = DesktopMonitors;
        PlayerBar bar(environment);
        bar.initialize();
        bar.show();
        QVERIFY(QTest::qWaitForWindowExposed(&bar));
        const QPoint home(kRandrPrimaryMonitor.x() + (kRandrPrimaryMonitor.width() - bar.width()) / 2, 0);
        QCOMPARE(bar.pos(), home);
        QTRY_COMPARE(XWindowRect(bar.windowHandle()).topLeft(), home);
        QCOMPARE(bar.homeMonitor(), kRandrPrimaryMonitor);
    }
};

PALVINA_BEFORE_QAPPLICATION(DefineRandrTestMonitorsOnXcb);
PALVINA_QTEST(BarMonitorsXTest);

} // namespace palvina::test

#include "BarMonitorsXTest.moc"
