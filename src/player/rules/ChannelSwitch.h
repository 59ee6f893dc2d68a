#pragma once

#include "chooser/rules/ChooserResult.h"

#include <functional>
#include <string>

namespace palvina {

// The player's current channel: whose download reports are accepted (CurrentClass * 100 +
// CurrentItem) and the shared album's content address handed to its download thread.
struct ChannelState {
    int CurrentClass = 0;
    int CurrentItem = 0;
    std::string ShareContentUrl;
};

// The main window's side of a channel switch. Every hook is required unless said otherwise.
struct ChannelSwitchHooks {
    // Shows a slide-in notice (ShowSlideNotice).
    std::function<void(const std::string& text)> showSlideNotice;
    // Publishes the new current channel to the download threads (UiPlayerLink::setCurrentChannel).
    std::function<void(int channelClass, int channelItem)> setCurrentChannel;
    // Starts the channel download thread (ChannelDownloadThread::Start with the link and the address).
    std::function<void(int channelClass, int channelItem, const std::string& shareContentUrl)> startDownload;
    // PlayIndex := -1 on the play sequencer.
    std::function<void()> resetPlayIndex;
    // CompanionBinding::refreshAfterSwitch (which itself checks "loaded and shown"): runs
    // `then` once the companion's window is renewed, which may be later, from the event loop.
    // May be empty: `then` runs at once.
    std::function<void(std::function<void()> then)> refreshCompanion;
    // ShowPicture(StepDirection::Timer) on the play sequencer; errors propagate.
    std::function<void()> showPictureNow;
};

// Channel selection by class, shared by the switch and the resume.

// The App/PlayPath of a channel: program folder + "Images/Illustrated/<item>/" (class 0),
// "Images/Wallpaper/<item>/" (1), "Images/Share/<item>/" (3); empty for class 2 (the album's path is
// written when it is chosen) and any other class (nothing is written).
std::string ChannelPlayPath(int channelClass, int channelItem);

// The slide-in notice of a selected channel; empty for a class without notice (outside 0 to 3).
//   0: "频道切换到：    \r\n“网络画报->" + catalogue Illustrated/Item<item>_Name + "”\r\n正在下载……请稍等"
//   1: the same with "“网络墙纸->" and Wallpaper/Item<item>_Name
//   2: "频道切换到：“我的相册”，正在下载……请稍等"
//   3: "频道切换到：“共享相册”，正在下载……请稍等"
// An item without a name in the catalogue gives an empty name.
std::string ChannelNotice(int channelClass, int channelItem, const std::string& cataloguePath);

// onChannelClicked after the chooser closed (the chooser itself is the window's business):
//  when result.Accepted is 1:
//   1. CurrentClass/CurrentItem := ChosenClass/ChosenIndex, published with setCurrentChannel;
//   2. App/PlayPath := ChannelPlayPath (when not empty); class 3: ShareContentUrl := ShareUrl and
//      App/ShareConUrl := ShareUrl; then the notice (when not empty);
//   3. App/ClassId and App/ItemIndex := the decimals of CurrentClass and CurrentItem;
//   4. startDownload(ChosenClass, ChosenIndex, ShareContentUrl);
//  whether or not accepted:
//   5. resetPlayIndex; refreshCompanion;
//   6. once the companion is renewed: when CurrentClass is 2, showPictureNow.
// Settings write errors propagate and the steps after them do not run; errors of
// showPictureNow propagate out of refreshCompanion's `then`. `state` must outlive the switch.
void ApplyChooserResult(const ChooserResult& result, ChannelState& state, const ChannelSwitchHooks& hooks,
                        const std::string& cataloguePath);

// ResumeChannel, last step of PlayerBar::initialize():
//   1. reads App/ClassId and App/ItemIndex; when either is empty nothing else happens;
//   2. converts both strictly (ConvertError propagates before anything changes), then
//      CurrentClass/CurrentItem := them, published with setCurrentChannel;
//   3. selects the channel as above; class 3 takes ShareContentUrl from App/ShareConUrl, read
//      before App/PlayPath is written;
//   4. startDownload(CurrentClass, CurrentItem, ShareContentUrl) for every class;
//   5. resetPlayIndex; refreshCompanion. No picture is shown here.
void ResumeChannel(ChannelState& state, const ChannelSwitchHooks& hooks, const std::string& cataloguePath);

} // namespace palvina
