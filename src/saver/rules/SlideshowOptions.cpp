/*
 * Reads a play list's [Options] and [PlayList] values into plain structures. Every number goes
 * through ParseLenientInt with its default. Colours go through TextToColor, and keys it cannot
 * read are recorded. The slide interval is converted to milliseconds.
 */
#include "saver/rules/SlideshowOptions.h"

#include "files/ColorText.h"
#include "files/Errors.h"
#include "files/ContentLimits.h"
#include "files/IniValues.h"
#include "saver/rules/LenientNumber.h"

#include <algorithm>
#include <climits>

namespace palvina {

namespace {

constexpr char kOptions[] = "Options";

int ReadInt(const IniValues& text, const char* key, int fallback)
{
    return ParseLenientInt(text.value(kOptions, key), fallback);
}

// A missing key reads as 1, so every exit rule is on unless the list sets it to 0; any nonzero
// number also counts as on.
bool ReadFlag(const IniValues& text, const char* key)
{
    return ReadInt(text, key, 1) != 0;
}

std::uint32_t ReadColour(const IniValues& text, const char* key, std::uint32_t fallback,
                         std::vector<std::string>& unread)
{
    const std::string value = text.value(kOptions, key);
    // An empty value takes the default without being listed as unread; only text that TextToColor
    // rejects is recorded.
    if (value.empty()) {
        return fallback;
    }
    try {
        return TextToColor(value);
    } catch (const ConvertError&) {
        unread.emplace_back(key);
        return fallback;
    }
}

} // namespace

SlideshowOptions ReadSlideshowOptions(const IniValues& playList)
{
    SlideshowOptions options;
    options.mediaOrder = ReadInt(playList, "MediaOrder", 0);
    options.exitOnMove = ReadFlag(playList, "G_CheckMove");
    options.exitOnClick = ReadFlag(playList, "G_CheckClick");
    options.exitOnKey = ReadFlag(playList, "G_CheckKey");
    options.backgroundKind = ReadInt(playList, "B_RadioIndex", 2);
    options.solidColour = ReadColour(playList, "B_ColorSoild", kSaverBlack, options.unreadColours);
    options.gradientFrom = ReadColour(playList, "B_ColorFrom", kSaverNavy, options.unreadColours);
    options.gradientTo = ReadColour(playList, "B_ColorTo", kSaverBlack, options.unreadColours);
    options.gradientIndex = ReadInt(playList, "B_ComGradient", 4);
    options.picturePath = playList.value(kOptions, "B_EdtPic");
    options.placementIndex = ReadInt(playList, "B_ComImgStyle", 0);
    options.slideSizeRule = ReadInt(playList, "I_ComImagesize", 0);
    options.intervalSeconds = ReadInt(playList, "I_EdtTime", 4);
    return options;
}

PlayListPictures ReadPlayListPictures(const IniValues& playList, const std::string& playFolder)
{
    PlayListPictures list;
    // The cap bounds the loop. Keys are read as F0_Img, F1_Img and so on, and each is joined
    // straight onto the folder with no separator added.
    list.count = std::min(ParseLenientInt(playList.value("PlayList", "Count"), 0), kMaxListEntries);
    for (int i = 0; i < list.count; ++i) {
        list.pictures.push_back(playFolder + playList.value("PlayList", "F" + std::to_string(i) + "_Img"));
    }
    return list;
}

IniValues ReadPlayListText(const std::string& file)
{
    return IniValues::FromFile(file);
}

int SlideIntervalMs(int intervalSeconds)
{
    if (intervalSeconds <= 0) {
        return 0;
    }
    // Multiplied in long long, so large second counts cannot overflow int: 4 gives 4000, while
    // 3000000 would give 3000000000 and is held at INT_MAX.
    return static_cast<int>(std::min<long long>(static_cast<long long>(intervalSeconds) * 1000, INT_MAX));
}

} // namespace palvina
