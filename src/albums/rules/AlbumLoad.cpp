/*
 * Reads the album's caption from the index, then reads its play list once into memory and looks up
 * each other key there. Colours, the gradient direction and the mask flag go through their own
 * parsers.
 */
#include "albums/rules/AlbumFiles.h"

#include "compose/MaskOption.h"
#include "files/AtomicFile.h"
#include "files/ColorText.h"
#include "files/IniFile.h"
#include "files/IniText.h"
#include "files/StrictNumber.h"

namespace palvina {

AlbumEdit ReadAlbumEdit(const std::string& albumIndexPath, const std::string& albumName)
{
    AlbumEdit edit;
    edit.Caption = ReadIniValue(albumName, "Caption", albumIndexPath);

    // The play list is read once; a missing file reads as empty, so its colours then fail.
    std::string bytes;
    // AlbumPlayListPath throws for a name that is not a plain folder name, so no play list is read
    // then.
    if (!ReadWholeFile(AlbumPlayListPath(albumName), bytes)) {
        bytes.clear();
    }
    const auto value = [&bytes](std::string_view section, std::string_view key) {
        return IniText::Lookup(bytes, section, key);
    };

    edit.FramePicturePath = value("PicSet", "sIfrmaeImgFile");
    edit.Framed = !value("PicSet", "IsFrame").empty();
    edit.SolidColour = TextToColor(value("BlkOption", "ColorSoild"));
    edit.GradientStart = TextToColor(value("BlkOption", "ColorFrom"));
    edit.GradientEnd = TextToColor(value("BlkOption", "ColorTo"));
    edit.GradientDirection = ParseStrictInt(value("BlkOption", "ComGradient"));
    edit.BackgroundPicture = value("BlkOption", "EdtPic");
    const std::string tag = value("BlkOption", "nRadioTag");
    // Only these exact texts select a kind; "3" or " 1" leaves BackgroundKind empty.
    if (tag == "0" || tag == "1" || tag == "2") {
        edit.BackgroundKind = tag[0] - '0';
    }
    edit.RandomMask = ReadMaskOption(value("PicSet", "CheckMask"));
    return edit;
}

} // namespace palvina
