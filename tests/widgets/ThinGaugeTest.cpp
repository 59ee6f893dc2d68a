/*
 * Checks ThinGauge's fill on a 106 x 2 gauge. The filled width is value × 106 / maximum, rounded
 * down: 5 of 10 gives 53, and 1 of 3 gives 35.33, so 35. A value above the maximum fills all 106,
 * a negative value fills nothing, and a maximum of 0 gives 0. The painted edge is then checked
 * against both colours.
 */
#include "widgets/ThinGauge.h"

#include "qttest/QtTestRegistry.h"

#include <QTest>

using namespace palvina;

class ThinGaugeTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void fillWidth_data()
    {
        QTest::addColumn<int>("maximum");
        QTest::addColumn<int>("value");
        QTest::addColumn<int>("filled");
        QTest::newRow("empty") << 10 << 0 << 0;
        QTest::newRow("half") << 10 << 5 << 53;
        QTest::newRow("one of three rounds down") << 3 << 1 << 35;
        QTest::newRow("full") << 7 << 7 << 106;
        QTest::newRow("above maximum") << 4 << 9 << 106;
        QTest::newRow("negative value") << 4 << -2 << 0;
        QTest::newRow("maximum zero") << 0 << 0 << 0;
    }

    void fillWidth()
    {
        QFETCH(int, maximum);
        QFETCH(int, value);
        QFETCH(int, filled);
        ThinGauge gauge;
        gauge.resize(106, 2);
        gauge.setMaximum(maximum);
        gauge.setValue(value);
        QCOMPARE(gauge.maximum(), maximum);
        QCOMPARE(gauge.value(), value);
        QCOMPARE(gauge.filledWidth(), filled);

        const QImage image = gauge.grab().toImage();
        // The last filled column must be in the filled colour and the first empty column in the
        // empty colour. Each check is skipped when that column would lie outside 0-105.
        for (int y = 0; y < 2; ++y) {
            if (filled > 0)
                QCOMPARE(image.pixel(filled - 1, y), ThinGauge::kFilledColour);
            if (filled < 106)
                QCOMPARE(image.pixel(filled, y), ThinGauge::kEmptyColour);
        }
    }
};

PALVINA_QTEST(ThinGaugeTest);

#include "ThinGaugeTest.moc"
