#pragma once

#include "transitions/TransitionEffect.h"

#include <memory>

namespace palvina {

// The families of styles, each made by one factory from a variant and one whole-number
// parameter (a band count, a block size, a corner ...). StyleTable.cpp maps the style numbers.

enum class WipeVariant {
    LeftToRight, RightToLeft, TopToBottom, BottomToTop,
    TopLeftToBottomRight, TopRightToBottomLeft, BottomLeftToTopRight, BottomRightToTopLeft,
    OutFromVerticalCentre, InToVerticalCentre, OutFromHorizontalCentre, InToHorizontalCentre,
    OutFromDiagonal, OutFromAntiDiagonal, WaveLeftToRight, WaveTopToBottom,
    ZigzagLeftToRight, ZigzagTopToBottom,
};

// Directions of the slide family: the side or corner the moving picture comes from (or, for
// uncovering, goes to).
enum class Side { Left, Right, Top, Bottom, TopLeft, TopRight, BottomLeft, BottomRight };

enum class SlideVariant {
    SlideIn,        // the new picture slides in over the old one from `Side`
    Push,           // the new picture pushes the old one out
    Uncover,        // the old picture slides away towards `Side`
    DoorsOpenHorizontal, DoorsCloseHorizontal, DoorsOpenVertical, DoorsCloseVertical,
    CombHorizontal, // bands of the new picture slide in from alternate sides
    CombVertical,
    StaggerHorizontal, // bands slide in one after another
    StaggerVertical,
};

enum class BlindsVariant {
    Down, Up, Right, Left, OpenHorizontal, OpenVertical,
    CheckerAcross, CheckerDown, CheckerFade, GridClosing, Diagonal,
};

enum class DissolveVariant {
    Pixels, Soft, Blocks, HorizontalLines, VerticalLines, Clouds, Rain, Streaks,
    NoisyLeftToRight, NoisyTopToBottom, Sparkle, DarkFirst, BrightFirst,
};

enum class IrisVariant {
    CircleOut, CircleIn, DiamondOut, DiamondIn, BoxOut, BoxIn, EllipseOut, CrossOut, CrossIn,
    StarOut, StarIn, HeartOut, TriangleOut, CornerCircles, CircleGrid, DiamondGrid, Rings, EyeOpen,
};

enum class ClockVariant {
    Clockwise, CounterClockwise, // parameter: start angle in degrees, 0 = 12 o'clock, clockwise
    DoubleClockwise, DoubleCounterClockwise, FanTop, FanBottom,
    Pinwheel, PinwheelReverse, // parameter: blades
    CornerTopLeft, CornerBottomRight, Spiral, Sunburst, WedgeTop, WedgeBottom,
};

enum class ZoomVariant {
    In, Out, InFromCorner, OutToCorner, StretchHorizontal, StretchVertical, StretchFrom, Squeeze,
};

enum class FadeVariant { Cross, ThroughBlack, ThroughWhite, Pixelate };

enum class BlocksVariant {
    Rows, Snake, ColumnSnake, SpiralIn, SpiralOut, Diagonal, FromCentre, GrowDiagonal, GrowRandom, Bricks,
};

std::unique_ptr<TransitionEffect> MakeWipe(WipeVariant variant, int width, int height);
std::unique_ptr<TransitionEffect> MakeSlide(SlideVariant variant, int parameter, int width, int height);
std::unique_ptr<TransitionEffect> MakeBlinds(BlindsVariant variant, int bands, int width, int height);
std::unique_ptr<TransitionEffect> MakeDissolve(DissolveVariant variant, int parameter, int width, int height);
std::unique_ptr<TransitionEffect> MakeIris(IrisVariant variant, int width, int height);
std::unique_ptr<TransitionEffect> MakeClockWipe(ClockVariant variant, int parameter, int width, int height);
std::unique_ptr<TransitionEffect> MakeZoom(ZoomVariant variant, int parameter, int width, int height);
std::unique_ptr<TransitionEffect> MakeFade(FadeVariant variant, int width, int height);
std::unique_ptr<TransitionEffect> MakeBlocks(BlocksVariant variant, int width, int height);

// A length given for a 1080-row screen, scaled to a frame of `height` rows (at least 1).
int ScaledLength(int lengthAt1080, int height);

} // namespace palvina
