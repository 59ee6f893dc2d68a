/*
 * Trims the tile/style text and maps it to WallpaperMode and back; the two mappings round-trip
 * every mode except None, which comes back as Centred.
 */
#include "platform/wallpaper/WallpaperMode.h"

namespace palvina {

namespace {

bool IsBlank(char c)
{
    // The unsigned cast keeps UTF-8 bytes from 0x80 up, which are negative as signed char, from
    // counting as blank.
    return static_cast<unsigned char>(c) <= ' ';
}

} // namespace

std::string TrimWallpaperValue(std::string_view value)
{
    std::size_t begin = 0;
    std::size_t end = value.size();
    while (begin < end && IsBlank(value[begin])) {
        ++begin;
    }
    while (end > begin && IsBlank(value[end - 1])) {
        --end;
    }
    return std::string(value.substr(begin, end - begin));
}

WallpaperMode ModeFromWindowsValues(const std::string& tile, const std::string& style)
{
    // Tile is checked first, so "1" wins over any style: "1"/"10" is Tiled.
    if (TrimWallpaperValue(tile) == "1") {
        return WallpaperMode::Tiled;
    }
    const std::string s = TrimWallpaperValue(style);
    if (s == "2") {
        return WallpaperMode::Stretched;
    }
    if (s == "6") {
        return WallpaperMode::Fit;
    }
    if (s == "10") {
        return WallpaperMode::Fill;
    }
    if (s == "22") {
        return WallpaperMode::Span;
    }
    // Any other style, empty included, is Centred.
    return WallpaperMode::Centred;
}

void WindowsValuesFromMode(WallpaperMode mode, std::string& tile, std::string& style)
{
    // Both are reset first, so earlier contents of the outputs never carry over.
    tile = "0";
    style = "0";
    switch (mode) {
    case WallpaperMode::Tiled:
        tile = "1";
        break;
    case WallpaperMode::Stretched:
        style = "2";
        break;
    case WallpaperMode::Fit:
        style = "6";
        break;
    case WallpaperMode::Fill:
        style = "10";
        break;
    case WallpaperMode::Span:
        style = "22";
        break;
    case WallpaperMode::None:
    case WallpaperMode::Centred:
        break;
    }
}

} // namespace palvina
