#pragma once

#include <QImage>
#include <QWidget>

#include <cstdint>

namespace palvina {

// The background preview of the album builder (`backgroundPreview`, 64 x 64): a panel of one
// colour with, over it, the 62 x 62 layer (1 pixel in from each side) that shows a gradient or a
// picture centred at its own size inside a black outline. The layer is hidden for a solid
// colour, so the panel's colour shows.
class BackgroundPreview : public QWidget {
    Q_OBJECT

public:
    explicit BackgroundPreview(QWidget* parent = nullptr);

    // Panel colour, a colour value 0x00BBGGRR (painted as ColorToRgb).
    void setPanelColour(std::uint32_t colour);
    void setLayerVisible(bool visible);
    bool layerVisible() const { return layerVisible_; }
    // The layer shows a gradient drawn as the composer draws it (FillGradient: direction 0
    // horizontal bands top to bottom, 1 vertical bands left to right, from `from` to `to`).
    void showGradient(int direction, std::uint32_t from, std::uint32_t to);
    // The layer shows the picture, centred and unscaled (cut to the layer).
    void showPicture(const QImage& picture);

    // What the layer shows now (62 x 62, without the outline), for tests.
    QImage layerImage() const { return layer_; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    std::uint32_t panelColour_ = 0;
    bool layerVisible_ = true;
    QImage layer_;
};

} // namespace palvina
