#include "saver/SlideshowWindow.h"

#include "files/Errors.h"
#include "files/PathChecks.h"
#include "saver/BackgroundPanel.h"
#include "saver/HostWindowLink.h"
#include "saver/BusyPoller.h"
#include "saver/SlideFrame.h"
#include "saver/SlidePreparer.h"
#include "saver/rules/SaverBackground.h"
#include "saver/rules/SaverSetting.h"
#include "widgets/TransitionView.h"

#include <QApplication>
#include <QCloseEvent>
#include <QCursor>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QTimer>

#include <cstdio>
#include <cstdlib>
#include <utility>

namespace palvina {

namespace {

InputKind ButtonKind(Qt::MouseButton button)
{
    switch (button) {
    case Qt::LeftButton:
        return InputKind::LeftPress;
    case Qt::RightButton:
        return InputKind::RightPress;
    case Qt::MiddleButton:
        return InputKind::MiddlePress;
    default:
        return InputKind::OtherButtonPress;
    }
}

// Alt, F10 and whatever is pressed with Alt are the system keys: they do not end the show.
InputKind KeyKind(const QKeyEvent& key)
{
    const bool system = key.key() == Qt::Key_Alt || key.key() == Qt::Key_F10
                        || key.modifiers().testFlag(Qt::AltModifier);
    return system ? InputKind::SystemKeyPress : InputKind::KeyPress;
}

} // namespace

SlideshowWindow::SlideshowWindow(const std::string& playFolder, bool hosted, QWidget* parent)
    : QWidget(parent, Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint),
      backgroundPanel(new BackgroundPanel(this)),
      slideView(new TransitionView(this)),
      slideTimer(new QTimer(this)),
      startupTimer_(new QTimer(this)),
      playFolder_(playFolder),
      hosted_(hosted),
      generator_(std::random_device{}()),
      slidePreparer_(std::make_unique<SlidePreparer>())
{
    random_ = [this](int n) { return std::uniform_int_distribution<int>(0, n - 1)(generator_); };

    setWindowTitle(QStringLiteral("Noctilux"));
    QPalette black = palette();
    black.setColor(QPalette::Window, Qt::black);
    setPalette(black);
    setAutoFillBackground(true);

    slideView->hide();
    slideView->setContentMode(TransitionView::ContentMode::Centered);
    slideView->setBackgroundColour(Qt::black);
    slideView->setStep(5);
    slideView->setDelay(50);

    slideTimer->setSingleShot(false);
    connect(slideTimer, &QTimer::timeout, this, &SlideshowWindow::onSlideTimer);
    startupTimer_->setInterval(10);
    connect(startupTimer_, &QTimer::timeout, this, &SlideshowWindow::onStartupTimer);

    QGuiApplication::setOverrideCursor(Qt::BlankCursor);
    setCursor(Qt::BlankCursor);
    loadPlayList(PlayListPath(playFolder_));
}

SlideshowWindow::~SlideshowWindow()
{
    slidePreparer_->stop();
    if (pictureCount_ > 0 && busyPoller_) {
        busyPoller_.reset();  // told to stop, woken and joined
    }
    QGuiApplication::restoreOverrideCursor();
    reportFrameStats();
    pictures_.clear();
    slideTimer->stop();
    backdrop_ = QImage();
}

void SlideshowWindow::setRandom(RandomBelow random)
{
    random_ = std::move(random);
}

void SlideshowWindow::followSlidesOf(SlideshowWindow* leader)
{
    following_ = true;
    slideTimer->stop();
    connect(leader, &SlideshowWindow::slideAdvanced, this, [this] {
        if (started_ && pictureCount_ > 0) {
            onSlideTimer();
        }
    });
}

void SlideshowWindow::loadPlayList(const std::string& file)
{
    const IniValues text = ReadPlayListText(file);
    options_ = ReadSlideshowOptions(text);
    exitRules_ = ExitRules{options_.exitOnMove, options_.exitOnClick, options_.exitOnKey};
    backgroundPanel->setBackground(ChooseSaverBackground(options_));
    slideTimer->setInterval(SlideIntervalMs(options_.intervalSeconds));
    PlayListPictures list = ReadPlayListPictures(text, playFolder_);
    pictureCount_ = list.count;
    pictures_ = std::move(list.pictures);
}

void SlideshowWindow::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    if (!shown_) {
        shown_ = true;
        firstShow();
    }
}

void SlideshowWindow::firstShow()
{
    startCursor_ = QCursor::pos();
    backdrop_ = QImage();
    if (!hosted_) {
        qApp->installEventFilter(this);
        if (OnX11()) {
            activateWindow();  // the keyboard goes to the show
            raise();
        }
    }
    startupTimer_->start();
}

void SlideshowWindow::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    backgroundPanel->setGeometry(rect());
    slideView->setGeometry(rect());
    // A host window that changes size: later frames are made at the new size.
    if (started_) {
        captureBackground(backdrop_);
        slideView->setBackgroundPicture(backdrop_);
    }
}

void SlideshowWindow::closeEvent(QCloseEvent* event)
{
    QWidget::closeEvent(event);
    if (event->isAccepted()) {
        // The show is over: the next slide's decode ends at once.
        slidePreparer_->stop();
        Q_EMIT closed();
    }
}

void SlideshowWindow::captureBackground(QImage& bitmap)
{
    bitmap = backgroundPanel->rendered();
}

void SlideshowWindow::onStartupTimer()
{
    startupTimer_->stop();
    started_ = true;
    captureBackground(backdrop_);
    slideView->setBackgroundPicture(backdrop_);
    slideView->update();
    if (pictureCount_ <= 0) {
        return;
    }
    currentIndex_ = FirstSlideIndex(options_.mediaOrder, pictureCount_, random_);
    showSlide(currentIndex_);
    prepareNextSlide();
    busyPoller_ = std::make_unique<BusyPoller>(this, [this] { pollTransition(); });
}

void SlideshowWindow::onSlideTimer()
{
    slideTimer->stop();
    currentIndex_ = nextIndex_ ? *std::exchange(nextIndex_, std::nullopt)
                               : NextSlideIndex(options_.mediaOrder, currentIndex_, pictureCount_, random_);
    showSlide(currentIndex_);
    prepareNextSlide();
    Q_EMIT slideAdvanced();
}

void SlideshowWindow::prepareNextSlide()
{
    // The next index is drawn now instead of when the timer fires: nothing else draws in between
    // (the style of a slide is drawn as it is shown), so the show takes the same numbers in the
    // same order as if it were drawn later.
    nextIndex_ = NextSlideIndex(options_.mediaOrder, currentIndex_, pictureCount_, random_);
    if (*nextIndex_ < 0 || *nextIndex_ >= static_cast<int>(pictures_.size())) {
        return;
    }
    const std::string& path = pictures_[static_cast<std::size_t>(*nextIndex_)];
    if (backdrop_.isNull() || !RegularFileExists(path)) {
        return;
    }
    slidePreparer_->prepare(MakeSlideKey(path, backdrop_, options_.slideSizeRule), backdrop_);
}

void SlideshowWindow::showSlide(int index)
{
    if (index < 0 || index >= static_cast<int>(pictures_.size())) {
        return;
    }
    const std::string& path = pictures_[static_cast<std::size_t>(index)];
    if (!RegularFileExists(path)) {
        return;
    }
    slideView->show();
    if (!prepareSlide(path)) {
        return;
    }
    slideView->setStyle(RandomTransitionStyle(random_));
    if (!slideView->busy() && !slideView->picture().isNull()) {
        slideView->execute();
    }
}

bool SlideshowWindow::prepareSlide(const std::string& path)
{
    if (backdrop_.isNull()) {
        captureBackground(backdrop_);
    }
    try {
        // The frame made ahead when it is of this picture, unchanged, on this backdrop.
        std::optional<QImage> made = slidePreparer_->take(MakeSlideKey(path, backdrop_, options_.slideSizeRule));
        const QImage frame = made ? std::move(*made) : ComposeSlideFrame(backdrop_, path, options_.slideSizeRule);
        slideView->setPicture(frame);
        slideView->update();
        return true;
    } catch (const std::exception&) {
        // A damaged picture is passed over like a missing one: the frame on show stays.
        return false;
    }
}

void SlideshowWindow::pollTransition()
{
    // The poll is a message of the application too: a pointer moved without an event to us
    // (another client holding the pointer) is seen here.
    if (!hosted_ && applyExitRules(InputKind::Other)) {
        return;
    }
    if (slideView->busy() || following_) {
        slideTimer->stop();
    } else if (!slideTimer->isActive() && slideTimer->interval() > 0) {
        slideTimer->start();
    }
}

bool SlideshowWindow::eventFilter(QObject* watched, QEvent* event)
{
    switch (event->type()) {
    case QEvent::MouseMove:
        applyExitRules(InputKind::PointerMotion);
        break;
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonDblClick:
        applyExitRules(ButtonKind(static_cast<QMouseEvent*>(event)->button()));
        break;
    case QEvent::Wheel:
        applyExitRules(InputKind::Wheel);
        break;
    case QEvent::KeyPress:
        applyExitRules(KeyKind(*static_cast<QKeyEvent*>(event)));
        break;
    default:
        break;
    }
    return QWidget::eventFilter(watched, event);  // never handled here: it goes on to its window
}

bool SlideshowWindow::applyExitRules(InputKind kind)
{
    if (hosted_ || !isVisible()) {
        return false;
    }
    const QPoint now = QCursor::pos();
    if (EndsShow(exitRules_, ScreenPoint{startCursor_.x(), startCursor_.y()}, ScreenPoint{now.x(), now.y()}, kind)) {
        close();
        return true;
    }
    return false;
}

void SlideshowWindow::reportFrameStats() const
{
    // Behind an environment variable: the frame rate reached on the screen, for measuring.
    if (!std::getenv("NOCTILUX_FRAME_STATS")) {
        return;
    }
    const TransitionView::FrameStats& stats = slideView->frameStats();
    const double seconds = static_cast<double>(stats.busyTime.count()) / 1000.0;
    std::fprintf(stderr,
                 "Noctilux frame stats: %lld transitions, %lld frames painted, %lld rendered, in %.3f s: "
                 "%.1f frames/s at %dx%d\n",
                 stats.transitions, stats.framesPainted, stats.framesRendered, seconds,
                 seconds > 0 ? static_cast<double>(stats.framesPainted) / seconds : 0.0, backdrop_.width(),
                 backdrop_.height());
}

} // namespace palvina
