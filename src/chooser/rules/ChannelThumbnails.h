#pragma once

#include "compose/Bitmap.h"
#include "files/IniValues.h"

#include <string>

namespace palvina {

// The chooser's thumbnail lists: every catalogue entry is shown as a 128 x 48 picture, its
// thumbnail file copied unscaled onto the list's backdrop.
inline constexpr int kThumbnailWidth = 128;
inline constexpr int kThumbnailHeight = 48;

// Where a thumbnail of width x height goes on the backdrop: x = (128 - width) / 2 when the
// picture is at most 128 wide, else 0; y = (48 - height) / 2 always (negative when taller).
// Both halvings round toward zero. 100x40 -> (14, 4); 160x40 -> (0, 4); 100x60 -> (14, -6).
struct ThumbnailPlace {
    int x = 0;
    int y = 0;
    bool operator==(const ThumbnailPlace&) const = default;
};
ThumbnailPlace ThumbnailOffset(int width, int height);

// Copies `picture` unscaled onto a copy of `backdrop` with its top-left corner at
// ThumbnailOffset measured against the backdrop's own size; what falls outside is cut off. The
// result has the backdrop's size and format (the picture is converted as needed).
Bitmap PlaceThumbnail(const Bitmap& backdrop, const Bitmap& picture);

// Decodes the JPEG file at full size and places it on the backdrop (PlaceThumbnail); only the
// part that shows is decoded. A missing file or one that is not a JPEG picture throws
// PictureError with its reason.
Bitmap MakeChannelThumbnail(const Bitmap& backdrop, const std::string& jpegPath);

// The caption of a catalogue entry: name + "[" + count + "]张" (电影天地, 20 -> 电影天地[20]张;
// an empty count gives 电影天地[]张).
std::string ChannelEntryCaption(const std::string& name, const std::string& count);

// One entry of a catalogue section ("Illustrated" or "Wallpaper") as the lists show it.
struct CatalogueEntry {
    std::string thumbnailPath;  // the catalogue's folder + Item<n>_Img
    std::string caption;        // ChannelEntryCaption(Item<n>_Name, Item<n>_Count)
};

// The channel catalogue read once for a pass over its entries (an unreadable or oversized file
// reads as empty).
struct CatalogueFile {
    std::string path;
    IniValues values;
};
CatalogueFile ReadCatalogue(const std::string& cataloguePath);

// The section's Count, converted strictly: missing or not a whole number throws ConvertError.
// A negative count counts as 0 (no entries), one over kMaxListEntries as kMaxListEntries.
int ReadCatalogueCount(const CatalogueFile& catalogue, const std::string& section);

// Item<n>_Img, Item<n>_Name and Item<n>_Count of the section. The thumbnail path is the
// catalogue file's folder with Item<n>_Img appended. An Item<n>_Img that would leave that folder
// ("..", an absolute path) throws PictureError rather than naming a file elsewhere.
CatalogueEntry ReadCatalogueEntry(const CatalogueFile& catalogue, const std::string& section, int n);

} // namespace palvina
