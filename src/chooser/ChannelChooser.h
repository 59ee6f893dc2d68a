#pragma once

#include "albums/AlbumBuilderRequest.h"
#include "chooser/rules/ChooserResult.h"
#include "compose/Bitmap.h"
#include "frames/SkinnedFrame.h"

#include <QColor>
#include <QPixmap>
#include <QString>

#include <functional>
#include <string>

class QButtonGroup;
class QGroupBox;
class QLabel;
class QListWidget;
class QStackedWidget;
class QStyleOptionViewItem;
class QTimer;
class QTreeWidget;

namespace palvina {

class GradientLine;
class LinkLabel;
class PageButton;
class PictureButton;

// The channel chooser "Kestova桌面播放" on the skinned frame (title band 95 high, client
// 747 x 560). Four page buttons in the title band switch between the pictorials page (network
// pictorials), the wallpapers page (network wallpapers), the albums page (the user's own albums)
// and the shared-albums page (a web page, created at its first visit). A pictorial or wallpaper channel
// or a shared album chosen here is handed back through result(); an own album is written to
// the settings file by the chooser itself. Created for one modal use by its caller.
// Sources: ChannelChooser.cpp (the parts, page buttons, clock, shared-albums page, session end),
// ChannelChooserChannels.cpp (the thumbnail lists and the network choice), ChannelChooserAlbums.cpp (the
// album list).
// A missing skin picture makes the constructor throw PictureError (files/Errors.h).
class ChannelChooser : public SkinnedFrame {
    Q_OBJECT

public:
    static constexpr int kTitleBandHeight = 95;
    static constexpr int kClientWidth = 747;
    static constexpr int kClientHeight = 560;

    // The pages, in the order of their buttons and of the stacked widget.
    enum Page { PictorialsPage = 0, WallpapersPage = 1, AlbumsPage = 2, SharedAlbumsPage = 3 };

    explicit ChannelChooser(QWidget* parent = nullptr);
    ~ChannelChooser() override;

    // Title text: "Kestova桌面v<version> beta".
    static QString titleText();

    // Chooser fields; all zero or empty until set by the handlers.
    std::string cataloguePath;   // GetAppDir() + "Images/Class/config.dll"
    std::string albumIndexPath;  // GetAppDir() + "Images/MyPhoto/config.dll"
    bool sharedAlbumsLoaded = false;  // the shared-albums web page has been made and opened
    int chosenClass = 0;
    int chosenIndex = 0;
    int choiceAccepted = 0;  // 1 when a network channel or a shared album was chosen
    std::string shareUrl;

    // choiceAccepted, chosenClass, chosenIndex and shareUrl, for the caller after the window
    // closed.
    ChooserResult result() const;

    // Asks whether the album may be deleted ("确认", Yes/No, question icon); true for Yes.
    std::function<bool(QWidget* owner, const QString& text)> confirmDelete;
    // Runs the album builder modally for the request; returns when it has closed.
    std::function<void(QWidget* owner, const AlbumBuilderRequest& request)> runAlbumBuilder;

    // The page shown (Page).
    int currentPage() const;

    // Title band.
    PageButton* pictorialsButton = nullptr;
    PageButton* wallpapersButton = nullptr;
    PageButton* albumsButton = nullptr;
    PageButton* sharedAlbumsButton = nullptr;
    QButtonGroup* pageButtons = nullptr;

    // The pages, filling clientPanel.
    QStackedWidget* pageStack = nullptr;
    QWidget* pictorialsPage = nullptr;
    QWidget* wallpapersPage = nullptr;
    QWidget* albumsPage = nullptr;
    QWidget* sharedAlbumsPage = nullptr;

    // The pictorials page.
    QLabel* pictorialsIcon = nullptr;  // 32 x 32 icon at (8, 8)
    QLabel* pictorialsInfoLabel = nullptr;
    GradientLine* pictorialsSeparator = nullptr;
    QListWidget* pictorialList = nullptr;
    PictureButton* pictorialsPlayButton = nullptr;    // "播放"
    PictureButton* pictorialsCancelButton = nullptr;  // "取消"

    // The wallpapers page.
    QLabel* wallpapersIcon = nullptr;
    QLabel* wallpapersInfoLabel = nullptr;
    GradientLine* wallpapersSeparator = nullptr;
    QListWidget* wallpaperList = nullptr;
    PictureButton* wallpapersPlayButton = nullptr;    // "播放"
    PictureButton* wallpapersCancelButton = nullptr;  // "取消"

    // The albums page.
    QLabel* albumsIcon = nullptr;
    QLabel* albumsInfoLabel = nullptr;   // what the page is, at (48, 10)
    QLabel* albumsHowToLabel = nullptr;  // how to add an album, at (48, 24)
    GradientLine* albumsSeparator = nullptr;
    QGroupBox* albumsGroup = nullptr;  // "我的桌面图片集"
    QTreeWidget* albumList = nullptr;
    LinkLabel* addAlbumLink = nullptr;
    LinkLabel* editAlbumLink = nullptr;
    LinkLabel* deleteAlbumLink = nullptr;
    QLabel* albumCountLabel = nullptr;
    PictureButton* albumsPlayButton = nullptr;    // "播放"
    PictureButton* albumsCancelButton = nullptr;  // "取消"

    // The shared-albums page: its web view, made at the first visit of the page.
    QWidget* sharedAlbumsView = nullptr;

    // Bottom band.
    QLabel* clockLabel = nullptr;

    QTimer* thumbnailTimer = nullptr;  // 10 ms, one tick: fills the thumbnail lists
    QTimer* clockTimer = nullptr;      // 1000 ms: the clock label

    // The 128 x 48 backdrop every channel thumbnail is copied onto.
    Bitmap thumbnailBackdrop;

    // The album list's row colour: RGB 240, 240, 230 for odd rows, white for even ones.
    static QColor albumRowColour(int row);

    // Handlers. Each runs inside RunReportingErrors: an error ends it with the general error
    // report and the window goes on.
    void onPictorialsClicked();
    void onWallpapersClicked();
    void onAlbumsClicked();
    void onSharedAlbumsClicked();
    void onThumbnailTimer();
    void onPictorialsPlayClicked();
    void onWallpapersPlayClicked();
    void onPictorialListDoubleClicked();
    void onWallpaperListDoubleClicked();
    void onCancelClicked();
    void onClockTimer();
    // The session is ending: asks the application to quit (which also ends the modal loop) and
    // lets the session end.
    void onSessionEnding();
    // The shared-albums page chose an album at `address`.
    void onShareChosen(const std::string& address);

    // The albums page. refreshAlbumList fills the album list anew from the album index.
    void refreshAlbumList();
    void onAddAlbumClicked();
    void onEditAlbumClicked();
    void onDeleteAlbumClicked();
    void onAlbumsPlayClicked();
    void onAlbumListDoubleClicked();
    // Before a row of the album list is drawn: its background (albumRowColour).
    void setAlbumRowBackground(int row, QStyleOptionViewItem& option) const;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void buildTitleBand();
    void buildChannelPages();
    void buildAlbumPage();
    void placeChooserParts();
    void showPage(Page page);

    void fillThumbnailLists();
    void fillThumbnailList(const char* section, QListWidget* list);
    void chooseChannel(QListWidget* list, int channelClass, const char* nothingSelectedText);

    void fillAlbumList();
    int selectedAlbumRow() const;
    void addAlbum();
    void editAlbum();
    void deleteAlbum();
    void startAlbum();

    QPixmap albumPicture_;  // marks every row of the album list
    bool thumbnailTimerStarted_ = false;  // thumbnailTimer runs once, from the first showing
    bool shareChosen_ = false;            // the shared-albums page has chosen
};

} // namespace palvina
