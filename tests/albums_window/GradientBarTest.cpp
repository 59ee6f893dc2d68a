/*
 * Checks GradientBar. By default it fades from (92, 142, 173) to (173, 219, 222), left to right,
 * with the end columns exact and every row alike. Its text is drawn only near the left edge.
 */
#include "albums/GradientBar.h"

#include "qttest/QtTestRegistry.h"

#include <QTest>

#include <cstdlib>

using namespace palvina;

class GradientBarTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void leftToRightGradient()
    {
        GradientBar bar;
        QCOMPARE(bar.startColour(), QColor(92, 142, 173));
        QCOMPARE(bar.endColour(), QColor(173, 219, 222));
        // A width of 201 puts column 100 exactly half-way. Each half-way component is then
        // rounded: 132.5 to 133, 180.5 to 181, 197.5 to 198.
        bar.resize(201, 24);
        const QImage image = bar.grab().toImage();
        for (int y : {0, 12, 23}) {
            QCOMPARE(image.pixel(0, y), qRgb(92, 142, 173));
            QCOMPARE(image.pixel(200, y), qRgb(173, 219, 222));
            // Half-way: each component half-way, rounded.
            QCOMPARE(image.pixel(100, y), qRgb(133, 181, 198));
        }
        // The colour only grows from left to right.
        for (int x = 1; x < 201; ++x) {
            QVERIFY(qRed(image.pixel(x, 5)) >= qRed(image.pixel(x - 1, 5)));
            QVERIFY(qGreen(image.pixel(x, 5)) >= qGreen(image.pixel(x - 1, 5)));
        }
    }

    void textDrawnAtTheLeft()
    {
        GradientBar bar;
        bar.resize(400, 24);
        // White to white makes the background uniform, so any pixel that is not white belongs to
        // the text.
        bar.setColours(Qt::white, Qt::white);
        // Grabs the bar afresh and counts the pixels that are not white in columns [left, right)
        // over the full height.
        const auto marked = [&bar](int left, int right) {
            const QImage image = bar.grab().toImage();
            int count = 0;
            for (int y = 0; y < image.height(); ++y) {
                for (int x = left; x < right; ++x)
                    count += image.pixel(x, y) != qRgb(255, 255, 255) ? 1 : 0;
            }
            return count;
        };
        // Before any text is set, nothing is drawn over the background.
        QCOMPARE(marked(0, 400), 0);
        bar.setText(QStringLiteral("图片数据源"));
        QCOMPARE(bar.text(), QStringLiteral("图片数据源"));
        QVERIFY(marked(0, 200) > 0);
        // Nothing reaches the right half of a 400-wide bar, so the text starts at the left edge.
        QCOMPARE(marked(200, 400), 0);
    }
};

PALVINA_QTEST(GradientBarTest);

#include "GradientBarTest.moc"
