// The album builder's frame and wizard: the top band, the two-page notebook and its step texts,
// the clicks on page "One"'s link labels and title field, loading an album for an edit and
// saving it.
#include "albums/AlbumBuilder.h"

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

    Notebook1 = new QStackedWidget(clientPanel);
    Notebook1->setObjectName(QStringLiteral("Notebook1"));
    Notebook1->setGeometry(clientPanel->rect());
    buildPageOne();
    buildPageTwo();
    connect(Notebook1, &QStackedWidget::currentChanged, this, &AlbumBuilder::Notebook1PageChanged);

    FormCreate();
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
    imgWizard = new QLabel(topBand);
    imgWizard->setObjectName(QStringLiteral("imgWizard"));
    imgWizard->setPixmap(LoadSkinPicture(QStringLiteral("Builder/icon_wizard.png")));
    imgWizard->setGeometry(kWizardIconPlace);

    LblXD1 = MakeTextLabel(topBand, QString(), kStepPlace, "LblXD1");
    QFont stepFont = LblXD1->font();
    stepFont.setBold(true);
    stepFont.setPixelSize(14);
    LblXD1->setFont(stepFont);
    LblXDInfo = MakeTextLabel(topBand, QString(), kStepInfoPlace, "LblXDInfo");
    for (QLabel* label : {LblXD1, LblXDInfo}) {
        QPalette palette = label->palette();
        palette.setColor(QPalette::WindowText, Qt::white);
        label->setPalette(palette);
    }
}

int AlbumBuilder::currentPage() const
{
    return Notebook1->currentIndex();
}

void AlbumBuilder::showPage(int page)
{
    if (Notebook1->currentIndex() == page) {
        Notebook1PageChanged();
    } else {
        Notebook1->setCurrentIndex(page);
    }
}

void AlbumBuilder::FormCreate()
{
    RunReportingErrors([this] {
        showPage(0);
        FillMaskList(GetAppDir() + "Images/Mask");
        fillFrameView();
    });
}

void AlbumBuilder::Notebook1PageChanged()
{
    RunReportingErrors([this] {
        const bool one = Notebook1->currentIndex() == 0;
        LblXD1->setText(one ? kStepOne : kStepTwo);
        LblXDInfo->setText(one ? kStepOneInfo : kStepTwoInfo);
        LblXD1->adjustSize();
        LblXDInfo->adjustSize();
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
    if (watched == EdtCaption && event->type() == QEvent::MouseButtonPress) {
        EdtCaptionClick();
        return false;
    }
    return SkinnedFrame::eventFilter(watched, event);
}

void AlbumBuilder::LoadAlbum(const std::string& albumIndexPath, const std::string& albumName)
{
    // Everything is read (and checked) before a control changes.
    const AlbumEdit edit = ReadAlbumEdit(albumIndexPath, albumName);

    EdtCaption->setText(QString::fromStdString(edit.Caption));
    ImageEnMView2->fillFromFolder(QString::fromStdString(AlbumFolder));
    if (ImageEnMView2->count() > 0) {
        ImageEnMView2->selectOnly(0);
    }

    FramePicturePath = edit.FramePicturePath;
    if (!FramePicturePath.empty()) {
        loadFramePreview(QString::fromStdString(FramePicturePath));
    }
    chooseRadio(edit.IsFrame ? RadioButton2 : RadioButton1);

    // Setting the pickers and the direction runs no handler.
    ColorSoild->setColour(edit.ColorSoild);
    ColorFrom->setColour(edit.ColorFrom);
    ColorTo->setColour(edit.ColorTo);
    ComGradient->setCurrentIndex(edit.ComGradient);
    EdtPic->setText(QString::fromStdString(edit.EdtPic));
    if (edit.RadioTag) {
        const std::array<QRadioButton*, 3> kinds{RadioSoild, RadioGradient, RadioWall};
        chooseRadio(kinds.at(static_cast<std::size_t>(*edit.RadioTag)));
    }
    if (CheckMask->isChecked() != edit.CheckMask) {
        CheckMask->setChecked(edit.CheckMask);
        CheckMaskClick();
    }
}

void AlbumBuilder::SaveAlbum(const std::string& albumIndexPath, const std::string& albumName, int isNewAlbum)
{
    AlbumSave save;
    save.Caption = EdtCaption->text().toStdString();
    save.Numbers = ImageEnMView2->count();
    save.Date = QDate::currentDate().toString(QStringLiteral("yyyy-MM-dd")).toStdString();
    SaveAlbumFiles(albumIndexPath, albumName, isNewAlbum, save, look());
}

} // namespace palvina
