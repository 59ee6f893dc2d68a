/*
 * Tests the saver's pixel drawing. It checks the PixelCanvas byte order, checks each of the ten
 * gradient shapes pixel by pixel against a floating-point reference, and covers centred, stretched
 * and tiled picture placement. It also tests how ChooseSaverBackground turns SlideshowOptions into
 * a SaverBackground that PaintSaverBackground then draws, and how SlidePicture loads BMP and JPEG
 * files and draws them stretched. Every canvas is an OwnCanvas filled first with the marker
 * 0x123456, so pixels left untouched can be told from drawn ones. Colours are written 0x00BBGGRR,
 * with red in the low byte, as the first test shows.
 */
#include "saver/rules/PixelCanvas.h"
#include "saver/rules/SaverBackground.h"
#include "saver/rules/SlidePicture.h"
#include "saver/rules/SlideshowOptions.h"

#include "compose/BmpFile.h"
#include "compose/JpegCodec.h"
#include "files/ColorText.h"
#include "files/Errors.h"
#include "files/TempFolder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <string>
#include <vector>

namespace palvina {
namespace {

// A canvas with its own pixels, filled with a marker colour.
struct OwnCanvas {
    // pixels is declared before canvas, so the vector is sized before canvas takes its data
    // pointer. The stride is width*4 bytes. A copy of an OwnCanvas would keep pointing at the
    // original's pixels, so each one is used in place.
    OwnCanvas(int width, int height, std::uint32_t fill = 0x123456)
        : pixels(static_cast<std::size_t>(width) * height * 4),
          canvas{pixels.data(), width, height, static_cast<std::size_t>(width) * 4}
    {
        FillCanvas(canvas, fill);
    }
    // Reads a pixel back in the same 0x00BBGGRR form that FillCanvas was given.
    std::uint32_t at(int x, int y) const { return CanvasPixel(canvas, x, y); }
    std::vector<std::uint8_t> pixels;
    PixelCanvas canvas;
};

// A bitmap whose pixel (x, y) has the colour PatternColour(x, y).
std::uint32_t PatternColour(int x, int y)
{
    // Red is 10+40x, green 20+50y and blue 0x7F, so every pixel of the small patterns used here
    // has its own colour. For example (2,1) gives 0x7F465A.
    return static_cast<std::uint32_t>(x * 40 + 10) | static_cast<std::uint32_t>(y * 50 + 20) << 8 | 0x7F0000u;
}

Bitmap Pattern(int width, int height)
{
    Bitmap bitmap(width, height);
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            bitmap.setPixel(x, y, PatternColour(x, y));
        }
    }
    return bitmap;
}

Bitmap Solid(int width, int height, std::uint32_t colour)
{
    Bitmap bitmap(width, height);
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            bitmap.setPixel(x, y, colour);
        }
    }
    return bitmap;
}

TEST(PixelCanvas, StoresBlueGreenRedAndAnOpaquePadByte)
{
    OwnCanvas canvas(2, 1, 0x00332211);  // red 0x11, green 0x22, blue 0x33
    EXPECT_EQ(canvas.pixels[0], 0x33);
    EXPECT_EQ(canvas.pixels[1], 0x22);
    EXPECT_EQ(canvas.pixels[2], 0x11);
    // The fourth byte is written as 0xFF, not taken from the colour's top byte, which is 0 here.
    EXPECT_EQ(canvas.pixels[3], 0xFF);
    EXPECT_EQ(canvas.at(1, 0), 0x00332211u);
}

// The gradient positions as the shapes are described, in floating point at pixel centres.
double ReferencePosition(GradientShape shape, int x, int y, int w, int h)
{
    // Positions are sampled at pixel centres, so the single pixel of a 1x1 canvas sits at 0.5 for
    // the end shapes.
    const double cx = x + 0.5;
    const double cy = y + 0.5;
    // dx and dy are distances from the canvas centre, so the centre and box shapes are
    // mirror-symmetric.
    const double dx = std::abs(cx - w / 2.0);
    const double dy = std::abs(cy - h / 2.0);
    switch (shape) {
    case GradientShape::HorizontalEnd:
        // HorizontalEnd runs down the canvas, from 0 at the top edge to 1 at the bottom.
        return cy / h;
    case GradientShape::HorizontalCenter:
        return 1 - dy / (h / 2.0);
    case GradientShape::VerticalEnd:
        return cx / w;
    case GradientShape::VerticalCenter:
        return 1 - dx / (w / 2.0);
    case GradientShape::DiagonalDown:
        return (cx / w + cy / h) / 2;
    case GradientShape::DiagonalUp:
        return (cx / w + 1 - cy / h) / 2;
    case GradientShape::BigSquareBox:
        // BigSquareBox divides each axis by its own half-size, so the box takes the canvas's
        // proportions and reaches 0 on every edge.
        return 1 - std::max(dx / (w / 2.0), dy / (h / 2.0));
    case GradientShape::SquareBox:
        // SquareBox uses the shorter half-side for both axes. On 40x20 the square reaches 0 ten
        // pixels from the centre, and the clamp holds it at 0 beyond that.
        return 1 - std::min(1.0, std::max(dx, dy) / (std::min(w, h) / 2.0));
    case GradientShape::HorizontalBox: {
        // HorizontalBox adds a flat stretch of (w-h)/2 either side of the centre. On 40x20 that is
        // 10, so within 10 columns of the centre only dy matters. With w no greater than h the
        // stretch is 0.
        const double line = std::max(0, w - h) / 2.0;
        return 1 - std::min(1.0, std::max(dy, std::max(0.0, dx - line)) / (h / 2.0));
    }
    case GradientShape::VerticalBox: {
        const double line = std::max(0, h - w) / 2.0;
        return 1 - std::min(1.0, std::max(dx, std::max(0.0, dy - line)) / (w / 2.0));
    }
    }
    // Reached only for a value outside the enum, and -1 would then fail every pixel check.
    return -1;
}

// index is the settings number that GradientShapeFromIndex must map to shape.
struct ShapeCase {
    int index;
    GradientShape shape;
    int width;
    int height;
};

class GradientShapes : public testing::TestWithParam<ShapeCase> {};

TEST_P(GradientShapes, MatchTheirDescriptionAtEveryPixel)
{
    const ShapeCase& c = GetParam();
    ASSERT_EQ(GradientShapeFromIndex(c.index), c.shape);
    // Red rises from 0 to 255 while blue falls: the start colour is blue, the end colour red.
    OwnCanvas canvas(c.width, c.height);
    FillGradientShape(canvas.canvas, c.shape, 0xFF0000, 0x0000FF);
    for (int y = 0; y < c.height; ++y) {
        for (int x = 0; x < c.width; ++x) {
            const std::uint32_t pixel = canvas.at(x, y);
            // With start 0xFF0000 and end 0x0000FF, the low (red) byte should be 255 times the
            // reference position, within 1.5 to allow for rounding.
            const double expected = 255 * ReferencePosition(c.shape, x, y, c.width, c.height);
            ASSERT_NEAR(static_cast<double>(pixel & 0xFF), expected, 1.5) << x << "," << y;
            // Red plus blue stays at 255, so the blend is linear between the two colours. Green,
            // absent from both, must stay 0.
            ASSERT_NEAR(static_cast<double>((pixel & 0xFF) + (pixel >> 16)), 255.0, 1.0) << x << "," << y;
            ASSERT_EQ(pixel & 0xFF00, 0u);
        }
    }
}

// The odd sizes (21, 41) put a row or column of pixel centres exactly on the middle line. The
// portrait sizes reach the box shapes' zero-stretch case. The 1x1 row checks a canvas of a single
// pixel.
INSTANTIATE_TEST_SUITE_P(
    SaverBackground, GradientShapes,
    testing::Values(ShapeCase{0, GradientShape::BigSquareBox, 40, 20}, ShapeCase{1, GradientShape::DiagonalDown, 40, 20},
                    ShapeCase{2, GradientShape::DiagonalUp, 40, 20}, ShapeCase{3, GradientShape::HorizontalBox, 40, 20},
                    ShapeCase{3, GradientShape::HorizontalBox, 15, 31}, ShapeCase{4, GradientShape::HorizontalCenter, 40, 21},
                    ShapeCase{5, GradientShape::HorizontalEnd, 40, 20}, ShapeCase{6, GradientShape::SquareBox, 40, 20},
                    ShapeCase{6, GradientShape::SquareBox, 17, 33}, ShapeCase{7, GradientShape::VerticalBox, 40, 20},
                    ShapeCase{7, GradientShape::VerticalBox, 20, 41}, ShapeCase{8, GradientShape::VerticalCenter, 41, 20},
                    ShapeCase{9, GradientShape::VerticalEnd, 40, 20}, ShapeCase{5, GradientShape::HorizontalEnd, 1, 1}));

TEST(SaverBackground, ShapesOutsideTheTableHaveNoShape)
{
    // Only indices 0 to 9 map to a shape.
    EXPECT_EQ(GradientShapeFromIndex(10), std::nullopt);
    EXPECT_EQ(GradientShapeFromIndex(-1), std::nullopt);
}

TEST(SaverBackground, TheEndsAndCentresShowTheirColours)
{
    OwnCanvas down(8, 100);
    FillGradientShape(down.canvas, GradientShape::HorizontalEnd, 0x000080, 0x000000);
    EXPECT_GE(down.at(3, 0) & 0xFF, 0x7Fu);   // navy-red start at the top
    EXPECT_LE(down.at(3, 99) & 0xFF, 1u);     // black at the bottom

    OwnCanvas box(101, 61);
    FillGradientShape(box.canvas, GradientShape::BigSquareBox, 0x000000, 0xFFFFFF);
    EXPECT_GE(box.at(50, 30) & 0xFF, 250u);   // end colour at the centre
    EXPECT_LE(box.at(0, 30) & 0xFF, 5u);      // start colour on every edge
    EXPECT_LE(box.at(50, 0) & 0xFF, 5u);
}

TEST(SaverBackground, PicturesAreCentredStretchedOrTiled)
{
    const Bitmap picture = Pattern(3, 2);

    OwnCanvas centred(9, 6);
    // Centring offsets by (9-3)/2=3 and (6-2)/2=2, so picture pixel (0,0) lands at (3,2) and (2,1)
    // at (5,3).
    DrawPlacedPicture(centred.canvas, picture, PicturePlacement::Centered);
    EXPECT_EQ(centred.at(3, 2), PatternColour(0, 0));
    EXPECT_EQ(centred.at(5, 3), PatternColour(2, 1));
    EXPECT_EQ(centred.at(2, 2), 0x123456u);  // outside the picture the canvas stays
    EXPECT_EQ(centred.at(3, 4), 0x123456u);

    OwnCanvas cut(2, 1);
    // A picture larger than the canvas is centred with negative offsets: (2-4)/2=-1 and
    // (1-3)/2=-1. So canvas (0,0) shows picture pixel (1,1).
    DrawPlacedPicture(cut.canvas, Pattern(4, 3), PicturePlacement::Centered);
    EXPECT_EQ(cut.at(0, 0), PatternColour(1, 1));
    EXPECT_EQ(cut.at(1, 0), PatternColour(2, 1));

    OwnCanvas tiled(7, 5);
    // Tiles start at the top-left corner and repeat every 3 by 2 pixels, cut off at the right and
    // bottom edges.
    DrawPlacedPicture(tiled.canvas, picture, PicturePlacement::Tiled);
    for (int y = 0; y < 5; ++y) {
        for (int x = 0; x < 7; ++x) {
            ASSERT_EQ(tiled.at(x, y), PatternColour(x % 3, y % 2)) << x << "," << y;
        }
    }

    OwnCanvas tiledLarge(2, 2);
    // When the picture is larger than the canvas, tiling shows only its top-left part.
    DrawPlacedPicture(tiledLarge.canvas, Pattern(4, 3), PicturePlacement::Tiled);
    EXPECT_EQ(tiledLarge.at(0, 0), PatternColour(0, 0));
    EXPECT_EQ(tiledLarge.at(1, 1), PatternColour(1, 1));

    OwnCanvas stretched(13, 7);
    // A solid source shows only that stretching covers every pixel of the 13x7 canvas from a 2x3
    // picture, not how the pixels are sampled.
    DrawPlacedPicture(stretched.canvas, Solid(2, 3, 0x00A0B0C0), PicturePlacement::Stretched);
    for (int y = 0; y < 7; ++y) {
        for (int x = 0; x < 13; ++x) {
            ASSERT_EQ(stretched.at(x, y), 0x00A0B0C0u) << x << "," << y;
        }
    }
}

class SaverBackgroundChoice : public testing::Test {
protected:
    // gtest builds the fixture anew for each test, so each starts from default options and an
    // empty folder.
    SlideshowOptions options;
    test::TempFolder folder;
};

TEST_F(SaverBackgroundChoice, SolidColourHidesThePanel)
{
    // Kind 1 is a solid colour: the window takes that colour and the panel is hidden.
    options.backgroundKind = 1;
    options.solidColour = 0x0000FF;
    const SaverBackground background = ChooseSaverBackground(options);
    EXPECT_FALSE(background.panelVisible);
    EXPECT_EQ(background.windowColour, 0x0000FFu);
    OwnCanvas canvas(4, 3);
    PaintSaverBackground(background, canvas.canvas);
    EXPECT_EQ(canvas.at(0, 0), 0x0000FFu);
    EXPECT_EQ(canvas.at(3, 2), 0x0000FFu);
}

TEST_F(SaverBackgroundChoice, GradientTakesItsColoursAndShape)
{
    options.gradientFrom = 0x00FF00;
    options.gradientTo = 0xFF0000;
    // Index 9 maps to VerticalEnd, so the start colour (green) shows in the first column and the
    // end colour's top byte in the last.
    options.gradientIndex = 9;
    SaverBackground background = ChooseSaverBackground(options);
    EXPECT_TRUE(background.panelVisible);
    EXPECT_TRUE(background.gradientShown);
    EXPECT_EQ(background.gradientStart, 0x00FF00u);
    EXPECT_EQ(background.gradientEnd, 0xFF0000u);
    EXPECT_EQ(background.shape, GradientShape::VerticalEnd);
    OwnCanvas canvas(64, 2);
    PaintSaverBackground(background, canvas.canvas);
    EXPECT_GT((canvas.at(0, 0) >> 8) & 0xFF, 250u);
    EXPECT_GT(canvas.at(63, 1) >> 16, 250u);

    // An index outside 0 to 9 falls back to HorizontalEnd.
    options.gradientIndex = 10;
    EXPECT_EQ(ChooseSaverBackground(options).shape, GradientShape::HorizontalEnd);
}

TEST_F(SaverBackgroundChoice, DefaultsAreANavyToBlackGradientAlongTheMiddle)
{
    const SaverBackground background = ChooseSaverBackground(options);
    EXPECT_EQ(background.gradientStart, 0x800000u);
    EXPECT_EQ(background.gradientEnd, 0x000000u);
    EXPECT_EQ(background.shape, GradientShape::HorizontalCenter);
}

TEST_F(SaverBackgroundChoice, PictureIsLoadedAndPlacedByItsStyle)
{
    WriteBmpFile(Pattern(3, 2), folder.file("back.bmp"));
    options.backgroundKind = 3;
    options.picturePath = folder.file("back.bmp");
    // Styles 0, 1 and 2 are centred, stretched and tiled, and any other style, such as 5, falls
    // back to centred.
    for (const auto& [style, placement] : {std::pair{0, PicturePlacement::Centered},
                                            std::pair{1, PicturePlacement::Stretched},
                                            std::pair{2, PicturePlacement::Tiled},
                                            std::pair{5, PicturePlacement::Centered}}) {
        options.placementIndex = style;
        const SaverBackground background = ChooseSaverBackground(options);
        ASSERT_TRUE(background.picture) << style;
        EXPECT_FALSE(background.gradientShown);
        EXPECT_EQ(background.placement, placement) << style;
    }
    options.placementIndex = 0;
    OwnCanvas canvas(5, 4);
    PaintSaverBackground(ChooseSaverBackground(options), canvas.canvas);
    // The 3x2 picture is offset by (1,1) on the 5x4 canvas, and the black window colour shows
    // around it.
    EXPECT_EQ(canvas.at(0, 0), 0u);  // window colour black around the centred picture
    EXPECT_EQ(canvas.at(1, 1), PatternColour(0, 0));
}

TEST_F(SaverBackgroundChoice, MissingOrUnreadablePictureGivesBlackAndTheDesignedPanel)
{
    test::WriteBytes(folder.file("broken.jpg"), "not a picture");
    options.backgroundKind = 3;
    // A missing file, an unreadable file, a directory and an empty path all give the same
    // fallback.
    for (const std::string& path : {folder.file("missing.jpg"), folder.file("broken.jpg"), folder.path(), std::string()}) {
        options.picturePath = path;
        const SaverBackground background = ChooseSaverBackground(options);
        EXPECT_EQ(background.windowColour, 0u) << path;
        EXPECT_TRUE(background.panelVisible);
        EXPECT_TRUE(background.gradientShown);
        EXPECT_FALSE(background.picture);
        EXPECT_EQ(background.shape, GradientShape::HorizontalEnd);
        EXPECT_EQ(background.gradientStart, ColorToRgb(0xFF00001A));
        EXPECT_EQ(background.gradientEnd, ColorToRgb(0xFF000002));
    }
}

TEST_F(SaverBackgroundChoice, OtherKindsKeepTheDesignedPanel)
{
    // Kinds other than those tested above, including negative ones, keep the designed panel with
    // its HorizontalEnd gradient.
    for (const int kind : {0, 4, -2}) {
        options.backgroundKind = kind;
        const SaverBackground background = ChooseSaverBackground(options);
        const SaverBackground designed = DesignedSaverBackground();
        EXPECT_TRUE(background.panelVisible);
        EXPECT_EQ(background.gradientStart, designed.gradientStart);
        EXPECT_EQ(background.gradientEnd, designed.gradientEnd);
        EXPECT_EQ(background.shape, GradientShape::HorizontalEnd);
    }
}

TEST(SlidePicture, BmpIsStretchedIntoItsRectangleAndCutAtTheEdges)
{
    test::TempFolder folder;
    // 0x0000C8 sets only the red byte, and the upper-case .BMP name is still read as a bitmap.
    WriteBmpFile(Solid(4, 2, 0x0000C8), folder.file("red.BMP"));
    const SlidePicture picture(folder.file("red.BMP"));
    EXPECT_EQ(picture.width(), 4);
    EXPECT_EQ(picture.height(), 2);

    OwnCanvas canvas(10, 8);
    // The 6x4 rectangle at (-2,5) covers x from -2 to 3 and y from 5 to 8. Only x 0 to 3 and y 5
    // to 7 lie on the 10x8 canvas. The rest is cut off, not wrapped.
    picture.drawStretched(canvas.canvas, SlideRect{-2, 5, 6, 4});
    for (int y = 0; y < 8; ++y) {
        for (int x = 0; x < 10; ++x) {
            const bool inside = x < 4 && y >= 5;
            ASSERT_EQ(canvas.at(x, y), inside ? 0x0000C8u : 0x123456u) << x << "," << y;
        }
    }
    // A rectangle of zero width draws nothing.
    picture.drawStretched(canvas.canvas, SlideRect{0, 0, 0, 5});  // nothing to draw
    EXPECT_EQ(canvas.at(0, 0), 0x123456u);
}

TEST(SlidePicture, JpegIsMeasuredFirstAndDecodedWhenDrawn)
{
    test::TempFolder folder;
    // Quality 95 keeps the solid colour within the tolerance of 3 per channel checked below.
    EncodeJpegFile(Solid(64, 48, 0x00C08040), folder.file("photo.jpg"), 95);
    const SlidePicture picture(folder.file("photo.jpg"));
    EXPECT_EQ(picture.width(), 64);
    EXPECT_EQ(picture.height(), 48);
    OwnCanvas canvas(20, 20);
    // The rectangle covers x 5 to 14 and y 5 to 12. Column 4, column 15 and row 13 are the first
    // pixels outside it, so they must keep the marker.
    picture.drawStretched(canvas.canvas, SlideRect{5, 5, 10, 8});
    const std::uint32_t inside = canvas.at(9, 9);
    EXPECT_NEAR(static_cast<int>(inside & 0xFF), 0x40, 3);
    EXPECT_NEAR(static_cast<int>((inside >> 8) & 0xFF), 0x80, 3);
    EXPECT_NEAR(static_cast<int>(inside >> 16), 0xC0, 3);
    EXPECT_EQ(canvas.at(4, 9), 0x123456u);
    EXPECT_EQ(canvas.at(15, 9), 0x123456u);
    EXPECT_EQ(canvas.at(9, 13), 0x123456u);
}

TEST(SlidePicture, MissingAndDamagedFilesThrow)
{
    test::TempFolder folder;
    test::WriteBytes(folder.file("damaged.jpg"), "\xFF\xD8\xFF garbage");
    test::WriteBytes(folder.file("damaged.bmp"), "BM garbage");
    // The constructor itself throws PictureError, for a missing file as for a damaged one of
    // either type.
    EXPECT_THROW(SlidePicture(folder.file("missing.jpg")), PictureError);
    EXPECT_THROW(SlidePicture(folder.file("damaged.jpg")), PictureError);
    EXPECT_THROW(SlidePicture(folder.file("damaged.bmp")), PictureError);
}

} // namespace
} // namespace palvina
