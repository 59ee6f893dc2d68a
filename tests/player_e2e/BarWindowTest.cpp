// The bar as the user sees it: its place, its see-through key colour, its buttons' transparency,
// and the single instance.

#include "PlayerFixture.h"
#include "SkinPicture.h"

#include <string>

namespace palvina::e2e {
namespace {

// Settings of a start that plays nothing: no channel, the user's wallpaper already saved.
std::vector<std::pair<std::string, std::string>> QuietSettings(const std::string& ownWallpaper)
{
    return {{"PlayTime", "15000"}, {"IsWall", "1"},     {"Wallpaper", ownWallpaper}, {"TileWallpaper", "1"},
            {"WallpaperStyle", "0"}, {"IsShow", "1"}, {"IsHint", "0"}, {"IsRun", "0"}, {"isIns", "1"}};
}

struct ButtonPicture {
    const char* name;
    ScreenRect place;
};

// The buttons visible at first show, in the order they are stacked (later ones on top).
constexpr ButtonPicture kVisibleButtons[] = {
    {"jing", {4, 1, 14, 14}},      {"hide", {19, 6, 16, 20}},  {"playtext", {38, 3, 60, 24}},
    {"pre", {220, 1, 28, 28}},     {"stop", {248, 1, 30, 28}}, {"next", {277, 1, 27, 28}},
    {"menu", {311, 3, 38, 24}},    {"exit", {348, 2, 11, 10}},
};
constexpr std::uint32_t kOlive = 0x808000;

// The label and the gauge change with the player's state: left out of the comparison.
bool InLabelOrGauge(int x, int y)
{
    return (x >= 106 && x < 220 && y >= 9 && y < 21) || (x >= 106 && x < 212 && y >= 23 && y < 25);
}

// What the bar must show at first show: the skin, the root's wallpaper where the skin is fuchsia,
// and each button's normal picture except its olive pixels. 0 marks a pixel not compared.
std::vector<std::uint32_t> ExpectedBar(const ProgramFolder& folder, const SkinPixels& skin,
                                       const std::vector<std::uint32_t>& wallpaper, const ScreenRect& place,
                                       int screenWidth, std::string& problem)
{
    std::vector<std::uint32_t> expected(skin.pixels.size());
    for (int y = 0; y < skin.height; ++y) {
        for (int x = 0; x < skin.width; ++x) {
            const std::uint32_t own = skin.at(x, y);
            expected[static_cast<std::size_t>(y) * skin.width + x] =
                own == kFuchsia ? wallpaper[static_cast<std::size_t>(place.y + y) * screenWidth + place.x + x] : own;
        }
    }
    for (const ButtonPicture& button : kVisibleButtons) {
        const std::string path = folder.file("Images/Skin/Bar/" + std::string(button.name) + "_normal.png");
        const SkinPixels picture = ReadSkinPicture(path);
        if (picture.width != button.place.width || picture.height != button.place.height) {
            problem = path + " is not " + std::to_string(button.place.width) + " x "
                      + std::to_string(button.place.height);
            return {};
        }
        for (int y = 0; y < picture.height; ++y) {
            for (int x = 0; x < picture.width; ++x) {
                if (picture.at(x, y) != kOlive) {
                    expected[static_cast<std::size_t>(button.place.y + y) * skin.width + button.place.x + x] =
                        picture.at(x, y);
                }
            }
        }
    }
    return expected;
}

TEST_P(PlayerDesktopTest, BarSitsCentredAtTheTopEdgeWithSeeThroughCornersAndTransparentButtons)
{
    const std::string own = folder_->scratch("own.bmp");
    const auto wallpaper = setUserWallpaper(own);
    ASSERT_FALSE(wallpaper.empty());
    startPlayer(QuietSettings(own));
    const auto bar = waitForBar();
    ASSERT_TRUE(bar.has_value()) << "no bar window titled " << kBarCaption;

    const auto place = x_.placeOf(*bar);
    ASSERT_TRUE(place.has_value());
    EXPECT_EQ(place->x, (x_.width() - kBarWidth) / 2);  // 331 on a 1024-wide screen
    EXPECT_EQ(place->y, 0);
    EXPECT_EQ(place->width, kBarWidth);
    EXPECT_EQ(place->height, kBarHeight);

    const SkinPixels skin = ReadSkinPicture(folder_->file("Images/Skin/Bar/bar.png"));
    ASSERT_EQ(skin.width, kBarWidth);
    ASSERT_EQ(skin.height, kBarHeight);
    std::string problem;
    const auto expected = ExpectedBar(*folder_, skin, wallpaper, *place, x_.width(), problem);
    ASSERT_TRUE(problem.empty()) << problem;

    int keyPixels = 0;
    for (std::uint32_t pixel : skin.pixels) {
        keyPixels += pixel == kFuchsia ? 1 : 0;
    }
    ASSERT_GT(keyPixels, 0) << "the skin has no see-through corners to check";

    // The window may take a moment to paint; then every compared pixel must be exact.
    int keyWrong = 0;
    int otherWrong = 0;
    int firstX = -1;
    int firstY = -1;
    const auto shown = [&] {
        const auto screen = x_.screenPixels(*place);
        if (screen.size() != expected.size()) {
            return false;
        }
        keyWrong = otherWrong = 0;
        firstX = firstY = -1;
        for (int y = 0; y < kBarHeight; ++y) {
            for (int x = 0; x < kBarWidth; ++x) {
                const std::size_t i = static_cast<std::size_t>(y) * kBarWidth + x;
                if (InLabelOrGauge(x, y) || screen[i] == expected[i]) {
                    continue;
                }
                (skin.at(x, y) == kFuchsia ? keyWrong : otherWrong) += 1;
                if (firstX < 0) {
                    firstX = x;
                    firstY = y;
                }
            }
        }
        return keyWrong == 0 && otherWrong == 0;
    };
    EXPECT_TRUE(test::WaitUntil(shown, kStepTimeout))
        << keyWrong << " of " << keyPixels << " fuchsia skin pixels do not show the desktop behind the bar, "
        << otherWrong << " other pixels differ from the skin and button pictures; first at (" << firstX << ", "
        << firstY << ") of the bar";
}

TEST_P(PlayerDesktopTest, CollapsedBarRestsAtTheTopEdgeAndDropsUnderThePointer)
{
    const std::string own = folder_->scratch("own.bmp");
    setUserWallpaper(own);
    startPlayer(QuietSettings(own));
    const auto bar = waitForBar();
    ASSERT_TRUE(bar.has_value());
    const auto top = [&] {
        const auto place = x_.placeOf(*bar);
        return place ? place->y : 1000;
    };
    // At rest two rows stay on screen. Openbox keeps a tenth of any window on screen (4 of the
    // bar's 31 rows) whatever the program asks for.
    const int rest = GetParam() == Desktop::Openbox ? -27 : 2 - kBarHeight;

    clickOnBar(*bar, kCollapseButton);
    EXPECT_TRUE(test::WaitUntil([&] { return top() == rest; }, kStepTimeout))
        << "the collapsed bar's top is " << top() << ", not " << rest;
    EXPECT_TRUE(test::WaitUntil([&] { return folder_->setting("IsShow") == "0"; }));

    // The pointer in the hot zone (the bar's span, the top 31 rows) drops the bar at once.
    const auto place = x_.placeOf(*bar);
    ASSERT_TRUE(place.has_value());
    x_.movePointer(place->x + kBarWidth / 2, kBarHeight - 1);
    EXPECT_TRUE(test::WaitUntil([&] { return top() == 0; }, kStepTimeout)) << "the top is " << top();
    parkPointer();
    EXPECT_TRUE(test::WaitUntil([&] { return top() == rest; }, kStepTimeout)) << "the top is " << top();

    // Lock: the bar returns to the edge and stays there.
    x_.movePointer(place->x + kLockButton.x + kLockButton.width / 2,
                   kLockButton.y + kLockButton.height / 2);
    ASSERT_TRUE(test::WaitUntil([&] { return top() == 0; }, kStepTimeout));
    clickOnBar(*bar, kLockButton);
    EXPECT_TRUE(test::WaitUntil([&] { return folder_->setting("IsShow") == "1"; }));
    EXPECT_FALSE(test::WaitUntil([&] { return top() != 0; }, std::chrono::milliseconds(600)))
        << "the locked bar moved to " << top();
}

TEST_F(PlayerTest, SecondStartEndsSilentlyWithoutAnyWindow)
{
    const std::string own = folder_->scratch("own.bmp");
    setUserWallpaper(own);
    startPlayer(QuietSettings(own));
    ASSERT_TRUE(waitForBar().has_value());

    PlayerProcess second(*folder_);
    bool secondShowedAWindow = false;
    test::WaitUntil(
        [&] {
            secondShowedAWindow = secondShowedAWindow || !x_.findWindows("", second.pid()).empty();
            return !second.running();
        },
        kStartTimeout);
    const auto status = second.waitForExit(std::chrono::milliseconds(0));
    ASSERT_TRUE(status.has_value()) << "the second player did not end by itself (signal " << second.signal() << ")";
    EXPECT_EQ(*status, 0);
    EXPECT_FALSE(secondShowedAWindow);
    EXPECT_TRUE(player_->running());
    EXPECT_EQ(x_.findWindows(kBarCaption).size(), 1u);
}

} // namespace
} // namespace palvina::e2e
