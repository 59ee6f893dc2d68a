/*
 * Checks how the chooser fills its pictorial and wallpaper lists from the channel catalogue that
 * each test writes into its own program folder. Each test sets up the catalogue first, then builds
 * a ChannelChooser and shows it. Showing starts thumbnailTimer, and its tick fills the lists; the
 * tests wait for the counts with QTRY_COMPARE, since the filling comes through the event loop.
 * They then read the captions, the icon pixels and the error and notice lists of the
 * ReportRecorder. The failure cases need exactly one error report, the lists filled up to the
 * broken entry, and the timer stopped.
 */
#include "ChooserTestCase.h"
#include "chooser/ChannelChooser.h"
#include "files/IniBatch.h"
#include "qttest/QtTestRegistry.h"

#include <QFile>
#include <QListWidget>
#include <QTest>
#include <QTimer>

namespace palvina {

namespace {

// The colour of every catalogue picture written here. Thumbnails are compared against it with a
// tolerance, because the picture passes through JPEG.
const QColor kPicture(220, 40, 40);

// True when each of the red, green and blue channels is within `tolerance` of `colour`; alpha is
// not looked at. A tolerance of 0 asks for an exact colour.
bool Near(QRgb pixel, const QColor& colour, int tolerance)
{
    return qAbs(qRed(pixel) - colour.red()) <= tolerance && qAbs(qGreen(pixel) - colour.green()) <= tolerance &&
           qAbs(qBlue(pixel) - colour.blue()) <= tolerance;
}

// Renders the row's icon at 128x48, the thumbnail size checked in `thumbnail`. It converts to
// ARGB32 so that pixel() also gives the alpha that the see-through checks read.
QImage EntryPicture(const QListWidget* list, int row)
{
    return list->item(row)->icon().pixmap(QSize(128, 48)).toImage().convertToFormat(QImage::Format_ARGB32);
}

} // namespace

// The pictorial and wallpaper lists, filled from the channel catalogue by the first tick of
// thumbnailTimer: the entries, their captions and thumbnails, and a catalogue that fails halfway.
class ThumbnailListTest : public test::ChooserTestCase {
    Q_OBJECT

private Q_SLOTS:
    void filledByFirstTick()
    {
        // The pictorial section gets two entries and the wallpaper section three, with different
        // picture sizes. The counts are strings, just as the catalogue holds them.
        folder_->setCatalogueCount("Illustrated", "2");
        folder_->writeCatalogueEntry("Illustrated", 0, "电影天地", "20", QSize(100, 40), kPicture);
        // An empty count gives a caption with nothing between the brackets ("汽车[]张" below), so an
        // empty count is not an error.
        folder_->writeCatalogueEntry("Illustrated", 1, "汽车", "", QSize(100, 40), kPicture);
        folder_->setCatalogueCount("Wallpaper", "3");
        folder_->writeCatalogueEntry("Wallpaper", 0, "风景", "8", QSize(90, 30), kPicture);
        folder_->writeCatalogueEntry("Wallpaper", 1, "动物", "12", QSize(90, 30), kPicture);
        folder_->writeCatalogueEntry("Wallpaper", 2, "城市", "5", QSize(90, 30), kPicture);

        ChannelChooser chooser;
        // Not at creation: the window comes first, the thumbnails with the first tick after it
        // is shown.
        QCOMPARE(chooser.pictorialList->count(), 0);
        // Before show() the timer has not been started, which proves that the filling waits for
        // the window to be shown.
        QVERIFY(!chooser.thumbnailTimer->isActive());
        chooser.show();
        QVERIFY(chooser.thumbnailTimer->isActive());
        // The test waits on the wallpaper count because the pictorials are filled before the
        // wallpapers. Once the wallpapers are there, the timer must have stopped, because one tick
        // does all the work.
        QTRY_COMPARE(chooser.wallpaperList->count(), 3);
        QVERIFY(!chooser.thumbnailTimer->isActive());

        // A caption is the entry's name, then its count in square brackets, then 张.
        const QStringList pictorials{QStringLiteral("电影天地[20]张"), QStringLiteral("汽车[]张")};
        QCOMPARE(chooser.pictorialList->count(), 2);
        for (int row = 0; row < 2; ++row) {
            QCOMPARE(chooser.pictorialList->item(row)->text(), pictorials[row]);
        }
        const QStringList wallpapers{QStringLiteral("风景[8]张"), QStringLiteral("动物[12]张"),
                                     QStringLiteral("城市[5]张")};
        for (int row = 0; row < 3; ++row) {
            QCOMPARE(chooser.wallpaperList->item(row)->text(), wallpapers[row]);
        }
        // A complete catalogue must fill both lists without any error report.
        QVERIFY(reports_->errors.empty());
    }

    // The thumbnail of an entry: the picture unscaled at its place on the backdrop, what falls
    // outside cut off, the backdrop's teal corner see-through.
    void thumbnail_data()
    {
        // The size of the picture in the catalogue, and the area of the 128x48 thumbnail where it
        // must appear. The picture is never scaled.
        QTest::addColumn<QSize>("pictureSize");
        QTest::addColumn<QRect>("pictureArea");
        // Centred: x = (128 - 100) / 2 = 14 and y = (48 - 40) / 2 = 4, so the picture covers
        // 14..113 by 4..43.
        QTest::newRow("narrow: centred") << QSize(100, 40) << QRect(14, 4, 100, 40);
        // A picture wider than 128 starts at x 0 and only its first 128 columns are kept. It is
        // still centred upright: y = (48 - 40) / 2 = 4.
        QTest::newRow("wide: from the left, cut at the right") << QSize(160, 40) << QRect(0, 4, 128, 40);
        // A picture taller than 48 is cut: it fills y 0..47, and it is centred across at x = 14.
        QTest::newRow("tall: centred, cut at top and bottom") << QSize(100, 60) << QRect(14, 0, 100, 48);
        // x = (128 - 20) / 2 = 54 and y = (48 - 10) / 2 = 19.
        QTest::newRow("small") << QSize(20, 10) << QRect(54, 19, 20, 10);
    }

    void thumbnail()
    {
        QFETCH(QSize, pictureSize);
        QFETCH(QRect, pictureArea);
        // There is a single entry, so only one thumbnail is inspected.
        folder_->setCatalogueCount("Illustrated", "1");
        folder_->writeCatalogueEntry("Illustrated", 0, "画报", "1", pictureSize, kPicture);

        ChannelChooser chooser;
        chooser.show();
        QTRY_COMPARE(chooser.pictorialList->count(), 1);
        const QImage icon = EntryPicture(chooser.pictorialList, 0);
        QCOMPARE(icon.size(), QSize(128, 48));
        // The square at the top left of the backdrop, of side test::kBackdropTealSide. In the
        // thumbnail it must be fully transparent wherever the picture does not cover it.
        const QRect teal(0, 0, test::kBackdropTealSide, test::kBackdropTealSide);
        for (int y = 0; y < 48; ++y) {
            for (int x = 0; x < 128; ++x) {
                const QRgb pixel = icon.pixel(x, y);
                const QPoint point(x, y);
                // The picture area is tested first, so where the picture overlaps the teal corner
                // (as in the wide case, which starts at 0,4), the pixel must be the opaque
                // picture.
                if (pictureArea.contains(point)) {
                    // The tolerance of 12 on each channel covers JPEG loss in the catalogue
                    // picture.
                    QVERIFY2(qAlpha(pixel) == 255 && Near(pixel, kPicture, 12),
                             qPrintable(QStringLiteral("picture at %1,%2").arg(x).arg(y)));
                } else if (teal.contains(point)) {
                    QVERIFY2(qAlpha(pixel) == 0, qPrintable(QStringLiteral("see-through at %1,%2").arg(x).arg(y)));
                } else {
                    // Every other pixel is the opaque backdrop, exactly kBackdropColour. The
                    // backdrop is compared with a tolerance of 0, so it must not be recompressed.
                    QVERIFY2(qAlpha(pixel) == 255 && Near(pixel, test::kBackdropColour, 0),
                             qPrintable(QStringLiteral("backdrop at %1,%2").arg(x).arg(y)));
                }
            }
        }
    }

    // A long catalogue: every entry is listed, but only the rows in view and the last ones
    // shown hold their picture; scrolled to the end, the last row has its picture and the first
    // one has given its up.
    void longCatalogueHoldsFewPictures()
    {
        // 600 rows, three times the 200-row limit on rows holding a picture that the checks below
        // enforce.
        constexpr int kEntries = 600;
        folder_->setCatalogueCount("Illustrated", std::to_string(kEntries));
        // Only entry 0 is written through the folder helper, which makes the real picture file.
        // The other 599 entries are added straight into the catalogue and all point at that same
        // Illustrated_0.jpg, so no more files are needed.
        folder_->writeCatalogueEntry("Illustrated", 0, "频道0", "1", QSize(100, 40), kPicture);
        EditIniFile(folder_->cataloguePath(), [](IniText& text) {
            for (int n = 1; n < kEntries; ++n) {
                const std::string item = "Item" + std::to_string(n);
                text.setValue("Illustrated", item + "_Img", "Illustrated_0.jpg");
                text.setValue("Illustrated", item + "_Name", "频道" + std::to_string(n));
                text.setValue("Illustrated", item + "_Count", "1");
            }
            return true;
        });

        ChannelChooser chooser;
        chooser.show();
        QListWidget* list = chooser.pictorialList;
        QTRY_COMPARE(list->count(), kEntries);
        QVERIFY(reports_->errors.empty());
        // A row counts as having its picture when the centre pixel (64, 24) of its 128x48 icon is
        // the picture colour. An icon without its picture fails this check.
        const auto hasPicture = [&](int row) { return Near(EntryPicture(list, row).pixel(64, 24), kPicture, 12); };
        const auto rowsWithPicture = [&] {
            int rows = 0;
            for (int row = 0; row < list->count(); ++row) {
                rows += hasPicture(row) ? 1 : 0;
            }
            return rows;
        };
        // Right after filling, the first row (in view) has its picture and the last one (out of
        // view) has not.
        QVERIFY(hasPicture(0));
        QVERIFY(!hasPicture(kEntries - 1));
        QVERIFY(rowsWithPicture() <= 200);

        // Scrolling to row 599 makes it gain its picture. QTRY_VERIFY waits for that, so the
        // picture arrives through the event loop.
        list->scrollToItem(list->item(kEntries - 1));
        QTRY_VERIFY(hasPicture(kEntries - 1));
        // After a further scroll to row 300, row 0 must have lost its picture, and no more than
        // 200 rows may hold one.
        list->scrollToItem(list->item(kEntries / 2));
        QTRY_VERIFY(hasPicture(kEntries / 2));
        QVERIFY(!hasPicture(0));
        QVERIFY(rowsWithPicture() <= 200);
    }

    // A catalogue that fails on the way: one error report, the entries before it stay, the rest
    // (and the wallpapers, after a failure among the pictorials) stay empty. `bad` is the
    // broken entry of the section (-1: none): its thumbnail file is missing or not a JPEG.
    void failure_data()
    {
        // A null count string means the count key is erased. A non-null one is written as given,
        // even when it is not a number.
        QTest::addColumn<QString>("pictorialCount");
        // The bad columns give the index (0..2) of the broken entry in each section, or -1 for
        // none. badIsMissing picks the kind of break for both sections: a missing file, or a file
        // that is not a JPEG.
        QTest::addColumn<int>("badPictorial");
        QTest::addColumn<QString>("wallpaperCount");
        QTest::addColumn<int>("badWallpaper");
        QTest::addColumn<bool>("badIsMissing");
        // The last two columns are the numbers of rows expected in each list after the failure.
        QTest::addColumn<int>("pictorials");
        QTest::addColumn<int>("wallpapers");
        // Without a pictorial count nothing is listed, and the wallpapers are not read either.
        QTest::newRow("pictorial Count missing") << QString() << -1 << QStringLiteral("2") << -1 << true << 0 << 0;
        QTest::newRow("pictorial Count not a number")
            << QStringLiteral("3x") << -1 << QStringLiteral("2") << -1 << true << 0 << 0;
        // A broken entry 1 keeps only entry 0 before it, and the wallpapers stay empty.
        QTest::newRow("pictorial thumbnail missing in the middle")
            << QStringLiteral("3") << 1 << QStringLiteral("2") << -1 << true << 1 << 0;
        // A thumbnail that is not a JPEG fails at entry 2, after two good entries.
        QTest::newRow("pictorial thumbnail not a JPEG")
            << QStringLiteral("3") << 2 << QStringLiteral("2") << -1 << false << 2 << 0;
        // All 3 pictorials are listed, and the missing wallpaper count leaves the wallpaper list
        // empty.
        QTest::newRow("wallpaper Count missing") << QStringLiteral("3") << -1 << QString() << -1 << true << 3 << 0;
        // The pictorials are all fine, and the wallpapers stop at their broken entry 1, which
        // keeps 1 row.
        QTest::newRow("wallpaper thumbnail missing in the middle")
            << QStringLiteral("3") << -1 << QStringLiteral("2") << 1 << true << 3 << 1;
    }

    void failure()
    {
        QFETCH(QString, pictorialCount);
        QFETCH(int, badPictorial);
        QFETCH(QString, wallpaperCount);
        QFETCH(int, badWallpaper);
        QFETCH(bool, badIsMissing);
        QFETCH(int, pictorials);
        QFETCH(int, wallpapers);

        // One row per section, so the same code writes both the pictorial and the wallpaper parts
        // of the catalogue.
        const struct {
            const char* section;
            QString count;
            int bad;
        } sections[] = {{"Illustrated", pictorialCount, badPictorial}, {"Wallpaper", wallpaperCount, badWallpaper}};
        for (const auto& section : sections) {
            // isNull, not isEmpty: QString() in the data means "erase the key", while an empty
            // string would be written as a value.
            if (section.count.isNull()) {
                folder_->eraseCatalogueCount(section.section);
            } else {
                folder_->setCatalogueCount(section.section, section.count.toStdString());
            }
            // Three entries are always written, whatever the count says. With a count of 2 the
            // third entry is there but must not be listed.
            for (int n = 0; n < 3; ++n) {
                if (n != section.bad) {
                    folder_->writeCatalogueEntry(section.section, n, "频道" + std::to_string(n), "1", QSize(60, 30),
                                                 kPicture);
                } else if (badIsMissing) {
                    // The entry's keys name a file that is never created.
                    folder_->writeCatalogueKeys(section.section, n, "坏", "1", "missing.jpg");
                } else {
                    const std::string file = "not-a-jpeg.jpg";
                    // The file is written under the program folder's Images/Class/, where the
                    // catalogue's thumbnail names are looked up. It has a .jpg name but holds
                    // text.
                    QFile text(QString::fromStdString(folder_->appDir() + "Images/Class/" + file));
                    QVERIFY(text.open(QIODevice::WriteOnly));
                    text.write("plain text, not a picture");
                    text.close();
                    folder_->writeCatalogueKeys(section.section, n, "坏", "1", file);
                }
            }
        }

        ChannelChooser chooser;
        chooser.show();
        // The test waits for the one error report. Once it has come, filling must have ended: the
        // timer is stopped and no second error follows.
        QTRY_COMPARE(reports_->errors.size(), std::size_t{1});
        QVERIFY(!chooser.thumbnailTimer->isActive());
        QCOMPARE(chooser.pictorialList->count(), pictorials);
        QCOMPARE(chooser.wallpaperList->count(), wallpapers);
        for (int row = 0; row < pictorials; ++row) {
            // The rows that stay are the good entries before the broken one, in catalogue order.
            QCOMPARE(chooser.pictorialList->item(row)->text(), QStringLiteral("频道%1[1]张").arg(row));
        }
        // The chooser goes on: "播放" with nothing selected warns, and nothing else is reported.
        chooser.onPictorialsPlayClicked();
        // A second error here would mean the failed filling left the chooser in a state that
        // reports again.
        QCOMPARE(reports_->notices.size(), std::size_t{1});
        QCOMPARE(reports_->errors.size(), std::size_t{1});
    }
};

PALVINA_QTEST(ThumbnailListTest);

} // namespace palvina

#include "ThumbnailListTest.moc"
