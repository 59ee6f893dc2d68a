// The pictures page of the album builder at work: adding pictures (converted to JPEG files in the
// album's folder on a worker thread), removing them, the count label, the title prompt, a failed
// conversion, and closing the window while pictures are being added.
#include "albums/PictureImport.h"
#include "albums/AlbumBuilder.h"
#include "albums_window/BuilderFolder.h"
#include "compose/Bitmap.h"
#include "compose/JpegCodec.h"
#include "files/Errors.h"
#include "qttest/QtTestRegistry.h"
#include "widgets/FolderTree.h"
#include "widgets/LinkLabel.h"
#include "widgets/PictureButton.h"
#include "widgets/ThumbnailView.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QImageWriter>
#include <QLabel>
#include <QLineEdit>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

#include <fcntl.h>
#include <linux/fs.h>
#include <sys/ioctl.h>
#include <unistd.h>

#include <cstdlib>
#include <map>
#include <memory>

using namespace palvina;
using palvina::test::BuilderFolder;
using palvina::test::BuilderSandbox;

namespace {

// Upper bound for each wait on picturesAdded, in milliseconds; a run that has not finished within
// 30 seconds fails the test rather than hanging it.
constexpr int kRunTimeoutMs = 30000;

// Distinct colours for the generated pictures, by their place in a row's list.
const QColor kColours[] = {QColor(220, 30, 30), QColor(30, 180, 60), QColor(40, 60, 200),
                           QColor(230, 200, 20), QColor(120, 40, 160), QColor(0, 160, 160)};

// Writes a picture of one colour in the format its extension names (none for other files).
void WriteSource(const QString& path, const QColor& colour)
{
    // The extension alone picks the writer, compared in lower case, so "Beach.PNG" is written as a
    // PNG; the file name is what the import later sees.
    const QString suffix = QFileInfo(path).suffix().toLower();
    if (suffix == QLatin1String("gif")) {
        BuilderFolder::writeGif(path, QSize(16, 12), colour);
    } else if (suffix == QLatin1String("png") || suffix == QLatin1String("bmp") || suffix == QLatin1String("jpg")) {
        BuilderFolder::writePicture(path, QSize(16, 12), colour, qPrintable(suffix));
    } else {
        // Any other extension, such as ".txt", gets bytes that no image reader accepts, so the
        // import has to skip or reject it.
        QFile file(path);
        if (file.open(QIODevice::WriteOnly)) {
            file.write("not a picture");
        }
    }
}

// The colour in the middle of a JPEG file.
QColor JpegColour(const QString& path)
{
    // Decodes the whole file with the album's own JPEG decoder, so the check goes through the same
    // code that reads album pictures.
    const Bitmap bitmap = DecodeJpegFile(path.toStdString());
    const std::uint32_t pixel = bitmap.pixel(bitmap.width() / 2, bitmap.height() / 2);
    // The low byte is taken as red, then green, then blue. For example, a pixel 0x003CB41E gives
    // (30, 180, 60), which is kColours[1].
    return QColor(int(pixel & 0xFF), int((pixel >> 8) & 0xFF), int((pixel >> 16) & 0xFF));
}

// True when every channel is within the tolerance of the expected value, because JPEG compression
// shifts flat colours slightly.
bool Near(const QColor& actual, const QColor& expected)
{
    constexpr int kTolerance = 6;
    return std::abs(actual.red() - expected.red()) <= kTolerance
        && std::abs(actual.green() - expected.green()) <= kTolerance
        && std::abs(actual.blue() - expected.blue()) <= kTolerance;
}

// Threads of this process named as the picture import's worker names itself.
int ImportThreads()
{
    int count = 0;
    // On Linux each thread of this process has a folder under /proc/self/task whose "comm" file
    // holds the thread's name.
    QDirIterator tasks(QStringLiteral("/proc/self/task"), QDir::Dirs | QDir::NoDotAndDotDot);
    while (tasks.hasNext()) {
        QFile comm(tasks.next() + "/comm");
        // Threads whose comm file cannot be opened, for example one that ended during the scan,
        // are simply not counted.
        if (comm.open(QIODevice::ReadOnly) && comm.readAll().trimmed() == "palvina-import") {
            ++count;
        }
    }
    return count;
}

// Ctrl+click on each cell, so that exactly these are selected.
void SelectCells(ThumbnailView* view, const QList<int>& cells)
{
    // Clearing first makes the result independent of any earlier selection; an empty list
    // therefore leaves nothing selected.
    view->clearSelection();
    for (int cell : cells) {
        // Cells are given as indexes into the view and clicked at the centre of their rectangle.
        QTest::mouseClick(view->viewport(), Qt::LeftButton, Qt::ControlModifier, view->cellRect(cell).center());
    }
}

// A file that cannot be deleted for as long as this lives: as root, whom permissions do not
// stop, through the immutable flag; otherwise by a read-only folder.
class Undeletable {
public:
    // The file is locked at construction. works() tells whether either way succeeded, and callers
    // must check it before relying on the lock.
    Undeletable(const QString& file)
        : file_(file)
        , folder_(QFileInfo(file).absolutePath())
    {
        // Root ignores folder permissions, so only the immutable flag stops deletion for an
        // effective user id of 0.
        if (geteuid() == 0) {
            immutable_ = setImmutable(true);
        } else {
            // Owner read and execute only: the folder's entries can still be listed and opened,
            // but none can be removed or created.
            readOnly_ = QFile::setPermissions(folder_, QFileDevice::ReadOwner | QFileDevice::ExeOwner);
        }
    }
    // Undoes only what the constructor managed to do, so both the file and the folder can be
    // deleted when the test ends.
    ~Undeletable()
    {
        if (immutable_) {
            // The flag must be cleared again, or even root could not remove the temporary album
            // folder.
            setImmutable(false);
        }
        if (readOnly_) {
            // Gives the owner write permission back so the sandbox can delete the folder.
            QFile::setPermissions(folder_, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
        }
    }
    // Copying is disabled because each copy's destructor would undo the lock again.
    Undeletable(const Undeletable&) = delete;
    Undeletable& operator=(const Undeletable&) = delete;

    // False when neither way succeeded, for example when not root and setting the folder's
    // permissions failed.
    bool works() const { return immutable_ || readOnly_; }
    // Whether the folder's other files are deletable.
    bool othersDeletable() const { return immutable_; }

private:
    // Reads the inode flags, sets or clears only the immutable bit and writes them back, keeping
    // the other flags. It returns false if the file cannot be opened or either ioctl fails, for
    // example on a filesystem without the flag.
    bool setImmutable(bool on) const
    {
        // A read-only descriptor is enough for the flag ioctls.
        const int fd = ::open(QFile::encodeName(file_).constData(), O_RDONLY);
        if (fd < 0) {
            return false;
        }
        int flags = 0;
        // The read has to succeed first, or the write would replace the real flags with zero plus
        // one bit.
        bool done = ::ioctl(fd, FS_IOC_GETFLAGS, &flags) == 0;
        if (done) {
            flags = on ? (flags | FS_IMMUTABLE_FL) : (flags & ~FS_IMMUTABLE_FL);
            done = ::ioctl(fd, FS_IOC_SETFLAGS, &flags) == 0;
        }
        ::close(fd);
        return done;
    }

    // Path of the locked file, needed again to clear the flag.
    QString file_;
    // Folder whose permissions are changed in the non-root case and given back on destruction.
    QString folder_;
    // Set only when the immutable flag was really applied.
    bool immutable_ = false;
    // Set only when the folder was really made read-only.
    bool readOnly_ = false;
};

} // namespace

// QtTest calls init before each test function and each data row, and cleanup after it, so every
// case starts with a fresh sandbox and an empty source folder.
class PicturePageTest : public QObject {
    Q_OBJECT

private:
    // Album environment created in init; its folder gives the album and index paths, and its
    // reports collect the errors and notices the builder raises.
    std::unique_ptr<BuilderSandbox> sandbox_;
    // Source pictures live in a temporary folder of their own, outside the album.
    std::unique_ptr<QTemporaryDir> source_;
    // Album folder path as returned by the sandbox for the name "120000"; the same name is set on
    // the builder.
    std::string album_;

    // The builder of a new album, shown, its tree on the source folder.
    std::unique_ptr<AlbumBuilder> openBuilder() const
    {
        // Every test gets its own builder, destroyed at the end of the test through the
        // unique_ptr.
        auto builder = std::make_unique<AlbumBuilder>();
        // Marks the builder as making a new album, with the folder prepared in init.
        builder->isNewAlbum = 1;
        builder->albumName = "120000";
        builder->albumFolder = album_;
        builder->albumIndexPath = sandbox_->folder.albumIndexPath();
        builder->show();
        // Returns null when the window is never exposed; each caller checks with QVERIFY before
        // using the builder.
        if (!QTest::qWaitForWindowExposed(builder.get())) {
            return nullptr;
        }
        // Selecting the source folder in the tree fills sourceView with its files, which the add
        // tests then click or add.
        builder->folderTree->selectFolder(source_->path());
        return builder;
    }

    // The name is appended with no separator added, so the path is only right when album_ ends in
    // one.
    QString albumFile(const QString& name) const { return QString::fromStdString(album_) + name; }

    // The album folder's file names, sorted.
    QStringList albumFiles() const
    {
        // Hidden files are included and names are sorted, so comparing with a sorted expected list
        // also catches stray or temporary files.
        return QDir(QString::fromStdString(album_)).entryList(QDir::Files | QDir::Hidden, QDir::Name);
    }

    // Colours cycle through kColours by position: the seventh name gets kColours[0] again.
    void writeSources(const QStringList& names) const
    {
        for (int i = 0; i < names.size(); ++i) {
            WriteSource(source_->filePath(names[i]), kColours[i % std::size(kColours)]);
        }
    }

    // Maps a file back to its colour by its position in names, matching writeSources.
    QColor sourceColour(const QStringList& names, const QString& path) const
    {
        return kColours[names.indexOf(QFileInfo(path).fileName()) % std::size(kColours)];
    }

    // JPEG files in the album folder, each of one colour.
    void writeAlbumPictures(const QStringList& names) const
    {
        // Each name takes the colour at its own index, so these are distinct pictures of known
        // colours.
        for (int i = 0; i < names.size(); ++i) {
            BuilderFolder::writePicture(albumFile(names[i]), QSize(8, 8), kColours[i], "jpg");
        }
    }

    // The play list must survive adding and removing pictures; the tests expect "config.dll" among
    // the album's files afterwards.
    void writePlayList() const
    {
        QFile list(albumFile(QStringLiteral("config.dll")));
        if (list.open(QIODevice::WriteOnly)) {
            // Written with CRLF line ends, byte for byte as given.
            list.write("[Stype]\r\nStype=MyPhoto\r\n");
        }
    }

private Q_SLOTS:
    void init()
    {
        // The sandbox comes first, because the album folder path is taken from it.
        sandbox_ = std::make_unique<BuilderSandbox>();
        source_ = std::make_unique<QTemporaryDir>();
        album_ = sandbox_->folder.albumFolder("120000");
    }
    void cleanup()
    {
        // The source folder goes before the sandbox, so each test's files are gone before the next
        // init.
        source_.reset();
        sandbox_.reset();
    }

    // Adding converts each picture to "<name without its last extension>.jpg" in the album's
    // folder, of the source's colour; a later source of the same name replaces an earlier one.
    void add_data()
    {
        // One row per way of adding; the expected list holds the album's JPEG names, without the
        // play list.
        QTest::addColumn<QStringList>("sources");
        QTest::addColumn<int>("action");  // 0 "添加选中图片", 1 "添加全部图片", 2 double-click
        QTest::addColumn<QStringList>("select");
        QTest::addColumn<QStringList>("expected");
        // Only b.bmp and d.gif are selected, so a.png and c.jpg must not reach the album.
        QTest::newRow("selected") << QStringList{"a.png", "b.bmp", "c.jpg", "d.gif"} << 0
                                  << QStringList{"b.bmp", "d.gif"} << QStringList{"b.jpg", "d.jpg"};
        // "photo.final.png" loses only its last extension, and "notes.txt" yields no album file.
        QTest::newRow("all") << QStringList{"photo.final.png", "e.bmp", "f.gif", "g.jpg", "notes.txt"} << 1
                             << QStringList{} << QStringList{"e.jpg", "f.jpg", "g.jpg", "photo.final.jpg"};
        QTest::newRow("double-click") << QStringList{"a.png", "b.png"} << 2 << QStringList{"b.png"}
                                      << QStringList{"b.jpg"};
        // Both sources become "a.jpg"; the album keeps one file, coloured like whichever was added
        // later.
        QTest::newRow("same name, other format") << QStringList{"a.bmp", "a.gif"} << 1 << QStringList{}
                                                 << QStringList{"a.jpg"};
        // The upper-case extension is replaced by a lower-case ".jpg", while the base name keeps
        // its case.
        QTest::newRow("upper-case extension") << QStringList{"Beach.PNG"} << 1 << QStringList{}
                                              << QStringList{"Beach.jpg"};
    }

    void add()
    {
        // The row's sources, the action code, the names to select and the expected album files.
        QFETCH(QStringList, sources);
        QFETCH(int, action);
        QFETCH(QStringList, select);
        QFETCH(QStringList, expected);
        writeSources(sources);
        // A play list is put in the album first, to show that adding leaves it in place.
        writePlayList();

        const auto builder = openBuilder();
        QVERIFY(builder != nullptr);
        ThumbnailView* view = builder->sourceView;
        // Cells are found by their index in the view's listing, so the selection does not depend
        // on the order in which files are shown.
        const QStringList listed = view->filePaths();
        QList<int> cells;
        for (const QString& name : select) {
            cells.append(int(listed.indexOf(source_->filePath(name))));
        }
        QSignalSpy added(builder.get(), &AlbumBuilder::picturesAdded);
        switch (action) {
        case 0:
            SelectCells(view, cells);
            QTest::mouseClick(builder->addSelectedLink, Qt::LeftButton);
            break;
        case 1:
            QTest::mouseClick(builder->addAllLink, Qt::LeftButton);
            break;
        default: {
            // A double click: press and release, then the double click and its release.
            const QPoint cell = view->cellRect(cells.front()).center();
            QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, cell);
            QTest::mouseDClick(view->viewport(), Qt::LeftButton, {}, cell);
            QTest::mouseRelease(view->viewport(), Qt::LeftButton, {}, cell);
            break;
        }
        }
        // Checked right after the click and before the signal: the conversion runs on a worker
        // thread, so adding is still under way here.
        QVERIFY(builder->addingPictures());
        // The spy has counted the signal once wait returns true; a second emission would fail the
        // next check.
        QVERIFY(added.wait(kRunTimeoutMs));
        QCOMPARE(added.count(), 1);
        QVERIFY(!builder->addingPictures());

        // The play list is added and the list sorted, to match albumFiles.
        QStringList files = expected;
        files.append(QStringLiteral("config.dll"));
        files.sort();
        QCOMPARE(albumFiles(), files);
        // Each album picture has the colour of the last source of its name that was added.
        std::map<QString, QColor> colours;
        // With no selection every listed file was added; otherwise the selection, still held by
        // the view, gives the added files in view order. Later files overwrite earlier entries of
        // the same base name, so "a.bmp" then "a.gif" leaves a.gif's colour.
        for (const QString& path : select.isEmpty() ? listed : view->selectedFiles()) {
            // Drops only the last dot-separated part: "photo.final.png" gives "photo.final".
            const QString base = QFileInfo(path).fileName().section(QLatin1Char('.'), 0, -2);
            colours[base + ".jpg"] = sourceColour(sources, path);
        }
        for (const QString& name : expected) {
            const QColor colour = JpegColour(albumFile(name));
            // On failure the message names the file and the colour actually found.
            QVERIFY2(Near(colour, colours.at(name)), qPrintable(name + ": " + colour.name()));
        }
        // The picked view and the count label must show the new pictures without any further
        // refresh.
        QCOMPARE(builder->pickedView->count(), expected.size());
        QCOMPARE(builder->infoLabel->text(), QStringLiteral("图片集图片：%1").arg(expected.size()));
        // A successful run must raise no error report.
        QVERIFY(sandbox_->reports.errors.empty());
    }

    // Nothing to add: no run, no file, the count label untouched.
    void nothingToAdd_data()
    {
        // Each row offers something that adds no picture at all.
        QTest::addColumn<QStringList>("sources");
        QTest::addColumn<int>("action");  // 0 "添加选中图片", 1 "添加全部图片", 2 double-click
        QTest::newRow("none selected") << QStringList{"a.png", "b.png"} << 0;
        QTest::newRow("double-click, none selected") << QStringList{"a.png"} << 2;
        QTest::newRow("all of an empty folder") << QStringList{} << 1;
        QTest::newRow("all of a folder without pictures") << QStringList{"notes.txt"} << 1;
    }

    void nothingToAdd()
    {
        QFETCH(QStringList, sources);
        QFETCH(int, action);
        // No play list is written here, so the album folder must remain completely empty.
        writeSources(sources);

        const auto builder = openBuilder();
        QVERIFY(builder != nullptr);
        ThumbnailView* view = builder->sourceView;
        // Clears any selection the view may start with, so "selected" and the double-click have
        // nothing to act on.
        view->clearSelection();
        QSignalSpy added(builder.get(), &AlbumBuilder::picturesAdded);
        switch (action) {
        case 0:
            QTest::mouseClick(builder->addSelectedLink, Qt::LeftButton);
            break;
        case 1:
            QTest::mouseClick(builder->addAllLink, Qt::LeftButton);
            break;
        default: {
            // On an empty spot of the view, below the cells.
            const QPoint empty = view->viewport()->rect().bottomRight() - QPoint(4, 4);
            QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, empty);
            QTest::mouseDClick(view->viewport(), Qt::LeftButton, {}, empty);
            QTest::mouseRelease(view->viewport(), Qt::LeftButton, {}, empty);
            break;
        }
        }
        // No run may even start, so this is checked at once and not after a wait.
        QVERIFY(!builder->addingPictures());
        // Delivers any queued signal before the spy is read, so a late picturesAdded would still
        // be counted.
        QCoreApplication::processEvents();
        QCOMPARE(added.count(), 0);
        QVERIFY(albumFiles().isEmpty());
        // The label is never filled without a run, so it keeps its initial empty text.
        QVERIFY(builder->infoLabel->text().isEmpty());
    }

    // Adding a picture again replaces its copy; the picked view shows it once.
    void addAgainReplaces()
    {
        writeSources({QStringLiteral("a.png")});
        const auto builder = openBuilder();
        QVERIFY(builder != nullptr);
        QSignalSpy added(builder.get(), &AlbumBuilder::picturesAdded);
        QTest::mouseClick(builder->addAllLink, Qt::LeftButton);
        QVERIFY(added.wait(kRunTimeoutMs));
        // The first run converts the source written in kColours[0].
        QVERIFY(Near(JpegColour(albumFile("a.jpg")), kColours[0]));

        // The same source is rewritten in another colour, so the second copy can be told apart
        // from the first.
        WriteSource(source_->filePath(QStringLiteral("a.png")), kColours[2]);
        QTest::mouseClick(builder->addAllLink, Qt::LeftButton);
        // The spy waits for a new emission, as the first has already been counted.
        QVERIFY(added.wait(kRunTimeoutMs));
        // Still one file: the new copy replaced the old one in place.
        QCOMPARE(albumFiles(), QStringList{"a.jpg"});
        QVERIFY(Near(JpegColour(albumFile("a.jpg")), kColours[2]));
        QCOMPARE(builder->pickedView->count(), 1);
        QCOMPARE(builder->infoLabel->text(), QStringLiteral("图片集图片：1"));
    }

    // While pictures are being added, the pictures page's actions wait and the cursor is busy.
    void busyWhileAdding()
    {
        writeSources({QStringLiteral("a.png"), QStringLiteral("b.png")});
        // An album picture is put there before opening, so the remove actions have something they
        // could delete.
        writeAlbumPictures({QStringLiteral("old.jpg")});
        const auto builder = openBuilder();
        QVERIFY(builder != nullptr);
        // Loads the album's existing pictures into the picked view, so it shows old.jpg.
        builder->refreshPickedPictures(album_);
        // A selection makes "删除选中图片" able to delete old.jpg if it were not blocked.
        builder->pickedView->selectOnly(0);
        QSignalSpy added(builder.get(), &AlbumBuilder::picturesAdded);

        QTest::mouseClick(builder->addAllLink, Qt::LeftButton);
        QVERIFY(builder->addingPictures());
        QVERIFY(!builder->nextButton->isEnabled());
        // Both the window and the link show the busy cursor while the run lasts.
        QCOMPARE(builder->cursor().shape(), Qt::BusyCursor);
        QCOMPARE(builder->removeAllLink->cursor().shape(), Qt::BusyCursor);
        // The links, the double-click and "下一步" do nothing meanwhile.
        QTest::mouseClick(builder->removeSelectedLink, Qt::LeftButton);
        QTest::mouseClick(builder->removeAllLink, Qt::LeftButton);
        // The slots are also called directly, to show that they check for a running import
        // themselves rather than relying on disabled widgets.
        builder->onRemoveAllClicked();
        builder->onAddAllClicked();
        builder->onSourceDoubleClicked();
        builder->onNextClicked();
        // old.jpg still existing proves neither remove path deleted anything during the run.
        QVERIFY(QFile::exists(albumFile("old.jpg")));
        // The wizard did not move past the pictures page.
        QCOMPARE(builder->currentPage(), 0);

        QVERIFY(added.wait(kRunTimeoutMs));
        // Lets the builder handle the end of the run before the cursors and the button are
        // checked.
        QCoreApplication::processEvents();
        // The second onAddAllClicked started no further run, so only one signal came.
        QCOMPARE(added.count(), 1);
        QVERIFY(builder->nextButton->isEnabled());
        QCOMPARE(builder->cursor().shape(), Qt::ArrowCursor);
        // The link goes back to its pointing-hand cursor rather than the window's arrow.
        QCOMPARE(builder->removeAllLink->cursor().shape(), Qt::PointingHandCursor);
        QCOMPARE(albumFiles(), (QStringList{"a.jpg", "b.jpg", "old.jpg"}));
        QCOMPARE(builder->infoLabel->text(), QStringLiteral("图片集图片：3"));
    }

    // Removing deletes the files at once, never the play list, then refreshes.
    void remove_data()
    {
        // Indexes into the picked view's listing of p1 to p3, then the link to click and how many
        // pictures remain.
        QTest::addColumn<QList<int>>("select");
        QTest::addColumn<bool>("all");  // "删除全部图片", else "删除选中图片"
        QTest::addColumn<int>("left");
        // Cells 0 and 2 are removed, so one of the three pictures is left.
        QTest::newRow("selected") << QList<int>{0, 2} << false << 1;
        QTest::newRow("all") << QList<int>{} << true << 0;
        // "删除全部图片" ignores the selection and removes every picture.
        QTest::newRow("all, with a selection") << QList<int>{1} << true << 0;
        // Removing the selection with nothing selected keeps all three.
        QTest::newRow("none selected") << QList<int>{} << false << 3;
    }

    void remove()
    {
        QFETCH(QList<int>, select);
        QFETCH(bool, all);
        QFETCH(int, left);
        writeAlbumPictures({QStringLiteral("p1.jpg"), QStringLiteral("p2.jpg"), QStringLiteral("p3.jpg")});
        writePlayList();
        const auto builder = openBuilder();
        QVERIFY(builder != nullptr);
        // The view must show the album's pictures before any can be removed.
        builder->refreshPickedPictures(album_);
        QCOMPARE(builder->infoLabel->text(), QStringLiteral("图片集图片：3"));
        // Listed before removing, since the removal refreshes the view.
        const QStringList listed = builder->pickedView->filePaths();
        SelectCells(builder->pickedView, select);

        QTest::mouseClick(all ? builder->removeAllLink : builder->removeSelectedLink, Qt::LeftButton);

        // Expected files: the play list always, plus each listed picture not removed.
        QStringList expected{QStringLiteral("config.dll")};
        for (int i = 0; i < listed.size(); ++i) {
            if (!all && !select.contains(i)) {
                expected.append(QFileInfo(listed[i]).fileName());
            }
        }
        expected.sort();
        // Files are deleted at once: no wait is needed before checking the folder.
        QCOMPARE(albumFiles(), expected);
        QCOMPARE(builder->pickedView->count(), left);
        QCOMPARE(builder->infoLabel->text(), QStringLiteral("图片集图片：%1").arg(left));
        // Removing is not done through the import run.
        QVERIFY(!builder->addingPictures());
        QVERIFY(sandbox_->reports.errors.empty());
    }

    // A file that cannot be deleted is skipped without a report and shows again.
    void undeletableSkipped()
    {
        writeAlbumPictures({QStringLiteral("p1.jpg"), QStringLiteral("p2.jpg")});
        const auto builder = openBuilder();
        QVERIFY(builder != nullptr);
        builder->refreshPickedPictures(album_);
        // Number of album pictures expected to remain, known once the lock's way is known.
        int left = 0;
        {
            // Scoped, so the lock is undone before the checks that follow the block and before
            // cleanup.
            Undeletable locked(albumFile("p1.jpg"));
            if (!locked.works()) {
                // QSKIP ends the test here; the destructor still runs and undoes a partial lock.
                QSKIP("no way to make a file undeletable here");
            }
            QTest::mouseClick(builder->removeAllLink, Qt::LeftButton);
            // With the immutable flag only p1.jpg stays; with a read-only folder p2.jpg cannot go
            // either.
            left = locked.othersDeletable() ? 1 : 2;
            QVERIFY(QFile::exists(albumFile("p1.jpg")));
            QCOMPARE(albumFiles().size(), left);
        }
        // A file that cannot be deleted produces neither an error nor a notice.
        QVERIFY(sandbox_->reports.errors.empty());
        QVERIFY(sandbox_->reports.notices.empty());
        // After the refresh the view still lists every file that is still there.
        QCOMPARE(builder->pickedView->count(), left);
        QCOMPARE(builder->infoLabel->text(), QStringLiteral("图片集图片：%1").arg(left));
    }

    // A click into the title field clears exactly the prompt.
    void titlePrompt_data()
    {
        // Text put into the field, and the text it must hold after one click into it.
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("after");
        QTest::newRow("prompt") << QStringLiteral("请输入图片集名称") << QString();
        QTest::newRow("own title") << QStringLiteral("我的相册") << QStringLiteral("我的相册");
        // Only the exact prompt is cleared; one trailing blank is enough for it to be kept.
        QTest::newRow("prompt and a blank") << QStringLiteral("请输入图片集名称 ") << QStringLiteral("请输入图片集名称 ");
        // An empty field stays empty, and typing still works.
        QTest::newRow("empty") << QString() << QString();
    }

    void titlePrompt()
    {
        QFETCH(QString, text);
        QFETCH(QString, after);
        const auto builder = openBuilder();
        QVERIFY(builder != nullptr);
        builder->captionEdit->setText(text);
        QTest::mouseClick(builder->captionEdit, Qt::LeftButton);
        // The click alone decides whether the field is cleared.
        QCOMPARE(builder->captionEdit->text(), after);
        // Typing after the click goes into the field as usual.
        QTest::keyClicks(builder->captionEdit, QStringLiteral("x"));
        // The typed character lands after any text kept, so the cursor is not left at the start of
        // the field.
        QCOMPARE(builder->captionEdit->text(), after + "x");
    }

    // One conversion: orientation applied, size kept; a picture that cannot be read throws
    // (one declared too large before anything is allocated).
    void convert_data()
    {
        // What kind of source to write, the size the JPEG should have, and part of the expected
        // error text.
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QSize>("size");      // of the JPEG made; empty: a PictureError
        QTest::addColumn<QString>("message");  // part of the error's text
        // A plain PNG keeps its 20 x 10 size.
        QTest::newRow("png") << "png" << QSize(20, 10) << QString();
        // Stored as 20 x 10 with a 90-degree orientation tag, so the converted picture must be 10
        // x 20.
        QTest::newRow("jpeg turned by its orientation tag") << "rotated" << QSize(10, 20) << QString();
        QTest::newRow("declared too large") << "huge" << QSize() << "too large";
        QTest::newRow("not a picture") << "text" << QSize() << "Cannot read picture";
        QTest::newRow("missing") << "missing" << QSize() << "Cannot read picture";
    }

    void convert()
    {
        QFETCH(QString, kind);
        QFETCH(QSize, size);
        QFETCH(QString, message);
        // Only the oversize case is written as a BMP; "missing" leaves in.png unwritten, so the
        // file does not exist.
        const QString source = source_->filePath(QStringLiteral("in.") + (kind == "huge" ? "bmp" : "png"));
        if (kind == QLatin1String("png")) {
            BuilderFolder::writePicture(source, QSize(20, 10), kColours[0], "png");
        } else if (kind == QLatin1String("rotated")) {
            QImage image(20, 10, QImage::Format_RGB32);
            image.fill(kColours[0]);
            QImageWriter writer(source, "jpeg");
            // The writer records the rotation as the JPEG's orientation tag rather than turning
            // the pixels.
            writer.setTransformation(QImageIOHandler::TransformationRotate90);
            QVERIFY(writer.write(image));
        } else if (kind == QLatin1String("huge")) {
            // A BMP header declaring 15000 x 10000 pixels, without the pixels: more than we
            // accept, less than Qt's reader refuses by itself.
            QByteArray header("BM");
            // Appends the given number of low bytes of value, least significant first, as the BMP
            // format stores numbers.
            const auto put = [&header](quint32 value, int bytes) {
                for (int i = 0; i < bytes; ++i) {
                    header.append(char((value >> (8 * i)) & 0xFF));
                }
            };
            put(54, 4);
            put(0, 4);
            put(54, 4);
            put(40, 4);
            put(15000, 4);
            put(10000, 4);
            put(1, 2);
            put(24, 2);
            for (int i = 0; i < 6; ++i) {
                put(0, 4);
            }
            QFile file(source);
            QVERIFY(file.open(QIODevice::WriteOnly));
            file.write(header);
        } else if (kind == QLatin1String("text")) {
            // Written under a ".txt" name so WriteSource writes text, then renamed so the file
            // looks like a PNG by its name.
            WriteSource(source_->filePath(QStringLiteral("in.txt")), Qt::black);
            QVERIFY(QFile::rename(source_->filePath(QStringLiteral("in.txt")), source));
        }

        const QString made = albumFile(QStringLiteral("in.jpg"));
        // An empty size marks an error row: the conversion must throw a PictureError.
        if (size.isEmpty()) {
            try {
                ConvertToAlbumPicture(source, album_);
                // Reached only if no exception was thrown.
                QFAIL("no error");
            } catch (const PictureError& error) {
                // Any other exception type is not caught here and fails the test.
                QVERIFY2(QString::fromUtf8(error.what()).contains(message), error.what());
            }
            // A failed conversion must leave no partial "in.jpg" in the album.
            QVERIFY(!QFile::exists(made));
            return;
        }
        ConvertToAlbumPicture(source, album_);
        // Decoded with the album's decoder, so the size checked is the one the album will see.
        const Bitmap picture = DecodeJpegFile(made.toStdString());
        QCOMPARE(QSize(picture.width(), picture.height()), size);
        QVERIFY(Near(JpegColour(made), kColours[0]));
    }

    // A source that vanished after it was listed: one report, the pictures before it stay, the
    // picked view is not refreshed.
    void conversionFails()
    {
        // Three sources, all of which are listed before one of them is deleted.
        writeSources({QStringLiteral("a.png"), QStringLiteral("b.png"), QStringLiteral("c.png")});
        const auto builder = openBuilder();
        QVERIFY(builder != nullptr);
        const QStringList listed = builder->sourceView->filePaths();
        QCOMPARE(listed.size(), 3);
        // The second listed file is deleted after listing, so the view still offers it and its
        // conversion fails.
        QVERIFY(QFile::remove(listed[1]));
        QSignalSpy added(builder.get(), &AlbumBuilder::picturesAdded);

        QTest::mouseClick(builder->addAllLink, Qt::LeftButton);
        QVERIFY(added.wait(kRunTimeoutMs));

        // Exactly one report, naming the vanished file.
        QCOMPARE(sandbox_->reports.errors.size(), std::size_t{1});
        QVERIFY2(QString::fromStdString(sandbox_->reports.errors.front()).contains(QFileInfo(listed[1]).fileName()),
                 sandbox_->reports.errors.front().c_str());
        // The first listed source becomes its base name plus ".jpg", for example "a.png" gives
        // "a.jpg".
        const QString first = QFileInfo(listed[0]).completeBaseName() + ".jpg";
        // Only that picture exists: the run stops at the failure, so the third file is never
        // converted.
        QCOMPARE(albumFiles(), QStringList{first});
        QCOMPARE(builder->pickedView->count(), 0);
        // Neither the picked view nor the label was refreshed after the failed run.
        QVERIFY(builder->infoLabel->text().isEmpty());
        QVERIFY(!builder->addingPictures());
        // The wizard's button is usable again after the failure.
        QVERIFY(builder->nextButton->isEnabled());
    }

    // Closing the window while many pictures are being added stops after the picture being
    // converted and waits for the worker: no thread outlives the window.
    void closeDuringRun_data()
    {
        // How the window is closed during the run: the cancel button, the close button, close(),
        // or destroying it with no close at all.
        QTest::addColumn<int>("way");
        QTest::newRow("取消") << 0;
        QTest::newRow("close button") << 1;
        QTest::newRow("close()") << 2;
        QTest::newRow("window destroyed") << 3;
    }

    void closeDuringRun()
    {
        QFETCH(int, way);
        // Enough large pictures that the run is still going when the window is closed.
        constexpr int kPictures = 300;
        // One 800 x 600 PNG is written and then copied, which is faster than drawing each one.
        BuilderFolder::writePicture(source_->filePath(QStringLiteral("p000.png")), QSize(800, 600), kColours[1], "png");
        for (int i = 1; i < kPictures; ++i) {
            QVERIFY(QFile::copy(source_->filePath(QStringLiteral("p000.png")),
                                source_->filePath(QStringLiteral("p%1.png").arg(i, 3, 10, QLatin1Char('0')))));
        }
        auto builder = openBuilder();
        QVERIFY(builder != nullptr);
        // Every copy must be listed, or "添加全部图片" would add fewer than kPictures.
        QCOMPARE(builder->sourceView->count(), kPictures);
        QSignalSpy added(builder.get(), &AlbumBuilder::picturesAdded);

        QTest::mouseClick(builder->addAllLink, Qt::LeftButton);
        QVERIFY(builder->addingPictures());
        // Exactly one worker thread exists while the run is going.
        QCOMPARE(ImportThreads(), 1);
        switch (way) {
        case 0:
            QTest::mouseClick(builder->picturesCancelButton, Qt::LeftButton);
            break;
        case 1:
            QTest::mouseClick(builder->closeButton, Qt::LeftButton);
            break;
        case 2:
            builder->close();
            break;
        default:
            // Way 3 leaves the window open; the builder is destroyed below with the run still
            // going.
            break;
        }
        if (way != 3) {
            // The run has ended when the window is closed.
            QTRY_COMPARE(ImportThreads(), 0);
            // Once the window is closed the run is over and the window is hidden.
            QVERIFY(!builder->addingPictures());
            QVERIFY(!builder->isVisible());
            // Each of the three ways of closing ends the dialog as rejected.
            QCOMPARE(builder->result(), int(QDialog::Rejected));
            // A stopped run still emits picturesAdded exactly once.
            QCOMPARE(added.count(), 1);
            QVERIFY(builder->nextButton->isEnabled());
        }
        // Destroying the builder must wait for its worker; in way 3 this is the only place that
        // ends the run.
        builder.reset();
        // A joined thread can linger in the task list for a moment after it ended.
        QTRY_COMPARE(ImportThreads(), 0);
        // Handles anything still queued before the album folder is read.
        QCoreApplication::processEvents();

        const QStringList converted = albumFiles();
        // Fewer than all the pictures were converted, so the run really stopped early; the count
        // is shown if not.
        QVERIFY2(converted.size() < kPictures, qPrintable(QString::number(converted.size())));
        for (const QString& name : converted) {
            // Each file left is a complete picture of the source's colour, not a truncated one.
            QVERIFY(Near(JpegColour(albumFile(name)), kColours[1]));
        }
        // Stopping the run is not reported as an error.
        QVERIFY(sandbox_->reports.errors.empty());
    }
};

PALVINA_QTEST(PicturePageTest);

#include "PicturePageTest.moc"
