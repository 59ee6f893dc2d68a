/*
 * Paints a fixed 64 x 64 preview: the panel colour fills the widget, and if the layer is visible
 * the stored 62 x 62 layer is drawn 1 pixel in, outlined in black. Setters store state and
 * schedule a repaint; showGradient and showPicture rebuild the layer, which keeps its content
 * while hidden.
 */
#include "albums/BackgroundPreview.h"

#include "compose/Bitmap.h"
#include "compose/Fills.h"
#include "files/ColorText.h"
#include "widgets/BitmapImage.h"

#include <QPainter>

namespace palvina {

namespace {

constexpr int kPanelSide = 64;
constexpr int kLayerSide = 62;
constexpr int kLayerInset = 1;

QColor ToQColor(std::uint32_t colour)
{
    const std::uint32_t rgb = ColorToRgb(colour);
    // ColorToRgb's result is read with red in the low byte, green in the next and blue in the
    // third.
    return QColor(int(rgb & 0xFF), int((rgb >> 8) & 0xFF), int((rgb >> 16) & 0xFF));
}

QImage BlankLayer()
{
    QImage layer(kLayerSide, kLayerSide, QImage::Format_ARGB32_Premultiplied);
    layer.fill(Qt::transparent);
    return layer;
}

} // namespace

BackgroundPreview::BackgroundPreview(QWidget* parent)
    : QWidget(parent)
    , layer_(BlankLayer())
{
    // Opaque painting is allowed because paintEvent fills every pixel with the panel colour before
    // drawing anything else.
    setAttribute(Qt::WA_OpaquePaintEvent);
    setFixedSize(kPanelSide, kPanelSide);
}

void BackgroundPreview::setPanelColour(std::uint32_t colour)
{
    panelColour_ = colour;
    update();
}

void BackgroundPreview::setLayerVisible(bool visible)
{
    if (visible == layerVisible_)
        return;
    layerVisible_ = visible;
    update();
}

void BackgroundPreview::showGradient(int direction, std::uint32_t from, std::uint32_t to)
{
    // Drawn by the composer's own routine, so the preview is exactly the wallpaper's gradient.
    Bitmap bitmap(kLayerSide, kLayerSide, PixelFormat::Bgr24);
    FillGradient(bitmap, direction, to, from);
    layer_ = ImageFromBitmap(bitmap).convertToFormat(QImage::Format_ARGB32_Premultiplied);
    update();
}

void BackgroundPreview::showPicture(const QImage& picture)
{
    // Centred at its own size; a larger picture shows its middle. Around a smaller one the layer
    // is clear, so the panel shows through.
    QImage layer = BlankLayer();
    if (!picture.isNull()) {
        QPainter painter(&layer);
        // Integer halving centres the picture. A picture 100 wide gives x = (62 - 100) / 2 = -19,
        // so its columns 19 to 80 show. One 20 wide gives x = 21.
        painter.drawImage((kLayerSide - picture.width()) / 2, (kLayerSide - picture.height()) / 2, picture);
    }
    layer_ = layer;
    update();
}

void BackgroundPreview::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.fillRect(rect(), ToQColor(panelColour_));
    if (!layerVisible_)
        return;
    painter.drawImage(kLayerInset, kLayerInset, layer_);
    painter.setPen(Qt::black);
    painter.setBrush(Qt::NoBrush);
    // A 1-pixel pen covers width + 1, so 63 puts the outline on the outermost row and column,
    // around the inset layer.
    painter.drawRect(0, 0, kPanelSide - 1, kPanelSide - 1);
}

} // namespace palvina
