// Saving an album from the builder ("保存") and loading one for an edit.
#include "albums/AlbumBuilder.h"
#include "albums/BackgroundPreview.h"
#include "albums_window/BuilderFolder.h"
#include "files/ColorText.h"
#include "files/Errors.h"
#include "files/IniFile.h"
#include "qttest/QtTestRegistry.h"
#include "widgets/ColorPicker.h"
#include "widgets/PictureButton.h"
#include "widgets/ThumbnailView.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDate>
#include <QFile>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QRadioButton>
#include <QTest>

#include <map>
#include <memory>
#include <set>
#include <string>

using namespace palvina;
using palvina::test::BuilderFolder;
using palvina::test::BuilderSandbox;

namespace {

std::string Today()
{
    return QDate::currentDate().toString(QStringLiteral("yyyy-MM-dd")).toStdString();
}

// An album's play list as the builder writes it, the options page's part given as key/value pairs.
using Values = std::map<std::string, std::string>;

} // namespace

// Each slot builds a fresh AlbumBuilder over a sandbox folder, drives it by mouse clicks or by
// direct loadAlbum and saveAlbum calls, and then checks what it wrote into the album index and the
// album's play list with ReadIniValue.
class SaveLoadTest : public QObject {
    Q_OBJECT

private:
    // Created in init and reset in cleanup, so every test function, and every data row, starts
    // from an empty folder and an empty list of reported errors.
    std::unique_ptr<BuilderSandbox> sandbox_;

    // The index file that holds the Data section (ItemCount, Item0, Item1, ...) and one section
    // per album.
    std::string index() const { return sandbox_->folder.albumIndexPath(); }

    // Only sets the builder's fields; nothing is read or shown, so callers still choose whether to
    // show it or call loadAlbum. The tests pass 1 for a new album and 0 for an edit.
    std::unique_ptr<AlbumBuilder> openBuilder(int isNewAlbum, const std::string& album) const
    {
        auto builder = std::make_unique<AlbumBuilder>();
        builder->isNewAlbum = isNewAlbum;
        builder->albumName = album;
        builder->albumFolder = sandbox_->folder.albumFolder(album);
        builder->albumIndexPath = index();
        return builder;
    }

    // Returns false if the window is not exposed within QTest's timeout, so callers wrap it in
    // QVERIFY and the slot stops there.
    static bool show(AlbumBuilder& builder)
    {
        builder.show();
        return QTest::qWaitForWindowExposed(&builder);
    }

    // "下一步", then "保存".
    static void clickSave(AlbumBuilder& builder)
    {
        // The order matters: after nextButton the builder is on page 1, the page saveFails expects
        // it to stay on when the save fails.
        QTest::mouseClick(builder.nextButton, Qt::LeftButton);
        QTest::mouseClick(builder.saveButton, Qt::LeftButton);
    }

    // Writes 8x8 red pictures into the album's folder, each in the format named by its suffix, so
    // "a.jpg" is written as jpg.
    void writePictures(const std::string& album, const QStringList& names) const
    {
        for (const QString& name : names) {
            BuilderFolder::writePicture(QString::fromStdString(sandbox_->folder.albumFolder(album)) + name, QSize(8, 8),
                                        Qt::red, qPrintable(QFileInfo(name).suffix()));
        }
    }

    // An album in the index (ItemCount 1) with a play list of the given look.
    void writeAlbum(const std::string& album, const Values& blkOption, const Values& picSet) const
    {
        // ItemCount and Item0 are overwritten here, so a test that needs more index entries writes
        // them after this call, as saveEdit does.
        WriteIniValue("Data", "ItemCount", "1", index());
        WriteIniValue("Data", "Item0", album, index());
        WriteIniValue(album, "Caption", "夏天", index());
        // Numbers and Date hold values no save would write, so saveEdit can see both renewed.
        WriteIniValue(album, "Numbers", "7", index());
        WriteIniValue(album, "Date", "2009-08-01", index());
        const std::string list = sandbox_->folder.playListPath(album);
        sandbox_->folder.albumFolder(album);
        for (const auto& [key, value] : blkOption) {
            WriteIniValue("BlkOption", key, value, list);
        }
        for (const auto& [key, value] : picSet) {
            WriteIniValue("PicSet", key, value, list);
        }
    }

    // The BlkOption values a new album is expected to get; saveNew compares every key, including
    // the spelling "ColorSoild", against the play list.
    static Values plainLook()
    {
        return {{"nRadioTag", "0"}, {"ColorSoild", "clBlack"}, {"ColorFrom", "clNavy"}, {"ColorTo", "clBlack"},
                {"ComGradient", "0"}, {"EdtPic", ""}};
    }

private Q_SLOTS:
    void init()
    {
        sandbox_ = std::make_unique<BuilderSandbox>();
    }
    void cleanup()
    {
        sandbox_.reset();
    }

    // A new album is appended to the index; its title is the field trimmed (the prompt when
    // untouched, empty after a click into the field).
    void saveNew_data()
    {
        // A null string means nothing is inserted, which is how the "untouched" and "clicked" rows
        // differ from a typed empty string.
        QTest::addColumn<QString>("typed");  // null: the field untouched
        QTest::addColumn<bool>("clicked");
        QTest::addColumn<QString>("caption");
        QTest::newRow("untouched") << QString() << false << QStringLiteral("请输入图片集名称");
        QTest::newRow("clicked") << QString() << true << QString();
        // The field is clicked first, so the prompt is gone before the text goes in; the caption
        // then is the typed text with its blanks trimmed.
        QTest::newRow("typed with blanks") << QStringLiteral("  春游  ") << true << QStringLiteral("春游");
    }

    void saveNew()
    {
        QFETCH(QString, typed);
        QFETCH(bool, clicked);
        QFETCH(QString, caption);
        // The index already holds two albums, so the new one must land in Item2 with ItemCount 3
        // while Item0 keeps its value.
        WriteIniValue("Data", "ItemCount", "2", index());
        WriteIniValue("Data", "Item0", "010101", index());
        WriteIniValue("Data", "Item1", "020202", index());
        // Written as b then a; the play list's order is not checked, only the set of names at
        // F0_Img and F1_Img.
        writePictures("093000", {QStringLiteral("b.jpg"), QStringLiteral("a.jpg")});

        const auto builder = openBuilder(1, "093000");
        QVERIFY(show(*builder));
        // The picked pictures come from the album folder, which is why Numbers and the play list's
        // Count are both expected to be 2.
        builder->refreshPickedPictures(sandbox_->folder.albumFolder("093000"));
        if (clicked) {
            QTest::mouseClick(builder->captionEdit, Qt::LeftButton);
        }
        if (!typed.isNull()) {
            builder->captionEdit->insert(typed);
        }
        clickSave(*builder);

        QCOMPARE(builder->result(), int(QDialog::Accepted));
        QVERIFY(!builder->isVisible());
        QCOMPARE(ReadIniValue("Data", "ItemCount", index()), std::string("3"));
        QCOMPARE(ReadIniValue("Data", "Item0", index()), std::string("010101"));
        QCOMPARE(ReadIniValue("Data", "Item2", index()), std::string("093000"));
        QCOMPARE(ReadIniValue("093000", "Caption", index()), caption.toStdString());
        QCOMPARE(ReadIniValue("093000", "Numbers", index()), std::string("2"));
        QCOMPARE(ReadIniValue("093000", "Date", index()), Today());
        // An empty read stands for a key that is missing or blank; a new album with no frame gets
        // no IsFrame value.
        QCOMPARE(ReadIniValue("093000", "IsFrame", index()), std::string());

        const std::string list = sandbox_->folder.playListPath("093000");
        QCOMPARE(ReadIniValue("Stype", "Stype", list), std::string("MyPhoto"));
        QCOMPARE(ReadIniValue("PlayList", "Count", list), std::string("2"));
        const std::set<std::string> entries{ReadIniValue("PlayList", "F0_Img", list),
                                            ReadIniValue("PlayList", "F1_Img", list)};
        QCOMPARE(entries, (std::set<std::string>{"a.jpg", "b.jpg"}));
        for (const auto& [key, value] : plainLook()) {
            QCOMPARE(ReadIniValue("BlkOption", key, list), value);
        }
        QCOMPARE(ReadIniValue("PicSet", "CheckMask", list), std::string("0"));
        QCOMPARE(ReadIniValue("PicSet", "sIfrmaeImgFile", list), std::string());
        QCOMPARE(ReadIniValue("PicSet", "IsFrame", list), std::string());
        // The sandbox collects every error the builder reports; a good save must leave it empty.
        QVERIFY(sandbox_->reports.errors.empty());
    }

    // Saving an edited album keeps its place in the index and renews Date and Numbers.
    void saveEdit()
    {
        writeAlbum("100000", plainLook(), {{"CheckMask", "0"}});
        // Written after writeAlbum, whose ItemCount of 1 is replaced, so the edited album sits at
        // Item0 with another album after it.
        WriteIniValue("Data", "ItemCount", "2", index());
        WriteIniValue("Data", "Item1", "110000", index());
        writePictures("100000", {QStringLiteral("x.jpg")});

        const auto builder = openBuilder(0, "100000");
        // No refreshPickedPictures call here: loadAlbum itself picks up x.jpg from the folder,
        // which gives Numbers 1 and the single F0_Img entry.
        builder->loadAlbum(index(), "100000");
        QVERIFY(show(*builder));
        clickSave(*builder);

        QCOMPARE(builder->result(), int(QDialog::Accepted));
        QCOMPARE(ReadIniValue("Data", "ItemCount", index()), std::string("2"));
        QCOMPARE(ReadIniValue("Data", "Item0", index()), std::string("100000"));
        QCOMPARE(ReadIniValue("Data", "Item1", index()), std::string("110000"));
        // An empty Item2 shows that saving an edit does not append the album a second time.
        QCOMPARE(ReadIniValue("Data", "Item2", index()), std::string());
        QCOMPARE(ReadIniValue("100000", "Caption", index()), std::string("夏天"));
        QCOMPARE(ReadIniValue("100000", "Numbers", index()), std::string("1"));
        QCOMPARE(ReadIniValue("100000", "Date", index()), Today());
        QCOMPARE(ReadIniValue("PlayList", "F0_Img", sandbox_->folder.playListPath("100000")), std::string("x.jpg"));
    }

    // A save that fails is reported; nothing is written and the window stays open.
    void saveFails()
    {
        // An ItemCount that is not a number makes the save fail; the later checks show nothing of
        // the album reached the index or its folder.
        WriteIniValue("Data", "ItemCount", "abc", index());
        const auto builder = openBuilder(1, "093000");
        QVERIFY(show(*builder));
        clickSave(*builder);

        // Exactly one error is reported, and the dialog is neither accepted nor closed.
        QCOMPARE(sandbox_->reports.errors.size(), std::size_t{1});
        QVERIFY(builder->isVisible());
        QCOMPARE(builder->currentPage(), 1);
        QCOMPARE(ReadIniValue("093000", "Caption", index()), std::string());
        QVERIFY(!QFile::exists(QString::fromStdString(sandbox_->folder.playListPath("093000"))));
    }

    // loadAlbum sets the controls; a radio button or the mask box runs its handler only when
    // its state changes. The state before loading is set behind the handlers' backs, so that
    // a handler run would show.
    void load_data()
    {
        QTest::addColumn<QString>("kindText");
        QTest::addColumn<QString>("frameText");
        QTest::addColumn<QString>("maskText");
        QTest::addColumn<int>("backgroundKind");
        QTest::addColumn<bool>("backgroundShown");
        QTest::addColumn<bool>("frameShown");
        QTest::addColumn<bool>("maskListEnabled");
        // All three change: the handlers run.
        QTest::newRow("gradient, frame, mask") << "1" << "1" << "-1" << 1 << false << true << true;
        // Only the kind changes here: it becomes 2 with the background group shown, while the
        // frame group and mask list keep the marks set before loading.
        QTest::newRow("picture") << "2" << "" << "0" << 2 << true << true << true;
        // None changes: the marks set before loading stay.
        QTest::newRow("nothing changes") << "0" << "" << "0" << 7 << true << true << true;
        // Kind 5 checks no radio, so as in the row above the mark 7 is kept.
        QTest::newRow("unknown kind") << "5" << "" << "0" << 7 << true << true << true;
    }

    void load()
    {
        QFETCH(QString, kindText);
        QFETCH(QString, frameText);
        QFETCH(QString, maskText);
        QFETCH(int, backgroundKind);
        QFETCH(bool, backgroundShown);
        QFETCH(bool, frameShown);
        QFETCH(bool, maskListEnabled);
        // The frame picture must exist: loadFails shows that a missing one makes loadAlbum throw
        // PictureError.
        const QString frame = QString::fromStdString(sandbox_->folder.frameFolder()) + "wood.jpg";
        BuilderFolder::writePicture(frame, QSize(20, 20), QColor(120, 80, 40), "jpg");
        // ColorFrom uses the "$" hex form, which is read as the number 0x00336699, while the other
        // colours are names converted with TextToColor.
        Values look{{"nRadioTag", kindText.toStdString()}, {"ColorSoild", "clRed"}, {"ColorFrom", "$00336699"},
                    {"ColorTo", "clYellow"}, {"ComGradient", "1"}, {"EdtPic", "/pictures/sky.jpg"}};
        writeAlbum("140000", look, {{"CheckMask", maskText.toStdString()},
                                    {"sIfrmaeImgFile", frame.toStdString()},
                                    {"IsFrame", frameText.toStdString()}});
        writePictures("140000", {QStringLiteral("p1.jpg"), QStringLiteral("p2.jpg")});

        const auto builder = openBuilder(0, "140000");
        // Marks: what only a handler run would undo.
        builder->backgroundKind = 7;
        builder->frameGroup->show();
        // The list is disabled while the box is clear: enabled here, it stays so unless the
        // box's handler runs; for a ticked box the handler's run shows as the list enabled.
        builder->maskList->setEnabled(maskText == "0");
        // These checks pin the starting state that each row's expectations assume.
        QVERIFY(builder->solidRadio->isChecked());
        QVERIFY(builder->noFrameRadio->isChecked());
        QVERIFY(!builder->maskCheckBox->isChecked());

        builder->loadAlbum(index(), "140000");

        QCOMPARE(builder->captionEdit->text(), QStringLiteral("夏天"));
        QCOMPARE(builder->pickedView->count(), 2);
        // After loading, the first picture is selected and the info label is left empty.
        QCOMPARE(builder->pickedView->selectedIndexes(), QList<int>{0});
        QVERIFY(builder->infoLabel->text().isEmpty());
        QCOMPARE(builder->framePicturePath, frame.toStdString());
        QVERIFY(!builder->framePreview->pixmap().isNull());
        QCOMPARE(builder->frameRadio->isChecked(), !frameText.isEmpty());
        QCOMPARE(builder->solidColorBox->colour(), TextToColor("clRed"));
        QCOMPARE(builder->gradientStartBox->colour(), std::uint32_t{0x00336699});
        QCOMPARE(builder->gradientEndBox->colour(), TextToColor("clYellow"));
        // ComGradient "1" selects combo index 1.
        QCOMPARE(builder->gradientDirectionBox->currentIndex(), 1);
        QCOMPARE(builder->backgroundPictureEdit->text(), QStringLiteral("/pictures/sky.jpg"));
        QCOMPARE(builder->maskCheckBox->isChecked(), maskText != "0");
        QCOMPARE(builder->backgroundKind, backgroundKind);
        // isHidden is used rather than isVisible because the builder is never shown in this slot,
        // so isVisible would be false for every child.
        QCOMPARE(!builder->backgroundGroup->isHidden(), backgroundShown);
        QCOMPARE(!builder->frameGroup->isHidden(), frameShown);
        QCOMPARE(builder->maskList->isEnabled(), maskListEnabled);
        // True in the rows whose kind does not move the selection away from the solid radio.
        if (builder->solidRadio->isChecked()) {
            // The preview shows the loaded colour, not the one it started with.
            const QImage preview = builder->backgroundPreview->grab().toImage();
            QCOMPARE(QColor(preview.pixel(preview.width() / 2, preview.height() / 2)), QColor(255, 0, 0));
        }
        QVERIFY(sandbox_->reports.errors.empty());
    }

    // Loading and saving without a change writes the look as it was read.
    void loadThenSave()
    {
        const QString frame = QString::fromStdString(sandbox_->folder.frameFolder()) + "gold.jpg";
        BuilderFolder::writePicture(frame, QSize(20, 20), QColor(200, 180, 40), "jpg");
        // Every value differs from plainLook, so a default written in place of a loaded value
        // would fail the comparison.
        const Values look{{"nRadioTag", "2"}, {"ColorSoild", "clLime"}, {"ColorFrom", "$00102030"},
                          {"ColorTo", "clWhite"}, {"ComGradient", "1"}, {"EdtPic", "/pictures/sea.jpg"}};
        // IsFrame "1" is also expected in the album's index section after the save.
        const Values picSet{{"CheckMask", "-1"}, {"sIfrmaeImgFile", frame.toStdString()}, {"IsFrame", "1"}};
        writeAlbum("150000", look, picSet);

        const auto builder = openBuilder(0, "150000");
        // No window is shown: loading and saving are called directly, so only the file round trip
        // is tested.
        builder->loadAlbum(index(), "150000");
        builder->saveAlbum(index(), "150000", 0);

        const std::string list = sandbox_->folder.playListPath("150000");
        for (const auto& [key, value] : look) {
            QCOMPARE(ReadIniValue("BlkOption", key, list), value);
        }
        for (const auto& [key, value] : picSet) {
            QCOMPARE(ReadIniValue("PicSet", key, list), value);
        }
        QCOMPARE(ReadIniValue("150000", "IsFrame", index()), std::string("1"));
        QCOMPARE(ReadIniValue("150000", "Caption", index()), std::string("夏天"));
    }

    // An album that cannot be loaded throws; the caller then abandons the edit.
    void loadFails_data()
    {
        QTest::addColumn<QString>("section");
        QTest::addColumn<QString>("key");
        QTest::addColumn<QString>("value");
        QTest::addColumn<bool>("pictureError");
        // Each row replaces one value written by writeAlbum; values that cannot be converted throw
        // ConvertError, and a frame picture that does not exist throws PictureError.
        QTest::newRow("colour") << "BlkOption" << "ColorFrom" << "蓝色" << false;
        QTest::newRow("direction") << "BlkOption" << "ComGradient" << "x" << false;
        QTest::newRow("mask flag") << "PicSet" << "CheckMask" << "yes" << false;
        QTest::newRow("frame picture") << "PicSet" << "sIfrmaeImgFile" << "/no/such/frame.jpg" << true;
    }

    void loadFails()
    {
        QFETCH(QString, section);
        QFETCH(QString, key);
        QFETCH(QString, value);
        QFETCH(bool, pictureError);
        writeAlbum("160000", plainLook(), {{"CheckMask", "0"}});
        // Written after writeAlbum, so this value replaces the one it wrote.
        WriteIniValue(section.toStdString(), key.toStdString(), value.toStdString(), sandbox_->folder.playListPath("160000"));

        const auto builder = openBuilder(0, "160000");
        if (pictureError) {
            QVERIFY_THROWS_EXCEPTION(PictureError, builder->loadAlbum(index(), "160000"));
        } else {
            QVERIFY_THROWS_EXCEPTION(ConvertError, builder->loadAlbum(index(), "160000"));
        }
        QVERIFY(!builder->isVisible());
        // A failed load throws rather than reporting, so nothing reaches the sandbox's error list
        // and the caller decides what to show.
        QVERIFY(sandbox_->reports.errors.empty());
    }
};

// Registers the class with the project's Qt test registry so its slots run with the other tests.
PALVINA_QTEST(SaveLoadTest);

#include "SaveLoadTest.moc"
