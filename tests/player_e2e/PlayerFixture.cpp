/*
 * Implements the shared fixture of the whole-program tests: setUpSession opens the 24-bit display,
 * gives each test its own program folder and content servers, and optionally starts openbox and a
 * window to park the pointer on. startPlayer then writes the settings and launches the player, and
 * the other helpers poll the X session for the bar and the root's wallpaper. Expected wallpapers
 * come from the same composer via expectedPlayOrder, and describeWallpaper turns differences into
 * failure text. setUpSession has to run first, since every helper uses the folder, the display or
 * the servers it sets up.
 */
#include "PlayerFixture.h"

#include "net/NetConfig.h"
#include "platform/ProcessSupport.h"
#include "platform/wallpaper/XRootWallpaper.h"

#include <chrono>
#include <cstdlib>
#include <iostream>
#include <limits>

namespace palvina::e2e {

namespace {

// The wallpaper checks read the whole root pixmap: every 100 ms is often enough.
constexpr std::chrono::milliseconds kWallpaperPoll{100};

// Differing pixels between two screens; screens of different sizes give the size_t maximum, so
// they never look close. For {1,2,3} against {1,5,3} the count is 1.
std::size_t Mismatches(const std::vector<std::uint32_t>& a, const std::vector<std::uint32_t>& b)
{
    if (a.size() != b.size()) {
        return std::numeric_limits<std::size_t>::max();
    }
    std::size_t count = 0;
    for (std::size_t i = 0; i < a.size(); ++i) {
        count += a[i] != b[i] ? 1 : 0;
    }
    return count;
}

} // namespace

std::string DesktopName(const ::testing::TestParamInfo<Desktop>& info)
{
    return info.param == Desktop::Openbox ? "Openbox" : "BareX";
}

void PlayerTestBase::setUpSession(bool withWindowManager, bool pointerInput)
{
    // A fatal assertion returns from this helper only; since SetUp ends with it, gtest then skips
    // the test body.
    ASSERT_TRUE(x_.open()) << "these tests need an X display (run them with tests/run-with-x.sh)";
    ASSERT_EQ(x_.depth(), 24) << "the pixel checks read a 24-bit display (tests/run-with-x.sh makes one)";
    folder_ = std::make_unique<ProgramFolder>();
    // This process applies "the user's own" wallpaper through the same record the player reads.
    setenv("XDG_CONFIG_HOME", folder_->configHome().c_str(), 1);
    site_ = std::make_unique<ContentServer>(SiteUrl());
    // A mirror exists only when its address differs, so tests pass mirror_.get(), which may be
    // null.
    if (MirrorUrl() != SiteUrl()) {
        mirror_ = std::make_unique<ContentServer>(MirrorUrl());
    }
    if (withWindowManager) {
        windowManager_ = std::make_unique<WindowManager>(x_, folder_->configHome());
        ASSERT_TRUE(windowManager_->ready()) << "openbox did not start (scripts/setup-deps.sh installs it)";
    }
    // Without pointer input otherPlace_ stays empty, and parkPointer and clickOnBar, which read
    // it, must not be called.
    if (!pointerInput) {
        return;
    }
    otherWindow_ = std::make_unique<PlainWindow>(x_, ScreenRect{40, 300, 280, 220});
    otherPlace_ = otherWindow_->waitUntilShown();
    ASSERT_TRUE(otherPlace_.has_value()) << "the other program's window did not show";
    parkPointer();
}

void PlayerTestBase::TearDown()
{
    // Stops a player still running before the folder and servers it uses are destroyed with the
    // fixture.
    if (player_) {
        player_->stop();
    }
    // folder_ is null when setUpSession failed before creating it, and then there is no log to
    // print.
    if (HasFailure() && folder_) {
        std::cerr << "--- the player's output:\n" << LogTail(*folder_) << "\n---\n";
    }
}

std::vector<std::pair<std::string, std::string>> ResumeSettings(int channelItem, const std::string& ownWallpaper,
                                                                const std::string& playTime, bool firstRun)
{
    // With firstRun, IsWall is "0" and no Wallpaper keys follow. ResumeSettings(2, own, t) instead
    // gives ItemIndex "2", IsWall "1", then Wallpaper=own, TileWallpaper=1 and WallpaperStyle=0.
    std::vector<std::pair<std::string, std::string>> settings = {
        {"PlayTime", playTime},  {"ClassId", "0"}, {"ItemIndex", std::to_string(channelItem)},
        {"PlayModeRandom", "0"}, {"IsShow", "1"},  {"IsHint", "0"},
        {"IsRun", "0"},          {"isIns", "1"},   {"IsWall", firstRun ? "0" : "1"}};
    if (!firstRun) {
        settings.insert(settings.end(), {{"Wallpaper", ownWallpaper}, {"TileWallpaper", "1"}, {"WallpaperStyle", "0"}});
    }
    return settings;
}

void PlayerTestBase::startPlayer(const std::vector<std::pair<std::string, std::string>>& settings,
                                 const std::map<std::string, std::optional<std::string>>& environment)
{
    folder_->writeSettings(settings);
    // The settings are written before the process starts so that the player reads them at launch.
    player_ = std::make_unique<PlayerProcess>(*folder_, environment);
}

std::optional<Window> PlayerTestBase::waitForBar(std::chrono::milliseconds timeout)
{
    std::optional<Window> bar;
    // Polls every 50 ms; two or more matching windows count as not yet found, and a player that
    // has exited ends the wait at once with nullopt.
    test::WaitUntil(
        [&] {
            const auto found = x_.findWindows(kBarCaption, player_->pid());
            if (found.size() == 1) {
                bar = found.front();
                return true;
            }
            return !player_->running();
        },
        timeout, std::chrono::milliseconds(50));
    return bar;
}

void PlayerTestBase::clickOnBar(Window bar, const ScreenRect& button)
{
    const auto place = x_.placeOf(bar);
    ASSERT_TRUE(place.has_value()) << "the bar is gone";
    // Clicks the button's centre: for kExitButton {348, 2, 11, 10} on a bar at (x, 0) that is (x +
    // 353, 7).
    ASSERT_TRUE(x_.click(place->x + button.x + button.width / 2, place->y + button.y + button.height / 2))
        << "xdotool could not click";
    parkPointer();
}

void PlayerTestBase::parkPointer()
{
    x_.movePointer(otherPlace_->x + otherPlace_->width / 2, otherPlace_->y + otherPlace_->height / 2);
}

void PlayerTestBase::pointerToBareDesktop()
{
    // Clear of the bar (top centre), the caption window (top right), the notices (bottom right)
    // and the other program's window (left).
    x_.movePointer(x_.width() / 2 + 40, x_.height() / 2 + 40);
}

std::vector<std::uint32_t> PlayerTestBase::setUserWallpaper(const std::string& path)
{
    // Returns the pixels read back from the root, so that later comparisons use what the screen
    // shows rather than the file.
    WriteUserWallpaper(path, 64, 48);
    XRootWallpaper().apply(WallpaperSettings{path, "1", "0"});
    return x_.wallpaperPixels();
}

bool PlayerTestBase::waitForWallpaper(const std::vector<std::uint32_t>& expected,
                                      std::chrono::milliseconds timeout)
{
    return test::WaitUntil([&] { return x_.wallpaperPixels() == expected; }, timeout, kWallpaperPoll);
}

bool PlayerTestBase::wallpaperStays(const std::vector<std::uint32_t>& expected, std::chrono::milliseconds timeout)
{
    // True only when no poll during `timeout` saw a different wallpaper.
    return !test::WaitUntil([&] { return x_.wallpaperPixels() != expected; }, timeout, kWallpaperPoll);
}

std::vector<std::vector<std::uint32_t>> PlayerTestBase::expectedPlayOrder(const DemoChannel& channel)
{
    std::vector<std::vector<std::uint32_t>> order;
    const int count = static_cast<int>(channel.pictures.size());
    // Position p shows entry count-1-p: with three pictures, positions 0, 1 and 2 show
    // pictures[2], [1] and [0].
    for (int position = 0; position < count; ++position) {
        // Network channels play from the highest entry down.
        const Bitmap composed = ExpectedWallpaper(0, channel.pictures[count - 1 - position], x_.width(),
                                                  x_.height(), folder_->scratch(""));
        order.push_back(ScreenPixelsOf(composed, x_.width(), x_.height()));
    }
    return order;
}

std::string PlayerTestBase::describeWallpaper(const std::vector<std::vector<std::uint32_t>>& candidates)
{
    const auto now = x_.wallpaperPixels();
    if (now.empty()) {
        return "the root has no wallpaper pixmap";
    }
    std::string text = "the wallpaper differs from play position";
    for (std::size_t i = 0; i < candidates.size(); ++i) {
        // A count equal to the size_t maximum means the sizes differ.
        text += " " + std::to_string(i) + " in " + std::to_string(Mismatches(now, candidates[i])) + " pixels;";
    }
    return text;
}

// Each PlayerDesktopTest case runs twice, on the bare display and under openbox, named by
// DesktopName.
INSTANTIATE_TEST_SUITE_P(Desktops, PlayerDesktopTest, ::testing::Values(Desktop::BareX, Desktop::Openbox),
                         DesktopName);

} // namespace palvina::e2e
