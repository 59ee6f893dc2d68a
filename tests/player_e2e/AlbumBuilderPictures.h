#pragma once

#include <cstdint>
#include <string>

namespace palvina::e2e {

// The pictures of the album builder's test, written into a folder: the user's own pictures, the
// frame pictures and the mask. Kept apart from the X headers (Qt's image writer and Xlib's
// macros do not mix).

// One of the user's pictures: the colour 0xRRGGBB with a darker diagonal stripe every 100
// pixels; a ".png" name gives a PNG file, any other a JPEG file.
struct UserPicture {
    const char* name;
    int width;
    int height;
    std::uint32_t rgb;
};
void WriteUserPicture(const UserPicture& picture, const std::string& folder);

// A 320 x 240 JPEG frame picture: a light rim around a plain centre of the colour 0xRRGGBB.
void WriteFramePicture(const std::string& path, std::uint32_t rgb);

// A JPEG mask whose weight falls from white in the middle to black at the edges, so that a
// masked picture shows its background around it.
void WriteMask(const std::string& path);

} // namespace palvina::e2e
