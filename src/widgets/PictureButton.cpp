/*
 * Draws a QAbstractButton from three pixmaps chosen by pressed and hover state, with an optional
 * centred caption. setSkin loads the pictures and hands them to setPictures, which stores them and
 * resizes. paintEvent prefers the down picture, then hover, then normal, and falls back to normal
 * when the chosen one is null. The enter, leave and move handlers keep hovered_ current for it.
 */
#include "widgets/PictureButton.h"

#include "widgets/SkinPicture.h"
#include "widgets/SongtiFont.h"

#include <QEnterEvent>
#include <QMouseEvent>
#include <QPainter>

namespace palvina {

PictureButton::PictureButton(QWidget* parent)
    : QAbstractButton(parent)
{
    // StrongFocus includes ClickFocus, so mousePressEvent takes the focus unless the policy is
    // changed later.
    setFocusPolicy(Qt::StrongFocus);
    // Move events then arrive without a button held, letting mouseMoveEvent track hover.
    setMouseTracking(true);
    setFont(SongtiFont(12));
}

PictureButton::PictureButton(const QString& baseRelativePath, QWidget* parent)
    : PictureButton(parent)
{
    setSkin(baseRelativePath);
}

void PictureButton::setSkin(const QString& baseRelativePath)
{
    // Load all three before changing anything, so a missing one leaves the button as it was.
    QPixmap normal = LoadSkinPicture(baseRelativePath + QStringLiteral("_normal.png"), kOliveKey);
    QPixmap hover = LoadSkinPicture(baseRelativePath + QStringLiteral("_hover.png"), kOliveKey);
    QPixmap down = LoadSkinPicture(baseRelativePath + QStringLiteral("_down.png"), kOliveKey);
    // LoadSkinPicture throws on a missing file, so the exception leaves before this call and
    // nothing changes.
    setPictures(normal, hover, down);
}

void PictureButton::setPictures(const QPixmap& normal, const QPixmap& hover, const QPixmap& down)
{
    normal_ = normal;
    hover_ = hover;
    down_ = down;
    if (!normal_.isNull())
        resize(normal_.deviceIndependentSize().toSize());
    // Tells layouts that sizeHint may have changed.
    updateGeometry();
    update();
}

QSize PictureButton::sizeHint() const
{
    if (normal_.isNull())
        return QAbstractButton::sizeHint().expandedTo(QSize(16, 16));
    return normal_.deviceIndependentSize().toSize();
}

void PictureButton::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    const QPixmap& picture = isDown() ? down_ : hovered_ ? hover_ : normal_;
    const QPixmap& shown = picture.isNull() ? normal_ : picture;
    if (!shown.isNull()) {
        // Smoothing is used only when the widget is stretched away from the picture's logical
        // size.
        painter.setRenderHint(QPainter::SmoothPixmapTransform, shown.deviceIndependentSize().toSize() != size());
        painter.drawPixmap(rect(), shown);
    }
    if (!text().isEmpty()) {
        painter.setFont(font());
        painter.setPen(palette().color(isEnabled() ? QPalette::Active : QPalette::Disabled, QPalette::ButtonText));
        // The caption moves one pixel down and right while pressed, like a pushed key.
        painter.drawText(rect().translated(isDown() ? QPoint(1, 1) : QPoint()), Qt::AlignCenter, text());
    }
}

void PictureButton::setHovered(bool hovered)
{
    // Move events are frequent; repainting only on a real change avoids needless updates.
    if (hovered == hovered_)
        return;
    hovered_ = hovered;
    update();
}

void PictureButton::enterEvent(QEnterEvent* event)
{
    setHovered(true);
    QAbstractButton::enterEvent(event);
}

void PictureButton::leaveEvent(QEvent* event)
{
    setHovered(false);
    QAbstractButton::leaveEvent(event);
}

void PictureButton::mouseMoveEvent(QMouseEvent* event)
{
    // Recomputed from the pointer position on each move, in addition to enter and leave.
    setHovered(rect().contains(event->position().toPoint()));
    QAbstractButton::mouseMoveEvent(event);
}

void PictureButton::mousePressEvent(QMouseEvent* event)
{
    // Take the focus first, so that a field being edited checks its value before the click.
    if (focusPolicy() & Qt::ClickFocus)
        setFocus(Qt::MouseFocusReason);
    QAbstractButton::mousePressEvent(event);
}

} // namespace palvina
