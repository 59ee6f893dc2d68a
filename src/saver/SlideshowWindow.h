#pragma once

#include "saver/rules/ExitRules.h"
#include "saver/rules/SlideOrder.h"
#include "saver/rules/SlideshowOptions.h"

#include <QImage>
#include <QPoint>
#include <QWidget>

#include <memory>
#include <optional>
#include <random>
#include <string>
#include <vector>

class QTimer;

namespace palvina {

class BackgroundPanel;
class BusyPoller;
class SlidePreparer;
class TransitionView;

// The full-screen slideshow: the pictures of the current channel's play list one after another,
// each composed at the window's size onto a snapshot of the window's own background and brought
// in with a transition chosen at random. slideTimer counts the interval from the end of each
// transition (BusyPoller polls the view's busy state). Any mouse movement, left or right click
// or key press closes the window (each rule can be switched off in the play list; a slideshow
// inside another program's window has no exit rules at all).
class SlideshowWindow : public QWidget {
    Q_OBJECT

public:
    // Reads the play list: `playFolder` is the current channel's folder (its play list is the
    // folder + "config.dll"); `hosted` is true inside a window that another program owns.
    explicit SlideshowWindow(const std::string& playFolder, bool hosted = false, QWidget* parent = nullptr);
    // Stops the poller and shows the cursor again.
    ~SlideshowWindow() override;

    BackgroundPanel* backgroundPanel = nullptr;
    TransitionView* slideView = nullptr;
    QTimer* slideTimer = nullptr;  // the next picture, I_EdtTime seconds after a transition ended

    void loadPlayList(const std::string& file);
    void showSlide(int index);
    // Builds the frame of one picture and hands it to slideView. False (slideView keeps its
    // picture) when the file cannot be read as a picture.
    bool prepareSlide(const std::string& path);
    // The window's background as it is on the screen, at the window's size in device pixels.
    void captureBackground(QImage& bitmap);
    void pollTransition();

    const QPoint& startCursor() const { return startCursor_; }
    const QImage& backdrop() const { return backdrop_; }
    const SlideshowOptions& options() const { return options_; }
    const std::vector<std::string>& pictures() const { return pictures_; }
    int pictureCount() const { return pictureCount_; }
    int currentIndex() const { return currentIndex_; }
    bool hosted() const { return hosted_; }
    BusyPoller* busyPoller() const { return busyPoller_.get(); }
    SlidePreparer* slidePreparer() const { return slidePreparer_.get(); }

    // The random numbers for the order and the styles: a series shared by the windows of one
    // show (SharedDraws), or a test's own.
    void setRandom(RandomBelow random);
    // Brings the next slide whenever `leader` does, in place of its own slide timer, so that the
    // windows of one show change together.
    void followSlidesOf(SlideshowWindow* leader);
    bool following() const { return following_; }

Q_SIGNALS:
    // The window was closed: the program ends.
    void closed();
    // The slide timer brought the next slide.
    void slideAdvanced();

protected:
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    // Every input event of the application goes through the exit rules (applyExitRules).
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // The show's start: the cursor position the exit rules compare with, the event filter, and
    // the startup timer.
    void firstShow();
    void onSlideTimer();
    void onStartupTimer();
    // Draws the index of the next slide and has its frame made ahead.
    void prepareNextSlide();
    // Closes the window when `kind` (or the pointer's position) ends the show; true then.
    bool applyExitRules(InputKind kind);
    void reportFrameStats() const;

    QTimer* startupTimer_ = nullptr;  // the start of the show, 10 ms after the window is shown

    QPoint startCursor_;
    QImage backdrop_;
    SlideshowOptions options_;
    ExitRules exitRules_;
    std::vector<std::string> pictures_;
    int currentIndex_ = 0;
    int pictureCount_ = 0;

    std::string playFolder_;
    bool hosted_ = false;
    bool shown_ = false;
    bool started_ = false;
    bool following_ = false;
    std::mt19937 generator_;
    RandomBelow random_;
    std::unique_ptr<BusyPoller> busyPoller_;
    std::unique_ptr<SlidePreparer> slidePreparer_;
    std::optional<int> nextIndex_;  // drawn after the slide on show, used by the timer
};

} // namespace palvina
