/*
 * Decides what one download progress report changes in the main window and then runs those changes
 * through hooks. DecideProgressSteps is pure: it matches the report's channel key against the
 * current channel and fills a ProgressSteps. RunProgressSteps applies the steps in a fixed order,
 * and each group runs in its own guard so that one failing hook cannot stop the others.
 */
#include "player/rules/ProgressSteps.h"

#include <cstdint>

namespace palvina {

namespace {

constexpr int kMostEntriesWithProgress = 100;

// Runs one step, discarding its error: a report must never fail the thread that waits for it.
template <typename Step>
void Discarding(Step&& step) noexcept
{
    try {
        step();
    } catch (...) {
    }
}

} // namespace

ProgressSteps DecideProgressSteps(int channelKey, DownloadProgress progress, int currentClass, int currentItem)
{
    ProgressSteps steps;
    // Widened so class × 100 cannot overflow; class 2, item 5 gives key 205.
    const std::int64_t currentKey = static_cast<std::int64_t>(currentClass) * 100 + currentItem;
    // An ignored report still gets the label and gauge step in RunProgressSteps, because the
    // returned steps are only the defaults.
    if (channelKey != currentKey || progress.Total > kMostEntriesWithProgress) {
        return steps;
    }
    // A channel with a single entry (Done 1, Total 1) both shows its picture and finishes in the
    // same report.
    steps.showPicture = progress.Done == 1;
    steps.finished = progress.Done == progress.Total;
    steps.setGauge = true;
    steps.gaugeMax = progress.Total;
    steps.gaugeValue = progress.Done;
    return steps;
}

void RunProgressSteps(const ProgressSteps& steps, const ProgressHooks& hooks) noexcept
{
    Discarding([&] {
        hooks.setPositionLabel(kDownloadingLabel);
        hooks.setGaugeVisible(true);
    });
    if (steps.showPicture) {
        Discarding([&] { hooks.showPicture(); });
    }
    if (steps.finished) {
        Discarding([&] {
            hooks.setGaugeVisible(false);
            hooks.setPositionLabel(kDownloadFinishedLabel);
        });
    }
    // The range is set after the finished step, so a finished download's last range goes to a
    // gauge already hidden.
    if (steps.setGauge) {
        Discarding([&] { hooks.setGaugeRange(steps.gaugeMax, steps.gaugeValue); });
    }
}

} // namespace palvina
