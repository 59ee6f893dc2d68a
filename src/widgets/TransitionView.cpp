/*
 * Shows pictures in a widget and animates the change from the frame on show to a new one. The
 * setters store the picture, background and timing, and composeFrame builds a 32-bit frame of the
 * view's size in device pixels. execute() keeps the source, target and output frames as members
 * while a TransitionRenderer fills the output from the other two. A precise timer calls advance(),
 * which renders a new frame only after paintEvent has shown the previous one, at a progress taken
 * from the elapsed time. finish() then makes the target the shown frame, and busy_ decides whether
 * painting, shownFrame and the setters use out_ or shown_.
 */
#include "widgets/TransitionView.h"

#include "transitions/TransitionRenderer.h"

#include <QPaintEvent>
#include <QPainter>
#include <QScreen>
#include <QTimer>

#include <algorithm>
#include <cmath>

namespace palvina {

namespace {

// Points at the image's own pixel memory, so the image must stay alive and keep its size while the
// renderer uses it; this is why from_, to_ and out_ are members.
ConstFramePixels ConstPixelsOf(const QImage& image)
{
    return {image.constBits(), image.width(), image.height(), static_cast<std::size_t>(image.bytesPerLine())};
}

FramePixels PixelsOf(QImage& image)
{
    return {image.bits(), image.width(), image.height(), static_cast<std::size_t>(image.bytesPerLine())};
}

// Changes the ratio only when it differs, and never on a null image.
void SetRatio(QImage& image, qreal ratio)
{
    if (!image.isNull() && image.devicePixelRatio() != ratio) {
        image.setDevicePixelRatio(ratio);
    }
}

} // namespace

TransitionView::TransitionView(QWidget* parent)
    : QWidget(parent),
      frameTimer_(new QTimer(this))
{
    // Every paint covers the whole widget, either with a frame or with the background fill, so Qt
    // need not clear it first.
    setAttribute(Qt::WA_OpaquePaintEvent);
    // Keeps the intervals close to the few milliseconds that execute asks for.
    frameTimer_->setTimerType(Qt::PreciseTimer);
    connect(frameTimer_, &QTimer::timeout, this, &TransitionView::advance);
}

// Defined here, where TransitionRenderer is a complete type, so the unique_ptr can delete it.
TransitionView::~TransitionView() = default;

void TransitionView::setPicture(const QImage& picture)
{
    // Nothing is composed here; the picture is first drawn by the next execute().
    picture_ = picture;
}

void TransitionView::setBackgroundPicture(const QImage& picture)
{
    backgroundPicture_ = picture;
    // While a transition runs, its frames keep the old background, and the change first appears in
    // the next frame that is composed.
    if (!busy_) {
        rebuildShownFrame();
        update();
    }
}

void TransitionView::setBackgroundColour(const QColor& colour)
{
    backgroundColour_ = colour;
    if (!busy_) {
        rebuildShownFrame();
        update();
    }
}

void TransitionView::setContentMode(ContentMode mode)
{
    contentMode_ = mode;
    if (!busy_) {
        rebuildShownFrame();
        update();
    }
}

void TransitionView::setStyle(int style)
{
    if (style >= 1 && style <= kTransitionStyleCount) {
        style_ = style;
    }
}

void TransitionView::setStep(int step)
{
    if (step >= 1 && step <= 100) {
        step_ = step;
        // The step count is 100 / step rounded up, multiplied by delay: step 3 and delay 50 give
        // 102 / 3 = 34 steps, which is 1700 ms.
        duration_ = std::chrono::milliseconds((100 + step_ - 1) / step_ * delay_);
    }
}

void TransitionView::setDelay(int delayMs)
{
    if (delayMs >= 0) {
        delay_ = delayMs;
        duration_ = std::chrono::milliseconds((100 + step_ - 1) / step_ * delay_);
    }
}

void TransitionView::setDuration(std::chrono::milliseconds duration)
{
    duration_ = std::max(duration, std::chrono::milliseconds(0));
}

QSize TransitionView::frameSize() const
{
    const qreal ratio = devicePixelRatioF();
    // Both sides are at least 1: 401 logical pixels at ratio 1.25 give qRound(501.25) = 501.
    return QSize(std::max(1, qRound(width() * ratio)), std::max(1, qRound(height() * ratio)));
}

QImage TransitionView::composeFrame(const QImage& picture) const
{
    const QSize size = frameSize();
    const qreal ratio = devicePixelRatioF();
    // A picture made for this view is used as it is (no copy).
    if (picture.size() == size && picture.format() == QImage::Format_RGB32) {
        QImage frame = picture;
        SetRatio(frame, ratio);
        return frame;
    }
    // The painter works on the frame before it has a ratio, so its coordinates are device pixels,
    // and images drawn with ratio 1 land 1:1. A larger image gets a negative offset: a picture
    // 1000 wide in an 800-wide frame starts at x = -100 and is cut at both sides.
    QImage frame(size, QImage::Format_RGB32);
    frame.fill(backgroundColour_);
    QPainter painter(&frame);
    const auto centre = [&](const QImage& image) {
        painter.drawImage(QPoint((size.width() - image.width()) / 2, (size.height() - image.height()) / 2), image);
    };
    if (!backgroundPicture_.isNull()) {
        QImage background = backgroundPicture_;
        background.setDevicePixelRatio(1);
        centre(background);
    }
    if (!picture.isNull()) {
        if (contentMode_ == ContentMode::Stretched && picture.size() != size) {
            centre(picture.scaled(size, Qt::IgnoreAspectRatio, Qt::SmoothTransformation));
        } else {
            QImage own = picture;
            own.setDevicePixelRatio(1);
            centre(own);
        }
    }
    painter.end();
    frame.setDevicePixelRatio(ratio);
    return frame;
}

void TransitionView::rebuildShownFrame()
{
    shown_ = composeFrame(shownPicture_);
}

void TransitionView::execute()
{
    if (picture_.isNull()) {
        return;
    }
    // Taken before finish(false), which replaces shown_ with the old target, so a transition that
    // is cut short hands on its last rendered frame.
    QImage from = busy_ ? out_ : shown_;
    if (busy_) {
        finish(false);
    }
    to_ = composeFrame(picture_);
    // After a resize the old frame no longer matches the renderer's size, so the picture on show
    // is composed again at the new size.
    if (from.size() != to_.size()) {
        from = composeFrame(shownPicture_);
    }
    // The renderer reads the frames as plain 32-bit pixels; any other format is converted once.
    from_ = from.format() == QImage::Format_RGB32 ? from : from.convertToFormat(QImage::Format_RGB32);
    out_ = QImage(to_.size(), QImage::Format_RGB32);
    SetRatio(out_, to_.devicePixelRatio());
    renderer_ = std::make_unique<TransitionRenderer>(style_, to_.width(), to_.height());
    // Progress 0 fills out_ before the first paint, so no empty buffer is ever shown.
    renderer_->render(ConstPixelsOf(from_), ConstPixelsOf(to_), 0, PixelsOf(out_));

    shownPicture_ = picture_;
    busy_ = true;
    framePending_ = true;
    ++stats_.transitions;
    clock_.start();
    update();

    const qreal refresh = screen() ? screen()->refreshRate() : 60.0;
    // At 60 Hz this gives floor(1000 / 60) = 16 ms; at 300 Hz it gives 3, which is raised to
    // kMinFrameIntervalMs.
    const int interval = std::max(kMinFrameIntervalMs, static_cast<int>(std::floor(1000.0 / std::max(refresh, 1.0))));
    frameTimer_->start(interval);
}

void TransitionView::advance()
{
    if (!busy_) {
        frameTimer_->stop();
        return;
    }
    const qint64 elapsed = clock_.elapsed();
    const qint64 total = duration_.count();
    // Checked before the pending test, so the transition ends on time even when paints lag; a zero
    // duration ends on the first tick.
    if (elapsed >= total) {
        finish(true);
        return;
    }
    if (framePending_) {
        return;  // the screen has not taken the last frame yet
    }
    // The elapsed share of kTransitionProgressMax: 250 ms of 1000 gives a quarter of it. The max
    // keeps the divisor at least 1.
    const int progress = static_cast<int>(elapsed * kTransitionProgressMax / std::max<qint64>(total, 1));
    renderer_->render(ConstPixelsOf(from_), ConstPixelsOf(to_), progress, PixelsOf(out_));
    ++stats_.framesRendered;
    framePending_ = true;
    update();
}

void TransitionView::finish(bool notify)
{
    frameTimer_->stop();
    stats_.busyTime += std::chrono::milliseconds(clock_.elapsed());
    // The target becomes the frame on show; after that the working frames and the renderer are
    // released.
    shown_ = to_;
    from_ = QImage();
    to_ = QImage();
    out_ = QImage();
    renderer_.reset();
    busy_ = false;
    // The final frame counts as not yet painted, so it is shown before anything else is rendered.
    framePending_ = true;
    update();
    if (notify) {
        Q_EMIT transitionFinished();
    }
}

QImage TransitionView::shownFrame() const
{
    return busy_ ? out_ : shown_;
}

void TransitionView::paintEvent(QPaintEvent* event)
{
    QPainter painter(this);
    const QImage& frame = busy_ ? out_ : shown_;
    if (frame.isNull()) {
        painter.fillRect(event->rect(), backgroundColour_);
        return;
    }
    // Source mode copies the frame's pixels without blending them with what was there.
    painter.setCompositionMode(QPainter::CompositionMode_Source);
    painter.drawImage(QPointF(0, 0), frame);
    // Only paints that show a newly rendered transition frame are counted, not repaints of the
    // same frame.
    if (busy_ && framePending_) {
        ++stats_.framesPainted;
    }
    framePending_ = false;
}

void TransitionView::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    // A running transition's frames have the old size, so it is ended with the signal and the
    // shown frame is rebuilt from shownPicture_.
    if (busy_) {
        finish(true);
    }
    rebuildShownFrame();
}

} // namespace palvina
