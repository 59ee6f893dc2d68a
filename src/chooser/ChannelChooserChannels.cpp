// The chooser's pages "nethb" and "netbz": the thumbnail lists of the channel catalogue and the
// choice of a network channel.
#include "chooser/ChannelChooser.h"

#include "chooser/ChooserParts.h"
#include "chooser/ThumbnailImage.h"
#include "chooser/rules/ChannelThumbnails.h"
#include "shell/ErrorReport.h"
#include "shell/Notice.h"
#include "widgets/PictureButton.h"

#include <QIcon>
#include <QLabel>
#include <QListWidget>
#include <QPixmap>
#include <QStackedWidget>
#include <QTimer>

namespace palvina {

namespace {

constexpr QRect kListPlace{3, 42, 710, 356};
constexpr QPoint kPlayPlace{578, 402};
constexpr QPoint kCancelPlace{648, 402};
constexpr QPoint kHeadingPlace{48, 24};

constexpr char kNoPictorialText[] = "请选择上方列表中的画报名称，再单击播放！";
constexpr char kNoWallpaperText[] = "请选择上方列表中的壁纸名称，再单击播放！";

QListWidget* MakeThumbnailList(QWidget* parent, const char* name)
{
    auto* list = new QListWidget(parent);
    list->setObjectName(QString::fromLatin1(name));
    list->setGeometry(kListPlace);
    list->setViewMode(QListView::IconMode);
    list->setIconSize(QSize(kThumbnailWidth, kThumbnailHeight));
    list->setMovement(QListView::Static);
    list->setResizeMode(QListView::Adjust);
    list->setWrapping(true);
    list->setSpacing(6);
    list->setWordWrap(true);
    list->setEditTriggers(QAbstractItemView::NoEditTriggers);
    list->setSelectionMode(QAbstractItemView::SingleSelection);
    list->setDragEnabled(false);
    return list;
}

} // namespace

void ChannelChooser::buildChannelPages()
{
    pageNetHb = new QWidget;
    pageNetHb->setObjectName(QStringLiteral("nethb"));
    imgNetHb = MakePageIcon(pageNetHb, QStringLiteral("Chooser/icon_nethb.png"), "imgNetHb");
    LblSkin = MakeTextLabel(pageNetHb,
                            QStringLiteral("网络画报：选择自己喜欢的栏目，进行“播放”。功能：选择自己喜欢的网络画报类型，"
                                           "系统会每天更新画报内容。"),
                            kHeadingPlace, "LblSkin");
    lineNetHb = MakePageSeparator(pageNetHb, "lineNetHb");
    ListViewSkin = MakeThumbnailList(pageNetHb, "ListViewSkin");
    RzBmpButton4 = MakeDialogButton(pageNetHb, QStringLiteral("播放"), kPlayPlace, "RzBmpButton4");
    RzBmpButton7 = MakeDialogButton(pageNetHb, QStringLiteral("取消"), kCancelPlace, "RzBmpButton7");

    pageNetBz = new QWidget;
    pageNetBz->setObjectName(QStringLiteral("netbz"));
    imgNetBz = MakePageIcon(pageNetBz, QStringLiteral("Chooser/icon_netbz.png"), "imgNetBz");
    LblWall = MakeTextLabel(pageNetBz,
                            QStringLiteral("网络壁纸：选择自己喜欢的壁纸，单击“播放”，即可在桌面上切换显示。"),
                            kHeadingPlace, "LblWall");
    lineNetBz = MakePageSeparator(pageNetBz, "lineNetBz");
    ListViewWall = MakeThumbnailList(pageNetBz, "ListViewWall");
    RzBmpButton5 = MakeDialogButton(pageNetBz, QStringLiteral("播放"), kPlayPlace, "RzBmpButton5");
    RzBmpButton8 = MakeDialogButton(pageNetBz, QStringLiteral("取消"), kCancelPlace, "RzBmpButton8");

    pnlPages->insertWidget(PageNetHb, pageNetHb);
    pnlPages->insertWidget(PageNetBz, pageNetBz);

    ListViewSkin->viewport()->installEventFilter(this);
    ListViewWall->viewport()->installEventFilter(this);
    connect(RzBmpButton4, &PictureButton::clicked, this, &ChannelChooser::RzBmpButton4Click);
    connect(RzBmpButton5, &PictureButton::clicked, this, &ChannelChooser::RzBmpButton5Click);
    connect(RzBmpButton7, &PictureButton::clicked, this, &ChannelChooser::RzBmpButton7Click);
    connect(RzBmpButton8, &PictureButton::clicked, this, &ChannelChooser::RzBmpButton7Click);
}

void ChannelChooser::TimerClassTimer()
{
    RunReportingErrors([this] { fillThumbnailLists(); });
}

void ChannelChooser::fillThumbnailLists()
{
    TimerClass->stop();  // the lists are filled once per chooser
    // An error in the pictorials ends the filling there: the wallpapers stay empty as well.
    fillThumbnailList("Illustrated", ListViewSkin);
    fillThumbnailList("Wallpaper", ListViewWall);
}

void ChannelChooser::fillThumbnailList(const char* section, QListWidget* list)
{
    const int count = ReadCatalogueCount(CataloguePath, section);
    for (int n = 0; n < count; ++n) {
        const CatalogueEntry entry = ReadCatalogueEntry(CataloguePath, section, n);
        const QImage thumbnail = ListThumbnail(MakeChannelThumbnail(ImageSkin, entry.thumbnailPath));
        // The row of an entry is its number in the catalogue.
        new QListWidgetItem(QIcon(QPixmap::fromImage(thumbnail)), QString::fromStdString(entry.caption), list);
    }
}

void ChannelChooser::chooseChannel(QListWidget* list, int channelClass, const char* nothingSelectedText)
{
    const QList<QListWidgetItem*> selected = list->selectedItems();
    if (selected.isEmpty()) {
        ShowNotice(2, nothingSelectedText);
        return;
    }
    ChosenClass = channelClass;
    ChosenIndex = list->row(selected.front());
    Accepted = 1;
    accept();
}

void ChannelChooser::RzBmpButton4Click()
{
    RunReportingErrors([this] { chooseChannel(ListViewSkin, 0, kNoPictorialText); });
}

void ChannelChooser::RzBmpButton5Click()
{
    RunReportingErrors([this] { chooseChannel(ListViewWall, 1, kNoWallpaperText); });
}

void ChannelChooser::ListViewSkinDblClick()
{
    RunReportingErrors([this] {
        if (!ListViewSkin->selectedItems().isEmpty()) {
            chooseChannel(ListViewSkin, 0, kNoPictorialText);
        }
    });
}

void ChannelChooser::ListViewWallDblClick()
{
    RunReportingErrors([this] {
        if (!ListViewWall->selectedItems().isEmpty()) {
            chooseChannel(ListViewWall, 1, kNoWallpaperText);
        }
    });
}

} // namespace palvina
