#include "saver/FullScreenShow.h"

#include "SaverChannel.h"
#include "qttest/QtTestRegistry.h"
#include "saver/BusyPoller.h"
#include "saver/SlideshowWindow.h"
#include "widgets/TransitionView.h"

#include <QCursor>
#include <QSignalSpy>
#include <QTest>
#include <QTimer>

#include <chrono>
#include <vector>

using namespace palvina;
using namespace std::chrono_literals;
using test::SaverChannel;

namespace {

// A quarter of a 1280 x 1024 monitor on the left and the primary 1920 x 1080 on its right.
const Monitor kLeft{"HDMI-1", 0, 0, 320, 256, false};
const Monitor kPrimary{"DP-1", 320, 0, 480, 270, true};

QRect RectOf(const Monitor& m)
{
    return QRect(m.x, m.y, m.width, m.height);
}

enum class Input { Click, Key };

} // namespace

Q_DECLARE_METATYPE(Input)

class FullScreenShowTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void init() { QCursor::setPos(5, 5); }

    // One window per monitor, primary first, each at its monitor's rectangle with its frames
    // made at that size.
    void oneWindowPerMonitor()
    {
        SaverChannel channel;
        channel.addPicture("red.bmp", 40, 30, qRgb(255, 0, 0));
        channel.writePlayList({"red.bmp"}, {"I_EdtTime=0"});
        FullScreenShow show(channel.folder(), {kLeft, kPrimary});
        QCOMPARE(show.windows().size(), std::size_t{2});
        show.show();
        const std::vector<Monitor> expected{kPrimary, kLeft};
        for (std::size_t i = 0; i < expected.size(); ++i) {
            SlideshowWindow& window = *show.windows()[i];
            QVERIFY(window.isVisible());
            QCOMPARE(window.geometry(), RectOf(expected[i]));
            QTRY_VERIFY(!window.slideView->picture().isNull());
            QCOMPARE(window.backdrop().size(), RectOf(expected[i]).size());
            QCOMPARE(window.slideView->picture().size(), RectOf(expected[i]).size());
        }
        QVERIFY(!show.windows()[0]->following());
        QVERIFY(show.windows()[1]->following());
    }

    // Every window shows the same pictures in the same order with the same transitions, and
    // changes slides with the primary monitor's window.
    void sameOrderOnEveryMonitor()
    {
        SaverChannel channel;
        channel.addPicture("a.bmp", 10, 10, qRgb(255, 0, 0));
        channel.addPicture("b.bmp", 10, 10, qRgb(0, 255, 0));
        channel.addPicture("c.bmp", 10, 10, qRgb(0, 0, 255));
        channel.writePlayList({"a.bmp", "b.bmp", "c.bmp"}, {"MediaOrder=1"});
        // Indexes (n = 3) and styles (n = 150) from running counters, drawn once for all.
        int index = 0;
        int style = 0;
        int draws = 0;
        FullScreenShow show(channel.folder(), {kPrimary, kLeft}, [&](int n) {
            ++draws;
            return n == 3 ? (index++ * 2 + 1) % 3 : style++;
        });
        for (const auto& window : show.windows()) {
            window->slideView->setDuration(10ms);
            window->slideTimer->setInterval(20);
        }
        SlideshowWindow& primary = *show.windows()[0];
        SlideshowWindow& other = *show.windows()[1];
        QList<int> primaryIndexes;
        QList<int> otherIndexes;
        QList<int> otherStyles;
        connect(&primary, &SlideshowWindow::slideAdvanced, this, [&] {
            primaryIndexes.append(primary.currentIndex());
            otherIndexes.append(other.currentIndex());
            otherStyles.append(other.slideView->style());
            QCOMPARE(other.slideView->style(), primary.slideView->style());
        });
        show.show();
        QTRY_VERIFY_WITH_TIMEOUT(primaryIndexes.size() >= 4, 5000);
        QCOMPARE(otherIndexes, primaryIndexes);
        // First 1, then each draw: 0, 2, 1 ...: the series is the source's, not drawn twice.
        QCOMPARE(primaryIndexes.mid(0, 4), (QList<int>{0, 2, 1, 0}));
        QVERIFY(otherStyles.at(0) != otherStyles.at(1));
        QVERIFY(!other.slideTimer->isActive());
        // Each draw was made once for both windows: two indexes and two styles per slide at most.
        QVERIFY(draws <= 2 * (primaryIndexes.size() + 2));
    }

    // An exit in any window closes them all, once.
    void exitInAnyWindowEndsAll_data()
    {
        QTest::addColumn<Input>("input");
        QTest::addColumn<int>("window");
        QTest::newRow("click on the primary") << Input::Click << 0;
        QTest::newRow("click on the other") << Input::Click << 1;
        QTest::newRow("key in the other") << Input::Key << 1;
    }

    void exitInAnyWindowEndsAll()
    {
        QFETCH(Input, input);
        QFETCH(int, window);
        SaverChannel channel;
        channel.addPicture("red.bmp", 10, 10, qRgb(255, 0, 0));
        channel.writePlayList({"red.bmp"}, {"I_EdtTime=0"});
        FullScreenShow show(channel.folder(), {kPrimary, kLeft});
        QSignalSpy closed(&show, &FullScreenShow::closed);
        show.show();
        for (const auto& w : show.windows()) {
            QVERIFY(QTest::qWaitForWindowExposed(w.get()));
            QTRY_VERIFY(w->busyPoller() && w->busyPoller()->pollsRun() >= 1);
        }
        SlideshowWindow& target = *show.windows()[static_cast<std::size_t>(window)];
        if (input == Input::Click) {
            QTest::mouseClick(target.windowHandle(), Qt::LeftButton, {}, QPoint(20, 20));
        } else {
            QTest::keyClick(&target, Qt::Key_A);
        }
        QTRY_COMPARE(closed.count(), 1);
        for (const auto& w : show.windows()) {
            QVERIFY(!w->isVisible());
        }
        QTest::qWait(50);
        QCOMPARE(closed.count(), 1);
    }
};

PALVINA_QTEST(FullScreenShowTest);

#include "FullScreenShowTest.moc"
