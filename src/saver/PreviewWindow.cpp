/*
 * Plays the channel's play list as a looping preview driven by two timers. watchTimer polls the
 * view every 300 ms: it stops slideTimer while a transition runs and starts it once the view is
 * idle. slideTimer then fires once and shows the next picture. Each picture is drawn stretched
 * into a frame of the view's pixel size and handed to the view with a random transition style.
 */
#include "saver/PreviewWindow.h"

#include "files/PathChecks.h"
#include "saver/CanvasImage.h"
#include "saver/rules/SaverSetting.h"
#include "saver/rules/SlideOrder.h"
#include "saver/rules/SlidePicture.h"
#include "saver/rules/SlideshowOptions.h"
#include "widgets/TransitionView.h"

#include <QCloseEvent>
#include <QTimer>

namespace palvina {

PreviewWindow::PreviewWindow(const std::string& playFolder, QWidget* parent)
    : QWidget(parent, Qt::FramelessWindowHint),
      screenPanel(new QWidget(this)),
      slideView(new TransitionView(screenPanel)),
      slideTimer(new QTimer(this)),
      watchTimer(new QTimer(this)),
      playFolder_(playFolder),
      generator_(std::random_device{}())
{
    setWindowTitle(QStringLiteral("Noctilux"));
    QPalette panel = screenPanel->palette();
    panel.setColor(QPalette::Window, QColor(kPanelColour));
    screenPanel->setPalette(panel);
    screenPanel->setAutoFillBackground(true);

    slideView->setCursor(Qt::PointingHandCursor);
    slideView->setContentMode(TransitionView::ContentMode::Stretched);
    slideView->setBackgroundColour(Qt::black);
    slideView->setStep(5);
    slideView->setDelay(50);

    slideTimer->setInterval(100);
    connect(slideTimer, &QTimer::timeout, this, &PreviewWindow::onSlideTimer);
    watchTimer->setInterval(300);
    connect(watchTimer, &QTimer::timeout, this, &PreviewWindow::onWatchTimer);

    loadPreviewList(PlayListPath(playFolder_));
    hidePreviewSlide();
}

PreviewWindow::~PreviewWindow() = default;

void PreviewWindow::loadPreviewList(const std::string& file)
{
    PlayListPictures list = ReadPlayListPictures(ReadPlayListText(file), playFolder_);
    pictureCount_ = list.count;
    pictures_ = std::move(list.pictures);
}

void PreviewWindow::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    // Only the first show starts the preview, so a later hide and show does not restart it at
    // picture 0.
    if (!shown_) {
        shown_ = true;
        startPreview();
    }
}

void PreviewWindow::closeEvent(QCloseEvent* event)
{
    QWidget::closeEvent(event);
    if (event->isAccepted()) {
        Q_EMIT closed();
    }
}

void PreviewWindow::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    screenPanel->setGeometry(rect());
    slideView->setGeometry(screenPanel->rect());
}

void PreviewWindow::startPreview()
{
    // With an empty list neither timer starts, so onSlideTimer never runs on an empty pictures_.
    if (pictureCount_ <= 0) {
        return;
    }
    currentIndex_ = 0;
    if (RegularFileExists(pictures_[0])) {
        showPreviewSlide(pictures_[0]);
    }
    watchTimer->start();
}

void PreviewWindow::showPreviewSlide(const std::string& path)
{
    hidePreviewSlide();
    const qreal ratio = slideView->devicePixelRatioF();
    // The frame is sized in device pixels: a 200×150 view at ratio 1.5 gives 300×225. qMax keeps
    // it at least 1×1 before the view has a size.
    QImage frame(qMax(1, qRound(slideView->width() * ratio)), qMax(1, qRound(slideView->height() * ratio)),
                 QImage::Format_RGB32);
    try {
        const SlidePicture picture(path);
        frame.fill(Qt::black);
        picture.drawStretched(CanvasOf(frame), SlideRect{0, 0, frame.width(), frame.height()});
    } catch (const std::exception&) {
        return;  // slideView stays hidden: the panel colour shows
    }
    frame.setDevicePixelRatio(ratio);
    slideView->show();
    slideView->setPicture(frame);
    slideView->setStyle(RandomTransitionStyle(
        [this](int n) { return std::uniform_int_distribution<int>(0, n - 1)(generator_); }));
    if (!slideView->busy() && !slideView->picture().isNull()) {
        slideView->execute();
    }
}

void PreviewWindow::hidePreviewSlide()
{
    slideView->hide();
}

void PreviewWindow::onWatchTimer()
{
    // Restarting makes each tick wait a full 300 ms after the last. A transition that ends just
    // after a tick is seen up to 300 ms later, and slideTimer adds 100 ms, which gives 100 to 400
    // ms per picture.
    watchTimer->stop();
    if (slideView->busy()) {
        slideTimer->stop();
    } else if (!slideTimer->isActive()) {
        slideTimer->start();
    }
    watchTimer->start();
}

void PreviewWindow::onSlideTimer()
{
    slideTimer->stop();
    // The index wraps: with 3 pictures it goes 0, 1, 2, 0. A missing file is skipped but still
    // advances the index, and the next watch tick restarts slideTimer because the view is idle.
    currentIndex_ = currentIndex_ + 1 >= pictureCount_ ? 0 : currentIndex_ + 1;
    const std::string& path = pictures_[static_cast<std::size_t>(currentIndex_)];
    if (RegularFileExists(path)) {
        showPreviewSlide(path);
    }
}

} // namespace palvina
