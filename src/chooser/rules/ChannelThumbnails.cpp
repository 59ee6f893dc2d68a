#include "chooser/rules/ChannelThumbnails.h"

#include "compose/JpegCodec.h"
#include "compose/PlainCopy.h"
#include "compose/RowSink.h"
#include "files/Errors.h"
#include "files/ContentLimits.h"
#include "files/Folders.h"
#include "files/StrictNumber.h"

#include <algorithm>
#include <cstdint>
#include <string_view>

namespace palvina {

namespace {

// Where a width x height picture goes on an area of areaWidth x areaHeight. Computed in 64 bits
// so that no size can overflow; C++ division already rounds toward zero.
ThumbnailPlace OffsetOn(int areaWidth, int areaHeight, int width, int height)
{
    const std::int64_t x = width <= areaWidth ? (std::int64_t{areaWidth} - width) / 2 : 0;
    const std::int64_t y = (std::int64_t{areaHeight} - height) / 2;
    return ThumbnailPlace{static_cast<int>(x), static_cast<int>(y)};
}

// Streams the decoded rows straight onto the thumbnail. Only the part of the picture that shows
// is decoded: the rows that land on the area and its first columns, so a huge thumbnail file
// costs little more than a small one.
class ThumbnailRows : public RowSink {
public:
    explicit ThumbnailRows(Bitmap& target) : target_(target) {}

    JpegWindow window(int width, int height)
    {
        place_ = OffsetOn(target_.width(), target_.height(), width, height);
        const int top = std::max(0, -place_.y);
        const int bottom = static_cast<int>(std::min<std::int64_t>(height, std::int64_t{target_.height()} - place_.y));
        return JpegWindow{top, bottom, std::min(width, target_.width())};
    }

    void begin(int width, int) override
    {
        width_ = width;
        nextRow_ = std::max(0, place_.y);
    }

    void row(const std::uint8_t* bgr) override
    {
        PlaceRow(bgr, width_, target_, place_.x, nextRow_);
        ++nextRow_;
    }

private:
    Bitmap& target_;
    ThumbnailPlace place_;
    int width_ = 0;
    int nextRow_ = 0;
};

// Whether a relative file name stays inside its folder: not absolute, no ".." step.
bool StaysInFolder(std::string_view name)
{
    if (!name.empty() && name.front() == '/') {
        return false;
    }
    while (true) {
        const std::size_t slash = name.find('/');
        if (name.substr(0, slash) == "..") {
            return false;
        }
        if (slash == std::string_view::npos) {
            return true;
        }
        name.remove_prefix(slash + 1);
    }
}

std::string ItemKey(int n, std::string_view field)
{
    return "Item" + std::to_string(n) + std::string(field);
}

} // namespace

ThumbnailPlace ThumbnailOffset(int width, int height)
{
    return OffsetOn(kThumbnailWidth, kThumbnailHeight, width, height);
}

Bitmap PlaceThumbnail(const Bitmap& backdrop, const Bitmap& picture)
{
    Bitmap result = backdrop;
    const ThumbnailPlace place = OffsetOn(backdrop.width(), backdrop.height(), picture.width(), picture.height());
    PlainCopy(picture, result, place.x, place.y);
    return result;
}

Bitmap MakeChannelThumbnail(const Bitmap& backdrop, const std::string& jpegPath)
{
    Bitmap result = backdrop;
    ThumbnailRows rows(result);
    DecodeJpegFileWindow(jpegPath, [&rows](int width, int height) { return rows.window(width, height); }, rows);
    return result;
}

std::string ChannelEntryCaption(const std::string& name, const std::string& count)
{
    return name + "[" + count + "]张";
}

CatalogueFile ReadCatalogue(const std::string& cataloguePath)
{
    return CatalogueFile{cataloguePath, IniValues::FromFile(cataloguePath)};
}

int ReadCatalogueCount(const CatalogueFile& catalogue, const std::string& section)
{
    const int count = ParseStrictInt(catalogue.values.value(section, "Count"));
    return std::clamp(count, 0, kMaxListEntries);
}

CatalogueEntry ReadCatalogueEntry(const CatalogueFile& catalogue, const std::string& section, int n)
{
    const std::string image = catalogue.values.value(section, ItemKey(n, "_Img"));
    const std::string name = catalogue.values.value(section, ItemKey(n, "_Name"));
    const std::string count = catalogue.values.value(section, ItemKey(n, "_Count"));
    if (!StaysInFolder(image)) {
        throw PictureError("Thumbnail name '" + image + "' leaves the catalogue folder");
    }
    return CatalogueEntry{FolderOf(catalogue.path) + image, ChannelEntryCaption(name, count)};
}

} // namespace palvina
