/*
 * Checks SlideshowWindow from reading the play list through showing pictures: interval and
 * transition timing, the picture size rules, the order rules, and skipping bad entries. OpenShow
 * makes a 400 x 300 window with short transitions, and SettledFrame reads the view's shown frame
 * once it is idle. Pixel checks rely on a blue backdrop, set with B_RadioIndex=1 and
 * B_ColorSoild=clBlue, so that every pixel outside the picture is blue.
 */
#include "saver/SlideshowWindow.h"

#include "SaverChannel.h"
#include "qttest/QtTestRegistry.h"
#include "saver/BackgroundPanel.h"
#include "saver/BusyPoller.h"
#include "widgets/TransitionView.h"

#include <QCursor>
#include <QSignalSpy>
#include <QTest>
#include <QTimer>

#include <chrono>
#include <memory>

using namespace palvina;
using namespace std::chrono_literals;
using test::PixelOf;
using test::Rgb;
using test::SaverChannel;

namespace {

// Picture and backdrop colours, compared through Rgb so that alpha is left out.
constexpr QRgb kRed = qRgb(255, 0, 0);
constexpr QRgb kGreen = qRgb(0, 255, 0);
constexpr QRgb kBlue = qRgb(0, 0, 255);

// A slideshow window of 400 x 300 on the offscreen platform, with short transitions and a
// short interval in place of whole seconds.
std::unique_ptr<SlideshowWindow> OpenShow(const SaverChannel& channel, bool hosted = false, int intervalMs = 60)
{
    auto window = std::make_unique<SlideshowWindow>(channel.folder(), hosted);
    window->slideView->setDuration(40ms);
    // A play list with I_EdtTime=0 leaves the interval at 0, which keeps the first picture. Only a
    // nonzero interval is shortened, so such a show stays still.
    if (window->slideTimer->interval() > 0) {
        window->slideTimer->setInterval(intervalMs);
    }
    // The geometry sets the backdrop size, which showsEachPictureOnTheBackdropInListOrder checks
    // as 400 x 300.
    window->setGeometry(0, 0, 400, 300);
    window->show();
    return window;
}

// The frame on show once no transition runs.
QImage SettledFrame(const SlideshowWindow& window)
{
    return window.slideView->shownFrame();
}

} // namespace

class SlideshowWindowTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void init() { QCursor::setPos(5, 5); }

    // Every setting is read at construction, before showing: I_EdtTime in seconds gives a 7000 ms
    // interval, MediaOrder's $ form reads as 1, and clRed is kept as 0x0000FF with red in the
    // lowest byte. The timer stays idle and the view hidden until the show starts, and the cursor
    // is blanked at once.
    void readsThePlayListAtCreation()
    {
        SaverChannel channel;
        channel.writePlayList({"a.bmp", "b.bmp", "c.bmp"},
                              {"MediaOrder=$1", "G_CheckKey=0", "I_EdtTime=7", "B_RadioIndex=1", "B_ColorSoild=clRed"});
        SlideshowWindow window(channel.folder());
        QCOMPARE(window.pictureCount(), 3);
        QCOMPARE(window.pictures().at(1), channel.file("b.bmp"));
        QCOMPARE(window.options().mediaOrder, 1);
        QCOMPARE(window.slideTimer->interval(), 7000);
        QVERIFY(!window.slideTimer->isActive());
        QVERIFY(!window.backgroundPanel->background().panelVisible);
        QCOMPARE(window.backgroundPanel->background().windowColour, 0x0000FFu);
        QVERIFY(window.slideView->isHidden());
        QCOMPARE(window.slideView->duration(), 1000ms);
        QCOMPARE(QGuiApplication::overrideCursor()->shape(), Qt::BlankCursor);
    }

    // A 100 x 50 picture centred in 400 x 300 covers x 150..249 and y 125..174. So (150, 125) is
    // its first pixel, (149, 150) lies just left of it and (200, 175) just below it. The show then
    // moves on to green and wraps to red, which makes at least three transitions.
    void showsEachPictureOnTheBackdropInListOrder()
    {
        SaverChannel channel;
        channel.addPicture("red.bmp", 100, 50, kRed);
        channel.addPicture("green.bmp", 100, 50, kGreen);
        channel.writePlayList({"red.bmp", "green.bmp"}, {"B_RadioIndex=1", "B_ColorSoild=clBlue"});
        auto window = OpenShow(channel);
        QTRY_VERIFY(!window->backdrop().isNull());
        QCOMPARE(window->backdrop().size(), QSize(400, 300));
        QCOMPARE(PixelOf(window->backdrop(), 0, 0), Rgb(kBlue));
        QVERIFY(window->slideView->isVisible());
        QCOMPARE(window->currentIndex(), 0);
        QVERIFY(window->busyPoller());

        // Own size, centred on the backdrop.
        QTRY_VERIFY(!window->slideView->busy() && PixelOf(SettledFrame(*window), 200, 150) == Rgb(kRed));
        QCOMPARE(PixelOf(SettledFrame(*window), 150, 125), Rgb(kRed));
        QCOMPARE(PixelOf(SettledFrame(*window), 149, 150), Rgb(kBlue));
        QCOMPARE(PixelOf(SettledFrame(*window), 200, 175), Rgb(kBlue));

        QTRY_VERIFY_WITH_TIMEOUT(window->currentIndex() == 1, 5000);
        QTRY_VERIFY_WITH_TIMEOUT(!window->slideView->busy() && PixelOf(SettledFrame(*window), 200, 150) == Rgb(kGreen),
                                 5000);
        QTRY_VERIFY_WITH_TIMEOUT(window->currentIndex() == 0, 5000);
        QVERIFY(window->slideView->frameStats().transitions >= 3);
    }

    // The 800 x 100 picture is twice the window's width. Rules 0 and 2 must fill the full width in
    // a band around the middle, and rule 2 starts at y = 125. Rule 1 covers the whole 400 x 300,
    // and rule 3 fills exactly 320 x 240 from the top left.
    void sizeRulesPlaceThePicture_data()
    {
        QTest::addColumn<int>("rule");
        QTest::addColumn<QPoint>("inside");
        QTest::addColumn<QPoint>("outside");
        QTest::newRow("0 own size squeezed to the width") << 0 << QPoint(0, 150) << QPoint(200, 90);
        QTest::newRow("1 whole screen") << 1 << QPoint(0, 0) << QPoint(-1, -1);
        QTest::newRow("2 fitted") << 2 << QPoint(0, 125) << QPoint(200, 124);
        QTest::newRow("3 is 320x240 at the corner") << 3 << QPoint(319, 239) << QPoint(320, 100);
    }

    void sizeRulesPlaceThePicture()
    {
        QFETCH(int, rule);
        QFETCH(QPoint, inside);
        QFETCH(QPoint, outside);
        SaverChannel channel;
        channel.addPicture("wide.bmp", 800, 100, kRed);  // twice the window's width
        channel.writePlayList({"wide.bmp"}, {"B_RadioIndex=1", "B_ColorSoild=clBlue", "I_EdtTime=0",
                                             "I_ComImagesize=" + std::to_string(rule)});
        auto window = OpenShow(channel);
        // With I_EdtTime=0 the first transition is the only one, so its end means the frame is
        // final.
        QTRY_VERIFY(window->slideView->frameStats().transitions == 1 && !window->slideView->busy());
        const QImage frame = SettledFrame(*window);
        QCOMPARE(PixelOf(frame, inside.x(), inside.y()), Rgb(kRed));
        // A negative outside point marks the whole-screen rule, which leaves no backdrop pixel to
        // check.
        if (outside.x() >= 0) {
            QCOMPARE(PixelOf(frame, outside.x(), outside.y()), Rgb(kBlue));
        }
    }

    // Three polls pass with a single transition and an idle timer: a zero interval never moves on
    // to the second picture.
    void intervalZeroKeepsTheFirstPicture()
    {
        SaverChannel channel;
        channel.addPicture("red.bmp", 10, 10, kRed);
        channel.addPicture("green.bmp", 10, 10, kGreen);
        channel.writePlayList({"red.bmp", "green.bmp"}, {"I_EdtTime=0"});
        auto window = OpenShow(channel);
        QTRY_VERIFY(window->busyPoller() && window->busyPoller()->pollsRun() >= 3);
        QVERIFY(!window->slideView->busy());
        QVERIFY(!window->slideTimer->isActive());
        QCOMPARE(window->currentIndex(), 0);
        QCOMPARE(window->slideView->frameStats().transitions, 1);
    }

    // The window is made directly, not through OpenShow, so the play list's interval of 4000
    // stays. A 3000 ms transition keeps the view busy past the first poll, and the timer starts
    // only once that transition ends.
    void timerRunsOnlyWhileNoTransitionRuns()
    {
        SaverChannel channel;
        channel.addPicture("red.bmp", 10, 10, kRed);
        channel.writePlayList({"red.bmp"});
        auto window = std::make_unique<SlideshowWindow>(channel.folder());
        window->slideView->setDuration(3000ms);
        window->resize(200, 100);
        window->show();
        QTRY_VERIFY(window->busyPoller() && window->busyPoller()->pollsRun() >= 1);
        QVERIFY(window->slideView->busy());
        QVERIFY(!window->slideTimer->isActive());
        QTRY_VERIFY_WITH_TIMEOUT(!window->slideView->busy() && window->slideTimer->isActive(), 10000);
        QCOMPARE(window->slideTimer->interval(), 4000);
    }

    // The list holds a missing file, a file whose bytes are not a bitmap, and an empty name. None
    // of them shows anything, so the second transition can only be the wrap back to index 0.
    void missingAndDamagedPicturesArePassedOver()
    {
        SaverChannel channel;
        channel.addPicture("red.bmp", 400, 300, kRed);
        test::WriteBytes(channel.file("damaged.bmp"), "BM not really");
        channel.writePlayList({"red.bmp", "missing.bmp", "damaged.bmp", ""}, {"I_ComImagesize=1"});
        auto window = OpenShow(channel);
        QTRY_VERIFY(window->slideView->frameStats().transitions == 1 && !window->slideView->busy());
        // Through the three entries that show nothing (no transition, the frame stays) and round
        // to the first again, which is the next transition.
        QTRY_VERIFY_WITH_TIMEOUT(window->slideView->frameStats().transitions == 2, 5000);
        QCOMPARE(window->currentIndex(), 0);
        QCOMPARE(PixelOf(window->slideView->picture(), 10, 10), Rgb(kRed));
    }

    // With no entries there is no poller, no slide view and no timer; only the backdrop is made.
    void emptyPlayListShowsTheBackgroundOnly()
    {
        SaverChannel channel;
        channel.writePlayList({});
        auto window = OpenShow(channel);
        QTRY_VERIFY(!window->backdrop().isNull());
        QVERIFY(!window->busyPoller());
        QVERIFY(window->slideView->isHidden());
        QVERIFY(!window->slideTimer->isActive());
    }

    // Traced with the draws 2, 1, 0. Order 2 starts at 2, then steps on and wraps to 0 and 1.
    // Order 1 uses each draw in turn. Order 7 keeps its first draw, 2.
    void orderRules_data()
    {
        QTest::addColumn<int>("order");
        QTest::addColumn<QList<int>>("indexes");
        // The random numbers asked for are 2, then 1, then 0 (styles take theirs in between).
        QTest::newRow("2: random first, then in order") << 2 << QList<int>{2, 0, 1};
        QTest::newRow("1: random each time") << 1 << QList<int>{2, 1, 0};
        QTest::newRow("7: random first, then repeated") << 7 << QList<int>{2, 2, 2};
    }

    void orderRules()
    {
        QFETCH(int, order);
        QFETCH(QList<int>, indexes);
        SaverChannel channel;
        channel.addPicture("a.bmp", 10, 10, kRed);
        channel.addPicture("b.bmp", 10, 10, kGreen);
        channel.addPicture("c.bmp", 10, 10, kBlue);
        channel.writePlayList({"a.bmp", "b.bmp", "c.bmp"}, {"MediaOrder=" + std::to_string(order)});
        auto window = std::make_unique<SlideshowWindow>(channel.folder());
        // Indexes (n = 3) come from the script; styles (n = 150) get 0, that is style 150.
        QList<int> script{2, 1, 0, 0, 0, 0, 0, 0};
        window->setRandom([&](int n) { return n == 3 ? script.takeFirst() : 0; });
        window->slideView->setDuration(20ms);
        window->slideTimer->setInterval(30);
        QList<int> seen;
        // Records the current index each time a transition ends; only the first three are
        // compared.
        connect(window->slideView, &TransitionView::transitionFinished, this,
                [&] { seen.append(window->currentIndex()); });
        window->resize(100, 100);
        window->show();
        QTRY_VERIFY_WITH_TIMEOUT(seen.size() >= 3, 5000);
        QCOMPARE(seen.mid(0, 3), indexes);
        QCOMPARE(window->slideView->style(), 150);
    }
};

// Registers the test class with the project's QTest runner.
PALVINA_QTEST(SlideshowWindowTest);

#include "SlideshowWindowTest.moc"
