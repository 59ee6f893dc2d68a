/*
 * Tests the BMP writer. One test pins the exact bytes of a 2x2 file. Others write pictures of many
 * sizes and formats and read them back through ReadBmpFile, and the rest check replacing an
 * existing file, a folder that does not exist, and an empty bitmap. Each test works in its own
 * PictureTestFolder.
 */
#include "ComposeTestPictures.h"
#include "PictureTestFolder.h"
#include "compose/BmpFile.h"
#include "files/Errors.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace palvina {
namespace {

using test::PictureTestFolder;

TEST(BmpWriteTest, WritesBottomUpPaddedRowsWithInfoHeader)
{
    PictureTestFolder folder;
    Bitmap bitmap(2, 2);
    // The expected bytes below show the byte order: the low byte of a setPixel value is the last
    // of the pixel's three file bytes, so 0x0000FF is written 0, 0, 0xFF.
    bitmap.setPixel(0, 0, 0x0000FF);  // red
    bitmap.setPixel(1, 0, 0x00FF00);  // green
    bitmap.setPixel(0, 1, 0xFF0000);  // blue
    bitmap.setPixel(1, 1, 0xFFFFFF);  // white
    const std::string path = folder.file("out.bmp");
    WriteBmpFile(bitmap, path);

    // Each row is 2 * 3 = 6 bytes, padded to a stride of 8, so the pixel data is 16 bytes and the
    // file is 54 + 16 = 70 bytes. The info header gives width 2, height 2, 1 plane, 24 bits, no
    // compression and a 16-byte image size, and leaves the resolution and palette fields at zero.
    const std::vector<std::uint8_t> expected{
        'B', 'M', 70, 0, 0, 0, 0, 0, 0, 0, 54, 0, 0, 0,  // file header
        40, 0, 0, 0, 2, 0, 0, 0, 2, 0, 0, 0, 1, 0, 24, 0, 0, 0, 0, 0, 16, 0, 0, 0,
        0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0,            // info header
        0xFF, 0, 0, 0xFF, 0xFF, 0xFF, 0, 0,                        // bottom row: blue, white
        0, 0, 0xFF, 0, 0xFF, 0, 0, 0,                              // top row: red, green
    };
    EXPECT_EQ(PictureTestFolder::read(path), expected);
}

// One round-trip case: the picture's size and the pixel format of the bitmap handed to the writer.
struct RoundTripCase {
    int width;
    int height;
    PixelFormat format;
};

class BmpRoundTripTest : public ::testing::TestWithParam<RoundTripCase> {};

TEST_P(BmpRoundTripTest, ReadsBackWhatWasWritten)
{
    const RoundTripCase& c = GetParam();
    PictureTestFolder folder;
    // The seed depends on the size, so each case gets its own noise; for 2x3 it is 2 * 131 + 3 =
    // 265.
    Bitmap original = test::MakeNoise(c.width, c.height, static_cast<unsigned>(c.width * 131 + c.height));
    original.setFormat(c.format);
    const std::string path = folder.file("round.bmp");
    // width % 3 cycles the FileReplace argument through the enum's values 0, 1 and 2 across the
    // cases.
    WriteBmpFile(original, path, static_cast<FileReplace>(c.width % 3));

    // The rows are 24-bit whatever the bitmap's format. The stride is 3 * width rounded up to a
    // multiple of 4: width 5 gives 16, width 1001 gives 3004, and width 1024 gives 3072 with no
    // padding.
    const std::size_t stride = (static_cast<std::size_t>(c.width) * 3 + 3) / 4 * 4;
    EXPECT_EQ(PictureTestFolder::read(path).size(), 54 + stride * static_cast<std::size_t>(c.height));
    const Bitmap back = ReadBmpFile(path);
    ASSERT_EQ(back.width(), c.width);
    ASSERT_EQ(back.height(), c.height);
    // A difference of 0: the BMP round trip must lose nothing, and an Bgrx32 bitmap must keep
    // every colour component once it is read back as 24-bit.
    EXPECT_EQ(test::MaxComponentDifference(back, original), 0);
}

INSTANTIATE_TEST_SUITE_P(Sizes, BmpRoundTripTest,
                         ::testing::Values(RoundTripCase{1, 1, PixelFormat::Bgr24}, RoundTripCase{2, 3, PixelFormat::Bgr24},
                                           RoundTripCase{3, 2, PixelFormat::Bgr24}, RoundTripCase{5, 7, PixelFormat::Bgr24},
                                           RoundTripCase{4, 4, PixelFormat::Bgr24}, RoundTripCase{3, 5, PixelFormat::Bgrx32},
                                           // Several write chunks.
                                           RoundTripCase{1001, 701, PixelFormat::Bgr24},
                                           RoundTripCase{999, 703, PixelFormat::Bgrx32},
                                           // Rows without padding, written straight from the picture,
                                           // more of them than one gathered write takes.
                                           RoundTripCase{1024, 1500, PixelFormat::Bgr24}));

TEST(BmpWriteTest, ReplacesAnExistingFile)
{
    PictureTestFolder folder;
    // The old file holds 5000 bytes of 7, more than the 90 bytes of the new 3x3 file. The
    // read-back must therefore see only the new picture.
    const std::string path = folder.write("old.bmp", std::vector<std::uint8_t>(5000, 7));
    WriteBmpFile(test::MakeSolid(3, 3, 0x123456), path);
    EXPECT_EQ(ReadBmpFile(path).pixel(2, 2), 0x123456u);
}

TEST(BmpWriteTest, UnwritablePlaceThrowsFileWriteError)
{
    PictureTestFolder folder;
    // The folders in the path do not exist, and the writer reports this as FileWriteError.
    EXPECT_THROW(WriteBmpFile(test::MakeSolid(3, 3, 0), folder.file("no/such/folder/x.bmp")), FileWriteError);
}

TEST(BmpWriteTest, EmptyBitmapIsRefused)
{
    PictureTestFolder folder;
    // A default-constructed Bitmap has no pixels, and the writer refuses it with PictureError
    // rather than writing a file.
    EXPECT_THROW(WriteBmpFile(Bitmap(), folder.file("x.bmp")), PictureError);
}

} // namespace
} // namespace palvina
