// The road of a picture from the content server to the root window: the resumed channel's
// first picture, the buttons, the play timer and the pointer, the first run's save of the
// user's wallpaper and its return at close.

#include "PlayerFixture.h"

#include "files/TempFolder.h"

#include <csignal>
#include <filesystem>
#include <string>

namespace palvina::e2e {
namespace {

constexpr int kChannelItem = 2;
constexpr int kChannelPictures = 3;

TEST_P(PlayerDesktopTest, ResumedChannelBecomesTheWallpaperButtonsStepThroughItAndCloseRestoresTheUsers)
{
    const std::string own = folder_->scratch("own.bmp");
    const auto ownPixels = setUserWallpaper(own);
    const DemoChannel channel =
        ServeDemoContent(*site_, mirror_.get(), folder_->scratch("content/"), kChannelItem, kChannelPictures);
    const auto order = expectedPlayOrder(channel);
    // A long interval, and the pointer on another window: only the download and the buttons step.
    startPlayer(ResumeSettings(kChannelItem, own, "600000"));
    const auto bar = waitForBar();
    ASSERT_TRUE(bar.has_value());

    // The first report of the download shows display position 0: the channel's last entry.
    ASSERT_TRUE(waitForWallpaper(order[0], kStartTimeout)) << describeWallpaper(order);
    const std::string channelFolder = folder_->file("Images/Illustrated/" + std::to_string(kChannelItem) + "/");
    EXPECT_TRUE(test::WaitUntil([&] {
        return folder_->setting("AdPath") == channelFolder + channel.companions[kChannelPictures - 1];
    })) << "App/AdPath is \"" << folder_->setting("AdPath") << "\"";

    struct Step {
        ScreenRect button;
        const char* name;
        int position;
    };
    const Step steps[] = {{kNextButton, "nextButton", 1},
                          {kNextButton, "nextButton", 2},
                          {kNextButton, "nextButton", 0},
                          {kPreviousButton, "previousButton", 2},
                          {kPreviousButton, "previousButton", 1}};
    for (const Step& step : steps) {
        clickOnBar(*bar, step.button);
        ASSERT_TRUE(waitForWallpaper(order[step.position], kStepTimeout))
            << step.name << " should show position " << step.position << ": " << describeWallpaper(order);
    }

    clickOnBar(*bar, kExitButton);
    const auto status = player_->waitForExit(kStepTimeout);
    ASSERT_TRUE(status.has_value()) << "exitButton did not end the player";
    EXPECT_EQ(*status, 0);
    EXPECT_TRUE(waitForWallpaper(ownPixels, kStepTimeout)) << "the user's wallpaper did not return";
}

TEST_P(PlayerDesktopTest, PlayTimerWaitsWhileThePointerIsOnAnotherWindowAndPlaysOnTheBareDesktop)
{
    const std::string own = folder_->scratch("own.bmp");
    setUserWallpaper(own);
    const DemoChannel channel =
        ServeDemoContent(*site_, mirror_.get(), folder_->scratch("content/"), kChannelItem, kChannelPictures);
    const auto order = expectedPlayOrder(channel);
    startPlayer(ResumeSettings(kChannelItem, own, "1000"));
    ASSERT_TRUE(waitForBar().has_value());
    ASSERT_TRUE(waitForWallpaper(order[0], kStartTimeout)) << describeWallpaper(order);

    // Three intervals with the pointer on the other program's window: no step.
    EXPECT_TRUE(wallpaperStays(order[0], std::chrono::milliseconds(3500))) << describeWallpaper(order);

    // On the bare desktop the timer plays on, one picture a second, in order.
    pointerToBareDesktop();
    EXPECT_TRUE(waitForWallpaper(order[1], kStepTimeout)) << describeWallpaper(order);
    EXPECT_TRUE(waitForWallpaper(order[2], kStepTimeout)) << describeWallpaper(order);
    parkPointer();
}

TEST_F(PlayerTest, FirstRunSavesTheUsersWallpaperAndCloseRestoresIt)
{
    const std::string own = folder_->scratch("own.bmp");
    const auto ownPixels = setUserWallpaper(own);
    const DemoChannel channel =
        ServeDemoContent(*site_, mirror_.get(), folder_->scratch("content/"), kChannelItem, kChannelPictures);
    const auto order = expectedPlayOrder(channel);
    startPlayer(ResumeSettings(kChannelItem, own, "600000", /*firstRun=*/true));
    const auto bar = waitForBar();
    ASSERT_TRUE(bar.has_value());

    ASSERT_TRUE(test::WaitUntil([&] { return folder_->setting("IsWall") == "1"; }));
    // The user's own path; nothing is written beside the user's picture.
    EXPECT_EQ(folder_->setting("Wallpaper"), own);
    EXPECT_EQ(folder_->setting("TileWallpaper"), "1");
    EXPECT_EQ(folder_->setting("WallpaperStyle"), "0");
    EXPECT_FALSE(std::filesystem::exists(own + ".bmp"));

    ASSERT_TRUE(waitForWallpaper(order[0], kStartTimeout)) << describeWallpaper(order);
    clickOnBar(*bar, kExitButton);
    const auto status = player_->waitForExit(kStepTimeout);
    ASSERT_TRUE(status.has_value()) << "exitButton did not end the player";
    EXPECT_EQ(*status, 0);
    EXPECT_TRUE(waitForWallpaper(ownPixels, kStepTimeout)) << "the user's wallpaper did not return";
}

// A player killed while its picture is shown: the next start neither takes that picture for the
// user's nor loses the user's, and its close puts the user's root picture back.
TEST_F(PlayerTest, AfterAKilledRunTheNextCloseStillRestoresTheUsersWallpaper)
{
    const std::string own = folder_->scratch("own.bmp");
    const auto ownPixels = setUserWallpaper(own);
    const DemoChannel channel =
        ServeDemoContent(*site_, mirror_.get(), folder_->scratch("content/"), kChannelItem, kChannelPictures);
    const auto order = expectedPlayOrder(channel);
    startPlayer(ResumeSettings(kChannelItem, own, "600000", /*firstRun=*/true));
    ASSERT_TRUE(waitForBar().has_value());
    ASSERT_TRUE(waitForWallpaper(order[0], kStartTimeout)) << describeWallpaper(order);
    ASSERT_EQ(kill(player_->pid(), SIGKILL), 0);
    ASSERT_FALSE(player_->waitForExit(kStepTimeout).has_value());
    ASSERT_EQ(player_->signal(), SIGKILL);

    player_ = std::make_unique<PlayerProcess>(*folder_);
    const auto bar = waitForBar();
    ASSERT_TRUE(bar.has_value());
    ASSERT_TRUE(waitForWallpaper(order[0], kStartTimeout)) << describeWallpaper(order);
    clickOnBar(*bar, kExitButton);
    ASSERT_TRUE(player_->waitForExit(kStepTimeout).has_value()) << "exitButton did not end the player";
    EXPECT_TRUE(waitForWallpaper(ownPixels, kStepTimeout)) << "the user's wallpaper did not return";
}

TEST_F(PlayerTest, MissingCompanionModuleShowsTheWarningAndThePlayerCloses)
{
    const std::string own = folder_->scratch("own.bmp");
    const auto ownPixels = setUserWallpaper(own);
    std::filesystem::remove(folder_->file("Fennick.so"));
    startPlayer(ResumeSettings(kChannelItem, own, "600000"));

    std::vector<Window> boxes;
    ASSERT_TRUE(test::WaitUntil(
        [&] {
            boxes = x_.findWindows("警告", player_->pid());
            return !boxes.empty() || !player_->running();
        },
        kStartTimeout));
    ASSERT_EQ(boxes.size(), 1u) << "no warning box of the player";
    x_.requestClose(boxes.front());

    const auto status = player_->waitForExit(kStartTimeout);
    ASSERT_TRUE(status.has_value()) << "the player did not close after the warning";
    EXPECT_EQ(*status, 0);
    EXPECT_TRUE(waitForWallpaper(ownPixels, kStepTimeout)) << "the close did not restore the user's wallpaper";
}

} // namespace
} // namespace palvina::e2e
