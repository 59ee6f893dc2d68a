#pragma once

#include "compose/Bitmap.h"
#include "compose/ComposeContext.h"

#include <optional>
#include <string>

namespace palvina {

// The album options of a play list (the texts of BlkOption and PicSet that class 2 composes with).
struct AlbumOptions {
    std::string backgroundKind;  // BlkOption/nRadioTag
    std::string solidColour;     // BlkOption/ColorSoild
    std::string gradientStart;   // BlkOption/ColorFrom
    std::string gradientEnd;     // BlkOption/ColorTo
    std::string bandDirection;   // BlkOption/ComGradient
    std::string tilePicture;     // BlkOption/EdtPic
    std::string mask;            // PicSet/CheckMask
    std::string framePicture;    // PicSet/sIfrmaeImgFile
    std::string isFrame;         // PicSet/IsFrame

    // Any non-empty IsFrame counts, as long as a frame picture is named.
    bool framed() const { return !isFrame.empty() && !framePicture.empty(); }
    bool operator==(const AlbumOptions&) const = default;
};

// Reads the album options of the play list `playList` (missing keys read as empty text).
AlbumOptions ReadAlbumOptions(const std::string& playList);

// Composes one picture of a channel into `dest` with the composer its channel class calls for:
//   0 pictorial page; 1 pictorial page when the lower-cased file name contains "ad_", else
//   stretched; 2 album: framed or on its background, with the options of the play list
//   `playList`; 3 centred or stretched.
// Returns the canvas written (the file's pixels, for whoever shows it next), none for an
// unknown class (nothing is composed); composer errors propagate.
std::optional<Bitmap> ComposeChannelPicture(int channelClass, const std::string& picture, const std::string& playList,
                                            const std::string& dest, const ComposeContext& ctx);

// The same composition as a canvas in memory (`options` are used by class 2 only); none for an
// unknown class. WriteBmpFile of the canvas gives the file ComposeChannelPicture writes.
std::optional<Bitmap> ComposeChannelCanvas(int channelClass, const std::string& picture, const AlbumOptions& options,
                                           const ComposeContext& ctx);

// True when a network wallpaper is shown as a pictorial page: its file name, without folder and
// lower-cased, contains "ad_" anywhere.
bool IsAdvertisementPicture(const std::string& picture);

} // namespace palvina
