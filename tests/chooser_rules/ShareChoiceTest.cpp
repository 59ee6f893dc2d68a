#include "chooser/rules/ShareChoice.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>

namespace palvina::test {
namespace {

struct ShareCase {
    const char* name;
    std::string address;
    int millisecond;
    int accepted;
};

std::ostream& operator<<(std::ostream& out, const ShareCase& c)
{
    return out << c.name;
}

class ShareChosenTest : public ::testing::TestWithParam<ShareCase> {};

TEST_P(ShareChosenTest, SharedAlbumWithTheClocksMillisecond)
{
    const ShareCase& c = GetParam();
    const ChooserResult result = ShareChosen(c.address, c.millisecond);
    EXPECT_EQ(result.Accepted, c.accepted);
    EXPECT_EQ(result.ChosenClass, 3);
    EXPECT_EQ(result.ChosenIndex, c.millisecond);
    EXPECT_EQ(result.ShareUrl, c.address);  // passed on unchanged, blanks and all
    EXPECT_EQ(IsBlankText(c.address), c.accepted == 0);
}

INSTANTIATE_TEST_SUITE_P(
    Addresses, ShareChosenTest,
    ::testing::Values(ShareCase{"Normal", "http://share.example/album/17/config.dll", 417, 1},
                      ShareCase{"FirstMillisecond", "http://share.example/a", 0, 1},
                      ShareCase{"LastMillisecond", "http://share.example/a", 999, 1},
                      ShareCase{"InnerAndOuterBlanksKept", "  http://share.example/my album/ \t", 5, 1},
                      ShareCase{"ChineseText", "相册", 5, 1},
                      ShareCase{"OnlyBlanks", " \t\r\n", 12, 0},
                      ShareCase{"Empty", "", 12, 0},
                      ShareCase{"DeleteCharacterIsNotBlank", std::string("\x01\x1f \x7f", 4), 12, 1},
                      ShareCase{"OnlyControlCharacters", std::string("\x01\x1f\x0b\x00", 4), 12, 0}),
    [](const ::testing::TestParamInfo<ShareCase>& info) { return std::string(info.param.name); });

// An address with a line break cannot be kept in the settings file: the page has chosen nothing.
// The settings file gives back at most 2047 bytes of a value: a longer address is no choice.
TEST(ShareChosenLengthTest, AddressLongerThanASettingsValueIsNoChoice)
{
    const std::string head = "http://share.example/";
    EXPECT_EQ(ShareChosen(head + std::string(2047 - head.size(), 'a'), 3).Accepted, 1);
    EXPECT_EQ(ShareChosen(head + std::string(2048 - head.size(), 'a'), 3).Accepted, 0);
    EXPECT_EQ(ShareChosen(head + std::string(100000, 'a'), 3).Accepted, 0);
    // Counted in GBK bytes: 1000 Chinese characters are 2000 bytes there, 3000 in UTF-8.
    EXPECT_EQ(ShareChosen(head + "相册" + std::string(2047 - head.size() - 4, 'a'), 3).Accepted, 1);
    EXPECT_EQ(ShareChosen(head + "相册" + std::string(2048 - head.size() - 4, 'a'), 3).Accepted, 0);
}

TEST(ShareChosenLineBreakTest, AddressThatBreaksASettingsLineIsNoChoice)
{
    for (const std::string& address : {std::string("http://share.example/a\r\n"), std::string("http://a\nb/config.dll"),
                                      std::string("http://a/\0b", 11)}) {
        const ChooserResult result = ShareChosen(address, 7);
        EXPECT_EQ(result.Accepted, 0) << address;
        EXPECT_EQ(result.ShareUrl, address);
    }
}

} // namespace
} // namespace palvina::test
