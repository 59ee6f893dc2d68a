// A review sheet of the whole set: every picture enlarged with its name and size, and mocks of
// the bar, the menu, the frame, the dialogs, the screen saver's window, the chooser and the album
// builder put together from the pictures as the windows will show them.
#pragma once

#include "SkinCanvas.h"

namespace palvina::skins {

QImage ContactSheet(const SkinSet& set);

} // namespace palvina::skins
