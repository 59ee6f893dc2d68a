#pragma once

class QWidget;

namespace palvina {

// Moves the top-level window so that it is centred on the work area of its screen (the primary
// screen while it has none).
void CentreOnScreen(QWidget* window);

} // namespace palvina
