// The ways a session ends a program (SIGTERM, SIGHUP, SIGINT) end the player as its exit button
// does: the user's wallpaper returns and the program exits normally.

#include "PlayerFixture.h"

#include <csignal>
#include <string>

namespace palvina::e2e {
namespace {

// The channel's catalogue item and how many pages it serves; the test waits for play position 0,
// which ServeDemoContent fills with the highest of these pages.
constexpr int kChannelItem = 2;
constexpr int kChannelPictures = 3;

// The parameter is the signal to send; the session runs on the bare display without a window
// manager.
class EndSignalTest : public PlayerTestBase, public ::testing::WithParamInterface<int> {
protected:
    void SetUp() override { setUpSession(false); }
};

TEST_P(EndSignalTest, GivesTheUsersWallpaperBackAndExits)
{
    const std::string own = folder_->scratch("own.bmp");
    const auto ownPixels = setUserWallpaper(own);
    const DemoChannel channel =
        ServeDemoContent(*site_, mirror_.get(), folder_->scratch("content/"), kChannelItem, kChannelPictures);
    const auto order = expectedPlayOrder(channel);
    // With firstRun the settings hold no saved wallpaper, so the player must take the user's
    // wallpaper, set just above, from the desktop itself.
    startPlayer(ResumeSettings(kChannelItem, own, "600000", /*firstRun=*/true));
    ASSERT_TRUE(waitForBar().has_value());
    // The player's first picture must be on screen before the signal, so the later check proves
    // the user's wallpaper really came back.
    ASSERT_TRUE(waitForWallpaper(order[0], kStartTimeout)) << describeWallpaper(order);

    // kill returns 0 once the signal has been sent to the player's process.
    ASSERT_EQ(::kill(player_->pid(), GetParam()), 0);
    const auto status = player_->waitForExit(kStepTimeout);
    ASSERT_TRUE(status.has_value()) << "the player did not end by itself (signal " << player_->signal() << ")\n"
                                    << LogTail(*folder_);
    EXPECT_EQ(*status, 0);
    EXPECT_TRUE(waitForWallpaper(ownPixels, kStepTimeout)) << "the user's wallpaper did not return";
}

INSTANTIATE_TEST_SUITE_P(Signals, EndSignalTest, ::testing::Values(SIGTERM, SIGHUP, SIGINT),
                         [](const ::testing::TestParamInfo<int>& info) {
                             // The name becomes the instance's suffix, as in
                             // GivesTheUsersWallpaperBackAndExits/Term.
                             return info.param == SIGTERM ? "Term" : info.param == SIGHUP ? "Hup" : "Int";
                         });

} // namespace
} // namespace palvina::e2e
