#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace palvina {

// The files the album builder reads and writes: the album's entry in the album index
// ("Images/MyPhoto/config.dll": section "Data" ItemCount/Item<i>, and a section per album with
// Caption, Numbers, Date, IsFrame) and the album's play list (<album folder>/config.dll, sections
// "Stype", "PlayList", "BlkOption", "PicSet").

// The title prompt of a new album; a title still holding it is saved as it stands.
inline constexpr const char* kAlbumTitlePrompt = "请输入图片集名称";

// The text without its leading and trailing blanks (every byte up to and including ' ', so
// tabs and line breaks go too).
std::string TrimBlanks(const std::string& text);

// The album file a source picture is converted to: the source's file name without its last
// extension, plus ".jpg" ("/photos/Beach.PNG" -> "Beach.jpg", "photo.final.png" ->
// "photo.final.jpg", "notes" -> "notes.jpg"). Two sources that differ only in their extension
// give the same name. Only '/' separates folders, so dots in folder names do not count; a
// hidden source ".x.png" gives ".x.jpg".
std::string AlbumPictureName(const std::string& sourcePath);

// How the album's pictures are composed, as the options page of the builder holds it.
struct AlbumLook {
    int BackgroundKind = 0;                  // nRadioTag: 0 solid colour, 1 gradient, 2 picture
    std::uint32_t SolidColour = 0x000000;    // colours 0x00BBGGRR (system colours 0xFF0000nn)
    std::uint32_t GradientStart = 0x800000;  // navy
    std::uint32_t GradientEnd = 0x000000;
    int GradientDirection = 0;               // 0 "水平", 1 "垂直"
    std::string BackgroundPicture;           // background picture path (saved trimmed)
    bool RandomMask = false;                 // "-1" / "0"
    std::string FramePicturePath;            // sIfrmaeImgFile
    bool Framed = false;                     // "1" / empty
    bool operator==(const AlbumLook&) const = default;
};

// What "保存" writes, besides the look.
struct AlbumSave {
    std::string Caption;   // the title field as it stands (trimmed when saved)
    int PictureCount = 0;  // pictures in the picked view
    std::string Date;      // today, "yyyy-mm-dd"
};

// The album's play list: GetAppDir() + "Images/MyPhoto/" + albumName + "/config.dll". Throws
// ConvertError for a name that is not a plain folder name (empty, "." or "..", or with a '/',
// '\' or NUL), so that no save or load reaches outside the album's own folder.
std::string AlbumPlayListPath(const std::string& albumName);

// Saves the album in this order:
//  1. the play list written anew: "[Stype]", "Stype=MyPhoto", "", "[PlayList]", then
//     PlayList/Count and F<i>_Img for ListImageFiles of the album's folder, then section
//     "BlkOption" (nRadioTag, ColorSoild, ColorFrom, ColorTo as ColorToText, ComGradient, EdtPic
//     trimmed) and "PicSet" (CheckMask "-1"/"0", sIfrmaeImgFile, IsFrame);
//  2. the album's entry in the index, in one replacement of the index file (EditIniFile):
//     for a new album (isNewAlbum == 1; any other flag is an edit, which never adds an Item)
//     n := Data/ItemCount (strictly a whole number, else ConvertError and nothing is written; a
//     negative count, or one that cannot grow, fails the same way), Data/Item<n> := albumName,
//     Data/ItemCount := n + 1; then the index section albumName: Caption (trimmed), Numbers,
//     Date, IsFrame ("1" or empty).
// Each file is built in memory and written once (GB18030, CR LF): after a failure the index is
// either as it was or holds the whole entry, and an entry never names an album whose play list
// was not written. A picture whose file name holds a line break cannot be stored and is left
// out of the list. Date is written as given. Throws FileWriteError when a file cannot be
// written; a value that cannot be stored (a line break inside the caption, the album name, the
// background picture or the frame path) throws it before anything is written.
void SaveAlbumFiles(const std::string& albumIndexPath, const std::string& albumName, int isNewAlbum,
                    const AlbumSave& save, const AlbumLook& look);

// An existing album as the builder loads it for editing.
struct AlbumEdit {
    std::string Caption;                // index section albumName, Caption
    std::string FramePicturePath;       // PicSet/sIfrmaeImgFile
    bool Framed = false;                // PicSet/IsFrame not empty
    std::uint32_t SolidColour = 0;
    std::uint32_t GradientStart = 0;
    std::uint32_t GradientEnd = 0;
    int GradientDirection = 0;
    std::string BackgroundPicture;
    std::optional<int> BackgroundKind;  // nRadioTag "0", "1" or "2"; any other text: none
    bool RandomMask = false;
};

// Reads the album for an edit from the index and the album's play list (AlbumPlayListPath).
// Colours are colour texts (TextToColor), ComGradient a strict whole number (any value; the
// window decides what one outside its list selects), CheckMask a flag (ReadMaskOption); a
// missing or malformed one, or a missing play list, throws ConvertError. IsFrame is any
// non-empty text.
AlbumEdit ReadAlbumEdit(const std::string& albumIndexPath, const std::string& albumName);

// The mask names of a folder, for the mask list: every plain file (hidden ones included,
// sub-folders excepted), in the order of the folder listing, whose extension in lower case is
// ".jpg", named by the part of its file name before the first '.' ("Soft.Edge.jpg" -> "Soft").
// A missing folder gives none.
std::vector<std::string> MaskNames(const std::string& folder);

} // namespace palvina
