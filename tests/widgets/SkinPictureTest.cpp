/*
 * Tests the skin picture helpers. KeyColourRegion turns every pixel that is not the key colour
 * into a region, and ApplyKeyColourMask puts that region on a widget as its mask. LoadSkinImage,
 * LoadSkinPicture and LoadSkinImageForRatio read a file below SkinFolder(), can make the key
 * colour transparent and can pick an "@2x" twin for the screen's pixel ratio. A missing or
 * undecodable file throws PictureError. Each test that touches files makes its own
 * SkinFolderFixture first, so SkinFolder() points into a temporary folder for that test only.
 */
#include "widgets/SkinPicture.h"

#include "SkinFolderFixture.h"
#include "files/Errors.h"
#include "qttest/QtTestRegistry.h"

#include <QTest>
#include <QWidget>

using namespace palvina;
using palvina::test::SkinFolderFixture;

namespace {

constexpr QRgb kWhite = qRgb(255, 255, 255);
// Differs only in blue from the colour the 'a' pixels carry; the "near key stays" row uses it to
// show that only an exact colour match is cut away.
constexpr QRgb kNearFuchsia = qRgb(255, 0, 254);

// A picture drawn from rows of characters: 'K' fuchsia key, 'n' nearly the key, 'a' the key
// colour at half alpha, '.' white.
QImage FromRows(const QStringList& rows)
{
    // Width comes from the first row, so every row must be at least as long or rows[y][x] reads
    // past its end. ARGB32 keeps the half alpha of the 'a' pixels.
    QImage image(int(rows.first().size()), int(rows.size()), QImage::Format_ARGB32);
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            const QChar c = rows[y][x];
            const QRgb pixel = c == 'K' ? kFuchsiaKey
                             : c == 'n' ? kNearFuchsia
                             : c == 'a' ? qRgba(255, 0, 255, 128)
                                        : kWhite;
            image.setPixel(x, y, pixel);
        }
    }
    return image;
}

} // namespace

class SkinPictureTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // rectCount is the number of rectangles in the region's banded form, where rows with the same
    // spans merge. For "corners cut", the first and last rows keep x 1-4 and the two middle rows
    // keep x 0-5, giving 3 bands. For "hole in the middle", the middle row splits into x 0 and x 3
    // between two full rows, giving 1 + 2 + 1 = 4. For "all key", nothing is kept, so the count is
    // 0.
    void keyColourRegion_data()
    {
        QTest::addColumn<QStringList>("rows");
        QTest::addColumn<int>("rectCount");
        QTest::newRow("corners cut") << QStringList{"K....K", "......", "......", "K....K"} << 3;
        QTest::newRow("no key") << QStringList{"...", "..."} << 1;
        QTest::newRow("all key") << QStringList{"KK", "KK"} << 0;
        QTest::newRow("hole in the middle") << QStringList{"....", ".KK.", "...."} << 4;
        QTest::newRow("near key stays") << QStringList{"KnK", "KKK"} << 1;
        QTest::newRow("alpha ignored") << QStringList{"a..", "a.."} << 1;
        QTest::newRow("key row splits bands") << QStringList{"..", "KK", ".."} << 2;
    }

    void keyColourRegion()
    {
        QFETCH(QStringList, rows);
        QFETCH(int, rectCount);
        const QImage image = FromRows(rows);
        const QRegion region = KeyColourRegion(image, kFuchsiaKey);
        QRegion expected;
        for (int y = 0; y < image.height(); ++y) {
            for (int x = 0; x < image.width(); ++x) {
                // 'a' counts as key: the test expects the comparison to ignore alpha, so a
                // half-transparent pixel of the key colour is still cut out.
                const bool key = rows[y][x] == 'K' || rows[y][x] == 'a';
                // Checks each pixel on its own before the whole-region comparison, so a failure
                // names the first wrong point.
                QCOMPARE(region.contains(QPoint(x, y)), !key);
                if (!key)
                    expected += QRect(x, y, 1, 1);
            }
        }
        // The expected region is the union of single-pixel rectangles for every kept pixel, so
        // this compares the pixel sets themselves.
        QCOMPARE(region, expected);
        QCOMPARE(region.rectCount(), rectCount);
    }

    void keyColourMaskShapesWindow()
    {
        QWidget window;
        const QImage skin = FromRows({"K...K", ".....", "K...K"});
        // The mask must be exactly the key region of the skin. (0, 0) is a key corner and lies
        // outside it, while (1, 0) is white and lies inside.
        ApplyKeyColourMask(&window, skin, kFuchsiaKey);
        QCOMPARE(window.mask(), KeyColourRegion(skin, kFuchsiaKey));
        QVERIFY(!window.mask().contains(QPoint(0, 0)));
        QVERIFY(window.mask().contains(QPoint(1, 0)));
    }

    void loadSkinPicture_data()
    {
        QTest::addColumn<bool>("withKey");
        QTest::newRow("olive key") << true;
        QTest::newRow("no key") << false;
    }

    // Pixel 0 is the olive key, and pixels 1 and 2 are other colours that must come back
    // unchanged. Only with a key given does pixel 0 lose its alpha; without one every pixel stays
    // opaque.
    void loadSkinPicture()
    {
        QFETCH(bool, withKey);
        SkinFolderFixture skins;
        QImage picture(3, 1, QImage::Format_RGB32);
        picture.setPixel(0, 0, kOliveKey);
        picture.setPixel(1, 0, qRgb(128, 128, 1));
        picture.setPixel(2, 0, qRgb(10, 20, 30));
        QVERIFY(skins.write(QStringLiteral("Bar/test.png"), picture));

        const QImage loaded = withKey ? LoadSkinPicture(QStringLiteral("Bar/test.png"), kOliveKey).toImage()
                                      : LoadSkinPicture(QStringLiteral("Bar/test.png")).toImage();
        QCOMPARE(loaded.size(), QSize(3, 1));
        QCOMPARE(qAlpha(loaded.pixel(0, 0)), withKey ? 0 : 255);
        QCOMPARE(loaded.pixel(1, 0), qRgb(128, 128, 1));
        QCOMPARE(loaded.pixel(2, 0), qRgb(10, 20, 30));
        // LoadSkinImage takes no key, so the key pixel comes back as written.
        QCOMPARE(LoadSkinImage(QStringLiteral("Bar/test.png")).pixel(0, 0), kOliveKey);
    }

    // A 10 x 6 red picture, and maybe a blue "@2x" twin: which one a screen of each ratio gets,
    // at which size.
    void pictureForPixelRatio_data()
    {
        QTest::addColumn<double>("ratio");
        QTest::addColumn<QSize>("twinSize");  // empty: no twin
        QTest::addColumn<QSize>("deviceSize");
        QTest::addColumn<bool>("fromTwin");
        // The base picture is 10 x 6, so at ratio 1 the twin is ignored and the red picture is
        // used as it is.
        QTest::newRow("ratio 1") << 1.0 << QSize(20, 12) << QSize(10, 6) << false;
        QTest::newRow("ratio 2, twin") << 2.0 << QSize(20, 12) << QSize(20, 12) << true;
        // The twin is reduced to the device size: 10 × 1.5 = 15 and 6 × 1.5 = 9.
        QTest::newRow("ratio 1.5, twin reduced") << 1.5 << QSize(20, 12) << QSize(15, 9) << true;
        // 10 × 1.25 = 12.5 and 6 × 1.25 = 7.5 both round half up, giving 13 x 8.
        QTest::newRow("ratio 1.25, rounded as Qt does") << 1.25 << QSize(20, 12) << QSize(13, 8) << true;
        QTest::newRow("ratio 2, no twin") << 2.0 << QSize() << QSize(20, 12) << false;
        // A twin that is not exactly twice the base size (16 x 16 against 20 x 12) is passed over,
        // and the red base is enlarged to 20 x 12 instead.
        QTest::newRow("ratio 2, twin of another picture") << 2.0 << QSize(16, 16) << QSize(20, 12) << false;
    }

    void pictureForPixelRatio()
    {
        QFETCH(double, ratio);
        QFETCH(QSize, twinSize);
        QFETCH(QSize, deviceSize);
        QFETCH(bool, fromTwin);
        SkinFolderFixture skins;
        QVERIFY(skins.write(QStringLiteral("Bar/test.png"), palvina::test::Solid(10, 6, Qt::red)));
        // An empty twinSize means no "@2x" file is written for that row.
        if (!twinSize.isEmpty()) {
            QVERIFY(skins.write(QStringLiteral("Bar/test@2x.png"),
                                palvina::test::Solid(twinSize.width(), twinSize.height(), Qt::blue)));
        }

        const QImage image = LoadSkinImageForRatio(QStringLiteral("Bar/test.png"), ratio);
        QCOMPARE(image.size(), deviceSize);
        QCOMPARE(image.devicePixelRatio(), ratio);
        // Whatever the ratio, the picture measures 10 x 6 in device-independent pixels, so layouts
        // do not change between screens.
        QCOMPARE(image.deviceIndependentSize().toSize(), QSize(10, 6));
        // The centre pixel shows which file was used: red for the base, blue for the twin.
        QCOMPARE(image.pixel(deviceSize.width() / 2, deviceSize.height() / 2), fromTwin ? qRgb(0, 0, 255) : qRgb(255, 0, 0));
        // The empty braces pass no key, so this checks that the pixmap path sizes the picture the
        // same way as LoadSkinImageForRatio.
        const QPixmap picture = LoadSkinPicture(QStringLiteral("Bar/test.png"), {}, ratio);
        QCOMPARE(picture.size(), deviceSize);
        QCOMPARE(picture.deviceIndependentSize().toSize(), QSize(10, 6));
    }

    // Enlarging a keyed picture mixes its edge pixels with their neighbours: the key must be
    // transparent by then, or the edge turns pink.
    void keyColourDoesNotBleedWhenEnlarged()
    {
        SkinFolderFixture skins;
        // The left two columns are key and the right two are white; at ratio 2 this becomes 8 x 6.
        QVERIFY(skins.write(QStringLiteral("Bar/test.png"), FromRows({"KK..", "KK..", "KK.."})));
        const QImage image = LoadSkinImageForRatio(QStringLiteral("Bar/test.png"), 2, kFuchsiaKey);
        QCOMPARE(image.size(), QSize(8, 6));
        int seen = 0;
        for (int y = 0; y < image.height(); ++y) {
            for (int x = 0; x < image.width(); ++x) {
                const QRgb pixel = image.pixel(x, y);
                // Fully transparent pixels are skipped. Any visible pixel mixed with the key would
                // lose green (white has 255, the key has none), so green must stay at 250 or more.
                if (qAlpha(pixel) == 0)
                    continue;
                ++seen;
                QVERIFY2(qGreen(pixel) >= 250, qPrintable(QStringLiteral("(%1, %2) is %3").arg(x).arg(y).arg(pixel, 8, 16)));
            }
        }
        // The two white columns grow to 4 × 6 = 24 device pixels, and at least half of them must
        // stay visible.
        QVERIFY(seen >= 12);
        QCOMPARE(qAlpha(image.pixel(0, 0)), 0);
    }

    // A file written through the fixture's temporary folder is found at SkinFolder() plus its
    // name. This shows that SkinFolder() follows the folder the fixture sets.
    void skinFolderFollowsProgramFolder()
    {
        SkinFolderFixture skins;
        QVERIFY(SkinFolder().endsWith(QStringLiteral("/Images/Skin/")));
        QVERIFY(skins.write(QStringLiteral("a.png"), palvina::test::Solid(1, 1, Qt::red)));
        QVERIFY(QFileInfo::exists(SkinFolder() + QStringLiteral("a.png")));
    }

    // Two failures: no file at all, and a file whose bytes are not a PNG.
    void missingSkinThrowsNamingTheFile_data()
    {
        QTest::addColumn<QByteArray>("content");
        QTest::newRow("missing") << QByteArray();
        QTest::newRow("not a picture") << QByteArray("not a png");
    }

    void missingSkinThrowsNamingTheFile()
    {
        QFETCH(QByteArray, content);
        SkinFolderFixture skins;
        // For the "missing" row nothing is written, so the load meets an absent file.
        if (!content.isEmpty()) {
            // The fixture creates Images/Skin/ only when write() is called, so the Bar sub-folder
            // must be made here before writing raw bytes.
            QVERIFY(QDir().mkpath(SkinFolder() + QStringLiteral("Bar")));
            QFile file(SkinFolder() + QStringLiteral("Bar/broken.png"));
            QVERIFY(file.open(QIODevice::WriteOnly));
            file.write(content);
            file.close();
        }
        // Any exception other than PictureError escapes and fails the test. The message must
        // contain the relative name so the broken file can be found.
        try {
            LoadSkinPicture(QStringLiteral("Bar/broken.png"), kOliveKey);
            QFAIL("no error for a broken skin");
        } catch (const PictureError& error) {
            QVERIFY2(QString::fromUtf8(error.what()).contains(QStringLiteral("Bar/broken.png")), error.what());
        }
    }
};

PALVINA_QTEST(SkinPictureTest);

#include "SkinPictureTest.moc"
