#pragma once

#include "transitions/TransitionFamilies.h"
#include "transitions/TransitionStyles.h"

namespace palvina {

enum class Family { Wipe, Slide, Blinds, Dissolve, Iris, Clock, Zoom, Fade, Blocks };

// One numbered style: its family, the family's variant (as an int of the family's enum), a
// parameter, its kind and its name.
struct StyleEntry {
    Family family;
    int variant;
    int parameter;
    TransitionStyleKind kind;
    const char* name;
};

// The entry of a style number, clamped into 1..kTransitionStyleCount.
const StyleEntry& StyleEntryOf(int style);
int ClampStyle(int style);

std::unique_ptr<TransitionEffect> MakeEffect(const StyleEntry& entry, int width, int height);

} // namespace palvina
