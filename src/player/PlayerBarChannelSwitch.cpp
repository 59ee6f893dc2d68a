// Channel switching: the chooser button and menu item, and the resume of the stored channel.

#include "player/PlayerBar.h"

#include "player/Companion.h"
#include "player/UiPlayerLink.h"
#include "player/rules/PlaySequencer.h"
#include "player/rules/PreparedCompositions.h"
#include "shell/ErrorReport.h"

#include <functional>
#include <utility>

namespace palvina {

ChannelSwitchHooks PlayerBar::channelSwitchHooks()
{
    ChannelSwitchHooks hooks;
    hooks.showSlideNotice = env_.showSlideNotice;
    hooks.setCurrentChannel = [this](int channelClass, int channelItem) {
        link_->setCurrentChannel(channelClass, channelItem);
    };
    hooks.startDownload = [this](int channelClass, int channelItem, const std::string& shareContentUrl) {
        env_.startChannelDownload(channelClass, channelItem, link_, shareContentUrl);
    };
    hooks.resetPlayIndex = [this] {
        sequencer_->PlayIndex = -1;
        // The old channel's prepared pictures are of no use any more.
        if (preparer_) {
            preparer_->clear();
        }
    };
    // The switch ends after the companion's pause, from the event loop: until then play ticks,
    // the step buttons and the chooser wait, so that nothing runs in the middle of a switch.
    hooks.refreshCompanion = [this](std::function<void()> then) {
        switchPending_ = true;
        companion_->refreshAfterSwitch([this, then = std::move(then)] {
            switchPending_ = false;
            if (then) {
                RunReportingErrors(then);
            }
        });
    };
    hooks.showPictureNow = [this] { showPicture(StepDirection::Timer); };
    return hooks;
}

void PlayerBar::onChannelClicked()
{
    if (switchPending_) {
        return;
    }
    RunReportingErrors([this] {
        // The chooser is gone once its result is in hand; the switch runs after it.
        const ChooserResult result = env_.runChannelChooser(this);
        finishChannelChoice(result);
    });
}

void PlayerBar::finishChannelChoice(const ChooserResult& result)
{
    ApplyChooserResult(result, channel, channelSwitchHooks(), cataloguePath);
}

void PlayerBar::resumeChannel()
{
    ResumeChannel(channel, channelSwitchHooks(), cataloguePath);
}

} // namespace palvina
