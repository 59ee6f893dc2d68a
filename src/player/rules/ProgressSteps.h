#pragma once

#include "net/PlayerLink.h"

#include <functional>
#include <string>

namespace palvina {

// Label texts of the download progress.
inline constexpr const char* kDownloadingLabel = "正在下载……";
inline constexpr const char* kDownloadFinishedLabel = "下载完成，准备播放";

// What the main window does for one download progress report. Always first: positionLabel :=
// kDownloadingLabel and downloadGauge shown (for every report, also those ignored below).
struct ProgressSteps {
    bool showPicture = false;  // ShowPicture(Timer): the first entry (Done 1) has arrived
    bool finished = false;     // Done == Total: gauge hidden, label := kDownloadFinishedLabel
    bool setGauge = false;     // downloadGauge's maximum := gaugeMax, its progress := gaugeValue
    int gaugeMax = 0;
    int gaugeValue = 0;
};

// The steps for a report of the channel `channelKey` (class * 100 + item): nothing beyond the
// first step when the key is not currentClass * 100 + currentItem (an earlier channel's report) or
// when Total is above 100 (such channels show no progress and their pictures come from the timer).
ProgressSteps DecideProgressSteps(int channelKey, DownloadProgress progress, int currentClass, int currentItem);

// The main window's side of the progress steps. Every hook is required.
struct ProgressHooks {
    std::function<void(const std::string& text)> setPositionLabel;
    std::function<void(bool visible)> setGaugeVisible;
    std::function<void(int maximum, int value)> setGaugeRange;
    std::function<void()> showPicture;  // ShowPicture(Timer); may throw
};

// Runs the decided steps in order: label and gauge shown, picture, finished, gauge range. An error
// of any step is discarded; an error of the picture step does not keep the later steps from
// running, so a finished download still hides its gauge when its picture could not be shown.
void RunProgressSteps(const ProgressSteps& steps, const ProgressHooks& hooks) noexcept;

} // namespace palvina
