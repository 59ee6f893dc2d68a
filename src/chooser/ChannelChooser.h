#pragma once

#include "chooser/AlbumBuilderRequest.h"
#include "compose/Bitmap.h"
#include "frames/SkinnedFrame.h"
#include "player/rules/ChannelSwitch.h"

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
// 747 x 560). Four page buttons in the title band switch between the pages "nethb" (network
// pictorials), "netbz" (network wallpapers), "myimg" (the user's own albums) and "imgshare"
// (the shared-albums web page, created at its first visit). A pictorial or wallpaper channel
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
    enum Page { PageNetHb = 0, PageNetBz = 1, PageMyImg = 2, PageImgShare = 3 };

    explicit ChannelChooser(QWidget* parent = nullptr);
    ~ChannelChooser() override;

    // Title text: "Kestova桌面v<version> beta".
    static QString TitleText();

    // Chooser fields; all zero or empty until set by the handlers.
    std::string CataloguePath;   // GetAppDir() + "Images/Class/config.dll"
    std::string AlbumIndexPath;  // GetAppDir() + "Images/MyPhoto/config.dll"
    bool SharePageLoaded = false;
    int ChosenClass = 0;
    int ChosenIndex = 0;
    int Accepted = 0;
    std::string ShareUrl;

    // Accepted, ChosenClass, ChosenIndex and ShareUrl, for the caller after the window closed.
    ChooserResult result() const;

    // Asks whether the album may be deleted ("确认", Yes/No, question icon); true for Yes.
    std::function<bool(QWidget* owner, const QString& text)> confirmDelete;
    // Runs the album builder modally for the request; returns when it has closed.
    std::function<void(QWidget* owner, const AlbumBuilderRequest& request)> runAlbumBuilder;

    // The page shown (Page).
    int currentPage() const;

    // Title band.
    PageButton* btnNetHb = nullptr;
    PageButton* btnNetBz = nullptr;
    PageButton* btnMyImg = nullptr;
    PageButton* btnImgShare = nullptr;
    QButtonGroup* pageButtons = nullptr;

    // The pages, filling clientPanel.
    QStackedWidget* pnlPages = nullptr;
    QWidget* pageNetHb = nullptr;
    QWidget* pageNetBz = nullptr;
    QWidget* pageMyImg = nullptr;
    QWidget* pageImgShare = nullptr;

    // Page "nethb".
    QLabel* imgNetHb = nullptr;  // 32 x 32 icon at (8, 8)
    QLabel* LblSkin = nullptr;
    GradientLine* lineNetHb = nullptr;
    QListWidget* ListViewSkin = nullptr;
    PictureButton* RzBmpButton4 = nullptr;  // "播放"
    PictureButton* RzBmpButton7 = nullptr;  // "取消"

    // Page "netbz".
    QLabel* imgNetBz = nullptr;
    QLabel* LblWall = nullptr;
    GradientLine* lineNetBz = nullptr;
    QListWidget* ListViewWall = nullptr;
    PictureButton* RzBmpButton5 = nullptr;  // "播放"
    PictureButton* RzBmpButton8 = nullptr;  // "取消"

    // Page "myimg".
    QLabel* imgMyImg = nullptr;
    QLabel* LblMyImg = nullptr;        // what the page is, at (48, 10)
    QLabel* LblMyImgHow = nullptr;     // how to add an album, at (48, 24)
    GradientLine* lineMyImg = nullptr;
    QGroupBox* GroupBoxSet = nullptr;  // "我的桌面图片集"
    QTreeWidget* ListViewSet = nullptr;
    LinkLabel* LblUrlAdd = nullptr;
    LinkLabel* LblUrlEdit = nullptr;
    LinkLabel* LblUrlDel = nullptr;
    QLabel* LblMyImgCount = nullptr;
    PictureButton* RzBmpButton1 = nullptr;  // "播放"
    PictureButton* RzBmpButton2 = nullptr;  // "取消"

    // Page "imgshare": the web page, created at the first visit of the page.
    QWidget* EmbeddedWB1 = nullptr;  // the shared-albums web page, made at the first visit

    // Bottom band.
    QLabel* LblTimeClock = nullptr;

    QTimer* TimerClass = nullptr;  // 10 ms, one tick: fills the thumbnail lists
    QTimer* TimerClock = nullptr;  // 1000 ms: the clock label

    // The 128 x 48 backdrop every channel thumbnail is copied onto.
    Bitmap ImageSkin;

    // The album list's row colour: RGB 240, 240, 230 for odd rows, white for even ones.
    static QColor AlbumRowColour(int row);

    // Handlers. Each runs inside RunReportingErrors: an error ends it with the general error
    // report and the window goes on.
    void FormCreate();
    void btnNetHbClick();
    void btnNetBzClick();
    void btnMyImgClick();
    void btnImgShareClick();
    void TimerClassTimer();
    void RzBmpButton4Click();
    void RzBmpButton5Click();
    void ListViewSkinDblClick();
    void ListViewWallDblClick();
    void RzBmpButton7Click();
    void TimerClockTimer();
    // The session is ending: asks the application to quit (which also ends the modal loop) and
    // lets the session end.
    void WMQueryEndSession();
    // The shared-albums page chose an album at `address`.
    void WMShareChosen(const std::string& address);

    // Page "myimg".
    void FillAlbumList();
    void LblUrlAddClick();
    void LblUrlEditClick();
    void LblUrlDelClick();
    void RzBmpButton1Click();
    void ListViewSetDblClick();
    // Before a row of the album list is drawn: its background (AlbumRowColour).
    void ListViewSetCustomDrawItem(int row, QStyleOptionViewItem& option) const;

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
    bool classTimerStarted_ = false;  // TimerClass runs once, from the first showing
    bool shareChosen_ = false;        // the shared-albums page has chosen
};

} // namespace palvina
