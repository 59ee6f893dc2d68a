#pragma once

#include "widgets/PictureButton.h"

namespace palvina {

// A page button of the chooser's title band: a checkable picture button (normal, hover and
// down pictures; the down picture also while checked) with a 32 x 32 glyph centred 4 pixels
// from the top and its caption under the glyph in bold 12 px, drawn in the palette's
// ButtonText colour. The buttons of one page group are exclusive.
class PageButton : public PictureButton {
    Q_OBJECT

public:
    static constexpr int kGlyphSize = 32;
    static constexpr int kGlyphTop = 4;

    explicit PageButton(QWidget* parent = nullptr);

    void setGlyph(const QPixmap& glyph);
    QPixmap glyph() const { return glyph_; }

    // The caption's colour.
    void setCaptionColour(const QColor& colour);
    QColor captionColour() const;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QPixmap glyph_;
};

} // namespace palvina
