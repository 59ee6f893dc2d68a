// The full-screen show on a real X server with two monitors (RandR monitors, the primary on the
// right: saver_window_x_tests; Xinerama heads on Xephyr: saver_window_xephyr_tests): one window
// on each monitor, where the X server has it too, each with its frames made at its monitor's
// size. Elsewhere it skips.

#include "saver/FullScreenShow.h"

#include "SaverChannel.h"
#include "platform/monitors/DesktopMonitors.h"
#include "qttest/QtTestRegistry.h"
#include "saver/SlideshowWindow.h"
#include "widgets/TransitionView.h"

#include <QGuiApplication>
#include <QSignalSpy>
#include <QTest>

#include <chrono>

#include "fixtures/TwoMonitorX.h"

using namespace palvina;
using namespace std::chrono_literals;
using test::SaverChannel;

class SaverMonitorsXTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void oneWindowOnEachMonitor()
    {
        if (QGuiApplication::platformName() != QLatin1String("xcb")) {
            QSKIP("needs the two-monitor X server of saver_window_x_tests");
        }
        SaverChannel channel;
        channel.addPicture("red.bmp", 64, 16, qRgb(255, 0, 0));
        channel.writePlayList({"red.bmp"}, {"I_EdtTime=0", "B_RadioIndex=1", "B_ColorSoild=clBlack"});
        FullScreenShow show(channel.folder(), DesktopMonitors());
        QCOMPARE(show.windows().size(), std::size_t{2});
        for (const auto& window : show.windows()) {
            window->slideView->setDuration(10ms);
        }
        QSignalSpy closed(&show, &FullScreenShow::closed);
        show.show();
        const bool xephyr = qgetenv("PALVINA_TEST_XEPHYR") == "1";
        const QRect monitors[] = {xephyr ? test::kXephyrPrimaryHead : test::kRandrPrimaryMonitor,
                                  xephyr ? test::kXephyrSecondHead : test::kRandrLeftMonitor};
        for (int i = 0; i < 2; ++i) {
            SlideshowWindow& window = *show.windows()[static_cast<std::size_t>(i)];
            QVERIFY(QTest::qWaitForWindowExposed(&window));
            QTRY_COMPARE(test::XWindowRect(window.windowHandle()), monitors[i]);
            QTRY_VERIFY(!window.slideView->picture().isNull());
            QCOMPARE(window.slideView->picture().size(), monitors[i].size());
        }
        // A click on the other monitor ends the show on both.
        QTest::mouseClick(show.windows()[1]->windowHandle(), Qt::LeftButton, {}, QPoint(30, 30));
        QTRY_COMPARE(closed.count(), 1);
        QVERIFY(!show.windows()[0]->isVisible());
    }
};

PALVINA_BEFORE_QAPPLICATION(test::PrepareTwoMonitorX);
PALVINA_QTEST(SaverMonitorsXTest);

#include "SaverMonitorsXTest.moc"
