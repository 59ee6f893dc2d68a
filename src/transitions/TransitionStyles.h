#pragma once

namespace palvina {

// How the pixels of a style's frames relate to the two pictures.
enum class TransitionStyleKind {
    InPlace,      // each pixel is the old or new pixel at its place, or a mix between them
    Moving,       // pictures move or scale: pixels come from other places of either picture
    ThroughBlack, // each pixel lies between black and the old or new pixel at its place
    ThroughWhite, // the same towards white
};

// The kind of a style (clamped into 1..kTransitionStyleCount like the renderer does).
TransitionStyleKind TransitionStyleKindOf(int style);

// The family a style belongs to: "wipe", "slide", "blinds", "dissolve", "iris", "clock",
// "zoom", "fade" or "blocks".
const char* TransitionStyleFamily(int style);

} // namespace palvina
