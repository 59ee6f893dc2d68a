/*
 * The slide-in notice window, driven through the phases Waiting, Growing, Shown, Leaving and Done.
 * start() picks a screen and work area, finds the panel edge and the fully-out slot rectangle,
 * then starts a repeating step timer. Each step moves extent_ by stepPixels, resizes the window to
 * the visible part of the slot and repaints the full-size notice shifted by the content offset, so
 * the side away from the panel appears first. A single-shot timer keeps the notice fully out for
 * shownTime, then the same step timer shrinks it to 0, after which it emits finished() and deletes
 * itself.
 */
#include "widgets/SlideNotice.h"

#include "widgets/MonitorArea.h"
#include "widgets/SongtiFont.h"

#include <QGuiApplication>
#include <QLinearGradient>
#include <QMouseEvent>
#include <QPainter>
#include <QScreen>
#include <QTimer>

#include <algorithm>

namespace palvina {
namespace {

// The layout is in the notice's own full-size coordinates, so it stays the same at every extent:
// side margins and the tops of the title and text boxes.
constexpr int kMargin = 8;
constexpr int kTitleTop = 6;
constexpr int kTextTop = 28;
const QColor kBorderColour(102, 153, 204);
const QColor kTitleColour(0, 51, 102);
const QColor kTextColour(0, 0, 0);
const QColor kHoverColour(0, 0, 255);

// Used both to draw the text and to measure its drawn bounds for hovering, so that the hover area
// matches what is painted.
constexpr int kTextFlags = Qt::AlignCenter | Qt::TextWordWrap;

} // namespace

SlideNotice::SlideNotice(const QString& text, const SlideNoticeSettings& settings, int slot)
    : QWidget(nullptr, Qt::Tool | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint
                           | Qt::WindowDoesNotAcceptFocus | Qt::X11BypassWindowManagerHint)
    , text_(text)
    , settings_(settings)
    , slot_(slot)
{
    // Outside the window manager's hands: the window is resized at every animation step and must
    // stay exactly at the corner, without decorations, map animations or focus.
    setAttribute(Qt::WA_ShowWithoutActivating);
    setAttribute(Qt::WA_X11NetWmWindowTypeNotification);
    // paintEvent fills the whole notice rectangle, which covers the window at any extent, so Qt
    // need not clear the background first.
    setAttribute(Qt::WA_OpaquePaintEvent);
    setFocusPolicy(Qt::NoFocus);
    setMouseTracking(true);
    setWindowTitle(title());
    setFont(SongtiFont(12));
    // Timings that would stall or spin the animation are held to the nearest sound value.
    settings_.stepPixels = std::max(settings_.stepPixels, 1);
    settings_.stepInterval = std::max(settings_.stepInterval, std::chrono::milliseconds(1));
    settings_.shownTime = std::max(settings_.shownTime, std::chrono::milliseconds(0));
    // A size of at least 1x1 gives a growth length of at least 1, so growing always reaches its
    // end.
    settings_.size = settings_.size.expandedTo(QSize(1, 1));

    stepTimer_ = new QTimer(this);
    stepTimer_->setInterval(settings_.stepInterval);
    connect(stepTimer_, &QTimer::timeout, this, &SlideNotice::step);
    shownTimer_ = new QTimer(this);
    shownTimer_->setSingleShot(true);
    shownTimer_->setInterval(settings_.shownTime);
    // This fires only after growing reached Shown; it reuses the step timer to run the shrinking.
    connect(shownTimer_, &QTimer::timeout, this, [this] {
        phase_ = Phase::Leaving;
        stepTimer_->start();
    });
}

SlideNotice::~SlideNotice() = default;

QString SlideNotice::title()
{
    return QStringLiteral("Kestova桌面提示：");
}

void SlideNotice::start()
{
    if (phase_ != Phase::Waiting)
        return;
    QRect screen = settings_.screen;
    QRect workArea = settings_.workArea;
    // The callback is consulted only when set, and its rectangle is used only when the settings
    // lack a screen or a work area.
    const QRect monitor = settings_.monitor ? settings_.monitor() : QRect();
    if ((screen.isEmpty() || workArea.isEmpty()) && !monitor.isEmpty()) {
        screen = monitor;
        workArea = MonitorWorkArea(monitor);
    } else if (screen.isEmpty() || workArea.isEmpty()) {
        if (const QScreen* primary = QGuiApplication::primaryScreen()) {
            screen = primary->geometry();
            workArea = primary->availableGeometry();
        } else {
            // Without any screen the notice's own size serves as screen and work area, so no strip
            // is found, the edge is Bottom and slot 0 lies at (-16, -2).
            screen = workArea = QRect(QPoint(0, 0), settings_.size);
        }
    }
    edge_ = FindPanelEdge(screen, workArea);
    slotRect_ = SlideNoticeSlotRect(workArea, edge_, settings_.size, slot_);
    // Growing starts from nothing, so the first step shows stepPixels pixels.
    extent_ = 0;
    phase_ = Phase::Growing;
    stepTimer_->start();
}

void SlideNotice::step()
{
    // With the default 200x100 size and a bottom panel the length is 100; at 9 pixels per step
    // growing takes 12 steps, the last one clamped from 108 to 100.
    const int length = SlideNoticeGrowthLength(edge_, settings_.size);
    if (phase_ == Phase::Growing) {
        // Clamping makes the last step land exactly on the length, which the equality test below
        // needs.
        extent_ = std::min(extent_ + settings_.stepPixels, length);
        applyExtent();
        Q_EMIT stepped(extent_);
        if (extent_ == length) {
            stepTimer_->stop();
            phase_ = Phase::Shown;
            shownTimer_->start();
            Q_EMIT fullyShown();
        }
    } else if (phase_ == Phase::Leaving) {
        extent_ = std::max(extent_ - settings_.stepPixels, 0);
        applyExtent();
        Q_EMIT stepped(extent_);
        if (extent_ == 0) {
            stepTimer_->stop();
            phase_ = Phase::Done;
            Q_EMIT finished();
            // Deletion is deferred so that receivers of finished() still see a live notice.
            deleteLater();
        }
    } else {
        // In any other phase a stray timeout only stops the timer.
        stepTimer_->stop();
    }
}

void SlideNotice::applyExtent()
{
    // At extent 0 the window is hidden rather than given a zero-size geometry.
    if (extent_ <= 0) {
        hide();
        return;
    }
    // The geometry is set before the first show, so the window maps directly at the panel edge of
    // its slot.
    setGeometry(SlideNoticeVisibleRect(slotRect_, edge_, extent_));
    if (!isVisible())
        show();
    update();
}

QRect SlideNotice::textRect() const
{
    const QSize size = settings_.size;
    // For the default 200x100 notice this is (8, 28, 184, 64).
    return {kMargin, kTextTop, size.width() - 2 * kMargin, size.height() - kTextTop - kMargin};
}

void SlideNotice::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    // With a top panel, a height of 100 and extent 40 the offset is (0, -60), so the bottom 40
    // rows, the side away from the panel, show.
    painter.translate(SlideNoticeContentOffset(edge_, settings_.size, extent_));
    const QRect whole(QPoint(0, 0), settings_.size);

    QLinearGradient gradient(0, 0, 0, whole.height());
    gradient.setColorAt(0, QColor::fromRgb(kGradientTop));
    gradient.setColorAt(1, QColor::fromRgb(kGradientBottom));
    painter.fillRect(whole, gradient);
    painter.setPen(kBorderColour);
    // Shrinking by one pixel keeps the 1-pixel pen's right and bottom lines inside the notice.
    painter.drawRect(whole.adjusted(0, 0, -1, -1));

    painter.setFont(SongtiFont(12, true));
    painter.setPen(kTitleColour);
    painter.drawText(QRect(kMargin, kTitleTop, whole.width() - 2 * kMargin, 16), Qt::AlignLeft | Qt::AlignVCenter,
                     title());

    QFont textFont = SongtiFont(12);
    textFont.setUnderline(textHovered_);
    painter.setFont(textFont);
    painter.setPen(textHovered_ ? kHoverColour : kTextColour);
    painter.drawText(textRect(), kTextFlags, text_);
}

void SlideNotice::mouseMoveEvent(QMouseEvent* event)
{
    // The pointer over the drawn text (not just its box) lights it up like a link.
    const QPoint contentPos =
        event->position().toPoint() - SlideNoticeContentOffset(edge_, settings_.size, extent_);
    // The bounds of the wrapped, centred text are usually smaller than textRect(), so blank parts
    // of the box do not light the text up.
    const QRect textBounds = QFontMetrics(SongtiFont(12)).boundingRect(textRect(), kTextFlags, text_);
    const bool hovered = textBounds.contains(contentPos);
    // It repaints only when the hover state changes, not on every move.
    if (hovered != textHovered_) {
        textHovered_ = hovered;
        update();
    }
    QWidget::mouseMoveEvent(event);
}

void SlideNotice::leaveEvent(QEvent* event)
{
    // No move event arrives once the pointer has left, so the highlight is cleared here.
    if (textHovered_) {
        textHovered_ = false;
        update();
    }
    QWidget::leaveEvent(event);
}

} // namespace palvina
