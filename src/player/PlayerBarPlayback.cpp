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
    sequencer_->ShowPicture(direction);
}

void PlayerBar::TimerPlayTimer()
{
    // While the error report of a tick is open its loop keeps the timer running: further ticks
    // wait for it instead of stacking one report per second.
    if (playTickRunning_) {
        return;
    }
    playTickRunning_ = true;
    RunReportingErrors([this] {
        // The pointer is only looked at when the icons are shown.
        if (!TimerTickPlays(IconsHidden, !IconsHidden && env_.pointerOnBareDesktop())) {
            return;
        }
        const int playTime = ReadPlayInterval();
        if (PlayIntervalStopsTimer(playTime)) {
            TimerPlay->stop();
        } else {
            TimerPlay->setInterval(playTime);
        }
        showPicture(StepDirection::Timer);
    });
    playTickRunning_ = false;
}

void PlayerBar::Btn_PreClick()
{
    RunReportingErrors([this] { showPicture(StepDirection::Previous); });
}

void PlayerBar::Btn_NextClick()
{
    RunReportingErrors([this] { showPicture(StepDirection::Next); });
}

void PlayerBar::Btn_StopClick()
{
    RunReportingErrors([this] {
        TimerPlay->stop();
        Btn_Play->show();
        Btn_Stop->hide();
    });
}

void PlayerBar::Btn_PlayClick()
{
    RunReportingErrors([this] {
        TimerPlay->start();
        Btn_Play->hide();
        Btn_Stop->show();
    });
}

void PlayerBar::DownloadProgressMessage(int channelKey, const DownloadProgress& progress)
{
    const ProgressSteps steps =
        DecideProgressSteps(channelKey, progress, Channel.CurrentClass, Channel.CurrentItem);
    ProgressHooks hooks;
    hooks.setPositionLabel = [this](const std::string& text) { LblPosition->setText(QString::fromStdString(text)); };
    hooks.setGaugeVisible = [this](bool visible) { Gauge1->setVisible(visible); };
    hooks.setGaugeRange = [this](int maximum, int value) {
        Gauge1->setMaximum(maximum);
        Gauge1->setValue(value);
    };
    hooks.showPicture = [this] { showPicture(StepDirection::Timer); };
    RunProgressSteps(steps, hooks);
}

} // namespace palvina
