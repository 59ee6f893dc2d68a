/*
 * End-to-end checks of the built saver's full-screen slideshow on the test's X display. Each test
 * writes a channel into a fresh SaverFolder, starts the program with XSCREENSAVER_WINDOW removed,
 * and judges the result by reading pixels back through XScreen. The tests cover which user actions
 * end the show, how a picture smaller than the screen sits on the background, and that a missing
 * play list or an unusable preview window ends the program with status 0. With PALVINA_SAVER_SHOTS
 * set, they also write screenshots caught during transitions.
 */
#include "SaverProcess.h"

#include <QLinearGradient>
#include <QPainter>
#include <QRadialGradient>

// Xlib last: its macros clash with Qt's names.
#include "XScreen.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <ostream>
#include <string>
#include <vector>

namespace palvina::e2e {
namespace {

constexpr QRgb kRed = 0xFF0000;
constexpr QRgb kGreen = 0x00FF00;
constexpr QRgb kBlue = 0x0000FF;

// True when small patches at the corners and the centre of the screen all show the colour.
bool ScreenShows(const XScreen& screen, QRgb colour)
{
    // Patches at the four corners, where w - 4 and h - 4 keep a 4 x 4 patch on screen, plus one at
    // the centre. On 1024 x 768 the centre patch starts at (512, 384).
    const int w = screen.width();
    const int h = screen.height();
    for (const QPoint& at : {QPoint(0, 0), QPoint(w - 4, 0), QPoint(w / 2, h / 2), QPoint(0, h - 4), QPoint(w - 4, h - 4)}) {
        if (!screen.filledWith(QRect(at, QSize(4, 4)), colour)) {
            return false;
        }
    }
    return true;
}

struct ActionCase {
    const char* name;
    // The arguments placed after "xdotool" in the command line.
    std::vector<std::string> xdotool;
    // Whether this action should end the program.
    bool ends;
};

void PrintTo(const ActionCase& action, std::ostream* out)
{
    *out << action.name;
}

class SlideshowActions : public testing::TestWithParam<ActionCase> {
protected:
    void SetUp() override
    {
        if (!screen.open()) {
            GTEST_SKIP() << "no X display";
        }
        // Pictures stretched over the screen, one second apart, on a blue background.
        folder.writeChannel({{"red.bmp", kRed}, {"green.bmp", kGreen}},
                            {"I_EdtTime=1", "I_ComImagesize=1", "B_RadioIndex=1", "B_ColorSoild=clBlue"});
        // A fixed starting point for the pointer, so the OnePixelMove case is a real one-pixel
        // move.
        ASSERT_EQ(RunCommand({"xdotool", "mousemove", "300", "200"}), 0);
    }

    XScreen screen;
    SaverFolder folder;
};

// The real program on the X server: it covers the screen, plays the channel in list order, and
// ends on the actions of the exit rules only.
TEST_P(SlideshowActions, EndTheShowOrLetItPlayOn)
{
    Process saver({folder.program()}, {"XSCREENSAVER_WINDOW="});
    // The action must come only after the show covers the screen, so it reaches the running show.
    ASSERT_TRUE(WaitUntil([&] { return ScreenShows(screen, kRed); })) << "the first picture never covered the screen";
    ASSERT_TRUE(saver.running());

    std::vector<std::string> command{"xdotool"};
    command.insert(command.end(), GetParam().xdotool.begin(), GetParam().xdotool.end());
    ASSERT_EQ(RunCommand(command), 0);

    if (GetParam().ends) {
        EXPECT_EQ(saver.waitForExit(), 0);
        return;
    }
    // Not ended: the show goes on to the next picture.
    EXPECT_TRUE(WaitUntil([&] { return ScreenShows(screen, kGreen); }));
    EXPECT_TRUE(saver.running());
    // A one-pixel move then confirms that after the ignored action the show still ends on an exit
    // action.
    ASSERT_EQ(RunCommand({"xdotool", "mousemove_relative", "1", "0"}), 0);
    EXPECT_EQ(saver.waitForExit(), 0);
}

// Four actions end the show and three do not; each test is named from ActionCase::name.
INSTANTIATE_TEST_SUITE_P(SaverE2e, SlideshowActions,
                         testing::Values(ActionCase{"OnePixelMove", {"mousemove_relative", "1", "0"}, true},
                                         ActionCase{"LeftClick", {"click", "1"}, true},
                                         ActionCase{"RightClick", {"click", "3"}, true},
                                         ActionCase{"Key", {"key", "a"}, true},
                                         ActionCase{"MiddleClick", {"click", "2"}, false},
                                         ActionCase{"Wheel", {"click", "5"}, false},
                                         ActionCase{"AltKey", {"key", "alt"}, false}),
                         [](const testing::TestParamInfo<ActionCase>& info) { return std::string(info.param.name); });

class SaverSlideshow : public testing::Test {
protected:
    void SetUp() override
    {
        if (!screen.open()) {
            GTEST_SKIP() << "no X display";
        }
    }
    XScreen screen;
    SaverFolder folder;
};

TEST_F(SaverSlideshow, FramesReadBackAfterEachTransitionShowTheSizeRuleAndTheBackground)
{
    // A 1/4-screen picture at its own size on the solid background: centred, the rest blue.
    const int w = screen.width();
    const int h = screen.height();
    folder.writeChannel({{"red.bmp", kRed}, {"green.bmp", kGreen}},
                        {"I_EdtTime=1", "I_ComImagesize=0", "B_RadioIndex=1", "B_ColorSoild=clBlue"}, w / 2, h / 2);
    Process saver({folder.program()}, {"XSCREENSAVER_WINDOW="});
    // The picture is centred at its own size. On 1024 x 768 it covers (256, 192) through (767,
    // 575).
    const QRect picture(w / 4, h / 4, w / 2, h / 2);
    const auto framed = [&](QRgb colour) {
        // Checks patches just inside the picture's corners in the picture colour, patches just
        // outside them in blue, and the screen's top-left corner in blue.
        return screen.filledWith(QRect(picture.topLeft(), QSize(4, 4)), colour)
               && screen.filledWith(QRect(picture.bottomRight() - QPoint(3, 3), QSize(4, 4)), colour)
               && screen.filledWith(QRect(picture.topLeft() - QPoint(4, 4), QSize(4, 4)), kBlue)
               && screen.filledWith(QRect(picture.bottomRight() + QPoint(1, 1), QSize(4, 4)), kBlue)
               && screen.filledWith(QRect(0, 0, 4, 4), kBlue);
    };
    ASSERT_TRUE(WaitUntil([&] { return framed(kRed); }));
    ASSERT_TRUE(WaitUntil([&] { return framed(kGreen); }));
    // The whole picture once the transition back has ended (read in one go: the next one starts
    // a second later).
    ASSERT_TRUE(WaitUntil([&] { return framed(kRed) && screen.filledWith(picture, kRed); }));
    saver.signal(SIGTERM);
    EXPECT_EQ(saver.waitForExit(), 0);
}

TEST_F(SaverSlideshow, EndsSilentlyWithoutAPlayList)
{
    // Points PlayPath at a folder that was never created.
    folder.setPlayPath(folder.file("nowhere/"));
    for (const std::vector<std::string>& arguments :
         {std::vector<std::string>{}, {"/s"}, {"/c"}, {"/p", "1234"}, {"--root"}}) {
        std::vector<std::string> command{folder.program()};
        command.insert(command.end(), arguments.begin(), arguments.end());
        Process saver(command, {"XSCREENSAVER_WINDOW="});
        // A 10-second limit; the message names the first argument of the failing run.
        EXPECT_EQ(saver.waitForExit(std::chrono::seconds(10)), 0) << (arguments.empty() ? "" : arguments[0]);
    }
    // After all five runs, the root has no mapped children.
    EXPECT_TRUE(screen.mappedChildren(screen.root()).empty());
}

TEST_F(SaverSlideshow, PreviewWithoutAUsableWindowEndsSilently)
{
    folder.writeChannel({{"red.bmp", kRed}}, {});
    for (const std::vector<std::string>& arguments :
         {std::vector<std::string>{"/p"}, {"/p", "abc"}, {"/p", "99999"}, {"--window-id"}, {"--window-id", "0x7fffff0"}}) {
        std::vector<std::string> command{folder.program()};
        command.insert(command.end(), arguments.begin(), arguments.end());
        Process saver(command, {"XSCREENSAVER_WINDOW="});
        // Names the last argument of the failing run, so that "/p" and "--window-id" alone can be
        // told apart.
        EXPECT_EQ(saver.waitForExit(std::chrono::seconds(10)), 0) << arguments.back();
    }
}

// Two colourful pictures, so that the effects can be seen in the screenshots.
void WriteShowcasePictures(const SaverFolder& folder, QSize size)
{
    QImage evening(size, QImage::Format_RGB32);
    QPainter paint(&evening);
    QLinearGradient sky(0, 0, 0, size.height());
    sky.setColorAt(0, QColor(40, 20, 90));
    sky.setColorAt(0.6, QColor(230, 110, 60));
    sky.setColorAt(1, QColor(250, 200, 90));
    paint.fillRect(evening.rect(), sky);
    QRadialGradient sun(size.width() * 0.65, size.height() * 0.62, size.height() * 0.18);
    sun.setColorAt(0, QColor(255, 250, 210));
    sun.setColorAt(1, QColor(255, 170, 60, 0));
    paint.setBrush(sun);
    paint.setPen(Qt::NoPen);
    paint.drawEllipse(QPointF(size.width() * 0.65, size.height() * 0.62), size.height() * 0.18, size.height() * 0.18);
    paint.setBrush(QColor(30, 20, 40));
    // A dark band over the bottom quarter of the picture.
    paint.drawRect(0, size.height() * 3 / 4, size.width(), size.height() / 4);
    paint.end();
    evening.save(QString::fromStdString(folder.channelFolder() + "evening.bmp"), "BMP");

    QImage sea(size, QImage::Format_RGB32);
    // The same painter is reused: end() released the first image, and begin() attaches it to the
    // second.
    paint.begin(&sea);
    QLinearGradient water(0, 0, size.width(), size.height());
    water.setColorAt(0, QColor(10, 120, 150));
    water.setColorAt(1, QColor(140, 230, 200));
    paint.fillRect(sea.rect(), water);
    paint.setPen(QPen(QColor(255, 255, 255, 90), size.height() / 40));
    // Eleven diagonal lines, at heights 1/12 through 11/12, each dropping by a tenth of the
    // picture's height across it.
    for (int i = 1; i < 12; ++i) {
        const int y = size.height() * i / 12;
        paint.drawLine(0, y, size.width(), y + size.height() / 10);
    }
    paint.end();
    sea.save(QString::fromStdString(folder.channelFolder() + "sea.bmp"), "BMP");
}

// Not a check: with PALVINA_SAVER_SHOTS set to a folder, writes screenshots of the running show
// caught in the middle of its transitions there.
TEST_F(SaverSlideshow, WritesScreenshotsOfTransitionsWhenAsked)
{
    const char* shots = std::getenv("PALVINA_SAVER_SHOTS");
    if (!shots) {
        GTEST_SKIP() << "set PALVINA_SAVER_SHOTS to a folder to get the screenshots";
    }
    WriteShowcasePictures(folder, QSize(screen.width() * 3 / 4, screen.height() * 3 / 4));
    // Written by hand, because writeChannel paints one-colour pictures and would overwrite these.
    test::WriteBytes(folder.channelFolder() + "config.dll",
                     "[PlayList]\r\nCount=2\r\nF0_Img=evening.bmp\r\nF1_Img=sea.bmp\r\n"
                     "[Options]\r\nI_EdtTime=1\r\nI_ComImagesize=0\r\n");
    Process saver({folder.program()}, {"XSCREENSAVER_WINDOW="});
    const QRect all(0, 0, screen.width(), screen.height());
    std::vector<QImage> frames;
    const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    // Grabs the whole screen as fast as it can for 20 seconds.
    while (std::chrono::steady_clock::now() < end) {
        frames.push_back(screen.grab(all));
    }
    saver.signal(SIGTERM);
    EXPECT_EQ(saver.waitForExit(), 0);
    // Frames that differ from the one before belong to a transition: one from the middle of
    // each run of them.
    int written = 0;
    std::size_t runStart = 0;
    // i runs one past the last frame, so that a run still open at the end gets closed.
    for (std::size_t i = 1; i <= frames.size(); ++i) {
        const bool changing = i < frames.size() && frames[i] != frames[i - 1];
        // runStart 0 means no open run; frame 0 can never start a run, because i begins at 1.
        if (changing && runStart == 0) {
            runStart = i;
        } else if (!changing && runStart != 0) {
            // Runs shorter than 3 frames are skipped. For example, changes at frames 10 to 15 open
            // a run at 10, close it at i = 16 (6 frames), and save frame (10 + 16) / 2 = 13.
            if (i - runStart >= 3) {
                frames[(runStart + i) / 2].save(QString::fromLocal8Bit(shots)
                                                 + QStringLiteral("/transition-%1.png").arg(++written));
            }
            runStart = 0;
        }
    }
    // At least one transition must have been caught.
    EXPECT_GT(written, 0);
}

} // namespace
} // namespace palvina::e2e
