// Page "Two" of the album builder: background kind and preview, mask list and mask preview,
// frame view and own frames, and the state SaveAlbum reads.
#include "albums/BackgroundPreview.h"
#include "albums/AlbumBuilder.h"
#include "albums_window/BuilderFolder.h"
#include "compose/Bitmap.h"
#include "compose/Fills.h"
#include "compose/JpegCodec.h"
#include "qttest/QtTestRegistry.h"
#include "widgets/ColorPicker.h"
#include "widgets/PictureButton.h"
#include "widgets/ThumbnailView.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QFile>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QStackedWidget>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QToolButton>

#include <cstdlib>
#include <cstring>
#include <memory>

using namespace palvina;
using palvina::test::BuilderFolder;
using palvina::test::kSampleColour;
using palvina::test::ReportRecorder;

namespace {

constexpr std::uint32_t kNavy = 0x800000;

// The 62 x 62 layer the composer's FillGradient draws for these settings.
QImage GradientLayer(int direction, std::uint32_t from, std::uint32_t to)
{
    Bitmap bitmap(62, 62);
    FillGradient(bitmap, direction, to, from);
    QImage image(62, 62, QImage::Format_BGR888);
    for (int y = 0; y < 62; ++y) {
        std::memcpy(image.scanLine(y), bitmap.row(y), bitmap.stride());
    }
    return image.convertToFormat(QImage::Format_RGB32);
}

QImage Opaque(const QImage& image)
{
    return image.convertToFormat(QImage::Format_RGB32);
}

bool Near(QRgb actual, QRgb expected, int tolerance = 3)
{
    return std::abs(qRed(actual) - qRed(expected)) <= tolerance
        && std::abs(qGreen(actual) - qGreen(expected)) <= tolerance
        && std::abs(qBlue(actual) - qBlue(expected)) <= tolerance;
}

QString Rgb(QRgb rgb)
{
    return QStringLiteral("(%1, %2, %3)").arg(qRed(rgb)).arg(qGreen(rgb)).arg(qBlue(rgb));
}

// A JPEG whose left half is white and right half black.
void WriteHalfMask(const std::string& path, int width, int height)
{
    Bitmap mask(width, height);
    FillRectangle(mask, 0, 0, width / 2, height, 0xFFFFFF);
    EncodeJpegFile(mask, path, 100);
}

void WriteJpeg(const std::string& path, QSize size, std::uint32_t colour)
{
    Bitmap picture(size.width(), size.height());
    FillSolid(picture, colour);
    EncodeJpegFile(picture, path, 100);
}

void WriteGarbage(const QString& path)
{
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    file.write("this is no picture at all");
}

QRgb CentrePixel(const QLabel* label)
{
    const QImage image = label->pixmap().toImage();
    return image.isNull() ? 0 : image.pixel(image.width() / 2, image.height() / 2);
}

// The program folder and the window, shown on page "Two".
struct Builder {
    BuilderFolder folder;
    ReportRecorder reports;
    std::unique_ptr<AlbumBuilder> window;

    // Writes nothing: call prepare functions on `folder` first, then open().
    void open()
    {
        window = std::make_unique<AlbumBuilder>();
        window->Notebook1->setCurrentIndex(1);
        window->show();
        QVERIFY(QTest::qWaitForWindowExposed(window.get()));
    }
    QImage layer() const { return Opaque(window->PnlBack->layerImage()); }
};

} // namespace

class OptionsPageTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void layout_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QPoint>("place");  // (-100, -100): not fixed
        QTest::addColumn<QSize>("size");    // invalid: not fixed
        QTest::addColumn<QString>("text");  // text or group title; "-": none to check
        const QPoint any(-100, -100);
        QTest::newRow("page") << "Two" << QPoint(0, 0) << QSize(715, 426) << "-";
        QTest::newRow("no frame") << "RadioButton1" << QPoint(-1, 17) << QSize() << "无边框设置";
        QTest::newRow("frame") << "RadioButton2" << QPoint(0, 226) << QSize() << "有边框设置";
        QTest::newRow("background group") << "GroupBox1" << QPoint(8, 20) << QSize(345, 201) << "";
        QTest::newRow("solid") << "RadioSoild" << any << QSize() << "背景颜色";
        QTest::newRow("gradient") << "RadioGradient" << any << QSize() << "背景渐变色";
        QTest::newRow("picture") << "RadioWall" << any << QSize() << "图片背景填充";
        QTest::newRow("swap") << "RzButton2" << any << QSize() << "<=>";
        QTest::newRow("browse") << "RzBmpButton6" << any << QSize(65, 25) << "浏览";
        QTest::newRow("preview group") << "GroupPreview" << any << QSize() << "背景效果预览";
        QTest::newRow("preview") << "PnlBack" << any << QSize(64, 64) << "-";
        QTest::newRow("frame group") << "GroupBox2" << QPoint(8, 230) << QSize(345, 130) << "";
        QTest::newRow("frame view") << "ImageEnMView3" << any << QSize(239, 71) << "-";
        QTest::newRow("own frame") << "SpeedButton1" << any << QSize() << "添加自定义边框";
        QTest::newRow("frame preview group") << "GroupFramePreview" << any << QSize() << "预览边框";
        QTest::newRow("frame preview") << "ImgFrame" << any << QSize(64, 64) << "-";
        QTest::newRow("settings") << "tabPictureSettings" << QPoint(368, 24) << QSize(337, 337) << "-";
        QTest::newRow("mask box") << "CheckMask" << any << QSize() << "图片滤镜效果，随机显示";
        QTest::newRow("mask list") << "CheckListBox2" << any << QSize(121, 209) << "-";
        QTest::newRow("sample label") << "LblMaskSample" << any << QSize() << "样图效果";
        QTest::newRow("mask panel") << "pnlMask" << any << QSize(135, 95) << "-";
        QTest::newRow("mask preview") << "Image_Mask" << QPoint(1, 1) << QSize(133, 93) << "-";
        QTest::newRow("bottom bar") << "pnlBottomTwo" << QPoint(0, 392) << QSize(715, 34) << "-";
        QTest::newRow("back") << "RzBmpButton5" << QPoint(506, 5) << QSize(65, 25) << "上一步";
        QTest::newRow("save") << "RzBmpButton3" << QPoint(576, 5) << QSize(65, 25) << "保存";
        QTest::newRow("cancel") << "RzBmpButton4" << QPoint(648, 5) << QSize(65, 25) << "取消";
    }

    void layout()
    {
        QFETCH(QString, name);
        QFETCH(QPoint, place);
        QFETCH(QSize, size);
        QFETCH(QString, text);
        Builder builder;
        builder.open();
        QWidget* page = builder.window->pageTwo;
        QWidget* widget = page->objectName() == name ? page : page->findChild<QWidget*>(name);
        QVERIFY2(widget, qPrintable(name));
        if (place != QPoint(-100, -100)) {
            QCOMPARE(widget->pos(), place);
        }
        if (size.isValid()) {
            QCOMPARE(widget->size(), size);
        }
        if (text != QLatin1String("-")) {
            const QByteArray property = qobject_cast<QGroupBox*>(widget) ? "title" : "text";
            QCOMPARE(widget->property(property.constData()).toString(), text);
        }
        // Everything of the page lies inside it.
        QVERIFY(page->rect().adjusted(-1, 0, 0, 0).contains(QRect(widget->mapTo(page, QPoint(0, 0)), widget->size())));
    }

    void initialState()
    {
        Builder builder;
        builder.open();
        AlbumBuilder& w = *builder.window;
        QCOMPARE(w.Notebook1->indexOf(w.pageTwo), 1);
        QCOMPARE(w.pageTwo->palette().color(QPalette::Window), QColor(Qt::white));
        QVERIFY(w.RadioButton1->isChecked());
        QVERIFY(w.GroupBox1->isVisible());
        QVERIFY(!w.GroupBox2->isVisible());
        QVERIFY(w.RadioSoild->isChecked());
        QCOMPARE(w.RadioSoild->group(), w.RadioWall->group());
        QVERIFY(w.RadioSoild->group() != w.RadioButton1->group());
        QCOMPARE(w.ColorSoild->colour(), 0u);
        QCOMPARE(w.ColorFrom->colour(), kNavy);
        QCOMPARE(w.ColorTo->colour(), 0u);
        QCOMPARE(w.ComGradient->count(), 2);
        QCOMPARE(w.ComGradient->itemText(0), QStringLiteral("水平"));
        QCOMPARE(w.ComGradient->itemText(1), QStringLiteral("垂直"));
        QCOMPARE(w.ComGradient->currentIndex(), 0);
        QVERIFY(w.EdtPic->isReadOnly());
        QVERIFY(w.EdtPic->text().isEmpty());
        QCOMPARE(w.ImageEnMView3->thumbnailSize(), QSize(64, 64));
        QVERIFY(!w.ImageEnMView3->multiSelection());
        QCOMPARE(w.ImageEnMView3->thumbnailBackground(), QColor(Qt::white));
        QVERIFY(w.SpeedButton1->autoRaise());
        QCOMPARE(w.SpeedButton1->toolTip(), QStringLiteral("添加边框"));
        QVERIFY(w.ImgFrame->hasScaledContents());
        QCOMPARE(w.tabPictureSettings->count(), 1);
        QCOMPARE(w.tabPictureSettings->tabText(0), QStringLiteral("  图片设置  "));
        QVERIFY(!w.CheckMask->isChecked());
        QVERIFY(!w.CheckListBox2->isEnabled());
        QCOMPARE(w.CheckListBox2->selectionMode(), QAbstractItemView::SingleSelection);
        QVERIFY(!w.Image_Mask->isVisible());
        QCOMPARE(w.ImgStyle1.size(), QSize(135, 94));
        QCOMPARE(w.ImgStyle1.pixel(10, 10), kSampleColour.rgb());
        QCOMPARE(w.BackgroundKind, 0);
        QVERIFY(w.FramePicturePath.empty());
        // The preview shows the solid black from the start.
        QVERIFY(!w.PnlBack->layerVisible());
        QCOMPARE(w.PnlBack->grab().toImage().pixel(32, 32), qRgb(0, 0, 0));
        QVERIFY(builder.reports.errors.empty());
    }

    void backgroundKind_data()
    {
        QTest::addColumn<QString>("before");
        QTest::addColumn<QString>("chosen");
        QTest::addColumn<int>("kind");
        QTest::newRow("gradient") << "RadioSoild" << "RadioGradient" << 1;
        QTest::newRow("picture") << "RadioGradient" << "RadioWall" << 2;
        QTest::newRow("solid again") << "RadioWall" << "RadioSoild" << 0;
    }

    void backgroundKind()
    {
        QFETCH(QString, before);
        QFETCH(QString, chosen);
        QFETCH(int, kind);
        Builder builder;
        builder.open();
        AlbumBuilder& w = *builder.window;
        w.pageTwo->findChild<QRadioButton*>(before)->click();
        w.pageTwo->findChild<QRadioButton*>(chosen)->click();

        QCOMPARE(w.BackgroundKind, kind);
        QCOMPARE(w.GroudSoild->isEnabled(), kind == 0);
        QCOMPARE(w.GroupGradient->isEnabled(), kind == 1);
        QCOMPARE(w.GroupWall->isEnabled(), kind == 2);
        QCOMPARE(w.ColorSoild->isEnabled(), kind == 0);
        QCOMPARE(w.ComGradient->isEnabled(), kind == 1);
        QCOMPARE(w.RzBmpButton6->isEnabled(), kind == 2);
        QCOMPARE(w.PnlBack->layerVisible(), kind != 0);
        if (kind == 1) {
            QCOMPARE(builder.layer(), GradientLayer(0, kNavy, 0));
        }
        QCOMPARE(w.look().BackgroundKind, kind);
    }

    void frameKind_data()
    {
        QTest::addColumn<QStringList>("clicks");
        QTest::addColumn<bool>("framed");
        QTest::newRow("frame") << QStringList{"RadioButton2"} << true;
        QTest::newRow("frame, then none") << QStringList{"RadioButton2", "RadioButton1"} << false;
        QTest::newRow("none clicked again") << QStringList{"RadioButton1"} << false;
    }

    void frameKind()
    {
        QFETCH(QStringList, clicks);
        QFETCH(bool, framed);
        Builder builder;
        builder.open();
        AlbumBuilder& w = *builder.window;
        for (const QString& name : clicks) {
            w.pageTwo->findChild<QRadioButton*>(name)->click();
        }
        QCOMPARE(w.RadioButton2->isChecked(), framed);
        QCOMPARE(w.RadioButton1->isChecked(), !framed);
        QCOMPARE(w.GroupBox1->isVisible(), !framed);
        QCOMPARE(w.GroupBox2->isVisible(), framed);
        QCOMPARE(w.look().IsFrame, framed);
        // The background kind is a separate choice.
        QCOMPARE(w.BackgroundKind, 0);
    }

    void swapGradientColours()
    {
        Builder builder;
        builder.open();
        AlbumBuilder& w = *builder.window;
        w.RadioGradient->click();
        const QImage before = builder.layer();
        QCOMPARE(before, GradientLayer(0, kNavy, 0));
        QCOMPARE(QColor(before.pixel(30, 0)), QColor(0, 0, 128));

        w.RzButton2->click();
        QCOMPARE(w.ColorFrom->colour(), 0u);
        QCOMPARE(w.ColorTo->colour(), kNavy);
        QCOMPARE(w.BackgroundKind, 1);
        const QImage after = builder.layer();
        QCOMPARE(after, GradientLayer(0, 0, kNavy));
        QCOMPARE(QColor(after.pixel(30, 0)), QColor(0, 0, 0));
        QVERIFY(after.pixel(30, 61) != before.pixel(30, 61));
    }

    void gradientChanges_data()
    {
        QTest::addColumn<QString>("action");
        QTest::addColumn<int>("direction");
        QTest::addColumn<uint>("from");
        QTest::addColumn<uint>("to");
        QTest::addColumn<bool>("previewFollows");
        QTest::newRow("user picks the start colour") << "pickFrom" << 0 << 0x0000FFu << 0u << true;
        QTest::newRow("user picks the end colour") << "pickTo" << 0 << kNavy << 0x00FF00u << true;
        QTest::newRow("user picks vertical bands") << "keyDown" << 1 << kNavy << 0u << true;
        QTest::newRow("colour set by code") << "setFrom" << 0 << 0x0000FFu << 0u << false;
        QTest::newRow("direction set by code") << "setDirection" << 1 << kNavy << 0u << false;
    }

    void gradientChanges()
    {
        QFETCH(QString, action);
        QFETCH(int, direction);
        QFETCH(uint, from);
        QFETCH(uint, to);
        QFETCH(bool, previewFollows);
        Builder builder;
        builder.open();
        AlbumBuilder& w = *builder.window;
        w.RadioGradient->click();
        const QImage before = builder.layer();

        if (action == QLatin1String("pickFrom")) {
            w.ColorFrom->pickColour(from);
        } else if (action == QLatin1String("pickTo")) {
            w.ColorTo->pickColour(to);
        } else if (action == QLatin1String("keyDown")) {
            w.ComGradient->setFocus();
            QTest::keyClick(w.ComGradient, Qt::Key_Down);
        } else if (action == QLatin1String("setFrom")) {
            w.ColorFrom->setColour(from);
        } else {
            w.ComGradient->setCurrentIndex(direction);
        }
        QCOMPARE(w.ComGradient->currentIndex(), direction);
        QCOMPARE(w.ColorFrom->colour(), std::uint32_t(from));
        QCOMPARE(w.ColorTo->colour(), std::uint32_t(to));
        QCOMPARE(builder.layer(), previewFollows ? GradientLayer(direction, from, to) : before);
        QCOMPARE(w.BackgroundKind, 1);
    }

    void solidColourPick()
    {
        Builder builder;
        builder.open();
        AlbumBuilder& w = *builder.window;
        w.ColorSoild->pickColour(0x00FF00);
        QVERIFY(!w.PnlBack->layerVisible());
        QCOMPARE(w.PnlBack->grab().toImage().pixel(32, 32), qRgb(0, 255, 0));
        QCOMPARE(w.look().ColorSoild, 0x00FF00u);
        QCOMPARE(w.BackgroundKind, 0);
    }

    void browseBackground_data()
    {
        QTest::addColumn<QString>("fileName");  // empty: the dialog is cancelled
        QTest::addColumn<bool>("damaged");
        QTest::newRow("bitmap") << "wall.bmp" << false;
        QTest::newRow("jpeg") << "wall.jpg" << false;
        QTest::newRow("cancelled") << "" << false;
        QTest::newRow("damaged jpeg") << "broken.jpg" << true;
    }

    void browseBackground()
    {
        QFETCH(QString, fileName);
        QFETCH(bool, damaged);
        QTemporaryDir pictures;
        const QString path = fileName.isEmpty() ? QString() : pictures.filePath(fileName);
        if (damaged) {
            WriteGarbage(path);
        } else if (fileName.endsWith(QLatin1String(".bmp"))) {
            BuilderFolder::writePicture(path, QSize(20, 10), QColor(255, 0, 0), "bmp");
        } else if (!fileName.isEmpty()) {
            WriteJpeg(path.toStdString(), QSize(20, 10), 0x0000FF);
        }
        Builder builder;
        builder.open();
        AlbumBuilder& w = *builder.window;
        QWidget* owner = nullptr;
        w.OpenPictureDialog1 = [&](QWidget* parent) {
            owner = parent;
            return path;
        };
        // "浏览" can only be pressed with "图片背景填充" chosen.
        w.RzBmpButton6->click();
        QVERIFY(owner == nullptr);
        w.RadioWall->click();
        const QImage empty = builder.layer();
        w.RzBmpButton6->click();
        QCOMPARE(owner, static_cast<QWidget*>(&w));

        QCOMPARE(w.EdtPic->text(), path);
        QCOMPARE(w.BackgroundKind, 2);
        QCOMPARE(builder.reports.errors.size(), std::size_t(damaged ? 1 : 0));
        const QImage layer = w.PnlBack->layerImage();
        if (path.isEmpty() || damaged) {
            QCOMPARE(Opaque(layer), empty);
            return;
        }
        // Centred at its own size: 20 x 10 from (21, 26).
        QVERIFY2(Near(layer.pixel(21, 26), qRgb(255, 0, 0)), qPrintable(Rgb(layer.pixel(21, 26))));
        QVERIFY(Near(layer.pixel(40, 35), qRgb(255, 0, 0)));
        QCOMPARE(qAlpha(layer.pixel(20, 26)), 0);
        QCOMPARE(qAlpha(layer.pixel(21, 36)), 0);
        QCOMPARE(w.look().EdtPic, path.toStdString());
    }

    void vanishedBackgroundKeepsPreview()
    {
        QTemporaryDir pictures;
        const QString path = pictures.filePath(QStringLiteral("wall.bmp"));
        BuilderFolder::writePicture(path, QSize(62, 62), QColor(255, 0, 0), "bmp");
        Builder builder;
        builder.open();
        AlbumBuilder& w = *builder.window;
        w.OpenPictureDialog1 = [&](QWidget*) { return path; };
        w.RadioWall->click();
        w.RzBmpButton6->click();
        QCOMPARE(builder.layer().pixel(5, 5), qRgb(255, 0, 0));

        QVERIFY(QFile::remove(path));
        w.RadioGradient->click();
        QCOMPARE(builder.layer(), GradientLayer(0, kNavy, 0));
        w.RadioWall->click();
        QCOMPARE(builder.layer().pixel(5, 5), qRgb(255, 0, 0));
        QCOMPARE(w.look().EdtPic, path.toStdString());
        QVERIFY(builder.reports.errors.empty());
    }

    void maskList()
    {
        Builder builder;
        WriteHalfMask(builder.folder.maskFolder() + "Oval.jpg", 40, 30);
        WriteHalfMask(builder.folder.maskFolder() + "Soft.Edge.jpg", 40, 30);
        QFile readme(QString::fromStdString(builder.folder.maskFolder() + "readme.txt"));
        QVERIFY(readme.open(QIODevice::WriteOnly));
        readme.close();
        builder.open();
        AlbumBuilder& w = *builder.window;

        QStringList names;
        for (int row = 0; row < w.CheckListBox2->count(); ++row) {
            names << w.CheckListBox2->item(row)->text();
        }
        names.sort();
        QCOMPARE(names, (QStringList{"Oval", "Soft"}));
        QCOMPARE(w.CheckListBox2->currentRow(), 0);
        QCOMPARE(w.CheckListBox2->selectedItems().size(), 1);
        // Selecting the first entry while filling is no choice of the user's: no preview.
        QVERIFY(!w.Image_Mask->isVisible());

        w.FillMaskList(builder.folder.appDir() + "Images/NoSuchFolder");
        QCOMPARE(w.CheckListBox2->count(), 0);
        QVERIFY(!w.Image_Mask->isVisible());
        QVERIFY(builder.reports.errors.empty());
    }

    void maskListFollowsTheBox()
    {
        Builder builder;
        WriteHalfMask(builder.folder.maskFolder() + "Oval.jpg", 40, 30);
        WriteHalfMask(builder.folder.maskFolder() + "Wide.jpg", 40, 30);
        builder.open();
        AlbumBuilder& w = *builder.window;
        QListWidget* list = w.CheckListBox2;
        QVERIFY(!list->isEnabled());
        // A disabled list takes no keys or clicks.
        list->setFocus();
        QTest::keyClick(list, Qt::Key_Down);
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualItemRect(list->item(1)).center());
        QCOMPARE(list->currentRow(), 0);
        QVERIFY(!w.Image_Mask->isVisible());

        w.CheckMask->click();
        QVERIFY(list->isEnabled());
        QVERIFY(w.look().CheckMask);
        // Refilling selects the first entry again, still without a preview.
        QTest::keyClick(list, Qt::Key_Down);
        QCOMPARE(list->currentRow(), 1);
        QVERIFY(w.Image_Mask->isVisible());
        w.Image_Mask->hide();
        w.FillMaskList(builder.folder.maskFolder());
        QCOMPARE(list->count(), 2);
        QCOMPARE(list->currentRow(), 0);
        QVERIFY(!w.Image_Mask->isVisible());
        w.CheckMask->click();
        QVERIFY(!list->isEnabled());
        QVERIFY(!w.look().CheckMask);
    }

    // The first mask is selected by the filling; clicking it still chooses it.
    void clickOnPreselectedMaskPreviews()
    {
        Builder builder;
        WriteHalfMask(builder.folder.maskFolder() + "Oval.jpg", 266, 186);
        builder.open();
        AlbumBuilder& w = *builder.window;
        w.CheckMask->click();
        QListWidget* list = w.CheckListBox2;
        QCOMPARE(list->currentRow(), 0);
        QVERIFY(!w.Image_Mask->isVisible());
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualItemRect(list->item(0)).center());
        QVERIFY(w.Image_Mask->isVisible());
    }

    void maskPreview_data()
    {
        QTest::addColumn<bool>("byKeyboard");
        QTest::newRow("mouse") << false;
        QTest::newRow("keyboard") << true;
    }

    void maskPreview()
    {
        QFETCH(bool, byKeyboard);
        Builder builder;
        // Twice the preview size: white on the left, black on the right.
        WriteHalfMask(builder.folder.maskFolder() + "Oval.jpg", 266, 186);
        WriteHalfMask(builder.folder.maskFolder() + "Soft.Edge.jpg", 266, 186);
        builder.open();
        AlbumBuilder& w = *builder.window;
        QListWidget* list = w.CheckListBox2;
        w.CheckMask->click();
        const auto choose = [&](const QString& name) {
            const int row = list->row(list->findItems(name, Qt::MatchExactly).value(0));
            if (byKeyboard) {
                list->setFocus();
                QTest::keyClick(list, row > list->currentRow() ? Qt::Key_Down : Qt::Key_Up);
            } else {
                QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualItemRect(list->item(row)).center());
            }
            QCOMPARE(list->currentItem()->text(), name);
        };

        // Soft.jpg does not exist: nothing is previewed.
        if (list->currentItem()->text() == QLatin1String("Soft")) {
            choose(QStringLiteral("Oval"));
            QVERIFY(w.Image_Mask->isVisible());
            choose(QStringLiteral("Soft"));
        } else {
            choose(QStringLiteral("Soft"));
            QVERIFY(!w.Image_Mask->isVisible());
            choose(QStringLiteral("Oval"));
        }
        QVERIFY(w.Image_Mask->isVisible());
        const QImage preview = w.Image_Mask->pixmap().toImage();
        QCOMPARE(preview.size(), QSize(135, 94));
        // Where the mask is white the sample shows, where black the preview stays white, and
        // below and right of the 133 x 93 mask it is white too.
        QVERIFY2(Near(preview.pixel(20, 40), kSampleColour.rgb()), qPrintable(Rgb(preview.pixel(20, 40))));
        QVERIFY(Near(preview.pixel(60, 5), kSampleColour.rgb()));
        QVERIFY2(Near(preview.pixel(110, 40), qRgb(255, 255, 255)), qPrintable(Rgb(preview.pixel(110, 40))));
        QCOMPARE(preview.pixel(20, 93), qRgb(255, 255, 255));
        QCOMPARE(preview.pixel(134, 40), qRgb(255, 255, 255));
        // The view shows the top-left 133 x 93 of it.
        QCOMPARE(w.Image_Mask->alignment(), Qt::AlignLeft | Qt::AlignTop);
        QVERIFY(builder.reports.errors.empty());
    }

    void damagedMaskKeepsPreview()
    {
        Builder builder;
        WriteHalfMask(builder.folder.maskFolder() + "Oval.jpg", 266, 186);
        WriteGarbage(QString::fromStdString(builder.folder.maskFolder() + "Bad.jpg"));
        builder.open();
        AlbumBuilder& w = *builder.window;
        QListWidget* list = w.CheckListBox2;
        w.CheckMask->click();
        const QListWidgetItem* oval = list->findItems(QStringLiteral("Oval"), Qt::MatchExactly).value(0);
        const QListWidgetItem* bad = list->findItems(QStringLiteral("Bad"), Qt::MatchExactly).value(0);
        QVERIFY(oval && bad);
        // The first entry is already selected; choose the other one, then Oval.
        const QListWidgetItem* other = list->currentItem() == oval ? bad : oval;
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualItemRect(other).center());
        if (other == bad) {
            QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualItemRect(oval).center());
        }
        QVERIFY(w.Image_Mask->isVisible());
        const QImage shown = w.Image_Mask->pixmap().toImage();
        builder.reports.errors.clear();

        QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualItemRect(bad).center());
        QCOMPARE(list->currentItem(), bad);
        QCOMPARE(builder.reports.errors.size(), std::size_t(1));
        QVERIFY(w.Image_Mask->isVisible());
        QCOMPARE(w.Image_Mask->pixmap().toImage(), shown);
    }

    void frameChoice_data()
    {
        QTest::addColumn<QString>("fileName");
        QTest::addColumn<QColor>("colour");  // invalid: the frame cannot be decoded
        QTest::newRow("jpeg frame") << "blue.jpg" << QColor(0, 0, 255);
        QTest::newRow("bitmap frame") << "green.bmp" << QColor(0, 255, 0);
        QTest::newRow("undecodable frame") << "broken.jpg" << QColor();
    }

    void frameChoice()
    {
        QFETCH(QString, fileName);
        QFETCH(QColor, colour);
        Builder builder;
        const QString frames = QString::fromStdString(builder.folder.frameFolder());
        WriteJpeg(builder.folder.frameFolder() + "blue.jpg", QSize(80, 60), 0xFF0000);
        BuilderFolder::writePicture(frames + "green.bmp", QSize(80, 60), QColor(0, 255, 0), "bmp");
        WriteGarbage(frames + "broken.jpg");
        builder.open();
        AlbumBuilder& w = *builder.window;
        ThumbnailView* view = w.ImageEnMView3;
        QCOMPARE(view->count(), 3);
        w.RadioButton2->click();
        QTRY_VERIFY(view->thumbnailsReady());

        // Start from another frame's preview, so that a failure visibly keeps it.
        const int other = view->filePaths().indexOf(frames + (colour == QColor(0, 255, 0) ? "blue.jpg" : "green.bmp"));
        QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, view->cellRect(other).center());
        const QRgb before = CentrePixel(w.ImgFrame);

        const int index = view->filePaths().indexOf(frames + fileName);
        QVERIFY(index >= 0);
        QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, view->cellRect(index).center());
        QCOMPARE(QString::fromStdString(w.FramePicturePath), frames + fileName);
        QCOMPARE(w.look().FramePicturePath, (frames + fileName).toStdString());
        if (colour.isValid()) {
            QVERIFY(builder.reports.errors.empty());
            QVERIFY2(Near(CentrePixel(w.ImgFrame), colour.rgb()), qPrintable(Rgb(CentrePixel(w.ImgFrame))));
        } else {
            QCOMPARE(builder.reports.errors.size(), std::size_t(1));
            QCOMPARE(CentrePixel(w.ImgFrame), before);
        }
        QVERIFY(w.RadioButton2->isChecked());
    }

    void ownFrame_data()
    {
        QTest::addColumn<QString>("choice");  // "new", "replace", "own folder", "cancel", "damaged"
        QTest::newRow("new frame") << "new";
        QTest::newRow("replaces a frame of that name") << "replace";
        QTest::newRow("the frame folder's own file") << "own folder";
        QTest::newRow("cancelled") << "cancel";
        QTest::newRow("undecodable") << "damaged";
    }

    void ownFrame()
    {
        QFETCH(QString, choice);
        QTemporaryDir outside;
        Builder builder;
        const QString frames = QString::fromStdString(builder.folder.frameFolder());
        WriteJpeg(builder.folder.frameFolder() + "blue.jpg", QSize(80, 60), 0xFF0000);
        if (choice == QLatin1String("replace")) {
            BuilderFolder::writePicture(frames + "MyFrame.bmp", QSize(30, 30), QColor(0, 0, 0), "bmp");
        }
        QString chosen;
        if (choice == QLatin1String("own folder")) {
            chosen = frames + "blue.jpg";
        } else if (choice == QLatin1String("damaged")) {
            chosen = outside.filePath(QStringLiteral("MyFrame.jpg"));
            WriteGarbage(chosen);
        } else if (choice != QLatin1String("cancel")) {
            chosen = outside.filePath(QStringLiteral("MyFrame.bmp"));
            BuilderFolder::writePicture(chosen, QSize(40, 30), QColor(255, 255, 0), "bmp");
        }
        builder.open();
        AlbumBuilder& w = *builder.window;
        w.OpenPictureDialog1 = [&](QWidget*) { return chosen; };
        w.RadioButton2->click();
        const QStringList framesBefore = w.ImageEnMView3->filePaths();
        const QImage previewBefore = w.ImgFrame->pixmap().toImage();

        w.SpeedButton1->click();

        const QString copy = chosen.isEmpty() ? QString() : frames + QFileInfo(chosen).fileName();
        if (choice == QLatin1String("cancel")) {
            QVERIFY(w.FramePicturePath.empty());
            QCOMPARE(w.ImageEnMView3->filePaths(), framesBefore);
            QVERIFY(builder.reports.errors.empty());
            return;
        }
        QVERIFY(QFile::exists(copy));
        if (choice == QLatin1String("damaged")) {
            // The copy stays in the folder, but neither the frame nor the view changes.
            QCOMPARE(builder.reports.errors.size(), std::size_t(1));
            QVERIFY(w.FramePicturePath.empty());
            QCOMPARE(w.ImageEnMView3->filePaths(), framesBefore);
            QCOMPARE(w.ImgFrame->pixmap().toImage(), previewBefore);
            return;
        }
        QVERIFY(builder.reports.errors.empty());
        QCOMPARE(QString::fromStdString(w.FramePicturePath), copy);
        QCOMPARE(w.look().FramePicturePath, copy.toStdString());
        QVERIFY(w.ImageEnMView3->filePaths().contains(copy));
        QCOMPARE(w.ImageEnMView3->count(), choice == QLatin1String("new") ? 2 : framesBefore.size());
        const QColor expected = choice == QLatin1String("own folder") ? QColor(0, 0, 255) : QColor(255, 255, 0);
        QVERIFY2(Near(CentrePixel(w.ImgFrame), expected.rgb()), qPrintable(Rgb(CentrePixel(w.ImgFrame))));
        if (choice != QLatin1String("own folder")) {
            QCOMPARE(QImage(copy).pixel(5, 5), expected.rgb());
        }
    }

    void lookReadsThePage()
    {
        QTemporaryDir pictures;
        const QString wall = pictures.filePath(QStringLiteral("wall.jpg"));
        WriteJpeg(wall.toStdString(), QSize(8, 8), 0x00FFFF);
        Builder builder;
        WriteJpeg(builder.folder.frameFolder() + "blue.jpg", QSize(80, 60), 0xFF0000);
        builder.open();
        AlbumBuilder& w = *builder.window;
        QVERIFY(w.look() == AlbumLook{});

        w.OpenPictureDialog1 = [&](QWidget*) { return wall; };
        w.RadioGradient->click();
        w.ColorFrom->pickColour(0x112233);
        w.ColorTo->pickColour(0x445566);
        w.ComGradient->setCurrentIndex(1);
        w.ColorSoild->setColour(0x00FF00);
        w.RadioWall->click();
        w.RzBmpButton6->click();
        w.EdtPic->setText("  " + wall + " ");
        w.CheckMask->click();
        w.RadioButton2->click();
        QTRY_VERIFY(w.ImageEnMView3->thumbnailsReady());
        QTest::mouseClick(w.ImageEnMView3->viewport(), Qt::LeftButton, {}, w.ImageEnMView3->cellRect(0).center());

        AlbumLook expected;
        expected.BackgroundKind = 2;
        expected.ColorSoild = 0x00FF00;
        expected.ColorFrom = 0x112233;
        expected.ColorTo = 0x445566;
        expected.ComGradient = 1;
        expected.EdtPic = wall.toStdString();
        expected.CheckMask = true;
        expected.FramePicturePath = builder.folder.frameFolder() + "blue.jpg";
        expected.IsFrame = true;
        const AlbumLook look = w.look();
        QCOMPARE(look.BackgroundKind, expected.BackgroundKind);
        QCOMPARE(look.EdtPic, expected.EdtPic);
        QCOMPARE(look.FramePicturePath, expected.FramePicturePath);
        QVERIFY(look == expected);
        QVERIFY(builder.reports.errors.empty());
    }
};

PALVINA_QTEST(OptionsPageTest);

#include "OptionsPageTest.moc"
