#pragma once

#include "compose/Bitmap.h"
#include "compose/BmpFile.h"
#include "compose/JpegCodec.h"

#include <random>
#include <string>

namespace palvina::test {

// A picture of random pixels (so that every resampling step shows in the result), as a JPEG or
// BMP file by the name's extension.
inline void WriteNoisePicture(const std::string& path, int width, int height, unsigned seed)
{
    std::mt19937 random(seed);
    Bitmap bitmap(width, height);
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            bitmap.setPixel(x, y, random() & 0xFFFFFF);
        }
    }
    if (path.ends_with(".bmp")) {
        WriteBmpFile(bitmap, path);
    } else {
        EncodeJpegFile(bitmap, path, 95);
    }
}

} // namespace palvina::test
