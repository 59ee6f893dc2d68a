/*
 * Holds the fixed list of transition styles and turns a style number into an effect. Each
 * StyleEntry records a family, a variant stored as an int, one int parameter, a kind and a display
 * name. The small constexpr helpers fill these in per family, so the table reads one style per
 * line. The public lookups clamp the style number first, so any int selects an entry. MakeEffect
 * dispatches on the family to that family's factory and falls back to a cross fade when the
 * factory returns null.
 */
#include "transitions/StyleTable.h"

#include <algorithm>
#include <array>

namespace palvina {

namespace {

using K = TransitionStyleKind;

// Wipes take no parameter and change pixels in place.
constexpr StyleEntry Wipe(WipeVariant v, const char* name)
{
    return {Family::Wipe, static_cast<int>(v), 0, K::InPlace, name};
}
// Slides are marked Moving. The parameter is passed unchanged to MakeSlide, which reads it both as
// a Side index and as a band count.
constexpr StyleEntry Slide(SlideVariant v, int parameter, const char* name)
{
    return {Family::Slide, static_cast<int>(v), parameter, K::Moving, name};
}
// Stores a Side as its int value, which lets a table line name a Side directly. MakeSlide clamps
// it to 0..7 and casts it back.
constexpr StyleEntry Slide(SlideVariant v, Side side, const char* name)
{
    return Slide(v, static_cast<int>(side), name);
}
// bands is stored as the parameter and passed to MakeBlinds.
constexpr StyleEntry Blinds(BlindsVariant v, int bands, const char* name)
{
    return {Family::Blinds, static_cast<int>(v), bands, K::InPlace, name};
}
// The parameter is passed unchanged to MakeDissolve.
constexpr StyleEntry Dissolve(DissolveVariant v, int parameter, const char* name)
{
    return {Family::Dissolve, static_cast<int>(v), parameter, K::InPlace, name};
}
// Irises take no parameter, and MakeIris is called without one.
constexpr StyleEntry Iris(IrisVariant v, const char* name)
{
    return {Family::Iris, static_cast<int>(v), 0, K::InPlace, name};
}
// Clock wipes pass their parameter unchanged to MakeClockWipe.
constexpr StyleEntry Clock(ClockVariant v, int parameter, const char* name)
{
    return {Family::Clock, static_cast<int>(v), parameter, K::InPlace, name};
}
// Zooms are Moving, like slides. The Side overload below stores a side or corner as its int value
// for MakeZoom.
constexpr StyleEntry Zoom(ZoomVariant v, int parameter, const char* name)
{
    return {Family::Zoom, static_cast<int>(v), parameter, K::Moving, name};
}
constexpr StyleEntry Zoom(ZoomVariant v, Side side, const char* name)
{
    return Zoom(v, static_cast<int>(side), name);
}
// Fades are the only family whose kind is chosen per entry. The cross fade stays InPlace, the
// through-black and through-white fades have kinds of their own, and pixelate is Moving.
constexpr StyleEntry Fade(FadeVariant v, K kind, const char* name)
{
    return {Family::Fade, static_cast<int>(v), 0, kind, name};
}
// Blocks take no parameter.
constexpr StyleEntry Blocks(BlocksVariant v, const char* name)
{
    return {Family::Blocks, static_cast<int>(v), 0, K::InPlace, name};
}

using WV = WipeVariant;
using SV = SlideVariant;
using BV = BlindsVariant;
using DV = DissolveVariant;
using IV = IrisVariant;
using CV = ClockVariant;
using ZV = ZoomVariant;
using FV = FadeVariant;
using KV = BlocksVariant;

// An entry's position gives its meaning: style n is entry n - 1, so inserting or reordering
// entries renumbers every later style. The section comments give the style numbers of each group.
// An initializer with more entries than kTransitionStyleCount does not compile.
constexpr std::array<StyleEntry, kTransitionStyleCount> kStyles = {{
    // 1-18 wipes
    Wipe(WV::LeftToRight, "wipe left to right"),
    Wipe(WV::RightToLeft, "wipe right to left"),
    Wipe(WV::TopToBottom, "wipe top to bottom"),
    Wipe(WV::BottomToTop, "wipe bottom to top"),
    Wipe(WV::TopLeftToBottomRight, "wipe diagonal from top left"),
    Wipe(WV::TopRightToBottomLeft, "wipe diagonal from top right"),
    Wipe(WV::BottomLeftToTopRight, "wipe diagonal from bottom left"),
    Wipe(WV::BottomRightToTopLeft, "wipe diagonal from bottom right"),
    Wipe(WV::OutFromVerticalCentre, "wipe out from vertical centre"),
    Wipe(WV::InToVerticalCentre, "wipe in to vertical centre"),
    Wipe(WV::OutFromHorizontalCentre, "wipe out from horizontal centre"),
    Wipe(WV::InToHorizontalCentre, "wipe in to horizontal centre"),
    Wipe(WV::OutFromDiagonal, "wipe out from diagonal"),
    Wipe(WV::OutFromAntiDiagonal, "wipe out from anti-diagonal"),
    Wipe(WV::WaveLeftToRight, "wave wipe left to right"),
    Wipe(WV::WaveTopToBottom, "wave wipe top to bottom"),
    Wipe(WV::ZigzagLeftToRight, "zigzag wipe left to right"),
    Wipe(WV::ZigzagTopToBottom, "zigzag wipe top to bottom"),
    // 19-46 slides, pushes, uncovers, doors, combs
    Slide(SV::SlideIn, Side::Left, "slide in from left"),
    Slide(SV::SlideIn, Side::Right, "slide in from right"),
    Slide(SV::SlideIn, Side::Top, "slide in from top"),
    Slide(SV::SlideIn, Side::Bottom, "slide in from bottom"),
    Slide(SV::SlideIn, Side::TopLeft, "slide in from top left"),
    Slide(SV::SlideIn, Side::TopRight, "slide in from top right"),
    Slide(SV::SlideIn, Side::BottomLeft, "slide in from bottom left"),
    Slide(SV::SlideIn, Side::BottomRight, "slide in from bottom right"),
    Slide(SV::Push, Side::Left, "push from left"),
    Slide(SV::Push, Side::Right, "push from right"),
    Slide(SV::Push, Side::Top, "push from top"),
    Slide(SV::Push, Side::Bottom, "push from bottom"),
    Slide(SV::Uncover, Side::Left, "uncover to left"),
    Slide(SV::Uncover, Side::Right, "uncover to right"),
    Slide(SV::Uncover, Side::Top, "uncover to top"),
    Slide(SV::Uncover, Side::Bottom, "uncover to bottom"),
    Slide(SV::Uncover, Side::TopLeft, "uncover to top left"),
    Slide(SV::Uncover, Side::TopRight, "uncover to top right"),
    Slide(SV::Uncover, Side::BottomLeft, "uncover to bottom left"),
    Slide(SV::Uncover, Side::BottomRight, "uncover to bottom right"),
    Slide(SV::DoorsOpenHorizontal, 0, "doors open sideways"),
    Slide(SV::DoorsCloseHorizontal, 0, "doors close sideways"),
    Slide(SV::DoorsOpenVertical, 0, "doors open up and down"),
    Slide(SV::DoorsCloseVertical, 0, "doors close up and down"),
    Slide(SV::CombHorizontal, 12, "comb horizontal"),
    Slide(SV::CombVertical, 16, "comb vertical"),
    Slide(SV::StaggerHorizontal, 8, "staggered bands from left"),
    Slide(SV::StaggerVertical, 10, "staggered bands from top"),
    // 47-65 blinds and checkerboards
    Blinds(BV::Down, 4, "blinds down, 4 bands"),
    Blinds(BV::Down, 8, "blinds down, 8 bands"),
    Blinds(BV::Down, 16, "blinds down, 16 bands"),
    Blinds(BV::Up, 8, "blinds up, 8 bands"),
    Blinds(BV::Right, 4, "blinds right, 4 bands"),
    Blinds(BV::Right, 8, "blinds right, 8 bands"),
    Blinds(BV::Right, 16, "blinds right, 16 bands"),
    Blinds(BV::Left, 8, "blinds left, 8 bands"),
    Blinds(BV::OpenHorizontal, 6, "blinds opening, 6 horizontal bands"),
    Blinds(BV::OpenHorizontal, 12, "blinds opening, 12 horizontal bands"),
    Blinds(BV::OpenVertical, 6, "blinds opening, 6 vertical bands"),
    Blinds(BV::OpenVertical, 12, "blinds opening, 12 vertical bands"),
    Blinds(BV::CheckerAcross, 8, "checkerboard across, 8 rows"),
    Blinds(BV::CheckerAcross, 16, "checkerboard across, 16 rows"),
    Blinds(BV::CheckerDown, 8, "checkerboard down, 8 rows"),
    Blinds(BV::CheckerDown, 16, "checkerboard down, 16 rows"),
    Blinds(BV::CheckerFade, 8, "checkerboard fade"),
    Blinds(BV::GridClosing, 6, "grid of closing windows"),
    Blinds(BV::Diagonal, 10, "diagonal blinds"),
    // 66-81 dissolves
    Dissolve(DV::Pixels, 1, "dissolve pixels"),
    Dissolve(DV::Soft, 1, "soft dissolve"),
    Dissolve(DV::Blocks, 8, "dissolve small blocks"),
    Dissolve(DV::Blocks, 24, "dissolve blocks"),
    Dissolve(DV::Blocks, 64, "dissolve large blocks"),
    Dissolve(DV::HorizontalLines, 2, "random horizontal lines"),
    Dissolve(DV::VerticalLines, 2, "random vertical lines"),
    Dissolve(DV::Clouds, 90, "clouds"),
    Dissolve(DV::Clouds, 360, "large clouds"),
    Dissolve(DV::Rain, 16, "rain"),
    Dissolve(DV::Streaks, 8, "streaks from left"),
    Dissolve(DV::NoisyLeftToRight, 1, "sparkling wipe left to right"),
    Dissolve(DV::NoisyTopToBottom, 1, "sparkling wipe top to bottom"),
    Dissolve(DV::Sparkle, 1, "sparkling iris"),
    Dissolve(DV::DarkFirst, 0, "dark parts first"),
    Dissolve(DV::BrightFirst, 0, "bright parts first"),
    // 82-99 irises and shapes
    Iris(IV::CircleOut, "iris circle out"),
    Iris(IV::CircleIn, "iris circle in"),
    Iris(IV::DiamondOut, "iris diamond out"),
    Iris(IV::DiamondIn, "iris diamond in"),
    Iris(IV::BoxOut, "iris box out"),
    Iris(IV::BoxIn, "iris box in"),
    Iris(IV::EllipseOut, "iris ellipse out"),
    Iris(IV::CrossOut, "iris cross out"),
    Iris(IV::CrossIn, "iris cross in"),
    Iris(IV::StarOut, "iris star out"),
    Iris(IV::StarIn, "iris star in"),
    Iris(IV::HeartOut, "iris heart out"),
    Iris(IV::TriangleOut, "iris triangle out"),
    Iris(IV::CornerCircles, "circles from the corners"),
    Iris(IV::CircleGrid, "grid of circles"),
    Iris(IV::DiamondGrid, "grid of diamonds"),
    Iris(IV::Rings, "rings"),
    Iris(IV::EyeOpen, "eye opening"),
    // 100-118 clock wipes
    Clock(CV::Clockwise, 0, "clock wipe from 12"),
    Clock(CV::CounterClockwise, 0, "clock wipe back from 12"),
    Clock(CV::Clockwise, 90, "clock wipe from 3"),
    Clock(CV::Clockwise, 180, "clock wipe from 6"),
    Clock(CV::Clockwise, 270, "clock wipe from 9"),
    Clock(CV::CounterClockwise, 180, "clock wipe back from 6"),
    Clock(CV::DoubleClockwise, 0, "double clock wipe"),
    Clock(CV::DoubleCounterClockwise, 90, "double clock wipe back"),
    Clock(CV::FanTop, 0, "fan from top"),
    Clock(CV::FanBottom, 0, "fan from bottom"),
    Clock(CV::Pinwheel, 4, "pinwheel, 4 blades"),
    Clock(CV::PinwheelReverse, 4, "pinwheel back, 4 blades"),
    Clock(CV::Pinwheel, 8, "pinwheel, 8 blades"),
    Clock(CV::CornerTopLeft, 0, "fan from top left corner"),
    Clock(CV::CornerBottomRight, 0, "fan from bottom right corner"),
    Clock(CV::Spiral, 3, "spiral"),
    Clock(CV::Sunburst, 12, "sunburst"),
    Clock(CV::WedgeTop, 0, "wedge from top"),
    Clock(CV::WedgeBottom, 0, "wedge from bottom"),
    // 119-136 zooms and stretches
    Zoom(ZV::In, 0, "zoom in"),
    Zoom(ZV::Out, 0, "zoom out"),
    Zoom(ZV::InFromCorner, Side::TopLeft, "zoom in from top left"),
    Zoom(ZV::InFromCorner, Side::TopRight, "zoom in from top right"),
    Zoom(ZV::InFromCorner, Side::BottomLeft, "zoom in from bottom left"),
    Zoom(ZV::InFromCorner, Side::BottomRight, "zoom in from bottom right"),
    Zoom(ZV::OutToCorner, Side::TopLeft, "zoom out to top left"),
    Zoom(ZV::OutToCorner, Side::BottomRight, "zoom out to bottom right"),
    Zoom(ZV::StretchHorizontal, 0, "stretch from vertical centre"),
    Zoom(ZV::StretchVertical, 0, "stretch from horizontal centre"),
    Zoom(ZV::StretchFrom, Side::Left, "stretch from left"),
    Zoom(ZV::StretchFrom, Side::Right, "stretch from right"),
    Zoom(ZV::StretchFrom, Side::Top, "stretch from top"),
    Zoom(ZV::StretchFrom, Side::Bottom, "stretch from bottom"),
    Zoom(ZV::Squeeze, Side::Left, "squeeze from left"),
    Zoom(ZV::Squeeze, Side::Right, "squeeze from right"),
    Zoom(ZV::Squeeze, Side::Top, "squeeze from top"),
    Zoom(ZV::Squeeze, Side::Bottom, "squeeze from bottom"),
    // 137-140 fades
    Fade(FV::Cross, K::InPlace, "cross fade"),
    Fade(FV::ThroughBlack, K::ThroughBlack, "fade through black"),
    Fade(FV::ThroughWhite, K::ThroughWhite, "fade through white"),
    Fade(FV::Pixelate, K::Moving, "pixelate"),
    // 141-150 blocks
    Blocks(KV::Rows, "blocks row by row"),
    Blocks(KV::Snake, "blocks snake"),
    Blocks(KV::ColumnSnake, "blocks snake by columns"),
    Blocks(KV::SpiralIn, "blocks spiral in"),
    Blocks(KV::SpiralOut, "blocks spiral out"),
    Blocks(KV::Diagonal, "blocks diagonal"),
    Blocks(KV::FromCentre, "blocks from centre"),
    Blocks(KV::GrowDiagonal, "growing blocks diagonal"),
    Blocks(KV::GrowRandom, "growing blocks random"),
    Blocks(KV::Bricks, "bricks"),
}};

// This array is indexed by the Family value, so its order must follow the enum. The switch in
// MakeFamilyEffect lists the same nine families in this order.
constexpr const char* kFamilyNames[] = {"wipe", "slide", "blinds", "dissolve", "iris",
                                        "clock", "zoom", "fade", "blocks"};

// Casts the stored variant back to the family's enum and calls that family's factory. Only Slide,
// Blinds, Dissolve, Clock and Zoom receive the parameter.
std::unique_ptr<TransitionEffect> MakeFamilyEffect(const StyleEntry& entry, int width, int height)
{
    const int v = entry.variant;
    const int p = entry.parameter;
    switch (entry.family) {
    case Family::Wipe:
        return MakeWipe(static_cast<WipeVariant>(v), width, height);
    case Family::Slide:
        return MakeSlide(static_cast<SlideVariant>(v), p, width, height);
    case Family::Blinds:
        return MakeBlinds(static_cast<BlindsVariant>(v), p, width, height);
    case Family::Dissolve:
        return MakeDissolve(static_cast<DissolveVariant>(v), p, width, height);
    case Family::Iris:
        return MakeIris(static_cast<IrisVariant>(v), width, height);
    case Family::Clock:
        return MakeClockWipe(static_cast<ClockVariant>(v), p, width, height);
    case Family::Zoom:
        return MakeZoom(static_cast<ZoomVariant>(v), p, width, height);
    case Family::Fade:
        return MakeFade(static_cast<FadeVariant>(v), width, height);
    case Family::Blocks:
        return MakeBlocks(static_cast<BlocksVariant>(v), width, height);
    }
    // Reached only for a family value outside the switch. MakeEffect turns the null into a cross
    // fade.
    return nullptr;
}

} // namespace

int ClampStyle(int style)
{
    // Out-of-range numbers go to the nearest end: 0 or a negative number gives style 1, and
    // anything above kTransitionStyleCount gives the last style.
    return std::clamp(style, 1, kTransitionStyleCount);
}

const StyleEntry& StyleEntryOf(int style)
{
    // Style numbers start at 1, so style 1 is kStyles[0]. The clamp keeps the index inside the
    // array.
    return kStyles[static_cast<std::size_t>(ClampStyle(style) - 1)];
}

std::unique_ptr<TransitionEffect> MakeEffect(const StyleEntry& entry, int width, int height)
{
    std::unique_ptr<TransitionEffect> effect = MakeFamilyEffect(entry, width, height);
    // A family factory may return null, as MakeSlide does for an unlisted variant, so a cross fade
    // is built in its place.
    return effect ? std::move(effect) : MakeFade(FadeVariant::Cross, width, height);
}

int ScaledLength(int lengthAt1080, int height)
{
    // Scales a length given for a 1080-row frame to this height, rounded to nearest by adding half
    // of 1080: 10 at height 720 gives (7200 + 540) / 1080 = 7. The result is at least 1, so 8 at
    // height 50 gives 1 rather than 0. The 64-bit arithmetic keeps large products from
    // overflowing.
    return std::max(1, static_cast<int>((static_cast<long long>(lengthAt1080) * height + 540) / 1080));
}

TransitionStyleKind TransitionStyleKindOf(int style)
{
    // Goes through StyleEntryOf, which clamps, so every int maps to some kind.
    return StyleEntryOf(style).kind;
}

const char* TransitionStyleFamily(int style)
{
    // Looks up the family's name in kFamilyNames. The clamp in StyleEntryOf keeps the entry, and
    // so the index, valid.
    return kFamilyNames[static_cast<int>(StyleEntryOf(style).family)];
}

} // namespace palvina
