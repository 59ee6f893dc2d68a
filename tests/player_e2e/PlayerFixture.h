#pragma once

#include "ContentServer.h"
#include "DemoContent.h"
#include "PlayerProcess.h"
#include "ProgramFolder.h"
#include "WindowManager.h"
#include "XSession.h"

#include <gtest/gtest.h>

#include <chrono>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace palvina::e2e {

inline constexpr char kBarCaption[] = "Kestova画报浏览器";
inline constexpr int kBarWidth = 361;
inline constexpr int kBarHeight = 31;

// Buttons of the bar, in the bar's coordinates.
inline constexpr ScreenRect kChannelButton{38, 3, 60, 24};
inline constexpr ScreenRect kPreviousButton{220, 1, 28, 28};
inline constexpr ScreenRect kNextButton{277, 1, 27, 28};
inline constexpr ScreenRect kExitButton{348, 2, 11, 10};
inline constexpr ScreenRect kCollapseButton{4, 1, 14, 14};
inline constexpr ScreenRect kLockButton{3, 1, 15, 14};

// Generous limits: the machine that runs the tests is shared and often slow.
inline constexpr std::chrono::seconds kStartTimeout{40};
inline constexpr std::chrono::seconds kStepTimeout{20};

// The settings of a resumed pictorial channel `channelItem`, the user's wallpaper already saved
// (or, with `firstRun`, still to be saved), nothing else on screen but the bar.
std::vector<std::pair<std::string, std::string>> ResumeSettings(int channelItem, const std::string& ownWallpaper,
                                                                const std::string& playTime, bool firstRun = false);

enum class Desktop { BareX, Openbox };
std::string DesktopName(const ::testing::TestParamInfo<Desktop>& info);

// One whole-program test: a program folder of its own, the content servers on the ports the
// player was built for, the display (optionally with openbox) and a plain window of another
// program that holds the pointer whenever the test is not clicking, so that the play timer only
// plays when a test puts the pointer on the bare desktop.
class PlayerTestBase : public ::testing::Test {
protected:
    // Without `pointerInput` (a compositor without a pointer device, where XWayland cannot
    // move one), no other program's window is put up to park the pointer on.
    void setUpSession(bool withWindowManager, bool pointerInput = true);
    void TearDown() override;

    // Writes config.ini and starts the player (with changes to its environment).
    void startPlayer(const std::vector<std::pair<std::string, std::string>>& settings,
                     const std::map<std::string, std::optional<std::string>>& environment = {});
    // The player's bar once it is on screen, or nullopt after `timeout`.
    std::optional<Window> waitForBar(std::chrono::milliseconds timeout = kStartTimeout);
    // Clicks the centre of a rectangle of the bar, then puts the pointer back on the other window.
    void clickOnBar(Window bar, const ScreenRect& button);
    void parkPointer();
    // A point of the bare desktop, away from the player's windows.
    void pointerToBareDesktop();

    // Sets the user's own wallpaper (a picture of four quadrants) through the plain X desktop's
    // wallpaper, as another program would have set it; returns its pixels on the screen.
    std::vector<std::uint32_t> setUserWallpaper(const std::string& path);
    // Waits until the root's wallpaper is `expected` (0xRRGGBB, screen size).
    bool waitForWallpaper(const std::vector<std::uint32_t>& expected, std::chrono::milliseconds timeout);
    // Keeps watching for `timeout`: true when the wallpaper stayed `expected` all the time.
    bool wallpaperStays(const std::vector<std::uint32_t>& expected, std::chrono::milliseconds timeout);
    // The expected wallpapers of the demo channel in play order (display position 0 first).
    std::vector<std::vector<std::uint32_t>> expectedPlayOrder(const DemoChannel& channel);
    // A description of the current wallpaper against the candidates, for failure messages.
    std::string describeWallpaper(const std::vector<std::vector<std::uint32_t>>& candidates);

    std::unique_ptr<ProgramFolder> folder_;
    std::unique_ptr<ContentServer> site_;
    std::unique_ptr<ContentServer> mirror_;
    XSession x_;
    std::unique_ptr<WindowManager> windowManager_;
    std::unique_ptr<PlainWindow> otherWindow_;
    std::optional<ScreenRect> otherPlace_;
    std::unique_ptr<PlayerProcess> player_;
};

// Cases that do not depend on a window manager: run on the bare X display.
class PlayerTest : public PlayerTestBase {
protected:
    void SetUp() override { setUpSession(false); }
};

// Cases where a window manager changes things (placing, shaping, what is under the pointer):
// run with none and with openbox.
class PlayerDesktopTest : public PlayerTestBase, public ::testing::WithParamInterface<Desktop> {
protected:
    void SetUp() override { setUpSession(GetParam() == Desktop::Openbox); }
};

} // namespace palvina::e2e
