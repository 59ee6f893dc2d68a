// Playing: the play timer, the previous/next/stop/play buttons and the download progress.

#include "player/PlayerBar.h"

#include "player/rules/PlaySequencer.h"
#include "player/rules/ProgressSteps.h"
#include "shell/ErrorReport.h"
#include "widgets/PictureButton.h"
#include "widgets/ThinGauge.h"

#include <QLabel>
#include <QTimer>

namespace palvina {

void PlayerBar::showPicture(StepDirection direction)
{
    // Reports and ticks queued before the close are handled after it: once the close has given
    // the desktop back, no picture replaces what it restored.
    if (closed_) {
        return;
    }
    try {
        sequencer_->ShowPicture(direction);
    } catch (...) {
        prepareUpcoming();
        throw;
    }
    prepareUpcoming();
}

void PlayerBar::onPlayTimer()
{
    // While the error report of a tick is open its loop keeps the timer running: further ticks
    // wait for it instead of stacking one report per second.
    if (playTickRunning_ || switchPending_) {
        return;
    }
    playTickRunning_ = true;
    RunReportingErrors([this] {
        // The pointer is only looked at when the icons are shown.
        if (!TimerTickPlays(iconsHidden, !iconsHidden && env_.pointerOnBareDesktop())) {
            return;
        }
        const int playTime = ReadPlayInterval();
        if (PlayIntervalStopsTimer(playTime)) {
            playTimer->stop();
        } else {
            playTimer->setInterval(playTime);
        }
        showPicture(StepDirection::Timer);
    });
    playTickRunning_ = false;
}

void PlayerBar::onPreviousClicked()
{
    if (switchPending_) {
        return;
    }
    RunReportingErrors([this] { showPicture(StepDirection::Previous); });
}

void PlayerBar::onNextClicked()
{
    if (switchPending_) {
        return;
    }
    RunReportingErrors([this] { showPicture(StepDirection::Next); });
}

void PlayerBar::onStopClicked()
{
    RunReportingErrors([this] {
        playTimer->stop();
        playButton->show();
        stopButton->hide();
    });
}

void PlayerBar::onPlayClicked()
{
    RunReportingErrors([this] {
        playTimer->start();
        playButton->hide();
        stopButton->show();
    });
}

void PlayerBar::onDownloadProgress(int channelKey, const DownloadProgress& progress)
{
    const ProgressSteps steps =
        DecideProgressSteps(channelKey, progress, channel.CurrentClass, channel.CurrentItem);
    ProgressHooks hooks;
    hooks.setPositionLabel = [this](const std::string& text) { positionLabel->setText(QString::fromStdString(text)); };
    hooks.setGaugeVisible = [this](bool visible) { downloadGauge->setVisible(visible); };
    hooks.setGaugeRange = [this](int maximum, int value) {
        downloadGauge->setMaximum(maximum);
        downloadGauge->setValue(value);
    };
    hooks.showPicture = [this] { showPicture(StepDirection::Timer); };
    RunProgressSteps(steps, hooks);
}

} // namespace palvina
