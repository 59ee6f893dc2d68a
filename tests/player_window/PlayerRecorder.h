#pragma once

#include "platform/saverhosts/ScreenSaverHost.h"
#include "platform/wallpaper/WallpaperSettings.h"
#include "player/Companion.h"
#include "player/PlayerEnvironment.h"

#include <QPoint>
#include <QString>

#include <algorithm>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace palvina::test {

// Stands in for the desktop, the threads, the companion module and the dialogs of the main
// window: records every call in order and answers as a test sets it up. While it lives,
// general error reports and message-box notices are recorded too instead of shown.
class PlayerRecorder {
public:
    PlayerRecorder();
    ~PlayerRecorder();
    PlayerRecorder(const PlayerRecorder&) = delete;
    PlayerRecorder& operator=(const PlayerRecorder&) = delete;

    // The environment that records into this object.
    PlayerEnvironment environment();

    // The calls, in order, as "what:arguments" texts (see PlayerRecorder.cpp).
    std::vector<std::string> calls;
    std::vector<std::string> slideNotices;
    std::vector<std::string> errors;
    std::vector<std::pair<int, std::string>> notices;

    // Answers.
    bool singleInstance = true;
    bool pointerOnDesktop = false;
    QPoint cursor{0, 400};
    WallpaperSettings wallpaper;
    bool wallpaperReadFails = false;  // reading the wallpaper settings throws
    bool snapshotRestores = false;    // the desktop's own state is put back at close
    bool companionLoads = true;
    SaverInstallResult saverResult = SaverInstallResult::Xscreensaver;
    QString customPlayTime;
    ChooserResult chooserResult;  // what the channel chooser hands back
    // Runs inside the chooser, while it is open (to write what an album start writes).
    std::function<void()> onChooser;
    bool folderChosen = false;
    QString chosenFolder;
    bool openFolder = false;
    // Runs inside each general error report, where the message box would run its loop.
    std::function<void()> onErrorReport;
    // The companion's pause after a switch lasts until the test runs heldCompanionRefresh.
    bool holdCompanionRefresh = false;
    std::function<void()> heldCompanionRefresh;
    // Runs inside the companion's close (to look at the window at that moment).
    std::function<void()> onCompanionClose;

    bool called(const std::string& call) const { return std::find(calls.begin(), calls.end(), call) != calls.end(); }
    // Calls that start with `prefix`.
    std::vector<std::string> callsStartingWith(const std::string& prefix) const;
};

} // namespace palvina::test
