// Channel switching: the chooser button and menu item, and the resume of the stored channel.

#include "player/PlayerBar.h"

#include "player/Companion.h"
#include "player/UiPlayerLink.h"
#include "player/rules/PlaySequencer.h"
#include "shell/ErrorReport.h"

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
    hooks.resetPlayIndex = [this] { sequencer_->PlayIndex = -1; };
    hooks.refreshCompanion = [this] { companion_->refreshAfterSwitch(); };
    // The companion's pause runs the event loop, so the player may have closed meanwhile: a
    // picture then must not replace the wallpaper the close restored.
    hooks.showPictureNow = [this] {
        if (!closed_) {
            showPicture(StepDirection::Timer);
        }
    };
    return hooks;
}

void PlayerBar::onChannelClicked()
{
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
