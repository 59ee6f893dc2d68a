#pragma once

#include "compose/Bitmap.h"
#include "saver/rules/PixelCanvas.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

namespace palvina {

struct SlideshowOptions;

// The shapes of the background panel's gradient, numbered as B_ComGradient numbers them (the
// names in alphabetical order). t = 0 shows the start colour, t = 1 the end colour:
//   HorizontalEnd     horizontal bands, start at the top, end at the bottom
//   HorizontalCenter  horizontal bands, start at the top and bottom edges, end along the middle
//   VerticalEnd       vertical bands, start at the left, end at the right
//   VerticalCenter    vertical bands, start at the left and right edges, end down the middle
//   DiagonalDown      diagonal bands, start at the top-left corner, end at the bottom-right
//   DiagonalUp        diagonal bands, start at the bottom-left corner, end at the top-right
//   BigSquareBox      nested rectangles of the window's proportions: start at all four edges,
//                     end at the centre
//   SquareBox         nested squares around the centre, reaching the nearer pair of edges;
//                     beyond them the start colour
//   HorizontalBox     nested rectangles around a horizontal line through the centre (as long
//                     as the width exceeds the height), reaching all four edges
//   VerticalBox       the same around a vertical line (as long as the height exceeds the width)
enum class GradientShape {
    BigSquareBox,
    DiagonalDown,
    DiagonalUp,
    HorizontalBox,
    HorizontalCenter,
    HorizontalEnd,
    SquareBox,
    VerticalBox,
    VerticalCenter,
    VerticalEnd,
};

// The shape for B_ComGradient 0..9; nullopt for other values.
std::optional<GradientShape> GradientShapeFromIndex(int index);

// Fills the canvas with the gradient from `startRgb` to `endRgb` (0x00BBGGRR), measured at the
// pixel centres.
void FillGradientShape(const PixelCanvas& canvas, GradientShape shape, std::uint32_t startRgb, std::uint32_t endRgb);

// Placement of the background picture (B_ComImgStyle).
enum class PicturePlacement {
    Centered,   // own size, centred; cut where it is larger than the canvas
    Stretched,  // smoothly stretched over the whole canvas
    Tiled,      // repeated at its own size from the top-left corner
};

// Draws the picture (24 or 32 bits) onto the canvas; with Centered the rest stays as it was.
void DrawPlacedPicture(const PixelCanvas& canvas, const Bitmap& picture, PicturePlacement placement);

// What the slideshow's window shows behind the pictures: the window colour, and over it the
// background panel (when visible) with its gradient or its picture.
struct SaverBackground {
    std::uint32_t windowColour = 0x000000;  // RGB 0x00BBGGRR
    bool panelVisible = true;
    bool gradientShown = true;
    std::uint32_t gradientStart = 0;  // RGB
    std::uint32_t gradientEnd = 0;    // RGB
    GradientShape shape = GradientShape::HorizontalEnd;
    std::shared_ptr<const Bitmap> picture;  // shown when not null
    PicturePlacement placement = PicturePlacement::Centered;
};

// The panel as designed: a gradient from the system colour COLOR_HOTLIGHT to COLOR_ACTIVECAPTION
// with its bands horizontal from the top; no picture.
SaverBackground DesignedSaverBackground();

// The background that the options choose (B_RadioIndex and the keys it names). With
// B_RadioIndex 3 the picture B_EdtPic is loaded here; a missing file, and also one that cannot
// be decoded, gives a black window with the designed panel.
SaverBackground ChooseSaverBackground(const SlideshowOptions& options);

// Paints the background over the whole canvas.
void PaintSaverBackground(const SaverBackground& background, const PixelCanvas& canvas);

} // namespace palvina
