/*
 * Tests ThumbnailView. fillFromFolder lists picture files by extension straight away, in the
 * folder's own order. Thumbnails arrive later through the event loop, with one thumbnailsLoaded
 * per fill; a refill or clear drops results still owed to the old content. Selection is driven by
 * clicks with modifiers, a rubber band, keys and selectOnly, on a grid of six pictures in four
 * columns that every grid test builds from the shared dir_. Cell geometry and painted colours are
 * checked from grabs of the viewport.
 */
#include "widgets/ThumbnailView.h"

#include "qttest/QtTestRegistry.h"

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QImageWriter>
#include <QScrollBar>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

#include <algorithm>
#include <memory>

using namespace palvina;

namespace {

struct Click {
    // pointOf turns −1 into the free room where cell 7 would be.
    int index; // -1: an empty point of the grid
    Qt::KeyboardModifiers modifiers;
};
using Clicks = QList<Click>;

// Milliseconds to wait for thumbnails of up to 500 pictures.
constexpr int kLoadTimeout = 60000;
// The colour the selection frame is expected to paint.
const QRgb kFrameColour = qRgb(82, 128, 168);

QImage Solid(const QSize& size, const QColor& colour)
{
    QImage image(size, QImage::Format_RGB32);
    image.fill(colour);
    return image;
}

// Goes through QImageWriter so an orientation can be stored with the picture. An empty format lets
// the writer choose by the file suffix.
bool Save(const QImage& image, const QString& path, const QByteArray& format = {},
          QImageIOHandler::Transformations transformation = QImageIOHandler::TransformationNone)
{
    QImageWriter writer(path, format);
    writer.setTransformation(transformation);
    return writer.write(image);
}

// `count` copies of one small picture of `colour` in `folder`, named p0.png, p1.png ...
bool WriteCopies(const QString& folder, int count, const QColor& colour)
{
    // The PNG is encoded once into memory and the same bytes are written to every file. A short
    // write counts as a failure.
    QByteArray png;
    QBuffer buffer(&png);
    if (!buffer.open(QIODevice::WriteOnly) || !Solid(QSize(24, 16), colour).save(&buffer, "png"))
        return false;
    for (int i = 0; i < count; ++i) {
        QFile file(folder + QStringLiteral("/p%1.png").arg(i));
        if (!file.open(QIODevice::WriteOnly) || file.write(png) != png.size())
            return false;
    }
    return true;
}

bool IsRed(QRgb pixel)
{
    // Thresholds rather than exact values, since JPEG and scaling shift colours slightly.
    return qRed(pixel) > 200 && qGreen(pixel) < 60 && qBlue(pixel) < 60;
}

bool IsBlue(QRgb pixel)
{
    return qBlue(pixel) > 200 && qRed(pixel) < 60 && qGreen(pixel) < 60;
}

QPoint CentreOf(const QImage& image)
{
    return {image.width() / 2, image.height() / 2};
}

} // namespace

Q_DECLARE_METATYPE(Clicks)

class ThumbnailViewTest : public QObject {
    Q_OBJECT

    QTemporaryDir dir_;

    // A shown view of six small pictures in four columns: cells 0-3 in the first row, 4 and 5 in
    // the second, empty room where 6 and 7 would be.
    std::unique_ptr<ThumbnailView> makeGrid(bool multi = true)
    {
        // Returns null when the window is never exposed; every caller checks with QVERIFY.
        auto view = std::make_unique<ThumbnailView>();
        // Four columns of cells in the view's width.
        view->setThumbnailSize(QSize(48, 54));
        view->setMultiSelection(multi);
        view->resize(230, 400);
        view->fillFromFolder(dir_.path());
        view->show();
        if (!QTest::qWaitForWindowExposed(view.get()))
            return nullptr;
        return view;
    }

    // Where cell `index` is clicked; -1 gives the free room in the second row, fourth column.
    static QPoint pointOf(const ThumbnailView& view, int index)
    {
        if (index >= 0)
            return view.cellRect(index).center();
        // The x of cell 3 (fourth column) with the y of cell 5 (second row): an empty point inside
        // the grid.
        return {view.cellRect(3).center().x(), view.cellRect(5).center().y()};
    }

private Q_SLOTS:
    void initTestCase()
    {
        QVERIFY(dir_.isValid());
        // These six 24 x 16 red pictures are what makeGrid shows in every grid test.
        QVERIFY(WriteCopies(dir_.path(), 6, Qt::red));
    }

    void listing_data()
    {
        QTest::addColumn<QStringList>("files");
        QTest::addColumn<QStringList>("folders");
        QTest::addColumn<QStringList>("listed");
        // Matching ignores case (B.JPG, d.Bmp) and looks only at the last suffix
        // ("photo.final.png" is listed). The expected list is sorted, so "B.JPG" comes before
        // "a.png".
        QTest::newRow("picture extensions in any case")
            << QStringList{"a.png", "B.JPG", "c.jpeg", "d.Bmp", "e.txt", "noext", "photo.final.png", "g.gif"}
            << QStringList{} << QStringList{"B.JPG", "a.png", "c.jpeg", "d.Bmp", "g.gif", "photo.final.png"};
        // Hidden files are skipped, and so are folders, even when named like pictures.
        QTest::newRow("hidden files and sub-folders skipped")
            << QStringList{".hidden.png", "shown.jpg"} << QStringList{"sub.png", ".git", "album.jpg"}
            << QStringList{"shown.jpg"};
        QTest::newRow("no pictures") << QStringList{"notes.txt"} << QStringList{} << QStringList{};
    }

    void listing()
    {
        QFETCH(QStringList, files);
        QFETCH(QStringList, folders);
        QFETCH(QStringList, listed);
        QTemporaryDir folder;
        // Every file holds the same PNG: the extension alone decides what is listed.
        for (const QString& name : files)
            QVERIFY(Save(Solid(QSize(4, 4), Qt::red), folder.filePath(name), "png"));
        for (const QString& name : folders)
            QVERIFY(QDir(folder.path()).mkdir(name));

        ThumbnailView view;
        view.fillFromFolder(folder.path());
        QCOMPARE(view.count(), listed.size());
        QStringList names;
        const QStringList paths = view.filePaths();
        for (int i = 0; i < view.count(); ++i) {
            QCOMPARE(view.filePath(i), paths.at(i));
            // Every path is absolute and lies directly in the filled folder.
            QCOMPARE(QFileInfo(paths.at(i)).absolutePath(), QFileInfo(folder.path()).absoluteFilePath());
            names.append(QFileInfo(paths.at(i)).fileName());
        }
        // In the order the folder lists its entries, not sorted.
        QStringList folderOrder = QDir(folder.path()).entryList(QDir::Files | QDir::Hidden, QDir::Unsorted);
        folderOrder.removeIf([&](const QString& name) { return !listed.contains(name); });
        QCOMPARE(names, folderOrder);
        names.sort();
        QCOMPARE(names, listed);
        // Indexes out of range, past the end or negative, give an empty path.
        QCOMPARE(view.filePath(view.count()), QString());
        QCOMPARE(view.filePath(-1), QString());
    }

    void unreadableFolderEmptiesTheView()
    {
        QTemporaryDir folder;
        QVERIFY(WriteCopies(folder.path(), 2, Qt::red));
        ThumbnailView view;
        view.fillFromFolder(folder.path());
        QCOMPARE(view.count(), 2);
        QSignalSpy loaded(&view, &ThumbnailView::thumbnailsLoaded);
        // A folder that cannot be read empties the view, and thumbnailsReady is true at once.
        // thumbnailsLoaded still comes exactly once, through the event loop, so the test waits for
        // it.
        view.fillFromFolder(folder.filePath("missing"));
        QCOMPARE(view.count(), 0);
        QVERIFY(view.thumbnailsReady());
        QVERIFY(loaded.wait(kLoadTimeout)); // also for no pictures at all
        QCOMPARE(loaded.count(), 1);
        // An empty path empties the view too.
        view.fillFromFolder(QString());
        QCOMPARE(view.count(), 0);
    }

    void thumbnails_data()
    {
        QTest::addColumn<QSize>("pictureSize");
        QTest::addColumn<QByteArray>("format");
        QTest::addColumn<int>("transformation");
        QTest::addColumn<QSize>("thumbnailSize");
        const int none = QImageIOHandler::TransformationNone;
        // The default box is 115 x 90. Pictures are fitted inside it with their shape kept and
        // never enlarged, so 40 x 30 and 115 x 90 stay as they are.
        QTest::newRow("small picture kept") << QSize(40, 30) << QByteArray("png") << none << QSize(40, 30);
        QTest::newRow("box size kept") << QSize(115, 90) << QByteArray("bmp") << none << QSize(115, 90);
        // 400 x 300 is scaled by min(115/400, 90/300) = 0.2875, giving 115 x 86.25, which is 86.
        QTest::newRow("wide picture reduced") << QSize(400, 300) << QByteArray("jpg") << none << QSize(115, 86);
        // 300 x 600 is scaled by min(0.383, 0.15) = 0.15, giving 45 x 90.
        QTest::newRow("tall picture reduced") << QSize(300, 600) << QByteArray("bmp") << none << QSize(45, 90);
        QTest::newRow("large jpeg reduced") << QSize(4000, 3000) << QByteArray("jpg") << none << QSize(115, 86);
        // The orientation stored with the picture turns 400 x 200 into an upright 200 x 400. That
        // is scaled by 0.225 to 45 x 90.
        QTest::newRow("turned jpeg stands upright")
            << QSize(400, 200) << QByteArray("jpg") << int(QImageIOHandler::TransformationRotate90) << QSize(45, 90);
    }

    void thumbnails()
    {
        QFETCH(QSize, pictureSize);
        QFETCH(QByteArray, format);
        QFETCH(int, transformation);
        QFETCH(QSize, thumbnailSize);
        QTemporaryDir folder;
        const QString path = folder.filePath(QStringLiteral("picture.") + QString::fromLatin1(format));
        QImageWriter probe(path, format);
        // Without a writer that stores orientation, the turned row would check nothing, so it is
        // skipped.
        if (transformation != QImageIOHandler::TransformationNone && !probe.supportsOption(QImageIOHandler::ImageTransformation))
            QSKIP("this JPEG writer stores no orientation");
        QVERIFY(Save(Solid(pictureSize, Qt::red), path, format,
                     QImageIOHandler::Transformations(transformation)));

        ThumbnailView view;
        QCOMPARE(view.thumbnailSize(), QSize(115, 90));
        QSignalSpy loaded(&view, &ThumbnailView::thumbnailsLoaded);
        view.fillFromFolder(folder.path());
        QCOMPARE(view.count(), 1);
        QVERIFY(loaded.wait(kLoadTimeout));
        QVERIFY(view.thumbnailsReady());
        const QImage thumbnail = view.thumbnail(0);
        QCOMPARE(thumbnail.size(), thumbnailSize);
        QVERIFY(IsRed(thumbnail.pixel(CentreOf(thumbnail))));
        // Past the last cell, the thumbnail is null.
        QVERIFY(view.thumbnail(1).isNull());
    }

    void unreadablePictureGivesEmptyCell()
    {
        QTemporaryDir folder;
        QVERIFY(Save(Solid(QSize(20, 20), Qt::red), folder.filePath("good.png")));
        QFile broken(folder.filePath("broken.jpg"));
        QVERIFY(broken.open(QIODevice::WriteOnly));
        // A .jpg whose content does not decode. It is still listed, but its cell gets a null
        // thumbnail while the good picture loads, and thumbnailsLoaded still comes once.
        broken.write("\xff\xd8\xff\xe0 this is no JPEG picture");
        broken.close();

        ThumbnailView view;
        QSignalSpy loaded(&view, &ThumbnailView::thumbnailsLoaded);
        view.fillFromFolder(folder.path());
        QCOMPARE(view.count(), 2);
        QVERIFY(loaded.wait(kLoadTimeout));
        QCOMPARE(loaded.count(), 1);
        QVERIFY(view.thumbnailsReady());
        for (int i = 0; i < 2; ++i) {
            const bool good = view.filePath(i).endsWith("good.png");
            QCOMPARE(view.thumbnail(i).isNull(), !good);
        }
    }

    // The names are there when the fill returns; the pictures follow from the pool.
    void manyPicturesFillAtOnce()
    {
        QTemporaryDir folder;
        QVERIFY(WriteCopies(folder.path(), 500, Qt::red));
        ThumbnailView view;
        QSignalSpy loaded(&view, &ThumbnailView::thumbnailsLoaded);
        view.fillFromFolder(folder.path());
        QCOMPARE(view.count(), 500);
        QVERIFY(!view.filePath(499).isEmpty());
        QVERIFY(!view.thumbnailsReady()); // delivered through the event loop only

        QVERIFY(loaded.wait(kLoadTimeout));
        QVERIFY(view.thumbnailsReady());
        // Every one of the 500 cells has a thumbnail once the signal has come.
        for (int i = 0; i < view.count(); ++i)
            QVERIFY2(!view.thumbnail(i).isNull(), qPrintable(view.filePath(i)));
    }

    void refillDropsTheFormerPictures()
    {
        QTemporaryDir red;
        QTemporaryDir blue;
        QVERIFY(WriteCopies(red.path(), 300, Qt::red));
        QVERIFY(WriteCopies(blue.path(), 3, Qt::blue));
        ThumbnailView view;
        QSignalSpy loaded(&view, &ThumbnailView::thumbnailsLoaded);
        view.fillFromFolder(red.path());
        // Refilled before the red thumbnails could arrive. Only one signal comes, and every
        // thumbnail is blue, so no result from the first fill reaches the view.
        view.fillFromFolder(blue.path());
        QCOMPARE(view.count(), 3);

        QVERIFY(loaded.wait(kLoadTimeout));
        QCOMPARE(loaded.count(), 1);
        for (int i = 0; i < 3; ++i) {
            const QImage thumbnail = view.thumbnail(i);
            QVERIFY(!thumbnail.isNull());
            QVERIFY(IsBlue(thumbnail.pixel(CentreOf(thumbnail))));
        }

        // Cleared while loading: nothing arrives for the old content.
        view.fillFromFolder(red.path());
        // Clearing during loading makes the view ready and empty. Since the count reaches only 2
        // after the blue fill, the cleared red fill emitted nothing.
        view.clear();
        QCOMPARE(view.count(), 0);
        QVERIFY(view.thumbnailsReady());
        view.fillFromFolder(blue.path());
        QVERIFY(loaded.wait(kLoadTimeout));
        QCOMPARE(loaded.count(), 2);
    }

    void destroyWhileLoading_data()
    {
        QTest::addColumn<bool>("afterFirstPicture");
        QTest::newRow("before any picture") << false;
        QTest::newRow("after the first picture") << true;
    }

    void destroyWhileLoading()
    {
        QFETCH(bool, afterFirstPicture);
        QTemporaryDir folder;
        QVERIFY(WriteCopies(folder.path(), 300, Qt::red));
        // Fails by crashing (reliably under the sanitizers) when a result made after the view
        // went still reaches it.
        auto* view = new ThumbnailView;
        view->fillFromFolder(folder.path());
        // Waits until at least one thumbnail has come, so the view dies halfway through loading
        // rather than before it.
        if (afterFirstPicture)
            QTRY_VERIFY_WITH_TIMEOUT(!view->thumbnail(0).isNull(), kLoadTimeout);
        delete view;
        // Delivers anything posted while or after the view was deleted, so a stray result would
        // arrive now.
        QCoreApplication::processEvents();
        QCoreApplication::sendPostedEvents();
    }

    // taken counts selectionTaken, which comes only when the selection changes: two clicks on cell
    // 1 give 1. imageSelected carries the index of each click that leaves a cell selected, so a
    // Ctrl click that removes cell 0 adds nothing. A shift range runs from the last cell clicked
    // without Shift, so Ctrl+Shift on 5 after a Ctrl click on 3 adds 3-5. In single mode, Ctrl and
    // Shift act as a plain click.
    void clicks_data()
    {
        QTest::addColumn<bool>("multi");
        QTest::addColumn<Clicks>("clicks");
        QTest::addColumn<QList<int>>("selection");
        QTest::addColumn<int>("taken");
        QTest::addColumn<QList<int>>("imageSelected");
        const Qt::KeyboardModifiers none;
        const Qt::KeyboardModifiers ctrl = Qt::ControlModifier;
        const Qt::KeyboardModifiers shift = Qt::ShiftModifier;
        QTest::newRow("click selects one") << true << Clicks{{2, none}} << QList<int>{2} << 1 << QList<int>{2};
        QTest::newRow("click again changes nothing")
            << true << Clicks{{1, none}, {1, none}} << QList<int>{1} << 1 << QList<int>{1, 1};
        QTest::newRow("click moves the selection")
            << true << Clicks{{0, none}, {2, ctrl}, {4, none}} << QList<int>{4} << 3 << QList<int>{0, 2, 4};
        QTest::newRow("ctrl adds") << true << Clicks{{0, none}, {3, ctrl}} << QList<int>{0, 3} << 2 << QList<int>{0, 3};
        QTest::newRow("ctrl toggles off")
            << true << Clicks{{0, none}, {3, ctrl}, {0, ctrl}} << QList<int>{3} << 3 << QList<int>{0, 3};
        QTest::newRow("shift extends") << true << Clicks{{1, none}, {4, shift}} << QList<int>{1, 2, 3, 4} << 2
                                       << QList<int>{1, 4};
        QTest::newRow("shift extends backwards")
            << true << Clicks{{5, none}, {2, shift}} << QList<int>{2, 3, 4, 5} << 2 << QList<int>{5, 2};
        QTest::newRow("ctrl shift adds a range")
            << true << Clicks{{0, none}, {3, ctrl}, {5, ctrl | shift}} << QList<int>{0, 3, 4, 5} << 3
            << QList<int>{0, 3, 5};
        QTest::newRow("empty point clears") << true << Clicks{{1, none}, {-1, none}} << QList<int>{} << 2
                                            << QList<int>{1};
        QTest::newRow("single: ctrl does not add")
            << false << Clicks{{0, none}, {3, ctrl}} << QList<int>{3} << 2 << QList<int>{0, 3};
        QTest::newRow("single: shift does not extend")
            << false << Clicks{{1, none}, {4, shift}} << QList<int>{4} << 2 << QList<int>{1, 4};
        QTest::newRow("single: empty point clears")
            << false << Clicks{{1, none}, {-1, none}} << QList<int>{} << 2 << QList<int>{1};
    }

    void clicks()
    {
        QFETCH(bool, multi);
        QFETCH(Clicks, clicks);
        QFETCH(QList<int>, selection);
        QFETCH(int, taken);
        QFETCH(QList<int>, imageSelected);
        const auto view = makeGrid(multi);
        QVERIFY(view);
        QCOMPARE(view->multiSelection(), multi);
        QSignalSpy takenSpy(view.get(), &ThumbnailView::selectionTaken);
        QSignalSpy selectedSpy(view.get(), &ThumbnailView::imageSelected);
        for (const Click& click : std::as_const(clicks))
            QTest::mouseClick(view->viewport(), Qt::LeftButton, click.modifiers, pointOf(*view, click.index));

        QCOMPARE(view->selectedIndexes(), selection);
        QStringList files;
        // selectedFiles must follow the same order as selectedIndexes.
        for (int index : std::as_const(selection))
            files.append(view->filePath(index));
        QCOMPARE(view->selectedFiles(), files);
        QCOMPARE(takenSpy.count(), taken);
        QList<int> selected;
        for (const QList<QVariant>& arguments : std::as_const(selectedSpy))
            selected.append(arguments.at(0).toInt());
        QCOMPARE(selected, imageSelected);
    }

    void rubberBand_data()
    {
        QTest::addColumn<Qt::KeyboardModifiers>("modifiers");
        QTest::addColumn<QList<int>>("selection");
        // The band runs from column 3 of row 1 to cell 1, covering columns 1-3 of both rows: cells
        // 1, 2, 3 and 5. A plain band replaces the earlier selection of 0, while Ctrl keeps it.
        QTest::newRow("band selects what it touches") << Qt::KeyboardModifiers() << QList<int>{1, 2, 3, 5};
        QTest::newRow("ctrl band adds to the selection")
            << Qt::KeyboardModifiers(Qt::ControlModifier) << QList<int>{0, 1, 2, 3, 5};
    }

    void rubberBand()
    {
        QFETCH(Qt::KeyboardModifiers, modifiers);
        QFETCH(QList<int>, selection);
        const auto view = makeGrid();
        QVERIFY(view);
        // Cell 0 is selected before the spy exists, so that change is not counted.
        view->selectOnly(0);
        QSignalSpy taken(view.get(), &ThumbnailView::selectionTaken);

        // From the free room of the second row up into cell 1: touches cells 1, 2, 3 and 5.
        QWidget* viewport = view->viewport();
        QTest::mousePress(viewport, Qt::LeftButton, modifiers, pointOf(*view, -1));
        QTest::mouseMove(viewport, view->cellRect(2).center());
        QTest::mouseMove(viewport, view->cellRect(1).center());
        QCOMPARE(view->selectedIndexes(), selection);
        // The selection follows the band as it moves, but selectionTaken waits for the release and
        // then comes once.
        QCOMPARE(taken.count(), 0); // not while the button is down
        QTest::mouseRelease(viewport, Qt::LeftButton, modifiers, view->cellRect(1).center());
        QCOMPARE(view->selectedIndexes(), selection);
        QCOMPARE(taken.count(), 1);
    }

    void rubberBandBackOverNothing()
    {
        const auto view = makeGrid();
        QVERIFY(view);
        QSignalSpy taken(view.get(), &ThumbnailView::selectionTaken);
        QWidget* viewport = view->viewport();
        const QPoint start = pointOf(*view, -1);
        QTest::mousePress(viewport, Qt::LeftButton, {}, start);
        QTest::mouseMove(viewport, view->cellRect(1).center());
        // Reaching cell 1 selects the same four cells as in rubberBand; moving back beside the
        // start leaves the band over empty room only.
        QCOMPARE(view->selectedIndexes().size(), 4);
        QTest::mouseMove(viewport, start + QPoint(2, 2));
        QTest::mouseRelease(viewport, Qt::LeftButton, {}, start + QPoint(2, 2));
        QVERIFY(view->selectedIndexes().isEmpty());
        QCOMPARE(taken.count(), 0); // nothing selected before, nothing after
    }

    void doubleClick_data()
    {
        QTest::addColumn<int>("index");
        QTest::addColumn<QList<int>>("selection");
        // The single doubleClicked signal comes either way. On a cell that cell stays selected; on
        // free room nothing does.
        QTest::newRow("on a cell") << 2 << QList<int>{2};
        QTest::newRow("on free room") << -1 << QList<int>{};
    }

    void doubleClick()
    {
        QFETCH(int, index);
        QFETCH(QList<int>, selection);
        const auto view = makeGrid();
        QVERIFY(view);
        QSignalSpy doubled(view.get(), &ThumbnailView::doubleClicked);
        // What the window system delivers: press, release, press, double click, release.
        const QPoint point = pointOf(*view, index);
        QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, point);
        QTest::mousePress(view->viewport(), Qt::LeftButton, {}, point);
        QTest::mouseDClick(view->viewport(), Qt::LeftButton, {}, point);
        QTest::mouseRelease(view->viewport(), Qt::LeftButton, {}, point);
        QCOMPARE(doubled.count(), 1);
        QCOMPARE(view->selectedIndexes(), selection);
    }

    void selectOnly()
    {
        QTemporaryDir folder;
        QVERIFY(WriteCopies(folder.path(), 40, Qt::red));
        ThumbnailView view;
        // Forty cells do not fit in 300 x 150, so selectOnly must scroll to bring a cell into
        // view.
        view.resize(300, 150);
        view.fillFromFolder(folder.path());
        view.show();
        QVERIFY(QTest::qWaitForWindowExposed(&view));
        QSignalSpy taken(&view, &ThumbnailView::selectionTaken);
        QSignalSpy selected(&view, &ThumbnailView::imageSelected);

        view.selectOnly(39);
        QCOMPARE(view.selectedIndexes(), QList<int>{39});
        QVERIFY(view.viewport()->rect().contains(view.cellRect(39)));
        QCOMPARE(taken.count(), 1);
        view.selectOnly(39);
        // Selecting the same single cell again is no change, so no signal comes.
        QCOMPARE(taken.count(), 1); // unchanged
        view.selectOnly(0);
        QVERIFY(view.viewport()->rect().contains(view.cellRect(0)));
        QCOMPARE(view.selectedIndexes(), QList<int>{0});
        QCOMPARE(taken.count(), 2);
        // An index past the last cell clears the selection, and that counts as a change.
        view.selectOnly(40);
        QVERIFY(view.selectedIndexes().isEmpty());
        QCOMPARE(taken.count(), 3);
        // selectOnly never emits imageSelected.
        QCOMPARE(selected.count(), 0);

        view.selectOnly(5);
        view.clearSelection();
        QVERIFY(view.selectedIndexes().isEmpty());
        // A refill after clearing keeps the selection empty.
        view.fillFromFolder(folder.path());
        QVERIFY(view.selectedIndexes().isEmpty());
    }

    void keys()
    {
        const auto view = makeGrid();
        QVERIFY(view);
        view->selectOnly(1);
        QSignalSpy taken(view.get(), &ThumbnailView::selectionTaken);
        QSignalSpy selected(view.get(), &ThumbnailView::imageSelected);
        view->setFocus();
        // With four columns, Right moves from 1 to 2. Shift+Down from 2 would reach 6, which does
        // not exist, and the test expects the range to stop at the last cell, 5.
        QTest::keyClick(view->viewport(), Qt::Key_Right);
        QCOMPARE(view->selectedIndexes(), QList<int>{2});
        QTest::keyClick(view->viewport(), Qt::Key_Down, Qt::ShiftModifier);
        QCOMPARE(view->selectedIndexes(), (QList<int>{2, 3, 4, 5}));
        QTest::keyClick(view->viewport(), Qt::Key_A, Qt::ControlModifier);
        QCOMPARE(view->selectedIndexes().size(), 6);
        QCOMPARE(taken.count(), 3);
        // One selectionTaken per key. imageSelected comes for Right and Shift+Down but not for
        // Ctrl+A.
        QCOMPARE(selected.count(), 2);
    }

    void cellGeometry_data()
    {
        QTest::addColumn<QSize>("box");
        QTest::addColumn<bool>("names");
        QTest::addColumn<QSize>("viewSize");
        QTest::newRow("source view") << QSize(115, 90) << true << QSize(510, 233);
        QTest::newRow("picked view") << QSize(115, 90) << true << QSize(510, 111);
        QTest::newRow("frame view") << QSize(64, 64) << false << QSize(239, 71);
        // A view 60 wide is narrower than a 115 cell, so the cells fall into one column.
        QTest::newRow("narrower than a cell") << QSize(115, 90) << true << QSize(60, 300);
    }

    void cellGeometry()
    {
        QFETCH(QSize, box);
        QFETCH(bool, names);
        QFETCH(QSize, viewSize);
        QTemporaryDir folder;
        QVERIFY(WriteCopies(folder.path(), 12, Qt::red));
        ThumbnailView view;
        view.setThumbnailSize(box);
        view.setShowFileNames(names);
        view.resize(viewSize);
        view.fillFromFolder(folder.path());
        view.show();
        QVERIFY(QTest::qWaitForWindowExposed(&view));

        const QRect visible = view.viewport()->rect();
        for (int i = 0; i < view.count(); ++i) {
            const QRect cell = view.cellRect(i);
            // The thumbnail size is the whole cell, frame room included.
            QCOMPARE(cell.size(), box);
            // Cells flow left to right within the width (one column when it is too narrow).
            QVERIFY2(cell.left() >= 0 && (cell.right() < visible.width() || cell.left() == view.cellRect(0).left()),
                     qPrintable(QString::number(i)));
            for (int j = i + 1; j < view.count(); ++j)
                QVERIFY2(!cell.intersects(view.cellRect(j)), qPrintable(QStringLiteral("%1 %2").arg(i).arg(j)));
        }
        // A view at least a cell wide shows its first row whole, as the builder's one-row
        // views need.
        if (viewSize.width() > box.width())
            QVERIFY(visible.contains(view.cellRect(0)));
        else
            QVERIFY(visible.intersects(view.cellRect(0)));
        // A rectangle for an index past the last cell is null.
        QVERIFY(view.cellRect(view.count()).isNull());
        // Scrolled to the end, the last cell is in sight.
        view.selectOnly(view.count() - 1);
        // selectOnly on the last cell scrolls until it is at least partly in sight.
        QVERIFY(visible.intersects(view.cellRect(view.count() - 1)));
    }

    void colours_data()
    {
        QTest::addColumn<QColor>("background");
        QTest::newRow("source view, black") << QColor(Qt::black);
        QTest::newRow("picked view, white") << QColor(Qt::white);
    }

    void colours()
    {
        QFETCH(QColor, background);
        QTemporaryDir folder;
        QVERIFY(Save(Solid(QSize(20, 10), Qt::red), folder.filePath("a.png")));
        QVERIFY(Save(Solid(QSize(20, 10), Qt::red), folder.filePath("b.png")));
        ThumbnailView view;
        // Cells whose thumbnail box, inside the frame room and the border, is 40 x 30.
        view.setThumbnailSize(QSize(48, 38));
        view.setShowFileNames(false);
        view.setThumbnailBackground(background);
        QCOMPARE(view.thumbnailBackground(), background);
        view.resize(230, 200);
        QSignalSpy loaded(&view, &ThumbnailView::thumbnailsLoaded);
        view.fillFromFolder(folder.path());
        view.show();
        QVERIFY(QTest::qWaitForWindowExposed(&view));
        // Waits for the thumbnails before grabbing, or the box would be painted empty.
        QTRY_COMPARE_WITH_TIMEOUT(loaded.count(), 1, kLoadTimeout);
        view.selectOnly(1);

        const QImage shot = view.viewport()->grab().toImage();
        const QRect plain = view.cellRect(0);
        const QRect chosen = view.cellRect(1);
        const QRgb back = background.rgb();
        // The selection frame fills the outer 3 pixels of the chosen cell only.
        for (int inset = 0; inset < 3; ++inset) {
            // The frame is checked at the middle of the chosen cell's left side and bottom side,
            // for each of its 3 pixel rows.
            QCOMPARE(shot.pixel(chosen.topLeft() + QPoint(inset, chosen.height() / 2)), kFrameColour);
            QCOMPARE(shot.pixel(chosen.bottomRight() - QPoint(chosen.width() / 2, inset)), kFrameColour);
            QCOMPARE(shot.pixel(plain.topLeft() + QPoint(inset, plain.height() / 2)), back);
        }
        // Background between and beyond the cells.
        QCOMPARE(shot.pixel(plain.right() + 2, plain.top() + 5), back);
        QCOMPARE(shot.pixel(shot.width() - 2, shot.height() - 2), back);
        // The thumbnail box: black border, picture centred unenlarged, background around it.
        const QPoint boxCorner = plain.topLeft() + QPoint(3, 3);
        // The box's 1 pixel black border has its top-left corner at (3, 3) in the cell, and its
        // bottom-right corner 40 + 1 and 30 + 1 further on.
        QCOMPARE(shot.pixel(boxCorner), qRgb(0, 0, 0));
        QCOMPARE(shot.pixel(boxCorner + QPoint(40 + 1, 30 + 1)), qRgb(0, 0, 0));
        QCOMPARE(shot.pixel(boxCorner + QPoint(2, 2)), back);
        // The 20 x 10 picture sits centred in the 40 x 30 box, covering x 10-29 and y 10-19 inside
        // the border. (20, 15) is red, and (20, 9) is one row above the picture, so it shows the
        // background.
        QVERIFY(IsRed(shot.pixel(boxCorner + QPoint(1 + 20, 1 + 15))));
        QCOMPARE(shot.pixel(boxCorner + QPoint(1 + 20, 1 + 15 - 6)), back);
    }
};

PALVINA_QTEST(ThumbnailViewTest);

#include "ThumbnailViewTest.moc"
