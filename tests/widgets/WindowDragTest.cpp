/*
 * Checks window dragging on the offscreen platform with a frameless window. InstallDragHandle
 * makes a child widget start a drag when pressed, StartWindowDrag begins one directly, and
 * IsWindowDragActive reports whether one is running. Each drag's finish callback must run exactly
 * once: on release, when a newer drag replaces it, when the window is hidden, or at once if the
 * window was never shown.
 */
#include "widgets/WindowDrag.h"

#include "qttest/QtTestRegistry.h"

#include <QLabel>
#include <QWindow>
#include <QTest>

using namespace palvina;

// The offscreen platform has no window manager, so these drags take the manual path, as on a
// bare X server.
class WindowDragTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // Runs handleDragsWindow once for each of the left, right and middle buttons, so a drag must
    // start with any of them.
    void handleDragsWindow_data()
    {
        QTest::addColumn<Qt::MouseButton>("button");
        QTest::newRow("left") << Qt::LeftButton;
        QTest::newRow("right") << Qt::RightButton;
        QTest::newRow("middle") << Qt::MiddleButton;
    }

    void handleDragsWindow()
    {
        QFETCH(Qt::MouseButton, button);
        QWidget window(nullptr, Qt::FramelessWindowHint);
        window.setGeometry(100, 100, 200, 40);
        auto* handle = new QLabel(QStringLiteral("把手"), &window);
        handle->setGeometry(0, 0, 100, 40);
        int finished = 0;
        InstallDragHandle(handle, [&] { ++finished; });
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        // Through the window, as the platform delivers input.
        QWindow* native = window.windowHandle();
        const QPoint start = window.pos();
        // The press lands 10 pixels into the handle, given in window coordinates.
        const QPoint press = handle->mapTo(&window, QPoint(10, 10));
        const QPoint globalPress = window.mapToGlobal(press);
        // Offsets are taken from the fixed global press point and mapped through the window's
        // current position, so each move stays relative to where the press began even though the
        // window has already moved.
        const auto at = [&](QPoint delta) { return native->mapFromGlobal(globalPress + delta); };

        QTest::mousePress(native, button, {}, press);
        QVERIFY(IsWindowDragActive(&window));
        QTest::mouseMove(native, at(QPoint(40, 7)));
        // QTRY waits in case the move is applied after the event returns; each step puts the
        // window at its start position plus the pointer's total offset.
        QTRY_COMPARE(window.pos(), start + QPoint(40, 7));
        QTest::mouseMove(native, at(QPoint(60, 20)));
        QTRY_COMPARE(window.pos(), start + QPoint(60, 20));
        // The finish callback must not run while the drag is still going.
        QCOMPARE(finished, 0);

        QTest::mouseRelease(native, button, {}, at(QPoint(60, 20)));
        // The release ends the drag and runs the callback exactly once.
        QTRY_COMPARE(finished, 1);
        QVERIFY(!IsWindowDragActive(&window));
        // Moving afterwards no longer drags.
        QTest::mouseMove(native, QPoint(50, 20));
        QCOMPARE(window.pos(), start + QPoint(60, 20));
        QCOMPARE(finished, 1);
    }

    void pressOutsideHandleDoesNotDrag()
    {
        QWidget window(nullptr, Qt::FramelessWindowHint);
        window.setGeometry(100, 100, 200, 40);
        auto* handle = new QLabel(&window);
        handle->setGeometry(0, 0, 100, 40);
        auto* other = new QLabel(&window);
        other->setGeometry(100, 0, 100, 40);
        InstallDragHandle(handle);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        // (105, 5) lies inside `other`, which covers x 100 to 200, not inside the handle.
        QTest::mousePress(window.windowHandle(), Qt::LeftButton, {}, QPoint(105, 5));
        QVERIFY(!IsWindowDragActive(&window));
        // Releases the button so no press is left pending when the window is destroyed.
        QTest::mouseRelease(window.windowHandle(), Qt::LeftButton, {}, QPoint(105, 5));
    }

    void newDragEndsRunningOne()
    {
        QWidget window(nullptr, Qt::FramelessWindowHint);
        window.setGeometry(100, 100, 200, 40);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        int first = 0;
        int second = 0;
        StartWindowDrag(&window, [&] { ++first; });
        QVERIFY(IsWindowDragActive(&window));
        StartWindowDrag(&window, [&] { ++second; });
        // Starting a second drag finishes the first at once, inside the call, while the new drag
        // takes its place.
        QCOMPARE(first, 1);
        QCOMPARE(second, 0);
        QVERIFY(IsWindowDragActive(&window));
        // Hiding the window is what ends the second drag and runs its callback.
        window.hide();
        QTRY_COMPARE(second, 1);
        QVERIFY(!IsWindowDragActive(&window));
    }

    void hiddenWindowFinishesAtOnce()
    {
        // The window is never shown, so the drag finishes during StartWindowDrag itself and none
        // is left active.
        QWidget window;
        int finished = 0;
        StartWindowDrag(&window, [&] { ++finished; });
        QCOMPARE(finished, 1);
        QVERIFY(!IsWindowDragActive(&window));
    }
};

PALVINA_QTEST(WindowDragTest);

#include "WindowDragTest.moc"
