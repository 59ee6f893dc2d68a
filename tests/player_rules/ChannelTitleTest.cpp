/*
 * Checks GetChannelTitle, which builds the title of the current channel from a class prefix and
 * the channel's name. Each class keeps that name in a different place. The title is empty for an
 * unknown class or when ClassId or ItemIndex is empty, and it is cut to 13 bytes of GBK. A ClassId
 * that is not a number throws ConvertError.
 */
#include "RulesFolder.h"
#include "files/Errors.h"
#include "player/rules/PlaySequencer.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>

namespace palvina::test {
namespace {

struct TitleCase {
    const char* name;
    const char* classId;
    const char* itemIndex;
    const char* channelName;  // stored where the class takes its name from
    const char* expected;
};

std::ostream& operator<<(std::ostream& out, const TitleCase& c)
{
    return out << c.name;
}

class ChannelTitleTest : public RulesFolder<::testing::TestWithParam<TitleCase>> {
protected:
    // Stores the channel name of item 5 in each class's place: the catalogue for 0 and 1, the album
    // index for 2, the current play list for 3.
    void storeName(const char* name)
    {
        WriteIniValue("Illustrated", "Item5_Name", name, catalogue());
        WriteIniValue("Wallpaper", "Item5_Name", name, catalogue());
        // The album index maps Item5 to section "093015", and that section's Caption holds the
        // name.
        WriteIniValue("Data", "Item5", "093015", albumIndex());
        WriteIniValue("093015", "Caption", name, albumIndex());
        // The shared album reads its title from config.dll in the current PlayPath, not from the
        // item index.
        const std::string share = makeChannel("Images/Share/5/", 0, {});
        WriteIniValue("PlayList", "AlbumTitle", name, share + "config.dll");
        SetApp("PlayPath", share);
    }
};

TEST_P(ChannelTitleTest, TitleOfTheCurrentChannel)
{
    const TitleCase& c = GetParam();
    storeName(c.channelName);
    SetApp("ClassId", c.classId);
    SetApp("ItemIndex", c.itemIndex);
    EXPECT_EQ(GetChannelTitle(catalogue(), albumIndex()), c.expected);
}

// The prefix takes 5 GBK bytes. "ab电影天地" is 5 + 2 + 8 bytes, so the cut at 13 keeps "ab电影天".
// "a电影天地" fills 12 bytes with "a电影天", and the 13th byte would be half of the next character, so
// that character is dropped. "05" is used as read, so Item05_Name is looked up; it is absent,
// which leaves the bare prefix.
INSTANTIATE_TEST_SUITE_P(
    Classes, ChannelTitleTest,
    ::testing::Values(
        TitleCase{"Pictorial", "0", "5", "电影天地", "画报-电影天地"},
        TitleCase{"Wallpaper", "1", "5", "风景", "墙纸-风景"},
        TitleCase{"Album", "2", "5", "假日", "相册-假日"},
        TitleCase{"SharedAlbum", "3", "5", "旅行", "空间-旅行"},
        TitleCase{"OtherClass", "4", "5", "风景", ""},
        TitleCase{"NoClassId", "", "5", "风景", ""},
        TitleCase{"NoItemIndex", "0", "", "风景", ""},
        TitleCase{"ItemWithoutName", "0", "6", "风景", "画报-"},
        // 13 bytes in the GBK form: the prefix takes 5, so four Chinese characters stay.
        TitleCase{"SixCharacterNameKeepsFour", "0", "5", "电影天地频道", "画报-电影天地"},
        TitleCase{"MixedNameCutAtThirteenBytes", "1", "5", "ab电影天地", "墙纸-ab电影天"},
        TitleCase{"CharacterSplitByTheCutIsDropped", "2", "5", "a电影天地", "相册-a电影天"},
        TitleCase{"ItemIndexUsedAsRead", "0", "05", "风景", "画报-"}),
    [](const ::testing::TestParamInfo<TitleCase>& info) { return std::string(info.param.name); });

class ChannelTitleErrorTest : public RulesFolder<> {};

TEST_F(ChannelTitleErrorTest, ClassIdThatIsNoNumberThrows)
{
    SetApp("ClassId", "x");
    SetApp("ItemIndex", "5");
    // An empty ClassId gives an empty title, but "x" is a value that fails to convert.
    EXPECT_THROW(GetChannelTitle(catalogue(), albumIndex()), ConvertError);
}

} // namespace
} // namespace palvina::test
