#pragma once

#include "widgets/DialogParts.h"

#include <QPoint>
#include <QString>

class QLabel;
class QWidget;

namespace palvina {

class GradientLine;

// Small parts the chooser's pages share, each given its object name (with those of
// widgets/DialogParts.h).

// A 32 x 32 page icon at (8, 8) from the skin picture at `skin`.
QLabel* MakePageIcon(QWidget* parent, const QString& skin, const char* name);

// The gradient separator line under a page's heading (y = 40).
GradientLine* MakePageSeparator(QWidget* parent, const char* name);

} // namespace palvina
