// The program's icon at every size it is shown, and the screen saver's logo (real alpha).
#pragma once

#include "SkinCanvas.h"

class QImage;
class QPainter;

namespace palvina::skins {

// The program icon in a size × size box at the painter's origin: a desktop picture with the
// floating bar at its top edge.
void PaintAppIcon(QPainter& painter, int size);

// Adds Icons/app<size>.png and Saver/logo32.png.
void AddIconSkins(SkinSet& set);

// The program icon as a size × size picture with alpha.
QImage AppIcon(int size);

// The sizes of the desktop's icon theme (hicolor) that the package installs.
inline constexpr int kThemeIconSizes[] = {16, 22, 24, 32, 48, 64, 128, 256};

} // namespace palvina::skins
