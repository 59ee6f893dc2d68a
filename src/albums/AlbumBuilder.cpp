// The album builder's frame and wizard: the top band, the two-page notebook and its step texts,
// the clicks on the pictures page's link labels and title field, loading an album for an edit and
// saving it.
#include "albums/AlbumBuilder.h"

#include "albums/BackgroundPreview.h"
#include "albums/PictureImport.h"
#include "files/AppDir.h"
#include "shell/ErrorReport.h"
#include "widgets/ColorPicker.h"
#include "widgets/DialogParts.h"
#include "widgets/SkinPicture.h"
#include "widgets/ThumbnailView.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QDate>
#include <QEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPalette>
#include <QRadioButton>
#include <QStackedWidget>

#include <array>
#include <utility>

namespace palvina {

namespace {

constexpr QRect kWizardIconPlace{20, 36, 48, 48};
constexpr QPoint kStepPlace{80, 42};
constexpr QPoint kStepInfoPlace{111, 62};
constexpr int kInfoLabelWidth = 539;

const QString kStepOne = QStringLiteral("向导一");
const QString kStepOneInfo =
    QStringLiteral("从右上框中选择要显示在桌面上的图片，添加到右下框中，然后填写图片集标题，单击下一步按钮，继续……");
const QString kStepTwo = QStringLiteral("向导二");
const QString kStepTwoInfo = QStringLiteral("设置桌面背景");

} // namespace

AlbumBuilder::AlbumBuilder(QWidget* parent)
    : SkinnedFrame(parent)
{
    setObjectName(QStringLiteral("AlbumBuilder"));
    setClientSize(kClientWidth, kClientHeight);
    setCaption(QStringLiteral("我的图片集"));
    infoLabel->clear();
    infoLabel->resize(kInfoLabelWidth, infoLabel->height());

    buildTopBand();

    wizardPages = new QStackedWidget(clientPanel);
    wizardPages->setObjectName(QStringLiteral("wizardPages"));
    wizardPages->setGeometry(clientPanel->rect());
    buildPicturesPage();
    buildOptionsPage();
    connect(wizardPages, &QStackedWidget::currentChanged, this, &AlbumBuilder::onPageChanged);

    create();
}

AlbumBuilder::~AlbumBuilder()
{
    // A run still going on (the window destroyed without being closed) ends before the window.
    if (import_) {
        import_->cancel();
        import_.reset();
    }
}

void AlbumBuilder::buildTopBand()
{
    wizardIcon = new QLabel(topBand);
    wizardIcon->setObjectName(QStringLiteral("wizardIcon"));
    wizardIcon->setPixmap(LoadSkinPicture(QStringLiteral("Builder/icon_wizard.png")));
    wizardIcon->setGeometry(kWizardIconPlace);

    stepLabel = MakeTextLabel(topBand, QString(), kStepPlace, "stepLabel");
    QFont stepFont = stepLabel->font();
    stepFont.setBold(true);
    stepFont.setPixelSize(14);
    stepLabel->setFont(stepFont);
    stepInfoLabel = MakeTextLabel(topBand, QString(), kStepInfoPlace, "stepInfoLabel");
    for (QLabel* label : {stepLabel, stepInfoLabel}) {
        QPalette palette = label->palette();
        palette.setColor(QPalette::WindowText, Qt::white);
        label->setPalette(palette);
    }
}

int AlbumBuilder::currentPage() const
{
    return wizardPages->currentIndex();
}

void AlbumBuilder::showPage(int page)
{
    if (wizardPages->currentIndex() == page) {
        onPageChanged();
    } else {
        wizardPages->setCurrentIndex(page);
    }
}

void AlbumBuilder::create()
{
    RunReportingErrors([this] {
        showPage(0);
        fillMaskList(GetAppDir() + "Images/Mask");
        fillFrameView();
    });
}

void AlbumBuilder::onPageChanged()
{
    RunReportingErrors([this] {
        const bool one = wizardPages->currentIndex() == 0;
        stepLabel->setText(one ? kStepOne : kStepTwo);
        stepInfoLabel->setText(one ? kStepOneInfo : kStepTwoInfo);
        stepLabel->adjustSize();
        stepInfoLabel->adjustSize();
    });
}

void AlbumBuilder::closeEvent(QCloseEvent* event)
{
    stopAdding();
    SkinnedFrame::closeEvent(event);
}

bool AlbumBuilder::eventFilter(QObject* watched, QEvent* event)
{
    // The title field: a press clears the prompt, then the field handles the press as usual.
    if (watched == captionEdit && event->type() == QEvent::MouseButtonPress) {
        onCaptionClicked();
        return false;
    }
    return SkinnedFrame::eventFilter(watched, event);
}

void AlbumBuilder::loadAlbum(const std::string& indexPath, const std::string& name)
{
    // Everything is read (and checked) before a control changes.
    const AlbumEdit edit = ReadAlbumEdit(indexPath, name);

    captionEdit->setText(QString::fromStdString(edit.Caption));
    pickedView->fillFromFolder(QString::fromStdString(albumFolder));
    if (pickedView->count() > 0) {
        pickedView->selectOnly(0);
    }

    framePicturePath = edit.FramePicturePath;
    if (!framePicturePath.empty()) {
        loadFramePreview(QString::fromStdString(framePicturePath));
    }
    chooseRadio(edit.Framed ? frameRadio : noFrameRadio);

    // Setting the pickers and the direction runs no handler.
    solidColorBox->setColour(edit.SolidColour);
    gradientStartBox->setColour(edit.GradientStart);
    gradientEndBox->setColour(edit.GradientEnd);
    gradientDirectionBox->setCurrentIndex(edit.GradientDirection);
    // The preview shows the loaded solid colour also when the solid kind stays chosen and so
    // no handler runs.
    backgroundPreview->setPanelColour(edit.SolidColour);
    backgroundPictureEdit->setText(QString::fromStdString(edit.BackgroundPicture));
    if (edit.BackgroundKind) {
        const std::array<QRadioButton*, 3> kinds{solidRadio, gradientRadio, pictureRadio};
        chooseRadio(kinds.at(static_cast<std::size_t>(*edit.BackgroundKind)));
    }
    if (maskCheckBox->isChecked() != edit.RandomMask) {
        maskCheckBox->setChecked(edit.RandomMask);
        onMaskCheckClicked();
    }
}

void AlbumBuilder::saveAlbum(const std::string& indexPath, const std::string& name, int isNew)
{
    AlbumSave save;
    save.Caption = captionEdit->text().toStdString();
    save.PictureCount = pickedView->count();
    save.Date = QDate::currentDate().toString(QStringLiteral("yyyy-MM-dd")).toStdString();
    SaveAlbumFiles(indexPath, name, isNew, save, look());
}

} // namespace palvina
