// Page "One" of the album builder: the folder tree and the source pictures, adding pictures to
// the album (converted on a worker thread), removing them, and the album's title.
#include "albums/AlbumBuilder.h"

#include "albums/GradientBar.h"
#include "albums/PictureImport.h"
#include "files/Errors.h"
#include "shell/ErrorReport.h"
#include "widgets/DialogParts.h"
#include "widgets/FolderTree.h"
#include "widgets/LinkLabel.h"
#include "widgets/PictureButton.h"
#include "widgets/SkinPicture.h"
#include "widgets/ThumbnailView.h"

#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPalette>
#include <QSplitter>
#include <QStackedWidget>
#include <QStandardPaths>
#include <QVBoxLayout>

#include <stdexcept>

namespace palvina {

namespace {

constexpr QRect kSplitterPlace{0, 0, 715, 392};
constexpr int kSplitterHandleWidth = 5;
constexpr int kTreeWidth = 200;
constexpr int kPicturesWidth = 510;
constexpr int kBarHeight = 24;
constexpr int kPickedViewHeight = 111;
constexpr QSize kThumbnailSize{115, 90};

constexpr QRect kActionIconPlace{4, 4, 16, 16};
constexpr int kAddSelectedX = 26;
constexpr int kAddAllX = 118;
constexpr int kRemoveSelectedX = 336;
constexpr int kRemoveAllX = 424;

constexpr QRect kBottomPlace{0, 392, 715, 34};
constexpr QRect kCaptionIconPlace{8, 9, 16, 16};
constexpr QPoint kCaptionLabelPlace{28, 10};
constexpr QRect kCaptionFieldPlace{110, 6, 345, 21};
constexpr QPoint kNextPlace{576, 5};
constexpr QPoint kCancelPlace{648, 5};

const QColor kLinkBlue(0, 0, 255);

const QString kSourceCaption = QStringLiteral("图片数据源（*.jpeg, *.bmp）：选择下面的图片，添加到底部图片框中");
const QString kPickedCountPrefix = QStringLiteral("图片集图片：");

void SetBold(QLabel* label)
{
    QFont font = label->font();
    font.setBold(true);
    label->setFont(font);
    label->adjustSize();
}

// Where the folder tree starts: the user's pictures folder, else the home folder.
QString StartFolder()
{
    const QString pictures = QStandardPaths::writableLocation(QStandardPaths::PicturesLocation);
    if (!pictures.isEmpty() && QDir(pictures).exists()) {
        return pictures;
    }
    return QDir::homePath();
}

} // namespace

void AlbumBuilder::buildPageOne()
{
    pageOne = new QWidget;
    pageOne->setObjectName(QStringLiteral("One"));
    Notebook1->insertWidget(0, pageOne);

    splitterOne = new QSplitter(Qt::Horizontal, pageOne);
    splitterOne->setObjectName(QStringLiteral("splitterOne"));
    splitterOne->setHandleWidth(kSplitterHandleWidth);
    splitterOne->setChildrenCollapsible(false);
    splitterOne->setGeometry(kSplitterPlace);

    RzShellTree1 = new FolderTree(splitterOne);
    RzShellTree1->setObjectName(QStringLiteral("RzShellTree1"));

    auto* pictures = new QWidget(splitterOne);
    pictures->setObjectName(QStringLiteral("pnlPictures"));
    auto* column = new QVBoxLayout(pictures);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);

    pnlSourceCaption = new GradientBar(pictures);
    pnlSourceCaption->setObjectName(QStringLiteral("pnlSourceCaption"));
    pnlSourceCaption->setFixedHeight(kBarHeight);
    pnlSourceCaption->setText(kSourceCaption);
    column->addWidget(pnlSourceCaption);

    ImageEnMView1 = new ThumbnailView(pictures);
    ImageEnMView1->setObjectName(QStringLiteral("ImageEnMView1"));
    ImageEnMView1->setThumbnailSize(kThumbnailSize);
    ImageEnMView1->setThumbnailBackground(Qt::black);
    ImageEnMView1->setMultiSelection(true);
    ImageEnMView1->setMinimumHeight(0);
    column->addWidget(ImageEnMView1, 1);

    pnlActions = new GradientBar(pictures);
    pnlActions->setObjectName(QStringLiteral("pnlActions"));
    pnlActions->setFixedHeight(kBarHeight);
    imgActions = new QLabel(pnlActions);
    imgActions->setObjectName(QStringLiteral("imgActions"));
    imgActions->setPixmap(LoadSkinPicture(QStringLiteral("Builder/icon_add.png")));
    imgActions->setGeometry(kActionIconPlace);
    const auto link = [this](const QString& text, int x, const char* name, void (AlbumBuilder::*click)()) {
        LinkLabel* label = MakeLinkLabel(pnlActions, text, QPoint(x, 0), kLinkBlue, name);
        connect(label, &LinkLabel::clicked, this, click);
        return label;
    };
    LblUrlAdd = link(QStringLiteral("添加选中图片"), kAddSelectedX, "LblUrlAdd", &AlbumBuilder::LblUrlAddClick);
    SetBold(LblUrlAdd);
    RzURLLabel1 = link(QStringLiteral("添加全部图片"), kAddAllX, "RzURLLabel1", &AlbumBuilder::RzURLLabel1Click);
    LblUrlEdit = link(QStringLiteral("删除选中图片"), kRemoveSelectedX, "LblUrlEdit", &AlbumBuilder::LblUrlEditClick);
    LblUrlDel = link(QStringLiteral("删除全部图片"), kRemoveAllX, "LblUrlDel", &AlbumBuilder::LblUrlDelClick);
    for (QLabel* label : {LblUrlAdd, RzURLLabel1, LblUrlEdit, LblUrlDel}) {
        label->move(label->x(), (kBarHeight - label->height()) / 2);
    }
    column->addWidget(pnlActions);

    ImageEnMView2 = new ThumbnailView(pictures);
    ImageEnMView2->setObjectName(QStringLiteral("ImageEnMView2"));
    ImageEnMView2->setThumbnailSize(kThumbnailSize);
    ImageEnMView2->setThumbnailBackground(Qt::white);
    ImageEnMView2->setMultiSelection(true);
    ImageEnMView2->setFixedHeight(kPickedViewHeight);
    column->addWidget(ImageEnMView2);

    splitterOne->addWidget(RzShellTree1);
    splitterOne->addWidget(pictures);
    splitterOne->setStretchFactor(0, 0);
    splitterOne->setStretchFactor(1, 1);
    splitterOne->setSizes({kTreeWidth, kPicturesWidth});

    pnlBottomOne = new QWidget(pageOne);
    pnlBottomOne->setObjectName(QStringLiteral("pnlBottomOne"));
    pnlBottomOne->setGeometry(kBottomPlace);
    pnlBottomOne->setAutoFillBackground(true);
    QPalette white = pnlBottomOne->palette();
    white.setColor(QPalette::Window, Qt::white);
    pnlBottomOne->setPalette(white);

    imgCaption = new QLabel(pnlBottomOne);
    imgCaption->setObjectName(QStringLiteral("imgCaption"));
    imgCaption->setPixmap(LoadSkinPicture(QStringLiteral("Builder/icon_title.png")));
    imgCaption->setGeometry(kCaptionIconPlace);
    LblCaption = MakeTextLabel(pnlBottomOne, QStringLiteral("图片集标题："), kCaptionLabelPlace, "LblCaption");
    QPalette blue = LblCaption->palette();
    blue.setColor(QPalette::WindowText, kLinkBlue);
    LblCaption->setPalette(blue);
    SetBold(LblCaption);

    EdtCaption = new QLineEdit(QString::fromUtf8(kAlbumTitlePrompt), pnlBottomOne);
    EdtCaption->setObjectName(QStringLiteral("EdtCaption"));
    EdtCaption->setGeometry(kCaptionFieldPlace);
    EdtCaption->installEventFilter(this);

    RzBmpButton1 = MakeDialogButton(pnlBottomOne, QStringLiteral("下一步"), kNextPlace, "RzBmpButton1");
    RzBmpButton2 = MakeDialogButton(pnlBottomOne, QStringLiteral("取消"), kCancelPlace, "RzBmpButton2");

    import_ = std::make_unique<PictureImport>();
    connect(import_.get(), &PictureImport::finished, this, &AlbumBuilder::finishAdding);
    // Closing the window by any means (a button, the close button, Escape) ends a run first.
    connect(this, &QDialog::finished, this, &AlbumBuilder::stopAdding);

    connect(RzShellTree1, &FolderTree::folderChanged, this, &AlbumBuilder::RzShellTree1Change);
    connect(ImageEnMView1, &ThumbnailView::doubleClicked, this, &AlbumBuilder::ImageEnMView1DblClick);
    connect(RzBmpButton1, &PictureButton::clicked, this, &AlbumBuilder::RzBmpButton1Click);
    connect(RzBmpButton2, &PictureButton::clicked, this, &AlbumBuilder::RzBmpButton2Click);

    // The source view shows the user's pictures at once.
    RzShellTree1->selectFolder(StartFolder());
}

void AlbumBuilder::RzShellTree1Change()
{
    RunReportingErrors([this] {
        ImageEnMView1->clear();
        const QString folder = RzShellTree1->currentFolder();
        if (folder.isEmpty()) {
            return;
        }
        ImageEnMView1->fillFromFolder(folder);
        if (ImageEnMView1->count() > 0) {
            ImageEnMView1->selectOnly(0);
        }
    });
}

void AlbumBuilder::LblUrlAddClick()
{
    RunReportingErrors([this] {
        if (addingPictures()) {
            return;
        }
        const QStringList selected = ImageEnMView1->selectedFiles();
        if (!selected.isEmpty()) {
            addPictures(selected);
        }
    });
}

void AlbumBuilder::ImageEnMView1DblClick()
{
    if (!addingPictures() && !ImageEnMView1->selectedFiles().isEmpty()) {
        LblUrlAddClick();
    }
}

void AlbumBuilder::RzURLLabel1Click()
{
    RunReportingErrors([this] {
        if (addingPictures()) {
            return;
        }
        const QStringList all = ImageEnMView1->filePaths();
        if (!all.isEmpty()) {
            addPictures(all);
        }
    });
}

void AlbumBuilder::LblUrlEditClick()
{
    RunReportingErrors([this] {
        if (addingPictures()) {
            return;
        }
        const QStringList selected = ImageEnMView2->selectedFiles();
        if (!selected.isEmpty()) {
            removePictures(selected);
        }
    });
}

void AlbumBuilder::LblUrlDelClick()
{
    RunReportingErrors([this] {
        if (addingPictures()) {
            return;
        }
        const QStringList all = ImageEnMView2->filePaths();
        if (!all.isEmpty()) {
            removePictures(all);
        }
    });
}

void AlbumBuilder::EdtCaptionClick()
{
    RunReportingErrors([this] {
        if (EdtCaption->text() == QString::fromUtf8(kAlbumTitlePrompt)) {
            EdtCaption->clear();
        }
    });
}

void AlbumBuilder::RzBmpButton1Click()
{
    RunReportingErrors([this] {
        if (!addingPictures()) {
            showPage(1);
        }
    });
}

void AlbumBuilder::RzBmpButton5Click()
{
    RunReportingErrors([this] { showPage(0); });
}

void AlbumBuilder::RzBmpButton3Click()
{
    RunReportingErrors([this] {
        SaveAlbum(AlbumIndexPath, AlbumName, IsNewAlbum);
        accept();
    });
}

void AlbumBuilder::RzBmpButton2Click()
{
    RunReportingErrors([this] { reject(); });
}

bool AlbumBuilder::addingPictures() const
{
    return import_ && import_->running();
}

void AlbumBuilder::addPictures(const QStringList& sources)
{
    // Without its folder the pictures would land in the working folder.
    if (AlbumFolder.empty()) {
        throw FileWriteError(AlbumFolder);
    }
    if (import_->start(sources, AlbumFolder)) {
        setPageOneBusy(true);
    }
}

void AlbumBuilder::finishAdding(const QString& errorText)
{
    setPageOneBusy(false);
    if (errorText.isEmpty()) {
        RunReportingErrors([this] { RefreshPickedPictures(AlbumFolder); });
    } else {
        // The pictures converted before the failure stay; the picked view waits for the next
        // add or remove.
        ReportError(std::runtime_error(errorText.toStdString()));
    }
    Q_EMIT picturesAdded();
}

void AlbumBuilder::stopAdding()
{
    if (!addingPictures()) {
        return;
    }
    import_->cancel();
    // Destroying the import waits for its worker and drops its pending report; a fresh one
    // serves any later run.
    import_ = std::make_unique<PictureImport>();
    connect(import_.get(), &PictureImport::finished, this, &AlbumBuilder::finishAdding);
    finishAdding(QString());
}

void AlbumBuilder::setPageOneBusy(bool busy)
{
    RzBmpButton1->setEnabled(!busy);
    for (QLabel* label : {LblUrlAdd, RzURLLabel1, LblUrlEdit, LblUrlDel}) {
        label->setEnabled(!busy);
        label->setCursor(busy ? Qt::BusyCursor : Qt::PointingHandCursor);
    }
    if (busy) {
        setCursor(Qt::BusyCursor);
    } else {
        unsetCursor();
    }
}

void AlbumBuilder::removePictures(const QStringList& files)
{
    // Deleted at once; a file that cannot be deleted stays and shows again after the refresh.
    for (const QString& file : files) {
        QFile::remove(file);
    }
    RefreshPickedPictures(AlbumFolder);
}

void AlbumBuilder::RefreshPickedPictures(const std::string& folder)
{
    ImageEnMView2->fillFromFolder(QString::fromStdString(folder));
    infoLabel->setText(kPickedCountPrefix + QString::number(ImageEnMView2->count()));
}

} // namespace palvina
