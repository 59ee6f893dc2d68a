/*
 * Writes the album builder test's pictures from 0xRRGGBB colours. User pictures go through QImage
 * as PNG or through the core's Bitmap and JPEG encoder otherwise; frames and the mask always go
 * through Bitmap. QImage takes the colour as it is, while Bitmap needs it byte-swapped.
 */
#include "AlbumBuilderPictures.h"

#include "compose/Bitmap.h"
#include "compose/JpegCodec.h"

#include <QImage>

#include <algorithm>
#include <filesystem>
#include <stdexcept>

namespace palvina::e2e {

namespace {

// Scales each channel and truncates; for example, 0x3070D0 at 55 percent gives 0x1A3D72 (48 to 26,
// 112 to 61, 208 to 114).
std::uint32_t Scaled(std::uint32_t rgb, int percent)
{
    std::uint32_t result = 0;
    for (int shift : {0, 8, 16}) {
        result |= ((((rgb >> shift) & 0xFF) * static_cast<std::uint32_t>(percent)) / 100) << shift;
    }
    return result;
}

// 0xRRGGBB to the core's 0x00BBGGRR (the same two bytes swap either way).
std::uint32_t RgbToBgr(std::uint32_t rgb)
{
    return ((rgb & 0xFF) << 16) | (rgb & 0xFF00) | ((rgb >> 16) & 0xFF);
}

} // namespace

void WriteUserPicture(const UserPicture& picture, const std::string& folder)
{
    const std::string path = folder + picture.name;
    const auto colourAt = [&](int x, int y) {
        // A diagonal band 20 pixels wide, where (x + y) / 20 is a multiple of 5, so a band repeats
        // every 100 steps of x + y.
        return ((x + y) / 20) % 5 == 0 ? Scaled(picture.rgb, 55) : picture.rgb;
    };
    if (std::filesystem::path(path).extension() == ".png") {
        QImage image(picture.width, picture.height, QImage::Format_RGB32);
        for (int y = 0; y < picture.height; ++y) {
            for (int x = 0; x < picture.width; ++x) {
                // Forces full alpha so that the PNG is opaque.
                image.setPixel(x, y, 0xFF000000u | colourAt(x, y));
            }
        }
        if (!image.save(QString::fromStdString(path), "PNG")) {
            throw std::runtime_error("cannot write " + path);
        }
        return;
    }
    Bitmap bitmap(picture.width, picture.height);
    for (int y = 0; y < picture.height; ++y) {
        for (int x = 0; x < picture.width; ++x) {
            bitmap.setPixel(x, y, RgbToBgr(colourAt(x, y)));
        }
    }
    EncodeJpegFile(bitmap, path, 92);
}

void WriteFramePicture(const std::string& path, std::uint32_t rgb)
{
    Bitmap bitmap(320, 240);
    for (int y = 0; y < 240; ++y) {
        for (int x = 0; x < 320; ++x) {
            // A 24-pixel rim on each side leaves a 272 x 192 centre of the given colour.
            const bool rim = x < 24 || y < 24 || x >= 296 || y >= 216;
            bitmap.setPixel(x, y, RgbToBgr(rim ? 0xF0E8D8 : rgb));
        }
    }
    EncodeJpegFile(bitmap, path, 92);
}

void WriteMask(const std::string& path)
{
    Bitmap mask(200, 150);
    for (int y = 0; y < 150; ++y) {
        for (int x = 0; x < 200; ++x) {
            // Distance to the nearest edge; at 6 per pixel the weight reaches 255 from 43 pixels
            // in (42 gives 252). Equal channels make the grey independent of byte order.
            const int edge = std::min({x, y, 199 - x, 149 - y});
            const std::uint32_t weight = static_cast<std::uint32_t>(std::min(255, edge * 6));
            mask.setPixel(x, y, (weight << 16) | (weight << 8) | weight);
        }
    }
    EncodeJpegFile(mask, path, 95);
}

} // namespace palvina::e2e
