#include "SaverProcess.h"

// Xlib last: its macros clash with Qt's names.
#include "XScreen.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <unistd.h>

namespace palvina::e2e {
namespace {

constexpr QRgb kRed = 0xFF0000;
constexpr QRgb kBlue = 0x0000FF;

// Two Xinerama heads side by side on Xephyr inside the test's X server: 640 x 480 (the
// primary, Xinerama's first head) and 400 x 300 to its right.
const QRect kFirstHead(0, 0, 640, 480);
const QRect kSecondHead(640, 0, 400, 300);

// A free display number for the nested server.
std::string FreeDisplay()
{
    for (int n = 600 + getpid() % 200;; ++n) {
        const std::string lock = "/tmp/.X" + std::to_string(n) + "-lock";
        const std::string socket = "/tmp/.X11-unix/X" + std::to_string(n);
        if (!std::filesystem::exists(lock) && !std::filesystem::exists(socket)) {
            return ":" + std::to_string(n);
        }
    }
}

class SaverMonitors : public testing::Test {
protected:
    void SetUp() override
    {
        if (!XScreen().open()) {
            GTEST_SKIP() << "no X display";
        }
        display_ = FreeDisplay();
        xephyr_ = std::make_unique<Process>(std::vector<std::string>{
            "Xephyr", display_, "-screen", "640x480+0+0", "-screen", "400x300+640+0", "+xinerama", "-ac", "-noreset",
            "-nolisten", "tcp"});
        const std::string socket = "/tmp/.X11-unix/X" + display_.substr(1);
        if (!WaitUntil([&] { return std::filesystem::exists(socket) || !xephyr_->running(); })
            || !xephyr_->running()) {
            GTEST_SKIP() << "Xephyr did not start";
        }
        ASSERT_TRUE(WaitUntil([&] {
            screen_ = std::make_unique<XScreen>(display_.c_str());
            return screen_->open();
        }));
    }

    void TearDown() override
    {
        screen_.reset();
        if (xephyr_) {
            xephyr_->endGroup();
        }
    }

    // The picture centred at its own size on a blue background, on `head`.
    bool headShowsCentredPicture(const QRect& head, QSize picture) const
    {
        const QRect shown(head.x() + (head.width() - picture.width()) / 2, head.y() + (head.height() - picture.height()) / 2,
                          picture.width(), picture.height());
        return screen_->filledWith(shown, kRed) && screen_->filledWith(QRect(head.topLeft(), QSize(4, 4)), kBlue)
               && screen_->filledWith(QRect(head.bottomRight() - QPoint(3, 3), QSize(4, 4)), kBlue)
               && screen_->filledWith(QRect(shown.topLeft() - QPoint(4, 4), QSize(4, 4)), kBlue);
    }

    std::string display_;
    std::unique_ptr<Process> xephyr_;
    std::unique_ptr<XScreen> screen_;
    SaverFolder folder_;
};

// Full screen on two heads: each head shows the picture centred on itself (one window over
// the whole root would centre it on the bezel), and a key ends the show on both.
TEST_F(SaverMonitors, OneSlideshowCentredOnEachHead)
{
    const QSize picture(120, 90);
    folder_.writeChannel({{"red.bmp", kRed}}, {"I_EdtTime=0", "I_ComImagesize=0", "B_RadioIndex=1", "B_ColorSoild=clBlue"},
                         picture.width(), picture.height());
    Process saver({folder_.program()}, {"XSCREENSAVER_WINDOW=", "DISPLAY=" + display_, "QT_QPA_PLATFORM=xcb"});
    EXPECT_TRUE(WaitUntil([&] { return headShowsCentredPicture(kFirstHead, picture); })) << "first head";
    EXPECT_TRUE(WaitUntil([&] { return headShowsCentredPicture(kSecondHead, picture); })) << "second head";
    ASSERT_TRUE(saver.running());
    ASSERT_EQ(RunCommand({"env", "DISPLAY=" + display_, "xdotool", "key", "a"}), 0);
    EXPECT_EQ(saver.waitForExit(), 0);
}

} // namespace
} // namespace palvina::e2e
