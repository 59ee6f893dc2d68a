#include "albums/rules/AlbumFiles.h"

#include "files/AppDir.h"
#include "files/AtomicFile.h"
#include "files/ColorText.h"
#include "files/Errors.h"
#include "files/Folders.h"
#include "files/GbkText.h"
#include "files/IniBatch.h"
#include "files/IniText.h"
#include "files/StrictNumber.h"

#include <algorithm>
#include <climits>
#include <string_view>

namespace palvina {

namespace {

constexpr std::string_view kDataSection = "Data";

// The four lines every album play list starts with.
constexpr std::string_view kPlayListHead = "[Stype]\r\nStype=MyPhoto\r\n\r\n[PlayList]\r\n";

// The number the new album gets in the index: ItemCount, strictly. A negative count or one
// that cannot grow would write a key no album list reads, so it fails like a non-number.
// -1 when the album is listed already: a save that failed after the index was written is then
// tried again, and a second entry would show the album twice.
int NextItemNumber(const IniText& index, const std::string& albumName)
{
    const std::string text = index.value(kDataSection, "ItemCount");
    const int count = ParseStrictInt(text);
    if (count < 0 || count == INT_MAX) {
        throw ConvertError("'" + text + "' is not a valid album count");
    }
    for (int i = 0; i < count; ++i) {
        if (index.value(kDataSection, "Item" + std::to_string(i)) == albumName) {
            return -1;
        }
    }
    return count;
}

// The album's entry in the index, in memory: Item<n> and ItemCount for a new album, then its
// section. Throws ConvertError for a bad ItemCount and FileWriteError for a value that cannot
// be stored (a line break in the caption or the album name).
void SetIndexEntry(IniText& index, const std::string& albumIndexPath, const std::string& albumName, int isNewAlbum,
                   const AlbumSave& save, const AlbumLook& look)
{
    const auto set = [&](std::string_view section, std::string_view key, std::string_view value) {
        if (!index.setValue(section, key, value)) {
            throw FileWriteError(albumIndexPath);
        }
    };
    const int itemNumber = isNewAlbum == 1 ? NextItemNumber(index, albumName) : -1;
    if (itemNumber >= 0) {
        set(kDataSection, "Item" + std::to_string(itemNumber), albumName);
        set(kDataSection, "ItemCount", std::to_string(itemNumber + 1));
    }
    set(albumName, "Caption", TrimBlanks(save.Caption));
    set(albumName, "Numbers", std::to_string(save.PictureCount));
    set(albumName, "Date", save.Date);
    set(albumName, "IsFrame", look.Framed ? "1" : "");
}

IniText ReadIndex(const std::string& albumIndexPath)
{
    std::string bytes;
    if (!ReadWholeFile(albumIndexPath, bytes)) {
        bytes.clear();  // a missing index has no ItemCount, which a new album's save refuses
    }
    return IniText(bytes);
}

// The whole play list of the album, as its file bytes.
std::string PlayListBytes(const std::string& albumName, const AlbumLook& look, const std::string& playListPath)
{
    std::vector<std::string> files;
    ListImageFiles(GetAppDir() + "Images/MyPhoto/" + albumName + "/", files);
    // A file name holding a line break cannot be a value; that picture stays out of the list
    // rather than keeping the whole album from being saved.
    std::erase_if(files, [](const std::string& name) { return name.find_first_of("\r\n") != std::string::npos; });

    // The picture entries are put down line by line: adding them one by one as keys would
    // search the growing section each time, which is slow for albums of thousands.
    std::string head(kPlayListHead);
    head += "Count=" + std::to_string(files.size()) + "\r\n";
    for (std::size_t i = 0; i < files.size(); ++i) {
        head += "F" + std::to_string(i) + "_Img=" + Utf8ToGbk(files[i]) + "\r\n";
    }

    IniText list{head};
    const auto set = [&](std::string_view section, std::string_view key, std::string_view value) {
        if (!list.setValue(section, key, value)) {
            throw FileWriteError(playListPath);
        }
    };
    set("BlkOption", "nRadioTag", std::to_string(look.BackgroundKind));
    set("BlkOption", "ColorSoild", ColorToText(look.SolidColour));
    set("BlkOption", "ColorFrom", ColorToText(look.GradientStart));
    set("BlkOption", "ColorTo", ColorToText(look.GradientEnd));
    set("BlkOption", "ComGradient", std::to_string(look.GradientDirection));
    set("BlkOption", "EdtPic", TrimBlanks(look.BackgroundPicture));

    set("PicSet", "CheckMask", look.RandomMask ? "-1" : "0");
    set("PicSet", "sIfrmaeImgFile", look.FramePicturePath);
    set("PicSet", "IsFrame", look.Framed ? "1" : "");
    return list.bytes();
}

} // namespace

void SaveAlbumFiles(const std::string& albumIndexPath, const std::string& albumName, int isNewAlbum,
                    const AlbumSave& save, const AlbumLook& look)
{
    // Everything that can fail before a write is settled first, on a copy of the index: a bad
    // ItemCount or a value that cannot be stored leaves both files as they were.
    const std::string playListPath = AlbumPlayListPath(albumName);
    IniText probe = ReadIndex(albumIndexPath);
    SetIndexEntry(probe, albumIndexPath, albumName, isNewAlbum, save, look);
    const std::string playList = PlayListBytes(albumName, look, playListPath);

    // The play list goes first, so an index entry never names an album without one; the index
    // entry is then one replacement of the index.
    WriteFileAtomically(playListPath, playList);
    EditIniFile(albumIndexPath, [&](IniText& index) {
        SetIndexEntry(index, albumIndexPath, albumName, isNewAlbum, save, look);
        return true;
    });
}

} // namespace palvina
