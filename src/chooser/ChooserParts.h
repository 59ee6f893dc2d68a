#pragma once

#include <QPoint>
#include <QString>

class QLabel;
class QWidget;

namespace palvina {

class GradientLine;
class PictureButton;

// Small parts the chooser's pages share, each given its object name.

// A 32 x 32 page icon at (8, 8) from the skin picture at `skin`.
QLabel* MakePageIcon(QWidget* parent, const QString& skin, const char* name);

// A one-line text label at `place`, sized to its text.
QLabel* MakeTextLabel(QWidget* parent, const QString& text, QPoint place, const char* name);

// The gradient separator line under a page's heading (y = 40).
GradientLine* MakePageSeparator(QWidget* parent, const char* name);

// A 65 x 25 dialog button (Frame/button) with a caption, at `place`.
PictureButton* MakeDialogButton(QWidget* parent, const QString& caption, QPoint place, const char* name);

} // namespace palvina
