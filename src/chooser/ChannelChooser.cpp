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
constexpr int kClassTimerMs = 10;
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

    ImageSkin = BitmapFromImage(LoadSkinImage(QStringLiteral("Chooser/thumb_backdrop.png")));

    buildTitleBand();

    pnlPages = new QStackedWidget(clientPanel);
    pnlPages->setObjectName(QStringLiteral("pnlPages"));
    buildChannelPages();
    buildAlbumPage();
    pageImgShare = new QWidget;
    pageImgShare->setObjectName(QStringLiteral("imgshare"));
    auto* shareLayout = new QVBoxLayout(pageImgShare);
    shareLayout->setContentsMargins(0, 0, 0, 0);
    pnlPages->insertWidget(PageImgShare, pageImgShare);
    // The shared-albums web view draws through OpenGL, and a window that gains such a child
    // after it is on screen is made anew (it flickers and becomes a new X window). A hidden
    // OpenGL child from the start gives the window that kind of surface at once, where the
    // display can do OpenGL at all.
    if (CanUseOpenGL()) {
        (new QOpenGLWidget(pageImgShare))->hide();
    }

    LblTimeClock = new QLabel(QStringLiteral("Date/Time"), bottomBand);
    LblTimeClock->setObjectName(QStringLiteral("LblTimeClock"));
    LblTimeClock->setAlignment(Qt::AlignRight | Qt::AlignVCenter);

    TimerClass = new QTimer(this);
    TimerClass->setObjectName(QStringLiteral("TimerClass"));
    TimerClass->setInterval(kClassTimerMs);
    TimerClass->setSingleShot(true);
    connect(TimerClass, &QTimer::timeout, this, &ChannelChooser::TimerClassTimer);
    TimerClock = new QTimer(this);
    TimerClock->setObjectName(QStringLiteral("TimerClock"));
    TimerClock->setInterval(kClockTimerMs);
    connect(TimerClock, &QTimer::timeout, this, &ChannelChooser::TimerClockTimer);

#ifndef QT_NO_SESSIONMANAGER
    if (qGuiApp != nullptr) {
        connect(qGuiApp, &QGuiApplication::commitDataRequest, this,
                [this](QSessionManager&) { WMQueryEndSession(); });
    }
#endif

    placeChooserParts();
    FormCreate();
    TimerClock->start();
}

void ChannelChooser::showEvent(QShowEvent* event)
{
    SkinnedFrame::showEvent(event);
    // The thumbnails load while the window is already on the screen: 10 ms after its first
    // showing.
    if (!classTimerStarted_) {
        classTimerStarted_ = true;
        TimerClass->start();
    }
}

ChannelChooser::~ChannelChooser() = default;

QString ChannelChooser::TitleText()
{
    return QStringLiteral("Kestova桌面v%1 beta").arg(QString::fromLatin1(kProgramVersion));
}

ChooserResult ChannelChooser::result() const
{
    return ChooserResult{Accepted, ChosenClass, ChosenIndex, ShareUrl};
}

int ChannelChooser::currentPage() const
{
    return pnlPages->currentIndex();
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
        {&btnNetHb, "btnNetHb", "网络画报", "Chooser/icon_nethb.png", 24},
        {&btnNetBz, "btnNetBz", "网络壁纸", "Chooser/icon_netbz.png", 114},
        {&btnMyImg, "btnMyImg", "我的桌面", "Chooser/icon_myimg.png", 204},
        {&btnImgShare, "btnImgShare", "共享相册", "Chooser/icon_imgshare.png", 294},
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
    connect(btnNetHb, &PageButton::clicked, this, &ChannelChooser::btnNetHbClick);
    connect(btnNetBz, &PageButton::clicked, this, &ChannelChooser::btnNetBzClick);
    connect(btnMyImg, &PageButton::clicked, this, &ChannelChooser::btnMyImgClick);
    connect(btnImgShare, &PageButton::clicked, this, &ChannelChooser::btnImgShareClick);
}

void ChannelChooser::placeChooserParts()
{
    if (pnlPages == nullptr) {
        return;
    }
    pnlPages->setGeometry(clientPanel->rect());
    LblTimeClock->setGeometry(bottomBand->width() - kClockRightMargin - kClockWidth, kClockTop, kClockWidth,
                              kClockHeight);
}

void ChannelChooser::resizeEvent(QResizeEvent* event)
{
    SkinnedFrame::resizeEvent(event);
    placeChooserParts();
}

void ChannelChooser::showPage(Page page)
{
    pnlPages->setCurrentIndex(page);
    const std::array<PageButton*, 4> buttons{btnNetHb, btnNetBz, btnMyImg, btnImgShare};
    for (int i = 0; i < static_cast<int>(buttons.size()); ++i) {
        buttons[i]->setChecked(i == page);
        buttons[i]->setCaptionColour(i == page ? kCurrentCaption : kOtherCaption);
    }
}

void ChannelChooser::FormCreate()
{
    RunReportingErrors([this] {
        showPage(PageNetHb);
        titleLabel->setText(TitleText());
        titleLabel->adjustSize();
        CataloguePath = GetAppDir() + "Images/Class/config.dll";
        AlbumIndexPath = GetAppDir() + "Images/MyPhoto/config.dll";
        fillAlbumList();
    });
}

void ChannelChooser::btnNetHbClick()
{
    RunReportingErrors([this] { showPage(PageNetHb); });
}

void ChannelChooser::btnNetBzClick()
{
    RunReportingErrors([this] { showPage(PageNetBz); });
}

void ChannelChooser::btnMyImgClick()
{
    RunReportingErrors([this] { showPage(PageMyImg); });
}

void ChannelChooser::btnImgShareClick()
{
    RunReportingErrors([this] {
        showPage(PageImgShare);
        if (SharePageLoaded) {
            return;  // later visits keep whatever the page shows
        }
        // The page is made and opened in one step; a module that fails to load is reported
        // and tried again at the next visit.
        EmbeddedWB1 = CreateSharePage(pageImgShare, SharePageUrl(), [this](const QString& address) {
            WMShareChosen(address.toStdString());
        });
        EmbeddedWB1->setObjectName(QStringLiteral("EmbeddedWB1"));
        pageImgShare->layout()->addWidget(EmbeddedWB1);
        SharePageLoaded = true;
    });
}

void ChannelChooser::RzBmpButton7Click()
{
    RunReportingErrors([this] { reject(); });
}

void ChannelChooser::TimerClockTimer()
{
    RunReportingErrors([this] {
        LblTimeClock->setText(QDateTime::currentDateTime().toString(QStringLiteral("yyyy-MM-dd hh:mm:ss")));
    });
}

void ChannelChooser::WMQueryEndSession()
{
    // The session may end: the application quits, which closes this window and so ends its
    // modal loop as well.
    RunReportingErrors([] { QCoreApplication::quit(); });
}

void ChannelChooser::WMShareChosen(const std::string& address)
{
    // A page may report twice before the window has closed (a double click): the first
    // choice is the one the window closes with.
    if (shareChosen_) {
        return;
    }
    shareChosen_ = true;
    RunReportingErrors([this, &address] {
        const ChooserResult chosen = ShareChosen(address, QTime::currentTime().msec());
        ChosenClass = chosen.ChosenClass;
        ChosenIndex = chosen.ChosenIndex;
        Accepted = chosen.Accepted;
        ShareUrl = chosen.ShareUrl;
        done(Accepted == 1 ? QDialog::Accepted : QDialog::Rejected);
    });
}

bool ChannelChooser::eventFilter(QObject* watched, QEvent* event)
{
    using Handler = void (ChannelChooser::*)();
    const QEvent::Type type = event->type();
    // The lists: a press on an empty place clears the selection; a double-click runs the
    // list's handler.
    const std::pair<QAbstractItemView*, Handler> lists[] = {{ListViewSkin, &ChannelChooser::ListViewSkinDblClick},
                                                            {ListViewWall, &ChannelChooser::ListViewWallDblClick},
                                                            {ListViewSet, &ChannelChooser::ListViewSetDblClick}};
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
