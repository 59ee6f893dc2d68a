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
constexpr QRgb kNearFuchsia = qRgb(255, 0, 254);

// A picture drawn from rows of characters: 'K' fuchsia key, 'n' nearly the key, 'a' the key
// colour at half alpha, '.' white.
QImage FromRows(const QStringList& rows)
{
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
                const bool key = rows[y][x] == 'K' || rows[y][x] == 'a';
                QCOMPARE(region.contains(QPoint(x, y)), !key);
                if (!key)
                    expected += QRect(x, y, 1, 1);
            }
        }
        QCOMPARE(region, expected);
        QCOMPARE(region.rectCount(), rectCount);
    }

    void keyColourMaskShapesWindow()
    {
        QWidget window;
        const QImage skin = FromRows({"K...K", ".....", "K...K"});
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
        QCOMPARE(LoadSkinImage(QStringLiteral("Bar/test.png")).pixel(0, 0), kOliveKey);
    }

    void skinFolderFollowsProgramFolder()
    {
        SkinFolderFixture skins;
        QVERIFY(SkinFolder().endsWith(QStringLiteral("/Images/Skin/")));
        QVERIFY(skins.write(QStringLiteral("a.png"), palvina::test::Solid(1, 1, Qt::red)));
        QVERIFY(QFileInfo::exists(SkinFolder() + QStringLiteral("a.png")));
    }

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
        if (!content.isEmpty()) {
            QVERIFY(QDir().mkpath(SkinFolder() + QStringLiteral("Bar")));
            QFile file(SkinFolder() + QStringLiteral("Bar/broken.png"));
            QVERIFY(file.open(QIODevice::WriteOnly));
            file.write(content);
            file.close();
        }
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
