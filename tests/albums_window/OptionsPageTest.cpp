// The options page of the album builder: background kind and preview, mask list and mask preview,
// frame view and own frames, and the state saveAlbum reads.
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

// The gradient's default start colour. On screen it is (0, 0, 128), as swapGradientColours checks.
constexpr std::uint32_t kNavy = 0x800000;

// The 62 x 62 layer the composer's FillGradient draws for these settings.
QImage GradientLayer(int direction, std::uint32_t from, std::uint32_t to)
{
    // Draws the layer with the composer itself, passing the colours as (to, from) in the same
    // order BackgroundPreviewTest uses.
    Bitmap bitmap(62, 62);
    FillGradient(bitmap, direction, to, from);
    QImage image(62, 62, QImage::Format_BGR888);
    for (int y = 0; y < 62; ++y) {
        // Copies `stride` bytes of each Bitmap row straight into the BGR888 scanline, taking the
        // Bitmap's row bytes as BGR triples.
        std::memcpy(image.scanLine(y), bitmap.row(y), bitmap.stride());
    }
    // Converted to RGB32 so that it compares equal to Builder::layer(), which converts to the same
    // format.
    return image.convertToFormat(QImage::Format_RGB32);
}

QImage Opaque(const QImage& image)
{
    // Drops the alpha channel, so layers compare by colour alone whatever format the preview
    // returns.
    return image.convertToFormat(QImage::Format_RGB32);
}

// Per-channel tolerance for colours that went through JPEG encoding. All three channels must lie
// within `tolerance`.
bool Near(QRgb actual, QRgb expected, int tolerance = 3)
{
    return std::abs(qRed(actual) - qRed(expected)) <= tolerance
        && std::abs(qGreen(actual) - qGreen(expected)) <= tolerance
        && std::abs(qBlue(actual) - qBlue(expected)) <= tolerance;
}

QString Rgb(QRgb rgb)
{
    // Formats a colour for QVERIFY2 failure messages.
    return QStringLiteral("(%1, %2, %3)").arg(qRed(rgb)).arg(qGreen(rgb)).arg(qBlue(rgb));
}

// A JPEG whose left half is white and right half black.
void WriteHalfMask(const std::string& path, int width, int height)
{
    // Only the left width / 2 columns are filled white; the test treats the rest as black. With
    // width 266, columns 0 to 132 are white.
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
    // QVERIFY in a void helper only returns from the helper. The calling test then goes on without
    // the file.
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    // Bytes that no picture decoder accepts, so loading reports an error.
    file.write("this is no picture at all");
}

QRgb CentrePixel(const QLabel* label)
{
    const QImage image = label->pixmap().toImage();
    // Gives 0 for a label with no pixmap, so "nothing shown" still compares as a value.
    return image.isNull() ? 0 : image.pixel(image.width() / 2, image.height() / 2);
}

// The program folder and the window, shown on the options page.
struct Builder {
    BuilderFolder folder;
    ReportRecorder reports;
    std::unique_ptr<AlbumBuilder> window;

    // Writes nothing: call prepare functions on `folder` first, then open().
    void open()
    {
        window = std::make_unique<AlbumBuilder>();
        // Index 1 of the wizard is the options page, as initialState checks.
        window->wizardPages->setCurrentIndex(1);
        window->show();
        // Waits until the window is on screen, so isVisible() checks and grab() calls see real
        // painted widgets.
        QVERIFY(QTest::qWaitForWindowExposed(window.get()));
    }
    // The preview's layer with alpha dropped, in the RGB32 format GradientLayer returns.
    QImage layer() const { return Opaque(window->backgroundPreview->layerImage()); }
};

} // namespace

class OptionsPageTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void layout_data()
    {
        QTest::addColumn<QString>("name");
        // Columns hold sentinel values meaning "don't check": (-100, -100) for the place, an
        // invalid size for the size, and "-" for the text. An empty string is still checked, as an
        // empty group title.
        QTest::addColumn<QPoint>("place");  // (-100, -100): not fixed
        QTest::addColumn<QSize>("size");    // invalid: not fixed
        QTest::addColumn<QString>("text");  // text or group title; "-": none to check
        const QPoint any(-100, -100);
        QTest::newRow("page") << "optionsPage" << QPoint(0, 0) << QSize(715, 426) << "-";
        // noFrameRadio sits one pixel left of the page. That is why the containment check in
        // layout() widens the page by one pixel on the left.
        QTest::newRow("no frame") << "noFrameRadio" << QPoint(-1, 17) << QSize() << "无边框设置";
        QTest::newRow("frame") << "frameRadio" << QPoint(0, 226) << QSize() << "有边框设置";
        QTest::newRow("background group") << "backgroundGroup" << QPoint(8, 20) << QSize(345, 201) << "";
        QTest::newRow("solid") << "solidRadio" << any << QSize() << "背景颜色";
        QTest::newRow("gradient") << "gradientRadio" << any << QSize() << "背景渐变色";
        QTest::newRow("picture") << "pictureRadio" << any << QSize() << "图片背景填充";
        QTest::newRow("swap") << "swapColoursButton" << any << QSize() << "<=>";
        QTest::newRow("browse") << "browseButton" << any << QSize(65, 25) << "浏览";
        QTest::newRow("preview group") << "backgroundPreviewGroup" << any << QSize() << "背景效果预览";
        QTest::newRow("preview") << "backgroundPreview" << any << QSize(64, 64) << "-";
        QTest::newRow("frame group") << "frameGroup" << QPoint(8, 230) << QSize(345, 130) << "";
        QTest::newRow("frame view") << "framesView" << any << QSize(239, 71) << "-";
        QTest::newRow("own frame") << "addFrameButton" << any << QSize() << "添加自定义边框";
        QTest::newRow("frame preview group") << "framePreviewGroup" << any << QSize() << "预览边框";
        QTest::newRow("frame preview") << "framePreview" << any << QSize(64, 64) << "-";
        QTest::newRow("settings") << "pictureSettingsTabs" << QPoint(368, 24) << QSize(337, 337) << "-";
        QTest::newRow("mask box") << "maskCheckBox" << any << QSize() << "图片滤镜效果，随机显示";
        QTest::newRow("mask list") << "maskList" << any << QSize(121, 209) << "-";
        QTest::newRow("sample label") << "maskSampleLabel" << any << QSize() << "样图效果";
        QTest::newRow("mask panel") << "maskPanel" << any << QSize(135, 95) << "-";
        QTest::newRow("mask preview") << "maskPreview" << QPoint(1, 1) << QSize(133, 93) << "-";
        QTest::newRow("bottom bar") << "optionsBottomBar" << QPoint(0, 392) << QSize(715, 34) << "-";
        QTest::newRow("back") << "backButton" << QPoint(506, 5) << QSize(65, 25) << "上一步";
        QTest::newRow("save") << "saveButton" << QPoint(576, 5) << QSize(65, 25) << "保存";
        QTest::newRow("cancel") << "optionsCancelButton" << QPoint(648, 5) << QSize(65, 25) << "取消";
    }

    void layout()
    {
        QFETCH(QString, name);
        QFETCH(QPoint, place);
        QFETCH(QSize, size);
        QFETCH(QString, text);
        Builder builder;
        builder.open();
        QWidget* page = builder.window->optionsPage;
        // findChild searches only children, so the page itself is matched by name directly.
        QWidget* widget = page->objectName() == name ? page : page->findChild<QWidget*>(name);
        QVERIFY2(widget, qPrintable(name));
        if (place != QPoint(-100, -100)) {
            QCOMPARE(widget->pos(), place);
        }
        if (size.isValid()) {
            QCOMPARE(widget->size(), size);
        }
        if (text != QLatin1String("-")) {
            // A group box keeps its caption in "title"; every other widget checked here keeps it
            // in "text".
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
        QCOMPARE(w.wizardPages->indexOf(w.optionsPage), 1);
        QCOMPARE(w.optionsPage->palette().color(QPalette::Window), QColor(Qt::white));
        QVERIFY(w.noFrameRadio->isChecked());
        QVERIFY(w.backgroundGroup->isVisible());
        QVERIFY(!w.frameGroup->isVisible());
        QVERIFY(w.solidRadio->isChecked());
        // The background radios share one exclusive group, and the frame radios use a different
        // one. Choosing a background kind therefore never unchecks a frame choice.
        QCOMPARE(w.solidRadio->group(), w.pictureRadio->group());
        QVERIFY(w.solidRadio->group() != w.noFrameRadio->group());
        QCOMPARE(w.solidColorBox->colour(), 0u);
        QCOMPARE(w.gradientStartBox->colour(), kNavy);
        QCOMPARE(w.gradientEndBox->colour(), 0u);
        QCOMPARE(w.gradientDirectionBox->count(), 2);
        QCOMPARE(w.gradientDirectionBox->itemText(0), QStringLiteral("水平"));
        QCOMPARE(w.gradientDirectionBox->itemText(1), QStringLiteral("垂直"));
        QCOMPARE(w.gradientDirectionBox->currentIndex(), 0);
        QVERIFY(w.backgroundPictureEdit->isReadOnly());
        QVERIFY(w.backgroundPictureEdit->text().isEmpty());
        QCOMPARE(w.framesView->thumbnailSize(), QSize(64, 64));
        QVERIFY(!w.framesView->multiSelection());
        QCOMPARE(w.framesView->thumbnailBackground(), QColor(Qt::white));
        QVERIFY(w.addFrameButton->autoRaise());
        QCOMPARE(w.addFrameButton->toolTip(), QStringLiteral("添加边框"));
        QVERIFY(w.framePreview->hasScaledContents());
        QCOMPARE(w.pictureSettingsTabs->count(), 1);
        QCOMPARE(w.pictureSettingsTabs->tabText(0), QStringLiteral("  图片设置  "));
        QVERIFY(!w.maskCheckBox->isChecked());
        QVERIFY(!w.maskList->isEnabled());
        QCOMPARE(w.maskList->selectionMode(), QAbstractItemView::SingleSelection);
        QVERIFY(!w.maskPreview->isVisible());
        // BuilderFolder writes Builder/sample.png at 135 x 94 in kSampleColour, and the window
        // loads it as its mask sample.
        QCOMPARE(w.maskSamplePicture.size(), QSize(135, 94));
        QCOMPARE(w.maskSamplePicture.pixel(10, 10), kSampleColour.rgb());
        QCOMPARE(w.backgroundKind, 0);
        QVERIFY(w.framePicturePath.empty());
        // The preview shows the solid black from the start.
        QVERIFY(!w.backgroundPreview->layerVisible());
        QCOMPARE(w.backgroundPreview->grab().toImage().pixel(32, 32), qRgb(0, 0, 0));
        QVERIFY(builder.reports.errors.empty());
    }

    void backgroundKind_data()
    {
        QTest::addColumn<QString>("before");
        QTest::addColumn<QString>("chosen");
        QTest::addColumn<int>("kind");
        // Each row first clicks a different radio, so the chosen one is a real change. The last
        // row returns to solid after picture.
        QTest::newRow("gradient") << "solidRadio" << "gradientRadio" << 1;
        QTest::newRow("picture") << "gradientRadio" << "pictureRadio" << 2;
        QTest::newRow("solid again") << "pictureRadio" << "solidRadio" << 0;
    }

    void backgroundKind()
    {
        QFETCH(QString, before);
        QFETCH(QString, chosen);
        QFETCH(int, kind);
        Builder builder;
        builder.open();
        AlbumBuilder& w = *builder.window;
        w.optionsPage->findChild<QRadioButton*>(before)->click();
        w.optionsPage->findChild<QRadioButton*>(chosen)->click();

        QCOMPARE(w.backgroundKind, kind);
        // Only the chosen kind's group and its controls are enabled.
        QCOMPARE(w.solidGroup->isEnabled(), kind == 0);
        QCOMPARE(w.gradientGroup->isEnabled(), kind == 1);
        QCOMPARE(w.pictureGroup->isEnabled(), kind == 2);
        QCOMPARE(w.solidColorBox->isEnabled(), kind == 0);
        QCOMPARE(w.gradientDirectionBox->isEnabled(), kind == 1);
        QCOMPARE(w.browseButton->isEnabled(), kind == 2);
        // The layer shows for gradient and picture backgrounds. A solid one shows through the
        // panel colour.
        QCOMPARE(w.backgroundPreview->layerVisible(), kind != 0);
        if (kind == 1) {
            // The default gradient: navy to black with horizontal bands.
            QCOMPARE(builder.layer(), GradientLayer(0, kNavy, 0));
        }
        QCOMPARE(w.look().BackgroundKind, kind);
    }

    void frameKind_data()
    {
        QTest::addColumn<QStringList>("clicks");
        QTest::addColumn<bool>("framed");
        QTest::newRow("frame") << QStringList{"frameRadio"} << true;
        QTest::newRow("frame, then none") << QStringList{"frameRadio", "noFrameRadio"} << false;
        // Clicking the radio that is already checked must leave the state as it was.
        QTest::newRow("none clicked again") << QStringList{"noFrameRadio"} << false;
    }

    void frameKind()
    {
        QFETCH(QStringList, clicks);
        QFETCH(bool, framed);
        Builder builder;
        builder.open();
        AlbumBuilder& w = *builder.window;
        for (const QString& name : clicks) {
            w.optionsPage->findChild<QRadioButton*>(name)->click();
        }
        QCOMPARE(w.frameRadio->isChecked(), framed);
        QCOMPARE(w.noFrameRadio->isChecked(), !framed);
        // The background group and the frame group take turns: exactly one of them is visible.
        QCOMPARE(w.backgroundGroup->isVisible(), !framed);
        QCOMPARE(w.frameGroup->isVisible(), framed);
        QCOMPARE(w.look().Framed, framed);
        // The background kind is a separate choice.
        QCOMPARE(w.backgroundKind, 0);
    }

    void swapGradientColours()
    {
        Builder builder;
        builder.open();
        AlbumBuilder& w = *builder.window;
        w.gradientRadio->click();
        const QImage before = builder.layer();
        QCOMPARE(before, GradientLayer(0, kNavy, 0));
        // With horizontal bands, the top row is the first band, so it is navy before the swap and
        // black after.
        QCOMPARE(QColor(before.pixel(30, 0)), QColor(0, 0, 128));

        w.swapColoursButton->click();
        QCOMPARE(w.gradientStartBox->colour(), 0u);
        QCOMPARE(w.gradientEndBox->colour(), kNavy);
        QCOMPARE(w.backgroundKind, 1);
        const QImage after = builder.layer();
        QCOMPARE(after, GradientLayer(0, 0, kNavy));
        QCOMPARE(QColor(after.pixel(30, 0)), QColor(0, 0, 0));
        // The bottom row differs too, so the whole gradient was redrawn, not just its first band.
        QVERIFY(after.pixel(30, 61) != before.pixel(30, 61));
    }

    void gradientChanges_data()
    {
        QTest::addColumn<QString>("action");
        QTest::addColumn<int>("direction");
        QTest::addColumn<uint>("from");
        QTest::addColumn<uint>("to");
        QTest::addColumn<bool>("previewFollows");
        // User actions (pickColour, a key press) redraw the preview. The same value set by code
        // (setColour, setCurrentIndex) is stored, but the layer stays as before.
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
        w.gradientRadio->click();
        const QImage before = builder.layer();

        if (action == QLatin1String("pickFrom")) {
            w.gradientStartBox->pickColour(from);
        } else if (action == QLatin1String("pickTo")) {
            w.gradientEndBox->pickColour(to);
        } else if (action == QLatin1String("keyDown")) {
            w.gradientDirectionBox->setFocus();
            // Down on the combo box moves from index 0 to index 1, vertical bands.
            QTest::keyClick(w.gradientDirectionBox, Qt::Key_Down);
        } else if (action == QLatin1String("setFrom")) {
            w.gradientStartBox->setColour(from);
        } else {
            w.gradientDirectionBox->setCurrentIndex(direction);
        }
        QCOMPARE(w.gradientDirectionBox->currentIndex(), direction);
        QCOMPARE(w.gradientStartBox->colour(), std::uint32_t(from));
        QCOMPARE(w.gradientEndBox->colour(), std::uint32_t(to));
        // When the preview must not follow, the layer must match the one grabbed before the
        // change.
        QCOMPARE(builder.layer(), previewFollows ? GradientLayer(direction, from, to) : before);
        QCOMPARE(w.backgroundKind, 1);
    }

    void solidColourPick()
    {
        Builder builder;
        builder.open();
        AlbumBuilder& w = *builder.window;
        w.solidColorBox->pickColour(0x00FF00);
        // Picking a solid colour keeps the layer hidden. The new colour reaches the screen as the
        // panel colour.
        QVERIFY(!w.backgroundPreview->layerVisible());
        QCOMPARE(w.backgroundPreview->grab().toImage().pixel(32, 32), qRgb(0, 255, 0));
        QCOMPARE(w.look().SolidColour, 0x00FF00u);
        QCOMPARE(w.backgroundKind, 0);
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
        // An empty path makes the stubbed dialog behave as if cancelled.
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
        // Replaces the file dialog with a stub. The stub records the parent it was given and
        // returns `path` without showing anything.
        w.openPictureDialog = [&](QWidget* parent) {
            owner = parent;
            return path;
        };
        // "浏览" can only be pressed with "图片背景填充" chosen.
        w.browseButton->click();
        QVERIFY(owner == nullptr);
        w.pictureRadio->click();
        // The picture kind's layer before anything is loaded, used below as the reference for
        // cancelled or damaged choices.
        const QImage empty = builder.layer();
        w.browseButton->click();
        QCOMPARE(owner, static_cast<QWidget*>(&w));

        // The edit takes the returned path even when it names an undecodable file.
        QCOMPARE(w.backgroundPictureEdit->text(), path);
        QCOMPARE(w.backgroundKind, 2);
        // Only the damaged file is reported, and only once.
        QCOMPARE(builder.reports.errors.size(), std::size_t(damaged ? 1 : 0));
        const QImage layer = w.backgroundPreview->layerImage();
        if (path.isEmpty() || damaged) {
            // A cancelled or failed load leaves the layer as it was.
            QCOMPARE(Opaque(layer), empty);
            return;
        }
        // Centred at its own size: 20 x 10 from (21, 26).
        QVERIFY2(Near(layer.pixel(21, 26), qRgb(255, 0, 0)), qPrintable(Rgb(layer.pixel(21, 26))));
        QVERIFY(Near(layer.pixel(40, 35), qRgb(255, 0, 0)));
        QCOMPARE(qAlpha(layer.pixel(20, 26)), 0);
        QCOMPARE(qAlpha(layer.pixel(21, 36)), 0);
        QCOMPARE(w.look().BackgroundPicture, path.toStdString());
    }

    // Once loaded, the background picture is kept. Deleting the file and switching kinds away and
    // back shows it again with no error.
    void vanishedBackgroundKeepsPreview()
    {
        QTemporaryDir pictures;
        const QString path = pictures.filePath(QStringLiteral("wall.bmp"));
        BuilderFolder::writePicture(path, QSize(62, 62), QColor(255, 0, 0), "bmp");
        Builder builder;
        builder.open();
        AlbumBuilder& w = *builder.window;
        w.openPictureDialog = [&](QWidget*) { return path; };
        w.pictureRadio->click();
        w.browseButton->click();
        QCOMPARE(builder.layer().pixel(5, 5), qRgb(255, 0, 0));

        QVERIFY(QFile::remove(path));
        w.gradientRadio->click();
        QCOMPARE(builder.layer(), GradientLayer(0, kNavy, 0));
        w.pictureRadio->click();
        QCOMPARE(builder.layer().pixel(5, 5), qRgb(255, 0, 0));
        QCOMPARE(w.look().BackgroundPicture, path.toStdString());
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
        for (int row = 0; row < w.maskList->count(); ++row) {
            names << w.maskList->item(row)->text();
        }
        // Listing order depends on the file system, so the names are sorted before comparing.
        names.sort();
        // Soft.Edge.jpg is listed as "Soft", and readme.txt is left out.
        QCOMPARE(names, (QStringList{"Oval", "Soft"}));
        QCOMPARE(w.maskList->currentRow(), 0);
        QCOMPARE(w.maskList->selectedItems().size(), 1);
        // Selecting the first entry while filling is no choice of the user's: no preview.
        QVERIFY(!w.maskPreview->isVisible());

        // A folder that does not exist empties the list without reporting an error.
        w.fillMaskList(builder.folder.appDir() + "Images/NoSuchFolder");
        QCOMPARE(w.maskList->count(), 0);
        QVERIFY(!w.maskPreview->isVisible());
        QVERIFY(builder.reports.errors.empty());
    }

    void maskListFollowsTheBox()
    {
        Builder builder;
        WriteHalfMask(builder.folder.maskFolder() + "Oval.jpg", 40, 30);
        WriteHalfMask(builder.folder.maskFolder() + "Wide.jpg", 40, 30);
        builder.open();
        AlbumBuilder& w = *builder.window;
        QListWidget* list = w.maskList;
        QVERIFY(!list->isEnabled());
        // A disabled list takes no keys or clicks.
        list->setFocus();
        // Both the key press and the click on row 1 must be ignored while the list is disabled.
        QTest::keyClick(list, Qt::Key_Down);
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualItemRect(list->item(1)).center());
        QCOMPARE(list->currentRow(), 0);
        QVERIFY(!w.maskPreview->isVisible());

        w.maskCheckBox->click();
        QVERIFY(list->isEnabled());
        QVERIFY(w.look().RandomMask);
        // Refilling selects the first entry again, still without a preview.
        QTest::keyClick(list, Qt::Key_Down);
        // Once enabled, a key press moves to row 1 and shows the preview. The preview is then
        // hidden by hand so the refill's effect can be seen.
        QCOMPARE(list->currentRow(), 1);
        QVERIFY(w.maskPreview->isVisible());
        w.maskPreview->hide();
        w.fillMaskList(builder.folder.maskFolder());
        QCOMPARE(list->count(), 2);
        QCOMPARE(list->currentRow(), 0);
        QVERIFY(!w.maskPreview->isVisible());
        w.maskCheckBox->click();
        QVERIFY(!list->isEnabled());
        QVERIFY(!w.look().RandomMask);
    }

    // The first mask is selected by the filling; clicking it still chooses it.
    void clickOnPreselectedMaskPreviews()
    {
        Builder builder;
        WriteHalfMask(builder.folder.maskFolder() + "Oval.jpg", 266, 186);
        builder.open();
        AlbumBuilder& w = *builder.window;
        w.maskCheckBox->click();
        QListWidget* list = w.maskList;
        QCOMPARE(list->currentRow(), 0);
        QVERIFY(!w.maskPreview->isVisible());
        // Clicking the row that is already current still shows the preview, so a click counts as a
        // choice even without a change of row.
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualItemRect(list->item(0)).center());
        QVERIFY(w.maskPreview->isVisible());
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
        QListWidget* list = w.maskList;
        w.maskCheckBox->click();
        const auto choose = [&](const QString& name) {
            // Finds the row holding `name`. With only two entries, one Up or Down key press always
            // reaches it from the other.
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
            // Whichever entry starts selected, the test passes through Soft and ends with Oval's
            // preview showing. In this branch Soft is chosen last, and the Oval preview must stay.
            choose(QStringLiteral("Oval"));
            QVERIFY(w.maskPreview->isVisible());
            choose(QStringLiteral("Soft"));
        } else {
            choose(QStringLiteral("Soft"));
            QVERIFY(!w.maskPreview->isVisible());
            choose(QStringLiteral("Oval"));
        }
        QVERIFY(w.maskPreview->isVisible());
        const QImage preview = w.maskPreview->pixmap().toImage();
        // The preview has the sample's size, 135 x 94. The 266 x 186 mask is scaled to 133 x 93,
        // so its white left half covers roughly columns 0 to 66.
        QCOMPARE(preview.size(), QSize(135, 94));
        // Where the mask is white the sample shows, where black the preview stays white, and
        // below and right of the 133 x 93 mask it is white too.
        QVERIFY2(Near(preview.pixel(20, 40), kSampleColour.rgb()), qPrintable(Rgb(preview.pixel(20, 40))));
        QVERIFY(Near(preview.pixel(60, 5), kSampleColour.rgb()));
        QVERIFY2(Near(preview.pixel(110, 40), qRgb(255, 255, 255)), qPrintable(Rgb(preview.pixel(110, 40))));
        // Row 93 and column 134 lie outside the 133 x 93 mask, so they stay white.
        QCOMPARE(preview.pixel(20, 93), qRgb(255, 255, 255));
        QCOMPARE(preview.pixel(134, 40), qRgb(255, 255, 255));
        // The view shows the top-left 133 x 93 of it.
        QCOMPARE(w.maskPreview->alignment(), Qt::AlignLeft | Qt::AlignTop);
        QVERIFY(builder.reports.errors.empty());
    }

    void damagedMaskKeepsPreview()
    {
        Builder builder;
        WriteHalfMask(builder.folder.maskFolder() + "Oval.jpg", 266, 186);
        WriteGarbage(QString::fromStdString(builder.folder.maskFolder() + "Bad.jpg"));
        builder.open();
        AlbumBuilder& w = *builder.window;
        QListWidget* list = w.maskList;
        w.maskCheckBox->click();
        const QListWidgetItem* oval = list->findItems(QStringLiteral("Oval"), Qt::MatchExactly).value(0);
        const QListWidgetItem* bad = list->findItems(QStringLiteral("Bad"), Qt::MatchExactly).value(0);
        QVERIFY(oval && bad);
        // The first entry is already selected; choose the other one, then Oval.
        const QListWidgetItem* other = list->currentItem() == oval ? bad : oval;
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualItemRect(other).center());
        if (other == bad) {
            QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualItemRect(oval).center());
        }
        QVERIFY(w.maskPreview->isVisible());
        const QImage shown = w.maskPreview->pixmap().toImage();
        builder.reports.errors.clear();

        QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualItemRect(bad).center());
        QCOMPARE(list->currentItem(), bad);
        QCOMPARE(builder.reports.errors.size(), std::size_t(1));
        QVERIFY(w.maskPreview->isVisible());
        // The failed load reports one error and leaves the earlier preview untouched.
        QCOMPARE(w.maskPreview->pixmap().toImage(), shown);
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
        // The Bitmap colour 0xFF0000 is blue on screen, hence the blue name and the expected
        // QColor(0, 0, 255).
        WriteJpeg(builder.folder.frameFolder() + "blue.jpg", QSize(80, 60), 0xFF0000);
        BuilderFolder::writePicture(frames + "green.bmp", QSize(80, 60), QColor(0, 255, 0), "bmp");
        WriteGarbage(frames + "broken.jpg");
        builder.open();
        AlbumBuilder& w = *builder.window;
        ThumbnailView* view = w.framesView;
        // The view lists all three files, the undecodable one included.
        QCOMPARE(view->count(), 3);
        w.frameRadio->click();
        // Polls until the view has made its thumbnails, so that clicks land on laid-out cells.
        QTRY_VERIFY(view->thumbnailsReady());

        // Start from another frame's preview, so that a failure visibly keeps it.
        const int other = view->filePaths().indexOf(frames + (colour == QColor(0, 255, 0) ? "blue.jpg" : "green.bmp"));
        QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, view->cellRect(other).center());
        const QRgb before = CentrePixel(w.framePreview);

        const int index = view->filePaths().indexOf(frames + fileName);
        QVERIFY(index >= 0);
        QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, view->cellRect(index).center());
        // The chosen path is stored, and reported by look(), even when the frame cannot be
        // decoded.
        QCOMPARE(QString::fromStdString(w.framePicturePath), frames + fileName);
        QCOMPARE(w.look().FramePicturePath, (frames + fileName).toStdString());
        if (colour.isValid()) {
            QVERIFY(builder.reports.errors.empty());
            QVERIFY2(Near(CentrePixel(w.framePreview), colour.rgb()), qPrintable(Rgb(CentrePixel(w.framePreview))));
        } else {
            QCOMPARE(builder.reports.errors.size(), std::size_t(1));
            // On failure the preview keeps the earlier frame's centre pixel.
            QCOMPARE(CentrePixel(w.framePreview), before);
        }
        QVERIFY(w.frameRadio->isChecked());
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
            // An existing frame of the same name, black and of a different size, which the chosen
            // file must overwrite.
            BuilderFolder::writePicture(frames + "MyFrame.bmp", QSize(30, 30), QColor(0, 0, 0), "bmp");
        }
        QString chosen;
        if (choice == QLatin1String("own folder")) {
            // Choosing a file that is already in the frame folder makes the copy target the file
            // itself.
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
        w.openPictureDialog = [&](QWidget*) { return chosen; };
        w.frameRadio->click();
        const QStringList framesBefore = w.framesView->filePaths();
        const QImage previewBefore = w.framePreview->pixmap().toImage();

        w.addFrameButton->click();

        // The copy goes into the frame folder under the chosen file's name.
        const QString copy = chosen.isEmpty() ? QString() : frames + QFileInfo(chosen).fileName();
        if (choice == QLatin1String("cancel")) {
            QVERIFY(w.framePicturePath.empty());
            QCOMPARE(w.framesView->filePaths(), framesBefore);
            QVERIFY(builder.reports.errors.empty());
            return;
        }
        // In every case but cancel, including the damaged one, the copy exists afterwards.
        QVERIFY(QFile::exists(copy));
        if (choice == QLatin1String("damaged")) {
            // The copy stays in the folder, but neither the frame nor the view changes.
            QCOMPARE(builder.reports.errors.size(), std::size_t(1));
            QVERIFY(w.framePicturePath.empty());
            QCOMPARE(w.framesView->filePaths(), framesBefore);
            QCOMPARE(w.framePreview->pixmap().toImage(), previewBefore);
            return;
        }
        QVERIFY(builder.reports.errors.empty());
        QCOMPARE(QString::fromStdString(w.framePicturePath), copy);
        QCOMPARE(w.look().FramePicturePath, copy.toStdString());
        QVERIFY(w.framesView->filePaths().contains(copy));
        // A new name adds one entry to the single existing frame. Replacing a frame or choosing
        // one from the folder keeps the count.
        QCOMPARE(w.framesView->count(), choice == QLatin1String("new") ? 2 : framesBefore.size());
        // The folder's own blue.jpg shows as blue. The outside bitmap is yellow.
        const QColor expected = choice == QLatin1String("own folder") ? QColor(0, 0, 255) : QColor(255, 255, 0);
        QVERIFY2(Near(CentrePixel(w.framePreview), expected.rgb()), qPrintable(Rgb(CentrePixel(w.framePreview))));
        if (choice != QLatin1String("own folder")) {
            // Reads the copy itself. For "replace" this proves the black MyFrame.bmp was
            // overwritten.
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
        // Before any change, the page reads as a default AlbumLook.
        QVERIFY(w.look() == AlbumLook{});

        w.openPictureDialog = [&](QWidget*) { return wall; };
        w.gradientRadio->click();
        w.gradientStartBox->pickColour(0x112233);
        w.gradientEndBox->pickColour(0x445566);
        // Values set by code, here the direction and the solid colour, still count in the look
        // even though they do not redraw the preview.
        w.gradientDirectionBox->setCurrentIndex(1);
        w.solidColorBox->setColour(0x00FF00);
        w.pictureRadio->click();
        w.browseButton->click();
        // The edit's text is padded with spaces. The look must still report the plain path, as the
        // comparison below requires.
        w.backgroundPictureEdit->setText("  " + wall + " ");
        w.maskCheckBox->click();
        w.frameRadio->click();
        QTRY_VERIFY(w.framesView->thumbnailsReady());
        // blue.jpg is the only frame, so it is cell 0.
        QTest::mouseClick(w.framesView->viewport(), Qt::LeftButton, {}, w.framesView->cellRect(0).center());

        AlbumLook expected;
        expected.BackgroundKind = 2;
        expected.SolidColour = 0x00FF00;
        expected.GradientStart = 0x112233;
        expected.GradientEnd = 0x445566;
        expected.GradientDirection = 1;
        expected.BackgroundPicture = wall.toStdString();
        expected.RandomMask = true;
        expected.FramePicturePath = builder.folder.frameFolder() + "blue.jpg";
        expected.Framed = true;
        const AlbumLook look = w.look();
        // These fields are compared one by one first, so a failure names the field before the
        // whole-struct == check.
        QCOMPARE(look.BackgroundKind, expected.BackgroundKind);
        QCOMPARE(look.BackgroundPicture, expected.BackgroundPicture);
        QCOMPARE(look.FramePicturePath, expected.FramePicturePath);
        QVERIFY(look == expected);
        QVERIFY(builder.reports.errors.empty());
    }
};

PALVINA_QTEST(OptionsPageTest);

#include "OptionsPageTest.moc"
