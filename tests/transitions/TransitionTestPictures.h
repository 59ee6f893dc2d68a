/*
 * Builds 32-bit test pictures whose rows carry 12 bytes of padding past the pixels, so renderer
 * code that ignores the stride shows up. The constructor sizes one buffer as stride times height,
 * and pixel() finds 4 bytes per pixel from the start of row y. view() and frame() hand that same
 * buffer to the renderer as read-only or writable pixels. Solid, Random and Labelled fill pictures
 * with known content, and samePixels compares two pictures over the pixel area only.
 */
#pragma once

#include "transitions/TransitionRenderer.h"

#include <cstdint>
#include <random>
#include <vector>

namespace palvina::test {

// A 32-bit picture held for a test, with rows wider than the pixels (the renderer must honour the
// stride).
struct TestPicture {
    int width = 0;
    int height = 0;
    std::size_t stride = 0;
    std::vector<std::uint8_t> bytes;

    // Stride example: w = 10 gives 10 * 4 + 12 = 52 bytes per row, so h = 3 gives 156 bytes; the
    // fill byte also covers the padding.
    TestPicture(int w, int h, std::uint8_t fill = 0)
        : width(w)
        , height(h)
        , stride(static_cast<std::size_t>(w) * 4 + 12)
        , bytes(stride * static_cast<std::size_t>(h), fill)
    {
    }

    // No bounds check: x must lie in [0, width) and y in [0, height), or the pointer leaves the
    // row or the buffer.
    std::uint8_t* pixel(int x, int y)
    {
        return bytes.data() + static_cast<std::size_t>(y) * stride + 4 * static_cast<std::size_t>(x);
    }
    const std::uint8_t* pixel(int x, int y) const
    {
        return bytes.data() + static_cast<std::size_t>(y) * stride + 4 * static_cast<std::size_t>(x);
    }

    // Both return pointers into bytes, valid only while this picture lives and its vector is not
    // resized.
    ConstFramePixels view() const { return {bytes.data(), width, height, stride}; }
    FramePixels frame() { return {bytes.data(), width, height, stride}; }

    // Equal pixels (the padding at the row ends is not compared).
    bool samePixels(const TestPicture& other) const
    {
        // Loops run over this picture's size and read other through its own stride, so other must
        // be at least as large.
        for (int y = 0; y < height; ++y) {
            for (int x = 0; x < width; ++x) {
                for (int c = 0; c < 4; ++c) {
                    if (pixel(x, y)[c] != other.pixel(x, y)[c]) {
                        return false;
                    }
                }
            }
        }
        return true;
    }

    static TestPicture Solid(int w, int h, std::uint8_t b0, std::uint8_t b1, std::uint8_t b2, std::uint8_t b3)
    {
        // Built with fill 0, so the padding stays zero and only the pixel bytes get the colour.
        TestPicture picture(w, h);
        for (int y = 0; y < h; ++y) {
            for (int x = 0; x < w; ++x) {
                std::uint8_t* p = picture.pixel(x, y);
                p[0] = b0;
                p[1] = b1;
                p[2] = b2;
                p[3] = b3;
            }
        }
        return picture;
    }

    static TestPicture Random(int w, int h, unsigned seed)
    {
        TestPicture picture(w, h);
        std::mt19937 random(seed);
        std::uniform_int_distribution<int> byte(0, 255);
        // Padding bytes are drawn too, so one seed always yields the same whole buffer.
        for (auto& b : picture.bytes) {
            b = static_cast<std::uint8_t>(byte(random));
        }
        return picture;
    }

    // Each pixel names its picture and place: bytes x, y, id, 0xA5 (sizes up to 256).
    static TestPicture Labelled(int w, int h, std::uint8_t id)
    {
        TestPicture picture(w, h);
        for (int y = 0; y < h; ++y) {
            for (int x = 0; x < w; ++x) {
                std::uint8_t* p = picture.pixel(x, y);
                // Example: pixel (3, 7) of picture 2 holds 3, 7, 2, 0xA5; coordinates from 256 on
                // wrap to 0.
                p[0] = static_cast<std::uint8_t>(x);
                p[1] = static_cast<std::uint8_t>(y);
                p[2] = id;
                p[3] = 0xA5;
            }
        }
        return picture;
    }
};

} // namespace palvina::test
