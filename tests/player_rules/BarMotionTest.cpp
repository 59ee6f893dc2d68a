#include "player/rules/BarMotion.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

namespace palvina::test {
namespace {

constexpr int kBarLeft = 331;
constexpr int kBarWidth = 361;
constexpr int kBarHeight = 31;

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
    for (int top : {-29, -15, -1, 0}) {
        EXPECT_EQ(NextCollapsedTop(top, kBarHeight, true), 0) << top;
    }
}

TEST(BarMotionTest, TopPastTheRestPositionStays)
{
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

INSTANTIATE_TEST_SUITE_P(Screens, BarLeftTest,
                         ::testing::Values(LeftCase{1024, 361, 331}, LeftCase{1920, 361, 779},
                                           LeftCase{361, 361, 0}, LeftCase{300, 361, -30}));

} // namespace
} // namespace palvina::test
