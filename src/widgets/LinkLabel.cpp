/*
 * Turns a QLabel into a clickable link. The press is accepted so the release returns to the label,
 * and clicked() is emitted only for a left release inside it.
 */
#include "widgets/LinkLabel.h"

#include <QMouseEvent>

namespace palvina {

LinkLabel::LinkLabel(const QString& text, QWidget* parent)
    : QLabel(text, parent)
{
}

void LinkLabel::mousePressEvent(QMouseEvent* event)
{
    event->accept();
}

void LinkLabel::mouseReleaseEvent(QMouseEvent* event)
{
    event->accept();
    if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint())) {
        Q_EMIT clicked();
    }
}

} // namespace palvina
