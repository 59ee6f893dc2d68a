#pragma once

#include "saver/rules/ExitRules.h"
#include "saver/rules/SlideOrder.h"
#include "saver/rules/SlideshowOptions.h"

#include <QImage>
#include <QPoint>
#include <QWidget>

#include <memory>
#include <random>
#include <string>
#include <vector>

class QTimer;

namespace palvina {

class BackgroundPanel;
class BusyPoller;
class TransitionView;

// The full-screen slideshow: the pictures of the current channel's play list one after another,
// each composed at the window's size onto a snapshot of the window's own background and brought
// in with a transition chosen at random. Timer1 counts the interval from the end of each
// transition (BusyPoller polls the view's busy state). Any mouse movement, left or right click
// or key press closes the window (each rule can be switched off in the play list; a slideshow
// inside another program's window has no exit rules at all).
class SlideshowWindow : public QWidget {
    Q_OBJECT

public:
    // FormCreate: `playFolder` is the current channel's folder (its play list is the folder +
    // "config.dll"); `hosted` is true inside a window that another program owns.
    explicit SlideshowWindow(const std::string& playFolder, bool hosted = false, QWidget* parent = nullptr);
    // FormDestroy.
    ~SlideshowWindow() override;

    BackgroundPanel* BackGround = nullptr;
    TransitionView* Image_Show = nullptr;
    QTimer* Timer1 = nullptr;  // the next picture, I_EdtTime seconds after a transition ended
    QTimer* Timer2 = nullptr;  // the start of the show, 10 ms after the window is shown

    void LoadPlayList(const std::string& file);
    void ShowSlide(int index);
    // Builds the frame of one picture and hands it to Image_Show. False (Image_Show keeps its
    // picture) when the file cannot be read as a picture.
    bool PrepareSlide(const std::string& path);
    // The window's background as it is on the screen, at the window's size in device pixels.
    void CaptureScreen(QImage& bitmap);
    void PollTransition();

    const QPoint& startCursor() const { return StartCursor; }
    const QImage& backdrop() const { return Backdrop; }
    const SlideshowOptions& options() const { return options_; }
    const std::vector<std::string>& pictures() const { return Pictures; }
    int pictureCount() const { return PictureCount; }
    int currentIndex() const { return CurrentIndex; }
    bool hosted() const { return hosted_; }
    BusyPoller* mediaThread() const { return mediaThread_.get(); }

    // Test use: the random numbers for the order and the styles.
    void setRandomForTesting(RandomBelow random);

Q_SIGNALS:
    // The window was closed: the program ends.
    void closed();

protected:
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    // AppMessage: the exit rules, for every input event of the application.
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void FormShow();
    void Timer1Timer();
    void Timer2Timer();
    bool AppMessage(InputKind kind);
    void ReportFrameStats() const;

    QPoint StartCursor;
    QImage Backdrop;
    SlideshowOptions options_;
    ExitRules exitRules_;
    std::vector<std::string> Pictures;
    int CurrentIndex = 0;
    int PictureCount = 0;

    std::string playFolder_;
    bool hosted_ = false;
    bool shown_ = false;
    bool started_ = false;
    std::mt19937 generator_;
    RandomBelow random_;
    std::unique_ptr<BusyPoller> mediaThread_;
};

} // namespace palvina
