// Page "Two" of the album builder: the background (solid colour, gradient or picture) with its
// preview, the random mask option with its preview on the sample picture, and the frame picture.
// The page writes nothing itself: SaveAlbum reads its state through look().
#include "albums/AlbumBuilder.h"

#include "albums/BackgroundPreview.h"
#include "albums/rules/AlbumFiles.h"
#include "compose/Bitmap.h"
#include "compose/Fills.h"
#include "compose/JpegCodec.h"
#include "compose/MaskBlend.h"
#include "compose/PictureLoad.h"
#include "compose/Resampler.h"
#include "files/AppDir.h"
#include "files/Folders.h"
#include "shell/ErrorReport.h"
#include "widgets/BitmapImage.h"
#include "widgets/ColorPicker.h"
#include "widgets/DialogParts.h"
#include "widgets/PictureButton.h"
#include "widgets/SkinPicture.h"
#include "widgets/ThumbnailView.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QFileDialog>
#include <QFileInfo>
#include <QFrame>
#include <QGroupBox>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPalette>
#include <QPushButton>
#include <QRadioButton>
#include <QStackedWidget>
#include <QTabWidget>
#include <QToolButton>

#include <cstring>
#include <filesystem>
#include <system_error>

namespace palvina {

namespace {

constexpr QSize kPageSize{715, 426};
constexpr QSize kMaskPreviewSize{133, 93};
constexpr QSize kSampleSize{135, 94};
constexpr std::uint32_t kWhite = 0xFFFFFF;
constexpr std::uint32_t kNavy = 0x800000;

const QString kPictureFilter =
    QStringLiteral("All (*.jpg *.bmp);;Bitmaps (*.bmp);;JPEG Image File (*.jpg)");

std::string MaskFolder()
{
    return GetAppDir() + "Images/Mask/";
}

std::string FrameFolder()
{
    return GetAppDir() + "Images/Iframe/";
}

// A radio button or check box laid over the top edge of a group box, as its heading: it paints
// the page's white behind its text so the edge line stops at it.
template <typename Button>
Button* MakeHeading(QWidget* parent, const QString& text, QPoint place, const char* name)
{
    auto* button = new Button(text, parent);
    button->setObjectName(QString::fromLatin1(name));
    button->setBackgroundRole(QPalette::Window);
    button->setAutoFillBackground(true);
    button->move(place);
    button->adjustSize();
    return button;
}

// A box without a frame line that groups controls enabled and disabled together.
QWidget* MakeSubGroup(QWidget* parent, const QRect& place, const char* name)
{
    auto* group = new QWidget(parent);
    group->setObjectName(QString::fromLatin1(name));
    group->setGeometry(place);
    return group;
}

QGroupBox* MakeGroupBox(QWidget* parent, const QString& title, const QRect& place, const char* name)
{
    auto* group = new QGroupBox(title, parent);
    group->setObjectName(QString::fromLatin1(name));
    group->setGeometry(place);
    return group;
}

ColorPicker* MakeColorPicker(QWidget* parent, std::uint32_t colour, const QRect& place, const char* name)
{
    auto* picker = new ColorPicker(parent);
    picker->setObjectName(QString::fromLatin1(name));
    picker->setColour(colour);
    picker->setGeometry(place);
    return picker;
}

} // namespace

void AlbumBuilder::buildPageTwo()
{
    pageTwo = new QWidget;
    pageTwo->setObjectName(QStringLiteral("Two"));
    pageTwo->resize(kPageSize);
    QPalette white = pageTwo->palette();
    white.setColor(QPalette::Window, Qt::white);
    pageTwo->setPalette(white);
    pageTwo->setAutoFillBackground(true);
    Notebook1->insertWidget(1, pageTwo);

    OpenPictureDialog1 = [](QWidget* owner) {
        return QFileDialog::getOpenFileName(owner, QString(), QString(), kPictureFilter);
    };

    // Background group, headed by "无边框设置".
    GroupBox1 = MakeGroupBox(pageTwo, QString(), QRect(8, 20, 345, 201), "GroupBox1");

    RadioSoild = new QRadioButton(QStringLiteral("背景颜色"), GroupBox1);
    RadioSoild->setObjectName(QStringLiteral("RadioSoild"));
    RadioSoild->move(10, 14);
    RadioSoild->adjustSize();
    RadioSoild->setChecked(true);
    GroudSoild = MakeSubGroup(GroupBox1, QRect(26, 36, 226, 24), "GroudSoild");
    MakeTextLabel(GroudSoild, QStringLiteral("选择颜色："), QPoint(0, 5), "lblColorSoild");
    ColorSoild = MakeColorPicker(GroudSoild, 0x000000, QRect(62, 1, 110, 22), "ColorSoild");

    RadioGradient = new QRadioButton(QStringLiteral("背景渐变色"), GroupBox1);
    RadioGradient->setObjectName(QStringLiteral("RadioGradient"));
    RadioGradient->move(10, 68);
    RadioGradient->adjustSize();
    GroupGradient = MakeSubGroup(GroupBox1, QRect(26, 90, 226, 52), "GroupGradient");
    MakeTextLabel(GroupGradient, QStringLiteral("渐变色："), QPoint(0, 5), "lblGradientColours");
    ColorFrom = MakeColorPicker(GroupGradient, kNavy, QRect(50, 1, 72, 22), "ColorFrom");
    RzButton2 = new QPushButton(QStringLiteral("<=>"), GroupGradient);
    RzButton2->setObjectName(QStringLiteral("RzButton2"));
    // Not the dialog's default button: Enter anywhere on the page must not swap the colours.
    RzButton2->setAutoDefault(false);
    RzButton2->setGeometry(124, 1, 26, 22);
    ColorTo = MakeColorPicker(GroupGradient, 0x000000, QRect(152, 1, 72, 22), "ColorTo");
    MakeTextLabel(GroupGradient, QStringLiteral("渐变方式："), QPoint(0, 33), "lblGradientDirection");
    ComGradient = new QComboBox(GroupGradient);
    ComGradient->setObjectName(QStringLiteral("ComGradient"));
    ComGradient->addItems({QStringLiteral("水平"), QStringLiteral("垂直")});
    ComGradient->setCurrentIndex(0);
    ComGradient->setGeometry(62, 28, 70, 22);

    RadioWall = new QRadioButton(QStringLiteral("图片背景填充"), GroupBox1);
    RadioWall->setObjectName(QStringLiteral("RadioWall"));
    RadioWall->move(10, 146);
    RadioWall->adjustSize();
    GroupWall = MakeSubGroup(GroupBox1, QRect(26, 168, 313, 25), "GroupWall");
    EdtPic = new QLineEdit(GroupWall);
    EdtPic->setObjectName(QStringLiteral("EdtPic"));
    EdtPic->setReadOnly(true);
    EdtPic->setGeometry(0, 1, 240, 23);
    RzBmpButton6 = MakeDialogButton(GroupWall, QStringLiteral("浏览"), QPoint(248, 0), "RzBmpButton6");

    backgroundGroup = new QButtonGroup(GroupBox1);
    backgroundGroup->addButton(RadioSoild, 0);
    backgroundGroup->addButton(RadioGradient, 1);
    backgroundGroup->addButton(RadioWall, 2);

    GroupPreview = MakeGroupBox(GroupBox1, QStringLiteral("背景效果预览"), QRect(258, 10, 82, 100), "GroupPreview");
    PnlBack = new BackgroundPreview(GroupPreview);
    PnlBack->setObjectName(QStringLiteral("PnlBack"));
    PnlBack->setGeometry(9, 26, 64, 64);

    // Frame group, headed by "有边框设置"; shown instead of the background group.
    GroupBox2 = MakeGroupBox(pageTwo, QString(), QRect(8, 230, 345, 130), "GroupBox2");
    GroupBox2->hide();
    MakeTextLabel(GroupBox2, QStringLiteral("请选择下面系统自带的边框"), QPoint(12, 16), "lblFrames");
    ImageEnMView3 = new ThumbnailView(GroupBox2);
    ImageEnMView3->setObjectName(QStringLiteral("ImageEnMView3"));
    ImageEnMView3->setThumbnailSize(QSize(64, 64));
    ImageEnMView3->setMultiSelection(false);
    ImageEnMView3->setShowFileNames(false);
    ImageEnMView3->setThumbnailBackground(Qt::white);
    ImageEnMView3->setGeometry(12, 34, 239, 71);
    SpeedButton1 = new QToolButton(GroupBox2);
    SpeedButton1->setObjectName(QStringLiteral("SpeedButton1"));
    SpeedButton1->setText(QStringLiteral("添加自定义边框"));
    SpeedButton1->setToolTip(QStringLiteral("添加边框"));
    SpeedButton1->setAutoRaise(true);
    SpeedButton1->move(8, 106);
    SpeedButton1->adjustSize();
    GroupFramePreview = MakeGroupBox(GroupBox2, QStringLiteral("预览边框"), QRect(258, 10, 80, 100),
                                     "GroupFramePreview");
    ImgFrame = new QLabel(GroupFramePreview);
    ImgFrame->setObjectName(QStringLiteral("ImgFrame"));
    ImgFrame->setScaledContents(true);
    ImgFrame->setGeometry(8, 26, 64, 64);

    RadioButton1 = MakeHeading<QRadioButton>(pageTwo, QStringLiteral("无边框设置"), QPoint(-1, 17), "RadioButton1");
    RadioButton1->setChecked(true);
    RadioButton2 = MakeHeading<QRadioButton>(pageTwo, QStringLiteral("有边框设置"), QPoint(0, 226), "RadioButton2");
    frameKindGroup = new QButtonGroup(pageTwo);
    frameKindGroup->addButton(RadioButton1, 0);
    frameKindGroup->addButton(RadioButton2, 1);

    // Picture settings: the random mask and its preview on the sample picture.
    tabPictureSettings = new QTabWidget(pageTwo);
    tabPictureSettings->setObjectName(QStringLiteral("tabPictureSettings"));
    tabPictureSettings->setGeometry(368, 24, 337, 337);
    auto* tabPicture = new QWidget;
    tabPicture->setObjectName(QStringLiteral("tabPicture"));
    tabPictureSettings->addTab(tabPicture, QStringLiteral("  图片设置  "));
    auto* groupMask = MakeGroupBox(tabPicture, QString(), QRect(10, 16, 313, 270), "groupMask");
    CheckMask = MakeHeading<QCheckBox>(tabPicture, QStringLiteral("图片滤镜效果，随机显示"), QPoint(18, 7), "CheckMask");
    CheckListBox2 = new QListWidget(groupMask);
    CheckListBox2->setObjectName(QStringLiteral("CheckListBox2"));
    CheckListBox2->setSelectionMode(QAbstractItemView::SingleSelection);
    CheckListBox2->setGeometry(14, 24, 121, 209);
    CheckListBox2->setEnabled(false);
    LblMaskSample = MakeTextLabel(groupMask, QStringLiteral("样图效果"), QPoint(156, 24), "LblMaskSample");
    auto* maskFrame = new QFrame(groupMask);
    maskFrame->setObjectName(QStringLiteral("pnlMask"));
    maskFrame->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    maskFrame->setLineWidth(1);
    maskFrame->setGeometry(156, 44, 135, 95);
    pnlMask = maskFrame;
    Image_Mask = new QLabel(pnlMask);
    Image_Mask->setObjectName(QStringLiteral("Image_Mask"));
    // The blend is 135 x 94 and shown unscaled from its top-left corner, cut to the 133 x 93 view.
    Image_Mask->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    Image_Mask->setGeometry(QRect(QPoint(1, 1), kMaskPreviewSize));
    Image_Mask->hide();
    ImgStyle1 = LoadSkinImage(QStringLiteral("Builder/sample.png"));

    // Bottom bar.
    pnlBottomTwo = new QWidget(pageTwo);
    pnlBottomTwo->setObjectName(QStringLiteral("pnlBottomTwo"));
    pnlBottomTwo->setGeometry(0, 392, 715, 34);
    pnlBottomTwo->setAutoFillBackground(true);
    RzBmpButton5 = MakeDialogButton(pnlBottomTwo, QStringLiteral("上一步"), QPoint(506, 5), "RzBmpButton5");
    RzBmpButton3 = MakeDialogButton(pnlBottomTwo, QStringLiteral("保存"), QPoint(576, 5), "RzBmpButton3");
    RzBmpButton4 = MakeDialogButton(pnlBottomTwo, QStringLiteral("取消"), QPoint(648, 5), "RzBmpButton4");

    // Only the user's own actions run the handlers: setting a control from code (LoadAlbum,
    // FillMaskList) does not.
    connect(RadioButton1, &QRadioButton::clicked, this, &AlbumBuilder::RadioButton1Click);
    connect(RadioButton2, &QRadioButton::clicked, this, &AlbumBuilder::RadioButton2Click);
    for (QRadioButton* radio : {RadioSoild, RadioGradient, RadioWall}) {
        connect(radio, &QRadioButton::clicked, this, &AlbumBuilder::RadioGradientClick);
    }
    for (ColorPicker* picker : {ColorSoild, ColorFrom, ColorTo}) {
        connect(picker, &ColorPicker::colourPicked, this, &AlbumBuilder::ColorSoildChange);
    }
    connect(ComGradient, &QComboBox::activated, this, &AlbumBuilder::ComGradientChange);
    connect(RzButton2, &QPushButton::clicked, this, &AlbumBuilder::RzButton2Click);
    connect(RzBmpButton6, &PictureButton::clicked, this, &AlbumBuilder::RzBmpButton6Click);
    connect(CheckMask, &QCheckBox::clicked, this, &AlbumBuilder::CheckMaskClick);
    // The selection, not the current row: a click makes the row current before it selects it.
    // FillMaskList blocks the list's signals while it selects the first entry.
    // A mask is chosen by a click, also on the entry already selected (the first one after
    // filling, which changes no selection), or by moving the selection with the keyboard.
    connect(CheckListBox2, &QListWidget::itemClicked, this, [this] { ListBox1Click(); });
    connect(CheckListBox2, &QListWidget::itemSelectionChanged, this, [this] {
        if (QGuiApplication::mouseButtons() == Qt::NoButton) {
            ListBox1Click();
        }
    });
    connect(ImageEnMView3, &ThumbnailView::imageSelected, this, &AlbumBuilder::ImageEnMView3ImageSelect);
    connect(SpeedButton1, &QToolButton::clicked, this, &AlbumBuilder::SpeedButton1Click);
    connect(RzBmpButton5, &PictureButton::clicked, this, &AlbumBuilder::RzBmpButton5Click);
    connect(RzBmpButton3, &PictureButton::clicked, this, &AlbumBuilder::RzBmpButton3Click);
    connect(RzBmpButton4, &PictureButton::clicked, this, &AlbumBuilder::RzBmpButton2Click);

    // The preview shows the initial solid black from the start.
    RadioGradientClick();
}

AlbumLook AlbumBuilder::look() const
{
    AlbumLook look;
    look.BackgroundKind = BackgroundKind;
    look.ColorSoild = ColorSoild->colour();
    look.ColorFrom = ColorFrom->colour();
    look.ColorTo = ColorTo->colour();
    look.ComGradient = ComGradient->currentIndex();
    look.EdtPic = TrimBlanks(EdtPic->text().toStdString());
    look.CheckMask = CheckMask->isChecked();
    look.FramePicturePath = FramePicturePath;
    look.IsFrame = RadioButton2->isChecked();
    return look;
}

void AlbumBuilder::chooseRadio(QRadioButton* button)
{
    if (button->isChecked()) {
        return;
    }
    button->setChecked(true);
    if (button == RadioButton1) {
        RadioButton1Click();
    } else if (button == RadioButton2) {
        RadioButton2Click();
    } else {
        RadioGradientClick();
    }
}

void AlbumBuilder::RadioButton1Click()
{
    RunReportingErrors([this] {
        GroupBox1->show();
        GroupBox2->hide();
    });
}

void AlbumBuilder::RadioButton2Click()
{
    RunReportingErrors([this] {
        GroupBox1->hide();
        GroupBox2->show();
    });
}

void AlbumBuilder::RadioGradientClick()
{
    RunReportingErrors([this] {
        const bool solid = RadioSoild->isChecked();
        GroudSoild->setEnabled(solid);
        if (solid) {
            BackgroundKind = 0;
        }
        PnlBack->setLayerVisible(!solid);
        PnlBack->setPanelColour(ColorSoild->colour());

        const bool gradient = RadioGradient->isChecked();
        if (gradient) {
            BackgroundKind = 1;
            PnlBack->showGradient(ComGradient->currentIndex(), ColorFrom->colour(), ColorTo->colour());
        }
        GroupGradient->setEnabled(gradient);

        const bool picture = RadioWall->isChecked();
        if (picture) {
            BackgroundKind = 2;
        }
        GroupWall->setEnabled(picture);
        if (picture) {
            const std::string path = TrimBlanks(EdtPic->text().toStdString());
            if (!path.empty() && QFileInfo(QString::fromStdString(path)).isFile()) {
                backgroundPicture_ = ImageFromBitmap(LoadBmpOrJpeg(path));
            }
            PnlBack->showPicture(backgroundPicture_);
        }
    });
}

void AlbumBuilder::ColorSoildChange()
{
    RadioGradientClick();
}

void AlbumBuilder::ComGradientChange()
{
    RadioGradientClick();
}

void AlbumBuilder::RzButton2Click()
{
    const std::uint32_t from = ColorFrom->colour();
    ColorFrom->setColour(ColorTo->colour());
    ColorTo->setColour(from);
    RadioGradientClick();
}

void AlbumBuilder::RzBmpButton6Click()
{
    RunReportingErrors([this] {
        const QString path = OpenPictureDialog1(this);
        if (path.isEmpty()) {
            return;
        }
        // The album refers to the picture where it is; it is not copied.
        EdtPic->setText(path);
        RadioGradientClick();
    });
}

void AlbumBuilder::CheckMaskClick()
{
    RunReportingErrors([this] { CheckListBox2->setEnabled(CheckMask->isChecked()); });
}

void AlbumBuilder::FillMaskList(const std::string& folder)
{
    RunReportingErrors([this, &folder] {
        const QSignalBlocker blocker(CheckListBox2);
        CheckListBox2->clear();
        for (const std::string& name : MaskNames(WithTrailingSlash(folder))) {
            CheckListBox2->addItem(QString::fromStdString(name));
        }
        if (CheckListBox2->count() > 0) {
            CheckListBox2->setCurrentRow(0);
        }
    });
}

void AlbumBuilder::ListBox1Click()
{
    RunReportingErrors([this] {
        const QList<QListWidgetItem*> selected = CheckListBox2->selectedItems();
        if (selected.isEmpty()) {
            return;
        }
        const std::string file = MaskFolder() + selected.front()->text().toStdString() + ".jpg";
        if (!QFileInfo(QString::fromStdString(file)).isFile()) {
            return;
        }
        // Decode first: a mask that cannot be read leaves the previous preview as it was.
        Bitmap mask(kMaskPreviewSize.width(), kMaskPreviewSize.height());
        SmoothStretch(DecodeJpegFile(file), mask);
        const Bitmap sample = BitmapFromImage(ImgStyle1, PixelFormat::Bgr24);

        // The preview starts white: where the mask is black it stays so, as does the strip of
        // the sample that the mask does not cover.
        Bitmap preview(kSampleSize.width(), kSampleSize.height());
        FillSolid(preview, kWhite);
        Image_Mask->show();
        BlendWithMask(sample, mask, preview);
        Image_Mask->setPixmap(QPixmap::fromImage(ImageFromBitmap(std::move(preview))));
    });
}

void AlbumBuilder::fillFrameView()
{
    const std::string folder = FrameFolder();
    EnsureFolder(folder);
    ImageEnMView3->fillFromFolder(QString::fromStdString(folder));
}

void AlbumBuilder::loadFramePreview(const QString& path)
{
    const QImage frame = ImageFromBitmap(LoadBmpOrJpeg(path.toStdString()));
    ImgFrame->setPixmap(QPixmap::fromImage(frame));
}

void AlbumBuilder::ImageEnMView3ImageSelect(int index)
{
    RunReportingErrors([this, index] {
        const QString path = ImageEnMView3->filePath(index);
        if (path.isEmpty()) {
            return;
        }
        // The frame is taken even when its preview then fails.
        FramePicturePath = path.toStdString();
        loadFramePreview(path);
    });
}

void AlbumBuilder::SpeedButton1Click()
{
    RunReportingErrors([this] {
        const QString source = OpenPictureDialog1(this);
        if (source.isEmpty()) {
            return;
        }
        const std::string copy = FrameFolder() + QFileInfo(source).fileName().toStdString();
        // A copy that fails (the chosen file already is the frame folder's one, a read-only
        // folder) is not reported: the preview then loads the file of that name, if any.
        std::error_code ignored;
        std::filesystem::copy_file(std::filesystem::path(source.toStdString()), std::filesystem::path(copy),
                                   std::filesystem::copy_options::overwrite_existing, ignored);
        loadFramePreview(QString::fromStdString(copy));
        FramePicturePath = copy;
        fillFrameView();
    });
}

} // namespace palvina
