// The screen saver's about window: title strip, edge strips, main panel and close button.
#pragma once

#include "SkinCanvas.h"

namespace palvina::skins {

// Adds every Saver/ picture except the logo (see IconSkin).
void AddSaverSkins(SkinSet& set);

} // namespace palvina::skins
