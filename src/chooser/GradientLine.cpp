/*
 * Paints the separator over its whole rectangle with a horizontal gradient from the start colour
 * at x = 0 to white at the widget's right edge.
 */
#include "chooser/GradientLine.h"

#include <QLinearGradient>
#include <QPainter>

namespace palvina {

GradientLine::GradientLine(QWidget* parent, const QColor& start)
    : QWidget(parent)
    , start_(start)
{
}

void GradientLine::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    QLinearGradient gradient(0, 0, width(), 0);
    gradient.setColorAt(0, start_);
    gradient.setColorAt(1, Qt::white);
    painter.fillRect(rect(), gradient);
}

} // namespace palvina
