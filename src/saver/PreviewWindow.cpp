#include "saver/PreviewWindow.h"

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
      PnlTV(new QWidget(this)),
      Image_Show(new TransitionView(PnlTV)),
      Timer1(new QTimer(this)),
      TimerCheck(new QTimer(this)),
      playFolder_(playFolder),
      generator_(std::random_device{}())
{
    setWindowTitle(QStringLiteral("Noctilux"));
    QPalette panel = PnlTV->palette();
    panel.setColor(QPalette::Window, QColor(kPanelColour));
    PnlTV->setPalette(panel);
    PnlTV->setAutoFillBackground(true);

    Image_Show->setCursor(Qt::PointingHandCursor);
    Image_Show->setContentMode(TransitionView::ContentMode::Stretched);
    Image_Show->setBackgroundColour(Qt::black);
    Image_Show->setStep(5);
    Image_Show->setDelay(50);

    Timer1->setInterval(100);
    connect(Timer1, &QTimer::timeout, this, &PreviewWindow::Timer1Timer);
    TimerCheck->setInterval(300);
    connect(TimerCheck, &QTimer::timeout, this, &PreviewWindow::TimerCheckTimer);

    LoadPreviewList(PlayListPath(playFolder_));
    HidePreviewSlide();
}

PreviewWindow::~PreviewWindow() = default;

void PreviewWindow::LoadPreviewList(const std::string& file)
{
    PlayListPictures list = ReadPlayListPictures(ReadPlayListText(file), playFolder_);
    PictureCount = list.count;
    Pictures = std::move(list.pictures);
}

void PreviewWindow::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    if (!shown_) {
        shown_ = true;
        StartPreview();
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
    PnlTV->setGeometry(rect());
    Image_Show->setGeometry(PnlTV->rect());
}

void PreviewWindow::StartPreview()
{
    if (PictureCount <= 0) {
        return;
    }
    CurrentIndex = 0;
    if (IsExistingFile(Pictures[0])) {
        ShowPreviewSlide(Pictures[0]);
    }
    TimerCheck->start();
}

void PreviewWindow::ShowPreviewSlide(const std::string& path)
{
    HidePreviewSlide();
    const qreal ratio = Image_Show->devicePixelRatioF();
    QImage frame(qMax(1, qRound(Image_Show->width() * ratio)), qMax(1, qRound(Image_Show->height() * ratio)),
                 QImage::Format_RGB32);
    try {
        const SlidePicture picture(path);
        frame.fill(Qt::black);
        picture.drawStretched(CanvasOf(frame), SlideRect{0, 0, frame.width(), frame.height()});
    } catch (const std::exception&) {
        return;  // Image_Show stays hidden: the panel colour shows
    }
    frame.setDevicePixelRatio(ratio);
    Image_Show->show();
    Image_Show->setPicture(frame);
    Image_Show->setStyle(RandomTransitionStyle(
        [this](int n) { return std::uniform_int_distribution<int>(0, n - 1)(generator_); }));
    if (!Image_Show->busy() && !Image_Show->picture().isNull()) {
        Image_Show->execute();
    }
}

void PreviewWindow::HidePreviewSlide()
{
    Image_Show->hide();
}

void PreviewWindow::TimerCheckTimer()
{
    TimerCheck->stop();
    if (Image_Show->busy()) {
        Timer1->stop();
    } else if (!Timer1->isActive()) {
        Timer1->start();
    }
    TimerCheck->start();
}

void PreviewWindow::Timer1Timer()
{
    Timer1->stop();
    CurrentIndex = CurrentIndex + 1 >= PictureCount ? 0 : CurrentIndex + 1;
    const std::string& path = Pictures[static_cast<std::size_t>(CurrentIndex)];
    if (IsExistingFile(path)) {
        ShowPreviewSlide(path);
    }
}

} // namespace palvina
