// The options page of the album builder: the background (solid colour, gradient or picture) with
// its preview, the random mask option with its preview on the sample picture, and the frame
// picture. The page writes nothing itself: saveAlbum reads its state through look().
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
#include "files/FileOwner.h"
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

void AlbumBuilder::buildOptionsPage()
{
    optionsPage = new QWidget;
    optionsPage->setObjectName(QStringLiteral("optionsPage"));
    optionsPage->resize(kPageSize);
    QPalette white = optionsPage->palette();
    white.setColor(QPalette::Window, Qt::white);
    optionsPage->setPalette(white);
    optionsPage->setAutoFillBackground(true);
    wizardPages->insertWidget(1, optionsPage);

    openPictureDialog = [](QWidget* owner) {
        return QFileDialog::getOpenFileName(owner, QString(), QString(), kPictureFilter);
    };

    // Made in this order: the headings lie over the group boxes' top edges.
    buildBackgroundGroup();
    buildFrameGroup();
    buildFrameHeadings();
    buildMaskTab();
    buildOptionsBottomBar();
    connectOptionsPage();

    // The preview shows the initial solid black from the start.
    updateBackground();
}

// Background group, headed by "无边框设置".
void AlbumBuilder::buildBackgroundGroup()
{
    backgroundGroup = MakeGroupBox(optionsPage, QString(), QRect(8, 20, 345, 201), "backgroundGroup");
    buildSolidChoice();
    buildGradientChoice();
    buildPictureChoice();

    backgroundKindGroup = new QButtonGroup(backgroundGroup);
    backgroundKindGroup->addButton(solidRadio, 0);
    backgroundKindGroup->addButton(gradientRadio, 1);
    backgroundKindGroup->addButton(pictureRadio, 2);

    backgroundPreviewGroup = MakeGroupBox(backgroundGroup, QStringLiteral("背景效果预览"), QRect(258, 10, 82, 100),
                                          "backgroundPreviewGroup");
    backgroundPreview = new BackgroundPreview(backgroundPreviewGroup);
    backgroundPreview->setObjectName(QStringLiteral("backgroundPreview"));
    backgroundPreview->setGeometry(9, 26, 64, 64);
}

void AlbumBuilder::buildSolidChoice()
{
    solidRadio = new QRadioButton(QStringLiteral("背景颜色"), backgroundGroup);
    solidRadio->setObjectName(QStringLiteral("solidRadio"));
    solidRadio->move(10, 14);
    solidRadio->adjustSize();
    solidRadio->setChecked(true);
    solidGroup = MakeSubGroup(backgroundGroup, QRect(26, 36, 226, 24), "solidGroup");
    MakeTextLabel(solidGroup, QStringLiteral("选择颜色："), QPoint(0, 5), "solidColorLabel");
    solidColorBox = MakeColorPicker(solidGroup, 0x000000, QRect(62, 1, 110, 22), "solidColorBox");
}

void AlbumBuilder::buildGradientChoice()
{
    gradientRadio = new QRadioButton(QStringLiteral("背景渐变色"), backgroundGroup);
    gradientRadio->setObjectName(QStringLiteral("gradientRadio"));
    gradientRadio->move(10, 68);
    gradientRadio->adjustSize();
    gradientGroup = MakeSubGroup(backgroundGroup, QRect(26, 90, 226, 52), "gradientGroup");
    MakeTextLabel(gradientGroup, QStringLiteral("渐变色："), QPoint(0, 5), "gradientColoursLabel");
    gradientStartBox = MakeColorPicker(gradientGroup, kNavy, QRect(50, 1, 72, 22), "gradientStartBox");
    swapColoursButton = new QPushButton(QStringLiteral("<=>"), gradientGroup);
    swapColoursButton->setObjectName(QStringLiteral("swapColoursButton"));
    // Not the dialog's default button: Enter anywhere on the page must not swap the colours.
    swapColoursButton->setAutoDefault(false);
    swapColoursButton->setGeometry(124, 1, 26, 22);
    gradientEndBox = MakeColorPicker(gradientGroup, 0x000000, QRect(152, 1, 72, 22), "gradientEndBox");
    MakeTextLabel(gradientGroup, QStringLiteral("渐变方式："), QPoint(0, 33), "gradientDirectionLabel");
    gradientDirectionBox = new QComboBox(gradientGroup);
    gradientDirectionBox->setObjectName(QStringLiteral("gradientDirectionBox"));
    gradientDirectionBox->addItems({QStringLiteral("水平"), QStringLiteral("垂直")});
    gradientDirectionBox->setCurrentIndex(0);
    gradientDirectionBox->setGeometry(62, 28, 70, 22);
}

void AlbumBuilder::buildPictureChoice()
{
    pictureRadio = new QRadioButton(QStringLiteral("图片背景填充"), backgroundGroup);
    pictureRadio->setObjectName(QStringLiteral("pictureRadio"));
    pictureRadio->move(10, 146);
    pictureRadio->adjustSize();
    pictureGroup = MakeSubGroup(backgroundGroup, QRect(26, 168, 313, 25), "pictureGroup");
    backgroundPictureEdit = new QLineEdit(pictureGroup);
    backgroundPictureEdit->setObjectName(QStringLiteral("backgroundPictureEdit"));
    backgroundPictureEdit->setReadOnly(true);
    backgroundPictureEdit->setGeometry(0, 1, 240, 23);
    browseButton = MakeDialogButton(pictureGroup, QStringLiteral("浏览"), QPoint(248, 0), "browseButton");
}

// Frame group, headed by "有边框设置"; shown instead of the background group.
void AlbumBuilder::buildFrameGroup()
{
    frameGroup = MakeGroupBox(optionsPage, QString(), QRect(8, 230, 345, 130), "frameGroup");
    frameGroup->hide();
    MakeTextLabel(frameGroup, QStringLiteral("请选择下面系统自带的边框"), QPoint(12, 16), "framesLabel");
    framesView = new ThumbnailView(frameGroup);
    framesView->setObjectName(QStringLiteral("framesView"));
    framesView->setThumbnailSize(QSize(64, 64));
    framesView->setMultiSelection(false);
    framesView->setShowFileNames(false);
    framesView->setThumbnailBackground(Qt::white);
    framesView->setGeometry(12, 34, 239, 71);
    addFrameButton = new QToolButton(frameGroup);
    addFrameButton->setObjectName(QStringLiteral("addFrameButton"));
    addFrameButton->setText(QStringLiteral("添加自定义边框"));
    addFrameButton->setToolTip(QStringLiteral("添加边框"));
    addFrameButton->setAutoRaise(true);
    addFrameButton->move(8, 106);
    addFrameButton->adjustSize();
    framePreviewGroup = MakeGroupBox(frameGroup, QStringLiteral("预览边框"), QRect(258, 10, 80, 100),
                                     "framePreviewGroup");
    framePreview = new QLabel(framePreviewGroup);
    framePreview->setObjectName(QStringLiteral("framePreview"));
    framePreview->setScaledContents(true);
    framePreview->setGeometry(8, 26, 64, 64);
}

// The two groups' headings, which choose between them.
void AlbumBuilder::buildFrameHeadings()
{
    noFrameRadio = MakeHeading<QRadioButton>(optionsPage, QStringLiteral("无边框设置"), QPoint(-1, 17), "noFrameRadio");
    noFrameRadio->setChecked(true);
    frameRadio = MakeHeading<QRadioButton>(optionsPage, QStringLiteral("有边框设置"), QPoint(0, 226), "frameRadio");
    frameKindGroup = new QButtonGroup(optionsPage);
    frameKindGroup->addButton(noFrameRadio, 0);
    frameKindGroup->addButton(frameRadio, 1);
}

// Picture settings: the random mask and its preview on the sample picture.
void AlbumBuilder::buildMaskTab()
{
    pictureSettingsTabs = new QTabWidget(optionsPage);
    pictureSettingsTabs->setObjectName(QStringLiteral("pictureSettingsTabs"));
    pictureSettingsTabs->setGeometry(368, 24, 337, 337);
    auto* pictureSettingsTab = new QWidget;
    pictureSettingsTab->setObjectName(QStringLiteral("pictureSettingsTab"));
    pictureSettingsTabs->addTab(pictureSettingsTab, QStringLiteral("  图片设置  "));
    auto* maskGroup = MakeGroupBox(pictureSettingsTab, QString(), QRect(10, 16, 313, 270), "maskGroup");
    maskCheckBox = MakeHeading<QCheckBox>(pictureSettingsTab, QStringLiteral("图片滤镜效果，随机显示"), QPoint(18, 7),
                                          "maskCheckBox");
    maskList = new QListWidget(maskGroup);
    maskList->setObjectName(QStringLiteral("maskList"));
    maskList->setSelectionMode(QAbstractItemView::SingleSelection);
    maskList->setGeometry(14, 24, 121, 209);
    maskList->setEnabled(false);
    maskSampleLabel = MakeTextLabel(maskGroup, QStringLiteral("样图效果"), QPoint(156, 24), "maskSampleLabel");
    auto* maskFrame = new QFrame(maskGroup);
    maskFrame->setObjectName(QStringLiteral("maskPanel"));
    maskFrame->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    maskFrame->setLineWidth(1);
    maskFrame->setGeometry(156, 44, 135, 95);
    maskPanel = maskFrame;
    maskPreview = new QLabel(maskPanel);
    maskPreview->setObjectName(QStringLiteral("maskPreview"));
    // The blend is 135 x 94 and shown unscaled from its top-left corner, cut to the 133 x 93 view.
    maskPreview->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    maskPreview->setGeometry(QRect(QPoint(1, 1), kMaskPreviewSize));
    maskPreview->hide();
    maskSamplePicture = LoadSkinImage(QStringLiteral("Builder/sample.png"));
}

void AlbumBuilder::buildOptionsBottomBar()
{
    optionsBottomBar = new QWidget(optionsPage);
    optionsBottomBar->setObjectName(QStringLiteral("optionsBottomBar"));
    optionsBottomBar->setGeometry(0, 392, 715, 34);
    optionsBottomBar->setAutoFillBackground(true);
    backButton = MakeDialogButton(optionsBottomBar, QStringLiteral("上一步"), QPoint(506, 5), "backButton");
    saveButton = MakeDialogButton(optionsBottomBar, QStringLiteral("保存"), QPoint(576, 5), "saveButton");
    optionsCancelButton =
        MakeDialogButton(optionsBottomBar, QStringLiteral("取消"), QPoint(648, 5), "optionsCancelButton");
}

void AlbumBuilder::connectOptionsPage()
{
    // Only the user's own actions run the handlers: setting a control from code (loadAlbum,
    // fillMaskList) does not.
    connect(noFrameRadio, &QRadioButton::clicked, this, &AlbumBuilder::onNoFrameClicked);
    connect(frameRadio, &QRadioButton::clicked, this, &AlbumBuilder::onFrameClicked);
    for (QRadioButton* radio : {solidRadio, gradientRadio, pictureRadio}) {
        connect(radio, &QRadioButton::clicked, this, &AlbumBuilder::updateBackground);
    }
    for (ColorPicker* picker : {solidColorBox, gradientStartBox, gradientEndBox}) {
        connect(picker, &ColorPicker::colourPicked, this, &AlbumBuilder::onColourPicked);
    }
    connect(gradientDirectionBox, &QComboBox::activated, this, &AlbumBuilder::onGradientDirectionChanged);
    connect(swapColoursButton, &QPushButton::clicked, this, &AlbumBuilder::onSwapColoursClicked);
    connect(browseButton, &PictureButton::clicked, this, &AlbumBuilder::onBrowseClicked);
    connect(maskCheckBox, &QCheckBox::clicked, this, &AlbumBuilder::onMaskCheckClicked);
    // The selection, not the current row: a click makes the row current before it selects it.
    // fillMaskList blocks the list's signals while it selects the first entry.
    // A mask is chosen by a click, also on the entry already selected (the first one after
    // filling, which changes no selection), or by moving the selection with the keyboard.
    connect(maskList, &QListWidget::itemClicked, this, [this] { onMaskChosen(); });
    connect(maskList, &QListWidget::itemSelectionChanged, this, [this] {
        if (QGuiApplication::mouseButtons() == Qt::NoButton) {
            onMaskChosen();
        }
    });
    connect(framesView, &ThumbnailView::imageSelected, this, &AlbumBuilder::onFrameSelected);
    connect(addFrameButton, &QToolButton::clicked, this, &AlbumBuilder::onAddFrameClicked);
    connect(backButton, &PictureButton::clicked, this, &AlbumBuilder::onBackClicked);
    connect(saveButton, &PictureButton::clicked, this, &AlbumBuilder::onSaveClicked);
    connect(optionsCancelButton, &PictureButton::clicked, this, &AlbumBuilder::onCancelClicked);
}

AlbumLook AlbumBuilder::look() const
{
    AlbumLook look;
    look.BackgroundKind = backgroundKind;
    look.SolidColour = solidColorBox->colour();
    look.GradientStart = gradientStartBox->colour();
    look.GradientEnd = gradientEndBox->colour();
    look.GradientDirection = gradientDirectionBox->currentIndex();
    look.BackgroundPicture = TrimBlanks(backgroundPictureEdit->text().toStdString());
    look.RandomMask = maskCheckBox->isChecked();
    look.FramePicturePath = framePicturePath;
    look.Framed = frameRadio->isChecked();
    return look;
}

void AlbumBuilder::chooseRadio(QRadioButton* button)
{
    if (button->isChecked()) {
        return;
    }
    button->setChecked(true);
    if (button == noFrameRadio) {
        onNoFrameClicked();
    } else if (button == frameRadio) {
        onFrameClicked();
    } else {
        updateBackground();
    }
}

void AlbumBuilder::onNoFrameClicked()
{
    RunReportingErrors([this] {
        backgroundGroup->show();
        frameGroup->hide();
    });
}

void AlbumBuilder::onFrameClicked()
{
    RunReportingErrors([this] {
        backgroundGroup->hide();
        frameGroup->show();
    });
}

void AlbumBuilder::updateBackground()
{
    RunReportingErrors([this] {
        const bool solid = solidRadio->isChecked();
        solidGroup->setEnabled(solid);
        if (solid) {
            backgroundKind = 0;
        }
        backgroundPreview->setLayerVisible(!solid);
        backgroundPreview->setPanelColour(solidColorBox->colour());

        const bool gradient = gradientRadio->isChecked();
        if (gradient) {
            backgroundKind = 1;
            backgroundPreview->showGradient(gradientDirectionBox->currentIndex(), gradientStartBox->colour(),
                                            gradientEndBox->colour());
        }
        gradientGroup->setEnabled(gradient);

        const bool picture = pictureRadio->isChecked();
        if (picture) {
            backgroundKind = 2;
        }
        pictureGroup->setEnabled(picture);
        if (picture) {
            const std::string path = TrimBlanks(backgroundPictureEdit->text().toStdString());
            if (!path.empty() && QFileInfo(QString::fromStdString(path)).isFile()) {
                backgroundPicture_ = ImageFromBitmap(LoadBmpOrJpeg(path));
            }
            backgroundPreview->showPicture(backgroundPicture_);
        }
    });
}

void AlbumBuilder::onColourPicked()
{
    updateBackground();
}

void AlbumBuilder::onGradientDirectionChanged()
{
    updateBackground();
}

void AlbumBuilder::onSwapColoursClicked()
{
    const std::uint32_t from = gradientStartBox->colour();
    gradientStartBox->setColour(gradientEndBox->colour());
    gradientEndBox->setColour(from);
    updateBackground();
}

void AlbumBuilder::onBrowseClicked()
{
    RunReportingErrors([this] {
        const QString path = openPictureDialog(this);
        if (path.isEmpty()) {
            return;
        }
        // The album refers to the picture where it is; it is not copied.
        backgroundPictureEdit->setText(path);
        updateBackground();
    });
}

void AlbumBuilder::onMaskCheckClicked()
{
    RunReportingErrors([this] { maskList->setEnabled(maskCheckBox->isChecked()); });
}

void AlbumBuilder::fillMaskList(const std::string& folder)
{
    RunReportingErrors([this, &folder] {
        const QSignalBlocker blocker(maskList);
        maskList->clear();
        for (const std::string& name : MaskNames(WithTrailingSlash(folder))) {
            maskList->addItem(QString::fromStdString(name));
        }
        if (maskList->count() > 0) {
            maskList->setCurrentRow(0);
        }
    });
}

void AlbumBuilder::onMaskChosen()
{
    RunReportingErrors([this] {
        const QList<QListWidgetItem*> selected = maskList->selectedItems();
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
        const Bitmap sample = BitmapFromImage(maskSamplePicture, PixelFormat::Bgr24);

        // The preview starts white: where the mask is black it stays so, as does the strip of
        // the sample that the mask does not cover.
        Bitmap preview(kSampleSize.width(), kSampleSize.height());
        FillSolid(preview, kWhite);
        maskPreview->show();
        BlendWithMask(sample, mask, preview);
        maskPreview->setPixmap(QPixmap::fromImage(ImageFromBitmap(std::move(preview))));
    });
}

void AlbumBuilder::fillFrameView()
{
    const std::string folder = FrameFolder();
    EnsureFolder(folder);
    framesView->fillFromFolder(QString::fromStdString(folder));
}

void AlbumBuilder::loadFramePreview(const QString& path)
{
    const QImage frame = ImageFromBitmap(LoadBmpOrJpeg(path.toStdString()));
    framePreview->setPixmap(QPixmap::fromImage(frame));
}

void AlbumBuilder::onFrameSelected(int index)
{
    RunReportingErrors([this, index] {
        const QString path = framesView->filePath(index);
        if (path.isEmpty()) {
            return;
        }
        // The frame is taken even when its preview then fails.
        framePicturePath = path.toStdString();
        loadFramePreview(path);
    });
}

void AlbumBuilder::onAddFrameClicked()
{
    RunReportingErrors([this] {
        const QString source = openPictureDialog(this);
        if (source.isEmpty()) {
            return;
        }
        const std::string copy = FrameFolder() + QFileInfo(source).fileName().toStdString();
        // A copy that fails (the chosen file already is the frame folder's one, a read-only
        // folder) is not reported: the preview then loads the file of that name, if any.
        std::error_code ignored;
        // A delivered frame in a user's program folder is a link to the read-only installed
        // file: the user's own picture of that name replaces the link, not the installed file.
        if (std::filesystem::is_symlink(std::filesystem::symlink_status(copy, ignored))
            && !std::filesystem::equivalent(source.toStdString(), copy, ignored)) {
            std::filesystem::remove(copy, ignored);
        }
        const bool isNew = !std::filesystem::exists(std::filesystem::symlink_status(copy, ignored));
        if (std::filesystem::copy_file(std::filesystem::path(source.toStdString()), std::filesystem::path(copy),
                                       std::filesystem::copy_options::overwrite_existing, ignored) &&
            isNew) {
            TakeFolderOwner(copy);
        }
        loadFramePreview(QString::fromStdString(copy));
        framePicturePath = copy;
        fillFrameView();
    });
}

} // namespace palvina
