#include "compose/ChannelComposer.h"

#include "compose/Composers.h"
#include "files/AsciiCase.h"
#include "files/IniValues.h"

namespace palvina {

bool IsAdvertisementPicture(const std::string& picture)
{
    return AsciiLower(picture.substr(picture.find_last_of('/') + 1)).find("ad_") != std::string::npos;
}

bool ComposeChannelPicture(int channelClass, const std::string& picture, const std::string& playList,
                           const std::string& dest, const ComposeContext& ctx)
{
    switch (channelClass) {
    case 0:
        return ComposePictorialPage(picture, dest, ctx);
    case 1:
        return IsAdvertisementPicture(picture) ? ComposePictorialPage(picture, dest, ctx)
                                               : ComposeStretched(picture, dest, ctx);
    case 2: {
        const IniValues options = IniValues::FromFile(playList);
        const auto background = [&](const char* key) { return options.value("BlkOption", key); };
        const auto pictureSet = [&](const char* key) { return options.value("PicSet", key); };
        const std::string frame = pictureSet("sIfrmaeImgFile");
        const std::string mask = pictureSet("CheckMask");
        // Any non-empty IsFrame counts, as long as a frame picture is named.
        if (!pictureSet("IsFrame").empty() && !frame.empty()) {
            return ComposeFramed(picture, dest, frame, mask, ctx);
        }
        return ComposeOnBackground(picture, dest, background("nRadioTag"), background("ColorSoild"),
                                   background("ColorFrom"), background("ColorTo"), background("ComGradient"),
                                   background("EdtPic"), mask, ctx);
    }
    case 3:
        return ComposeCenteredOrStretched(picture, dest, ctx);
    default:
        return false;
    }
}

} // namespace palvina
