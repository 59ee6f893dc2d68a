/*
 * Checks the smooth stretch against a slow double-precision reference defined here, over many size
 * pairs and in both 24- and 32-bit pixel formats. It then feeds StretchSink one source row at a
 * time and checks that it fills destination rows early. StretchedRows must hand out the stretch's
 * rows on demand, only moving forward, both whole and as blue alone. LoadJpegStretched must come
 * close to the reference applied to a full-size decode.
 */
#include "compose/JpegCodec.h"
#include "compose/Resampler.h"
#include "compose/StretchedRows.h"
#include "compose/ComposeTestPictures.h"
#include "files/Errors.h"
#include "files/TempFolder.h"

#include <gtest/gtest.h>

#include <cmath>
#include <ostream>
#include <utility>
#include <vector>

namespace palvina {
namespace {

using test::MakeNoise;
using test::MakePicture;
using test::MaxComponentDifference;

// Slow reference in double precision: per axis, the exact area average when shrinking, linear
// interpolation between pixel centres when enlarging, the pixel itself when the size is equal.
std::vector<std::vector<std::pair<int, double>>> ReferenceAxis(int source, int dest)
{
    // One tap list per destination index; each tap is a source index and its weight, and the
    // weights of one list add up to 1.
    std::vector<std::vector<std::pair<int, double>>> taps(static_cast<std::size_t>(dest));
    for (int i = 0; i < dest; ++i) {
        if (source == dest) {
            taps[i] = {{i, 1.0}};
        } else if (source > dest) {
            // Shrinking, worked for 10 to 3: scale = 3.333, and destination 1 spans 3.333..6.667,
            // giving taps 3:0.2, 4:0.3, 5:0.3, 6:0.2.
            const double scale = static_cast<double>(source) / dest;
            const double lo = i * scale;
            const double hi = (i + 1) * scale;
            // The k < source bound keeps rounding of hi from reaching one past the last source
            // pixel.
            for (int k = static_cast<int>(std::floor(lo)); k < hi && k < source; ++k) {
                const double overlap = std::min(hi, k + 1.0) - std::max(lo, static_cast<double>(k));
                if (overlap > 0) {
                    taps[i].push_back({k, overlap / scale});
                }
            }
        } else {
            // Maps the destination pixel's centre into source coordinates and clamps it to the
            // edge pixels. For 2 to 3: i=0 gives -0.167, clamped to 0, so taps 0:1 and 1:0; i=1
            // gives 0.5, so 0:0.5 and 1:0.5; i=2 gives 1.167, clamped to 1, so a single tap 1:1.
            const double centre = std::clamp((i + 0.5) * source / dest - 0.5, 0.0, source - 1.0);
            const int k = static_cast<int>(std::floor(centre));
            const double f = centre - k;
            taps[i].push_back({k, 1.0 - f});
            // k is the last pixel only when the clamp put the centre exactly on it, so f is 0
            // there and no right neighbour is needed.
            if (k + 1 < source) {
                taps[i].push_back({k + 1, f});
            }
        }
    }
    return taps;
}

// Separable: the weight of a source pixel is its weight across times its weight down. Each of the
// three 8-bit components at shifts 0, 8 and 16 is summed separately and rounded, and the top byte
// stays zero.
Bitmap ReferenceStretch(const Bitmap& source, int width, int height)
{
    const auto across = ReferenceAxis(source.width(), width);
    const auto down = ReferenceAxis(source.height(), height);
    Bitmap result(width, height);
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            std::uint32_t colour = 0;
            for (int shift = 0; shift < 24; shift += 8) {
                double sum = 0;
                for (const auto& [sy, wy] : down[y]) {
                    for (const auto& [sx, wx] : across[x]) {
                        sum += wy * wx * ((source.pixel(sx, sy) >> shift) & 0xFF);
                    }
                }
                colour |= static_cast<std::uint32_t>(std::lround(sum)) << shift;
            }
            result.setPixel(x, y, colour);
        }
    }
    return result;
}

struct StretchCase {
    int sourceWidth, sourceHeight, destWidth, destHeight;
};

// GoogleTest uses this overload to print a case as "10x10 -> 3x3" in test names and failure
// messages.
void PrintTo(const StretchCase& c, std::ostream* os)
{
    *os << c.sourceWidth << "x" << c.sourceHeight << " -> " << c.destWidth << "x" << c.destHeight;
}

class SmoothStretchTest : public ::testing::TestWithParam<StretchCase> {};

TEST_P(SmoothStretchTest, MatchesTheReferenceWithinOne)
{
    const StretchCase c = GetParam();
    const Bitmap source = MakeNoise(c.sourceWidth, c.sourceHeight, 7);
    const Bitmap expected = ReferenceStretch(source, c.destWidth, c.destHeight);

    Bitmap dest24(c.destWidth, c.destHeight);
    SmoothStretch(source, dest24);
    // The result may differ from the double-precision reference by at most one in any component.
    EXPECT_LE(MaxComponentDifference(dest24, expected), 1);

    // Both 32-bit forms give the same pixels as the 24-bit one.
    Bitmap source32 = source;
    source32.setFormat(PixelFormat::Bgrx32);
    Bitmap dest32(c.destWidth, c.destHeight, PixelFormat::Bgrx32);
    SmoothStretch(source32, dest32);
    EXPECT_EQ(dest32.format(), PixelFormat::Bgrx32);
    EXPECT_EQ(MaxComponentDifference(dest32, dest24), 0);
}

// The cases cover shrinking, enlarging, one axis kept (64x48 to 64x20), mixed directions (50x20 to
// 17x60), 1x1 in both directions, and sizes only one pixel apart (97x61 to 96x62).
INSTANTIATE_TEST_SUITE_P(Sizes, SmoothStretchTest,
                         ::testing::Values(StretchCase{10, 10, 3, 3}, StretchCase{100, 80, 33, 17},
                                           StretchCase{64, 48, 32, 24}, StretchCase{13, 9, 40, 31},
                                           StretchCase{64, 48, 64, 20}, StretchCase{50, 20, 17, 60},
                                           StretchCase{1, 1, 9, 7}, StretchCase{9, 7, 1, 1},
                                           StretchCase{3, 200, 5, 2}, StretchCase{2, 2, 3, 3},
                                           StretchCase{97, 61, 96, 62}, StretchCase{300, 5, 7, 5}));

TEST(SmoothStretch, EqualSizeCopiesEveryPixelExactly)
{
    const Bitmap source = MakeNoise(31, 17, 3);
    Bitmap dest(31, 17);
    SmoothStretch(source, dest);
    EXPECT_EQ(MaxComponentDifference(dest, source), 0);

    // One axis 1:1 keeps that axis exact: a single-row picture shrunk across stays one row.
    const Bitmap line = MakeNoise(40, 1, 4);
    Bitmap narrower(20, 1);
    SmoothStretch(line, narrower);
    for (int x = 0; x < 20; ++x) {
        for (int shift = 0; shift < 24; shift += 8) {
            const int a = (line.pixel(2 * x, 0) >> shift) & 0xFF;
            const int b = (line.pixel(2 * x + 1, 0) >> shift) & 0xFF;
            EXPECT_NEAR((narrower.pixel(x, 0) >> shift) & 0xFF, (a + b) / 2.0, 0.51);
        }
    }
}

TEST(StretchSink, WritesDestinationRowsAsSoonAsTheirSourceRowsArrived)
{
    for (const StretchCase c : {StretchCase{40, 40, 30, 17}, StretchCase{10, 10, 30, 33}}) {
        const Bitmap source = MakeNoise(c.sourceWidth, c.sourceHeight, 11);
        const Bitmap expected = ReferenceStretch(source, c.destWidth, c.destHeight);
        Bitmap dest(c.destWidth, c.destHeight);
        // The sink is driven by begin with the source size, then one row call per source row, top
        // to bottom; finished turns true after the last row.
        StretchSink sink(dest);
        sink.begin(source.width(), source.height());
        for (int y = 0; y < source.height() / 2; ++y) {
            sink.row(source.row(y));
        }
        EXPECT_FALSE(sink.finished());
        // Destination rows wholly inside the first half of the source are done already.
        const int done = (c.destHeight * (source.height() / 2) - c.destHeight) / source.height() - 1;
        // Guards against a case where no early row would be checked at all.
        ASSERT_GT(done, 0);
        for (int y = 0; y < done; ++y) {
            for (int x = 0; x < c.destWidth; ++x) {
                ASSERT_TRUE(test::ColourNear(dest.pixel(x, y), expected.pixel(x, y), 1)) << x << "," << y;
            }
        }
        for (int y = source.height() / 2; y < source.height(); ++y) {
            sink.row(source.row(y));
        }
        EXPECT_TRUE(sink.finished());
        EXPECT_LE(MaxComponentDifference(dest, expected), 1);
        // A row after the last one is refused with PictureError.
        EXPECT_THROW(sink.row(source.row(0)), PictureError);
    }
}

TEST(StretchedRows, GivesTheRowsOfTheWholeStretchOnDemand)
{
    for (const StretchCase c : {StretchCase{40, 30, 90, 100}, StretchCase{90, 100, 40, 30}, StretchCase{1, 1, 5, 4}}) {
        const Bitmap source = MakeNoise(c.sourceWidth, c.sourceHeight, 12);
        Bitmap expected(c.destWidth, c.destHeight);
        SmoothStretch(source, expected);
        StretchedRows rows(source, c.destWidth, c.destHeight);
        // Steps of 1 and 2 alternate (rows 0, 1, 3, 4, 6, 7, 9, ...), so some rows are skipped
        // without being asked for.
        for (int y = 0; y < c.destHeight; y += 1 + y % 3) {
            const std::uint8_t* row = rows.row(y);
            // Compared over the whole stride, padding bytes included.
            ASSERT_EQ(std::vector<std::uint8_t>(row, row + expected.stride()),
                      std::vector<std::uint8_t>(expected.row(y), expected.row(y) + expected.stride()))
                << y;
            // Asking again for the current row gives the same buffer.
            EXPECT_EQ(rows.row(y), row);
        }
        // Going back to an earlier row after moving on is refused.
        EXPECT_THROW(rows.row(0), PictureError);
    }
}

// A mask's rows hold its blue alone: exactly the blue of the whole stretch, on every axis rule
// (enlarged, reduced, kept, and mixed) and with taps reaching past the run-length of the packed
// stretch (a reduction to less than a quarter).
TEST(StretchedRows, BlueOnlyRowsAreTheBlueOfTheWholeStretch)
{
    for (const StretchCase c : {StretchCase{300, 400, 1920, 1080}, StretchCase{300, 400, 200, 150},
                                StretchCase{300, 400, 300, 400}, StretchCase{300, 400, 300, 1000},
                                StretchCase{300, 400, 1000, 400}, StretchCase{301, 97, 50, 700},
                                StretchCase{403, 211, 61, 29}, StretchCase{1, 1, 5, 4}}) {
        const Bitmap source = MakeNoise(c.sourceWidth, c.sourceHeight, 31);
        Bitmap expected(c.destWidth, c.destHeight);
        SmoothStretch(source, expected);
        // In BlueOnly mode each row holds one byte per pixel, which must equal the first byte of
        // that pixel's 3-byte triple in the full 24-bit stretch.
        StretchedRows rows(source, c.destWidth, c.destHeight, StretchSink::Components::BlueOnly);
        for (int y = 0; y < c.destHeight; ++y) {
            const std::uint8_t* row = rows.row(y);
            for (int x = 0; x < c.destWidth; ++x) {
                ASSERT_EQ(row[x], expected.row(y)[3 * x])
                    << c.sourceWidth << "x" << c.sourceHeight << " to " << c.destWidth << "x" << c.destHeight
                    << " at " << x << "," << y;
            }
        }
    }
}

TEST(LoadJpegStretched, DecodesStraightToTheAskedSize)
{
    test::TempFolder folder;
    const std::string path = folder.file("smooth.jpg");
    // Smooth content, so that the decoder's own reduction stays close to a full-size stretch.
    EncodeJpegFile(MakePicture(400, 300,
                               [](int x, int y) {
                                   // The lowest byte ramps from 0 to 255 across x, the middle byte
                                   // from 0 to 255 down y, and the third byte is fixed.
                                   return static_cast<std::uint32_t>(x * 255 / 399)
                                        | static_cast<std::uint32_t>(y * 255 / 299) << 8 | 0x400000u;
                               }),
                   path, 95);
    const Bitmap full = DecodeJpegFile(path);
    for (const auto& [w, h] : {std::pair{100, 75}, std::pair{130, 70}, std::pair{400, 300}, std::pair{640, 480}}) {
        const Bitmap result = LoadJpegStretched(path, w, h);
        ASSERT_EQ(result.width(), w);
        ASSERT_EQ(result.height(), h);
        // A tolerance of 4 leaves room for the JPEG decoder's own reduction, which differs from a
        // stretch of the full decode.
        EXPECT_LE(MaxComponentDifference(result, ReferenceStretch(full, w, h)), 4) << w << "x" << h;
    }
    // At the picture's own size the result is the plain decode, pixel for pixel.
    EXPECT_EQ(MaxComponentDifference(LoadJpegStretched(path, 400, 300), full), 0);
    EXPECT_THROW(LoadJpegStretched(folder.file("missing.jpg"), 10, 10), PictureError);
}

} // namespace
} // namespace palvina
