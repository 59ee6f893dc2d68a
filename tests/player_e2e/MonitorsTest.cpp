// The player on a desktop with two monitors of different sizes: each monitor shows the picture
// composed for its own size.

#include "PlayerFixture.h"

#include "compose/Monitors.h"
#include "compose/SpanningComposition.h"
#include "platform/NestedXServer.h"

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

namespace palvina::e2e {
namespace {

constexpr int kChannelItem = 2;
constexpr int kChannelPictures = 2;

// A second X server with two heads side by side, made the test's display before the fixture
// opens its own connection; the outer display comes back afterwards.
class NestedDisplay {
protected:
    NestedDisplay()
        : outer_(std::getenv("DISPLAY") ? std::getenv("DISPLAY") : "")
    {
        if (server_.ready()) {
            setenv("DISPLAY", server_.name().c_str(), 1);
        }
    }
    ~NestedDisplay() { setenv("DISPLAY", outer_.c_str(), 1); }

    const MonitorList monitors_{Monitor{"", 0, 0, 1920, 1080, true}, Monitor{"", 1920, 0, 1280, 1024, false}};
    std::string outer_;
    test::NestedXServer server_{{"1920x1080+0+0", "1280x1024+1920+0"}};
};

class TwoMonitorTest : protected NestedDisplay, public PlayerTestBase {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(server_.ready()) << "Xephyr did not start (scripts/setup-deps.sh installs it)";
        setUpSession(false);
    }

    // The root as it should look with `picture` composed for each monitor.
    std::vector<std::uint32_t> expectedRoot(const std::string& picture)
    {
        Bitmap root(x_.width(), x_.height());
        for (const Monitor& m : monitors_) {
            PlacePicture(root, ExpectedWallpaper(0, picture, m.width, m.height, folder_->scratch("")), m.x, m.y);
        }
        return ScreenPixelsOf(root, x_.width(), x_.height());
    }
};

TEST_F(TwoMonitorTest, EachMonitorShowsThePictureComposedForItsSize)
{
    ASSERT_EQ(x_.width(), 3200);
    const std::string own = folder_->scratch("own.bmp");
    setUserWallpaper(own);
    const DemoChannel channel =
        ServeDemoContent(*site_, mirror_.get(), folder_->scratch("content/"), kChannelItem, kChannelPictures);
    startPlayer(ResumeSettings(kChannelItem, own, "600000"));
    const auto bar = waitForBar();
    ASSERT_TRUE(bar.has_value());
    // At the top centre of the primary monitor, not of the whole virtual screen.
    const auto place = x_.placeOf(*bar);
    ASSERT_TRUE(place.has_value());
    EXPECT_EQ(place->x, (1920 - kBarWidth) / 2);
    EXPECT_EQ(place->y, 0);

    // Network channels play from the highest entry down; next shows the one below.
    const auto first = expectedRoot(channel.pictures[kChannelPictures - 1]);
    EXPECT_TRUE(waitForWallpaper(first, kStartTimeout)) << describeWallpaper({first});
    const auto second = expectedRoot(channel.pictures[kChannelPictures - 2]);
    clickOnBar(*bar, kNextButton);
    EXPECT_TRUE(waitForWallpaper(second, kStepTimeout)) << describeWallpaper({second});
    EXPECT_TRUE(std::filesystem::exists(folder_->file("Images/Palvina-1.bmp")));

    clickOnBar(*bar, kExitButton);
    const auto status = player_->waitForExit(kStepTimeout);
    ASSERT_TRUE(status.has_value()) << "exitButton did not end the player";
    EXPECT_EQ(*status, 0);
}

} // namespace
} // namespace palvina::e2e
