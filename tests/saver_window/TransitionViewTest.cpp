/*
 * Checks TransitionView on its own. setPicture only stores the next picture and execute starts the
 * transition to it: busy() is true until the end, and then transitionFinished fires once. The
 * tests also cover style values from 1 to 150, the duration derived from step and delay, centred
 * or stretched content on a background colour or picture, and how a new transition or a resize
 * cuts a running one short. Filled and AllPixels compare only the RGB bits, so a format's alpha
 * does not matter.
 */
#include "widgets/TransitionView.h"

#include "qttest/QtTestRegistry.h"

#include <QSignalSpy>
#include <QTest>

#include <chrono>

using namespace palvina;
using namespace std::chrono_literals;

namespace {

// An image of the given size filled with one colour, in RGB32 unless another format is asked for.
QImage Filled(QSize size, QColor colour, QImage::Format format = QImage::Format_RGB32)
{
    QImage image(size, format);
    image.fill(colour);
    return image;
}

// True when every pixel's RGB equals the colour's, ignoring alpha; an empty image gives true.
bool AllPixels(const QImage& image, QRgb colour)
{
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            if ((image.pixel(x, y) & 0xFFFFFF) != (colour & 0xFFFFFF)) {
                return false;
            }
        }
    }
    return true;
}

} // namespace

class TransitionViewTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // setPicture alone does not start anything, while execute makes the view busy at once. At the
    // end the shown frame is the picture, at the view's size and in RGB32, and a grab of the
    // widget shows it too.
    void busyFromStartToEndThenShowsThePicture()
    {
        TransitionView view;
        view.resize(64, 48);
        view.setDuration(150ms);
        view.show();
        QVERIFY(QTest::qWaitForWindowExposed(&view));
        QSignalSpy finished(&view, &TransitionView::transitionFinished);
        view.setPicture(Filled(QSize(64, 48), Qt::red));
        QVERIFY(!view.busy());
        view.execute();
        QVERIFY(view.busy());
        QTRY_VERIFY_WITH_TIMEOUT(!view.busy(), 5000);
        QCOMPARE(finished.count(), 1);
        QVERIFY(AllPixels(view.shownFrame(), qRgb(255, 0, 0)));
        QCOMPARE(view.shownFrame().size(), QSize(64, 48));
        QCOMPARE(view.shownFrame().format(), QImage::Format_RGB32);
        QCOMPARE(view.grab().toImage().pixel(10, 10) & 0xFFFFFF, qRgb(255, 0, 0) & 0xFFFFFF);
    }

    void framesInBetweenMixBothPictures_data()
    {
        QTest::addColumn<int>("style");
        QTest::newRow("first") << 1;
        QTest::newRow("middle") << 75;
        QTest::newRow("last") << 150;
    }

    // A 3000 ms transition leaves time to catch in-between frames. All black stands for the frame
    // before the picture, since no background is set, and all blue for the end.
    void framesInBetweenMixBothPictures()
    {
        QFETCH(int, style);
        TransitionView view;
        view.resize(64, 48);
        view.setDuration(3000ms);
        view.show();
        QVERIFY(QTest::qWaitForWindowExposed(&view));
        view.setPicture(Filled(QSize(64, 48), Qt::blue));
        view.setStyle(style);
        view.execute();
        // Some frame during the transition differs from both ends.
        QTRY_VERIFY_WITH_TIMEOUT(!AllPixels(view.shownFrame(), qRgb(0, 0, 0))
                                     && !AllPixels(view.shownFrame(), qRgb(0, 0, 255)),
                                 5000);
        QVERIFY(view.busy());
        QTRY_VERIFY(view.frameStats().framesPainted > 0);
    }

    // A value outside 1..150 leaves the previous style, 42, in place.
    void styleIsOneTo150AndOthersAreIgnored_data()
    {
        QTest::addColumn<int>("given");
        QTest::addColumn<int>("kept");
        QTest::newRow("1") << 1 << 1;
        QTest::newRow("150") << 150 << 150;
        QTest::newRow("77") << 77 << 77;
        QTest::newRow("151 ignored") << 151 << 42;
        QTest::newRow("1000 ignored") << 1000 << 42;
        QTest::newRow("0 ignored") << 0 << 42;
        QTest::newRow("-3 ignored") << -3 << 42;
    }

    void styleIsOneTo150AndOthersAreIgnored()
    {
        QFETCH(int, given);
        QFETCH(int, kept);
        TransitionView view;
        view.setStyle(42);
        view.setStyle(given);
        QCOMPARE(view.style(), kept);
    }

    // Each row gives 100 / step rounded up, times delay: step 3 makes 34 steps of 50 ms, or 1700
    // ms. Step 0 is ignored, so delay 50 still gives the designed 1000 ms.
    void durationComesFromStepAndDelay_data()
    {
        QTest::addColumn<int>("step");
        QTest::addColumn<int>("delay");
        QTest::addColumn<int>("milliseconds");
        QTest::newRow("designed: 20 steps of 50 ms") << 5 << 50 << 1000;
        QTest::newRow("10 steps of 30 ms") << 10 << 30 << 300;
        QTest::newRow("34 steps of 50 ms") << 3 << 50 << 1700;
        QTest::newRow("one step") << 100 << 80 << 80;
        QTest::newRow("step 0 ignored") << 0 << 50 << 1000;
    }

    void durationComesFromStepAndDelay()
    {
        QFETCH(int, step);
        QFETCH(int, delay);
        QFETCH(int, milliseconds);
        TransitionView view;
        view.setStep(step);
        view.setDelay(delay);
        QCOMPARE(view.duration(), std::chrono::milliseconds(milliseconds));
    }

    void contentIsCentredOrStretched_data()
    {
        QTest::addColumn<int>("mode");
        QTest::addColumn<bool>("withBackgroundPicture");
        QTest::addColumn<QRgb>("corner");
        QTest::newRow("centred on the colour") << int(TransitionView::ContentMode::Centered) << false << qRgb(0, 128, 0);
        QTest::newRow("centred on the background picture")
            << int(TransitionView::ContentMode::Centered) << true << qRgb(0, 0, 255);
        QTest::newRow("stretched") << int(TransitionView::ContentMode::Stretched) << false << qRgb(255, 0, 0);
    }

    // A 10 x 8 picture centred in 64 x 48 starts at ((64 - 10) / 2, (48 - 8) / 2) = (27, 20), so
    // (26, 24) lies just left of it and shows the corner colour. Stretching fills the whole view
    // with red, and a background picture replaces the colour.
    void contentIsCentredOrStretched()
    {
        QFETCH(int, mode);
        QFETCH(bool, withBackgroundPicture);
        QFETCH(QRgb, corner);
        TransitionView view;
        view.resize(64, 48);
        view.setDuration(0ms);
        view.setContentMode(static_cast<TransitionView::ContentMode>(mode));
        view.setBackgroundColour(QColor(0, 128, 0));
        if (withBackgroundPicture) {
            view.setBackgroundPicture(Filled(QSize(64, 48), Qt::blue));
        }
        view.show();
        QVERIFY(QTest::qWaitForWindowExposed(&view));
        view.setPicture(Filled(QSize(10, 8), Qt::red, QImage::Format_ARGB32));
        view.execute();
        QTRY_VERIFY(!view.busy());
        const QImage frame = view.shownFrame();
        QCOMPARE(frame.size(), QSize(64, 48));
        QCOMPARE(frame.pixel(32, 24) & 0xFFFFFF, qRgb(255, 0, 0) & 0xFFFFFF);
        QCOMPARE(frame.pixel(27, 20) & 0xFFFFFF, qRgb(255, 0, 0) & 0xFFFFFF);  // first pixel of the centred picture
        QCOMPARE(frame.pixel(0, 0) & 0xFFFFFF, corner & 0xFFFFFF);
        QCOMPARE(frame.pixel(26, 24) & 0xFFFFFF, corner & 0xFFFFFF);
    }

    // Before any transition, the shown frame is the colour with the background picture centred on
    // it. The 10 x 10 cyan picture covers x 10..19 and y 5..14 of 30 x 20, so (15, 10) is cyan and
    // (0, 0) yellow.
    void beforeAnyPictureTheBackgroundIsOnShow()
    {
        TransitionView view;
        view.resize(30, 20);
        view.setBackgroundColour(Qt::yellow);
        view.setBackgroundPicture(Filled(QSize(10, 10), Qt::cyan));
        const QImage frame = view.shownFrame();
        QCOMPARE(frame.pixel(0, 0) & 0xFFFFFF, qRgb(255, 255, 0) & 0xFFFFFF);
        QCOMPARE(frame.pixel(15, 10) & 0xFFFFFF, qRgb(0, 255, 255) & 0xFFFFFF);
    }

    // With no picture set, execute starts nothing and counts no transition.
    void withoutAPictureNothingStarts()
    {
        TransitionView view;
        view.resize(30, 20);
        view.execute();
        QVERIFY(!view.busy());
        QCOMPARE(view.frameStats().transitions, 0);
    }

    // Both starts are counted, but only the second, 100 ms transition sends transitionFinished,
    // and its picture, green, ends on show.
    void aNewTransitionCutsTheRunningOneShort()
    {
        TransitionView view;
        view.resize(40, 30);
        view.setDuration(5000ms);
        view.show();
        QVERIFY(QTest::qWaitForWindowExposed(&view));
        QSignalSpy finished(&view, &TransitionView::transitionFinished);
        view.setPicture(Filled(QSize(40, 30), Qt::red));
        view.execute();
        view.setDuration(100ms);
        view.setPicture(Filled(QSize(40, 30), Qt::green));
        view.execute();
        QVERIFY(view.busy());
        QCOMPARE(view.frameStats().transitions, 2);
        QTRY_VERIFY_WITH_TIMEOUT(!view.busy(), 5000);
        QCOMPARE(finished.count(), 1);
        QVERIFY(AllPixels(view.shownFrame(), qRgb(0, 255, 0)));
    }

    // A resize during a 10 s transition ends it at once, sends one finished signal, and redraws
    // the picture stretched to the new size of 80 x 60.
    void resizingEndsTheTransitionAndKeepsThePicture()
    {
        TransitionView view;
        view.resize(40, 30);
        view.setDuration(10000ms);
        view.setContentMode(TransitionView::ContentMode::Stretched);
        view.show();
        QVERIFY(QTest::qWaitForWindowExposed(&view));
        QSignalSpy finished(&view, &TransitionView::transitionFinished);
        view.setPicture(Filled(QSize(40, 30), Qt::red));
        view.execute();
        view.resize(80, 60);
        QVERIFY(!view.busy());
        QCOMPARE(finished.count(), 1);
        QCOMPARE(view.shownFrame().size(), QSize(80, 60));
        QVERIFY(AllPixels(view.shownFrame(), qRgb(255, 0, 0)));
    }
};

// Registers the test class with the project's QTest runner.
PALVINA_QTEST(TransitionViewTest);

#include "TransitionViewTest.moc"
