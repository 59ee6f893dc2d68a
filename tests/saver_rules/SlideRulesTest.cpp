/*
 * Tests the slideshow's rules. PlaceSlide gives the rectangle a picture fills under a size rule.
 * FirstSlideIndex, NextSlideIndex and RandomTransitionStyle pick pictures and transitions through
 * an injected RandomBelow. EndsShow decides whether an input ends the show under ExitRules.
 * ScriptedRandom returns queued numbers and records every bound it is asked for, so the tests
 * check both the result and the range requested.
 */
#include "saver/rules/ExitRules.h"
#include "saver/rules/SlideOrder.h"
#include "saver/rules/SlidePlacement.h"

#include <gtest/gtest.h>

#include <deque>
#include <ostream>
#include <string>

namespace palvina {
namespace {

struct PlacementCase {
    const char* name;
    int rule;
    int pictureWidth;
    int pictureHeight;
    int screenWidth;
    int screenHeight;
    SlideRect expected;
};

void PrintTo(const PlacementCase& placement, std::ostream* out)
{
    *out << placement.name;
}

class SlidePlacements : public testing::TestWithParam<PlacementCase> {};

TEST_P(SlidePlacements, FollowTheSizeRule)
{
    const PlacementCase& c = GetParam();
    // Rule 2 fits the width, unless the picture is taller than wide, in which case it fits the
    // height. For example, 1000x1001 gives a width of 1000*768/1001, cut down to 767, centred at
    // (1024-767)/2=128.
    const SlideRect rect = PlaceSlide(c.rule, c.pictureWidth, c.pictureHeight, c.screenWidth, c.screenHeight);
    EXPECT_EQ(rect.x, c.expected.x);
    EXPECT_EQ(rect.y, c.expected.y);
    EXPECT_EQ(rect.width, c.expected.width);
    EXPECT_EQ(rect.height, c.expected.height);
}

// Rule 0 keeps the picture's own size and shrinks only the dimension that is too large. It centres
// with margins cut toward zero, so (1024-401)/2 gives 311. Rule 1 fills the screen. Rule 3 and any
// negative rule give 320x240 at the corner. A picture with no pixels gives an empty rectangle.
INSTANTIATE_TEST_SUITE_P(
    SlidePlacement, SlidePlacements,
    testing::Values(
        PlacementCase{"OwnSizeCentred", 0, 400, 300, 1024, 768, {312, 234, 400, 300}},
        PlacementCase{"OwnSizeOddMarginsCutTowardZero", 0, 401, 301, 1024, 768, {311, 233, 401, 301}},
        PlacementCase{"OwnSizeTwiceAsWideSqueezedInWidthOnly", 0, 2048, 384, 1024, 768, {0, 192, 1024, 384}},
        PlacementCase{"OwnSizeTooTallSqueezedInHeightOnly", 0, 500, 2000, 1024, 768, {262, 0, 500, 768}},
        PlacementCase{"OwnSizeLargerBothWays", 0, 3000, 2000, 1024, 768, {0, 0, 1024, 768}},
        PlacementCase{"Stretched", 1, 37, 23, 1024, 768, {0, 0, 1024, 768}},
        PlacementCase{"FittedWideLosesStripsTopAndBottom", 2, 1000, 800, 1024, 768, {0, -25, 1024, 819}},
        PlacementCase{"FittedLandscapeCentredVertically", 2, 1600, 900, 1024, 768, {0, 96, 1024, 576}},
        PlacementCase{"FittedTallerThanWide", 2, 600, 1200, 1024, 768, {320, 0, 384, 768}},
        PlacementCase{"FittedTallButNotBeyondTheWidth", 2, 1000, 1000, 1024, 768, {0, -128, 1024, 1024}},
        PlacementCase{"FittedJustTallerThanTheWidth", 2, 1000, 1001, 1024, 768, {128, 0, 767, 768}},
        PlacementCase{"OtherRuleIs320x240AtTheCorner", 3, 1000, 800, 1024, 768, {0, 0, 320, 240}},
        PlacementCase{"NegativeRuleIs320x240AtTheCorner", -1, 1000, 800, 1024, 768, {0, 0, 320, 240}},
        PlacementCase{"NoPixelsNoRectangle", 2, 0, 800, 1024, 768, {0, 0, 0, 0}},
        PlacementCase{"HugeFactorsDoNotOverflow", 2, 1, 30000, 30000, 20000, {15000, 0, 0, 20000}}),
    [](const testing::TestParamInfo<PlacementCase>& info) { return std::string(info.param.name); });

// A random source that hands out fixed numbers and records what range it was asked for.
struct ScriptedRandom {
    std::deque<int> numbers;
    std::deque<int> asked;
    // Each call records n and pops the next queued number. The lambda keeps this, so the
    // ScriptedRandom must outlive the function. front() on an empty deque is undefined, so every
    // test queues at least as many numbers as it draws.
    RandomBelow function()
    {
        return [this](int n) {
            asked.push_back(n);
            const int value = numbers.front();
            numbers.pop_front();
            return value;
        };
    }
};

TEST(SlideOrder, FirstPictureIsEntryZeroForOrderZeroElseRandom)
{
    // Order 0 never consults the random source. Every other order, even 7, draws one index below
    // the count.
    ScriptedRandom random{{4, 2, 3}, {}};
    EXPECT_EQ(FirstSlideIndex(0, 5, random.function()), 0);
    EXPECT_TRUE(random.asked.empty());
    EXPECT_EQ(FirstSlideIndex(1, 5, random.function()), 4);
    EXPECT_EQ(FirstSlideIndex(2, 5, random.function()), 2);
    EXPECT_EQ(FirstSlideIndex(7, 5, random.function()), 3);
    EXPECT_EQ(random.asked, (std::deque<int>{5, 5, 5}));
}

struct StepCase {
    int order;
    int current;
    int count;
    int expected;
};

class SlideSteps : public testing::TestWithParam<StepCase> {};

TEST_P(SlideSteps, NextIndex)
{
    ScriptedRandom random{{1}, {}};
    const StepCase& c = GetParam();
    EXPECT_EQ(NextSlideIndex(c.order, c.current, c.count, random.function()), c.expected);
}

// Orders 0 and 2 both step forward by one and wrap to 0 after the last picture. Order 1 returns
// the scripted 1. Orders such as 7 or -1 keep the current index. A list of one picture stays at 0.
INSTANTIATE_TEST_SUITE_P(SlideOrder, SlideSteps,
                         testing::Values(StepCase{0, 0, 3, 1}, StepCase{0, 2, 3, 0}, StepCase{2, 1, 3, 2},
                                         StepCase{2, 2, 3, 0}, StepCase{0, 0, 1, 0}, StepCase{1, 2, 3, 1},
                                         StepCase{7, 2, 3, 2}, StepCase{-1, 1, 3, 1}));

TEST(SlideOrder, RandomOrderAsksForTheWholeListAndMayRepeat)
{
    ScriptedRandom random{{2, 2}, {}};
    // Random order asks with the full count of 3 and may return the current index again.
    EXPECT_EQ(NextSlideIndex(1, 2, 3, random.function()), 2);
    EXPECT_EQ(NextSlideIndex(1, 2, 3, random.function()), 2);
    EXPECT_EQ(random.asked, (std::deque<int>{3, 3}));
}

TEST(SlideOrder, StylesRunFrom150Down)
{
    ScriptedRandom random{{0, 149, 75}, {}};
    // A draw r from 0 to 149 becomes style 150-r, so 0 gives 150, 149 gives 1 and 75 gives 75.
    EXPECT_EQ(RandomTransitionStyle(random.function()), 150);
    EXPECT_EQ(RandomTransitionStyle(random.function()), 1);
    EXPECT_EQ(RandomTransitionStyle(random.function()), 75);
    EXPECT_EQ(random.asked, (std::deque<int>{150, 150, 150}));
}

struct ExitCase {
    const char* name;
    ExitRules rules;
    ScreenPoint now;
    InputKind kind;
    bool ends;
};

void PrintTo(const ExitCase& exit, std::ostream* out)
{
    *out << exit.name;
}

class ExitCases : public testing::TestWithParam<ExitCase> {};

TEST_P(ExitCases, EndTheShowOrNot)
{
    const ExitCase& c = GetParam();
    // The pointer's starting position is fixed at (100,200), and now is where the pointer is when
    // the input arrives.
    EXPECT_EQ(EndsShow(c.rules, ScreenPoint{100, 200}, c.now, c.kind), c.ends);
}

// The three flags are, in order, move, click and key, as the rows that turn one rule off show.
constexpr ExitRules kAll{true, true, true};
constexpr ExitRules kNone{false, false, false};
constexpr ScreenPoint kStill{100, 200};

// With the move rule on, any change of position ends the show, whatever kind of input carries it.
// Left and right presses and plain key presses end it under their rules. Middle and other buttons,
// the wheel and system keys do not end it in any row.
INSTANTIATE_TEST_SUITE_P(
    ExitRules, ExitCases,
    testing::Values(ExitCase{"StillPointerNothingElse", kAll, kStill, InputKind::Other, false},
                    ExitCase{"OnePixelRight", kAll, {101, 200}, InputKind::PointerMotion, true},
                    ExitCase{"OnePixelUp", kAll, {100, 199}, InputKind::PointerMotion, true},
                    ExitCase{"MovedSeenAtAnyMessage", kAll, {90, 200}, InputKind::Other, true},
                    ExitCase{"MotionEventWithoutMove", kAll, kStill, InputKind::PointerMotion, false},
                    ExitCase{"MoveRuleOff", {false, true, true}, {300, 300}, InputKind::PointerMotion, false},
                    ExitCase{"LeftPress", kAll, kStill, InputKind::LeftPress, true},
                    ExitCase{"RightPress", kAll, kStill, InputKind::RightPress, true},
                    ExitCase{"MiddlePress", kAll, kStill, InputKind::MiddlePress, false},
                    ExitCase{"OtherButton", kAll, kStill, InputKind::OtherButtonPress, false},
                    ExitCase{"Wheel", kAll, kStill, InputKind::Wheel, false},
                    ExitCase{"ClickRuleOff", {true, false, true}, kStill, InputKind::LeftPress, false},
                    ExitCase{"Key", kAll, kStill, InputKind::KeyPress, true},
                    ExitCase{"SystemKey", kAll, kStill, InputKind::SystemKeyPress, false},
                    ExitCase{"KeyRuleOff", {true, true, false}, kStill, InputKind::KeyPress, false},
                    ExitCase{"AllOffMove", kNone, {0, 0}, InputKind::PointerMotion, false},
                    ExitCase{"AllOffClick", kNone, kStill, InputKind::LeftPress, false},
                    ExitCase{"AllOffKey", kNone, kStill, InputKind::KeyPress, false}),
    [](const testing::TestParamInfo<ExitCase>& info) { return std::string(info.param.name); });

} // namespace
} // namespace palvina
