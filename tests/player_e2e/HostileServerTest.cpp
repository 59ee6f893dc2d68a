// A content server that tries to hurt the player: the resumed channel's play list is 200 MB of
// line breaks, the catalogue (also the copy an earlier run stored) claims two thousand million
// channels of each class, and the update descriptor drips two bytes a second. The player stores
// none of the play list, stays usable (its chooser opens with the catalogue's first 10000
// channels, without an error, and closes), leaves the user's wallpaper alone, and its exit button
// ends it normally.
//
// The test also prints what bench/hostile-server.sh reports: how long the bar took to answer
// the click and the player's peak resident memory.

#include "PlayerFixture.h"

#include "ChooserWindow.h"

#include "compose/Bitmap.h"
#include "compose/JpegCodec.h"
#include "files/ContentLimits.h"
#include "files/TempFolder.h"

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <string>

namespace palvina::e2e {
namespace {

constexpr int kChannelItem = 0;
constexpr std::size_t kPlayListBytes = std::size_t{200} << 20;
const char kPlayListPath[] = "/PalvinaDown/Images/Illustrated/0/config.dll";
const char kCataloguePath[] = "/PalvinaDown/Images/Class/config.dll";
const char kDescriptorPath[] = "/PalvinaDown/update.dll";

// A value of /proc/<pid>/status in kB ("VmHWM", "VmRSS"); -1 when it cannot be read.
long StatusKilobytes(pid_t pid, const std::string& field)
{
    std::ifstream in("/proc/" + std::to_string(pid) + "/status");
    std::string line;
    while (std::getline(in, line)) {
        if (line.rfind(field + ":", 0) == 0) {
            return std::stol(line.substr(field.size() + 1));
        }
    }
    return -1;
}

// A catalogue claiming two thousand million channels in each class, of which the first
// kMaxListEntries are there, all with the one thumbnail `thumbnail`: beyond them the entries
// are empty, and a chooser that read on would stop with an error at the first.
std::string HugeCatalogue(const std::string& thumbnail)
{
    std::string text;
    for (const char* section : {"Illustrated", "Wallpaper"}) {
        text += std::string("[") + section + "]\r\nCount=2000000000\r\n";
        for (int n = 0; n < kMaxListEntries; ++n) {
            const std::string key = "Item" + std::to_string(n);
            text += key + "_Name=c" + std::to_string(n) + "\r\n" + key + "_Img=" + thumbnail + "\r\n" + key
                    + "_Count=1\r\n";
        }
    }
    return text;
}

class HostileServerTest : public PlayerTest {
protected:
    void serveBoth(const std::string& path, const std::string& bytes)
    {
        site_->serve(path, bytes);
        if (mirror_) {
            mirror_->serve(path, bytes);
        }
    }
};

TEST_F(HostileServerTest, HugePlayListHugeCountsAndADrippingUpdateLeaveThePlayerUsable)
{
    const std::string own = folder_->scratch("own.bmp");
    const auto ownPixels = setUserWallpaper(own);
    for (ContentServer* server : {site_.get(), mirror_.get()}) {
        if (server) {
            server->serveDripping(kDescriptorPath, 4096, 2);
        }
    }
    const std::string catalogue = HugeCatalogue("t.jpg");
    serveBoth(kCataloguePath, catalogue);
    test::WriteBytes(folder_->file("Images/Class/config.dll"), catalogue);
    EncodeJpegFile(Bitmap(128, 48), folder_->file("Images/Class/t.jpg"), 90);
    serveBoth(kPlayListPath, std::string(kPlayListBytes, '\n'));

    startPlayer(ResumeSettings(kChannelItem, own, "600000", /*firstRun=*/true));
    const auto bar = waitForBar();
    ASSERT_TRUE(bar.has_value()) << LogTail(*folder_);

    // The play list is asked for on both hosts and refused: nothing of it is stored.
    ASSERT_TRUE(test::WaitUntil(
        [&] {
            const auto asked = (mirror_ ? mirror_ : site_)->requests();
            return std::count(asked.begin(), asked.end(), kPlayListPath) > 0;
        },
        kStartTimeout))
        << "the play list was not asked for";
    const std::string channelFolder = folder_->file("Images/Illustrated/0/");
    EXPECT_TRUE(test::WaitUntil([&] { std::error_code error;
        return std::filesystem::is_empty(channelFolder, error) && !error; }, kStepTimeout))
        << "the channel folder keeps a part of the play list";

    // The bar answers: its channel button opens the chooser, whose lists stop at their cap.
    const auto clicked = std::chrono::steady_clock::now();
    clickOnBar(*bar, kChannelButton);
    const auto chooser = ChooserWindow::waitFor(x_, player_->pid(), kStepTimeout);
    const auto answered = std::chrono::steady_clock::now();
    ASSERT_TRUE(chooser.has_value()) << "no chooser window\n" << LogTail(*folder_);
    ASSERT_TRUE(chooser->click(kChooserCancelButton, 5, 400));
    ASSERT_TRUE(chooser->waitUntilGone(kStepTimeout)) << "取消 did not close the chooser";

    EXPECT_TRUE(wallpaperStays(ownPixels, std::chrono::milliseconds(1000))) << "the user's wallpaper changed";
    const long peakKb = StatusKilobytes(player_->pid(), "VmHWM");
    std::cout << "[ figures  ] chooser opened " << std::chrono::duration_cast<std::chrono::milliseconds>(answered - clicked).count()
              << " ms after the click; peak resident memory " << peakKb / 1024 << " MB\n";

    // The update descriptor is still dripping: the exit button ends the player all the same.
    EXPECT_TRUE(player_->running());
    clickOnBar(*bar, kExitButton);
    const auto status = player_->waitForExit(kStepTimeout);
    ASSERT_TRUE(status.has_value()) << "the player did not end (signal " << player_->signal() << ")\n"
                                    << LogTail(*folder_);
    EXPECT_EQ(*status, 0);
    EXPECT_TRUE(waitForWallpaper(ownPixels, kStepTimeout));
}

} // namespace
} // namespace palvina::e2e
