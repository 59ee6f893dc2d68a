#include "saver/SlideshowWindow.h"

#include "files/Errors.h"
#include "saver/BackgroundPanel.h"
#include "saver/CanvasImage.h"
#include "saver/HostWindowLink.h"
#include "saver/BusyPoller.h"
#include "saver/rules/SaverBackground.h"
#include "saver/rules/SaverSetting.h"
#include "saver/rules/SlidePicture.h"
#include "saver/rules/SlidePlacement.h"
#include "widgets/TransitionView.h"

#include <QApplication>
#include <QCloseEvent>
#include <QCursor>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QTimer>

#include <cstdio>
#include <cstdlib>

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
      BackGround(new BackgroundPanel(this)),
      Image_Show(new TransitionView(this)),
      Timer1(new QTimer(this)),
      Timer2(new QTimer(this)),
      playFolder_(playFolder),
      hosted_(hosted),
      generator_(std::random_device{}())
{
    random_ = [this](int n) { return std::uniform_int_distribution<int>(0, n - 1)(generator_); };

    setWindowTitle(QStringLiteral("Noctilux"));
    QPalette black = palette();
    black.setColor(QPalette::Window, Qt::black);
    setPalette(black);
    setAutoFillBackground(true);

    Image_Show->hide();
    Image_Show->setContentMode(TransitionView::ContentMode::Centered);
    Image_Show->setBackgroundColour(Qt::black);
    Image_Show->setStep(5);
    Image_Show->setDelay(50);

    Timer1->setSingleShot(false);
    connect(Timer1, &QTimer::timeout, this, &SlideshowWindow::Timer1Timer);
    Timer2->setInterval(10);
    connect(Timer2, &QTimer::timeout, this, &SlideshowWindow::Timer2Timer);

    QGuiApplication::setOverrideCursor(Qt::BlankCursor);
    setCursor(Qt::BlankCursor);
    LoadPlayList(PlayListPath(playFolder_));
}

SlideshowWindow::~SlideshowWindow()
{
    if (PictureCount > 0 && mediaThread_) {
        mediaThread_.reset();  // told to stop, woken and joined
    }
    QGuiApplication::restoreOverrideCursor();
    ReportFrameStats();
    Pictures.clear();
    Timer1->stop();
    Backdrop = QImage();
}

void SlideshowWindow::setRandomForTesting(RandomBelow random)
{
    random_ = std::move(random);
}

void SlideshowWindow::LoadPlayList(const std::string& file)
{
    const IniText text = ReadPlayListText(file);
    options_ = ReadSlideshowOptions(text);
    exitRules_ = ExitRules{options_.checkMove, options_.checkClick, options_.checkKey};
    BackGround->setBackground(ChooseSaverBackground(options_));
    Timer1->setInterval(SlideIntervalMs(options_.edtTime));
    PlayListPictures list = ReadPlayListPictures(text, playFolder_);
    PictureCount = list.count;
    Pictures = std::move(list.pictures);
}

void SlideshowWindow::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    if (!shown_) {
        shown_ = true;
        FormShow();
    }
}

void SlideshowWindow::FormShow()
{
    StartCursor = QCursor::pos();
    Backdrop = QImage();
    if (!hosted_) {
        qApp->installEventFilter(this);
        if (OnX11()) {
            activateWindow();  // the keyboard goes to the show
            raise();
        }
    }
    Timer2->start();
}

void SlideshowWindow::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    BackGround->setGeometry(rect());
    Image_Show->setGeometry(rect());
    // A host window that changes size: later frames are made at the new size.
    if (started_) {
        CaptureScreen(Backdrop);
        Image_Show->setBackgroundPicture(Backdrop);
    }
}

void SlideshowWindow::closeEvent(QCloseEvent* event)
{
    QWidget::closeEvent(event);
    if (event->isAccepted()) {
        Q_EMIT closed();
    }
}

void SlideshowWindow::CaptureScreen(QImage& bitmap)
{
    bitmap = BackGround->rendered();
}

void SlideshowWindow::Timer2Timer()
{
    Timer2->stop();
    started_ = true;
    CaptureScreen(Backdrop);
    Image_Show->setBackgroundPicture(Backdrop);
    Image_Show->update();
    if (PictureCount <= 0) {
        return;
    }
    CurrentIndex = FirstSlideIndex(options_.mediaOrder, PictureCount, random_);
    ShowSlide(CurrentIndex);
    mediaThread_ = std::make_unique<BusyPoller>(this, [this] { PollTransition(); });
}

void SlideshowWindow::Timer1Timer()
{
    Timer1->stop();
    CurrentIndex = NextSlideIndex(options_.mediaOrder, CurrentIndex, PictureCount, random_);
    ShowSlide(CurrentIndex);
}

void SlideshowWindow::ShowSlide(int index)
{
    if (index < 0 || index >= static_cast<int>(Pictures.size())) {
        return;
    }
    const std::string& path = Pictures[static_cast<std::size_t>(index)];
    if (!IsExistingFile(path)) {
        return;
    }
    Image_Show->show();
    if (!PrepareSlide(path)) {
        return;
    }
    Image_Show->setStyle(RandomTransitionStyle(random_));
    if (!Image_Show->busy() && !Image_Show->picture().isNull()) {
        Image_Show->execute();
    }
}

bool SlideshowWindow::PrepareSlide(const std::string& path)
{
    if (Backdrop.isNull()) {
        CaptureScreen(Backdrop);
    }
    try {
        const SlidePicture picture(path);
        const SlideRect place =
            PlaceSlide(options_.imageSize, picture.width(), picture.height(), Backdrop.width(), Backdrop.height());
        QImage frame = Backdrop.copy();
        frame.setDevicePixelRatio(Backdrop.devicePixelRatio());
        picture.drawStretched(CanvasOf(frame), place);
        Image_Show->setPicture(frame);
        Image_Show->update();
        return true;
    } catch (const std::exception&) {
        // A damaged picture is passed over like a missing one: the frame on show stays.
        return false;
    }
}

void SlideshowWindow::PollTransition()
{
    // The poll is a message of the application too: a pointer moved without an event to us
    // (another client holding the pointer) is seen here.
    if (!hosted_ && AppMessage(InputKind::Other)) {
        return;
    }
    if (Image_Show->busy()) {
        Timer1->stop();
    } else if (!Timer1->isActive() && Timer1->interval() > 0) {
        Timer1->start();
    }
}

bool SlideshowWindow::eventFilter(QObject* watched, QEvent* event)
{
    switch (event->type()) {
    case QEvent::MouseMove:
        AppMessage(InputKind::PointerMotion);
        break;
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonDblClick:
        AppMessage(ButtonKind(static_cast<QMouseEvent*>(event)->button()));
        break;
    case QEvent::Wheel:
        AppMessage(InputKind::Wheel);
        break;
    case QEvent::KeyPress:
        AppMessage(KeyKind(*static_cast<QKeyEvent*>(event)));
        break;
    default:
        break;
    }
    return QWidget::eventFilter(watched, event);  // never handled here: it goes on to its window
}

bool SlideshowWindow::AppMessage(InputKind kind)
{
    if (hosted_ || !isVisible()) {
        return false;
    }
    const QPoint now = QCursor::pos();
    if (EndsShow(exitRules_, ScreenPoint{StartCursor.x(), StartCursor.y()}, ScreenPoint{now.x(), now.y()}, kind)) {
        close();
        return true;
    }
    return false;
}

void SlideshowWindow::ReportFrameStats() const
{
    // Behind an environment variable: the frame rate reached on the screen, for measuring.
    if (!std::getenv("NOCTILUX_FRAME_STATS")) {
        return;
    }
    const TransitionView::FrameStats& stats = Image_Show->frameStats();
    const double seconds = static_cast<double>(stats.busyTime.count()) / 1000.0;
    std::fprintf(stderr,
                 "Noctilux frame stats: %lld transitions, %lld frames painted, %lld rendered, in %.3f s: "
                 "%.1f frames/s at %dx%d\n",
                 stats.transitions, stats.framesPainted, stats.framesRendered, seconds,
                 seconds > 0 ? static_cast<double>(stats.framesPainted) / seconds : 0.0, Backdrop.width(),
                 Backdrop.height());
}

} // namespace palvina
