/*
 * Carries out a channel selection, either from the chooser's result or resumed from the saved
 * settings at start. Both paths set ChannelState and publish it through the hooks. SelectChannel
 * then writes App/PlayPath, handles the shared album's address for class 3 and shows the notice. A
 * download starts, and AfterSelection finishes both paths by resetting the play index and
 * refreshing the companion.
 */
#include "player/rules/ChannelSwitch.h"

#include "files/AppDir.h"
#include "files/AppSettings.h"
#include "files/IniFile.h"
#include "files/StrictNumber.h"

#include <utility>

namespace palvina {

namespace {

// Switch takes the new shared-album address from the chooser and saves it; Resume reads the saved
// one back.
enum class SelectionKind { Switch, Resume };

std::string NetworkNotice(const char* kindText, const char* catalogueSection, int channelItem,
                          const std::string& cataloguePath)
{
    // The item's display name from the catalogue section; item 4 reads key Item4_Name.
    const std::string name =
        ReadIniValue(catalogueSection, "Item" + std::to_string(channelItem) + "_Name", cataloguePath);
    return std::string("频道切换到：    \r\n") + kindText + name + "”\r\n正在下载……请稍等";
}

// Writes the channel's play folder, takes the shared album's address and shows the notice.
void SelectChannel(SelectionKind kind, const std::string& shareUrl, ChannelState& state,
                   const ChannelSwitchHooks& hooks, const std::string& cataloguePath)
{
    // On resume, class 3 gets the address the last switch saved, so startDownload receives it.
    if (state.CurrentClass == 3 && kind == SelectionKind::Resume) {
        state.ShareContentUrl = ReadAppSetting("App", "ShareConUrl");
    }
    const std::string playPath = ChannelPlayPath(state.CurrentClass, state.CurrentItem);
    // Class 2 and unknown classes give an empty path, leaving App/PlayPath as it was.
    if (!playPath.empty()) {
        WriteAppSetting("App", "PlayPath", playPath);
    }
    if (state.CurrentClass == 3 && kind == SelectionKind::Switch) {
        state.ShareContentUrl = shareUrl;
        WriteAppSetting("App", "ShareConUrl", shareUrl);
    }
    const std::string notice = ChannelNotice(state.CurrentClass, state.CurrentItem, cataloguePath);
    if (!notice.empty()) {
        hooks.showSlideNotice(notice);
    }
}

void AfterSelection(const ChannelSwitchHooks& hooks, std::function<void()> then)
{
    // The reset comes before the refresh. Even when `then` runs later from the event loop, a step
    // in between already starts the new channel from position 0.
    hooks.resetPlayIndex();
    if (hooks.refreshCompanion) {
        hooks.refreshCompanion(std::move(then));
    } else if (then) {
        then();
    }
}

} // namespace

std::string ChannelPlayPath(int channelClass, int channelItem)
{
    const char* folder = nullptr;
    switch (channelClass) {
    case 0:
        folder = "Images/Illustrated/";
        break;
    case 1:
        folder = "Images/Wallpaper/";
        break;
    case 3:
        folder = "Images/Share/";
        break;
    default:
        return {};
    }
    // Example: class 1, item 7 gives GetAppDir() + "Images/Wallpaper/7/".
    return GetAppDir() + folder + std::to_string(channelItem) + "/";
}

std::string ChannelNotice(int channelClass, int channelItem, const std::string& cataloguePath)
{
    switch (channelClass) {
    case 0:
        return NetworkNotice("“网络画报->", "Illustrated", channelItem, cataloguePath);
    case 1:
        return NetworkNotice("“网络墙纸->", "Wallpaper", channelItem, cataloguePath);
    case 2:
        return "频道切换到：“我的相册”，正在下载……请稍等";
    case 3:
        return "频道切换到：“共享相册”，正在下载……请稍等";
    default:
        return {};
    }
}

void ApplyChooserResult(const ChooserResult& result, ChannelState& state, const ChannelSwitchHooks& hooks,
                        const std::string& cataloguePath)
{
    // A result that was not accepted changes nothing here but still goes through AfterSelection
    // below.
    if (result.Accepted == 1) {
        state.CurrentClass = result.ChosenClass;
        state.CurrentItem = result.ChosenIndex;
        hooks.setCurrentChannel(state.CurrentClass, state.CurrentItem);
        SelectChannel(SelectionKind::Switch, result.ShareUrl, state, hooks, cataloguePath);
        WriteAppSetting("App", "ClassId", std::to_string(state.CurrentClass));
        WriteAppSetting("App", "ItemIndex", std::to_string(state.CurrentItem));
        hooks.startDownload(result.ChosenClass, result.ChosenIndex, state.ShareContentUrl);
    }
    // showPictureNow is copied, so `then` does not depend on `hooks` if it runs later. `state` is
    // captured by reference, so CurrentClass is read only when `then` runs.
    AfterSelection(hooks, [&state, showPictureNow = hooks.showPictureNow] {
        if (state.CurrentClass == 2) {
            showPictureNow();
        }
    });
}

void ResumeChannel(ChannelState& state, const ChannelSwitchHooks& hooks, const std::string& cataloguePath)
{
    const std::string classText = ReadAppSetting("App", "ClassId");
    const std::string itemText = ReadAppSetting("App", "ItemIndex");
    if (classText.empty() || itemText.empty()) {
        return;
    }
    const int channelClass = ParseStrictInt(classText);
    const int channelItem = ParseStrictInt(itemText);
    state.CurrentClass = channelClass;
    state.CurrentItem = channelItem;
    hooks.setCurrentChannel(state.CurrentClass, state.CurrentItem);
    SelectChannel(SelectionKind::Resume, {}, state, hooks, cataloguePath);
    // Unlike a switch, ClassId and ItemIndex are not written back: they are the values just read.
    hooks.startDownload(state.CurrentClass, state.CurrentItem, state.ShareContentUrl);
    AfterSelection(hooks, {});
}

} // namespace palvina
