/*
 * Chooses a composer by channel class and composes one picture either into a canvas in memory or
 * into a BMP file. ComposeChannelPicture reads the album options from the play list only for class
 * 2 and hands them to ComposeChannelCanvas, which dispatches on the class. It then writes any
 * canvas it gets back, replacing the destination with an exchange.
 */
#include "compose/ChannelComposer.h"

#include "compose/BmpFile.h"
#include "compose/Composers.h"
#include "files/AsciiCase.h"
#include "files/IniValues.h"

namespace palvina {

bool IsAdvertisementPicture(const std::string& picture)
{
    // When there is no '/', find_last_of gives npos and npos + 1 wraps to 0, so the whole text is
    // searched. For example, "pics/My_Ad_01.jpg" becomes "my_ad_01.jpg" and matches. Only '/'
    // separates folders here.
    return AsciiLower(picture.substr(picture.find_last_of('/') + 1)).find("ad_") != std::string::npos;
}

AlbumOptions ReadAlbumOptions(const std::string& playList)
{
    const IniValues list = IniValues::FromFile(playList);
    // These lambdas fix the section, so each option below names only its key.
    const auto background = [&](const char* key) { return list.value("BlkOption", key); };
    const auto pictureSet = [&](const char* key) { return list.value("PicSet", key); };
    AlbumOptions options;
    options.backgroundKind = background("nRadioTag");
    options.solidColour = background("ColorSoild");
    options.gradientStart = background("ColorFrom");
    options.gradientEnd = background("ColorTo");
    options.bandDirection = background("ComGradient");
    options.tilePicture = background("EdtPic");
    options.mask = pictureSet("CheckMask");
    options.framePicture = pictureSet("sIfrmaeImgFile");
    options.isFrame = pictureSet("IsFrame");
    return options;
}

std::optional<Bitmap> ComposeChannelCanvas(int channelClass, const std::string& picture, const AlbumOptions& options,
                                           const ComposeContext& ctx)
{
    switch (channelClass) {
    case 0:
        return ComposePictorialPageCanvas(picture, ctx);
    case 1:
        return IsAdvertisementPicture(picture) ? ComposePictorialPageCanvas(picture, ctx)
                                               : ComposeStretchedCanvas(picture, ctx);
    case 2:
        // A frame takes precedence, and the background texts are then ignored.
        if (options.framed()) {
            return ComposeFramedCanvas(picture, options.framePicture, options.mask, ctx);
        }
        return ComposeOnBackgroundCanvas(picture, options.backgroundKind, options.solidColour, options.gradientStart,
                                         options.gradientEnd, options.bandDirection, options.tilePicture,
                                         options.mask, ctx);
    case 3:
        return ComposeCenteredOrStretchedCanvas(picture, ctx);
    // ComposeChannelPicture then writes nothing and returns none.
    default:
        return std::nullopt;
    }
}

std::optional<Bitmap> ComposeChannelPicture(int channelClass, const std::string& picture, const std::string& playList,
                                            const std::string& dest, const ComposeContext& ctx)
{
    // Only albums read their options from the play list.
    const AlbumOptions options = channelClass == 2 ? ReadAlbumOptions(playList) : AlbumOptions();
    std::optional<Bitmap> canvas = ComposeChannelCanvas(channelClass, picture, options, ctx);
    // With no canvas, `dest` is never touched. A write failure throws after the canvas is built.
    if (canvas) {
        WriteBmpFile(*canvas, dest, FileReplace::Exchange);
    }
    return canvas;
}

} // namespace palvina
