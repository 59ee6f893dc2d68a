/*
 * Checks the rules that move the player's bar. A collapsed bar's top climbs 2 pixels per tick
 * until it rests at -29 for a 31-pixel bar, and it drops to 0 at once when the pointer is in the
 * hot zone. The hot zone is the bar's rectangle with its right and bottom edges left out. The
 * bar's left is centred on the screen and rounded toward zero. Its home is the top centre of the
 * primary monitor, and on a lower monitor the collapse counts from that monitor's top.
 */
#include "player/rules/BarMotion.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

namespace palvina::test {
namespace {

// (1024 - 361) / 2 = 331.5, cut to 331, as the first BarLeftTest case also expects.
constexpr int kBarLeft = 331;
constexpr int kBarWidth = 361;
constexpr int kBarHeight = 31;

// Fourteen steps of 2 reach -28, the fifteenth moves only 1 to the rest top -29, and the last two
// ticks leave it there.
TEST(BarMotionTest, CollapsedBarSlidesUpInFifteenTicksAndRests)
{
    std::vector<int> tops;
    int top = 0;
    for (int tick = 0; tick < 17; ++tick) {
        top = NextCollapsedTop(top, kBarHeight, false);
        tops.push_back(top);
    }
    const std::vector<int> expected = {-2,  -4,  -6,  -8,  -10, -12, -14, -16, -18,
                                       -20, -22, -24, -26, -28, -29, -29, -29};
    EXPECT_EQ(tops, expected);
    EXPECT_EQ(BarRestTop(kBarHeight), -29);
}

TEST(BarMotionTest, CursorInTheHotZoneDropsTheBarAtOnce)
{
    // An open bar at 0 or -1 also gives 0, so the drop never overshoots downward.
    for (int top : {-29, -15, -1, 0}) {
        EXPECT_EQ(NextCollapsedTop(top, kBarHeight, true), 0) << top;
    }
}

TEST(BarMotionTest, TopPastTheRestPositionStays)
{
    // Only tops between 0 and the rest position move up; -40 is above the rest and is left as it
    // is.
    EXPECT_EQ(NextCollapsedTop(-40, kBarHeight, false), -40);
}

struct HotZoneCase {
    const char* name;
    int x;
    int y;
    bool inside;
};

std::ostream& operator<<(std::ostream& out, const HotZoneCase& c)
{
    return out << c.name;
}

class HotZoneTest : public ::testing::TestWithParam<HotZoneCase> {};

TEST_P(HotZoneTest, RightAndBottomEdgesExcluded)
{
    // With left 331 and width 361, x runs from 331 to 691 (692 is out), and y runs from 0 to 30
    // (31 is out).
    EXPECT_EQ(InBarHotZone(GetParam().x, GetParam().y, kBarLeft, kBarWidth, kBarHeight), GetParam().inside);
}

INSTANTIATE_TEST_SUITE_P(
    Edges, HotZoneTest,
    ::testing::Values(HotZoneCase{"TopLeftCorner", 331, 0, true},
                      HotZoneCase{"LastPixel", 691, 30, true},
                      HotZoneCase{"Middle", 500, 15, true},
                      HotZoneCase{"LeftOfTheBar", 330, 10, false},
                      HotZoneCase{"RightEdge", 692, 10, false},
                      HotZoneCase{"BottomEdge", 500, 31, false},
                      HotZoneCase{"AboveTheScreen", 500, -1, false}),
    [](const ::testing::TestParamInfo<HotZoneCase>& info) { return std::string(info.param.name); });

struct LeftCase {
    int screenWidth;
    int windowWidth;
    int left;
};

class BarLeftTest : public ::testing::TestWithParam<LeftCase> {};

TEST_P(BarLeftTest, CentredRoundingTowardZero)
{
    EXPECT_EQ(BarLeftForScreen(GetParam().screenWidth, GetParam().windowWidth), GetParam().left);
}

// 1920 gives (1920 - 361) / 2 = 779.5, so 779; 300 gives -30.5, so -30 rather than the floor -31,
// because the cut is toward zero.
INSTANTIATE_TEST_SUITE_P(Screens, BarLeftTest,
                         ::testing::Values(LeftCase{1024, 361, 331}, LeftCase{1920, 361, 779},
                                           LeftCase{361, 361, 0}, LeftCase{300, 361, -30}));

struct HomeCase {
    const char* name;
    MonitorList monitors;
    int left;
    int top;
};

std::ostream& operator<<(std::ostream& out, const HomeCase& c)
{
    return out << c.name;
}

class BarHomeTest : public ::testing::TestWithParam<HomeCase> {};

// The bar stands at the top centre of the primary monitor, wherever that lies on the desktop.
TEST_P(BarHomeTest, TopCentreOfThePrimaryMonitor)
{
    // The fallback is used only when the monitor list is empty (the last case gives 331 on its
    // 1024 width).
    const Monitor fallback{"", 0, 0, 1024, 768, true};
    const BarHome home = BarHomeOnMonitors(GetParam().monitors, kBarWidth, fallback);
    EXPECT_EQ(home.left, GetParam().left);
    EXPECT_EQ(home.top, GetParam().top);
}

// The primary may come anywhere in the list; left is its x plus the centring offset, for example
// 1280 + 779, and top is its y.
INSTANTIATE_TEST_SUITE_P(
    Layouts, BarHomeTest,
    ::testing::Values(
        HomeCase{"SecondaryLeft",
                 {{"DP-1", 1280, 0, 1920, 1080, true}, {"HDMI-1", 0, 0, 1280, 1024, false}},
                 1280 + 779,
                 0},
        HomeCase{"PrimaryMarkedSecond",
                 {{"HDMI-1", 0, 0, 1280, 1024, false}, {"DP-1", 1280, 0, 1920, 1080, true}},
                 1280 + 779,
                 0},
        HomeCase{"PrimaryLeft", {{"", 0, 0, 1920, 1080, true}, {"", 1920, 0, 1280, 1024, false}}, 779, 0},
        HomeCase{"PrimaryBelow", {{"", 0, 1024, 1024, 768, true}, {"", 0, 0, 1280, 1024, false}}, 331, 1024},
        HomeCase{"NoMonitors: the fallback screen", {}, 331, 0}),
    [](const ::testing::TestParamInfo<HomeCase>& info) {
        std::string name = info.param.name;
        // The name is cut at the colon, because gtest parameter names may hold only letters,
        // digits and underscores; "NoMonitors: the fallback screen" becomes "NoMonitors".
        name.resize(name.find(':') == std::string::npos ? name.size() : name.find(':'));
        return name;
    });

// On a monitor whose top is not the desktop's, the collapsed bar rests 29 pixels above that
// monitor's top and drops when the pointer reaches the bar's strip at the monitor's top.
TEST(BarMotionTest, CollapseCountsFromTheMonitorTop)
{
    const int edge = 1024;
    const int left = 331;
    int top = edge;
    for (int tick = 0; tick < 20; ++tick) {
        // The pointer at (10, 1500) is outside the strip, so the bar collapses; 20 ticks are more
        // than the 15 it needs.
        top = NextCollapsedTopBelow(edge, top, left, kBarWidth, kBarHeight, 10, 1500);
    }
    EXPECT_EQ(top, edge - 29);
    // At the desktop's top (another monitor), the pointer is not in the hot zone.
    EXPECT_EQ(NextCollapsedTopBelow(edge, top, left, kBarWidth, kBarHeight, 400, 0), edge - 29);
    // x 400 lies inside 331..691, and y equal to the monitor's top is in the strip, so the bar
    // drops to edge; edge + 31 is just below the strip.
    EXPECT_EQ(NextCollapsedTopBelow(edge, top, left, kBarWidth, kBarHeight, 400, edge), edge);
    EXPECT_EQ(NextCollapsedTopBelow(edge, top, left, kBarWidth, kBarHeight, 400, edge + 31), edge - 29);
}

} // namespace
} // namespace palvina::test
