#include "chooser/rules/ChannelThumbnails.h"
#include "compose/Bitmap.h"
#include "compose/JpegCodec.h"
#include "files/Errors.h"
#include "files/TempFolder.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <ostream>
#include <string>

namespace palvina::test {
namespace {

// Every pixel of the backdrop and of the picture tells where it came from: blue 0x80 marks the
// backdrop, 0x40 the picture; green and red hold the pixel's own row and column.
std::uint32_t BackdropColour(int x, int y)
{
    return 0x800000u | static_cast<std::uint32_t>(y) << 8 | static_cast<std::uint32_t>(x);
}

std::uint32_t PictureColour(int x, int y)
{
    return 0x400000u | static_cast<std::uint32_t>(y & 0xFF) << 8 | static_cast<std::uint32_t>(x & 0xFF);
}

template <typename Colour>
Bitmap Painted(int width, int height, PixelFormat format, Colour colour)
{
    Bitmap bitmap(width, height, format);
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            bitmap.setPixel(x, y, colour(x, y));
        }
    }
    return bitmap;
}

Bitmap Backdrop(int width = kThumbnailWidth, int height = kThumbnailHeight, PixelFormat format = PixelFormat::Bgr24)
{
    return Painted(width, height, format, BackdropColour);
}

struct PlaceCase {
    const char* name;
    int backdropWidth;
    int backdropHeight;
    PixelFormat backdropFormat;
    int width;
    int height;
    PixelFormat format;
    ThumbnailPlace expected;
};

std::ostream& operator<<(std::ostream& out, const PlaceCase& c)
{
    return out << c.name;
}

// Each result pixel is checked against where it must come from: the picture pixel that lands
// there, or the backdrop where the picture does not reach.
void ExpectPlaced(const PlaceCase& c)
{
    const Bitmap backdrop = Backdrop(c.backdropWidth, c.backdropHeight, c.backdropFormat);
    const Bitmap picture = Painted(c.width, c.height, c.format, PictureColour);

    const Bitmap result = PlaceThumbnail(backdrop, picture);

    ASSERT_EQ(result.width(), c.backdropWidth);
    ASSERT_EQ(result.height(), c.backdropHeight);
    EXPECT_EQ(result.format(), c.backdropFormat);
    for (int y = 0; y < result.height(); ++y) {
        for (int x = 0; x < result.width(); ++x) {
            const int px = x - c.expected.x;
            const int py = y - c.expected.y;
            const bool covered = px >= 0 && px < c.width && py >= 0 && py < c.height;
            const std::uint32_t expected = covered ? PictureColour(px, py) : BackdropColour(x, y);
            ASSERT_EQ(result.pixel(x, y), expected) << "at (" << x << ", " << y << ")";
        }
    }
}

class PlaceThumbnailTest : public ::testing::TestWithParam<PlaceCase> {};

TEST_P(PlaceThumbnailTest, Offset)
{
    const PlaceCase& c = GetParam();
    EXPECT_EQ(ThumbnailOffset(c.width, c.height), c.expected);
}

TEST_P(PlaceThumbnailTest, PicturePlacedUnscaledAndCutOff)
{
    ExpectPlaced(GetParam());
}

// The backdrop is 128 x 48.
INSTANTIATE_TEST_SUITE_P(
    Sizes, PlaceThumbnailTest,
    ::testing::Values(
        PlaceCase{"Narrow", 128, 48, PixelFormat::Bgr24, 100, 40, PixelFormat::Bgr24, {14, 4}},
        PlaceCase{"WideLosesRightColumns", 128, 48, PixelFormat::Bgr24, 160, 40, PixelFormat::Bgr24, {0, 4}},
        PlaceCase{"TallLosesTopAndBottomRows", 128, 48, PixelFormat::Bgr24, 100, 60, PixelFormat::Bgr24, {14, -6}},
        PlaceCase{"Exact", 128, 48, PixelFormat::Bgr24, 128, 48, PixelFormat::Bgr24, {0, 0}},
        PlaceCase{"OddNarrowRoundsDown", 128, 48, PixelFormat::Bgr24, 101, 41, PixelFormat::Bgr24, {13, 3}},
        PlaceCase{"OddTallRoundsTowardZero", 128, 48, PixelFormat::Bgr24, 100, 61, PixelFormat::Bgr24, {14, -6}},
        PlaceCase{"OneRowTooTall", 128, 48, PixelFormat::Bgr24, 127, 49, PixelFormat::Bgr24, {0, 0}},
        PlaceCase{"OneColumnTooWide", 128, 48, PixelFormat::Bgr24, 129, 47, PixelFormat::Bgr24, {0, 0}},
        PlaceCase{"WideAndTall", 128, 48, PixelFormat::Bgr24, 200, 100, PixelFormat::Bgr24, {0, -26}},
        PlaceCase{"SinglePixel", 128, 48, PixelFormat::Bgr24, 1, 1, PixelFormat::Bgr24, {63, 23}},
        PlaceCase{"PictureOf32Bits", 128, 48, PixelFormat::Bgr24, 160, 40, PixelFormat::Bgrx32, {0, 4}},
        PlaceCase{"BackdropOf32Bits", 128, 48, PixelFormat::Bgrx32, 100, 60, PixelFormat::Bgr24, {14, -6}}),
    [](const ::testing::TestParamInfo<PlaceCase>& info) { return std::string(info.param.name); });

// The offset is measured against the backdrop's own size.
TEST(PlaceThumbnailOtherBackdropTest, CentredOnItsOwnSize)
{
    ExpectPlaced(PlaceCase{"OtherBackdropSize", 64, 20, PixelFormat::Bgr24, 30, 31, PixelFormat::Bgr24, {17, -5}});
}

TEST(ThumbnailOffsetTest, LargeSizesDoNotOverflow)
{
    EXPECT_EQ(ThumbnailOffset(-2147483647 - 1, 2147483647), (ThumbnailPlace{1073741888, -1073741799}));
}

// Colours of generated JPEG pictures, as 0x00BBGGRR.
constexpr std::uint32_t kUpper = 0x2040C0;
constexpr std::uint32_t kLower = 0xC08020;

// JPEG keeps flat areas within a few levels of their colour.
::testing::AssertionResult CloseTo(std::uint32_t actual, std::uint32_t expected, int tolerance = 6)
{
    for (int shift : {0, 8, 16}) {
        const int a = static_cast<int>(actual >> shift & 0xFF);
        const int e = static_cast<int>(expected >> shift & 0xFF);
        if (std::abs(a - e) > tolerance) {
            return ::testing::AssertionFailure() << std::hex << "colour " << actual << " is not close to " << expected;
        }
    }
    return ::testing::AssertionSuccess();
}

struct JpegCase {
    const char* name;
    int width;
    int height;
    // The part of the thumbnail the picture covers: [left, right) x [top, bottom).
    int left;
    int top;
    int right;
    int bottom;
};

std::ostream& operator<<(std::ostream& out, const JpegCase& c)
{
    return out << c.name;
}

class ChannelThumbnailTest : public ::testing::TestWithParam<JpegCase> {
protected:
    TempFolder folder_;
};

TEST_P(ChannelThumbnailTest, DecodedPictureOnTheBackdrop)
{
    const JpegCase& c = GetParam();
    const std::string path = folder_.file("thumb.jpg");
    EncodeJpegFile(Painted(c.width, c.height, PixelFormat::Bgr24, [](int, int) { return kUpper; }), path, 95);

    const Bitmap result = MakeChannelThumbnail(Backdrop(), path);

    ASSERT_EQ(result.width(), kThumbnailWidth);
    ASSERT_EQ(result.height(), kThumbnailHeight);
    for (int y = 0; y < result.height(); ++y) {
        for (int x = 0; x < result.width(); ++x) {
            const bool covered = x >= c.left && x < c.right && y >= c.top && y < c.bottom;
            if (covered) {
                ASSERT_TRUE(CloseTo(result.pixel(x, y), kUpper)) << "at (" << x << ", " << y << ")";
            } else {
                ASSERT_EQ(result.pixel(x, y), BackdropColour(x, y)) << "at (" << x << ", " << y << ")";
            }
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Sizes, ChannelThumbnailTest,
                         ::testing::Values(JpegCase{"Narrow", 100, 40, 14, 4, 114, 44},
                                           JpegCase{"Wide", 160, 40, 0, 4, 128, 44},
                                           JpegCase{"Tall", 100, 60, 14, 0, 114, 48},
                                           JpegCase{"Exact", 128, 48, 0, 0, 128, 48},
                                           JpegCase{"Small", 9, 7, 59, 20, 68, 27}),
                         [](const ::testing::TestParamInfo<JpegCase>& info) { return std::string(info.param.name); });

// A tall picture is centred vertically: its rows 6 .. 53 show, rows 0 .. 5 and 54 .. 59 are cut.
TEST(ChannelThumbnailCutTest, TallPictureKeepsItsMiddleRows)
{
    TempFolder folder;
    const std::string path = folder.file("tall.jpg");
    // Rows 0 .. 5 and 54 .. 59 in a third colour that must not show.
    EncodeJpegFile(Painted(100, 60, PixelFormat::Bgr24,
                           [](int, int y) { return y < 6 || y >= 54 ? 0xFFFFFFu : y < 30 ? kUpper : kLower; }),
                   path, 100);

    const Bitmap result = MakeChannelThumbnail(Backdrop(), path);

    // JPEG blurs edges within their 8-pixel blocks: compare rows away from the picture's edges.
    for (int x = 14; x < 114; ++x) {
        for (int y = 2; y < 18; ++y) {  // picture rows 8 .. 23
            ASSERT_TRUE(CloseTo(result.pixel(x, y), kUpper)) << "at (" << x << ", " << y << ")";
        }
        for (int y = 34; y < 46; ++y) {  // picture rows 40 .. 51
            ASSERT_TRUE(CloseTo(result.pixel(x, y), kLower)) << "at (" << x << ", " << y << ")";
        }
    }
    // The outermost rows are the picture's rows 6 and 53, not its cut-off white rows (a looser
    // match: they share their JPEG blocks with the white rows).
    for (int x = 14; x < 114; ++x) {
        EXPECT_TRUE(CloseTo(result.pixel(x, 0), kUpper, 24)) << "at (" << x << ", 0)";
        EXPECT_TRUE(CloseTo(result.pixel(x, 47), kLower, 24)) << "at (" << x << ", 47)";
    }
}

// Only the rows that show are decoded: a 100 x 4000 thumbnail whose file is cut off at three
// quarters still gives its middle rows (1976 .. 2023), as the rows below them are never read.
TEST(ChannelThumbnailCutTest, RowsBelowTheShownPartAreNeverDecoded)
{
    TempFolder folder;
    const std::string path = folder.file("tall.jpg");
    EncodeJpegFile(Painted(100, 4000, PixelFormat::Bgr24, [](int, int y) { return y < 2000 ? kUpper : kLower; }),
                   path, 95);
    const std::string whole = ReadBytes(path);
    WriteBytes(path, whole.substr(0, whole.size() * 3 / 4));

    const Bitmap result = MakeChannelThumbnail(Backdrop(), path);

    for (int x = 14; x < 114; ++x) {
        ASSERT_TRUE(CloseTo(result.pixel(x, 8), kUpper)) << "at (" << x << ", 8)";
        ASSERT_TRUE(CloseTo(result.pixel(x, 40), kLower)) << "at (" << x << ", 40)";
    }
    EXPECT_EQ(result.pixel(0, 0), BackdropColour(0, 0));
}

struct BadFileCase {
    const char* name;
    const char* bytes;  // nullptr: no file at all
};

std::ostream& operator<<(std::ostream& out, const BadFileCase& c)
{
    return out << c.name;
}

class ChannelThumbnailErrorTest : public ::testing::TestWithParam<BadFileCase> {
protected:
    TempFolder folder_;
};

TEST_P(ChannelThumbnailErrorTest, ThrowsPictureError)
{
    const BadFileCase& c = GetParam();
    const std::string path = folder_.file("thumb.jpg");
    if (c.bytes) {
        WriteBytes(path, c.bytes);
    }
    EXPECT_THROW(MakeChannelThumbnail(Backdrop(), path), PictureError);
}

INSTANTIATE_TEST_SUITE_P(Files, ChannelThumbnailErrorTest,
                         ::testing::Values(BadFileCase{"Missing", nullptr}, BadFileCase{"Empty", ""},
                                           BadFileCase{"Text", "not a picture at all"},
                                           BadFileCase{"BitmapHeader", "BM\x36\x00\x00\x00\x00\x00\x00\x00"},
                                           BadFileCase{"TruncatedJpegHeader", "\xFF\xD8\xFF\xE0\x00\x10JF"}),
                         [](const ::testing::TestParamInfo<BadFileCase>& info) { return std::string(info.param.name); });

TEST(ChannelThumbnailErrorTest, FolderIsNotAPicture)
{
    TempFolder folder;
    EXPECT_THROW(MakeChannelThumbnail(Backdrop(), folder.path()), PictureError);
}

} // namespace
} // namespace palvina::test
