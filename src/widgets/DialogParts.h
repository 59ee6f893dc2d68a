#pragma once

#include <QColor>
#include <QPoint>
#include <QString>

class QLabel;
class QWidget;

namespace palvina {

class LinkLabel;
class PictureButton;

// Small parts the secondary windows share, each given its object name.

// A one-line text label at `place`, sized to its text.
QLabel* MakeTextLabel(QWidget* parent, const QString& text, QPoint place, const char* name);

// An underlined link label in `colour` at `place`, with a hand cursor.
LinkLabel* MakeLinkLabel(QWidget* parent, const QString& text, QPoint place, const QColor& colour, const char* name);

// A 65 x 25 dialog button (Frame/button) with a caption, at `place`.
PictureButton* MakeDialogButton(QWidget* parent, const QString& caption, QPoint place, const char* name);

} // namespace palvina
