// The chooser window: its parts, the page buttons, the clock, the shared-albums page and the
// end of the session.
#include "chooser/ChannelChooser.h"

#include "albums/RunAlbumBuilder.h"
#include "chooser/PageButton.h"
#include "chooser/SharePageModule.h"
#include "chooser/ThumbnailImage.h"
#include "chooser/rules/ShareChoice.h"
#include "files/AppDir.h"
#include "frames/AboutWindow.h"
#include "shell/ErrorReport.h"
#include "widgets/SkinPicture.h"

#include <QAbstractItemView>
#include <QButtonGroup>
#include <QCoreApplication>
#include <QDateTime>
#include <QEvent>
#include <QGuiApplication>
#include <QLabel>
#include <QListWidget>
#include <QMessageBox>
#include <QOpenGLContext>
#include <QOpenGLWidget>
#include <QMouseEvent>
#include <QResizeEvent>
#include <QStackedWidget>
#include <QTime>
#include <QTimer>
#include <QTreeWidget>
#include <QVBoxLayout>
#ifndef QT_NO_SESSIONMANAGER
#include <QSessionManager>
#endif

#include <array>
#include <utility>

namespace palvina {

namespace {

constexpr int kPageButtonTop = 35;
constexpr QSize kPageButtonSize{89, 57};
constexpr int kThumbnailTimerMs = 10;
constexpr int kClockTimerMs = 1000;
constexpr int kClockWidth = 177;
constexpr int kClockHeight = 13;
constexpr int kClockTop = 14;
// The clock's right edge keeps the distance the information label keeps from the left edge.
constexpr int kClockRightMargin = 22;

const QColor kCurrentCaption = Qt::black;
const QColor kOtherCaption = Qt::white;

// Whether an OpenGL context can be made on this display (once per process).
bool CanUseOpenGL()
{
    static const bool usable = [] {
        QOpenGLContext context;
        return context.create();
    }();
    return usable;
}

bool DefaultConfirmDelete(QWidget* owner, const QString& text)
{
    return QMessageBox::question(owner, QStringLiteral("确认"), text, QMessageBox::Yes | QMessageBox::No,
                                 QMessageBox::Yes) == QMessageBox::Yes;
}

} // namespace

ChannelChooser::ChannelChooser(QWidget* parent)
    : SkinnedFrame(parent, kTitleBandHeight)
    , confirmDelete(DefaultConfirmDelete)
    , runAlbumBuilder(RunAlbumBuilder)
{
    setObjectName(QStringLiteral("ChannelChooser"));
    setClientSize(kClientWidth, kClientHeight);
    setWindowTitle(QStringLiteral("Kestova桌面播放"));
    infoLabel->clear();

    thumbnailBackdrop = BitmapFromImage(LoadSkinImage(QStringLiteral("Chooser/thumb_backdrop.png")));

    buildTitleBand();

    pageStack = new QStackedWidget(clientPanel);
    pageStack->setObjectName(QStringLiteral("pageStack"));
    buildChannelPages();
    buildAlbumPage();
    sharedAlbumsPage = new QWidget;
    sharedAlbumsPage->setObjectName(QStringLiteral("sharedAlbumsPage"));
    auto* shareLayout = new QVBoxLayout(sharedAlbumsPage);
    shareLayout->setContentsMargins(0, 0, 0, 0);
    pageStack->insertWidget(SharedAlbumsPage, sharedAlbumsPage);
    // The shared-albums web view draws through OpenGL, and a window that gains such a child
    // after it is on screen is made anew (it flickers and becomes a new X window). A hidden
    // OpenGL child from the start gives the window that kind of surface at once, where the
    // display can do OpenGL at all.
    if (CanUseOpenGL()) {
        (new QOpenGLWidget(sharedAlbumsPage))->hide();
    }

    clockLabel = new QLabel(QStringLiteral("Date/Time"), bottomBand);
    clockLabel->setObjectName(QStringLiteral("clockLabel"));
    clockLabel->setAlignment(Qt::AlignRight | Qt::AlignVCenter);

    thumbnailTimer = new QTimer(this);
    thumbnailTimer->setObjectName(QStringLiteral("thumbnailTimer"));
    thumbnailTimer->setInterval(kThumbnailTimerMs);
    thumbnailTimer->setSingleShot(true);
    connect(thumbnailTimer, &QTimer::timeout, this, &ChannelChooser::onThumbnailTimer);
    clockTimer = new QTimer(this);
    clockTimer->setObjectName(QStringLiteral("clockTimer"));
    clockTimer->setInterval(kClockTimerMs);
    connect(clockTimer, &QTimer::timeout, this, &ChannelChooser::onClockTimer);

#ifndef QT_NO_SESSIONMANAGER
    if (qGuiApp != nullptr) {
        connect(qGuiApp, &QGuiApplication::commitDataRequest, this,
                [this](QSessionManager&) { onSessionEnding(); });
    }
#endif

    placeChooserParts();
    // An error here (an unreadable album index) is reported, and the window opens all the same.
    RunReportingErrors([this] {
        showPage(PictorialsPage);
        titleLabel->setText(titleText());
        titleLabel->adjustSize();
        cataloguePath = GetAppDir() + "Images/Class/config.dll";
        albumIndexPath = GetAppDir() + "Images/MyPhoto/config.dll";
        fillAlbumList();
    });
    clockTimer->start();
}

void ChannelChooser::showEvent(QShowEvent* event)
{
    SkinnedFrame::showEvent(event);
    // The thumbnails load while the window is already on the screen: 10 ms after its first
    // showing.
    if (!thumbnailTimerStarted_) {
        thumbnailTimerStarted_ = true;
        thumbnailTimer->start();
    }
}

ChannelChooser::~ChannelChooser() = default;

QString ChannelChooser::titleText()
{
    return QStringLiteral("Kestova桌面v%1 beta").arg(QString::fromLatin1(kProgramVersion));
}

ChooserResult ChannelChooser::result() const
{
    return ChooserResult{choiceAccepted, chosenClass, chosenIndex, shareUrl};
}

int ChannelChooser::currentPage() const
{
    return pageStack->currentIndex();
}

void ChannelChooser::buildTitleBand()
{
    pageButtons = new QButtonGroup(this);
    pageButtons->setExclusive(true);
    const struct {
        PageButton** button;
        const char* name;
        const char* caption;
        const char* glyph;
        int x;
    } buttons[] = {
        {&pictorialsButton, "pictorialsButton", "网络画报", "Chooser/icon_nethb.png", 24},
        {&wallpapersButton, "wallpapersButton", "网络壁纸", "Chooser/icon_netbz.png", 114},
        {&albumsButton, "albumsButton", "我的桌面", "Chooser/icon_myimg.png", 204},
        {&sharedAlbumsButton, "sharedAlbumsButton", "共享相册", "Chooser/icon_imgshare.png", 294},
    };
    int id = 0;
    for (const auto& page : buttons) {
        auto* button = new PageButton(topBand);
        button->setObjectName(QString::fromLatin1(page.name));
        button->setSkin(QStringLiteral("Chooser/page"));
        button->setGlyph(LoadSkinPicture(QString::fromLatin1(page.glyph)));
        button->setText(QString::fromUtf8(page.caption));
        button->setGeometry(QRect(QPoint(page.x, kPageButtonTop), kPageButtonSize));
        pageButtons->addButton(button, id++);
        *page.button = button;
    }
    connect(pictorialsButton, &PageButton::clicked, this, &ChannelChooser::onPictorialsClicked);
    connect(wallpapersButton, &PageButton::clicked, this, &ChannelChooser::onWallpapersClicked);
    connect(albumsButton, &PageButton::clicked, this, &ChannelChooser::onAlbumsClicked);
    connect(sharedAlbumsButton, &PageButton::clicked, this, &ChannelChooser::onSharedAlbumsClicked);
}

void ChannelChooser::placeChooserParts()
{
    if (pageStack == nullptr) {
        return;
    }
    pageStack->setGeometry(clientPanel->rect());
    clockLabel->setGeometry(bottomBand->width() - kClockRightMargin - kClockWidth, kClockTop, kClockWidth,
                              kClockHeight);
}

void ChannelChooser::resizeEvent(QResizeEvent* event)
{
    SkinnedFrame::resizeEvent(event);
    placeChooserParts();
}

void ChannelChooser::showPage(Page page)
{
    pageStack->setCurrentIndex(page);
    const std::array<PageButton*, 4> buttons{pictorialsButton, wallpapersButton, albumsButton, sharedAlbumsButton};
    for (int i = 0; i < static_cast<int>(buttons.size()); ++i) {
        buttons[i]->setChecked(i == page);
        buttons[i]->setCaptionColour(i == page ? kCurrentCaption : kOtherCaption);
    }
}

void ChannelChooser::onPictorialsClicked()
{
    RunReportingErrors([this] { showPage(PictorialsPage); });
}

void ChannelChooser::onWallpapersClicked()
{
    RunReportingErrors([this] { showPage(WallpapersPage); });
}

void ChannelChooser::onAlbumsClicked()
{
    RunReportingErrors([this] { showPage(AlbumsPage); });
}

void ChannelChooser::onSharedAlbumsClicked()
{
    RunReportingErrors([this] {
        showPage(SharedAlbumsPage);
        if (sharedAlbumsLoaded) {
            return;  // later visits keep whatever the page shows
        }
        // The page is made and opened in one step; a module that fails to load is reported
        // and tried again at the next visit.
        sharedAlbumsView = CreateSharePage(sharedAlbumsPage, SharePageUrl(), [this](const QString& address) {
            onShareChosen(address.toStdString());
        });
        sharedAlbumsView->setObjectName(QStringLiteral("sharedAlbumsView"));
        sharedAlbumsPage->layout()->addWidget(sharedAlbumsView);
        sharedAlbumsLoaded = true;
    });
}

void ChannelChooser::onCancelClicked()
{
    RunReportingErrors([this] { reject(); });
}

void ChannelChooser::onClockTimer()
{
    RunReportingErrors([this] {
        clockLabel->setText(QDateTime::currentDateTime().toString(QStringLiteral("yyyy-MM-dd hh:mm:ss")));
    });
}

void ChannelChooser::onSessionEnding()
{
    // The session may end: the application quits, which closes this window and so ends its
    // modal loop as well.
    RunReportingErrors([] { QCoreApplication::quit(); });
}

void ChannelChooser::onShareChosen(const std::string& address)
{
    // A page may report twice before the window has closed (a double click): the first
    // choice is the one the window closes with.
    if (shareChosen_) {
        return;
    }
    shareChosen_ = true;
    RunReportingErrors([this, &address] {
        const ChooserResult chosen = ShareChosen(address, QTime::currentTime().msec());
        chosenClass = chosen.ChosenClass;
        chosenIndex = chosen.ChosenIndex;
        choiceAccepted = chosen.Accepted;
        shareUrl = chosen.ShareUrl;
        done(choiceAccepted == 1 ? QDialog::Accepted : QDialog::Rejected);
    });
}

bool ChannelChooser::eventFilter(QObject* watched, QEvent* event)
{
    using Handler = void (ChannelChooser::*)();
    const QEvent::Type type = event->type();
    // The lists: a press on an empty place clears the selection; a double-click runs the
    // list's handler.
    const std::pair<QAbstractItemView*, Handler> lists[] = {
        {pictorialList, &ChannelChooser::onPictorialListDoubleClicked},
        {wallpaperList, &ChannelChooser::onWallpaperListDoubleClicked},
        {albumList, &ChannelChooser::onAlbumListDoubleClicked}};
    for (const auto& [view, doubleClick] : lists) {
        if (view == nullptr || watched != view->viewport()) {
            continue;
        }
        if (type == QEvent::MouseButtonPress &&
            !view->indexAt(static_cast<QMouseEvent*>(event)->position().toPoint()).isValid()) {
            view->clearSelection();
            view->setCurrentIndex(QModelIndex());
        } else if (type == QEvent::MouseButtonDblClick &&
                   static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton) {
            (this->*doubleClick)();
            return true;
        }
        return SkinnedFrame::eventFilter(watched, event);
    }
    return SkinnedFrame::eventFilter(watched, event);
}

} // namespace palvina
