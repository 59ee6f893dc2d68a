/*
 * Draws a checkable picture button with a centred glyph and a caption under it. The constructor
 * makes it checkable, focus-free and bold; setGlyph and setCaptionColour store their values and
 * repaint; paintEvent composes picture, glyph and caption in that order.
 */
#include "chooser/PageButton.h"

#include "widgets/SongtiFont.h"

#include <QPainter>
#include <QPalette>

namespace palvina {

PageButton::PageButton(QWidget* parent)
    : PictureButton(parent)
{
    setCheckable(true);
    setCursor(Qt::PointingHandCursor);
    setFont(SongtiFont(12, true));
    setFocusPolicy(Qt::NoFocus);
}

void PageButton::setGlyph(const QPixmap& glyph)
{
    glyph_ = glyph;
    update();
}

void PageButton::setCaptionColour(const QColor& colour)
{
    QPalette palette = this->palette();
    palette.setColor(QPalette::ButtonText, colour);
    setPalette(palette);
    update();
}

QColor PageButton::captionColour() const
{
    return palette().color(QPalette::ButtonText);
}

void PageButton::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    // Down or checked uses the down picture, otherwise hover or normal; a missing picture falls
    // back to the normal one, and smoothing is on only when the picture must be scaled to the
    // button.
    const QPixmap& picture = (isDown() || isChecked()) ? downPicture() : isHovered() ? hoverPicture() : normalPicture();
    const QPixmap& shown = picture.isNull() ? normalPicture() : picture;
    if (!shown.isNull()) {
        painter.setRenderHint(QPainter::SmoothPixmapTransform, shown.deviceIndependentSize().toSize() != size());
        painter.drawPixmap(rect(), shown);
    }
    // For an 80-pixel-wide button the glyph covers x = 24 to 55 and y = 4 to 35, and the caption
    // fills from y = 36 to the bottom.
    const QRect glyphPlace((width() - kGlyphSize) / 2, kGlyphTop, kGlyphSize, kGlyphSize);
    if (!glyph_.isNull()) {
        painter.setRenderHint(QPainter::SmoothPixmapTransform, true);
        painter.drawPixmap(glyphPlace, glyph_);
    }
    if (!text().isEmpty()) {
        painter.setFont(font());
        painter.setPen(captionColour());
        const QRect captionPlace(0, glyphPlace.bottom() + 1, width(), height() - glyphPlace.bottom() - 1);
        painter.drawText(captionPlace, Qt::AlignHCenter | Qt::AlignVCenter, text());
    }
}

} // namespace palvina
