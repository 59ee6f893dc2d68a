/*
 * Paints a QLabel's text three times at one-pixel offsets so that it looks raised, in place of
 * QLabel's own painting.
 */
#include "saver/RaisedLabel.h"

#include <QPainter>

namespace palvina {

RaisedLabel::RaisedLabel(const QString& text, QWidget* parent)
    : QLabel(text, parent)
{
    setAttribute(Qt::WA_TranslucentBackground);
}

void RaisedLabel::setTextColour(const QColor& colour)
{
    text_ = colour;
    update();
}

QSize RaisedLabel::sizeHint() const
{
    // The two extra pixels make room for the offset copies, which reach one pixel past the text on
    // each side.
    return QLabel::sizeHint() + QSize(2, 2);
}

void RaisedLabel::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setFont(font());
    const QRect area = rect().adjusted(1, 1, -1, -1);
    const int flags = Qt::AlignLeft | Qt::AlignTop;
    painter.setPen(highlight_);
    painter.drawText(area.translated(-1, -1), flags, text());
    painter.setPen(shadow_);
    painter.drawText(area.translated(1, 1), flags, text());
    painter.setPen(text_);
    painter.drawText(area, flags, text());
}

} // namespace palvina
