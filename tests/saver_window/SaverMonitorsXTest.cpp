// The full-screen show on a real X server with two monitors, the primary on the right: one
// window on each monitor, where the X server has it too, each showing the picture fitted to
// its own size. Runs on the xcb platform only (saver_window_x_tests); elsewhere it skips.

#include "saver/FullScreenShow.h"

#include "SaverChannel.h"
#include "platform/DesktopMonitors.h"
#include "qttest/QtTestRegistry.h"
#include "saver/SlideshowWindow.h"
#include "widgets/TransitionView.h"

#include <QGuiApplication>
#include <QSignalSpy>
#include <QTest>

#include <chrono>

#include "fixtures/RandrTestMonitors.h"

using namespace palvina;
using namespace std::chrono_literals;
using test::SaverChannel;

class SaverMonitorsXTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void initTestCase()
    {
        if (QGuiApplication::platformName() != QLatin1String("xcb")) {
            QSKIP("needs the two-monitor X server of saver_window_x_tests");
        }
    }

    void oneWindowOnEachMonitor()
    {
        SaverChannel channel;
        // Wider than tall: fitted, it fills each monitor's width with black bands above and below.
        channel.addPicture("red.bmp", 64, 16, qRgb(255, 0, 0));
        channel.writePlayList({"red.bmp"}, {"I_EdtTime=0", "B_RadioIndex=1", "B_ColorSoild=clBlack"});
        FullScreenShow show(channel.folder(), DesktopMonitors());
        QCOMPARE(show.windows().size(), std::size_t{2});
        for (const auto& window : show.windows()) {
            window->slideView->setDuration(10ms);
        }
        QSignalSpy closed(&show, &FullScreenShow::closed);
        show.show();
        const QRect monitors[] = {test::kRandrPrimaryMonitor, test::kRandrLeftMonitor};
        for (int i = 0; i < 2; ++i) {
            SlideshowWindow& window = *show.windows()[static_cast<std::size_t>(i)];
            QVERIFY(QTest::qWaitForWindowExposed(&window));
            QTRY_COMPARE(test::XWindowRect(window.windowHandle()), monitors[i]);
            QTRY_VERIFY(!window.slideView->picture().isNull());
            QCOMPARE(window.slideView->picture().size(), monitors[i].size());
        }
        // A click on the left monitor ends the show on both.
        QTest::mouseClick(show.windows()[1]->windowHandle(), Qt::LeftButton, {}, QPoint(30, 30));
        QTRY_COMPARE(closed.count(), 1);
        QVERIFY(!show.windows()[0]->isVisible());
    }
};

PALVINA_BEFORE_QAPPLICATION(test::DefineRandrTestMonitorsOnXcb);
PALVINA_QTEST(SaverMonitorsXTest);

#include "SaverMonitorsXTest.moc"
