// The player on a high-density screen (Xvfb 3840 x 2160): the wallpaper is composed at the
// monitor's device pixels; the bar's logical size stays the skin's at every scale factor while
// its window takes the screen's pixels; at factor 2 it shows the skin painted at twice the
// pixels, its X SHAPE follows that picture's outline pixel for pixel, and a skin without a twin
// is enlarged instead of failing.

#include "PlayerRecorder.h"
#include "PlayerTestFolder.h"

#include "compose/BmpFile.h"
#include "compose/ComposeContext.h"
#include "frames/SkinnedFrame.h"
#include "platform/monitors/DesktopMonitors.h"
#include "player/PlayerBar.h"
#include "player/rules/MonitorCompositions.h"
#include "player/rules/PlaySequencer.h"
#include "widgets/SkinPicture.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QImage>
#include <QLabel>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QThread>
#include <QWidget>

#include <cstdio>
#include <cstdlib>
#include <functional>
#include <memory>
#include <ostream>
#include <string>

#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/extensions/shape.h>

// Sizes in failure messages as "722 x 62".
inline void PrintTo(const QSize& size, std::ostream* out)
{
    *out << size.width() << " x " << size.height();
}

namespace palvina::test {
namespace {

constexpr QSize kBarSize{361, 31};
const QString kBuiltSkins = QStringLiteral(PALVINA_APP_DIR "/Images/Skin/");
const QString kBuiltBarSkins = kBuiltSkins + QStringLiteral("Bar");

Display* XDisplay()
{
    const auto* x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
    return x11 ? x11->display() : nullptr;
}

// Runs the event loop until `done` holds or five seconds pass; whether it held.
bool WaitFor(const std::function<bool()>& done)
{
    const QDeadlineTimer deadline(5000);
    while (!done()) {
        if (deadline.hasExpired()) {
            return false;
        }
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
        QThread::msleep(10);
    }
    return true;
}

Window IdOf(const QWidget& window)
{
    return static_cast<Window>(window.winId());
}

// The native window's size as the X server has it.
QSize NativeSize(const QWidget& window)
{
    XWindowAttributes attributes{};
    XGetWindowAttributes(XDisplay(), IdOf(window), &attributes);
    return {attributes.width, attributes.height};
}

// The window's bounding shape as the X server has it.
QRegion BoundingShape(const QWidget& window)
{
    int count = 0;
    int ordering = 0;
    XRectangle* rects = XShapeGetRectangles(XDisplay(), IdOf(window), ShapeBounding, &count, &ordering);
    QRegion region;
    for (int i = 0; i < count; ++i) {
        region += QRect(rects[i].x, rects[i].y, rects[i].width, rects[i].height);
    }
    if (rects) {
        XFree(rects);
    }
    return region;
}

// The window's pixels as the X server holds them (a 24-bit TrueColor visual).
QImage WindowPixels(const QWidget& window)
{
    const QSize size = NativeSize(window);
    XImage* pixels = XGetImage(XDisplay(), IdOf(window), 0, 0, static_cast<unsigned>(size.width()),
                               static_cast<unsigned>(size.height()), AllPlanes, ZPixmap);
    if (!pixels) {
        return {};
    }
    QImage image(size, QImage::Format_RGB32);
    for (int y = 0; y < size.height(); ++y) {
        for (int x = 0; x < size.width(); ++x) {
            image.setPixel(x, y, 0xFF000000u | static_cast<QRgb>(XGetPixel(pixels, x, y) & 0xFFFFFFu));
        }
    }
    XDestroyImage(pixels);
    return image;
}

// Replaces the pictures of the skin folder `folder` (for example "Bar") below the test's
// program folder with the built program folder's painted ones (1x and @2x); how many it copied.
int CopyBuiltSkins(const PlayerTestFolder& testFolder, const QString& folder)
{
    int copied = 0;
    const QDir built(kBuiltSkins + folder);
    for (const QString& name : built.entryList({QStringLiteral("*.png")}, QDir::Files)) {
        const QString target = QString::fromStdString(testFolder.file("Images/Skin/")) + folder + '/' + name;
        QFile::remove(target);
        copied += QFile::copy(built.filePath(name), target) ? 1 : 0;
    }
    return copied;
}

// Whether `shape` cuts through a 2 x 2 block of device pixels somewhere: a mask made of logical
// pixels doubled never does.
bool SplitsADoubledPixel(const QRegion& shape, const QSize& size)
{
    for (int y = 0; y + 1 < size.height(); y += 2) {
        for (int x = 0; x + 1 < size.width(); x += 2) {
            const int inside = shape.contains(QPoint(x, y)) + shape.contains(QPoint(x + 1, y)) +
                               shape.contains(QPoint(x, y + 1)) + shape.contains(QPoint(x + 1, y + 1));
            if (inside != 0 && inside != 4) {
                return true;
            }
        }
    }
    return false;
}

// A program folder of its own with the bar in it, placed and shown; with `builtSkins` the bar's
// pictures are the program folder's painted ones (1x and @2x), else the folder's generated 1x
// pictures alone.
class ShownBar {
public:
    explicit ShownBar(bool builtSkins)
    {
        if (builtSkins) {
            copied_ = CopyBuiltSkins(folder_, QStringLiteral("Bar"));
        }
        bar_ = std::make_unique<PlayerBar>(recorder_.environment());
        bar_->initialize();
        bar_->show();
    }

    PlayerBar& bar() { return *bar_; }
    const PlayerRecorder& recorder() const { return recorder_; }
    int copied() const { return copied_; }

    QPixmap skin() const { return bar_->findChild<QLabel*>(QStringLiteral("skinLabel"))->pixmap(); }

private:
    PlayerTestFolder folder_;
    PlayerRecorder recorder_;
    int copied_ = 0;
    std::unique_ptr<PlayerBar> bar_;
};

QImage BuiltSkin(const char* name)
{
    return QImage(kBuiltBarSkins + QLatin1Char('/') + QLatin1String(name)).convertToFormat(QImage::Format_RGB32);
}

// Qt's screen is 1920 x 1080 logical pixels here; the monitor and the wallpaper made for it are
// the X server's 3840 x 2160.
TEST(DesktopAtScaleFactorTwo, WallpaperIsComposedAtTheMonitorsDevicePixels)
{
    ASSERT_DOUBLE_EQ(qGuiApp->devicePixelRatio(), 2.0) << "the program runs at QT_SCALE_FACTOR=2";
    const MonitorList monitors = DesktopMonitors();
    ASSERT_EQ(monitors.size(), 1u);
    EXPECT_EQ(monitors[0].x, 0);
    EXPECT_EQ(monitors[0].y, 0);
    EXPECT_EQ(monitors[0].width, 3840);
    EXPECT_EQ(monitors[0].height, 2160);
    EXPECT_TRUE(monitors[0].primary);

    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const std::string picture = dir.filePath(QStringLiteral("wall.jpg")).toStdString();
    ASSERT_TRUE(PlayerTestFolder::writePicture(picture, QColor(40, 120, 200), 64, 48));
    RandomSource random;
    ComposeContext context;
    context.screenSize = [] { return ScreenSize{1920, 1080}; };  // logical: must not be used
    context.maskFolder = dir.path().toStdString() + "/";
    context.random = &random;
    MonitorCompositions compositions(DesktopMonitors, context, [](ComposeContext primary) {
        return MakeComposeHook(std::move(primary));
    });
    const std::string dest = dir.filePath(QStringLiteral("Palvina.bmp")).toStdString();
    compositions.compose(1, picture, "", dest);  // a wallpaper channel's picture
    const Bitmap composed = ReadBmpFile(dest);
    EXPECT_EQ(composed.width(), 3840);
    EXPECT_EQ(composed.height(), 2160);
}

TEST(BarAtScaleFactorTwo, TakesTwiceItsLogicalSizeInDevicePixels)
{
    ShownBar shown(true);
    ASSERT_GT(shown.copied(), 0) << "no painted bar skins in " << kBuiltBarSkins.toStdString();
    PlayerBar& bar = shown.bar();
    ASSERT_DOUBLE_EQ(bar.devicePixelRatioF(), 2.0) << "the program runs at QT_SCALE_FACTOR=2";
    ASSERT_TRUE(WaitFor([&] { return bar.isVisible() && NativeSize(bar) == QSize(722, 62); }))
        << "the window is " << NativeSize(bar).width() << " x " << NativeSize(bar).height();
    EXPECT_EQ(bar.size(), kBarSize);
    EXPECT_EQ(shown.skin().size(), QSize(722, 62));
    EXPECT_EQ(shown.skin().deviceIndependentSize().toSize(), kBarSize);
    EXPECT_TRUE(shown.recorder().errors.empty());
}

// The two bottom rows of the bar hold nothing but the skin (buttons end at row 28, the gauge at
// 24), and their ends run through the rounded corners: at device pixels 58..61 the screen must
// show the picture painted at twice the pixels, which differs from the 1x picture enlarged.
TEST(BarAtScaleFactorTwo, ShowsTheSkinPaintedAtTwiceThePixels)
{
    ShownBar shown(true);
    PlayerBar& bar = shown.bar();
    const QImage twin = BuiltSkin("bar@2x.png");
    const QImage enlarged = BuiltSkin("bar.png").scaled(722, 62);  // each pixel doubled
    ASSERT_EQ(twin.size(), QSize(722, 62));

    int differFromEnlarged = 0;
    for (int y = 58; y < 62; ++y) {
        for (int x = 0; x < twin.width(); ++x) {
            differFromEnlarged += twin.pixel(x, y) != enlarged.pixel(x, y) ? 1 : 0;
        }
    }
    ASSERT_GT(differFromEnlarged, 50) << "the 2x picture's rows look like the 1x one enlarged";

    int wrong = 0;
    int compared = 0;
    QString first;
    const bool shownRight = WaitFor([&] {
        const QImage screen = WindowPixels(bar);
        if (screen.size() != twin.size()) {
            return false;
        }
        wrong = compared = 0;
        first.clear();
        for (int y = 58; y < 62; ++y) {
            for (int x = 0; x < twin.width(); ++x) {
                if (twin.pixel(x, y) == kFuchsia) {
                    continue;  // cut out of the window
                }
                ++compared;
                if (screen.pixel(x, y) != twin.pixel(x, y)) {
                    if (first.isEmpty()) {
                        first = QStringLiteral("(%1, %2): %3 instead of %4")
                                    .arg(x)
                                    .arg(y)
                                    .arg(screen.pixel(x, y), 8, 16)
                                    .arg(twin.pixel(x, y), 8, 16);
                    }
                    ++wrong;
                }
            }
        }
        return wrong == 0;
    });
    EXPECT_TRUE(shownRight) << wrong << " of " << compared << " pixels differ, first at " << first.toStdString();
    EXPECT_GT(compared, 2500);
}

TEST(BarAtScaleFactorTwo, ShapeFollowsTheOutlineOfTheDoubleSizePicture)
{
    ShownBar shown(true);
    PlayerBar& bar = shown.bar();
    const QRegion outline = KeyColourRegion(BuiltSkin("bar@2x.png"), kFuchsia);
    // The window mask Qt makes from a logical region: every logical pixel doubled.
    const QRegion doubled = QTransform::fromScale(2, 2).map(KeyColourRegion(BuiltSkin("bar.png"), kFuchsia));
    ASSERT_FALSE((outline ^ doubled).isEmpty()) << "the outlines cannot be told apart";

    QRegion shape;
    EXPECT_TRUE(WaitFor([&] {
        shape = BoundingShape(bar);
        return (shape ^ outline).isEmpty();
    })) << "the shape differs from the outline in " << (shape ^ outline).rectCount() << " rectangles, "
        << (shape ^ doubled).rectCount() << " from the doubled logical mask";
    EXPECT_FALSE(shape.contains(QPoint(0, 61)));
    EXPECT_TRUE(shape.contains(QPoint(361, 31)));
    EXPECT_TRUE(SplitsADoubledPixel(shape, QSize(722, 62)));
}

// The skinned frame of the dialogs: its rounded corners are cut at device pixels too, and its
// logical size is what it was given.
TEST(FrameAtScaleFactorTwo, ShapeIsCutAtDevicePixels)
{
    PlayerTestFolder folder;
    ASSERT_GT(CopyBuiltSkins(folder, QStringLiteral("Frame")), 0);
    SkinnedFrame frame;
    frame.setClientSize(300, 200);
    frame.show();
    ASSERT_TRUE(WaitFor([&] { return frame.isVisible() && NativeSize(frame) == QSize(600, 400); }))
        << "the window is " << NativeSize(frame).width() << " x " << NativeSize(frame).height();
    EXPECT_EQ(frame.size(), QSize(300, 200));
    const QRegion shape = BoundingShape(frame);
    EXPECT_FALSE(shape.contains(QPoint(0, 0)));
    EXPECT_FALSE(shape.contains(QPoint(599, 399)));
    EXPECT_TRUE(shape.contains(QPoint(300, 200)));
    EXPECT_TRUE(SplitsADoubledPixel(shape, QSize(600, 400)));
}

// The test folder's bar picture has no @2x twin: the 1x picture is enlarged, the bar keeps its
// size and its shape, and nothing is reported.
TEST(BarAtScaleFactorTwo, EnlargesASkinWithoutTwin)
{
    ShownBar shown(false);
    PlayerBar& bar = shown.bar();
    ASSERT_TRUE(WaitFor([&] { return bar.isVisible() && NativeSize(bar) == QSize(722, 62); }));
    EXPECT_TRUE(shown.recorder().errors.empty());
    EXPECT_EQ(bar.size(), kBarSize);
    EXPECT_EQ(shown.skin().size(), QSize(722, 62));
    const QRegion shape = BoundingShape(bar);
    // The generated picture's corners are cut by x + y < 3 (logical pixels).
    EXPECT_FALSE(shape.contains(QPoint(0, 0)));
    EXPECT_FALSE(shape.contains(QPoint(721, 61)));
    EXPECT_TRUE(shape.contains(QPoint(8, 8)));
    EXPECT_TRUE(shape.contains(QPoint(361, 31)));
    EXPECT_TRUE(WaitFor([&] {
        const QImage screen = WindowPixels(bar);
        return !screen.isNull() && screen.pixel(400, 60) == kBarColour.rgb();
    }));
}

// The sizes of the bar at one scale factor, reported by this program started again at that
// factor (a Qt program takes its factor once, at start).
struct ScaleCase {
    const char* name;
    const char* setting;  // "QT_SCALE_FACTOR" or "Xft.dpi"
    const char* value;
    double ratio;
    QSize device;  // qRound(361 × ratio) × qRound(31 × ratio), as Qt sizes a window
};

void PrintTo(const ScaleCase& scale, std::ostream* out)
{
    *out << scale.name;
}

class BarScaleTable : public testing::TestWithParam<ScaleCase> {
protected:
    // The X resources of the screen, which Qt reads Xft.dpi from; an empty text removes them.
    static void SetResources(const QByteArray& text)
    {
        Display* display = XDisplay();
        const Atom resources = XInternAtom(display, "RESOURCE_MANAGER", False);
        if (text.isEmpty()) {
            XDeleteProperty(display, DefaultRootWindow(display), resources);
        } else {
            XChangeProperty(display, DefaultRootWindow(display), resources, XA_STRING, 8, PropModeReplace,
                            reinterpret_cast<const unsigned char*>(text.constData()), static_cast<int>(text.size()));
        }
        XSync(display, False);
    }

    void TearDown() override { SetResources({}); }
};

TEST_P(BarScaleTable, LogicalSizeStaysWhileTheWindowTakesTheScreensPixels)
{
    const ScaleCase& scale = GetParam();
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.remove(QStringLiteral("QT_SCALE_FACTOR"));
    environment.insert(QStringLiteral("PALVINA_BAR_SIZE_REPORT"), QStringLiteral("1"));
    if (QLatin1String(scale.setting) == QLatin1String("Xft.dpi")) {
        SetResources(QByteArray("Xft.dpi:\t") + scale.value + '\n');
    } else {
        environment.insert(QString::fromLatin1(scale.setting), QString::fromLatin1(scale.value));
    }
    QProcess child;
    child.setProcessEnvironment(environment);
    child.setProcessChannelMode(QProcess::MergedChannels);
    child.start(QCoreApplication::applicationFilePath(), {QStringLiteral("--gtest_filter=BarSizeReport.*")});
    ASSERT_TRUE(child.waitForFinished(60000));
    const QString output = QString::fromLocal8Bit(child.readAll());
    ASSERT_EQ(child.exitCode(), 0) << output.toStdString();

    const QRegularExpression line(QStringLiteral(
        R"(bar-sizes ratio=([0-9.]+) logical=(\d+)x(\d+) window=(\d+)x(\d+) skin=(\d+)x(\d+) shape=(\d+)x(\d+) monitor=(\d+)x(\d+))"));
    const QRegularExpressionMatch match = line.match(output);
    ASSERT_TRUE(match.hasMatch()) << output.toStdString();
    auto size = [&match](int first) { return QSize(match.captured(first).toInt(), match.captured(first + 1).toInt()); };
    EXPECT_DOUBLE_EQ(match.captured(1).toDouble(), scale.ratio);
    EXPECT_EQ(size(2), kBarSize);
    EXPECT_EQ(size(4), scale.device) << "the native window";
    EXPECT_EQ(size(6), scale.device) << "the skin picture";
    EXPECT_EQ(size(8), scale.device) << "the bounding box of the window's shape";
    EXPECT_EQ(size(10), QSize(3840, 2160)) << "the monitor the wallpaper is composed for";
}

INSTANTIATE_TEST_SUITE_P(ScaleFactors, BarScaleTable,
                         testing::Values(ScaleCase{"factor_1", "QT_SCALE_FACTOR", "1", 1.0, {361, 31}},
                                         ScaleCase{"factor_1_25", "QT_SCALE_FACTOR", "1.25", 1.25, {451, 39}},
                                         ScaleCase{"factor_1_5", "QT_SCALE_FACTOR", "1.5", 1.5, {542, 47}},
                                         ScaleCase{"factor_2", "QT_SCALE_FACTOR", "2", 2.0, {722, 62}},
                                         ScaleCase{"xft_dpi_120", "Xft.dpi", "120", 1.25, {451, 39}},
                                         ScaleCase{"xft_dpi_144", "Xft.dpi", "144", 1.5, {542, 47}},
                                         ScaleCase{"xft_dpi_192", "Xft.dpi", "192", 2.0, {722, 62}}),
                         [](const testing::TestParamInfo<ScaleCase>& info) { return std::string(info.param.name); });

// The screen around the bar, on a plain root, as a PNG at `path` (the documentation's picture).
void SaveScreenAroundBar(const QWidget& bar, const QString& path)
{
    Display* display = XDisplay();
    const Window root = DefaultRootWindow(display);
    XSetWindowBackground(display, root, 0x3C4A5E);
    XClearWindow(display, root);
    XSync(display, False);
    QThread::msleep(300);
    QCoreApplication::processEvents();
    int x = 0, y = 0;
    Window child = 0;
    XTranslateCoordinates(display, IdOf(bar), root, 0, 0, &x, &y, &child);
    const QSize size = NativeSize(bar);
    const int margin = 24;
    const QRect area = QRect(x - margin, y, size.width() + 2 * margin, size.height() + margin);
    XImage* pixels = XGetImage(display, root, area.x(), area.y(), static_cast<unsigned>(area.width()),
                               static_cast<unsigned>(area.height()), AllPlanes, ZPixmap);
    ASSERT_NE(pixels, nullptr);
    QImage image(area.size(), QImage::Format_RGB32);
    for (int row = 0; row < area.height(); ++row) {
        for (int column = 0; column < area.width(); ++column) {
            image.setPixel(column, row, 0xFF000000u | static_cast<QRgb>(XGetPixel(pixels, column, row) & 0xFFFFFFu));
        }
    }
    XDestroyImage(pixels);
    ASSERT_TRUE(image.save(path, "PNG")) << path.toStdString();
}

// Run by the table in a program of its own; skipped in the ordinary run. With
// PALVINA_BAR_SHOT=FILE it also saves the screen around the bar.
TEST(BarSizeReport, PrintsTheBarsSizes)
{
    if (!std::getenv("PALVINA_BAR_SIZE_REPORT")) {
        GTEST_SKIP() << "started by the scale table only";
    }
    ShownBar shown(true);
    PlayerBar& bar = shown.bar();
    ASSERT_TRUE(WaitFor([&] { return bar.isVisible() && !NativeSize(bar).isEmpty(); }));
    QCoreApplication::processEvents();
    const QSize window = NativeSize(bar);
    const QSize skin = shown.skin().size();
    const QSize shape = BoundingShape(bar).boundingRect().size();
    const MonitorList monitors = DesktopMonitors();
    ASSERT_FALSE(monitors.empty());
    std::printf("bar-sizes ratio=%g logical=%dx%d window=%dx%d skin=%dx%d shape=%dx%d monitor=%dx%d\n",
                bar.devicePixelRatioF(), bar.width(), bar.height(), window.width(), window.height(), skin.width(),
                skin.height(), shape.width(), shape.height(), monitors.front().width, monitors.front().height);
    std::fflush(stdout);
    if (const char* shot = std::getenv("PALVINA_BAR_SHOT")) {
        SaveScreenAroundBar(bar, QString::fromLocal8Bit(shot));
    }
}

} // namespace
} // namespace palvina::test
