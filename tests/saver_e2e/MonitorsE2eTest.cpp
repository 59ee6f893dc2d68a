#include "SaverProcess.h"
#include "platform/NestedXServer.h"

// Xlib last: its macros clash with Qt's names.
#include "XScreen.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace palvina::e2e {
namespace {

constexpr QRgb kRed = 0xFF0000;
constexpr QRgb kBlue = 0x0000FF;

// Two Xinerama heads side by side on Xephyr inside the test's X server: 640 x 480 (the
// primary, Xinerama's first head) and 400 x 300 to its right.
const QRect kFirstHead(0, 0, 640, 480);
const QRect kSecondHead(640, 0, 400, 300);

class SaverMonitors : public testing::Test {
protected:
    void SetUp() override
    {
        if (!XScreen().open()) {
            GTEST_SKIP() << "no X display";
        }
        server_ = std::make_unique<test::NestedXServer>(std::vector<std::string>{"640x480+0+0", "400x300+640+0"});
        if (!server_->ready()) {
            GTEST_SKIP() << "Xephyr did not start";
        }
        display_ = server_->name();
        ASSERT_TRUE(WaitUntil([&] {
            screen_ = std::make_unique<XScreen>(display_.c_str());
            return screen_->open();
        }));
    }

    void TearDown() override
    {
        screen_.reset();
        server_.reset();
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
    std::unique_ptr<test::NestedXServer> server_;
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
