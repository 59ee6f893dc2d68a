#include "chooser/rules/ChannelThumbnails.h"

#include "compose/JpegCodec.h"
#include "compose/PlainCopy.h"
#include "compose/RowSink.h"
#include "files/AppDir.h"
#include "files/Errors.h"
#include "files/IniFile.h"
#include "files/StrictNumber.h"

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

// Streams the decoded rows straight onto the thumbnail: a large thumbnail file is never held
// whole, and rows that fall outside the area are dropped as they come.
class ThumbnailRows : public RowSink {
public:
    explicit ThumbnailRows(Bitmap& target) : target_(target) {}

    void begin(int width, int height) override
    {
        width_ = width;
        place_ = OffsetOn(target_.width(), target_.height(), width, height);
        nextRow_ = 0;
    }

    void row(const std::uint8_t* bgr) override
    {
        PlaceRow(bgr, width_, target_, place_.x, place_.y + nextRow_);
        ++nextRow_;
    }

private:
    Bitmap& target_;
    ThumbnailPlace place_;
    int width_ = 0;
    int nextRow_ = 0;
};

// The catalogue file's folder, with a trailing separator.
std::string FolderOf(const std::string& path)
{
    const std::size_t slash = path.rfind('/');
    if (slash == std::string::npos) {
        return "./";
    }
    return WithTrailingSlash(std::string_view(path).substr(0, slash + 1));
}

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
    DecodeJpegFileRows(jpegPath, 0, 0, rows);
    return result;
}

std::string ChannelEntryCaption(const std::string& name, const std::string& count)
{
    return name + "[" + count + "]张";
}

int ReadCatalogueCount(const std::string& cataloguePath, const std::string& section)
{
    const int count = ParseStrictInt(ReadIniValue(section, "Count", cataloguePath));
    return count < 0 ? 0 : count;
}

CatalogueEntry ReadCatalogueEntry(const std::string& cataloguePath, const std::string& section, int n)
{
    const std::string image = ReadIniValue(section, ItemKey(n, "_Img"), cataloguePath);
    const std::string name = ReadIniValue(section, ItemKey(n, "_Name"), cataloguePath);
    const std::string count = ReadIniValue(section, ItemKey(n, "_Count"), cataloguePath);
    if (!StaysInFolder(image)) {
        throw PictureError("Thumbnail name '" + image + "' leaves the catalogue folder");
    }
    return CatalogueEntry{FolderOf(cataloguePath) + image, ChannelEntryCaption(name, count)};
}

} // namespace palvina
