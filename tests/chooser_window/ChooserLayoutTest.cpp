/*
 * Checks the chooser window's fixed layout: its size, title, starting result and timers, the
 * parent and geometry of each named part, the label and button texts, the link styling and the
 * settings of the thumbnail and album lists, plus the constructor's failure when a skin picture is
 * gone. Each slot builds a fresh ChannelChooser inside the program folder that
 * ChooserTestCase::init sets up. The data-driven slots give one row per object name, and the test
 * finds that widget with findChild. Slots that read geometry or column widths show the window and
 * wait until it is exposed. The others inspect the chooser without showing it.
 */
#include "ChooserTestCase.h"
#include "chooser/ChannelChooser.h"
#include "files/Errors.h"
#include "qttest/QtTestRegistry.h"
#include "widgets/LinkLabel.h"
#include "widgets/PictureButton.h"

#include <QGuiApplication>
#include <QHeaderView>
#include <QLabel>
#include <QListWidget>
#include <QScreen>
#include <QStackedWidget>
#include <QTest>
#include <QTimer>
#include <QTreeWidget>

namespace palvina {

// The chooser window's parts: sizes, places, texts and the settings of its lists.
class ChooserLayoutTest : public test::ChooserTestCase {
    Q_OBJECT

private Q_SLOTS:
    void window()
    {
        // A chooser that is not shown yet: nothing has been chosen, so every field of the result
        // is zero or empty, the same state the choice tests expect after a cancel.
        ChannelChooser chooser;
        QCOMPARE(chooser.size(), QSize(747, 560));
        QCOMPARE(chooser.windowTitle(), QStringLiteral("Kestova桌面播放"));
        QCOMPARE(chooser.titleLabel->text(), QStringLiteral("Kestova桌面v1.0.0.56 beta"));
        QVERIFY(chooser.infoLabel->text().isEmpty());
        QCOMPARE(chooser.topBand->height(), 95);
        QCOMPARE(chooser.clientPanel->geometry(), QRect(16, 95, 715, 428));
        QCOMPARE(chooser.clientPanel->palette().color(QPalette::Window), QColor(Qt::white));
        // The chooser must read the catalogue and album index at the paths the fixture wrote,
        // under the program folder that ChooserFolder creates.
        QCOMPARE(chooser.cataloguePath, folder_->cataloguePath());
        QCOMPARE(chooser.albumIndexPath, folder_->albumIndexPath());
        QCOMPARE(chooser.clockLabel->text(), QStringLiteral("Date/Time"));
        QVERIFY(chooser.clockLabel->alignment() & Qt::AlignRight);
        // Until something opens the shared-albums page, the loaded flag is false and the view
        // pointer is null.
        QVERIFY(!chooser.sharedAlbumsLoaded);
        QVERIFY(chooser.sharedAlbumsView == nullptr);
        const ChooserResult result = chooser.result();
        QCOMPARE(result.Accepted, 0);
        QCOMPARE(result.ChosenClass, 0);
        QCOMPARE(result.ChosenIndex, 0);
        QVERIFY(result.ShareUrl.empty());

        // The thumbnails wait for the window to be shown.
        QVERIFY(!chooser.thumbnailTimer->isActive());
        // Only show() starts the timers. That is why the thumbnail timer is checked as inactive
        // just above and active right after this line. The thumbnail timer fires once after 10 ms,
        // and the clock timer repeats every 1000 ms.
        chooser.show();
        QVERIFY(chooser.thumbnailTimer->isActive());
        QVERIFY(chooser.thumbnailTimer->isSingleShot());
        QCOMPARE(chooser.thumbnailTimer->interval(), 10);
        QVERIFY(chooser.clockTimer->isActive());
        QVERIFY(!chooser.clockTimer->isSingleShot());
        QCOMPARE(chooser.clockTimer->interval(), 1000);
        QVERIFY(reports_->errors.empty());
    }

    void centredOnScreen()
    {
        ChannelChooser chooser;
        chooser.show();
        QVERIFY(QTest::qWaitForWindowExposed(&chooser));
        const QRect area = chooser.screen()->availableGeometry();
        // A one-pixel tolerance on each axis covers QRect::center's integer halving when the frame
        // and the available area differ in odd and even size.
        QVERIFY(qAbs(chooser.frameGeometry().center().x() - area.center().x()) <= 1);
        QVERIFY(qAbs(chooser.frameGeometry().center().y() - area.center().y()) <= 1);
    }

    // Every named part: its parent and its geometry (a size of 0 x 0: the place only, the
    // size follows the text).
    void parts_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("parent");
        QTest::addColumn<QRect>("geometry");
        // Each row's name is also the object name that parts() looks up, so the row names must
        // match the widgets' objectName values.
        const auto row = [](const char* name, const char* parent, QRect geometry) {
            QTest::newRow(name) << QString::fromLatin1(name) << QString::fromLatin1(parent) << geometry;
        };
        row("pictorialsButton", "topBand", QRect(24, 35, 89, 57));
        row("wallpapersButton", "topBand", QRect(114, 35, 89, 57));
        row("albumsButton", "topBand", QRect(204, 35, 89, 57));
        row("sharedAlbumsButton", "topBand", QRect(294, 35, 89, 57));
        row("pageStack", "clientPanel", QRect(0, 0, 715, 428));
        // The clock sits in bottomBand, outside clientPanel, so it stays visible whichever page
        // the stack shows.
        row("clockLabel", "bottomBand", QRect(548, 14, 177, 13));

        row("pictorialsIcon", "pictorialsPage", QRect(8, 8, 32, 32));
        // A 0 x 0 rectangle means only the position is checked, because the label's size follows
        // its text.
        row("pictorialsInfoLabel", "pictorialsPage", QRect(48, 24, 0, 0));
        row("pictorialsSeparator", "pictorialsPage", QRect(3, 40, 710, 2));
        row("pictorialList", "pictorialsPage", QRect(3, 42, 710, 356));
        row("pictorialsPlayButton", "pictorialsPage", QRect(578, 402, 65, 25));
        row("pictorialsCancelButton", "pictorialsPage", QRect(648, 402, 65, 25));

        row("wallpapersIcon", "wallpapersPage", QRect(8, 8, 32, 32));
        row("wallpapersInfoLabel", "wallpapersPage", QRect(48, 24, 0, 0));
        row("wallpapersSeparator", "wallpapersPage", QRect(3, 40, 710, 2));
        row("wallpaperList", "wallpapersPage", QRect(3, 42, 710, 356));
        row("wallpapersPlayButton", "wallpapersPage", QRect(578, 402, 65, 25));
        row("wallpapersCancelButton", "wallpapersPage", QRect(648, 402, 65, 25));

        row("albumsIcon", "albumsPage", QRect(8, 8, 32, 32));
        row("albumsInfoLabel", "albumsPage", QRect(48, 10, 0, 0));
        row("albumsHowToLabel", "albumsPage", QRect(48, 24, 0, 0));
        row("albumsSeparator", "albumsPage", QRect(3, 40, 710, 2));
        row("albumsGroup", "albumsPage", QRect(1, 48, 713, 345));
        // These rows are parented to albumsGroup, so their rectangles are relative to the group
        // and not to albumsPage.
        row("albumList", "albumsGroup", QRect(8, 20, 696, 294));
        row("addAlbumLink", "albumsGroup", QRect(16, 321, 0, 0));
        row("editAlbumLink", "albumsGroup", QRect(88, 321, 0, 0));
        row("deleteAlbumLink", "albumsGroup", QRect(160, 321, 0, 0));
        row("albumCountLabel", "albumsGroup", QRect(632, 321, 0, 0));
        row("albumsPlayButton", "albumsPage", QRect(578, 402, 65, 25));
        row("albumsCancelButton", "albumsPage", QRect(648, 402, 65, 25));
    }

    void parts()
    {
        QFETCH(QString, name);
        QFETCH(QString, parent);
        QFETCH(QRect, geometry);

        ChannelChooser chooser;
        chooser.show();
        QVERIFY(QTest::qWaitForWindowExposed(&chooser));
        // By default, findChild searches every level below the chooser, so parts nested in a page
        // or in albumsGroup are found from the top.
        const auto* part = chooser.findChild<QWidget*>(name);
        QVERIFY2(part != nullptr, qPrintable(name));
        QCOMPARE(part->parentWidget()->objectName(), parent);
        // QSize::isEmpty is true when either side is 0 or less. A 0 x 0 row therefore checks only
        // pos(), and the width check confirms the text gave the label a real size.
        if (geometry.size().isEmpty()) {
            QCOMPARE(part->pos(), geometry.topLeft());
            QVERIFY(part->width() > 0);
        } else {
            QCOMPARE(part->geometry(), geometry);
        }
    }

    void texts_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("text");
        QTest::newRow("pictorials") << QStringLiteral("pictorialsInfoLabel")
                                    << QStringLiteral("网络画报：选择自己喜欢的栏目，进行“播放”。功能：选择自己喜欢的网络画报类型，系统会每天更新画报内容。");
        QTest::newRow("wallpapers") << QStringLiteral("wallpapersInfoLabel")
                                    << QStringLiteral("网络壁纸：选择自己喜欢的壁纸，单击“播放”，即可在桌面上切换显示。");
        QTest::newRow("albums") << QStringLiteral("albumsInfoLabel")
                                << QStringLiteral("我的桌面频道：此频道可将自己计算机中的像册图片增加为墙纸，在桌面上实现切换功能。");
        QTest::newRow("albums how") << QStringLiteral("albumsHowToLabel")
                                    << QStringLiteral("方法：点击下方“添加图片集”，在弹出窗口中选择自己的图片进行添加，单击“下一步”设置选项，最后“完成”-“播放”");
        QTest::newRow("add") << QStringLiteral("addAlbumLink") << QStringLiteral("添加图片集");
        QTest::newRow("edit") << QStringLiteral("editAlbumLink") << QStringLiteral("修改图片集");
        QTest::newRow("delete") << QStringLiteral("deleteAlbumLink") << QStringLiteral("删除图片集");
        // The count shows 0 because the fixture writes an album index with ItemCount 0 and no
        // items.
        QTest::newRow("count") << QStringLiteral("albumCountLabel") << QStringLiteral("记录数：0");
    }

    void texts()
    {
        QFETCH(QString, name);
        QFETCH(QString, text);
        ChannelChooser chooser;
        // The chooser is never shown here; label texts are already set once the constructor
        // returns.
        const auto* label = chooser.findChild<QLabel*>(name);
        QVERIFY(label != nullptr);
        QCOMPARE(label->text(), text);
    }

    void dialogButtons()
    {
        ChannelChooser chooser;
        for (const auto* button :
             {chooser.pictorialsPlayButton, chooser.wallpapersPlayButton, chooser.albumsPlayButton}) {
            QCOMPARE(button->text(), QStringLiteral("播放"));
        }
        for (const auto* button :
             {chooser.pictorialsCancelButton, chooser.wallpapersCancelButton, chooser.albumsCancelButton}) {
            QCOMPARE(button->text(), QStringLiteral("取消"));
        }
    }

    void linkLabels()
    {
        ChannelChooser chooser;
        // The three album links are checked as plain QLabel pointers. Each needs an underlined
        // font and a pointing-hand cursor, and only the add link is also required to be red.
        for (const QLabel* link : {chooser.addAlbumLink, chooser.editAlbumLink, chooser.deleteAlbumLink}) {
            QVERIFY(link->font().underline());
            QCOMPARE(link->cursor().shape(), Qt::PointingHandCursor);
        }
        QCOMPARE(chooser.addAlbumLink->palette().color(QPalette::WindowText), QColor(Qt::red));
    }

    void thumbnailLists()
    {
        ChannelChooser chooser;
        for (const QListWidget* list : {chooser.pictorialList, chooser.wallpaperList}) {
            QCOMPARE(list->viewMode(), QListView::IconMode);
            // The icon size of 128 x 48 equals the size of the thumbnail backdrop picture that
            // ChooserFolder generates.
            QCOMPARE(list->iconSize(), QSize(128, 48));
            QCOMPARE(list->editTriggers(), QAbstractItemView::NoEditTriggers);
            QCOMPARE(list->selectionMode(), QAbstractItemView::SingleSelection);
        }
    }

    void albumList()
    {
        ChannelChooser chooser;
        chooser.show();
        QVERIFY(QTest::qWaitForWindowExposed(&chooser));
        const QTreeWidget* list = chooser.albumList;
        QCOMPARE(list->columnCount(), 5);
        const QStringList headers{QStringLiteral("图片集名称"), QStringLiteral("图片(张)"), QStringLiteral("创建日期"),
                                  QStringLiteral("有无边框"), QStringLiteral("temp")};
        // These fixed widths cover only the first four columns and sum to 690. The fifth column,
        // "temp", has no fixed width.
        const int widths[] = {300, 80, 130, 180};
        int used = 0;
        for (int column = 0; column < 5; ++column) {
            QCOMPARE(list->headerItem()->text(column), headers[column]);
            if (column < 4) {
                QCOMPARE(list->columnWidth(column), widths[column]);
                used += widths[column];
            }
        }
        // "temp" takes what is left of the list's width.
        QCOMPARE(list->columnWidth(4), list->viewport()->width() - used);
        // Only the fourth header, the frame column, must carry an icon.
        QVERIFY(!list->headerItem()->icon(3).isNull());
        QCOMPARE(list->selectionBehavior(), QAbstractItemView::SelectRows);
        QCOMPARE(list->selectionMode(), QAbstractItemView::SingleSelection);
        QCOMPARE(list->editTriggers(), QAbstractItemView::NoEditTriggers);
        // With no root decoration the album tree draws no expand branches and shows as a flat
        // table.
        QVERIFY(!list->rootIsDecorated());
    }

    void missingSkinThrows()
    {
        // Removing only the backdrop while every other generated skin picture stays in place makes
        // this file's absence the cause of the exception.
        QFile::remove(folder_->skinPath(QStringLiteral("Chooser/thumb_backdrop.png")));
        // The macro constructs a temporary chooser and passes only if PictureError escapes the
        // constructor.
        QVERIFY_THROWS_EXCEPTION(PictureError, ChannelChooser());
    }
};

PALVINA_QTEST(ChooserLayoutTest);

} // namespace palvina

#include "ChooserLayoutTest.moc"
