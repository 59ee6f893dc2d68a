/*
 * Tests the preview window: the panel colour alone for an empty list, pictures filling the window
 * in list order without stopping, one picture shown again after each transition, and the handling
 * of unreadable and missing entries. Each test writes its own channel folder and opens the window
 * through Open. The tests then watch slideView, watchTimer and the current index.
 */
#include "saver/PreviewWindow.h"

#include "SaverChannel.h"
#include "qttest/QtTestRegistry.h"
#include "widgets/TransitionView.h"

#include <QTest>
#include <QTimer>

#include <chrono>

using namespace palvina;
using namespace std::chrono_literals;
using test::PixelOf;
using test::Rgb;
using test::SaverChannel;

namespace {

// Solid colours the pictures are painted in, so a sampled pixel tells which picture is on screen.
constexpr QRgb kRed = qRgb(255, 0, 0);
constexpr QRgb kGreen = qRgb(0, 255, 0);

// A 30 ms transition lets several cycles finish inside the timeouts; at a fixed 152 x 112 size,
// pixel (151, 111) is the bottom-right corner.
void Open(PreviewWindow& window)
{
    window.slideView->setDuration(30ms);
    window.resize(152, 112);
    window.show();
}

} // namespace

class PreviewWindowTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void emptyPlayListShowsOnlyThePanelColour()
    {
        SaverChannel channel;
        channel.writePlayList({});
        PreviewWindow window(channel.folder());
        Open(window);
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        // With nothing to show, the view is hidden and neither timer runs, so both grabbed corners
        // are the panel colour.
        QVERIFY(window.slideView->isHidden());
        QVERIFY(!window.watchTimer->isActive());
        QVERIFY(!window.slideTimer->isActive());
        const QImage shot = window.grab().toImage();
        QCOMPARE(PixelOf(shot, 0, 0), Rgb(PreviewWindow::kPanelColour));
        QCOMPARE(PixelOf(shot, 151, 111), Rgb(PreviewWindow::kPanelColour));
    }

    void picturesFillTheWindowInListOrderContinuously()
    {
        SaverChannel channel;
        channel.addPicture("red.bmp", 40, 90, kRed);
        channel.addPicture("green.bmp", 300, 20, kGreen);
        // MediaOrder=1 and I_EdtTime=9 are written, yet the pictures still come in list order, so
        // the preview does not apply these options.
        channel.writePlayList({"red.bmp", "green.bmp"}, {"MediaOrder=1", "I_EdtTime=9"});  // options are not read
        PreviewWindow window(channel.folder());
        QList<QRgb> seen;
        // After each transition the colour is recorded only if the top-left and bottom-right
        // pixels match; otherwise 0 is recorded. The 40 x 90 and 300 x 20 pictures differ in shape
        // from the window, so a matching pair shows the picture covers the whole frame.
        connect(window.slideView, &TransitionView::transitionFinished, this, [&] {
            const QImage frame = window.slideView->shownFrame();
            seen.append(PixelOf(frame, 0, 0) == PixelOf(frame, 151, 111) ? PixelOf(frame, 0, 0) : 0);
        });
        Open(window);
        QTRY_VERIFY_WITH_TIMEOUT(seen.size() >= 3, 10000);
        QCOMPARE(seen.mid(0, 3), (QList<QRgb>{Rgb(kRed), Rgb(kGreen), Rgb(kRed)}));
        QCOMPARE(window.slideView->shownFrame().size(), QSize(152, 112));
        QVERIFY(window.slideView->isVisible());
    }

    void onePictureIsShownAgainAfterEachTransition()
    {
        SaverChannel channel;
        channel.addPicture("red.bmp", 30, 30, kRed);
        channel.writePlayList({"red.bmp"});
        PreviewWindow window(channel.folder());
        Open(window);
        // With one picture, transitions keep coming while the index stays 0.
        QTRY_VERIFY_WITH_TIMEOUT(window.slideView->frameStats().transitions >= 3, 10000);
        QCOMPARE(window.currentIndex(), 0);
    }

    void missingAndUnreadablePictures()
    {
        SaverChannel channel;
        channel.addPicture("red.bmp", 30, 30, kRed);
        // The file starts like a BMP but cannot be decoded.
        test::WriteBytes(channel.file("bad.bmp"), "BM broken");
        channel.writePlayList({"bad.bmp", "missing.bmp", "red.bmp"});
        PreviewWindow window(channel.folder());
        Open(window);
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        // The first picture cannot be read: the panel colour shows and the cycle goes on.
        QVERIFY(window.slideView->isHidden());
        // The watch timer runs while the view is hidden, so the cycle moves on past the unreadable
        // entry.
        QVERIFY(window.watchTimer->isActive());
        QCOMPARE(PixelOf(window.grab().toImage(), 70, 50), Rgb(PreviewWindow::kPanelColour));
        QTRY_VERIFY_WITH_TIMEOUT(window.slideView->frameStats().transitions >= 1, 10000);
        // The first transition lands on index 2, so neither the bad nor the missing entry produced
        // one.
        QCOMPARE(window.currentIndex(), 2);
        QVERIFY(window.slideView->isVisible());
        // Round again: the unreadable first entry hides the view, the missing one leaves it.
        QTRY_VERIFY_WITH_TIMEOUT(window.currentIndex() == 0 && window.slideView->isHidden(), 10000);
        QTRY_VERIFY_WITH_TIMEOUT(window.currentIndex() == 1, 10000);
        QVERIFY(window.slideView->isHidden());
    }
};

PALVINA_QTEST(PreviewWindowTest);

#include "PreviewWindowTest.moc"
