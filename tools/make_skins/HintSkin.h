// The quick-start window's pictures: three frames of the floating bar at the top of the desktop
// and the notification-area icon in a piece of a panel.
#pragma once

#include "SkinCanvas.h"

class QPainter;

namespace palvina::skins {

// The mouse pointer (an arrow) with its tip at `tip`.
void PaintPointer(QPainter& painter, QPointF tip);

// Adds Hint/hint_bar1..3.png and Hint/hint_tray.png.
void AddHintSkins(SkinSet& set);

} // namespace palvina::skins
