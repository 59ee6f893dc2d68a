/*
 * Checks BackgroundPreview, a 64 x 64 widget that draws a 62 x 62 layer one pixel in, inside a
 * black outline. A gradient layer must match the composer's FillGradient pixel for pixel. A
 * picture is centred at its own size, cut to the layer and left transparent around it, so the
 * panel colour shows there. A hidden layer leaves the whole widget, outline included, in the panel
 * colour. Colours are handed to the preview as 32-bit values and turned into screen colours
 * through ColorToRgb.
 */
#include "albums/BackgroundPreview.h"

#include "compose/Bitmap.h"
#include "compose/Fills.h"
#include "files/ColorText.h"
#include "qttest/QtTestRegistry.h"

#include <QTest>

using namespace palvina;

namespace {

// Side of the square layer: the 64-pixel widget less one outline pixel on each side.
constexpr int kLayer = 62;

// The screen colour a stored colour paints as. It resolves the value through ColorToRgb, then
// reads the low byte as red, the next as green and the third as blue.
QRgb PaintedRgb(std::uint32_t colour)
{
    const std::uint32_t rgb = ColorToRgb(colour);
    // Example: an RGB value of 0x0000FF becomes qRgb(255, 0, 0), which is what
    // hiddenLayerShowsThePanelColour expects at (1, 1).
    return qRgb(int(rgb & 0xFF), int((rgb >> 8) & 0xFF), int((rgb >> 16) & 0xFF));
}

// A picture whose every pixel tells where it lies.
QImage PositionPicture(int width, int height)
{
    // Red is x mod 256 and green is y mod 256, with a fixed blue of 77. A pixel read anywhere
    // therefore tells which source pixel was copied there.
    QImage picture(width, height, QImage::Format_RGB32);
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x)
            picture.setPixel(x, y, qRgb(x & 0xFF, y & 0xFF, 77));
    }
    return picture;
}

} // namespace

class BackgroundPreviewTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void gradientAsTheComposerDrawsIt_data()
    {
        QTest::addColumn<int>("direction");
        QTest::addColumn<uint>("from");
        QTest::addColumn<uint>("to");
        // Direction 0 gives horizontal bands and 1 vertical. The last row uses a value with the
        // top byte set, so it exercises ColorToRgb rather than a plain RGB value.
        QTest::newRow("horizontal bands, navy to black") << 0 << 0x800000u << 0x000000u;
        QTest::newRow("horizontal bands, black to white") << 0 << 0x000000u << 0xFFFFFFu;
        QTest::newRow("vertical bands, red to blue") << 1 << 0x0000FFu << 0xFF0000u;
        QTest::newRow("vertical bands, system colour to lime") << 1 << 0xFF00000Fu << 0x00FF00u;
    }

    void gradientAsTheComposerDrawsIt()
    {
        QFETCH(int, direction);
        QFETCH(uint, from);
        QFETCH(uint, to);
        BackgroundPreview preview;
        preview.showGradient(direction, from, to);

        Bitmap expected(kLayer, kLayer);
        // The composer gets the colours as (to, from). Under that order pixel (0, 0) takes `from`,
        // as the checks after the loop confirm.
        FillGradient(expected, direction, to, from);
        const QImage layer = preview.layerImage();
        QCOMPARE(layer.size(), QSize(kLayer, kLayer));
        for (int y = 0; y < kLayer; ++y) {
            for (int x = 0; x < kLayer; ++x) {
                const std::uint32_t bgr = expected.pixel(x, y);
                // Bitmap pixels hold red in the low byte, green in the next and blue in the third.
                // This reorders them into a QRgb for the comparison.
                const QRgb want = qRgb(int(bgr & 0xFF), int((bgr >> 8) & 0xFF), int((bgr >> 16) & 0xFF));
                if (layer.pixel(x, y) != want)
                    QFAIL(qPrintable(QStringLiteral("pixel %1, %2").arg(x).arg(y)));
            }
        }
        // The first band is the "from" colour; bands run along the chosen direction.
        QCOMPARE(layer.pixel(0, 0), PaintedRgb(from));
        // With horizontal bands, colour is constant along a row, so the top row's far end is still
        // `from`. With vertical bands, the same holds down the first column.
        if (direction == 0)
            QCOMPARE(layer.pixel(kLayer - 1, 0), PaintedRgb(from));
        else
            QCOMPARE(layer.pixel(0, kLayer - 1), PaintedRgb(from));

        // On screen: the layer 1 pixel in, inside a black outline.
        const QImage shown = preview.grab().toImage();
        // Widget size is the layer plus a one-pixel outline on each side. (30, 0) is a point along
        // the top edge, not a corner.
        QCOMPARE(shown.size(), QSize(64, 64));
        for (const QPoint& corner : {QPoint(0, 0), QPoint(63, 0), QPoint(0, 63), QPoint(63, 63), QPoint(30, 0)})
            QCOMPARE(shown.pixel(corner), qRgb(0, 0, 0));
        // The layer sits one pixel in, so layer (0, 0) is at (1, 1) and layer (61, 61) at (62,
        // 62).
        QCOMPARE(shown.pixel(1, 1), layer.pixel(0, 0));
        QCOMPARE(shown.pixel(62, 62), layer.pixel(kLayer - 1, kLayer - 1));
    }

    void pictureCentredAtItsOwnSize_data()
    {
        QTest::addColumn<QSize>("size");
        QTest::addColumn<QPoint>("offset");   // where the picture's top-left lies in the layer
        // Each offset is (62 - size) / 2 with C++ truncation toward zero. Worked cases: (62 - 21)
        // / 2 = 20 and (62 - 15) / 2 = 23; (62 - 100) / 2 = -19 and (62 - 80) / 2 = -9; (62 - 101)
        // / 2 = -19 and (62 - 63) / 2 = 0.
        QTest::newRow("odd and smaller") << QSize(21, 15) << QPoint(20, 23);
        QTest::newRow("one pixel") << QSize(1, 1) << QPoint(30, 30);
        QTest::newRow("layer size") << QSize(62, 62) << QPoint(0, 0);
        QTest::newRow("larger, cut to the layer") << QSize(100, 80) << QPoint(-19, -9);
        QTest::newRow("odd and larger") << QSize(101, 63) << QPoint(-19, 0);
    }

    void pictureCentredAtItsOwnSize()
    {
        QFETCH(QSize, size);
        QFETCH(QPoint, offset);
        BackgroundPreview preview;
        const std::uint32_t panel = 0x00FF00;
        preview.setPanelColour(panel);
        // A gradient is shown first so that the checks prove the picture replaces it rather than
        // being drawn over it.
        preview.showGradient(0, 0xFFFFFF, 0x000000);
        preview.showPicture(PositionPicture(size.width(), size.height()));

        const QImage layer = preview.layerImage();
        const QImage shown = preview.grab().toImage();
        const QRect placed(offset, size);
        for (int y = 0; y < kLayer; ++y) {
            for (int x = 0; x < kLayer; ++x) {
                const QPoint at(x, y);
                const QString where = QStringLiteral("pixel %1, %2").arg(x).arg(y);
                if (placed.contains(at)) {
                    // Expected colour is the source pixel the offset maps this layer point to,
                    // masked to 8 bits as PositionPicture wrote it.
                    const QRgb want = qRgb((x - offset.x()) & 0xFF, (y - offset.y()) & 0xFF, 77);
                    QVERIFY2(layer.pixel(at) == want, qPrintable(where));
                    // The on-screen check is shifted by (1, 1) for the outline.
                    QVERIFY2(shown.pixel(at + QPoint(1, 1)) == want, qPrintable(where));
                } else {
                    // The picture replaces the gradient; around it the panel shows.
                    QVERIFY2(qAlpha(layer.pixel(at)) == 0, qPrintable(where));
                    QVERIFY2(shown.pixel(at + QPoint(1, 1)) == PaintedRgb(panel), qPrintable(where));
                }
            }
        }
        // The outline stays black while a picture is shown.
        QCOMPARE(shown.pixel(0, 0), qRgb(0, 0, 0));
    }

    void hiddenLayerShowsThePanelColour()
    {
        BackgroundPreview preview;
        preview.showGradient(1, 0x0000FF, 0xFF0000);
        const std::uint32_t btnFace = 0xFF00000F;   // a system colour paints its RGB
        preview.setPanelColour(btnFace);
        // With the layer hidden, the panel colour is the only thing painted.
        preview.setLayerVisible(false);
        QVERIFY(!preview.layerVisible());

        const QImage shown = preview.grab().toImage();
        for (int y = 0; y < shown.height(); ++y) {
            for (int x = 0; x < shown.width(); ++x) {
                // Every pixel is checked, so even the outline gives way to the panel colour while
                // the layer is hidden.
                if (shown.pixel(x, y) != PaintedRgb(btnFace))
                    QFAIL(qPrintable(QStringLiteral("pixel %1, %2").arg(x).arg(y)));
            }
        }

        // Showing the layer again restores the outline. (1, 1) shows the first band of the
        // vertical gradient from 0x0000FF, which paints as pure red.
        preview.setLayerVisible(true);
        const QImage again = preview.grab().toImage();
        QCOMPARE(again.pixel(0, 0), qRgb(0, 0, 0));
        QCOMPARE(again.pixel(1, 1), qRgb(255, 0, 0));
    }
};

PALVINA_QTEST(BackgroundPreviewTest);

#include "BackgroundPreviewTest.moc"
