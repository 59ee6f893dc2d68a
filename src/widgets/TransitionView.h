#pragma once

#include <QColor>
#include <QElapsedTimer>
#include <QImage>
#include <QWidget>

#include <chrono>
#include <memory>

class QTimer;

namespace palvina {

class TransitionRenderer;

// A picture view that brings in each new picture with one of the numbered transition effects
// (TransitionRenderer). It holds a picture (the next one to show), a background picture shown
// behind it, and a style number; execute() runs the transition from what is on show to the
// picture. The view is busy from execute() until the last frame is on show.
//
// The transition takes 100 / Step steps of Delay milliseconds (Step 5, Delay 50: about one
// second), but frames are drawn as fast as the screen takes them, each at the progress of the
// time elapsed, so the motion is smooth at any refresh rate. Frames are 32-bit buffers of the
// view's size in device pixels and are painted without scaling.
class TransitionView : public QWidget {
    Q_OBJECT

public:
    // How a picture whose size differs from the view's is placed.
    enum class ContentMode {
        Centered,   // own size, centred over the background; cut where it is larger
        Stretched,  // smoothly stretched over the whole view
    };

    // The shortest pause between two frames, whatever the screen's refresh rate.
    static constexpr int kMinFrameIntervalMs = 4;

    explicit TransitionView(QWidget* parent = nullptr);
    ~TransitionView() override;

    // The picture the next transition brings in. An empty picture cannot be shown.
    void setPicture(const QImage& picture);
    const QImage& picture() const { return picture_; }

    // Drawn centred behind the pictures, over the background colour.
    void setBackgroundPicture(const QImage& picture);
    const QImage& backgroundPicture() const { return backgroundPicture_; }
    void setBackgroundColour(const QColor& colour);
    QColor backgroundColour() const { return backgroundColour_; }

    void setContentMode(ContentMode mode);
    ContentMode contentMode() const { return contentMode_; }

    // The effect of the next transition, 1 to kTransitionStyleCount; other values are ignored.
    void setStyle(int style);
    int style() const { return style_; }

    // Step (percent per step, 1..100) and Delay (ms per step) give the transition's duration;
    // setDuration sets it directly (tests use short ones). Each call replaces the duration.
    void setStep(int step);
    void setDelay(int delayMs);
    void setDuration(std::chrono::milliseconds duration);
    int step() const { return step_; }
    int delay() const { return delay_; }
    std::chrono::milliseconds duration() const { return duration_; }

    // Starts the transition from the frame on show to the picture; a transition still running
    // is cut short and the new one starts from where it was. Does nothing without a picture.
    void execute();
    bool busy() const { return busy_; }

    // The frame on show (the last one painted, or to be painted next), in device pixels.
    QImage shownFrame() const;

    // Counts for the frame rate: frames painted while a transition ran, and the time the
    // transitions ran.
    struct FrameStats {
        long long framesPainted = 0;
        long long framesRendered = 0;
        long long transitions = 0;
        std::chrono::milliseconds busyTime{0};
    };
    const FrameStats& frameStats() const { return stats_; }

Q_SIGNALS:
    void transitionFinished();

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    QSize frameSize() const;
    // A frame of the view's size with the background and, when not null, the picture on it.
    QImage composeFrame(const QImage& picture) const;
    void rebuildShownFrame();
    void advance();
    // Ends the running transition with its last frame on show; `notify` emits
    // transitionFinished (not when a new transition cuts the running one short).
    void finish(bool notify);

    QImage picture_;
    QImage backgroundPicture_;
    QColor backgroundColour_ = Qt::black;
    ContentMode contentMode_ = ContentMode::Centered;
    int style_ = 1;
    int step_ = 5;
    int delay_ = 50;
    std::chrono::milliseconds duration_{1000};

    QImage shownPicture_;  // the picture the shown frame was made from (null: none yet)
    QImage shown_;         // the frame on show when not busy
    QImage from_;          // while busy: the frame the transition leaves
    QImage to_;            // while busy: the frame it arrives at
    QImage out_;           // while busy: the frame on show
    std::unique_ptr<TransitionRenderer> renderer_;
    QTimer* frameTimer_ = nullptr;
    QElapsedTimer clock_;
    bool busy_ = false;
    bool framePending_ = false;  // a rendered frame waits to be painted
    FrameStats stats_;
};

} // namespace palvina
