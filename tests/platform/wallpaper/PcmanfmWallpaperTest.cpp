/*
 * Tests the pcmanfm wallpaper backends: the LXDE one against a real pcmanfm desktop drawing on the
 * test display, and the LXQt one through the argument list it builds and the settings file it
 * reads. The LxdeDesktop fixture points XDG_CONFIG_HOME of both pcmanfm and this process at a
 * temporary folder, starts pcmanfm with a chosen profile and waits for its desktop window. Each
 * test then applies settings through the backend and polls two things until pcmanfm has caught up:
 * the profile's desktop-items-0.conf and the root window's pixels. Parsing the profile out of a
 * pcmanfm command line is checked on its own.
 */
#include "platform/wallpaper/PcmanfmWallpaper.h"
#include "platform/wallpaper/WallpaperBackends.h"
#include "platform/x11/XWindowQueries.h"

#include "ProcessSupport.h"
#include "TestPictures.h"
#include "XTestSupport.h"
#include "files/TempFolder.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <stdexcept>
#include <string>
#include <vector>

namespace palvina {
namespace {

using test::TempFolder;

// Pictures are written in 0x00BBGGRR while screenColour reports 0xRRGGBB, so kRed reads back from
// the screen as 0xff0000 and kBlue as 0x0000ff.
constexpr std::uint32_t kRed = 0x0000ff;   // 0x00BBGGRR
constexpr std::uint32_t kBlue = 0xff0000;

// The value of a "key=value" line in a settings file, or nullopt.
std::optional<std::string> SettingsValue(const std::string& file, const std::string& key)
{
    // A missing file leaves the stream failed, so getline returns false at once and the result is
    // nullopt.
    std::ifstream in(file);
    std::string line;
    while (std::getline(in, line)) {
        // rfind(..., 0) == 0 matches only lines that begin with the key followed by '=', so
        // looking up "wallpaper" never picks up a "wallpaper_mode=" line. The first matching line
        // wins, whatever section it sits in.
        if (line.rfind(key + "=", 0) == 0) {
            return line.substr(key.size() + 1);
        }
    }
    return std::nullopt;
}

// pcmanfm drawing the desktop of the test's display, with its settings in a temporary folder
// (XDG_CONFIG_HOME of this process too, where the backend reads them).
class LxdeDesktop : public ::testing::Test {
protected:
    void SetUp() override
    {
        if (!test::ProgramAvailable("pcmanfm")) {
            GTEST_SKIP() << "pcmanfm is not installed";
        }
    }
    void TearDown() override
    {
        // pcmanfm_ is still null when SetUp skipped the test or the test never called
        // startPcmanfm.
        if (pcmanfm_) {
            pcmanfm_->stop();
        }
    }

    // True once its desktop window is on the display.
    bool startPcmanfm(const std::string& profile)
    {
        // pcmanfm gets the fixture's XDG_CONFIG_HOME, so its profile folders land under config_,
        // where settingsFile looks. NO_AT_BRIDGE is set to 1 in its environment.
        pcmanfm_ = std::make_unique<test::BackgroundProgram>(
            std::vector<std::string>{"pcmanfm", "--desktop", "--profile", profile},
            std::map<std::string, std::optional<std::string>>{{"XDG_CONFIG_HOME", config_}, {"NO_AT_BRIDGE", "1"}});
        // Each poll opens a fresh display connection and looks for a desktop-type window whose
        // class instance is "pcmanfm". The result is false if WaitUntil gives up before one
        // appears.
        return test::WaitUntil([] {
            xtest::TestDisplay display;
            for (unsigned long window : FindDesktopTypeWindows(display.get())) {
                if (ReadWindowClass(display.get(), window).instance == "pcmanfm") {
                    return true;
                }
            }
            return false;
        });
    }

    std::string settingsFile(const std::string& profile) const
    {
        // For example, profile "LXDE" gives config_/pcmanfm/LXDE/desktop-items-0.conf.
        return config_ + "/pcmanfm/" + profile + "/desktop-items-0.conf";
    }

    // The root window's colour at (100, 100), as 0xRRGGBB.
    static std::uint32_t screenColour()
    {
        xtest::TestDisplay display;
        // Only the top-left 128x128 block is read; pixel (100, 100) is at index 100 * 128 + 100 =
        // 12900.
        const std::vector<std::uint32_t> pixels = display.readRgb(display.root(), 128, 128);
        // 0xdeadbeef has a nonzero top byte, so it never equals a 0xRRGGBB colour, and a short
        // read makes every colour comparison fail.
        return pixels.size() == 128U * 128U ? pixels[100 * 128 + 100] : 0xdeadbeef;
    }

    // Members initialise in declaration order, so folder_ must stay above config_, and config_
    // above configHome_, which exports it for this process.
    TempFolder folder_;
    std::string config_ = folder_.file("config");
    xtest::ScopedEnv configHome_{"XDG_CONFIG_HOME", config_};
    std::unique_ptr<test::BackgroundProgram> pcmanfm_;
};

TEST_F(LxdeDesktop, ShowsThePictureAndItsNewContentUnderTheSamePath)
{
    ASSERT_TRUE(startPcmanfm("LXDE"));
    const std::string picture = folder_.file("Palvina.bmp");
    auto backend = MakeLxdeWallpaper();

    // The same file is written red, applied, then rewritten blue and applied again under the same
    // path. The second screen check only passes if pcmanfm shows the new content and does not keep
    // the old image.
    test::WriteSolidBmp(picture, kRed);
    // Tile "1" with style "0" is stored by pcmanfm as wallpaper_mode=tile.
    backend->apply({picture, "1", "0"});
    EXPECT_TRUE(test::WaitUntil([&] { return screenColour() == 0xff0000; })) << std::hex << screenColour();
    EXPECT_TRUE(test::WaitUntil([&] { return SettingsValue(settingsFile("LXDE"), "wallpaper") == picture; }));

    test::WriteSolidBmp(picture, kBlue);
    backend->apply({picture, "1", "0"});
    EXPECT_TRUE(test::WaitUntil([&] { return screenColour() == 0x0000ff; })) << std::hex << screenColour();

    // read must give back the pair that was applied, not pcmanfm's own mode name.
    const WallpaperSettings read = backend->read();
    EXPECT_EQ(read.path, picture);
    EXPECT_EQ(read.tile, "1");
    EXPECT_EQ(read.style, "0");
}

TEST_F(LxdeDesktop, ReadsTheProfileTheRunningDesktopUses)
{
    // Other profiles hold other pictures; the running desktop's own must win.
    for (const char* other : {"LXDE", "default"}) {
        // The LXDE and default profiles both name a stretched picture under /elsewhere. A backend
        // that read either of them would report the wrong path and mode.
        std::filesystem::create_directories(config_ + "/pcmanfm/" + other);
        std::ofstream(settingsFile(other)) << "[*]\nwallpaper_mode=stretch\nwallpaper=/elsewhere/" << other << ".png\n";
    }
    // pcmanfm runs with a profile no other file uses, so the backend has to learn the profile from
    // the running desktop, as ProfileFromCommandLine does below.
    ASSERT_TRUE(startPcmanfm("palvina"));
    std::filesystem::create_directory(folder_.file("壁纸 目录"));
    // The folder and file names hold spaces and non-ASCII characters, so the path must reach
    // pcmanfm and come back from its settings file unchanged.
    const std::string picture = folder_.file("壁纸 目录/图 1.bmp");
    test::WriteSolidBmp(picture, kRed);
    auto backend = MakeLxdeWallpaper();
    // Tile "0" with style "6" is the fit mode.
    backend->apply({picture, "0", "6"});

    ASSERT_TRUE(test::WaitUntil([&] { return SettingsValue(settingsFile("palvina"), "wallpaper") == picture; }));
    const WallpaperSettings read = backend->read();
    EXPECT_EQ(read.path, picture);
    EXPECT_EQ(read.tile, "0");
    EXPECT_EQ(read.style, "6");
}

// The desktop's own picture and mode, saved before the player's first picture, come back whole.
TEST_F(LxdeDesktop, SavedStateComesBackAfterThePlayersPictures)
{
    ASSERT_TRUE(startPcmanfm("LXDE"));
    const std::string own = folder_.file("我的 壁纸.bmp");
    test::WriteSolidBmp(own, kBlue);
    auto backend = MakeLxdeWallpaper();
    backend->apply({own, "0", "2"});  // the user's choice: stretched
    ASSERT_TRUE(test::WaitUntil([&] { return SettingsValue(settingsFile("LXDE"), "wallpaper") == own; }));
    // The snapshot is taken while the user's stretched picture is shown, before the player's
    // picture replaces it.
    const NativeWallpaperState saved = backend->saveNativeState();

    const std::string player = folder_.file("Palvina.bmp");
    test::WriteSolidBmp(player, kRed);
    backend->apply({player, "1", "0"});
    ASSERT_TRUE(test::WaitUntil([&] { return SettingsValue(settingsFile("LXDE"), "wallpaper") == player; }));
    // The player's tile "1" must really have replaced the stretch mode. Otherwise the later check
    // for "stretch" would pass without any restore.
    ASSERT_EQ(SettingsValue(settingsFile("LXDE"), "wallpaper_mode"), "tile");

    backend->restoreNativeState(saved);
    EXPECT_TRUE(test::WaitUntil([&] { return SettingsValue(settingsFile("LXDE"), "wallpaper") == own; }));
    EXPECT_TRUE(test::WaitUntil([&] { return SettingsValue(settingsFile("LXDE"), "wallpaper_mode") == "stretch"; }));
    // kBlue was the user's picture, so a restored desktop reads as 0x0000ff.
    EXPECT_TRUE(test::WaitUntil([&] { return screenColour() == 0x0000ff; })) << std::hex << screenColour();
}

TEST_F(LxdeDesktop, MonitorsShareOneSpanningPictureAndTheUsersModeComesBack)
{
    ASSERT_TRUE(startPcmanfm("LXDE"));
    const std::string own = folder_.file("我的 壁纸.bmp");
    test::WriteSolidBmp(own, kBlue);
    auto backend = MakeLxdeWallpaper();
    backend->apply({own, "0", "6"});  // the user's choice: fit
    ASSERT_TRUE(test::WaitUntil([&] { return SettingsValue(settingsFile("LXDE"), "wallpaper") == own; }));
    const NativeWallpaperState saved = backend->saveNativeState();

    // Two monitors side by side over the whole screen, the primary on the right.
    const std::string primary = folder_.file("Palvina.bmp");
    const std::string other = folder_.file("Palvina-1.bmp");
    test::WriteSolidBmp(primary, kRed, 600, 768);
    test::WriteSolidBmp(other, 0x00ff00, 424, 768);
    // The two monitors fill a 1024x768 screen: the secondary spans x 0..423 and the primary x
    // 424..1023. The last argument gives the settings used for the primary.
    backend->applyMonitors({{{"", 424, 0, 600, 768, true}, primary}, {{"", 0, 0, 424, 768, false}, other}},
                           {primary, "1", "0"});
    const std::string spanning = folder_.file("Palvina-span.bmp");
    // The backend writes one combined picture named Palvina-span.bmp beside the primary's file and
    // hands that single file to pcmanfm.
    EXPECT_TRUE(test::WaitUntil([&] { return SettingsValue(settingsFile("LXDE"), "wallpaper") == spanning; }));
    EXPECT_EQ(SettingsValue(settingsFile("LXDE"), "wallpaper_mode"), "screen");
    const auto colourAt = [](int x, int y) {
        xtest::TestDisplay display;
        // The whole screen is read as 1024x768, so on a screen of any other size the read is
        // expected to come back short, giving the sentinel.
        const std::vector<std::uint32_t> pixels = display.readRgb(display.root(), 1024, 768);
        return pixels.size() == 1024U * 768U ? pixels[static_cast<std::size_t>(y) * 1024 + x] : 0xdeadbeef;
    };
    // (900, 700) lies in the primary's area, whose picture is red and reads as 0xff0000. (100,
    // 100) lies in the other monitor's green area, and 0x00ff00 is the same in either byte order.
    EXPECT_TRUE(test::WaitUntil([&] { return colourAt(900, 700) == 0xff0000 && colourAt(100, 100) == 0x00ff00; }))
        << std::hex << colourAt(900, 700) << " " << colourAt(100, 100);
    // read reports the primary's own picture rather than the span file, and style "22", the value
    // the screen mode maps to.
    const WallpaperSettings read = backend->read();
    EXPECT_EQ(read.path, primary);
    EXPECT_EQ(read.style, "22");

    backend->restoreNativeState(saved);
    // Restoring brings back the user's fit mode as well as the path, not the "screen" mode left by
    // the spanning picture.
    EXPECT_TRUE(test::WaitUntil([&] { return SettingsValue(settingsFile("LXDE"), "wallpaper_mode") == "fit"; }));
    EXPECT_EQ(SettingsValue(settingsFile("LXDE"), "wallpaper"), own);
}

// tile and style are applied; mode is the wallpaper_mode pcmanfm must store; readTile and
// readStyle are what read must return.
struct LxdeModeCase {
    const char* tile;
    const char* style;
    const char* mode;  // wallpaper_mode pcmanfm stores
    const char* readTile;
    const char* readStyle;
};

class LxdeModes : public LxdeDesktop, public ::testing::WithParamInterface<LxdeModeCase> {};

TEST_P(LxdeModes, MapsTheValuesBothWays)
{
    const LxdeModeCase& mode = GetParam();
    ASSERT_TRUE(startPcmanfm("LXDE"));
    const std::string picture = folder_.file("Palvina.bmp");
    test::WriteSolidBmp(picture, kRed);
    auto backend = MakeLxdeWallpaper();
    backend->apply({picture, mode.tile, mode.style});

    ASSERT_TRUE(test::WaitUntil([&] { return SettingsValue(settingsFile("LXDE"), "wallpaper_mode") == mode.mode; }))
        << SettingsValue(settingsFile("LXDE"), "wallpaper_mode").value_or("(none)");
    const WallpaperSettings read = backend->read();
    // Under a "color" mode no picture is shown, so read is expected to report an empty path; every
    // other mode reports the applied picture.
    EXPECT_EQ(read.path, std::string(mode.mode) == "color" ? "" : picture);
    EXPECT_EQ(read.tile, mode.readTile);
    EXPECT_EQ(read.style, mode.readStyle);
}

// Each Windows pair maps to one pcmanfm mode and reads back as itself; style "22" becomes
// "screen".
INSTANTIATE_TEST_SUITE_P(Values, LxdeModes,
                         ::testing::Values(LxdeModeCase{"1", "0", "tile", "1", "0"},
                                           LxdeModeCase{"0", "0", "center", "0", "0"},
                                           LxdeModeCase{"0", "2", "stretch", "0", "2"},
                                           LxdeModeCase{"0", "6", "fit", "0", "6"},
                                           LxdeModeCase{"0", "10", "crop", "0", "10"},
                                           LxdeModeCase{"0", "22", "screen", "0", "22"}));

TEST_F(LxdeDesktop, WithoutItsDesktopNothingIsStartedAndApplyFails)
{
    // startPcmanfm is not called here, so no pcmanfm desktop runs on the display.
    const std::string picture = folder_.file("Palvina.bmp");
    test::WriteSolidBmp(picture, kRed);
    // pcmanfm --set-wallpaper without a running desktop would stay on as a new instance.
    EXPECT_THROW(MakeLxdeWallpaper()->apply({picture, "1", "0"}), std::runtime_error);
    // The failed apply must not have created any profile folder under config_.
    EXPECT_FALSE(std::filesystem::exists(config_ + "/pcmanfm"));
    EXPECT_THROW(MakeLxdeWallpaper()->read(), std::runtime_error);
}

// pcmanfm-qt is not installed here: its options and settings file are checked as documented.
struct LxqtModeCase {
    const char* tile;
    const char* style;
    const char* option;
};

class LxqtArguments : public ::testing::TestWithParam<LxqtModeCase> {};

TEST_P(LxqtArguments, NameTheModeAsPcmanfmQtDoes)
{
    const LxqtModeCase& mode = GetParam();
    // The whole path, spaces and non-ASCII characters included, travels as one argument after
    // "--set-wallpaper=".
    const std::vector<std::string> expected{"pcmanfm-qt", "--set-wallpaper=/a b/中.bmp",
                                            std::string("--wallpaper-mode=") + mode.option};
    EXPECT_EQ(PcmanfmWallpaperArguments(LxqtFlavour(), {"/a b/中.bmp", mode.tile, mode.style}), expected);
}

// These differ from the LXDE mapping in two places: style "10" becomes zoom, not crop, and style
// "22" becomes stretch, not screen.
INSTANTIATE_TEST_SUITE_P(Values, LxqtArguments,
                         ::testing::Values(LxqtModeCase{"1", "0", "tile"}, LxqtModeCase{"0", "0", "center"},
                                           LxqtModeCase{"0", "2", "stretch"}, LxqtModeCase{"0", "6", "fit"},
                                           LxqtModeCase{"0", "10", "zoom"}, LxqtModeCase{"0", "22", "stretch"}));

TEST(LxqtWallpaper, AnEmptyPathOnlyTurnsThePictureOff)
{
    // With no path there is no --set-wallpaper argument at all, and the mode is color whatever
    // tile and style say.
    EXPECT_EQ(PcmanfmWallpaperArguments(LxqtFlavour(), {"", "1", "0"}),
              (std::vector<std::string>{"pcmanfm-qt", "--wallpaper-mode=color"}));
}

TEST(LxqtWallpaper, ReadsTheDesktopGroupOfItsSettingsFile)
{
    TempFolder folder;
    xtest::ScopedEnv configHome("XDG_CONFIG_HOME", folder.file("config"));
    std::filesystem::create_directories(folder.file("config/pcmanfm-qt/lxqt"));
    // Wallpaper appears under both [Behavior] and [Desktop], and only the [Desktop] value may be
    // read. Its zoom mode comes back as tile "0" and style "10".
    std::ofstream(folder.file("config/pcmanfm-qt/lxqt/settings.conf"))
        << "[Behavior]\nWallpaper=/not/this.png\n\n[Desktop]\nBgColor=#000000\nWallpaper=/home/u/壁纸 1.jpg\n"
           "WallpaperMode=zoom\n";
    const WallpaperSettings read = MakeLxqtWallpaper()->read();
    EXPECT_EQ(read.path, "/home/u/壁纸 1.jpg");
    EXPECT_EQ(read.tile, "0");
    EXPECT_EQ(read.style, "10");
}

struct ProfileCase {
    std::vector<std::string> arguments;
    const char* profile;
};

class PcmanfmProfile : public ::testing::TestWithParam<ProfileCase> {};

TEST_P(PcmanfmProfile, IsFoundOnTheCommandLine)
{
    EXPECT_EQ(ProfileFromCommandLine(GetParam().arguments), GetParam().profile);
}

// The cases accept four forms: "--profile X", "--profile=X", "-p X" and "-pX". A trailing
// "--profile" with no value gives "", and options after "--" are not looked at.
INSTANTIATE_TEST_SUITE_P(
    CommandLines, PcmanfmProfile,
    ::testing::Values(ProfileCase{{"pcmanfm", "--desktop", "--profile", "LXDE"}, "LXDE"},
                      ProfileCase{{"pcmanfm", "--profile=lubuntu", "--desktop"}, "lubuntu"},
                      ProfileCase{{"/usr/bin/pcmanfm", "-p", "LXDE-pi", "--desktop"}, "LXDE-pi"},
                      ProfileCase{{"pcmanfm", "-pLXDE", "--desktop"}, "LXDE"},
                      ProfileCase{{"pcmanfm", "--desktop"}, ""},
                      ProfileCase{{"pcmanfm", "--desktop", "--profile"}, ""},
                      ProfileCase{{"pcmanfm", "--", "--profile", "x"}, ""}));

} // namespace
} // namespace palvina
