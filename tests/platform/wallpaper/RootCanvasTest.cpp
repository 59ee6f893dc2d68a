/*
 * Tests RenderRootCanvas, which draws a picture onto a screen-sized 32-bit canvas according to a
 * WallpaperMode. Small solid and striped bitmaps go in, and RowsWith and ColumnsWith find the
 * first and last position of a colour along one column or row. Placement, scaling and cropping are
 * then checked by where each colour begins and ends.
 */
#include "platform/wallpaper/RootCanvas.h"

#include "compose/Fills.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>

namespace palvina {
namespace {

constexpr std::uint32_t kBlack = 0x000000;
// Bitmap pixels are 0x00BBGGRR, so red sits in the low byte and blue in the high one.
constexpr std::uint32_t kRed = 0x0000FF;    // 0x00BBGGRR
constexpr std::uint32_t kGreen = 0x00FF00;
constexpr std::uint32_t kBlue = 0xFF0000;
constexpr std::uint32_t kWhite = 0xFFFFFF;

Bitmap Solid(int width, int height, std::uint32_t colour)
{
    Bitmap bitmap(width, height);
    FillSolid(bitmap, colour);
    return bitmap;
}

// Vertical stripes of equal width, one per colour.
Bitmap Stripes(int stripeWidth, int height, std::initializer_list<std::uint32_t> colours)
{
    // The bitmap is stripeWidth times the colour count wide; for example Stripes(10, 30, {red,
    // green, blue}) is 30x30.
    Bitmap bitmap(stripeWidth * static_cast<int>(colours.size()), height);
    int left = 0;
    for (std::uint32_t colour : colours) {
        // The right edge left + stripeWidth is exclusive, so stripes touch without overlap: with
        // width 10, red covers columns 0..9.
        FillRectangle(bitmap, left, 0, left + stripeWidth, height, colour);
        left += stripeWidth;
    }
    return bitmap;
}

// The rows of column x (or the columns of row y) that hold `colour`, as [first, last]; -1s when none.
std::pair<int, int> RowsWith(const Bitmap& canvas, int x, std::uint32_t colour)
{
    int first = -1;
    int last = -1;
    for (int y = 0; y < canvas.height(); ++y) {
        if (canvas.pixel(x, y) == colour) {
            // first is set on the first hit only and last on every hit, so the pair bounds the
            // colour's span without showing gaps inside it.
            first = first < 0 ? y : first;
            last = y;
        }
    }
    return {first, last};
}

std::pair<int, int> ColumnsWith(const Bitmap& canvas, int y, std::uint32_t colour)
{
    int first = -1;
    int last = -1;
    for (int x = 0; x < canvas.width(); ++x) {
        if (canvas.pixel(x, y) == colour) {
            first = first < 0 ? x : first;
            last = x;
        }
    }
    return {first, last};
}

TEST(RootCanvas, IsScreenSizedAnd32BitInEveryMode)
{
    const Bitmap picture = Solid(7, 5, kRed);
    // None and Span are included, so no mode may change the canvas size or format.
    for (WallpaperMode mode : {WallpaperMode::None, WallpaperMode::Tiled, WallpaperMode::Centred,
                               WallpaperMode::Stretched, WallpaperMode::Fit, WallpaperMode::Fill, WallpaperMode::Span}) {
        const Bitmap canvas = RenderRootCanvas(picture, mode, 64, 48);
        EXPECT_EQ(canvas.width(), 64);
        EXPECT_EQ(canvas.height(), 48);
        EXPECT_EQ(canvas.format(), PixelFormat::Bgrx32);
    }
}

TEST(RootCanvas, NoPictureIsBlack)
{
    // Bitmap() has no pixels; even a scaling mode must then give an all-black canvas.
    const Bitmap canvas = RenderRootCanvas(Bitmap(), WallpaperMode::Stretched, 16, 8);
    for (int y = 0; y < 8; ++y) {
        for (int x = 0; x < 16; ++x) {
            ASSERT_EQ(canvas.pixel(x, y), kBlack);
        }
    }
}

class RootCanvasTiling : public ::testing::TestWithParam<WallpaperMode> {};

TEST_P(RootCanvasTiling, RepeatsThePictureFromTheTopLeftCorner)
{
    Bitmap picture(5, 3);
    for (int y = 0; y < 3; ++y) {
        for (int x = 0; x < 5; ++x) {
            // Every pixel gets its own colour, 0x102030 times its index from 1 to 15: (0, 0) is
            // 0x102030 and (4, 2) is 15 * 0x102030 = 0xF1E2D0.
            picture.setPixel(x, y, static_cast<std::uint32_t>(0x102030 * (y * 5 + x + 1)) & 0xFFFFFF);
        }
    }
    const Bitmap canvas = RenderRootCanvas(picture, GetParam(), 23, 11);
    for (int y = 0; y < 11; ++y) {
        for (int x = 0; x < 23; ++x) {
            // Each canvas pixel must equal the picture pixel at (x mod 5, y mod 3), so the tiling
            // starts at the canvas's top-left corner with no offset.
            ASSERT_EQ(canvas.pixel(x, y), picture.pixel(x % 5, y % 3)) << x << "," << y;
        }
    }
}

// None is expected to tile exactly like Tiled.
INSTANTIATE_TEST_SUITE_P(Modes, RootCanvasTiling, ::testing::Values(WallpaperMode::Tiled, WallpaperMode::None));

TEST(RootCanvas, TilingAPictureLargerThanTheScreenShowsItsTopLeftPart)
{
    const Bitmap picture = Stripes(10, 30, {kRed, kGreen, kBlue});
    const Bitmap canvas = RenderRootCanvas(picture, WallpaperMode::Tiled, 15, 12);
    // The 30x30 picture on a 15x12 screen shows red in columns 0..9 and green in 10..14, and blue
    // is cut off entirely.
    EXPECT_EQ(ColumnsWith(canvas, 11, kRed), std::make_pair(0, 9));
    EXPECT_EQ(ColumnsWith(canvas, 11, kGreen), std::make_pair(10, 14));
}

struct CentredCase {
    int width;
    int height;
    int left;  // expected canvas position of the picture's top-left corner
    int top;
};

class RootCanvasCentred : public ::testing::TestWithParam<CentredCase> {};

TEST_P(RootCanvasCentred, PlacesThePictureAtHalfTheDifference)
{
    const CentredCase& c = GetParam();
    const Bitmap canvas = RenderRootCanvas(Solid(c.width, c.height, kWhite), WallpaperMode::Centred, 40, 30);
    // The expected spans are clipped to the 40x30 screen, since a larger picture runs off its
    // edges.
    const int right = std::min(39, c.left + c.width - 1);
    const int bottom = std::min(29, c.top + c.height - 1);
    EXPECT_EQ(ColumnsWith(canvas, 15, kWhite), std::make_pair(std::max(0, c.left), right));
    EXPECT_EQ(RowsWith(canvas, 20, kWhite), std::make_pair(std::max(0, c.top), bottom));
}

// The offset is (screen - picture) / 2 in integer division. For 5x7 that gives (40 - 5) / 2 = 17
// and (30 - 7) / 2 = 11. For 45 wide, (40 - 45) / 2 = -2, so white covers columns 0..39.
INSTANTIATE_TEST_SUITE_P(Sizes, RootCanvasCentred,
                         ::testing::Values(CentredCase{10, 10, 15, 10},   // even differences
                                           CentredCase{5, 7, 17, 11},     // odd: halves toward zero
                                           CentredCase{45, 30, -2, 0},    // 5 wider: 2 cut left, 3 right
                                           CentredCase{40, 33, 0, -1}));  // 3 taller

TEST(RootCanvas, StretchedCoversTheScreenWithTheWholePicture)
{
    // A 2x1 picture stretched to 40x10 must put red at both left corners and blue at both right
    // corners.
    const Bitmap canvas = RenderRootCanvas(Stripes(1, 1, {kRed, kBlue}), WallpaperMode::Stretched, 40, 10);
    EXPECT_EQ(canvas.pixel(0, 0), kRed);
    EXPECT_EQ(canvas.pixel(0, 9), kRed);
    EXPECT_EQ(canvas.pixel(39, 0), kBlue);
    EXPECT_EQ(canvas.pixel(39, 9), kBlue);
}

TEST(RootCanvas, FitKeepsProportionsWithBlackBars)
{
    // 2:1 on a square screen: full width, half height, centred vertically.
    const Bitmap wide = RenderRootCanvas(Solid(200, 100, kGreen), WallpaperMode::Fit, 100, 100);
    // A 200x100 picture scaled by 0.5 becomes 100x50, placed at (100 - 50) / 2 = 25, so green
    // covers rows 25..74.
    EXPECT_EQ(RowsWith(wide, 50, kGreen), std::make_pair(25, 74));
    EXPECT_EQ(ColumnsWith(wide, 50, kGreen), std::make_pair(0, 99));
    EXPECT_EQ(wide.pixel(50, 10), kBlack);
    EXPECT_EQ(wide.pixel(50, 90), kBlack);
    // 1:4 on a 2:1 screen: full height, a quarter of it wide, centred across.
    const Bitmap tall = RenderRootCanvas(Solid(10, 40, kGreen), WallpaperMode::Fit, 80, 40);
    // A 10x40 picture at scale 1 stays 10 wide and sits at (80 - 10) / 2 = 35, so green covers
    // columns 35..44.
    EXPECT_EQ(ColumnsWith(tall, 20, kGreen), std::make_pair(35, 44));
    EXPECT_EQ(RowsWith(tall, 40, kGreen), std::make_pair(0, 39));
}

class RootCanvasFill : public ::testing::TestWithParam<WallpaperMode> {};

TEST_P(RootCanvasFill, CoversTheScreenCuttingEqualPartsOfTheOverflow)
{
    // Four 50-pixel stripes on a 100x100 screen: the middle two fill it, the outer two are cut.
    const Bitmap canvas = RenderRootCanvas(Stripes(50, 100, {kRed, kGreen, kBlue, kWhite}), GetParam(), 100, 100);
    EXPECT_EQ(ColumnsWith(canvas, 50, kGreen), std::make_pair(0, 49));
    EXPECT_EQ(ColumnsWith(canvas, 50, kBlue), std::make_pair(50, 99));
    EXPECT_EQ(RowsWith(canvas, 10, kGreen), std::make_pair(0, 99));
}

// On a single canvas Span must crop the same way as Fill.
INSTANTIATE_TEST_SUITE_P(Modes, RootCanvasFill, ::testing::Values(WallpaperMode::Fill, WallpaperMode::Span));

TEST(RootCanvas, FillOfAThinPictureDoesNotBlowUpMemory)
{
    // 1 x 20000 scaled to cover a wide screen would be 20000 times the screen's width tall.
    const Bitmap canvas = RenderRootCanvas(Solid(1, 20000, kBlue), WallpaperMode::Fill, 400, 300);
    EXPECT_EQ(canvas.pixel(0, 0), kBlue);
    EXPECT_EQ(canvas.pixel(399, 299), kBlue);
}

} // namespace
} // namespace palvina
