/*
 * Paints a SaverBackground into an image cached per device-pixel size. setBackground drops the
 * cache, and rendered() rebuilds it on demand at the panel's current size. paintEvent copies the
 * cached image over the whole widget.
 */
#include "saver/BackgroundPanel.h"

#include "saver/CanvasImage.h"

#include <QPaintEvent>
#include <QPainter>

namespace palvina {

BackgroundPanel::BackgroundPanel(QWidget* parent)
    : QWidget(parent)
{
    // Qt does not erase the panel before painting, because every paint covers it entirely.
    setAttribute(Qt::WA_OpaquePaintEvent);
}

void BackgroundPanel::setBackground(const SaverBackground& background)
{
    background_ = background;
    // An empty image never matches the size rendered() computes, which is at least 1 × 1, so the
    // next call renders again.
    rendered_ = QImage();
    update();
}

QImage BackgroundPanel::rendered()
{
    const qreal ratio = devicePixelRatioF();
    // An 800 × 600 panel at ratio 1.5 gives 1200 × 900 pixels; a zero-sized panel still gets 1 ×
    // 1.
    const QSize pixels(qMax(1, qRound(width() * ratio)), qMax(1, qRound(height() * ratio)));
    if (rendered_.size() != pixels) {
        rendered_ = QImage(pixels, QImage::Format_RGB32);
        PaintSaverBackground(background_, CanvasOf(rendered_));
        rendered_.setDevicePixelRatio(ratio);
    }
    return rendered_;
}

void BackgroundPanel::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    // Source copies the pixels without blending them with whatever was there before.
    painter.setCompositionMode(QPainter::CompositionMode_Source);
    painter.drawImage(QPointF(0, 0), rendered());
}

} // namespace palvina
