/*
 * Tests the chooser's albums page against an album index that the fixture's folder_ writes, with
 * reports_ catching reported errors and notices. Each test builds or damages the index, constructs
 * a ChannelChooser (which reads the index while it is made), then acts through a slot or a real
 * click. It then checks the list rows, the count label, the index values and the settings file.
 * The album builder and the delete question are std::function members of the chooser, swapped for
 * recording lambdas so that no dialog or builder actually runs.
 */
#include "ChooserTestCase.h"
#include "chooser/PageButton.h"
#include "chooser/ChannelChooser.h"
#include "files/AppSettings.h"
#include "qttest/QtTestRegistry.h"
#include "widgets/LinkLabel.h"
#include "widgets/PictureButton.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHeaderView>
#include <QLabel>
#include <QRegularExpression>
#include <QStyleOptionViewItem>
#include <QTest>
#include <QTreeWidget>

#include <string>
#include <vector>

namespace palvina {

namespace {

// Reads every column of one top-level row. topLevelItem returns null for a row at or past
// topLevelItemCount, so callers must pass an existing row.
QStringList RowCells(const QTreeWidget* list, int row)
{
    QStringList cells;
    for (int column = 0; column < list->columnCount(); ++column) {
        cells << list->topLevelItem(row)->text(column);
    }
    return cells;
}

// SkipEmptyParts makes an empty string give an empty vector. The "the only album" row relies on
// this: kept is QString(), so zero names are expected and ItemCount must be "0".
std::vector<std::string> Split(const QString& names)
{
    std::vector<std::string> result;
    for (const QString& name : names.split(QLatin1Char(','), Qt::SkipEmptyParts)) {
        result.push_back(name.toStdString());
    }
    return result;
}

// What the album builder hook was asked to do, and what the list showed while it ran.
struct BuilderCalls {
    // One entry per builder call, in call order.
    std::vector<AlbumBuilderRequest> requests;
    // Parallel to requests: whether the request's AlbumFolder was a directory at the moment of the
    // call. add() uses it to prove the folder was made before the builder ran, and edit() uses it
    // to prove none was made.
    std::vector<bool> folderExisted;
};

} // namespace

// The albums page: the album list from the album index, its row colours, and adding, editing,
// deleting and starting albums.
class AlbumListTest : public test::ChooserTestCase {
    Q_OBJECT

private:
    // Records the builder's requests instead of running it; `save` runs while it "is open".
    void hookBuilder(ChannelChooser& chooser, BuilderCalls& calls, std::function<void()> save = {}) const
    {
        // calls is captured by reference and save by value. A failing QVERIFY here returns only
        // from the lambda, but it still marks the test failed.
        chooser.runAlbumBuilder = [&calls, save](QWidget* owner, const AlbumBuilderRequest& request) {
            QVERIFY(owner != nullptr);
            calls.requests.push_back(request);
            // The folder is checked before save runs, so what save writes cannot affect this
            // entry.
            calls.folderExisted.push_back(QFileInfo(QString::fromStdString(request.AlbumFolder)).isDir());
            // The request is already pushed, so save can read calls.requests.back() to learn the
            // name it is saving.
            if (save) {
                save();
            }
        };
    }

private Q_SLOTS:
    void rowsFromIndex()
    {
        // ItemCount "4" limits the list to Item0..Item3, whatever other keys exist.
        folder_->setAlbumCount("4");
        folder_->setAlbumItem(0, "083005");
        folder_->writeAlbumSection("083005", "春游", "12", "2009-05-01", "1");
        folder_->setAlbumItem(1, "101010");
        folder_->writeAlbumSection("101010", "家人", "3", "2009-06-02", "0");
        folder_->setAlbumItem(2, "121212");  // no section: empty cells
        // Item3 missing: an empty row.
        folder_->setAlbumItem(4, "999999");  // beyond ItemCount: ignored

        ChannelChooser chooser;
        const QTreeWidget* list = chooser.albumList;
        // Four rows: two full ones, one key without a section, and one missing key. Item4 lies
        // past ItemCount and gives no row.
        QCOMPARE(list->topLevelItemCount(), 4);
        // Column 4 holds the album key. Column 3 turns the last section value into text: "1" gives
        // 有边框, while "0" or no section gives 无.
        QCOMPARE(RowCells(list, 0), (QStringList{QStringLiteral("春游"), QStringLiteral("12"),
                                                 QStringLiteral("2009-05-01"), QStringLiteral("有边框"),
                                                 QStringLiteral("083005")}));
        QCOMPARE(RowCells(list, 1), (QStringList{QStringLiteral("家人"), QStringLiteral("3"),
                                                 QStringLiteral("2009-06-02"), QStringLiteral("无"),
                                                 QStringLiteral("101010")}));
        QCOMPARE(RowCells(list, 2),
                 (QStringList{QString(), QString(), QString(), QStringLiteral("无"), QStringLiteral("121212")}));
        QCOMPARE(RowCells(list, 3), (QStringList{QString(), QString(), QString(), QStringLiteral("无"), QString()}));
        // Every row gets an icon, the empty rows included.
        for (int row = 0; row < 4; ++row) {
            QVERIFY(!list->topLevelItem(row)->icon(0).isNull());
        }
        // The count counts rows, empty ones included.
        QCOMPARE(chooser.albumCountLabel->text(), QStringLiteral("记录数：4"));
        QVERIFY(reports_->errors.empty());
    }

    // A broken index: the error is reported and the list and the count label stay as they were.
    void brokenIndex_data()
    {
        // "<no file>" is a marker in the data, not a count: it means the index file is deleted
        // instead of being rewritten.
        QTest::addColumn<QString>("itemCount");
        QTest::newRow("ItemCount not a number") << QStringLiteral("two");
        QTest::newRow("ItemCount empty") << QString();
        QTest::newRow("no index") << QStringLiteral("<no file>");
    }

    void brokenIndex()
    {
        QFETCH(QString, itemCount);
        folder_->writeAlbums({"090000", "100000"});
        ChannelChooser chooser;
        // Two rows were read at construction; these are what must survive the broken refresh.
        QCOMPARE(chooser.albumList->topLevelItemCount(), 2);
        if (itemCount == QLatin1String("<no file>")) {
            QVERIFY(QFile::remove(QString::fromStdString(folder_->albumIndexPath())));
        } else {
            folder_->setAlbumCount(itemCount.toStdString());
        }
        // Exactly one error is reported, and the rows and label from the last good read stay.
        chooser.refreshAlbumList();
        QCOMPARE(reports_->errors.size(), std::size_t{1});
        QCOMPARE(chooser.albumList->topLevelItemCount(), 2);
        QCOMPARE(chooser.albumCountLabel->text(), QStringLiteral("记录数：2"));
    }

    // The same broken index at construction time: there are no earlier rows to keep, so the list
    // is empty and the label reads 0. Construction still finishes the rest of the window.
    void brokenIndexAtCreation()
    {
        folder_->setAlbumCount("");
        ChannelChooser chooser;
        QCOMPARE(reports_->errors.size(), std::size_t{1});
        QCOMPARE(chooser.albumList->topLevelItemCount(), 0);
        QCOMPARE(chooser.albumCountLabel->text(), QStringLiteral("记录数：0"));
        // The rest of the window was made: the first page shows, the paths are set.
        QCOMPARE(chooser.currentPage(), int(ChannelChooser::PictorialsPage));
        QCOMPARE(chooser.albumIndexPath, folder_->albumIndexPath());
    }

    // Odd rows are tinted, even rows white, as drawn.
    void rowColours()
    {
        // Five rows, so both parities appear more than once.
        folder_->writeAlbums({"010101", "020202", "030303", "040404", "050505"});
        ChannelChooser chooser;
        QVERIFY(test::ShowAndOpenPage(chooser, chooser.albumsButton));
        QTreeWidget* list = chooser.albumList;
        // Selection and the current item are cleared so that no highlight paints over the row
        // background being sampled.
        list->clearSelection();
        list->setCurrentItem(nullptr);
        QCOMPARE(list->topLevelItemCount(), 5);
        const QImage drawn = list->viewport()->grab().toImage();
        // Right end of the "图片(张)" column: background only, no text.
        const int x = list->header()->sectionViewportPosition(1) + list->columnWidth(1) - 3;
        for (int row = 0; row < 5; ++row) {
            const QRect rect = list->visualItemRect(list->topLevelItem(row));
            // Rows 1 and 3 are expected as (240,240,230); rows 0, 2 and 4 as white.
            const QColor expected = row % 2 != 0 ? QColor(240, 240, 230) : QColor(Qt::white);
            // One colour is checked three ways: the static colour function, the pixels actually
            // drawn, and the method that fills a style option's background brush.
            QCOMPARE(ChannelChooser::albumRowColour(row), expected);
            QCOMPARE(QColor(drawn.pixel(x, rect.center().y())), expected);
            QStyleOptionViewItem option;
            chooser.setAlbumRowBackground(row, option);
            QCOMPARE(option.backgroundBrush.color(), expected);
        }
    }

    // Deleting the selected album: the question, and on Yes the index rewritten. `kept` lists
    // Item0 ... after the deletion; `leftOver` is a key beyond the new ItemCount that stays.
    void deleteAlbum_data()
    {
        QTest::addColumn<QString>("albums");
        QTest::addColumn<int>("row");
        QTest::addColumn<bool>("yes");
        QTest::addColumn<QString>("kept");
        QTest::addColumn<QString>("leftOver");
        // Deleting 100000 shifts 110000 down to Item1 and sets ItemCount to 2. The old Item2 key
        // stays, past the new count.
        QTest::newRow("middle of three") << QStringLiteral("090000,100000,110000") << 1 << true
                                         << QStringLiteral("090000,110000") << QStringLiteral("Item2=110000");
        QTest::newRow("No keeps it") << QStringLiteral("090000,100000,110000") << 1 << false
                                     << QStringLiteral("090000,100000,110000") << QString();
        QTest::newRow("the only album") << QStringLiteral("090000") << 0 << true << QString()
                                        << QStringLiteral("Item0=090000");
        // Deleting row 2 (090000) removes both entries with that key, leaving Item0=100000 and
        // ItemCount 1. The stale Item2=090000 remains.
        QTest::newRow("listed twice") << QStringLiteral("090000,100000,090000") << 2 << true
                                      << QStringLiteral("100000") << QStringLiteral("Item2=090000");
    }

    void deleteAlbum()
    {
        QFETCH(QString, albums);
        QFETCH(int, row);
        QFETCH(bool, yes);
        QFETCH(QString, kept);
        QFETCH(QString, leftOver);
        const std::vector<std::string> names = Split(albums);
        folder_->writeAlbums(names);
        // The key of the row being deleted. Its folder gets a picture so the test can show that
        // deletion leaves files on disk.
        const std::string victim = names[static_cast<std::size_t>(row)];
        QVERIFY(QDir().mkpath(folder_->albumFolder(victim)));
        QFile picture(folder_->albumFolder(victim) + "a.jpg");
        QVERIFY(picture.open(QIODevice::WriteOnly));
        picture.close();

        ChannelChooser chooser;
        std::vector<QString> questions;
        std::vector<QWidget*> owners;
        // Stands in for the yes/no dialog: it records the owner and the text, and answers with the
        // data row's yes.
        chooser.confirmDelete = [&](QWidget* owner, const QString& text) {
            owners.push_back(owner);
            questions.push_back(text);
            return yes;
        };
        chooser.albumList->setCurrentItem(chooser.albumList->topLevelItem(row));
        chooser.onDeleteAlbumClicked();

        QCOMPARE(questions.size(), std::size_t{1});
        // The question must be owned by the chooser itself.
        QVERIFY(owners.front() == &chooser);
        QCOMPARE(questions.front(), QStringLiteral("您真的要删除此相册[相册%1]吗？(Y/N)").arg(QString::fromStdString(victim)));
        const std::vector<std::string> expected = Split(kept);
        // ItemCount is written as the decimal count of remaining entries.
        QCOMPARE(folder_->albumValue("Data", "ItemCount"), std::to_string(expected.size()));
        for (std::size_t i = 0; i < expected.size(); ++i) {
            QCOMPARE(folder_->albumValue("Data", "Item" + std::to_string(i)), expected[i]);
        }
        if (!leftOver.isEmpty()) {
            const QStringList keyValue = leftOver.split(QLatin1Char('='));
            QCOMPARE(folder_->albumValue("Data", keyValue[0].toStdString()), keyValue[1].toStdString());
        }
        // The victim's section loses its Caption only on Yes. On No it stays as written.
        QCOMPARE(folder_->albumValue(victim, "Caption").empty(), yes);
        // The list is refilled from the rewritten index, so rows, keys and label follow the new
        // Item order.
        QCOMPARE(chooser.albumList->topLevelItemCount(), static_cast<int>(expected.size()));
        for (std::size_t i = 0; i < expected.size(); ++i) {
            QCOMPARE(chooser.albumList->topLevelItem(static_cast<int>(i))->text(4).toStdString(), expected[i]);
        }
        QCOMPARE(chooser.albumCountLabel->text(), QStringLiteral("记录数：%1").arg(expected.size()));
        // Only the index changes: the album's folder and its pictures stay.
        QVERIFY(QFileInfo::exists(folder_->albumFolder(victim) + "a.jpg"));
        QVERIFY(reports_->errors.empty());
    }

    // Without a selected row, "修改图片集" and "删除图片集" do nothing.
    void editAndDeleteNeedARow()
    {
        folder_->writeAlbums({"090000", "100000"});
        ChannelChooser chooser;
        BuilderCalls calls;
        hookBuilder(chooser, calls);
        int questions = 0;
        chooser.confirmDelete = [&](QWidget*, const QString&) {
            ++questions;
            return true;
        };
        // No row is current right after construction, so neither slot may call a hook, touch the
        // index or post a notice.
        chooser.onEditAlbumClicked();
        chooser.onDeleteAlbumClicked();
        QVERIFY(calls.requests.empty());
        QCOMPARE(questions, 0);
        QCOMPARE(folder_->albumValue("Data", "ItemCount"), std::string("2"));
        QVERIFY(reports_->notices.empty());
    }

    // Starting the selected album (by "播放" or a double-click on it): the settings in order,
    // the chooser closed without a choice in its result.
    void start_data()
    {
        QTest::addColumn<int>("row");
        QTest::addColumn<bool>("doubleClick");
        QTest::newRow("second row, 播放") << 1 << false;
        QTest::newRow("first row, double-click") << 0 << true;
    }

    void start()
    {
        QFETCH(int, row);
        QFETCH(bool, doubleClick);
        folder_->writeAlbums({"090000", "100000", "110000"});
        ChannelChooser chooser;
        QVERIFY(test::ShowAndOpenPage(chooser, chooser.albumsButton));
        QTreeWidget* list = chooser.albumList;
        // Two routes to the same start: a double-click on the row's centre, or selecting the row
        // and clicking "播放".
        if (doubleClick) {
            const QPoint centre = list->visualItemRect(list->topLevelItem(row)).center();
            test::DoubleClick(list->viewport(), centre);
        } else {
            list->setCurrentItem(list->topLevelItem(row));
            QTest::mouseClick(chooser.albumsPlayButton, Qt::LeftButton);
        }
        // QTRY waits because the window may close only after events are processed.
        QTRY_VERIFY(!chooser.isVisible());
        const std::string album = list->topLevelItem(row)->text(4).toStdString();
        // Row 1 gives appDir + "Images/MyPhoto/100000/", ClassId "2" and ItemIndex "1".
        QCOMPARE(ReadAppSetting("App", "PlayPath"), folder_->appDir() + "Images/MyPhoto/" + album + "/");
        QCOMPARE(ReadAppSetting("App", "ClassId"), std::string("2"));
        QCOMPARE(ReadAppSetting("App", "ItemIndex"), std::to_string(row));
        QFile settings(QString::fromStdString(folder_->settingsPath()));
        QVERIFY(settings.open(QIODevice::ReadOnly));
        const QByteArray text = settings.readAll();
        // The keys must appear in the file text in the order PlayPath, ClassId, ItemIndex.
        QVERIFY(text.indexOf("PlayPath=") < text.indexOf("ClassId="));
        QVERIFY(text.indexOf("ClassId=") < text.indexOf("ItemIndex="));
        // Starting an album is not a choice: the result stays all zero.
        QCOMPARE(chooser.result().Accepted, 0);
        QCOMPARE(chooser.result().ChosenClass, 0);
        QCOMPARE(chooser.result().ChosenIndex, 0);
        QVERIFY(reports_->notices.empty());
    }

    // "播放" with no row selected warns (a double-click on the list's empty part is the same).
    void startWithoutRow_data()
    {
        QTest::addColumn<bool>("doubleClick");
        QTest::newRow("播放") << false;
        QTest::newRow("double-click on the empty part") << true;
    }

    void startWithoutRow()
    {
        QFETCH(bool, doubleClick);
        folder_->writeAlbums({"090000"});
        ChannelChooser chooser;
        QVERIFY(test::ShowAndOpenPage(chooser, chooser.albumsButton));
        QTreeWidget* list = chooser.albumList;
        if (doubleClick) {
            // A row is made current first, so the warning can only come from the double-click
            // landing on empty space and not from a missing current item.
            list->setCurrentItem(list->topLevelItem(0));
            const QPoint empty(10, list->viewport()->height() - 5);
            // With one album, a point 5 px above the viewport's bottom hits no item; this asserts
            // that before clicking.
            QVERIFY(list->itemAt(empty) == nullptr);
            test::DoubleClick(list->viewport(), empty);
        } else {
            QTest::mouseClick(chooser.albumsPlayButton, Qt::LeftButton);
        }
        QCOMPARE(reports_->notices.size(), std::size_t{1});
        // A single notice whose first field is 2, carrying the text below.
        QCOMPARE(reports_->notices.front().first, 2);
        QCOMPARE(QString::fromStdString(reports_->notices.front().second),
                 QStringLiteral("请选择上方列表中的相册名称，再单击播放！"));
        QVERIFY(chooser.isVisible());
        // No ClassId in the settings shows nothing was started.
        QVERIFY(ReadAppSetting("App", "ClassId").empty());
    }

    // "添加图片集": a new album name from the time of day, its folder made before the builder
    // runs, the list refilled afterwards.
    void add()
    {
        ChannelChooser chooser;
        QVERIFY(test::ShowAndOpenPage(chooser, chooser.albumsButton));
        BuilderCalls calls;
        hookBuilder(chooser, calls, [this, &calls] {
            // The builder saves the album.
            const std::string album = calls.requests.back().AlbumName;
            // Acts as the builder saving: the new album goes into the index before the hook
            // returns.
            folder_->writeAlbums({album});
        });
        const QTime before = QTime::currentTime();
        QTest::mouseClick(chooser.addAlbumLink, Qt::LeftButton);
        const QTime after = QTime::currentTime();

        QCOMPARE(calls.requests.size(), std::size_t{1});
        const AlbumBuilderRequest& request = calls.requests.front();
        QCOMPARE(request.IsNewAlbum, 1);
        QVERIFY(QRegularExpression(QStringLiteral("^\\d{6}$")).match(QString::fromStdString(request.AlbumName)).hasMatch());
        const QTime named = QTime::fromString(QString::fromStdString(request.AlbumName), QStringLiteral("hhmmss"));
        QVERIFY(named.isValid());
        // Names carry whole seconds, so before is cut to its second. For example, before
        // 10:20:30.700 becomes 10:20:30.000, and name 102030 passes. The check is skipped when
        // after < before, that is, across midnight.
        if (after >= before) {  // not across midnight
            QVERIFY(named >= before.addMSecs(-before.msec()) && named <= after);
        }
        QCOMPARE(QString::fromStdString(request.AlbumFolder), folder_->albumFolder(request.AlbumName));
        QCOMPARE(request.AlbumIndexPath, folder_->albumIndexPath());
        QVERIFY(calls.folderExisted.front());
        // The list is read again after the builder returns and shows the saved album.
        QCOMPARE(chooser.albumList->topLevelItemCount(), 1);
        QCOMPARE(chooser.albumList->topLevelItem(0)->text(4).toStdString(), request.AlbumName);
        QCOMPARE(chooser.albumCountLabel->text(), QStringLiteral("记录数：1"));
    }

    // The name of an album already there is not given out again.
    void addAvoidsNameInUse()
    {
        ChannelChooser chooser;
        BuilderCalls calls;
        hookBuilder(chooser, calls);
        // The names for this second and the next are both taken, so the check still holds if the
        // clock ticks over before the slot runs.
        const QString now = QTime::currentTime().toString(QStringLiteral("hhmmss"));
        const QString next = QTime::currentTime().addSecs(1).toString(QStringLiteral("hhmmss"));
        // The names of this second and the next are taken by folders.
        QVERIFY(QDir().mkpath(folder_->albumFolder(now.toStdString())));
        QVERIFY(QDir().mkpath(folder_->albumFolder(next.toStdString())));
        chooser.onAddAlbumClicked();
        QCOMPARE(calls.requests.size(), std::size_t{1});
        const std::string name = calls.requests.front().AlbumName;
        QVERIFY(name != now.toStdString() && name != next.toStdString());
        // The name given out must have its folder made.
        QVERIFY(QFileInfo(folder_->albumFolder(name)).isDir());
    }

    // Cancelling the builder adds no row, yet the folder stays and the list is read afresh
    // (here it shows an album that another writer put into the index meanwhile).
    void addCancelled()
    {
        ChannelChooser chooser;
        BuilderCalls calls;
        hookBuilder(chooser, calls);
        folder_->writeAlbums({"070707"});
        // The index was written after construction, so the list still shows no row.
        QCOMPARE(chooser.albumList->topLevelItemCount(), 0);
        chooser.onAddAlbumClicked();
        QCOMPARE(calls.requests.size(), std::size_t{1});
        QVERIFY(QFileInfo(folder_->albumFolder(calls.requests.front().AlbumName)).isDir());
        // The builder saved nothing, yet the refill shows 070707. This proves the list is reread
        // after every builder call.
        QCOMPARE(chooser.albumList->topLevelItemCount(), 1);
        QCOMPARE(chooser.albumList->topLevelItem(0)->text(4), QStringLiteral("070707"));
    }

    // "修改图片集": the selected album's request; no folder made; the list refilled after the
    // builder even when it saved nothing.
    void edit()
    {
        folder_->writeAlbums({"090000", "100000"});
        ChannelChooser chooser;
        QVERIFY(test::ShowAndOpenPage(chooser, chooser.albumsButton));
        BuilderCalls calls;
        hookBuilder(chooser, calls);
        chooser.albumList->setCurrentItem(chooser.albumList->topLevelItem(1));
        // The section is changed after selecting and before clicking. The new caption in row 1
        // therefore shows the list was refilled after the builder.
        folder_->writeAlbumSection("100000", "改过的", "30", "2010-01-01", "1");
        QTest::mouseClick(chooser.editAlbumLink, Qt::LeftButton);

        // Not a new album (0), key 100000, its folder path and the index path.
        const AlbumBuilderRequest expected{0, "100000", folder_->albumFolder("100000").toStdString(),
                                           folder_->albumIndexPath()};
        QCOMPARE(calls.requests.size(), std::size_t{1});
        QVERIFY(calls.requests.front() == expected);
        // Editing makes no folder: it did not exist during the call and does not exist afterwards.
        QVERIFY(!calls.folderExisted.front());
        QVERIFY(!QFileInfo::exists(folder_->albumFolder("100000")));
        QCOMPARE(chooser.albumList->topLevelItem(1)->text(0), QStringLiteral("改过的"));
    }
};

PALVINA_QTEST(AlbumListTest);

} // namespace palvina

#include "AlbumListTest.moc"
