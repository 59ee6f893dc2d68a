/*
 * Starts the saver with a settings switch (/c, /c:1234 or /C) and drives the window that opens on
 * the bare X display. The window is found as a mapped top-level of exactly 318 x 138. The test
 * checks that it opens centred, draws red caption pixels, follows a drag of its title strip, and
 * that a click on its close button ends the program with status 0.
 */
#include "SaverProcess.h"
#include "XScreen.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>
#include <string>

namespace palvina::e2e {
namespace {

// AboutWindow recognises the window by this size alone; any other size makes it find nothing.
constexpr QSize kAboutSize(318, 138);

// The top-level window of the about window's size, if one is mapped.
std::optional<QRect> AboutWindow(const XScreen& screen)
{
    // Returns the first mapped root child of that size; geometry is relative to the root.
    for (const XScreen::Child& child : screen.mappedChildren(screen.root())) {
        if (child.geometry.size() == kAboutSize) {
            return child.geometry;
        }
    }
    return std::nullopt;
}

int RedPixels(const QImage& image)
{
    int count = 0;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            const QRgb pixel = image.pixel(x, y);
            // A tolerant test for strong red, since antialiased text is not pure 0xFF0000.
            count += qRed(pixel) > 200 && qGreen(pixel) < 80 && qBlue(pixel) < 80 ? 1 : 0;
        }
    }
    return count;
}

class SettingsWindow : public testing::TestWithParam<const char*> {
protected:
    void SetUp() override
    {
        if (!screen.open()) {
            GTEST_SKIP() << "no X display";
        }
        folder.writeChannel({{"red.bmp", 0xFF0000}}, {});
    }
    XScreen screen;
    SaverFolder folder;
};

TEST_P(SettingsWindow, OpensCentredDragsByItsTitleAndItsCloseButtonEndsTheProgram)
{
    Process saver({folder.program(), GetParam()}, {"XSCREENSAVER_WINDOW="});
    std::optional<QRect> about;
    // The assignment inside the wait keeps the last geometry found for the checks below.
    ASSERT_TRUE(WaitUntil([&] { return (about = AboutWindow(screen)).has_value(); })) << "no about window";
    // For example, on a 1024 x 768 screen: ((1024 - 318) / 2, (768 - 138) / 2) = (353, 315).
    EXPECT_EQ(about->topLeft(),
              QPoint((screen.width() - kAboutSize.width()) / 2, (screen.height() - kAboutSize.height()) / 2));
    // The red caption "Kestova桌面 屏保" is drawn in the main panel.
    ASSERT_TRUE(WaitUntil([&] { return RedPixels(screen.grab(about->adjusted(4, 28, -4, -4))) > 40; }));
    if (const char* shots = std::getenv("PALVINA_SAVER_SHOTS")) {
        screen.grab(*about).save(QString::fromLocal8Bit(shots) + "/about.png");
    }

    // Dragging the title strip moves the window (by hand here: Xvfb has no window manager).
    const QPoint grip = about->topLeft() + QPoint(150, 14);
    ASSERT_EQ(RunCommand({"xdotool", "mousemove", std::to_string(grip.x()), std::to_string(grip.y()), "mousedown", "1",
                   "mousemove", std::to_string(grip.x() + 40), std::to_string(grip.y() + 30), "mouseup", "1"}),
              0);
    EXPECT_TRUE(WaitUntil([&] {
        const auto moved = AboutWindow(screen);
        // The window must move by exactly the pointer's travel, 40 right and 30 down.
        return moved && moved->topLeft() == about->topLeft() + QPoint(40, 30);
    }));
    // Read again after the move, because the close point below is derived from the moved position.
    about = AboutWindow(screen);
    ASSERT_TRUE(about);
    EXPECT_TRUE(saver.running());

    // Offsets from the moved window's top-left: x = 318 - 63 + 40 + 8 = 303 and y = 15.
    const QPoint close = about->topLeft() + QPoint(318 - 63 + 40 + 8, 7 + 8);
    ASSERT_EQ(RunCommand({"xdotool", "mousemove", std::to_string(close.x()), std::to_string(close.y()), "click", "1"}), 0);
    EXPECT_EQ(saver.waitForExit(), 0);
}

INSTANTIATE_TEST_SUITE_P(SaverE2e, SettingsWindow, testing::Values("/c", "/c:1234", "/C"),
                         [](const testing::TestParamInfo<const char*>& info) {
                             // Names the three parameters by index, since the raw switches contain
                             // characters that are not allowed in test names.
                             return std::string(info.index == 0 ? "Plain" : info.index == 1 ? "WithNumber" : "UpperCase");
                         });

} // namespace
} // namespace palvina::e2e
