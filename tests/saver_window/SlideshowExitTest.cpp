/*
 * Checks which user inputs end a slideshow window and which leave it running, and that the
 * BusyPoller behind the window calls back on its context's thread and stops cleanly. Each
 * userActions row writes a one-picture play list, possibly with one option that turns a rule off.
 * It shows the window hosted or not, waits for a first poll and sends one input through Send. It
 * then waits for the closed signal, or checks that the window outlives two more polls.
 * BusyPollerTest drives BusyPoller on its own with a counting callback.
 */
#include "saver/SlideshowWindow.h"

#include "SaverChannel.h"
#include "qttest/QtTestRegistry.h"
#include "saver/BusyPoller.h"
#include "widgets/TransitionView.h"

#include <QApplication>
#include <QCursor>
#include <QSignalSpy>
#include <QTest>
#include <QThread>
#include <QWheelEvent>

#include <chrono>
#include <memory>

using namespace palvina;
using namespace std::chrono_literals;
using test::SaverChannel;

namespace {

// The inputs a userActions row can send; Send has one case for each.
enum class Input { LeftClick, RightClick, MiddleClick, BackButton, Wheel, Key, AltKey, F10, OnePixelMove };

// Mouse buttons and moves go to the QWindow handle, keys to the widget, and the wheel is built by
// hand; all aim at (20, 20) in window coordinates.
void Send(SlideshowWindow& window, Input input)
{
    QWindow* handle = window.windowHandle();
    const QPoint at(20, 20);
    switch (input) {
    case Input::LeftClick:
        QTest::mouseClick(handle, Qt::LeftButton, {}, at);
        break;
    case Input::RightClick:
        QTest::mouseClick(handle, Qt::RightButton, {}, at);
        break;
    case Input::MiddleClick:
        QTest::mouseClick(handle, Qt::MiddleButton, {}, at);
        break;
    case Input::BackButton:
        QTest::mouseClick(handle, Qt::BackButton, {}, at);
        break;
    case Input::Wheel: {
        // Local and global position, no pixel delta, one notch (120) upward, no buttons or
        // modifiers, not inverted; sendEvent delivers it synchronously.
        QWheelEvent wheel(QPointF(at), QPointF(window.mapToGlobal(at)), QPoint(), QPoint(0, 120), Qt::NoButton,
                          Qt::NoModifier, Qt::NoScrollPhase, false);
        QApplication::sendEvent(&window, &wheel);
        break;
    }
    case Input::Key:
        QTest::keyClick(&window, Qt::Key_A);
        break;
    case Input::AltKey:
        QTest::keyClick(&window, Qt::Key_X, Qt::AltModifier);
        break;
    case Input::F10:
        QTest::keyClick(&window, Qt::Key_F10);
        break;
    case Input::OnePixelMove:
        // The global cursor moves too, not only the event:
        // aPointerMovedBeforeShowingDoesNotEndTheShow shows that a change of QCursor::pos alone
        // closes the show.
        QCursor::setPos(QCursor::pos() + QPoint(1, 0));
        QTest::mouseMove(handle, at + QPoint(1, 0));
        break;
    }
}

} // namespace

// Needed so that Input can be a QTest data column.
Q_DECLARE_METATYPE(Input)

class SlideshowExitTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // Each test starts with the cursor at (5, 5), which userActions expects as the window's start
    // cursor.
    void init() { QCursor::setPos(5, 5); }

    // Only a left or right click, a plain key and a one-pixel move end an unhosted show with every
    // rule on. Each G_Check option set to 0 turns off the matching rule, and a hosted window ends
    // on neither a click nor a move.
    void userActions_data()
    {
        QTest::addColumn<Input>("input");
        QTest::addColumn<QString>("option");
        QTest::addColumn<bool>("hosted");
        QTest::addColumn<bool>("ends");
        QTest::newRow("left click") << Input::LeftClick << QString() << false << true;
        QTest::newRow("right click") << Input::RightClick << QString() << false << true;
        QTest::newRow("middle click") << Input::MiddleClick << QString() << false << false;
        QTest::newRow("back button") << Input::BackButton << QString() << false << false;
        QTest::newRow("wheel") << Input::Wheel << QString() << false << false;
        QTest::newRow("key") << Input::Key << QString() << false << true;
        QTest::newRow("key with Alt") << Input::AltKey << QString() << false << false;
        QTest::newRow("F10") << Input::F10 << QString() << false << false;
        QTest::newRow("one pixel move") << Input::OnePixelMove << QString() << false << true;
        QTest::newRow("click rule off") << Input::LeftClick << QStringLiteral("G_CheckClick=0") << false << false;
        QTest::newRow("key rule off") << Input::Key << QStringLiteral("G_CheckKey=0") << false << false;
        QTest::newRow("move rule off") << Input::OnePixelMove << QStringLiteral("G_CheckMove=0") << false << false;
        QTest::newRow("hosted click") << Input::LeftClick << QString() << true << false;
        QTest::newRow("hosted move") << Input::OnePixelMove << QString() << true << false;
    }

    void userActions()
    {
        QFETCH(Input, input);
        QFETCH(QString, option);
        QFETCH(bool, hosted);
        QFETCH(bool, ends);
        SaverChannel channel;
        channel.addPicture("red.bmp", 10, 10, qRgb(255, 0, 0));
        // An interval of 0 keeps the one picture on show, so no slide change runs during the
        // check.
        std::vector<std::string> options{"I_EdtTime=0"};
        if (!option.isEmpty()) {
            options.push_back(option.toStdString());
        }
        channel.writePlayList({"red.bmp"}, options);
        SlideshowWindow window(channel.folder(), hosted);
        window.slideView->setDuration(10ms);
        QSignalSpy closed(&window, &SlideshowWindow::closed);
        window.resize(200, 150);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        // busyPoller() can be null before the show starts, so it is tested before use.
        QTRY_VERIFY(window.busyPoller() && window.busyPoller()->pollsRun() >= 1);
        QCOMPARE(window.startCursor(), QPoint(5, 5));

        Send(window, input);
        if (ends) {
            QTRY_COMPARE(closed.count(), 1);
            QVERIFY(!window.isVisible());
            return;
        }
        // Still running two polls later: the poll, a message too, did not end it either.
        const long long polls = window.busyPoller()->pollsRun();
        QTRY_VERIFY(window.busyPoller()->pollsRun() >= polls + 2);
        QCOMPARE(closed.count(), 0);
        QVERIFY(window.isVisible());
    }

    // A cursor moved after the window is created, but before it is shown, becomes the start
    // position (50, 60) and does not count as a move.
    void aPointerMovedBeforeShowingDoesNotEndTheShow()
    {
        SaverChannel channel;
        channel.addPicture("red.bmp", 10, 10, qRgb(255, 0, 0));
        channel.writePlayList({"red.bmp"});
        SlideshowWindow window(channel.folder());
        QCursor::setPos(50, 60);  // after creation, before showing
        QSignalSpy closed(&window, &SlideshowWindow::closed);
        window.resize(200, 150);
        window.show();
        QTRY_VERIFY(window.busyPoller() && window.busyPoller()->pollsRun() >= 2);
        QCOMPARE(window.startCursor(), QPoint(50, 60));
        QCOMPARE(closed.count(), 0);
        // Moving from there does.
        QCursor::setPos(50, 61);
        QTRY_COMPARE(closed.count(), 1);
    }

    void destroyingTheWindowStopsTheThreadAndShowsTheCursor()
    {
        SaverChannel channel;
        channel.addPicture("red.bmp", 10, 10, qRgb(255, 0, 0));
        channel.writePlayList({"red.bmp"});
        auto window = std::make_unique<SlideshowWindow>(channel.folder());
        window->resize(100, 100);
        window->show();
        QTRY_VERIFY(window->busyPoller() && window->busyPoller()->pollsRun() >= 1);
        QVERIFY(QGuiApplication::overrideCursor());
        // The running show sets an override cursor; destroying the window must remove it and stop
        // the poller's thread.
        window.reset();  // while a poll may be on its way: it is dropped with the window
        QVERIFY(!QGuiApplication::overrideCursor());
        // Runs any poll call still queued; it must not reach the destroyed window.
        QCoreApplication::processEvents();
    }
};

class BusyPollerTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // With a 5 ms period the callback must run at least three times, each on the application's
    // thread, and pollsRun must count these calls.
    void pollsRunOnTheContextsThread()
    {
        QObject context;
        int polls = 0;
        bool allOnMain = true;
        BusyPoller poller(&context, [&] {
            ++polls;
            allOnMain = allOnMain && QThread::currentThread() == qApp->thread();
        }, 5ms);
        QTRY_VERIFY(polls >= 3);
        QVERIFY(allOnMain);
        QVERIFY(poller.pollsRun() >= 3);
    }

    void stopsWhileItsCallWaitsAndTheCallIsDropped()
    {
        QObject context;
        int polls = 0;
        // A 1 ms period makes it likely that a call is queued for this thread when the poller is
        // destroyed.
        auto poller = std::make_unique<BusyPoller>(&context, [&] { ++polls; }, 1ms);
        QTRY_VERIFY(polls >= 1);
        // The thread now waits for a call the UI thread does not run: it must still stop.
        poller.reset();
        const int before = polls;
        // Handling events after the reset must not run a dropped call: the count stays as it was.
        QCoreApplication::processEvents();
        QCOMPARE(polls, before);
    }
};

// Registers both test classes with the project's QTest runner.
PALVINA_QTEST(SlideshowExitTest);
PALVINA_QTEST(BusyPollerTest);

#include "SlideshowExitTest.moc"
