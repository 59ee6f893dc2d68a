// The pictures page of the album builder: the folder tree and the source pictures, adding pictures
// to the album (converted on a worker thread), removing them, and the album's title.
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
// The starting widths add up to the page: 200 for the tree, 5 for the handle and 510 for the
// pictures column make 715, the width of kSplitterPlace.
constexpr int kTreeWidth = 200;
constexpr int kPicturesWidth = 510;
constexpr int kBarHeight = 24;
// The picked view has a fixed height; the source view takes what is left of the column. At the
// starting size that is 392 - 24 - 24 - 111 = 233 pixels.
constexpr int kPickedViewHeight = 111;
constexpr QSize kThumbnailSize{115, 90};

// Positions inside the action bar: the two add links sit at the left and the two remove links at
// the right. buildActionBar centres each link vertically in the bar's kBarHeight.
constexpr QRect kActionIconPlace{4, 4, 16, 16};
constexpr int kAddSelectedX = 26;
constexpr int kAddAllX = 118;
constexpr int kRemoveSelectedX = 336;
constexpr int kRemoveAllX = 424;

// The bottom bar starts at y 392, where kSplitterPlace ends, so the splitter and the bar share the
// page without overlapping.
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
    // Resized after the font change so the label's height fits the bold text. buildActionBar reads
    // that height to centre the link.
    label->adjustSize();
}

// Where the folder tree starts: the user's pictures folder, else the home folder.
QString StartFolder()
{
    const QString pictures = QStandardPaths::writableLocation(QStandardPaths::PicturesLocation);
    // writableLocation may return an empty string, or a path that does not exist yet; either case
    // falls back to the home folder.
    if (!pictures.isEmpty() && QDir(pictures).exists()) {
        return pictures;
    }
    return QDir::homePath();
}

// One of the column's two picture views: thumbnails on `background`, several selectable.
ThumbnailView* MakePicturesView(QWidget* parent, const char* name, const QColor& background)
{
    auto* view = new ThumbnailView(parent);
    view->setObjectName(QString::fromLatin1(name));
    view->setThumbnailSize(kThumbnailSize);
    view->setThumbnailBackground(background);
    view->setMultiSelection(true);
    return view;
}

} // namespace

// Inserted at index 0, ahead of the options page at index 1; showPage(0) and showPage(1) rely on
// that order.
void AlbumBuilder::buildPicturesPage()
{
    picturesPage = new QWidget;
    picturesPage->setObjectName(QStringLiteral("picturesPage"));
    wizardPages->insertWidget(0, picturesPage);

    picturesSplitter = new QSplitter(Qt::Horizontal, picturesPage);
    picturesSplitter->setObjectName(QStringLiteral("picturesSplitter"));
    picturesSplitter->setHandleWidth(kSplitterHandleWidth);
    picturesSplitter->setChildrenCollapsible(false);
    picturesSplitter->setGeometry(kSplitterPlace);

    folderTree = new FolderTree(picturesSplitter);
    folderTree->setObjectName(QStringLiteral("folderTree"));
    // Builds the column before the connections below, because it sets sourceView, actionBar and
    // pickedView, which are used there.
    QWidget* pictures = buildPicturesColumn(picturesSplitter);
    picturesSplitter->addWidget(folderTree);
    picturesSplitter->addWidget(pictures);
    // Only the pictures column grows when the window is resized; the tree keeps its width.
    picturesSplitter->setStretchFactor(0, 0);
    picturesSplitter->setStretchFactor(1, 1);
    picturesSplitter->setSizes({kTreeWidth, kPicturesWidth});

    // Must come before the connections to nextButton and picturesCancelButton, which it creates.
    buildPicturesBottomBar();

    import_ = std::make_unique<PictureImport>();
    // finishAdding runs for every run that ends, whether it succeeds or fails. stopAdding repeats
    // this connection on each replacement import.
    connect(import_.get(), &PictureImport::finished, this, &AlbumBuilder::finishAdding);
    // Closing the window by any means (a button, the close button, Escape) ends a run first.
    connect(this, &QDialog::finished, this, &AlbumBuilder::stopAdding);

    connect(folderTree, &FolderTree::folderChanged, this, &AlbumBuilder::onFolderChanged);
    connect(sourceView, &ThumbnailView::doubleClicked, this, &AlbumBuilder::onSourceDoubleClicked);
    connect(nextButton, &PictureButton::clicked, this, &AlbumBuilder::onNextClicked);
    connect(picturesCancelButton, &PictureButton::clicked, this, &AlbumBuilder::onCancelClicked);

    // The source view shows the user's pictures at once.
    folderTree->selectFolder(StartFolder());
}

QWidget* AlbumBuilder::buildPicturesColumn(QWidget* parent)
{
    auto* pictures = new QWidget(parent);
    pictures->setObjectName(QStringLiteral("picturesColumn"));
    auto* column = new QVBoxLayout(pictures);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);

    sourceCaptionBar = new GradientBar(pictures);
    sourceCaptionBar->setObjectName(QStringLiteral("sourceCaptionBar"));
    sourceCaptionBar->setFixedHeight(kBarHeight);
    sourceCaptionBar->setText(kSourceCaption);
    column->addWidget(sourceCaptionBar);

    sourceView = MakePicturesView(pictures, "sourceView", Qt::black);
    // A minimum height of 0 lets the source view give up height first, so the two fixed-height
    // bars and the picked view keep their size.
    sourceView->setMinimumHeight(0);
    column->addWidget(sourceView, 1);

    buildActionBar(pictures);
    column->addWidget(actionBar);

    pickedView = MakePicturesView(pictures, "pickedView", Qt::white);
    pickedView->setFixedHeight(kPickedViewHeight);
    column->addWidget(pickedView);
    return pictures;
}

void AlbumBuilder::buildActionBar(QWidget* parent)
{
    actionBar = new GradientBar(parent);
    actionBar->setObjectName(QStringLiteral("actionBar"));
    actionBar->setFixedHeight(kBarHeight);
    actionIcon = new QLabel(actionBar);
    actionIcon->setObjectName(QStringLiteral("actionIcon"));
    actionIcon->setPixmap(LoadSkinPicture(QStringLiteral("Builder/icon_add.png")));
    actionIcon->setGeometry(kActionIconPlace);
    // Makes a link at x on the action bar and connects its click to the given handler. It returns
    // the label so the caller can keep it in a member.
    const auto link = [this](const QString& text, int x, const char* name, void (AlbumBuilder::*click)()) {
        LinkLabel* label = MakeLinkLabel(actionBar, text, QPoint(x, 0), kLinkBlue, name);
        connect(label, &LinkLabel::clicked, this, click);
        return label;
    };
    addSelectedLink =
        link(QStringLiteral("添加选中图片"), kAddSelectedX, "addSelectedLink", &AlbumBuilder::onAddSelectedClicked);
    SetBold(addSelectedLink);
    addAllLink = link(QStringLiteral("添加全部图片"), kAddAllX, "addAllLink", &AlbumBuilder::onAddAllClicked);
    removeSelectedLink = link(QStringLiteral("删除选中图片"), kRemoveSelectedX, "removeSelectedLink",
                              &AlbumBuilder::onRemoveSelectedClicked);
    removeAllLink = link(QStringLiteral("删除全部图片"), kRemoveAllX, "removeAllLink", &AlbumBuilder::onRemoveAllClicked);
    for (QLabel* label : {addSelectedLink, addAllLink, removeSelectedLink, removeAllLink}) {
        // Centres each link in the 24-pixel bar. For a label 16 pixels high, y = (24 - 16) / 2 =
        // 4; an odd difference is rounded down.
        label->move(label->x(), (kBarHeight - label->height()) / 2);
    }
}

void AlbumBuilder::buildPicturesBottomBar()
{
    picturesBottomBar = new QWidget(picturesPage);
    picturesBottomBar->setObjectName(QStringLiteral("picturesBottomBar"));
    picturesBottomBar->setGeometry(kBottomPlace);
    picturesBottomBar->setAutoFillBackground(true);
    QPalette white = picturesBottomBar->palette();
    white.setColor(QPalette::Window, Qt::white);
    picturesBottomBar->setPalette(white);

    captionIcon = new QLabel(picturesBottomBar);
    captionIcon->setObjectName(QStringLiteral("captionIcon"));
    captionIcon->setPixmap(LoadSkinPicture(QStringLiteral("Builder/icon_title.png")));
    captionIcon->setGeometry(kCaptionIconPlace);
    captionLabel = MakeTextLabel(picturesBottomBar, QStringLiteral("图片集标题："), kCaptionLabelPlace, "captionLabel");
    QPalette blue = captionLabel->palette();
    blue.setColor(QPalette::WindowText, kLinkBlue);
    captionLabel->setPalette(blue);
    SetBold(captionLabel);

    // The field starts with the prompt text. The dialog filters the field's events, and
    // onCaptionClicked clears the prompt only while it is unchanged.
    captionEdit = new QLineEdit(QString::fromUtf8(kAlbumTitlePrompt), picturesBottomBar);
    captionEdit->setObjectName(QStringLiteral("captionEdit"));
    captionEdit->setGeometry(kCaptionFieldPlace);
    captionEdit->installEventFilter(this);

    nextButton = MakeDialogButton(picturesBottomBar, QStringLiteral("下一步"), kNextPlace, "nextButton");
    picturesCancelButton =
        MakeDialogButton(picturesBottomBar, QStringLiteral("取消"), kCancelPlace, "picturesCancelButton");
}

void AlbumBuilder::onFolderChanged()
{
    RunReportingErrors([this] {
        // Cleared first, so an empty current folder leaves the view empty rather than still
        // showing the previous folder's pictures.
        sourceView->clear();
        const QString folder = folderTree->currentFolder();
        if (folder.isEmpty()) {
            return;
        }
        sourceView->fillFromFolder(folder);
        if (sourceView->count() > 0) {
            // Selecting the first thumbnail means that "add selected" works at once, without the
            // user picking a picture first.
            sourceView->selectOnly(0);
        }
    });
}

void AlbumBuilder::onAddSelectedClicked()
{
    RunReportingErrors([this] {
        // No second run starts while one is converting; the click is ignored rather than queued.
        if (addingPictures()) {
            return;
        }
        const QStringList selected = sourceView->selectedFiles();
        if (!selected.isEmpty()) {
            addPictures(selected);
        }
    });
}

void AlbumBuilder::onSourceDoubleClicked()
{
    // Checked here as well as in onAddSelectedClicked, so a double-click with nothing selected
    // does nothing.
    if (!addingPictures() && !sourceView->selectedFiles().isEmpty()) {
        onAddSelectedClicked();
    }
}

void AlbumBuilder::onAddAllClicked()
{
    RunReportingErrors([this] {
        if (addingPictures()) {
            return;
        }
        const QStringList all = sourceView->filePaths();
        if (!all.isEmpty()) {
            addPictures(all);
        }
    });
}

void AlbumBuilder::onRemoveSelectedClicked()
{
    RunReportingErrors([this] {
        // Removal is blocked during a run because the picked view lists albumFolder, which is the
        // folder the import writes into.
        if (addingPictures()) {
            return;
        }
        const QStringList selected = pickedView->selectedFiles();
        if (!selected.isEmpty()) {
            removePictures(selected);
        }
    });
}

void AlbumBuilder::onRemoveAllClicked()
{
    RunReportingErrors([this] {
        if (addingPictures()) {
            return;
        }
        const QStringList all = pickedView->filePaths();
        if (!all.isEmpty()) {
            removePictures(all);
        }
    });
}

void AlbumBuilder::onCaptionClicked()
{
    RunReportingErrors([this] {
        // A title the user has typed is kept; only the untouched prompt is cleared.
        if (captionEdit->text() == QString::fromUtf8(kAlbumTitlePrompt)) {
            captionEdit->clear();
        }
    });
}

void AlbumBuilder::onNextClicked()
{
    RunReportingErrors([this] {
        if (!addingPictures()) {
            // Page 1 is the options page. While pictures are still being added, Next stays on this
            // page.
            showPage(1);
        }
    });
}

void AlbumBuilder::onBackClicked()
{
    RunReportingErrors([this] { showPage(0); });
}

void AlbumBuilder::onSaveClicked()
{
    RunReportingErrors([this] {
        // If saveAlbum throws, accept is never reached, so the dialog stays open on the options
        // page.
        saveAlbum(albumIndexPath, albumName, isNewAlbum);
        accept();
    });
}

void AlbumBuilder::onCancelClicked()
{
    RunReportingErrors([this] { reject(); });
}

bool AlbumBuilder::addingPictures() const
{
    // import_ can be null before buildPicturesPage has run.
    return import_ && import_->running();
}

void AlbumBuilder::addPictures(const QStringList& sources)
{
    // Without its folder the pictures would land in the working folder.
    if (albumFolder.empty()) {
        // addPictures throws, so its callers reach it only inside RunReportingErrors, which
        // handles the error.
        throw FileWriteError(albumFolder);
    }
    // If start returns false, the page is not marked busy and no finished report is awaited.
    if (import_->start(sources, albumFolder)) {
        setPicturesPageBusy(true);
    }
}

void AlbumBuilder::finishAdding(const QString& errorText)
{
    // Both outcomes free the page first; picturesAdded is emitted after a failure too.
    setPicturesPageBusy(false);
    if (errorText.isEmpty()) {
        RunReportingErrors([this] { refreshPickedPictures(albumFolder); });
    } else {
        // The pictures converted before the failure stay; the picked view waits for the next
        // add or remove.
        ReportError(std::runtime_error(errorText.toStdString()));
    }
    // Also emitted after stopAdding, which passes an empty error text.
    Q_EMIT picturesAdded();
}

void AlbumBuilder::stopAdding()
{
    if (!addingPictures()) {
        return;
    }
    // Runs from QDialog::finished, so closing the dialog in any way stops a running conversion.
    import_->cancel();
    // Destroying the import waits for its worker and drops its pending report; a fresh one
    // serves any later run.
    import_ = std::make_unique<PictureImport>();
    connect(import_.get(), &PictureImport::finished, this, &AlbumBuilder::finishAdding);
    // The empty error text takes the success path, so the picked view lists the pictures converted
    // before the cancel.
    finishAdding(QString());
}

void AlbumBuilder::setPicturesPageBusy(bool busy)
{
    // Only Next and the four links are disabled; Cancel stays usable, and closing the dialog then
    // ends the run through stopAdding.
    nextButton->setEnabled(!busy);
    for (QLabel* label : {addSelectedLink, addAllLink, removeSelectedLink, removeAllLink}) {
        label->setEnabled(!busy);
        label->setCursor(busy ? Qt::BusyCursor : Qt::PointingHandCursor);
    }
    if (busy) {
        // The busy cursor is set on the whole dialog; unsetCursor returns it to the parent's
        // cursor.
        setCursor(Qt::BusyCursor);
    } else {
        unsetCursor();
    }
}

void AlbumBuilder::removePictures(const QStringList& files)
{
    // Deleted at once; a file that cannot be deleted stays and shows again after the refresh.
    for (const QString& file : files) {
        // The result of remove is ignored here; the refresh below shows which files remain.
        QFile::remove(file);
    }
    refreshPickedPictures(albumFolder);
}

void AlbumBuilder::refreshPickedPictures(const std::string& folder)
{
    // The view is refilled from the folder rather than edited in place, so it shows what is
    // actually on disk.
    pickedView->fillFromFolder(QString::fromStdString(folder));
    // The label shows the prefix followed by the number of thumbnails now in the picked view; for
    // three pictures the number is 3.
    infoLabel->setText(kPickedCountPrefix + QString::number(pickedView->count()));
}

} // namespace palvina
