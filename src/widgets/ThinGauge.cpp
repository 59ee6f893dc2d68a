/*
 * A borderless gauge whose fill width is recomputed from the size, maximum and value at each
 * paint; the setters repaint only when a value actually changes.
 */
#include "widgets/ThinGauge.h"

#include <QPainter>

#include <algorithm>

namespace palvina {

ThinGauge::ThinGauge(QWidget* parent)
    : QWidget(parent)
{
    // The two fills together cover every pixel, so no background clearing is needed.
    setAttribute(Qt::WA_OpaquePaintEvent);
}

void ThinGauge::setMaximum(int maximum)
{
    if (maximum == maximum_)
        return;
    maximum_ = maximum;
    update();
}

void ThinGauge::setValue(int value)
{
    if (value == value_)
        return;
    value_ = value;
    update();
}

int ThinGauge::filledWidth() const
{
    if (maximum_ <= 0)
        return 0;
    const qint64 value = std::clamp(value_, 0, maximum_);
    // The product is taken in 64 bits so that it cannot overflow; width 106, value 50 and maximum
    // 100 give 53.
    return static_cast<int>(qint64(width()) * value / maximum_);
}

QSize ThinGauge::sizeHint() const
{
    return {106, 2};
}

void ThinGauge::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    const int filled = filledWidth();
    painter.fillRect(QRect(0, 0, filled, height()), QColor::fromRgb(kFilledColour));
    painter.fillRect(QRect(filled, 0, width() - filled, height()), QColor::fromRgb(kEmptyColour));
}

} // namespace palvina
