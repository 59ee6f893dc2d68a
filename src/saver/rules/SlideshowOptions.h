#pragma once

#include "files/ContentLimits.h"
#include "files/IniValues.h"

#include <cstdint>
#include <string>
#include <vector>

namespace palvina {

// Colour values as the files' colour texts give them (0x00BBGGRR, or a system colour).
inline constexpr std::uint32_t kSaverBlack = 0x000000;  // "clBlack"
inline constexpr std::uint32_t kSaverNavy = 0x800000;   // "clNavy"

// The [Options] of a play list as the slideshow reads them, each with its default for a
// missing or unreadable value.
struct SlideshowOptions {
    int mediaOrder = 0;                       // MediaOrder: 0 or 2 in list order, 1 random, others repeat
    bool exitOnMove = true;                   // G_CheckMove
    bool exitOnClick = true;                  // G_CheckClick
    bool exitOnKey = true;                    // G_CheckKey
    int backgroundKind = 2;                   // B_RadioIndex: 1 solid, 2 gradient, 3 picture
    std::uint32_t solidColour = kSaverBlack;  // B_ColorSoild
    std::uint32_t gradientFrom = kSaverNavy;  // B_ColorFrom
    std::uint32_t gradientTo = kSaverBlack;   // B_ColorTo
    int gradientIndex = 4;                    // B_ComGradient: the GradientShape number
    std::string picturePath;                  // B_EdtPic
    int placementIndex = 0;                   // B_ComImgStyle: 1 stretched, 2 tiled, others centred
    int slideSizeRule = 0;                    // I_ComImagesize: the PlaceSlide rule
    int intervalSeconds = 4;                  // I_EdtTime

    // The colour keys whose text was neither a colour name nor a number; they took their
    // defaults, as a missing key does.
    std::vector<std::string> unreadColours;
};

// Reads the [Options] section of the play list text.
SlideshowOptions ReadSlideshowOptions(const IniValues& playList);

// The [PlayList] of a play list: Count as read (0 when missing or unreadable, at most
// kMaxListEntries) and the full picture paths, play folder + F<i>_Img for i = 0 to
// Count - 1, unchecked.
struct PlayListPictures {
    int count = 0;
    std::vector<std::string> pictures;
};
PlayListPictures ReadPlayListPictures(const IniValues& playList, const std::string& playFolder);

// The play list file's text; an unreadable, missing or oversized file reads as an empty text.
IniValues ReadPlayListText(const std::string& file);

// The slide timer's interval in milliseconds for I_EdtTime seconds; 0 means the timer never
// fires (I_EdtTime 0 or negative). Very long intervals are held at the longest a timer takes.
int SlideIntervalMs(int intervalSeconds);

} // namespace palvina
