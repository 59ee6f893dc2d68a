#include "saver/SlidePreparer.h"

#include "SaverChannel.h"
#include "compose/Bitmap.h"
#include "compose/JpegCodec.h"
#include "qttest/QtTestRegistry.h"
#include "saver/SlideFrame.h"
#include "saver/SlideshowWindow.h"
#include "widgets/TransitionView.h"

#include <QCoreApplication>
#include <QCursor>
#include <QProcess>
#include <QTest>
#include <QTimer>

#include <chrono>
#include <cstdlib>
#include <memory>
#include <random>
#include <thread>

using namespace palvina;
using namespace std::chrono_literals;
using test::PixelOf;
using test::Rgb;
using test::SaverChannel;

namespace {

constexpr QRgb kRed = qRgb(255, 0, 0);
constexpr QRgb kBlue = qRgb(0, 0, 255);

// A JPEG picture of random pixels: every step of decoding and stretching shows in the frame.
void WriteNoiseJpeg(const std::string& path, int width, int height)
{
    std::mt19937 random(17);
    Bitmap bitmap(width, height);
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            bitmap.setPixel(x, y, random() & 0xFFFFFF);
        }
    }
    EncodeJpegFile(bitmap, path, 95);
}

// A show of `channel` in a 200 x 150 window that waits (almost) for ever after each transition,
// until the test shortens the interval.
std::unique_ptr<SlideshowWindow> OpenWaitingShow(const SaverChannel& channel)
{
    auto window = std::make_unique<SlideshowWindow>(channel.folder());
    window->slideView->setDuration(20ms);
    window->slideTimer->setInterval(600000);
    window->setGeometry(0, 0, 200, 150);
    window->show();
    return window;
}

// Waits up to 10 s for the worker to hold a frame while this thread sleeps instead of handling
// events, as it does blocked in take(): a worker that waits for this thread makes nothing
// meanwhile. Such a worker is let go afterwards, so that the test fails instead of hanging in
// stop(). QImage::cacheKey of the frame made meanwhile, 0 when none.
qint64 WaitForHeldFrame(SlidePreparer& preparer)
{
    const auto deadline = std::chrono::steady_clock::now() + 10s;
    while (preparer.heldFrameKey() == 0 && std::chrono::steady_clock::now() < deadline) {
        std::this_thread::sleep_for(5ms);
    }
    const qint64 made = preparer.heldFrameKey();
    if (made == 0) {
        QTest::qWait(200);
    }
    return made;
}

// Waits until the first slide is on show and the frame of the second is made.
qint64 WaitForPreparedSecondSlide(SlideshowWindow& window)
{
    if (!QTest::qWaitFor([&] { return !window.slideView->picture().isNull(); }, 10000)) {
        return 0;
    }
    return WaitForHeldFrame(*window.slidePreparer());
}

// Lets the timer fire now: the poller starts it once the transition has ended.
void ShowNextSlideNow(SlideshowWindow& window)
{
    window.slideTimer->setInterval(10);
    if (window.slideTimer->isActive()) {
        window.slideTimer->start();
    }
}

// A backdrop of one colour, in the format of the show's snapshot of the screen.
QImage GreyBackdrop()
{
    QImage backdrop(200, 150, QImage::Format_RGB32);
    backdrop.fill(qRgb(40, 40, 40));
    return backdrop;
}

// The test program started again with this variable naming a picture makes that picture's frame
// on a preparer before any application object exists, and exits 0 when it is the frame composed
// directly. A pixmap, widget, window or font used on the way ends the process with a fatal
// error; a call handed to the application's thread is never made.
constexpr char kPictureWithoutApplication[] = "PALVINA_TEST_SLIDE_WITHOUT_APPLICATION";

void MakeSlideWithoutApplication()
{
    const QByteArray picture = qgetenv(kPictureWithoutApplication);
    if (picture.isEmpty()) {
        return;
    }
    const QImage backdrop = GreyBackdrop();
    bool same = false;
    {
        SlidePreparer preparer;
        const SlideKey key = MakeSlideKey(picture.toStdString(), backdrop, 2);
        preparer.prepare(key, backdrop);
        preparer.waitUntilIdle();
        const std::optional<QImage> frame = preparer.take(key);
        same = frame && *frame == ComposeSlideFrame(backdrop, picture.toStdString(), 2);
    }
    std::_Exit(same ? 0 : 1);
}

} // namespace

PALVINA_BEFORE_QAPPLICATION(MakeSlideWithoutApplication);

class SlidePreparerTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void init() { QCursor::setPos(5, 5); }

    void nextSlideIsMadeAheadAndShownAsComposedThen()
    {
        SaverChannel channel;
        channel.addPicture("a.bmp", 30, 20, kRed);
        WriteNoiseJpeg(channel.file("b.jpg"), 90, 60);
        channel.writePlayList({"a.bmp", "b.jpg"}, {"I_ComImagesize=2"});
        auto window = OpenWaitingShow(channel);

        const qint64 prepared = WaitForPreparedSecondSlide(*window);
        QVERIFY(prepared != 0);
        const QImage expected = ComposeSlideFrame(window->backdrop(), channel.file("b.jpg"), 2);

        ShowNextSlideNow(*window);
        QTRY_COMPARE_WITH_TIMEOUT(window->currentIndex(), 1, 10000);
        QCOMPARE(window->slideView->picture().cacheKey(), prepared);
        QVERIFY(window->slideView->picture() == expected);
    }

    void pictureChangedSinceIsDrawnAnew()
    {
        SaverChannel channel;
        channel.addPicture("a.bmp", 30, 20, kRed);
        channel.addPicture("b.bmp", 30, 20, kRed);
        channel.writePlayList({"a.bmp", "b.bmp"}, {"I_ComImagesize=1"});
        auto window = OpenWaitingShow(channel);
        const qint64 prepared = WaitForPreparedSecondSlide(*window);
        QVERIFY(prepared != 0);

        channel.addPicture("b.bmp", 32, 20, kBlue);
        ShowNextSlideNow(*window);
        QTRY_COMPARE_WITH_TIMEOUT(window->currentIndex(), 1, 10000);

        QVERIFY(window->slideView->picture().cacheKey() != prepared);
        QCOMPARE(PixelOf(window->slideView->picture(), 100, 75), Rgb(kBlue));
    }

    void closingStopsTheWorker()
    {
        SaverChannel channel;
        channel.addPicture("a.bmp", 30, 20, kRed);
        channel.addPicture("b.bmp", 30, 20, kBlue);
        channel.writePlayList({"a.bmp", "b.bmp"});
        auto window = OpenWaitingShow(channel);
        QVERIFY(WaitForPreparedSecondSlide(*window) != 0);

        window->close();

        SlidePreparer& preparer = *window->slidePreparer();
        QCOMPARE(preparer.heldFrameKey(), qint64(0));
        const std::string picture = channel.file("a.bmp");
        preparer.prepare(MakeSlideKey(picture, window->backdrop(), 0), window->backdrop());
        preparer.waitUntilIdle();
        QCOMPARE(preparer.heldFrameKey(), qint64(0));
        QVERIFY(!preparer.take(MakeSlideKey(picture, window->backdrop(), 0)).has_value());
    }

    void frameIsMadeWhileTheInterfaceThreadHandlesNoEvents()
    {
        SaverChannel channel;
        const std::string picture = channel.file("b.jpg");
        WriteNoiseJpeg(picture, 90, 60);
        const QImage backdrop = GreyBackdrop();
        SlidePreparer preparer;
        const SlideKey key = MakeSlideKey(picture, backdrop, 2);

        preparer.prepare(key, backdrop);
        QVERIFY(WaitForHeldFrame(preparer) != 0);
        QVERIFY(preparer.take(key) == ComposeSlideFrame(backdrop, picture, 2));
    }

    void frameIsMadeWithoutAnyApplication()
    {
        SaverChannel channel;
        WriteNoiseJpeg(channel.file("b.jpg"), 90, 60);
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert(kPictureWithoutApplication, QString::fromStdString(channel.file("b.jpg")));
        environment.insert("QT_QPA_PLATFORM", "offscreen");  // no X server prepared for it
        QProcess program;
        program.setProcessEnvironment(environment);
        program.setProcessChannelMode(QProcess::ForwardedErrorChannel);

        program.start(QCoreApplication::applicationFilePath(), {});
        QVERIFY(program.waitForFinished(30000));
        QCOMPARE(program.exitStatus(), QProcess::NormalExit);
        QCOMPARE(program.exitCode(), 0);
    }
};

PALVINA_QTEST(SlidePreparerTest);

#include "SlidePreparerTest.moc"
