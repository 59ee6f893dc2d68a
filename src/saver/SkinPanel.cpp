/*
 * Draws one skin pixmap stretched and smoothly scaled over the widget, with the auto-filled window
 * colour used while it has none.
 */
#include "saver/SkinPanel.h"

#include "files/Errors.h"
#include "widgets/SkinPicture.h"

#include <QMouseEvent>
#include <QPainter>

namespace palvina {

SkinPanel::SkinPanel(QWidget* parent)
    : QWidget(parent)
{
    setAutoFillBackground(true);
}

bool SkinPanel::setSkin(const QString& relativePath)
{
    try {
        setPicture(LoadSkinPicture(relativePath));
        return true;
    } catch (const std::exception&) {
        // On failure any earlier picture stays.
        return false;
    }
}

void SkinPanel::setPicture(const QPixmap& picture)
{
    picture_ = picture;
    // The background is filled only while there is no picture, so the window colour shows exactly
    // then.
    setAutoFillBackground(picture_.isNull());
    update();
}

void SkinPanel::paintEvent(QPaintEvent*)
{
    if (picture_.isNull()) {
        return;
    }
    QPainter painter(this);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    painter.drawPixmap(rect(), picture_);
}

void SkinPanel::mousePressEvent(QMouseEvent* event)
{
    Q_EMIT mousePressed(event);
    // Accepting stops the press from going on to the parent.
    event->accept();
}

} // namespace palvina
