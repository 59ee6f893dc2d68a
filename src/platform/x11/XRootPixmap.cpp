/*
 * Converts between the program's Bitmap canvases and X pixmaps of the default screen's depth.
 * Upload builds per-channel lookup tables from the default visual's masks, fills an XImage band by
 * band and puts each band into a new pixmap. Download reads the whole pixmap into one XImage and
 * scales each masked component back to 8 bits. Both read and write a pixel's bytes as blue, green,
 * red in that order.
 */
#include "platform/x11/XRootPixmap.h"

#include <X11/Xlib.h>
#include <X11/Xutil.h>

#include <algorithm>
#include <array>
#include <bit>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <stdexcept>

namespace palvina {

namespace {

// For each 8-bit value of one colour component, its bits placed under the visual's mask.
using ChannelTable = std::array<std::uint32_t, 256>;

// Scales 0..255 to 0..top with rounding, then shifts the result under the mask. For example, mask
// 0xF800 gives shift 11 and top 31; 255 maps to 31<<11, and 128 gives (128*31+127)/255 = 16. A
// zero mask yields an all-zero table.
ChannelTable MakeChannelTable(unsigned long mask)
{
    ChannelTable table{};
    if (mask == 0) {
        return table;
    }
    const int shift = std::countr_zero(mask);
    const int bits = std::popcount(mask);
    // The guard keeps the shift below 64 and caps a component at 32 bits, the width of the pixel
    // word built below.
    const std::uint64_t top = (bits >= 32) ? 0xFFFFFFFFull : ((1ull << bits) - 1);
    for (std::uint32_t value = 0; value < 256; ++value) {
        const std::uint64_t scaled = (value * top + 127) / 255;
        table[value] = static_cast<std::uint32_t>((scaled << shift) & mask);
    }
    return table;
}

// The 8-bit value of one colour component read from under the visual's mask.
std::uint8_t ComponentFromPixel(unsigned long pixel, unsigned long mask)
{
    // The inverse of the table. In a 5-bit field, 31 gives (31*255+15)/31 = 255 and 16 gives
    // (4080+15)/31 = 132. The shown callers pass it nonzero masks only.
    const int shift = std::countr_zero(mask);
    const int bits = std::popcount(mask);
    const std::uint64_t top = (bits >= 32) ? 0xFFFFFFFFull : ((1ull << bits) - 1);
    const std::uint64_t value = (pixel & mask) >> shift;
    return static_cast<std::uint8_t>((value * 255 + top / 2) / top);
}

bool HostIsLittleEndian()
{
    return std::endian::native == std::endian::little;
}

} // namespace

unsigned long UploadRootPixmap(_XDisplay* display, const Bitmap& canvas)
{
    const int screen = DefaultScreen(display);
    Visual* visual = DefaultVisual(display, screen);
    const int depth = DefaultDepth(display, screen);
    // Only visuals that keep colours in bit fields are accepted; a palette visual has no masks to
    // scale into.
    if ((visual->c_class != TrueColor && visual->c_class != DirectColor) || visual->red_mask == 0
        || visual->green_mask == 0 || visual->blue_mask == 0) {
        throw std::runtime_error("the X display has no true-colour visual for the wallpaper");
    }
    const unsigned width = static_cast<unsigned>(canvas.width());
    const unsigned height = static_cast<unsigned>(canvas.height());
    // The canvas goes up in bands of rows, so the converted copy is a small buffer, not a
    // second screen-size picture.
    constexpr unsigned kBandRows = 64;
    // A canvas shorter than one band makes the image only as tall as the canvas.
    const unsigned bandRows = std::min(kBandRows, height);
    // A null data pointer makes Xlib work out bytes_per_line for 32-bit row padding without
    // allocating; the buffer is attached next.
    XImage* image = XCreateImage(display, visual, static_cast<unsigned>(depth), ZPixmap, 0, nullptr,
                                 width, bandRows, 32, 0);
    if (!image) {
        throw std::runtime_error("cannot make an X image for the wallpaper");
    }
    // XDestroyImage frees the data with free().
    image->data = static_cast<char*>(std::malloc(static_cast<std::size_t>(image->bytes_per_line) * bandRows));
    if (!image->data) {
        XDestroyImage(image);
        throw std::runtime_error("out of memory for the wallpaper image");
    }

    const ChannelTable red = MakeChannelTable(visual->red_mask);
    const ChannelTable green = MakeChannelTable(visual->green_mask);
    const ChannelTable blue = MakeChannelTable(visual->blue_mask);
    // Bits of the pixel that no colour uses (alpha of a 32-bit visual) are set: opaque.
    const std::uint64_t depthBits = depth >= 32 ? 0xFFFFFFFFull : ((1ull << depth) - 1);
    // For example, at depth 32 with masks 0xFF0000, 0xFF00 and 0xFF this is 0xFF000000; at depth
    // 24 with the same masks it is 0.
    const auto opaque = static_cast<std::uint32_t>(
        depthBits & ~static_cast<std::uint64_t>(visual->red_mask | visual->green_mask | visual->blue_mask));
    // The fast path copies the host-order word straight into the row. That holds only when the
    // image uses 32 bits per pixel in the host's byte order; otherwise XPutPixel packs each pixel.
    const bool direct = image->bits_per_pixel == 32
                        && (image->byte_order == LSBFirst) == HostIsLittleEndian();
    const int step = canvas.bytesPerPixel();

    const Window root = RootWindow(display, screen);
    // The pixmap is made on the root's screen at the default depth, so it matches the visual the
    // pixels were packed for.
    const Pixmap pixmap = XCreatePixmap(display, root, width, height, static_cast<unsigned>(depth));
    GC gc = XCreateGC(display, pixmap, 0, nullptr);
    // Each pass fills up to bandRows image rows from canvas rows starting at top and sends them.
    // The last band may be shorter: a height of 150 gives bands of 64, 64 and 22.
    for (unsigned top = 0; top < height; top += bandRows) {
        const unsigned rows = std::min(bandRows, height - top);
        for (unsigned y = 0; y < rows; ++y) {
            const std::uint8_t* in = canvas.row(static_cast<int>(top + y));
            char* out = image->data + static_cast<std::size_t>(image->bytes_per_line) * y;
            for (unsigned x = 0; x < width; ++x, in += step) {
                // Canvas bytes 0, 1 and 2 are looked up as blue, green and red; with a step of 4,
                // the fourth byte is not read.
                const std::uint32_t pixel = blue[in[0]] | green[in[1]] | red[in[2]] | opaque;
                if (direct) {
                    std::memcpy(out + static_cast<std::size_t>(x) * 4, &pixel, 4);
                } else {
                    XPutPixel(image, static_cast<int>(x), static_cast<int>(y), pixel);
                }
            }
        }
        // Only the rows filled in this pass are sent, placed at their own row offset in the
        // pixmap.
        XPutImage(display, pixmap, gc, image, 0, 0, 0, static_cast<int>(top), width, rows);
    }
    XFreeGC(display, gc);
    XDestroyImage(image);
    return pixmap;
}

bool ReadPixmapGeometry(_XDisplay* display, unsigned long pixmap, unsigned& width, unsigned& height,
                        unsigned& depth)
{
    Window root = 0;
    int x = 0;
    int y = 0;
    unsigned border = 0;
    // The root, position and border results are dropped; XGetGeometry returns zero when the server
    // reports failure.
    return XGetGeometry(display, pixmap, &root, &x, &y, &width, &height, &border, &depth) != 0;
}

Bitmap DownloadRootPixmap(_XDisplay* display, unsigned long pixmap)
{
    Visual* visual = DefaultVisual(display, DefaultScreen(display));
    if (visual->red_mask == 0 || visual->green_mask == 0 || visual->blue_mask == 0) {
        throw std::runtime_error("the X display has no true-colour visual for the wallpaper");
    }
    unsigned width = 0;
    unsigned height = 0;
    unsigned depth = 0;
    // At another depth, the default visual's masks would not describe the pixmap's pixels.
    if (!ReadPixmapGeometry(display, pixmap, width, height, depth)
        || static_cast<int>(depth) != DefaultDepth(display, DefaultScreen(display))) {
        throw std::runtime_error("the root pixmap cannot be read");
    }
    // AllPlanes with ZPixmap reads whole pixel values, which XGetPixel then returns per position.
    XImage* image = XGetImage(display, pixmap, 0, 0, width, height, AllPlanes, ZPixmap);
    if (!image) {
        throw std::runtime_error("the root pixmap cannot be read");
    }
    Bitmap picture(static_cast<int>(width), static_cast<int>(height));
    for (unsigned row = 0; row < height; ++row) {
        std::uint8_t* out = picture.row(static_cast<int>(row));
        // Each output pixel takes 3 bytes, written blue, green, red as the upload reads them.
        for (unsigned column = 0; column < width; ++column, out += 3) {
            const unsigned long pixel = XGetPixel(image, static_cast<int>(column), static_cast<int>(row));
            out[0] = ComponentFromPixel(pixel, visual->blue_mask);
            out[1] = ComponentFromPixel(pixel, visual->green_mask);
            out[2] = ComponentFromPixel(pixel, visual->red_mask);
        }
    }
    XDestroyImage(image);
    return picture;
}

} // namespace palvina
