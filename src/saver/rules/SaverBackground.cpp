/*
 * Turns the slideshow options into a SaverBackground and paints one onto a PixelCanvas.
 * ChooseSaverBackground starts from the designed gradient and overrides only the fields the chosen
 * kind sets; PaintSaverBackground fills the window colour, then lays the gradient and the picture
 * over it. A gradient gives each pixel a position from 0 to kSteps, worked out per shape, and
 * looks it up in a table of blended colours.
 */
#include "saver/rules/SaverBackground.h"

#include "compose/PictureLoad.h"
#include "compose/Resampler.h"
#include "files/ColorText.h"
#include "files/Errors.h"
#include "files/PathChecks.h"
#include "saver/rules/SlideshowOptions.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <vector>

namespace palvina {

namespace {

// Gradient positions run from 0 (start colour) to kSteps (end colour).
constexpr int kSteps = 1024;

constexpr std::uint32_t kSystemColour = 0xFF000000;
constexpr std::uint32_t kColourActiveCaption = kSystemColour + 2;
constexpr std::uint32_t kColourHotLight = kSystemColour + 26;

// Position along [0, size) of each pixel centre, 0..kSteps: (2i + 1) / (2 size).
std::vector<int> Ramp(int size)
{
    // Pixel centres keep the ends from being reached exactly: size 4 gives 128, 384, 640, 896 and
    // size 1 gives 512.
    std::vector<int> ramp(static_cast<std::size_t>(size));
    for (int i = 0; i < size; ++i) {
        ramp[static_cast<std::size_t>(i)] =
            static_cast<int>((static_cast<long long>(2 * i + 1) * kSteps) / (2LL * size));
    }
    return ramp;
}

// Distance of each pixel centre from the middle, in half pixels: |2i + 1 - size|.
std::vector<int> HalfPixelDistance(int size)
{
    // Half pixels keep even and odd sizes in integers: size 4 gives 3, 1, 1, 3 and size 5 gives 4,
    // 2, 0, 2, 4.
    std::vector<int> distance(static_cast<std::size_t>(size));
    for (int i = 0; i < size; ++i) {
        distance[static_cast<std::size_t>(i)] = std::abs(2 * i + 1 - size);
    }
    return distance;
}

// distance / scale as 0..kSteps, held at kSteps.
int Fraction(long long distance, long long scale)
{
    // A zero or negative scale counts as the full distance.
    if (scale <= 0) {
        return kSteps;
    }
    // Holding at kSteps keeps every lookup within the table's kSteps + 1 entries.
    return static_cast<int>(std::min<long long>(kSteps, distance * kSteps / scale));
}

std::vector<std::uint32_t> ColourTable(std::uint32_t start, std::uint32_t end)
{
    std::vector<std::uint32_t> table(kSteps + 1);
    for (int t = 0; t <= kSteps; ++t) {
        std::uint32_t rgb = 0;
        for (const int shift : {0, 8, 16}) {
            const int a = static_cast<int>((start >> shift) & 0xFF);
            const int b = static_cast<int>((end >> shift) & 0xFF);
            // Rounded linear blend per channel, so entry 0 is exactly start and entry kSteps
            // exactly end; a channel from 0 to 255 at t = 512 gives (255 * 512 + 512) / 1024 =
            // 128.
            const int value = (a * (kSteps - t) + b * t + kSteps / 2) / kSteps;
            rgb |= static_cast<std::uint32_t>(value) << shift;
        }
        table[static_cast<std::size_t>(t)] = CanvasWord(rgb);
    }
    return table;
}

// Rows whose colour depends on y only: one colour per row.
void FillByRow(const PixelCanvas& canvas, const std::vector<std::uint32_t>& table, const std::vector<int>& rowT)
{
    for (int y = 0; y < canvas.height; ++y) {
        std::uint8_t* row = canvas.row(y);
        const std::uint32_t word = table[static_cast<std::size_t>(rowT[static_cast<std::size_t>(y)])];
        for (int x = 0; x < canvas.width; ++x) {
            StoreCanvasWord(row + static_cast<std::size_t>(x) * 4, word);
        }
    }
}

template <typename PositionOf>
void FillByPixel(const PixelCanvas& canvas, const std::vector<std::uint32_t>& table, PositionOf position)
{
    for (int y = 0; y < canvas.height; ++y) {
        std::uint8_t* row = canvas.row(y);
        for (int x = 0; x < canvas.width; ++x) {
            StoreCanvasWord(row + static_cast<std::size_t>(x) * 4, table[static_cast<std::size_t>(position(x, y))]);
        }
    }
}

// The picture in 24 bits: itself, or a converted copy kept in `storage`.
const Bitmap& AsBgr24(const Bitmap& picture, Bitmap& storage)
{
    // The returned reference points at either picture or storage, so storage must outlive its use.
    if (picture.format() == PixelFormat::Bgr24) {
        return picture;
    }
    storage = picture;
    storage.setFormat(PixelFormat::Bgr24);
    return storage;
}

void DrawCentered(const PixelCanvas& canvas, const Bitmap& picture)
{
    // When the picture is larger, top goes negative and drawing starts at picture row -top: canvas
    // 100 high and picture 140 high give top -20, so picture rows 20 to 119 fill canvas rows 0 to
    // 99.
    const int left = (canvas.width - picture.width()) / 2;
    const int top = (canvas.height - picture.height()) / 2;
    for (int y = std::max(0, -top); y < picture.height() && top + y < canvas.height; ++y) {
        WriteBgrRow(canvas, left, top + y, picture.row(y), picture.width());
    }
}

void DrawTiled(const PixelCanvas& canvas, const Bitmap& picture)
{
    // Tiles start at the top-left corner: canvas row y takes picture row y mod height, repeated
    // every picture width, the last copy cut by WriteBgrRow.
    for (int y = 0; y < canvas.height; ++y) {
        const std::uint8_t* row = picture.row(y % picture.height());
        for (int x = 0; x < canvas.width; x += picture.width()) {
            WriteBgrRow(canvas, x, y, row, picture.width());
        }
    }
}

void DrawStretched(const PixelCanvas& canvas, const Bitmap& picture)
{
    // The sink is made at the canvas size, told the picture size by begin and fed every picture
    // row; each row it hands back is written across the full width at its y.
    StretchSink sink(canvas.width, canvas.height,
                     [&](int y, const std::uint8_t* bgr) { WriteBgrRow(canvas, 0, y, bgr, canvas.width); });
    sink.begin(picture.width(), picture.height());
    for (int y = 0; y < picture.height(); ++y) {
        sink.row(picture.row(y));
    }
}

} // namespace

std::optional<GradientShape> GradientShapeFromIndex(int index)
{
    // Indexes 0 up to the value of VerticalEnd are cast straight to the enum, so gradientIndex
    // follows the enumerators' order.
    if (index < 0 || index > static_cast<int>(GradientShape::VerticalEnd)) {
        return std::nullopt;
    }
    return static_cast<GradientShape>(index);
}

void FillGradientShape(const PixelCanvas& canvas, GradientShape shape, std::uint32_t startRgb, std::uint32_t endRgb)
{
    if (canvas.empty()) {
        return;
    }
    const std::vector<std::uint32_t> table = ColourTable(startRgb, endRgb);
    const int w = canvas.width;
    const int h = canvas.height;
    const std::vector<int> dx = HalfPixelDistance(w);
    const std::vector<int> dy = HalfPixelDistance(h);
    const auto at = [](const std::vector<int>& v, int i) { return v[static_cast<std::size_t>(i)]; };

    switch (shape) {
    case GradientShape::HorizontalEnd:
        // Colour by row alone: the top row is near the start colour and the bottom row near the
        // end colour.
        FillByRow(canvas, table, Ramp(h));
        return;
    case GradientShape::HorizontalCenter: {
        std::vector<int> rowT(static_cast<std::size_t>(h));
        for (int y = 0; y < h; ++y) {
            // Centre rows approach the end colour: h = 4 gives distances 3, 1, 1, 3 and positions
            // 256, 768, 768, 256.
            rowT[static_cast<std::size_t>(y)] = kSteps - Fraction(at(dy, y), h);
        }
        FillByRow(canvas, table, rowT);
        return;
    }
    case GradientShape::VerticalEnd: {
        const std::vector<int> ramp = Ramp(w);
        FillByPixel(canvas, table, [&](int x, int) { return at(ramp, x); });
        return;
    }
    case GradientShape::VerticalCenter:
        FillByPixel(canvas, table, [&](int x, int) { return kSteps - Fraction(at(dx, x), w); });
        return;
    case GradientShape::DiagonalDown: {
        const std::vector<int> across = Ramp(w);
        const std::vector<int> down = Ramp(h);
        // Averaging the two ramps runs the gradient from the top-left corner to the bottom-right.
        FillByPixel(canvas, table, [&](int x, int y) { return (at(across, x) + at(down, y)) / 2; });
        return;
    }
    case GradientShape::DiagonalUp: {
        const std::vector<int> across = Ramp(w);
        const std::vector<int> down = Ramp(h);
        // The row ramp is read bottom-up, so the gradient runs from the bottom-left corner to the
        // top-right.
        FillByPixel(canvas, table, [&](int x, int y) { return (at(across, x) + at(down, h - 1 - y)) / 2; });
        return;
    }
    case GradientShape::BigSquareBox:
        FillByPixel(canvas, table, [&](int x, int y) {
            // Each axis is scaled by its own size and the larger fraction wins, so the contours
            // are rectangles of the canvas's shape.
            return kSteps - std::max(Fraction(at(dx, x), w), Fraction(at(dy, y), h));
        });
        return;
    case GradientShape::SquareBox: {
        // Both distances are scaled by the shorter side, so the contours are squares; with w = 8
        // and h = 4, column 0 has distance 7, held at 1024, so position 0: the start colour.
        const int side = std::min(w, h);
        FillByPixel(canvas, table,
                    [&](int x, int y) { return kSteps - Fraction(std::max(at(dx, x), at(dy, y)), side); });
        return;
    }
    case GradientShape::HorizontalBox: {
        // Horizontal distance counts only beyond a central band: w = 8 and h = 4 give columns 3,
        // 1, 0, 0, 0, 0, 1, 3, matching rows 3, 1, 1, 3, so every border pixel gets position 256.
        const int line = std::max(0, w - h);  // half pixels of the centre line on each side
        FillByPixel(canvas, table, [&](int x, int y) {
            return kSteps - Fraction(std::max(at(dy, y), std::max(0, at(dx, x) - line)), h);
        });
        return;
    }
    case GradientShape::VerticalBox: {
        // The same box upright: vertical distance counts only beyond a band of h - w half pixels,
        // scaled by w.
        const int line = std::max(0, h - w);
        FillByPixel(canvas, table, [&](int x, int y) {
            return kSteps - Fraction(std::max(at(dx, x), std::max(0, at(dy, y) - line)), w);
        });
        return;
    }
    }
}

void DrawPlacedPicture(const PixelCanvas& canvas, const Bitmap& picture, PicturePlacement placement)
{
    if (canvas.empty() || picture.empty()) {
        return;
    }
    // Declared here so a converted copy outlives the draw below.
    Bitmap storage;
    const Bitmap& bgr = AsBgr24(picture, storage);
    switch (placement) {
    case PicturePlacement::Centered:
        DrawCentered(canvas, bgr);
        return;
    case PicturePlacement::Stretched:
        DrawStretched(canvas, bgr);
        return;
    case PicturePlacement::Tiled:
        DrawTiled(canvas, bgr);
        return;
    }
}

SaverBackground DesignedSaverBackground()
{
    // ChooseSaverBackground replaces only the fields its kind sets on this default.
    SaverBackground background;
    background.gradientStart = ColorToRgb(kColourHotLight);
    background.gradientEnd = ColorToRgb(kColourActiveCaption);
    background.shape = GradientShape::HorizontalEnd;
    return background;
}

SaverBackground ChooseSaverBackground(const SlideshowOptions& options)
{
    SaverBackground background = DesignedSaverBackground();
    // Any kind other than 1, 2 or 3 keeps the designed background.
    switch (options.backgroundKind) {
    case 1:
        background.panelVisible = false;
        background.windowColour = ColorToRgb(options.solidColour);
        break;
    case 2:
        background.gradientStart = ColorToRgb(options.gradientFrom);
        background.gradientEnd = ColorToRgb(options.gradientTo);
        // An index outside the enum keeps the designed HorizontalEnd shape.
        if (const auto shape = GradientShapeFromIndex(options.gradientIndex)) {
            background.shape = *shape;
        }
        break;
    case 3: {
        std::shared_ptr<Bitmap> picture;
        if (RegularFileExists(options.picturePath)) {
            try {
                // Only PictureError is caught here; an unreadable file is handled like a missing
                // one.
                picture = std::make_shared<Bitmap>(LoadBmpOrJpeg(options.picturePath));
            } catch (const PictureError&) {
                picture.reset();  // unreadable: treated as missing
            }
        }
        if (!picture) {
            // Without a picture the window colour turns black while the gradient fields stay as
            // set so far.
            background.windowColour = 0x000000;
            break;
        }
        background.gradientShown = false;
        background.picture = std::move(picture);
        // placementIndex 1 stretches, 2 tiles, and any other value centres.
        background.placement = options.placementIndex == 1   ? PicturePlacement::Stretched
                               : options.placementIndex == 2 ? PicturePlacement::Tiled
                                                          : PicturePlacement::Centered;
        break;
    }
    default:
        break;
    }
    return background;
}

void PaintSaverBackground(const SaverBackground& background, const PixelCanvas& canvas)
{
    // Filled first, so anything neither gradient nor picture covers, such as margins round a
    // smaller centred picture, shows windowColour.
    FillCanvas(canvas, background.windowColour);
    if (!background.panelVisible) {
        return;
    }
    if (background.gradientShown) {
        FillGradientShape(canvas, background.shape, background.gradientStart, background.gradientEnd);
    }
    if (background.picture) {
        DrawPlacedPicture(canvas, *background.picture, background.placement);
    }
}

} // namespace palvina
