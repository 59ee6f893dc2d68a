#pragma once

#include "widgets/SlideNoticePlacement.h"

#include <QRect>
#include <QSize>
#include <QString>
#include <QWidget>

#include <chrono>
#include <functional>

class QTimer;

namespace palvina {

// Timing and place of the slide-in notices. The defaults are the player's; tests shorten them.
struct SlideNoticeSettings {
    int stepPixels = 9;                               // growth per animation step
    std::chrono::milliseconds stepInterval{20};       // animation timer interval
    std::chrono::milliseconds shownTime{10000};       // time fully out before sliding away
    QSize size{200, 100};
    // Screen and work area to place the notices in; left empty, read when a notice is shown:
    // the monitor `monitor` gives with its work area (MonitorWorkArea), else (unset or an
    // empty rectangle) the primary screen's geometry and available geometry.
    QRect screen;
    QRect workArea;
    std::function<QRect()> monitor;
};

// The slide-in notice: a small window at the work area's corner next to the panel with the
// title "Kestova桌面提示：" (宋体 12 px bold) and a text (宋体 12 px, centred; blue and
// underlined while the mouse is over it; clicking does nothing) on a vertical gradient from
// RGB(153, 204, 255) to white. It shows without taking the focus and stays on top. start()
// makes it grow out of the panel edge by stepPixels per step; once fully out it stays for
// shownTime, then slides back the same way, hides, emits finished() and deletes itself.
class SlideNotice : public QWidget {
    Q_OBJECT

public:
    enum class Phase { Waiting, Growing, Shown, Leaving, Done };

    static constexpr QRgb kGradientTop = qRgb(153, 204, 255);
    static constexpr QRgb kGradientBottom = qRgb(255, 255, 255);

    // `text` lines are separated by "\n" (ShowSlideNotice turns "\r\n" into "\n"). `slot` is the
    // stack place (SlideNoticeSlotRect).
    SlideNotice(const QString& text, const SlideNoticeSettings& settings, int slot = 0);
    ~SlideNotice() override;

    static QString title();
    QString text() const { return text_; }
    int slot() const { return slot_; }
    Phase phase() const { return phase_; }
    PanelEdge panelEdge() const { return edge_; }
    // The rectangle of the fully shown notice on the screen.
    QRect slotRect() const { return slotRect_; }
    // How many pixels are out now (0..the growth length).
    int extent() const { return extent_; }
    // True while the mouse is over the text (drawn blue and underlined).
    bool isTextHovered() const { return textHovered_; }

    // Places the notice (reading the screen unless the settings give one), shows it without
    // activating it and starts growing. Does nothing after the first call.
    void start();

Q_SIGNALS:
    // After each animation step, with the new extent.
    void stepped(int extent);
    // Once fully out.
    void fullyShown();
    // Once slid away and hidden; the notice deletes itself afterwards.
    void finished();

protected:
    void paintEvent(QPaintEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void leaveEvent(QEvent* event) override;

private:
    void step();
    void applyExtent();
    QRect textRect() const;

    QString text_;
    SlideNoticeSettings settings_;
    int slot_ = 0;
    Phase phase_ = Phase::Waiting;
    PanelEdge edge_ = PanelEdge::Bottom;
    QRect slotRect_;
    int extent_ = 0;
    bool textHovered_ = false;
    QTimer* stepTimer_ = nullptr;
    QTimer* shownTimer_ = nullptr;
};

} // namespace palvina
