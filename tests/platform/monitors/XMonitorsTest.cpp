/*
 * Checks what ReadXMonitors reports on three kinds of display. The plain test display gives one
 * primary monitor of the screen's size. A nested Xephyr server with three Xinerama heads gives one
 * monitor per head, with only the first marked primary. A display that cannot be opened gives an
 * empty list.
 */
#include "platform/monitors/XMonitors.h"

#include "NestedXServer.h"
#include "XTestSupport.h"

#include <gtest/gtest.h>

namespace palvina {
namespace {

TEST(XMonitors, OneScreenIsOneMonitorOfItsSize)
{
    xtest::TestDisplay display;
    ASSERT_NE(display.get(), nullptr);
    const MonitorList monitors = ReadXMonitors(display.get());
    ASSERT_EQ(monitors.size(), 1u);
    EXPECT_EQ(monitors[0].x, 0);
    EXPECT_EQ(monitors[0].width, display.width());
    EXPECT_EQ(monitors[0].height, display.height());
    EXPECT_TRUE(monitors[0].primary);
}

TEST(XMonitors, XineramaHeadsWhereRandrSeesOneScreen)
{
    // Each head is WIDTHxHEIGHT+X+Y, side by side: 0 + 1280 = 1280 and 1280 + 1080 = 2360.
    test::NestedXServer server({"1280x1024+0+0", "1080x1920+1280+0", "800x600+2360+0"});
    ASSERT_TRUE(server.ready()) << "Xephyr did not start";
    const xtest::ScopedEnv display("DISPLAY", server.name());
    // Called without an argument, it opens the display that DISPLAY names.
    const MonitorList monitors = ReadXMonitors();
    const MonitorList expected{Monitor{"", 0, 0, 1280, 1024, true}, Monitor{"", 1280, 0, 1080, 1920, false},
                               Monitor{"", 2360, 0, 800, 600, false}};
    EXPECT_EQ(monitors, expected);
}

TEST(XMonitors, NoDisplayNoMonitors)
{
    const xtest::ScopedEnv display("DISPLAY", ":9999");
    // The display cannot be opened, and an empty list comes back rather than an error.
    EXPECT_TRUE(ReadXMonitors().empty());
}

} // namespace
} // namespace palvina
