/*
 * Implements the recording test double for the player window. The constructor sends general error
 * reports and message-box notices into the `errors` and `notices` vectors, and the destructor
 * resets both handlers to empty. environment() builds a PlayerEnvironment whose callbacks each
 * either append a "what:arguments" text to `calls` or return the answer field a test has set.
 * Every callback captures `this`, so the recorder must outlive the environment and any companion
 * it makes.
 */
#include "PlayerRecorder.h"

#include "shell/ErrorReport.h"
#include "shell/Notice.h"

#include <stdexcept>
#include <utility>

namespace palvina::test {

namespace {

// Its loaded state comes from companionLoads when it starts. File and close calls are recorded
// only while loaded, but the start and refresh calls are recorded either way.
class RecordingCompanion : public Companion {
public:
    explicit RecordingCompanion(PlayerRecorder& recorder) : recorder_(recorder) {}

    bool start() override
    {
        recorder_.calls.push_back("companion:start");
        // Read once at start, so changing companionLoads later does not affect a companion that
        // has already started.
        loaded_ = recorder_.companionLoads;
        return loaded_;
    }
    bool isLoaded() const override { return loaded_; }
    void showCompanionFile(const std::string& companionPath) override
    {
        if (loaded_) {
            recorder_.calls.push_back("companion:file:" + companionPath);
        }
    }
    void refreshAfterSwitch(std::function<void()> then) override
    {
        recorder_.calls.push_back("companion:refresh");
        // When holding, the continuation is stored instead of run, and the test ends the pause by
        // running heldCompanionRefresh. A second held refresh overwrites the first.
        if (recorder_.holdCompanionRefresh) {
            recorder_.heldCompanionRefresh = std::move(then);
        } else if (then) {
            then();
        }
    }
    void close() override
    {
        if (!loaded_) {
            return;
        }
        // The hook runs before "companion:close" is recorded and before loaded_ is cleared, so the
        // window it inspects still has a loaded companion.
        if (recorder_.onCompanionClose) {
            recorder_.onCompanionClose();
        }
        recorder_.calls.push_back("companion:close");
        loaded_ = false;
    }

private:
    PlayerRecorder& recorder_;
    bool loaded_ = false;
};

} // namespace

PlayerRecorder::PlayerRecorder()
{
    // The handlers capture `this`, which is why the destructor must reset both of them before the
    // recorder goes away.
    SetErrorReportHandlerForTesting([this](const std::string& text) {
        errors.push_back(text);
        if (onErrorReport) {
            onErrorReport();
        }
    });
    SetNoticeHandlerForTesting([this](int kind, const std::string& text) { notices.emplace_back(kind, text); });
}

PlayerRecorder::~PlayerRecorder()
{
    SetErrorReportHandlerForTesting({});
    SetNoticeHandlerForTesting({});
}

std::vector<std::string> PlayerRecorder::callsStartingWith(const std::string& prefix) const
{
    std::vector<std::string> found;
    for (const std::string& call : calls) {
        // rfind from position 0 can only match at the start, so this is a prefix test. An empty
        // prefix matches every call.
        if (call.rfind(prefix, 0) == 0) {
            found.push_back(call);
        }
    }
    return found;
}

PlayerEnvironment PlayerRecorder::environment()
{
    PlayerEnvironment env;
    // "guard" is recorded on every attempt, even when singleInstance is false.
    env.acquireSingleInstance = [this] {
        calls.push_back("guard");
        return singleInstance;
    };
    env.pointerOnBareDesktop = [this] { return pointerOnDesktop; };
    env.cursorPosition = [this] { return cursor; };
    env.applyWallpaper = [this](const std::string& path, const std::string& tile, const std::string& style) {
        calls.push_back("wallpaper:" + path + "|" + tile + "|" + style);
    };
    // Returns a copy of `wallpaper`, so a test can change the field between reads.
    env.readWallpaperSettings = [this] {
        if (wallpaperReadFails) {
            throw std::runtime_error("wallpaper unreadable");
        }
        return wallpaper;
    };
    env.takeDesktopSnapshot = [this](const std::string& ownPicturePath) {
        calls.push_back("snapshot:take:" + ownPicturePath);
    };
    env.restoreDesktopSnapshot = [this] {
        calls.push_back("snapshot:restore");
        return snapshotRestores;
    };
    env.discardDesktopSnapshot = [this] { calls.push_back("snapshot:discard"); };
    env.setDesktopIconViewVisible = [this](bool visible) {
        calls.push_back(visible ? "icons:show" : "icons:hide");
    };
    env.restoreDesktopIcons = [this] { calls.push_back("icons:give-back"); };
    env.giveBackDesktopWithoutDisplay = [this] { calls.push_back("desktop:give-back-without-display"); };
    env.showSlideNotice = [this](const std::string& text) { slideNotices.push_back(text); };
    env.enableAutoStart = [this] { calls.push_back("autostart:on"); };
    env.disableAutoStart = [this] { calls.push_back("autostart:off"); };
    env.installScreenSaver = [this](const std::string& path) {
        calls.push_back("saver:" + path);
        return saverResult;
    };
    env.openWithShell = [this](QWidget*, const std::string& target) { calls.push_back("open:" + target); };
    env.revealInExplorer = [this](const std::string& path) { calls.push_back("reveal:" + path); };
    env.makeCompanion = [this] { return std::make_unique<RecordingCompanion>(*this); };
    // The PlayerLink is ignored. For example, class 0, item 3 and url "u" are recorded as
    // "download:0,3,u".
    env.startChannelDownload = [this](int channelClass, int channelItem, std::shared_ptr<PlayerLink>,
                                      std::string shareContentUrl) {
        calls.push_back("download:" + std::to_string(channelClass) + "," + std::to_string(channelItem) + "," +
                        shareContentUrl);
    };
    env.startUpdateCheck = [this](std::shared_ptr<PlayerLink>, std::string cataloguePath) {
        calls.push_back("update:" + cataloguePath);
    };
    env.requestPage = [this](const std::string& url) { calls.push_back("page:" + url); };
    // onChooser runs after "chooser" is recorded but before chooserResult is read, so it can still
    // change what the chooser hands back.
    env.runChannelChooser = [this](QWidget*) {
        calls.push_back("chooser");
        if (onChooser) {
            onChooser();
        }
        return chooserResult;
    };
    env.showAbout = [this](QWidget*) { calls.push_back("about"); };
    env.askCustomPlayTime = [this](QWidget*) {
        calls.push_back("ask-play-time");
        return customPlayTime;
    };
    // `folder` is left untouched when folderChosen is false, so the caller keeps its earlier
    // value.
    env.browseForSaveFolder = [this](QWidget*, QString& folder) {
        calls.push_back("browse");
        if (folderChosen) {
            folder = chosenFolder;
        }
        return folderChosen;
    };
    env.askOpenSavedFolder = [this](QWidget*) {
        calls.push_back("ask-open-folder");
        return openFolder;
    };
    return env;
}

} // namespace palvina::test
