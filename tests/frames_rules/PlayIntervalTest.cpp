/*
 * Google Test cases for the play-interval rules. A parameter table feeds field texts to
 * PlayTimeTextFromField and expects the seconds, clamped to 5..600, times 1000 as text. Separate
 * tests cover PlayTimeTextForSeconds, ClampIntervalSeconds and the fixed entries of
 * kPlayIntervalMenu.
 */
#include "frames/rules/PlayInterval.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>

namespace palvina::test {
namespace {

struct FieldCase {
    const char* field;
    const char* playTime;
};

// Prints the field in quotes, so a failing parameter shows which text it was, even when empty or
// padded with spaces.
std::ostream& operator<<(std::ostream& out, const FieldCase& c)
{
    return out << '"' << c.field << '"';
}

class IntervalFieldTest : public ::testing::TestWithParam<FieldCase> {};

TEST_P(IntervalFieldTest, ClampedSecondsTimesThousand)
{
    EXPECT_EQ(PlayTimeTextFromField(GetParam().field), GetParam().playTime);
}

// A sign is accepted with "+45" giving 45000, while "-7" clamps to 5000. Surrounding spaces are
// ignored. Text that is not a number, such as "1x", falls to the 5-second floor like empty text. A
// digit string too long for an int clamps to 600000.
INSTANTIATE_TEST_SUITE_P(Fields, IntervalFieldTest,
                         ::testing::Values(FieldCase{"20", "20000"},  // untouched field
                                           FieldCase{"3", "5000"},
                                           FieldCase{"1000", "600000"},
                                           FieldCase{"", "5000"},
                                           FieldCase{"4", "5000"},
                                           FieldCase{"5", "5000"},
                                           FieldCase{"600", "600000"},
                                           FieldCase{"601", "600000"},
                                           FieldCase{"-7", "5000"},
                                           FieldCase{"+45", "45000"},
                                           FieldCase{" 30 ", "30000"},
                                           FieldCase{"99999999999999999999", "600000"},
                                           FieldCase{"1x", "5000"}));

TEST(PlayIntervalTest, SecondsOutsideTheRangeAreClamped)
{
    EXPECT_EQ(PlayTimeTextForSeconds(20), "20000");
    // 0 seconds rises to the 5-second floor and 100000 falls to the 600-second ceiling.
    EXPECT_EQ(PlayTimeTextForSeconds(0), "5000");
    EXPECT_EQ(PlayTimeTextForSeconds(100000), "600000");
    EXPECT_EQ(ClampIntervalSeconds("20"), 20);
}

TEST(PlayIntervalTest, MenuItemsWriteFixedValues)
{
    // ASSERT stops the test before the loop could index past a shorter menu.
    ASSERT_EQ(std::size(kPlayIntervalMenu), 4u);
    const char* expected[][3] = {{"interval10sAction", "10秒", "10000"},
                                 {"interval15sAction", "15秒", "15000"},
                                 {"interval30sAction", "30秒", "30000"},
                                 {"interval1minAction", "1分钟", "60000"}};
    for (std::size_t i = 0; i < std::size(expected); ++i) {
        EXPECT_STREQ(kPlayIntervalMenu[i].name, expected[i][0]);
        EXPECT_STREQ(kPlayIntervalMenu[i].caption, expected[i][1]);
        EXPECT_STREQ(kPlayIntervalMenu[i].playTime, expected[i][2]);
    }
}

} // namespace
} // namespace palvina::test
