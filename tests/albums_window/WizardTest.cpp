// The album builder as a window: the top band and the pictures page's layout, the step texts of the
// two pages, where the folder tree starts, and RunAlbumBuilder as the album list runs it.
#include "albums/AlbumBuilder.h"
#include "albums/GradientBar.h"
#include "albums/RunAlbumBuilder.h"
#include "albums_window/BuilderFolder.h"
#include "files/Errors.h"
#include "files/IniFile.h"
#include "qttest/QtTestRegistry.h"
#include "widgets/FolderTree.h"
#include "widgets/LinkLabel.h"
#include "widgets/PictureButton.h"
#include "widgets/ThumbnailView.h"

#include <QApplication>
#include <QDate>
#include <QLabel>
#include <QLineEdit>
#include <QSplitter>
#include <QStackedWidget>
#include <QTest>
#include <QTimer>
#include <QTreeWidget>

#include <functional>
#include <memory>

using namespace palvina;
using palvina::test::BuilderFolder;
using palvina::test::BuilderSandbox;

namespace {

// Runs the album builder as the album list does; `act` gets the builder once it is shown
// modally (and must close it). Returns whether a builder was shown at all.
bool RunBuilderWith(const AlbumBuilderRequest& request, const std::function<void(AlbumBuilder&)>& act)
{
    // Set on the first tick that finds the builder as the active modal widget; it is returned so
    // the caller can tell whether a builder appeared at all.
    bool shown = false;
    // Counts ticks after `act` has run. At the 10 ms interval, 500 ticks give `act` about five
    // seconds to close the builder before the watchdog rejects it.
    int ticksAfterAct = 0;
    // The timer must be started before RunAlbumBuilder, because that call blocks until the builder
    // closes. The ticks only arrive through the event loop that runs while the builder is modal.
    QTimer timer;
    timer.setInterval(10);
    QObject::connect(&timer, &QTimer::timeout, [&] {
        // qobject_cast gives null for any other modal widget, and for none at all, so those ticks
        // are skipped and only the builder itself is handed to `act`.
        auto* builder = qobject_cast<AlbumBuilder*>(QApplication::activeModalWidget());
        if (builder == nullptr) {
            return;
        }
        // `act` runs once only; later ticks just count toward the watchdog.
        if (!shown) {
            shown = true;
            act(*builder);
        } else if (++ticksAfterAct > 500) {
            builder->reject();  // `act` failed to close it: end the test instead of hanging
        }
    });
    timer.start();
    // If RunAlbumBuilder throws before showing a builder, the exception leaves this function, the
    // timer is destroyed on the way out and `shown` is never returned. runEditMalformed relies on
    // this.
    RunAlbumBuilder(nullptr, request);
    return shown;
}

// A play list with a plain look, as the builder saves it.
void WritePlainLook(const std::string& list)
{
    // runEdit and runEditMalformed write this play list before the builder loads the album.
    // runEditMalformed then overwrites one of these colours so that loading fails on it.
    WriteIniValue("BlkOption", "nRadioTag", "0", list);
    for (const char* key : {"ColorSoild", "ColorFrom", "ColorTo"}) {
        WriteIniValue("BlkOption", key, "clBlack", list);
    }
    WriteIniValue("BlkOption", "ComGradient", "0", list);
    WriteIniValue("PicSet", "CheckMask", "0", list);
}

} // namespace

// Qt Test runs init before and cleanup after each test function and each data row, so every case
// gets its own BuilderSandbox and its own index file.
class WizardTest : public QObject {
    Q_OBJECT

private:
    // Exists only between init and cleanup; request() dereferences it, so it may only be called
    // inside a test slot.
    std::unique_ptr<BuilderSandbox> sandbox_;

    // isNewAlbum 1 asks for a new album (runAdd) and 0 for an edit (runEdit). Folder and index
    // come from the sandbox, so anything the builder saves stays inside it.
    AlbumBuilderRequest request(int isNewAlbum, const std::string& album) const
    {
        AlbumBuilderRequest result;
        result.IsNewAlbum = isNewAlbum;
        result.AlbumName = album;
        result.AlbumFolder = sandbox_->folder.albumFolder(album);
        result.AlbumIndexPath = sandbox_->folder.albumIndexPath();
        return result;
    }

private Q_SLOTS:
    void init()
    {
        // Made anew for each row, so one row's index or pictures never reach the next.
        sandbox_ = std::make_unique<BuilderSandbox>();
    }
    void cleanup()
    {
        // Resetting here makes the sandbox's destructor run before the next row's init creates a
        // new one.
        sandbox_.reset();
    }

    void window()
    {
        // Not shown: these sizes and texts hold straight after construction. The pages' geometry
        // equal to the panel's rect means the stacked pages fill the client panel exactly.
        AlbumBuilder builder;
        QCOMPARE(builder.size(), QSize(747, 560));
        QCOMPARE(builder.titleLabel->text(), QStringLiteral("我的图片集"));
        QCOMPARE(builder.clientPanel->size(), QSize(715, 426));
        QCOMPARE(builder.wizardPages->geometry(), builder.clientPanel->rect());
        QCOMPARE(builder.picturesPage->objectName(), QStringLiteral("picturesPage"));
        QCOMPARE(builder.wizardPages->widget(0), builder.picturesPage);
        QCOMPARE(builder.currentPage(), 0);
        // The count label is empty until pictures are added or removed.
        QVERIFY(builder.infoLabel->text().isEmpty());
        QCOMPARE(builder.infoLabel->width(), 539);
        QCOMPARE(builder.wizardIcon->pixmap().size(), QSize(48, 48));
        QCOMPARE(builder.actionIcon->pixmap().size(), QSize(16, 16));
        QCOMPARE(builder.captionIcon->pixmap().size(), QSize(16, 16));
        QCOMPARE(builder.picturesSplitter->handleWidth(), 5);
        // Constructing the builder alone must report no error into the sandbox.
        QVERIFY(sandbox_->reports.errors.empty());
    }

    // Each part: its place in the panel named, the window shown.
    void layout_data()
    {
        // `place` is the part's rectangle in the coordinates of the widget named by `panel`. The
        // rows add up: tree width 200 plus the 5-pixel splitter handle puts the source column at x
        // 205, and 205 + 510 = 715, the panel width. Vertically 24 + 233 = 257 for the action bar,
        // 257 + 24 = 281 for the picked view, 281 + 111 = 392 for the splitter's height, and 392 +
        // 34 = 426 for the panel.
        QTest::addColumn<QString>("part");
        QTest::addColumn<QString>("panel");
        QTest::addColumn<QRect>("place");
        const QString client = QStringLiteral("clientPanel");
        const QString bottom = QStringLiteral("picturesBottomBar");
        // The wizard icon sits in the top band, not the client panel, so it is measured against
        // topBand.
        QTest::newRow("wizard icon") << "wizardIcon" << "topBand" << QRect(20, 36, 48, 48);
        QTest::newRow("splitter") << "picturesSplitter" << client << QRect(0, 0, 715, 392);
        QTest::newRow("folder tree") << "folderTree" << client << QRect(0, 0, 200, 392);
        QTest::newRow("source caption") << "sourceCaptionBar" << client << QRect(205, 0, 510, 24);
        QTest::newRow("source view") << "sourceView" << client << QRect(205, 24, 510, 233);
        QTest::newRow("action bar") << "actionBar" << client << QRect(205, 257, 510, 24);
        QTest::newRow("action icon") << "actionIcon" << "actionBar" << QRect(4, 4, 16, 16);
        QTest::newRow("picked view") << "pickedView" << client << QRect(205, 281, 510, 111);
        QTest::newRow("bottom bar") << "picturesBottomBar" << client << QRect(0, 392, 715, 34);
        // Bottom bar parts are measured against the bar itself. For example, cancel spans 648 to
        // 713 inside the 715-pixel bar, and next ends at 641, 7 pixels before it.
        QTest::newRow("title icon") << "captionIcon" << bottom << QRect(8, 9, 16, 16);
        QTest::newRow("title field") << "captionEdit" << bottom << QRect(110, 6, 345, 21);
        QTest::newRow("next") << "nextButton" << bottom << QRect(576, 5, 65, 25);
        QTest::newRow("cancel") << "picturesCancelButton" << bottom << QRect(648, 5, 65, 25);
    }

    void layout()
    {
        QFETCH(QString, part);
        QFETCH(QString, panel);
        QFETCH(QRect, place);

        AlbumBuilder builder;
        // The window is shown so that layouts have settled and isVisible can be true; a hidden
        // builder would fail the visibility check for every part.
        builder.show();
        QVERIFY(QTest::qWaitForWindowExposed(&builder));
        const auto* widget = builder.findChild<QWidget*>(part);
        const auto* reference = builder.findChild<QWidget*>(panel);
        QVERIFY(widget != nullptr);
        QVERIFY(reference != nullptr);
        QVERIFY(widget->isVisible());
        // mapTo walks the parent chain from the part up to `reference`, so nested parts such as
        // the action icon inside the action bar still compare in the named panel's coordinates.
        QCOMPARE(QRect(widget->mapTo(reference, QPoint(0, 0)), widget->size()), place);
    }

    // Texts, colours and fonts of the labels.
    void labels_data()
    {
        // A `place` y of -1 means no fixed row: labels() then checks that the label is vertically
        // centred in the action bar instead.
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QPoint>("place");
        QTest::addColumn<QColor>("colour");
        QTest::addColumn<bool>("bold");
        QTest::addColumn<bool>("underline");
        const QColor blue(0, 0, 255);
        // Of the four action links only the first is bold; all four are underlined.
        QTest::newRow("add selected") << "addSelectedLink" << "添加选中图片" << QPoint(26, -1) << blue << true << true;
        QTest::newRow("add all") << "addAllLink" << "添加全部图片" << QPoint(118, -1) << blue << false << true;
        QTest::newRow("remove selected")
            << "removeSelectedLink" << "删除选中图片" << QPoint(336, -1) << blue << false << true;
        QTest::newRow("remove all") << "removeAllLink" << "删除全部图片" << QPoint(424, -1) << blue << false << true;
        QTest::newRow("title") << "captionLabel" << "图片集标题：" << QPoint(28, 10) << blue << true << false;
        QTest::newRow("step") << "stepLabel" << "向导一" << QPoint(80, 42) << QColor(Qt::white) << true << false;
        QTest::newRow("step info") << "stepInfoLabel"
                                   << "从右上框中选择要显示在桌面上的图片，添加到右下框中，然后填写图片集标题，单击下一步按钮，继续……"
                                   << QPoint(111, 62) << QColor(Qt::white) << false << false;
    }

    void labels()
    {
        QFETCH(QString, name);
        QFETCH(QString, text);
        QFETCH(QPoint, place);
        QFETCH(QColor, colour);
        QFETCH(bool, bold);
        QFETCH(bool, underline);

        AlbumBuilder builder;
        const auto* label = builder.findChild<QLabel*>(name);
        QVERIFY(label != nullptr);
        QCOMPARE(label->text(), text);
        QCOMPARE(label->x(), place.x());
        // Only labels with a real y get an exact comparison; the action links take the other
        // branch.
        if (place.y() >= 0) {
            QCOMPARE(label->y(), place.y());
        } else {
            // The action bar's links are centred in its 24 pixels.
            QCOMPARE(label->parentWidget(), builder.actionBar);
            // Centred means 2y + h equals 24 within one pixel, which allows an odd spare height.
            // For example, h 14 needs y 5 (10 + 14 - 24 = 0), and h 15 accepts y 4 (8 + 15 - 24 =
            // -1).
            QVERIFY2(std::abs(2 * label->y() + label->height() - 24) <= 1, qPrintable(QString::number(label->y())));
        }
        // The colour is read from the WindowText role, the one QLabel paints its text with.
        QCOMPARE(label->palette().color(QPalette::WindowText), colour);
        QCOMPARE(label->font().bold(), bold);
        QCOMPARE(label->font().underline(), underline);
        // The label must be at least as wide as its text's advance, so the text is not clipped.
        QVERIFY(label->width() >= label->fontMetrics().horizontalAdvance(text));
    }

    void parts()
    {
        AlbumBuilder builder;
        QCOMPARE(builder.sourceCaptionBar->text(),
                 QStringLiteral("图片数据源（*.jpeg, *.bmp）：选择下面的图片，添加到底部图片框中"));
        QCOMPARE(builder.captionEdit->text(), QStringLiteral("请输入图片集名称"));
        QCOMPARE(builder.nextButton->text(), QStringLiteral("下一步"));
        QCOMPARE(builder.picturesCancelButton->text(), QStringLiteral("取消"));
        // Both thumbnail views share size and multi-selection; only their backgrounds differ,
        // checked below.
        for (const ThumbnailView* view : {builder.sourceView, builder.pickedView}) {
            QCOMPARE(view->thumbnailSize(), QSize(115, 90));
            QVERIFY(view->multiSelection());
        }
        QCOMPARE(builder.sourceView->thumbnailBackground(), QColor(Qt::black));
        QCOMPARE(builder.pickedView->thumbnailBackground(), QColor(Qt::white));
        QCOMPARE(builder.picturesBottomBar->palette().color(QPalette::Window), QColor(Qt::white));
        // Without autoFillBackground the white Window colour of the palette would not be painted
        // behind the bar.
        QVERIFY(builder.picturesBottomBar->autoFillBackground());
    }

    // "下一步" and "上一步" switch pages; each page sets its step texts.
    void stepTexts()
    {
        // Shown so that mouseClick reaches visible, enabled buttons.
        AlbumBuilder builder;
        builder.show();
        QVERIFY(QTest::qWaitForWindowExposed(&builder));
        const QString oneInfo =
            QStringLiteral("从右上框中选择要显示在桌面上的图片，添加到右下框中，然后填写图片集标题，单击下一步按钮，继续……");
        struct Step {
            PictureButton* button;
            int page;
            QString step;
            QString info;
        };
        // The first step clicks nothing and checks the starting state. Next, back and next again
        // show that returning to page one restores its texts, and that entering page two a second
        // time sets the same texts.
        const Step steps[] = {{nullptr, 0, QStringLiteral("向导一"), oneInfo},
                              {builder.nextButton, 1, QStringLiteral("向导二"), QStringLiteral("设置桌面背景")},
                              {builder.backButton, 0, QStringLiteral("向导一"), oneInfo},
                              {builder.nextButton, 1, QStringLiteral("向导二"), QStringLiteral("设置桌面背景")}};
        for (const Step& step : steps) {
            if (step.button != nullptr) {
                QTest::mouseClick(step.button, Qt::LeftButton);
            }
            QCOMPARE(builder.currentPage(), step.page);
            // The object name ties the page index reported by currentPage to the actual widget on
            // top of the stack.
            QCOMPARE(builder.wizardPages->currentWidget()->objectName(),
                     step.page == 0 ? QStringLiteral("picturesPage") : QStringLiteral("optionsPage"));
            QCOMPARE(builder.stepLabel->text(), step.step);
            QCOMPARE(builder.stepInfoLabel->text(), step.info);
        }
        // Nothing is checked on the way.
        QVERIFY(sandbox_->reports.errors.empty());
        // Moving to page two with no pictures picked and the default caption raises neither an
        // error nor a notice.
        QVERIFY(sandbox_->reports.notices.empty());
    }

    // The tree starts at the pictures folder (else at home) and the source view shows its
    // pictures at once, the first one selected.
    void treeStart_data()
    {
        // true puts the pictures in home/Pictures; false puts them in home itself.
        QTest::addColumn<bool>("picturesFolder");
        QTest::newRow("pictures folder") << true;
        QTest::newRow("home") << false;
    }

    void treeStart()
    {
        QFETCH(bool, picturesFolder);
        // elsewhere.png always sits in home. Starting in Pictures it is outside the start folder,
        // so the view counts 2. Starting in home it sits beside one.png and two.bmp, so the view
        // counts 3.
        const QString start = picturesFolder ? sandbox_->home.path() + "/Pictures" : sandbox_->home.path();
        QDir().mkpath(start);
        BuilderFolder::writePicture(start + "/one.png", QSize(8, 8), Qt::red, "png");
        BuilderFolder::writePicture(start + "/two.bmp", QSize(8, 8), Qt::green, "bmp");
        BuilderFolder::writePicture(sandbox_->home.path() + "/elsewhere.png", QSize(8, 8), Qt::blue, "png");

        AlbumBuilder builder;
        // The expected path is canonicalised, so a symlinked part of the sandbox's home path does
        // not make the comparison fail.
        QCOMPARE(builder.folderTree->currentFolder(), QDir(start).canonicalPath());
        QCOMPARE(builder.sourceView->count(), picturesFolder ? 2 : 3);
        // The view selects its first picture as soon as the folder is listed, without any user
        // action.
        QCOMPARE(builder.sourceView->selectedIndexes(), QList<int>{0});
    }

    // The source view follows the tree; a node that is no folder leaves it empty.
    void sourceFollowsTree()
    {
        // The folder holds three pictures and one text file; a count of 3 shows that only picture
        // files are listed.
        QTemporaryDir pictures;
        for (const char* name : {"a.png", "b.jpg", "c.bmp"}) {
            BuilderFolder::writePicture(pictures.filePath(QString::fromLatin1(name)), QSize(8, 8), Qt::red);
        }
        QFile notes(pictures.filePath(QStringLiteral("notes.txt")));
        QVERIFY(notes.open(QIODevice::WriteOnly));
        notes.close();

        AlbumBuilder builder;
        // selectFolder returns whether the folder was found and made current; the view follows
        // straight away.
        QVERIFY(builder.folderTree->selectFolder(pictures.path()));
        QCOMPARE(builder.sourceView->count(), 3);
        QCOMPARE(builder.sourceView->selectedIndexes(), QList<int>{0});

        QTreeWidget* tree = builder.folderTree->tree();
        // The top-level node is no folder: currentFolder turns empty and the view is cleared to
        // zero pictures.
        tree->setCurrentItem(tree->topLevelItem(0));  // "计算机"
        QVERIFY(builder.folderTree->currentFolder().isEmpty());
        QCOMPARE(builder.sourceView->count(), 0);
    }

    // The ways of closing without saving.
    void closeWithoutSaving_data()
    {
        // `way` selects a branch in closeWithoutSaving: 0 and 1 are the two cancel buttons, 2 the
        // close button, and 3 falls to the default branch, Escape.
        QTest::addColumn<int>("way");
        QTest::newRow("取消 on the pictures page") << 0;
        QTest::newRow("取消 on the options page") << 1;
        QTest::newRow("close button") << 2;
        QTest::newRow("Escape") << 3;
    }

    void closeWithoutSaving()
    {
        QFETCH(int, way);
        AlbumBuilder builder;
        // The fields are set directly, as RunAlbumBuilder would set them from a request.
        builder.isNewAlbum = 1;
        builder.albumName = "080000";
        builder.albumFolder = sandbox_->folder.albumFolder("080000");
        builder.albumIndexPath = sandbox_->folder.albumIndexPath();
        builder.show();
        QVERIFY(QTest::qWaitForWindowExposed(&builder));
        switch (way) {
        case 0:
            QTest::mouseClick(builder.picturesCancelButton, Qt::LeftButton);
            break;
        case 1:
            // The options page's cancel button is only reachable after next has switched pages.
            QTest::mouseClick(builder.nextButton, Qt::LeftButton);
            QTest::mouseClick(builder.optionsCancelButton, Qt::LeftButton);
            break;
        case 2:
            QTest::mouseClick(builder.closeButton, Qt::LeftButton);
            break;
        default:
            QTest::keyClick(&builder, Qt::Key_Escape);
            break;
        }
        // Every way ends hidden and Rejected, the index still reads ItemCount 0, and no play list
        // file exists for the album.
        QVERIFY(!builder.isVisible());
        QCOMPARE(builder.result(), int(QDialog::Rejected));
        QCOMPARE(ReadIniValue("Data", "ItemCount", sandbox_->folder.albumIndexPath()), std::string("0"));
        QVERIFY(!QFile::exists(QString::fromStdString(sandbox_->folder.playListPath("080000"))));
    }

    // The album list's add: cancelled, nothing in the index; saved, the album appended.
    void runAdd_data()
    {
        QTest::addColumn<bool>("save");
        QTest::newRow("取消") << false;
        QTest::newRow("保存") << true;
    }

    void runAdd()
    {
        QFETCH(bool, save);
        // request(1, ...) asks for a new album; `save` is captured by value for the lambda that
        // runs inside the modal loop.
        const bool shown = RunBuilderWith(request(1, "101500"), [save](AlbumBuilder& builder) {
            QCOMPARE(builder.isNewAlbum, 1);
            QCOMPARE(builder.currentPage(), 0);
            if (save) {
                // The caption is left at its default text, so a saved album's Caption in the index
                // is that default text.
                QTest::mouseClick(builder.nextButton, Qt::LeftButton);
                QTest::mouseClick(builder.saveButton, Qt::LeftButton);
            } else {
                QTest::mouseClick(builder.picturesCancelButton, Qt::LeftButton);
            }
        });
        QVERIFY(shown);
        const std::string index = sandbox_->folder.albumIndexPath();
        // Cancelled: ItemCount stays 0 and the keys read empty. Saved: ItemCount 1, Item0 names
        // the album, and its play list file exists.
        QCOMPARE(ReadIniValue("Data", "ItemCount", index), std::string(save ? "1" : "0"));
        QCOMPARE(ReadIniValue("Data", "Item0", index), std::string(save ? "101500" : ""));
        QCOMPARE(ReadIniValue("101500", "Caption", index), std::string(save ? "请输入图片集名称" : ""));
        QCOMPARE(QFile::exists(QString::fromStdString(sandbox_->folder.playListPath("101500"))), save);
        // No builder is left behind.
        for (QWidget* widget : QApplication::topLevelWidgets()) {
            QVERIFY(qobject_cast<AlbumBuilder*>(widget) == nullptr);
        }
        QVERIFY(sandbox_->reports.errors.empty());
    }

    // The album list's edit: the builder shows the album loaded; saving keeps its place.
    void runEdit()
    {
        // An index with one album, its plain-look play list and one picture in its folder, so that
        // loading for edit succeeds.
        const std::string index = sandbox_->folder.albumIndexPath();
        WriteIniValue("Data", "ItemCount", "1", index);
        WriteIniValue("Data", "Item0", "070000", index);
        WriteIniValue("070000", "Caption", "假日", index);
        WriteIniValue("070000", "Numbers", "9", index);
        WriteIniValue("070000", "Date", "2009-07-01", index);
        const AlbumBuilderRequest edit = request(0, "070000");
        WritePlainLook(sandbox_->folder.playListPath("070000"));
        // AlbumFolder is joined to the file name with no separator added, so it must already end
        // with one.
        BuilderFolder::writePicture(QString::fromStdString(edit.AlbumFolder + "p.jpg"), QSize(8, 8), Qt::red, "jpg");

        QString captionShown;
        // Read on the first tick, before any click, so it shows what the builder loaded from the
        // index.
        const bool shown = RunBuilderWith(edit, [&captionShown](AlbumBuilder& builder) {
            captionShown = builder.captionEdit->text();
            QTest::mouseClick(builder.nextButton, Qt::LeftButton);
            QTest::mouseClick(builder.saveButton, Qt::LeftButton);
        });
        QVERIFY(shown);
        QCOMPARE(captionShown, QStringLiteral("假日"));
        QCOMPARE(ReadIniValue("Data", "ItemCount", index), std::string("1"));
        // Editing keeps the album at Item0 and appends nothing. Numbers goes from the stored 9 to
        // 1, the one picture in the folder, and Date becomes today.
        QCOMPARE(ReadIniValue("Data", "Item1", index), std::string());
        QCOMPARE(ReadIniValue("070000", "Numbers", index), std::string("1"));
        QCOMPARE(ReadIniValue("070000", "Date", index),
                 QDate::currentDate().toString(QStringLiteral("yyyy-MM-dd")).toStdString());
    }

    // An album that cannot be loaded: the error comes out and no builder is shown.
    void runEditMalformed()
    {
        // Same index as runEdit, without the picture.
        const std::string index = sandbox_->folder.albumIndexPath();
        WriteIniValue("Data", "ItemCount", "1", index);
        WriteIniValue("Data", "Item0", "070000", index);
        WriteIniValue("070000", "Caption", "假日", index);
        const AlbumBuilderRequest edit = request(0, "070000");
        WritePlainLook(sandbox_->folder.playListPath("070000"));
        // Overwriting one colour of the plain look with text that is no colour makes loading the
        // album throw ConvertError.
        WriteIniValue("BlkOption", "ColorSoild", "不是颜色", sandbox_->folder.playListPath("070000"));

        bool opened = false;
        // The ConvertError leaves RunBuilderWith through RunAlbumBuilder before any builder is
        // shown, so `act` never runs.
        QVERIFY_THROWS_EXCEPTION(ConvertError, RunBuilderWith(edit, [&opened](AlbumBuilder& builder) {
            opened = true;
            builder.reject();
        }));
        QVERIFY(!opened);
        // Neither a modal widget nor a hidden builder may be left after the failed load.
        QVERIFY(QApplication::activeModalWidget() == nullptr);
        for (QWidget* widget : QApplication::topLevelWidgets()) {
            QVERIFY(qobject_cast<AlbumBuilder*>(widget) == nullptr);
        }
    }
};

PALVINA_QTEST(WizardTest);

#include "WizardTest.moc"
