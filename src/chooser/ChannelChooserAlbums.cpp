// The chooser's albums page: the user's own albums from the album index, and adding, editing,
// deleting and starting them.
#include "chooser/ChannelChooser.h"

#include "chooser/ChooserParts.h"
#include "chooser/rules/AlbumIndex.h"
#include "files/Folders.h"
#include "shell/ErrorReport.h"
#include "shell/Notice.h"
#include "widgets/LinkLabel.h"
#include "widgets/PictureButton.h"
#include "widgets/SkinPicture.h"

#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QPalette>
#include <QStackedWidget>
#include <QStyledItemDelegate>
#include <QTime>
#include <QTreeWidget>

#include <iterator>

namespace palvina {

namespace {

constexpr QRect kGroupPlace{1, 48, 713, 345};
constexpr QRect kListPlace{8, 20, 696, 294};
constexpr int kLinkTop = 321;
// The hidden "temp" column holds the album's name, which is its section in the album index. The
// edit, delete and start handlers read the album from here, never from the caption shown in column
// 0.
constexpr int kAlbumNameColumn = 4;
// Widths for the four visible columns only; the name column is sized on its own below.
constexpr int kColumnWidths[] = {300, 80, 130, 180};
// The "有无边框" column, whose header also carries a frame icon.
constexpr int kFrameColumn = 3;

// Odd rows get this colour and even rows white, so row 0 is white, row 1 is 240/240/230 and row 2
// is white again.
const QColor kOddRowColour(240, 240, 230);

// Asks the window for each row's background before the row is drawn.
class AlbumRowDelegate : public QStyledItemDelegate {
public:
    // The window pointer is not owned. The delegate's parent is the album list, so it goes away
    // with the list.
    AlbumRowDelegate(const ChannelChooser* window, QObject* parent)
        : QStyledItemDelegate(parent)
        , window_(window)
    {
    }

protected:
    // Qt calls this before it paints each cell.
    void initStyleOption(QStyleOptionViewItem* option, const QModelIndex& index) const override
    {
        // The base call fills the option first, including any background from the item's data. The
        // window's colour is set after it, so the alternating colour always wins.
        QStyledItemDelegate::initStyleOption(option, index);
        window_->setAlbumRowBackground(index.row(), *option);
    }

private:
    const ChannelChooser* window_;
};

} // namespace

QColor ChannelChooser::albumRowColour(int row)
{
    return row % 2 != 0 ? kOddRowColour : QColor(Qt::white);
}

void ChannelChooser::buildAlbumPage()
{
    albumPicture_ = LoadSkinPicture(QStringLiteral("Chooser/album.png"));

    albumsPage = new QWidget;
    albumsPage->setObjectName(QStringLiteral("albumsPage"));
    albumsIcon = MakePageIcon(albumsPage, QStringLiteral("Chooser/icon_myimg.png"), "albumsIcon");
    albumsInfoLabel = MakeTextLabel(
        albumsPage, QStringLiteral("我的桌面频道：此频道可将自己计算机中的像册图片增加为墙纸，在桌面上实现切换功能。"),
        QPoint(48, 10), "albumsInfoLabel");
    albumsHowToLabel = MakeTextLabel(albumsPage,
                                     QStringLiteral("方法：点击下方“添加图片集”，在弹出窗口中选择自己的图片进行添加，"
                                                    "单击“下一步”设置选项，最后“完成”-“播放”"),
                                     QPoint(48, 24), "albumsHowToLabel");
    albumsSeparator = MakePageSeparator(albumsPage, "albumsSeparator");

    albumsGroup = new QGroupBox(QStringLiteral("我的桌面图片集"), albumsPage);
    albumsGroup->setObjectName(QStringLiteral("albumsGroup"));
    albumsGroup->setGeometry(kGroupPlace);

    albumList = new QTreeWidget(albumsGroup);
    albumList->setObjectName(QStringLiteral("albumList"));
    albumList->setGeometry(kListPlace);
    // Five columns: the four that are shown, plus the album name column.
    albumList->setColumnCount(5);
    albumList->setHeaderLabels({QStringLiteral("图片集名称"), QStringLiteral("图片(张)"), QStringLiteral("创建日期"),
                                QStringLiteral("有无边框"), QStringLiteral("temp")});
    albumList->headerItem()->setIcon(kFrameColumn, LoadSkinPicture(QStringLiteral("Chooser/album_frame.png")));
    for (int column = 0; column < static_cast<int>(std::size(kColumnWidths)); ++column) {
        albumList->setColumnWidth(column, kColumnWidths[column]);
    }
    // "temp" takes the remaining width, only a few pixels: the album name it holds is for the
    // handlers, not for the eye.
    // The header keeps the last section at least as wide as it was when stretching began.
    albumList->header()->setMinimumSectionSize(1);
    // Stretching is switched off while the name column is set to 1 pixel, then switched back on.
    // The last section's floor is then 1 pixel rather than its default width.
    albumList->header()->setStretchLastSection(false);
    albumList->setColumnWidth(kAlbumNameColumn, 1);
    albumList->header()->setStretchLastSection(true);
    albumList->header()->setSectionsMovable(false);
    albumList->setRootIsDecorated(false);
    albumList->setItemsExpandable(false);
    albumList->setUniformRowHeights(true);
    albumList->setIconSize(QSize(16, 16));
    albumList->setSelectionBehavior(QAbstractItemView::SelectRows);
    albumList->setSelectionMode(QAbstractItemView::SingleSelection);
    albumList->setEditTriggers(QAbstractItemView::NoEditTriggers);
    albumList->setAllColumnsShowFocus(true);
    // Each row's background is asked of setAlbumRowBackground through this delegate.
    albumList->setItemDelegate(new AlbumRowDelegate(this, albumList));

    addAlbumLink =
        MakeLinkLabel(albumsGroup, QStringLiteral("添加图片集"), QPoint(16, kLinkTop), Qt::red, "addAlbumLink");
    connect(addAlbumLink, &LinkLabel::clicked, this, &ChannelChooser::onAddAlbumClicked);
    editAlbumLink =
        MakeLinkLabel(albumsGroup, QStringLiteral("修改图片集"), QPoint(88, kLinkTop), Qt::blue, "editAlbumLink");
    connect(editAlbumLink, &LinkLabel::clicked, this, &ChannelChooser::onEditAlbumClicked);
    deleteAlbumLink =
        MakeLinkLabel(albumsGroup, QStringLiteral("删除图片集"), QPoint(160, kLinkTop), Qt::blue, "deleteAlbumLink");
    connect(deleteAlbumLink, &LinkLabel::clicked, this, &ChannelChooser::onDeleteAlbumClicked);
    albumCountLabel =
        MakeTextLabel(albumsGroup, QStringLiteral("记录数：0"), QPoint(632, kLinkTop), "albumCountLabel");

    albumsPlayButton = MakeDialogButton(albumsPage, QStringLiteral("播放"), QPoint(578, 402), "albumsPlayButton");
    albumsCancelButton = MakeDialogButton(albumsPage, QStringLiteral("取消"), QPoint(648, 402), "albumsCancelButton");

    // The page goes in at index AlbumsPage so that showPage and the buttons line up with it.
    // buildChannelPages has already inserted the two pages before it.
    pageStack->insertWidget(AlbumsPage, albumsPage);

    // eventFilter watches this viewport. A press on an empty place clears the selection, and a
    // left double-click runs onAlbumListDoubleClicked.
    albumList->viewport()->installEventFilter(this);
    connect(albumsPlayButton, &PictureButton::clicked, this, &ChannelChooser::onAlbumsPlayClicked);
    connect(albumsCancelButton, &PictureButton::clicked, this, &ChannelChooser::onCancelClicked);
}

void ChannelChooser::refreshAlbumList()
{
    // The constructor calls fillAlbumList inside its own error wrapper; every later refresh comes
    // through here.
    RunReportingErrors([this] { fillAlbumList(); });
}

void ChannelChooser::fillAlbumList()
{
    // Read first: a failing index leaves the list and the count label as they were.
    const AlbumList albums = ReadAlbumList(albumIndexPath);
    // Clearing comes only after a successful read, so an exception from ReadAlbumList never leaves
    // an empty list behind.
    albumList->clear();
    albumCountLabel->setText(QString::fromStdString(AlbumCountText(albums.count)));
    // The label is resized to fit its new text.
    albumCountLabel->adjustSize();
    for (const AlbumRow& album : albums.rows) {
        auto* item = new QTreeWidgetItem(
            albumList, QStringList{QString::fromStdString(album.caption), QString::fromStdString(album.numbers),
                                   QString::fromStdString(album.date), QString::fromStdString(album.frameText),
                                   QString::fromStdString(album.albumName)});
        // Every row gets the same album picture in column 0.
        item->setIcon(0, albumPicture_);
    }
}

int ChannelChooser::selectedAlbumRow() const
{
    const QList<QTreeWidgetItem*> selected = albumList->selectedItems();
    // There is single selection, so at most one item is selected. All items are top level, so this
    // index is the row number, or -1 when nothing is selected.
    return selected.isEmpty() ? -1 : albumList->indexOfTopLevelItem(selected.front());
}

void ChannelChooser::setAlbumRowBackground(int row, QStyleOptionViewItem& option) const
{
    option.backgroundBrush = albumRowColour(row);
}

void ChannelChooser::onAddAlbumClicked()
{
    RunReportingErrors([this] { addAlbum(); });
}

void ChannelChooser::addAlbum()
{
    // The time is read once, so the hour, minute and second all come from the same instant.
    const QTime now = QTime::currentTime();
    AlbumBuilderRequest request;
    request.IsNewAlbum = 1;
    // The time of day names the album; a name already in use moves on to the next free second.
    request.AlbumName = NewAlbumName(albumIndexPath, now.hour(), now.minute(), now.second());
    request.AlbumFolder = AlbumFolderPath(albumIndexPath, request.AlbumName);
    request.AlbumIndexPath = albumIndexPath;
    // The folder exists from now on, whether or not the builder saves.
    EnsureFolder(request.AlbumFolder);
    // This returns only after the builder has closed. The list is then read again, whether or not
    // anything was saved.
    runAlbumBuilder(this, request);
    fillAlbumList();
}

void ChannelChooser::onEditAlbumClicked()
{
    RunReportingErrors([this] { editAlbum(); });
}

void ChannelChooser::editAlbum()
{
    const int row = selectedAlbumRow();
    if (row < 0) {
        // Nothing is selected, so nothing happens and no notice is shown.
        return;
    }
    AlbumBuilderRequest request;
    request.IsNewAlbum = 0;
    request.AlbumName = albumList->topLevelItem(row)->text(kAlbumNameColumn).toStdString();
    request.AlbumFolder = AlbumFolderPath(albumIndexPath, request.AlbumName);
    request.AlbumIndexPath = albumIndexPath;
    runAlbumBuilder(this, request);
    fillAlbumList();
}

void ChannelChooser::onDeleteAlbumClicked()
{
    RunReportingErrors([this] { deleteAlbum(); });
}

void ChannelChooser::deleteAlbum()
{
    const int row = selectedAlbumRow();
    if (row < 0) {
        return;
    }
    const QTreeWidgetItem* item = albumList->topLevelItem(row);
    const std::string album = item->text(kAlbumNameColumn).toStdString();
    // The question names the album by its caption, the text the user sees.
    const QString question = QStringLiteral("您真的要删除此相册[%1]吗？(Y/N)").arg(item->text(0));
    // confirmDelete is replaceable. By default it is a Yes/No message box, and any answer but Yes
    // leaves the index untouched.
    if (!confirmDelete(this, question)) {
        return;
    }
    // Only the index entry goes: the album's folder and pictures stay on disk.
    DeleteAlbumFromIndex(albumIndexPath, album);
    fillAlbumList();
}

void ChannelChooser::onAlbumsPlayClicked()
{
    RunReportingErrors([this] { startAlbum(); });
}

void ChannelChooser::onAlbumListDoubleClicked()
{
    RunReportingErrors([this] { startAlbum(); });
}

void ChannelChooser::startAlbum()
{
    const int row = selectedAlbumRow();
    if (row < 0) {
        // Unlike edit and delete, starting with no selection tells the user so, and the window
        // stays open.
        ShowNotice(2, "请选择上方列表中的相册名称，再单击播放！");
        return;
    }
    const std::string album = albumList->topLevelItem(row)->text(kAlbumNameColumn).toStdString();
    // The row number is written together with the album name.
    WriteAlbumStartSettings(albumIndexPath, album, row);
    // The player takes the album from the settings file; choiceAccepted stays 0.
    accept();
}

} // namespace palvina
