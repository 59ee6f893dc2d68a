// The skinned frame of the player's secondary windows: title band, side strips, bottom band,
// their cut corners, the close button and the generic dialog button.
#pragma once

#include "SkinCanvas.h"

namespace palvina::skins {

// The dialogs' own background colour, on which the generic button's corners are blended.
inline const QColor kDialogBackground{239, 239, 239};

// Adds every Frame/ picture.
void AddFrameSkins(SkinSet& set);

} // namespace palvina::skins
