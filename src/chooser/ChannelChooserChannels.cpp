// The chooser's pictorials and wallpapers pages: the thumbnail lists of the channel catalogue
// and the choice of a network channel.
#include "chooser/ChannelChooser.h"

#include "chooser/ChooserParts.h"
#include "chooser/ThumbnailIcons.h"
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

#include <memory>
#include <string>
#include <vector>

namespace palvina {

namespace {

// The list starts at y = 42, just under the separator at y = 40 (2 pixels high, same x and width),
// and ends at 42 + 356 = 398, above the buttons at y = 402.
constexpr QRect kListPlace{3, 42, 710, 356};
// Play and Cancel share one row, 70 pixels apart.
constexpr QPoint kPlayPlace{578, 402};
constexpr QPoint kCancelPlace{648, 402};
constexpr QPoint kHeadingPlace{48, 24};

// Thumbnails a list holds at most (about 24 KB each); the rest are made again when shown.
constexpr int kHeldThumbnails = 120;

// Notices that chooseChannel shows when Play is pressed with no row selected in the matching list.
constexpr char kNoPictorialText[] = "请选择上方列表中的画报名称，再单击播放！";
constexpr char kNoWallpaperText[] = "请选择上方列表中的壁纸名称，再单击播放！";

// Makes an icon-mode list of wrapped thumbnails that never moves, edits or drags its items and
// allows one selection, so chooseChannel's first selected item is the only one; the icon size
// matches the size ThumbnailIcons gives its blanks and pictures.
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

// Builds both pages with the same layout and puts them in the page stack at their page indices;
// the pages are made without a parent, and the stack takes them on insertion.
void ChannelChooser::buildChannelPages()
{
    pictorialsPage = new QWidget;
    pictorialsPage->setObjectName(QStringLiteral("pictorialsPage"));
    pictorialsIcon = MakePageIcon(pictorialsPage, QStringLiteral("Chooser/icon_nethb.png"), "pictorialsIcon");
    pictorialsInfoLabel =
        MakeTextLabel(pictorialsPage,
                      QStringLiteral("网络画报：选择自己喜欢的栏目，进行“播放”。功能：选择自己喜欢的网络画报类型，"
                                     "系统会每天更新画报内容。"),
                      kHeadingPlace, "pictorialsInfoLabel");
    pictorialsSeparator = MakePageSeparator(pictorialsPage, "pictorialsSeparator");
    pictorialList = MakeThumbnailList(pictorialsPage, "pictorialList");
    pictorialsPlayButton =
        MakeDialogButton(pictorialsPage, QStringLiteral("播放"), kPlayPlace, "pictorialsPlayButton");
    pictorialsCancelButton =
        MakeDialogButton(pictorialsPage, QStringLiteral("取消"), kCancelPlace, "pictorialsCancelButton");

    wallpapersPage = new QWidget;
    wallpapersPage->setObjectName(QStringLiteral("wallpapersPage"));
    wallpapersIcon = MakePageIcon(wallpapersPage, QStringLiteral("Chooser/icon_netbz.png"), "wallpapersIcon");
    wallpapersInfoLabel =
        MakeTextLabel(wallpapersPage, QStringLiteral("网络壁纸：选择自己喜欢的壁纸，单击“播放”，即可在桌面上切换显示。"),
                      kHeadingPlace, "wallpapersInfoLabel");
    wallpapersSeparator = MakePageSeparator(wallpapersPage, "wallpapersSeparator");
    wallpaperList = MakeThumbnailList(wallpapersPage, "wallpaperList");
    wallpapersPlayButton =
        MakeDialogButton(wallpapersPage, QStringLiteral("播放"), kPlayPlace, "wallpapersPlayButton");
    wallpapersCancelButton =
        MakeDialogButton(wallpapersPage, QStringLiteral("取消"), kCancelPlace, "wallpapersCancelButton");

    pageStack->insertWidget(PictorialsPage, pictorialsPage);
    pageStack->insertWidget(WallpapersPage, wallpapersPage);

    // The chooser also filters the viewport events of both lists; ThumbnailIcons adds its own
    // filter on the same viewports when the lists are filled.
    pictorialList->viewport()->installEventFilter(this);
    wallpaperList->viewport()->installEventFilter(this);
    connect(pictorialsPlayButton, &PictureButton::clicked, this, &ChannelChooser::onPictorialsPlayClicked);
    connect(wallpapersPlayButton, &PictureButton::clicked, this, &ChannelChooser::onWallpapersPlayClicked);
    // Both Cancel buttons share one slot.
    connect(pictorialsCancelButton, &PictureButton::clicked, this, &ChannelChooser::onCancelClicked);
    connect(wallpapersCancelButton, &PictureButton::clicked, this, &ChannelChooser::onCancelClicked);
}

void ChannelChooser::onThumbnailTimer()
{
    // The filling runs inside RunReportingErrors, which the exceptions of catalogue reading and
    // thumbnail making reach.
    RunReportingErrors([this] { fillThumbnailLists(); });
}

void ChannelChooser::fillThumbnailLists()
{
    // Stopped before any filling, so a filling that throws is not started again by a later tick.
    thumbnailTimer->stop();  // the lists are filled once per chooser
    // An error in the pictorials ends the filling there: the wallpapers stay empty as well.
    fillThumbnailList("Illustrated", pictorialList);
    fillThumbnailList("Wallpaper", wallpaperList);
}

void ChannelChooser::fillThumbnailList(const char* section, QListWidget* list)
{
    // Each list reads the catalogue itself, with its own section: "Illustrated" for pictorials,
    // "Wallpaper" for wallpapers.
    const CatalogueFile catalogue = ReadCatalogue(cataloguePath);
    const int count = ReadCatalogueCount(catalogue, section);
    // Every thumbnail is made once here, so that a broken one ends the filling at its entry;
    // only the first rows keep theirs, the others get it again when they come into view.
    auto paths = std::make_shared<std::vector<std::string>>();
    // The ThumbnailIcons is a child of the list and lives as long as it; its maker shares `paths`
    // with this loop, so row n later finds the thumbnail path pushed here for entry n, and reaches
    // thumbnailBackdrop through `this`.
    auto* icons = new ThumbnailIcons(list, QSize(kThumbnailWidth, kThumbnailHeight), kHeldThumbnails,
                                     [this, paths](int row) {
                                         return ListThumbnail(MakeChannelThumbnail(thumbnailBackdrop, (*paths)[row]));
                                     });
    for (int n = 0; n < count; ++n) {
        const CatalogueEntry entry = ReadCatalogueEntry(catalogue, section, n);
        // With 300 entries, all 300 thumbnails are made here, rows 0 to 119 keep theirs, and rows
        // 120 to 299 start with the blank.
        const QImage thumbnail = ListThumbnail(MakeChannelThumbnail(thumbnailBackdrop, entry.thumbnailPath));
        paths->push_back(entry.thumbnailPath);
        // The row of an entry is its number in the catalogue.
        new QListWidgetItem(icons->blank(), QString::fromStdString(entry.caption), list);
        // setPicture comes after the item exists, since it finds the row through the list and
        // ignores a row with no item.
        if (n < kHeldThumbnails) {
            icons->setPicture(n, thumbnail);
        }
    }
}

// Records the selected row of `list` under `channelClass` (0 for pictorials, 1 for wallpapers in
// the callers) and accepts the chooser; with no selection it shows the notice and leaves the
// chooser open.
void ChannelChooser::chooseChannel(QListWidget* list, int channelClass, const char* nothingSelectedText)
{
    const QList<QListWidgetItem*> selected = list->selectedItems();
    if (selected.isEmpty()) {
        ShowNotice(2, nothingSelectedText);
        return;
    }
    chosenClass = channelClass;
    // The row is the entry's number in its catalogue section, since the rows were added in
    // catalogue order.
    chosenIndex = list->row(selected.front());
    choiceAccepted = 1;
    accept();
}

void ChannelChooser::onPictorialsPlayClicked()
{
    RunReportingErrors([this] { chooseChannel(pictorialList, 0, kNoPictorialText); });
}

void ChannelChooser::onWallpapersPlayClicked()
{
    RunReportingErrors([this] { chooseChannel(wallpaperList, 1, kNoWallpaperText); });
}

// A double click with nothing selected does nothing, rather than showing the notice that Play
// gives.
void ChannelChooser::onPictorialListDoubleClicked()
{
    RunReportingErrors([this] {
        if (!pictorialList->selectedItems().isEmpty()) {
            chooseChannel(pictorialList, 0, kNoPictorialText);
        }
    });
}

void ChannelChooser::onWallpaperListDoubleClicked()
{
    RunReportingErrors([this] {
        if (!wallpaperList->selectedItems().isEmpty()) {
            chooseChannel(wallpaperList, 1, kNoWallpaperText);
        }
    });
}

} // namespace palvina
