/*
 * Checks how monitor lists are prepared. OrderedMonitors should put the primary first, keep the
 * others in their given order, drop monitors with no width and leave exactly one primary.
 * VirtualScreen should give the smallest rectangle around every monitor, including monitors at
 * negative coordinates, and a zero-width rectangle for an empty list.
 */
#include "compose/Monitors.h"

#include <gtest/gtest.h>

namespace palvina::test {
namespace {

TEST(OrderedMonitors, PrimaryFirstOthersInOrderEmptyOnesDropped)
{
    const MonitorList ordered = OrderedMonitors({Monitor{"A", 0, 0, 1280, 1024, false},
                                                 Monitor{"gone", 0, 0, 0, 768, false},
                                                 Monitor{"B", 1280, 0, 1920, 1080, false},
                                                 Monitor{"C", 3200, 0, 1080, 1920, true}});
    ASSERT_EQ(ordered.size(), 3u);
    EXPECT_EQ(ordered[0].name, "C");
    EXPECT_EQ(ordered[1].name, "A");
    EXPECT_EQ(ordered[2].name, "B");
    EXPECT_TRUE(ordered[0].primary);
    EXPECT_FALSE(ordered[1].primary || ordered[2].primary);

    // None marked, or several: exactly one primary, the first.
    const MonitorList none = OrderedMonitors({Monitor{"A", 0, 0, 10, 10, false}, Monitor{"B", 10, 0, 10, 10, false}});
    EXPECT_TRUE(none[0].primary);
    EXPECT_FALSE(none[1].primary);
    // When both are marked, the first in the list keeps the mark and the order is unchanged.
    const MonitorList both = OrderedMonitors({Monitor{"A", 0, 0, 10, 10, true}, Monitor{"B", 10, 0, 10, 10, true}});
    EXPECT_EQ(both[0].name, "A");
    EXPECT_FALSE(both[1].primary);
}

TEST(VirtualScreen, BoundsEveryMonitorAlsoLeftOfAndAboveTheOrigin)
{
    // x runs from -1080 to 0+1920, so width = 3000; y runs from -400 to -400+1920 = 1520, which
    // lies below the primary's 1080, so height = 1920.
    const Monitor screen = VirtualScreen({Monitor{"", 0, 0, 1920, 1080, true}, Monitor{"", -1080, -400, 1080, 1920, false}});
    EXPECT_EQ(screen.x, -1080);
    EXPECT_EQ(screen.y, -400);
    EXPECT_EQ(screen.width, 3000);
    EXPECT_EQ(screen.height, 1920);
    EXPECT_EQ(VirtualScreen({}).width, 0);
}

} // namespace
} // namespace palvina::test
