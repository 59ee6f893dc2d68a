#pragma once

#include <QWidget>

#include <cstdint>

namespace palvina {

// A colour box: a flat field showing a swatch of its colour and the colour's name or RGB
// value, and a drop-down arrow. A click opens the colour dialog (QColorDialog, modal, with the
// current colour); a colour chosen there becomes the box's colour and emits colourPicked().
// The colour is held as a colour value 0x00BBGGRR (ColorText.h), so a system colour read from
// a file stays that system colour; the swatch paints ColorToRgb of it.
class ColorPicker : public QWidget {
    Q_OBJECT

public:
    explicit ColorPicker(QWidget* parent = nullptr);

    std::uint32_t colour() const { return colour_; }
    // Sets the colour without emitting colourPicked().
    void setColour(std::uint32_t colour);

    // What the user's choice does: sets the colour and emits colourPicked() (the dialog calls
    // it; tests call it directly).
    void pickColour(std::uint32_t colour);

    QSize sizeHint() const override;

Q_SIGNALS:
    // The user chose a colour.
    void colourPicked();

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;

private:
    std::uint32_t colour_ = 0;
};

} // namespace palvina
