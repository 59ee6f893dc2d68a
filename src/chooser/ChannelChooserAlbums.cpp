// The chooser's page "myimg": the user's own albums from the album index, and adding, editing,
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
constexpr int kAlbumNameColumn = 4;
constexpr int kColumnWidths[] = {300, 80, 130, 180};
constexpr int kFrameColumn = 3;

const QColor kOddRowColour(240, 240, 230);

// Asks the window for each row's background before the row is drawn.
class AlbumRowDelegate : public QStyledItemDelegate {
public:
    AlbumRowDelegate(const ChannelChooser* window, QObject* parent)
        : QStyledItemDelegate(parent)
        , window_(window)
    {
    }

protected:
    void initStyleOption(QStyleOptionViewItem* option, const QModelIndex& index) const override
    {
        QStyledItemDelegate::initStyleOption(option, index);
        window_->ListViewSetCustomDrawItem(index.row(), *option);
    }

private:
    const ChannelChooser* window_;
};

} // namespace

QColor ChannelChooser::AlbumRowColour(int row)
{
    return row % 2 != 0 ? kOddRowColour : QColor(Qt::white);
}

void ChannelChooser::buildAlbumPage()
{
    albumPicture_ = LoadSkinPicture(QStringLiteral("Chooser/album.png"));

    pageMyImg = new QWidget;
    pageMyImg->setObjectName(QStringLiteral("myimg"));
    imgMyImg = MakePageIcon(pageMyImg, QStringLiteral("Chooser/icon_myimg.png"), "imgMyImg");
    LblMyImg = MakeTextLabel(
        pageMyImg, QStringLiteral("我的桌面频道：此频道可将自己计算机中的像册图片增加为墙纸，在桌面上实现切换功能。"),
        QPoint(48, 10), "LblMyImg");
    LblMyImgHow = MakeTextLabel(pageMyImg,
                                QStringLiteral("方法：点击下方“添加图片集”，在弹出窗口中选择自己的图片进行添加，"
                                               "单击“下一步”设置选项，最后“完成”-“播放”"),
                                QPoint(48, 24), "LblMyImgHow");
    lineMyImg = MakePageSeparator(pageMyImg, "lineMyImg");

    GroupBoxSet = new QGroupBox(QStringLiteral("我的桌面图片集"), pageMyImg);
    GroupBoxSet->setObjectName(QStringLiteral("GroupBoxSet"));
    GroupBoxSet->setGeometry(kGroupPlace);

    ListViewSet = new QTreeWidget(GroupBoxSet);
    ListViewSet->setObjectName(QStringLiteral("ListViewSet"));
    ListViewSet->setGeometry(kListPlace);
    ListViewSet->setColumnCount(5);
    ListViewSet->setHeaderLabels({QStringLiteral("图片集名称"), QStringLiteral("图片(张)"), QStringLiteral("创建日期"),
                                  QStringLiteral("有无边框"), QStringLiteral("temp")});
    ListViewSet->headerItem()->setIcon(kFrameColumn, LoadSkinPicture(QStringLiteral("Chooser/album_frame.png")));
    for (int column = 0; column < static_cast<int>(std::size(kColumnWidths)); ++column) {
        ListViewSet->setColumnWidth(column, kColumnWidths[column]);
    }
    // "temp" takes the remaining width, only a few pixels: the album name it holds is for the
    // handlers, not for the eye.
    // The header keeps the last section at least as wide as it was when stretching began.
    ListViewSet->header()->setMinimumSectionSize(1);
    ListViewSet->header()->setStretchLastSection(false);
    ListViewSet->setColumnWidth(kAlbumNameColumn, 1);
    ListViewSet->header()->setStretchLastSection(true);
    ListViewSet->header()->setSectionsMovable(false);
    ListViewSet->setRootIsDecorated(false);
    ListViewSet->setItemsExpandable(false);
    ListViewSet->setUniformRowHeights(true);
    ListViewSet->setIconSize(QSize(16, 16));
    ListViewSet->setSelectionBehavior(QAbstractItemView::SelectRows);
    ListViewSet->setSelectionMode(QAbstractItemView::SingleSelection);
    ListViewSet->setEditTriggers(QAbstractItemView::NoEditTriggers);
    ListViewSet->setAllColumnsShowFocus(true);
    ListViewSet->setItemDelegate(new AlbumRowDelegate(this, ListViewSet));

    LblUrlAdd = MakeLinkLabel(GroupBoxSet, QStringLiteral("添加图片集"), QPoint(16, kLinkTop), Qt::red, "LblUrlAdd");
    connect(LblUrlAdd, &LinkLabel::clicked, this, &ChannelChooser::LblUrlAddClick);
    LblUrlEdit = MakeLinkLabel(GroupBoxSet, QStringLiteral("修改图片集"), QPoint(88, kLinkTop), Qt::blue, "LblUrlEdit");
    connect(LblUrlEdit, &LinkLabel::clicked, this, &ChannelChooser::LblUrlEditClick);
    LblUrlDel = MakeLinkLabel(GroupBoxSet, QStringLiteral("删除图片集"), QPoint(160, kLinkTop), Qt::blue, "LblUrlDel");
    connect(LblUrlDel, &LinkLabel::clicked, this, &ChannelChooser::LblUrlDelClick);
    LblMyImgCount = MakeTextLabel(GroupBoxSet, QStringLiteral("记录数：0"), QPoint(632, kLinkTop), "LblMyImgCount");

    RzBmpButton1 = MakeDialogButton(pageMyImg, QStringLiteral("播放"), QPoint(578, 402), "RzBmpButton1");
    RzBmpButton2 = MakeDialogButton(pageMyImg, QStringLiteral("取消"), QPoint(648, 402), "RzBmpButton2");

    pnlPages->insertWidget(PageMyImg, pageMyImg);

    ListViewSet->viewport()->installEventFilter(this);
    connect(RzBmpButton1, &PictureButton::clicked, this, &ChannelChooser::RzBmpButton1Click);
    connect(RzBmpButton2, &PictureButton::clicked, this, &ChannelChooser::RzBmpButton7Click);
}

void ChannelChooser::FillAlbumList()
{
    RunReportingErrors([this] { fillAlbumList(); });
}

void ChannelChooser::fillAlbumList()
{
    // Read first: a failing index leaves the list and the count label as they were.
    const AlbumList albums = ReadAlbumList(AlbumIndexPath);
    ListViewSet->clear();
    LblMyImgCount->setText(QString::fromStdString(AlbumCountText(albums.count)));
    LblMyImgCount->adjustSize();
    for (const AlbumRow& album : albums.rows) {
        auto* item = new QTreeWidgetItem(
            ListViewSet, QStringList{QString::fromStdString(album.caption), QString::fromStdString(album.numbers),
                                     QString::fromStdString(album.date), QString::fromStdString(album.frameText),
                                     QString::fromStdString(album.albumName)});
        item->setIcon(0, albumPicture_);
    }
}

int ChannelChooser::selectedAlbumRow() const
{
    const QList<QTreeWidgetItem*> selected = ListViewSet->selectedItems();
    return selected.isEmpty() ? -1 : ListViewSet->indexOfTopLevelItem(selected.front());
}

void ChannelChooser::ListViewSetCustomDrawItem(int row, QStyleOptionViewItem& option) const
{
    option.backgroundBrush = AlbumRowColour(row);
}

void ChannelChooser::LblUrlAddClick()
{
    RunReportingErrors([this] { addAlbum(); });
}

void ChannelChooser::addAlbum()
{
    const QTime now = QTime::currentTime();
    AlbumBuilderRequest request;
    request.IsNewAlbum = 1;
    // The time of day names the album; a name already in use moves on to the next free second.
    request.AlbumName = NewAlbumName(AlbumIndexPath, now.hour(), now.minute(), now.second());
    request.AlbumFolder = AlbumFolderPath(AlbumIndexPath, request.AlbumName);
    request.AlbumIndexPath = AlbumIndexPath;
    // The folder exists from now on, whether or not the builder saves.
    EnsureFolder(request.AlbumFolder);
    runAlbumBuilder(this, request);
    fillAlbumList();
}

void ChannelChooser::LblUrlEditClick()
{
    RunReportingErrors([this] { editAlbum(); });
}

void ChannelChooser::editAlbum()
{
    const int row = selectedAlbumRow();
    if (row < 0) {
        return;
    }
    AlbumBuilderRequest request;
    request.IsNewAlbum = 0;
    request.AlbumName = ListViewSet->topLevelItem(row)->text(kAlbumNameColumn).toStdString();
    request.AlbumFolder = AlbumFolderPath(AlbumIndexPath, request.AlbumName);
    request.AlbumIndexPath = AlbumIndexPath;
    runAlbumBuilder(this, request);
    fillAlbumList();
}

void ChannelChooser::LblUrlDelClick()
{
    RunReportingErrors([this] { deleteAlbum(); });
}

void ChannelChooser::deleteAlbum()
{
    const int row = selectedAlbumRow();
    if (row < 0) {
        return;
    }
    const QTreeWidgetItem* item = ListViewSet->topLevelItem(row);
    const std::string album = item->text(kAlbumNameColumn).toStdString();
    const QString question = QStringLiteral("您真的要删除此相册[%1]吗？(Y/N)").arg(item->text(0));
    if (!confirmDelete(this, question)) {
        return;
    }
    // Only the index entry goes: the album's folder and pictures stay on disk.
    DeleteAlbumFromIndex(AlbumIndexPath, album);
    fillAlbumList();
}

void ChannelChooser::RzBmpButton1Click()
{
    RunReportingErrors([this] { startAlbum(); });
}

void ChannelChooser::ListViewSetDblClick()
{
    RunReportingErrors([this] { startAlbum(); });
}

void ChannelChooser::startAlbum()
{
    const int row = selectedAlbumRow();
    if (row < 0) {
        ShowNotice(2, "请选择上方列表中的相册名称，再单击播放！");
        return;
    }
    const std::string album = ListViewSet->topLevelItem(row)->text(kAlbumNameColumn).toStdString();
    WriteAlbumStartSettings(AlbumIndexPath, album, row);
    // The player takes the album from the settings file; Accepted stays 0.
    accept();
}

} // namespace palvina
