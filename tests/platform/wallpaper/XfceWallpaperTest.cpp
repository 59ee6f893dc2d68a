// Qt before Xlib: Xlib's macros (Bool, Status, None) break Qt's headers.
#include "QtApplicationSupport.h"

#include "compose/BmpFile.h"
#include "compose/MonitorWallpaper.h"
#include "platform/wallpaper/WallpaperBackends.h"
#include "platform/wallpaper/XfceWallpaper.h"

#include "TestPictures.h"
#include "XTestSupport.h"
#include "XfconfTestSupport.h"
#include "files/TempFolder.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <set>
#include <string>

namespace palvina {
namespace {

using test::TempFolder;

// Colours are given in the byte order the BMP writer takes, 0x00BBGGRR, while screenColour returns
// 0xRRGGBB. So kRed (0x0000ff) reads back from the screen as 0xff0000, and kBlue (0xff0000) reads
// back as 0x0000ff, which is why the screen checks below compare against the swapped values.
constexpr std::uint32_t kRed = 0x0000ff;   // 0x00BBGGRR
constexpr std::uint32_t kBlue = 0xff0000;

// xfconfd of our own with its files in a temporary folder; xfdesktop when a test asks for it.
class XfceDesktop : public ::testing::Test {
protected:
    // Each test gets its own xfconfd whose files live under folder_/config. When that daemon
    // cannot start, the test is skipped rather than failed, so every test body can rely on a
    // working settings store.
    void SetUp() override
    {
        xfconfd_ = std::make_unique<test::XfconfDaemon>(folder_.file("config"));
        if (!xfconfd_->ready()) {
            GTEST_SKIP() << "xfconfd is not installed or the name org.xfce.Xfconf is taken";
        }
    }
    void TearDown() override
    {
        // xfdesktop is stopped first, while the xfconfd it reads its settings from is still
        // running.
        if (xfdesktop_) {
            xfdesktop_->stop();
        }
        xfconfd_.reset();
    }

    // xfdesktop without a window manager; true once it has taken up its backdrop settings.
    bool startXfdesktop()
    {
        if (!test::ProgramAvailable("xfdesktop")) {
            return false;
        }
        // No file icons: xfdesktop would otherwise start a file manager on the bus.
        test::XfconfSet("/desktop-icons/style", "int", "0");
        // XDG_CONFIG_HOME is the same config folder the test's xfconfd uses, so xfdesktop and the
        // backend see one store.
        xfdesktop_ = std::make_unique<test::BackgroundProgram>(
            std::vector<std::string>{"xfdesktop", "--disable-wm-check"},
            std::map<std::string, std::optional<std::string>>{{"XDG_CONFIG_HOME", folder_.file("config")},
                                                              {"NO_AT_BRIDGE", "1"}});
        // Readiness is detected by polling the property names until one ends in "/color-style".
        // That suffix is 12 characters, hence the size test, and xfdesktop adds it to each
        // backdrop it draws. WaitUntil's result is returned as is.
        return test::WaitUntil([] {
            for (const std::string& name : test::XfconfPropertyNames()) {
                if (name.size() > 12 && name.substr(name.size() - 12) == "/color-style") {
                    return true;
                }
            }
            return false;
        });
    }

    // The root window's colour at (100, 100), as 0xRRGGBB.
    std::uint32_t screenColour() const
    {
        // A 128×128 block is read from the root window and pixel (100, 100) is taken at index
        // 100*128+100 = 12900. A short read yields 0xdeadbeef, which equals none of the colours
        // the tests wait for, so a wait keeps polling and a failure prints that value.
        xtest::TestDisplay display;
        const std::vector<std::uint32_t> pixels = display.readRgb(display.root(), 128, 128);
        return pixels.size() == 128U * 128U ? pixels[100 * 128 + 100] : 0xdeadbeef;
    }

    // Members are destroyed in reverse order: xfdesktop_, then xfconfd_, then folder_. This way
    // both programs are gone before the folder holding their files is.
    TempFolder folder_;
    std::unique_ptr<test::XfconfDaemon> xfconfd_;
    std::unique_ptr<test::BackgroundProgram> xfdesktop_;
};

TEST_F(XfceDesktop, SetsEveryBackdropThatExists)
{
    // Three pre-existing backdrops, two on one monitor and one on another, each start with an old
    // picture and image-style 5.
    const std::vector<std::string> backdrops = {"/backdrop/screen0/monitorA/workspace0/",
                                                "/backdrop/screen0/monitorA/workspace1/",
                                                "/backdrop/screen0/monitorB/workspace0/"};
    for (const std::string& backdrop : backdrops) {
        ASSERT_TRUE(test::XfconfSet(backdrop + "last-image", "string", "/old.png"));
        ASSERT_TRUE(test::XfconfSet(backdrop + "image-style", "int", "5"));
    }
    // A sibling key that only begins with "last-image" must stay "keep". Only exact last-image and
    // image-style keys may be rewritten.
    ASSERT_TRUE(test::XfconfSet("/backdrop/screen0/monitorA/workspace0/last-image-note", "string", "keep"));

    // The folder and file names hold non-ASCII characters and spaces. The path must reach the
    // store and come back from read() unchanged.
    std::filesystem::create_directory(folder_.file("壁纸 目录"));
    const std::string picture = folder_.file("壁纸 目录/图 1.bmp");
    test::WriteSolidBmp(picture, kRed);
    MakeXfceWallpaper()->apply({picture, "1", "0"});

    for (const std::string& backdrop : backdrops) {
        EXPECT_EQ(test::XfconfQuery(backdrop + "last-image"), picture) << backdrop;
        // Tile "1" with style "0" is stored as image-style 2 on every backdrop, the same mapping
        // as the first XfceModes case.
        EXPECT_EQ(test::XfconfQuery(backdrop + "image-style"), "2") << backdrop;
    }
    EXPECT_EQ(test::XfconfQuery("/backdrop/screen0/monitorA/workspace0/last-image-note"), "keep");
    // A fresh backend object is used, so read() can only derive path, tile and style from what the
    // store holds.
    const WallpaperSettings read = MakeXfceWallpaper()->read();
    EXPECT_EQ(read.path, picture);
    EXPECT_EQ(read.tile, "1");
    EXPECT_EQ(read.style, "0");
}

// The store starts empty. apply has to create backdrop keys itself, using monitor names from the
// GUI application, and they must match the ones xfdesktop later draws.
TEST_F(XfceDesktop, AFreshStoreGetsTheBackdropXfdesktopLooksFor)
{
    // Monitor names come from the GUI application, as in the player.
    if (!test::EnsureGuiApplication()) {
        GTEST_SKIP() << "another kind of application object exists";
    }
    const std::string picture = folder_.file("Palvina.bmp");
    test::WriteSolidBmp(picture, kRed);
    MakeXfceWallpaper()->apply({picture, "0", "2"});
    // apply must have written at least one property into the empty store before xfdesktop starts.
    ASSERT_FALSE(test::XfconfPropertyNames().empty());

    if (!startXfdesktop()) {
        GTEST_SKIP() << "xfdesktop did not start";
    }
    // xfdesktop adds its colour settings to the backdrop of each monitor it draws: each of them
    // must be one we made, holding our picture.
    std::set<std::string> drawn;
    std::set<std::string> ours;
    for (const std::string& name : test::XfconfPropertyNames()) {
        // The last slash splits a name such as ".../workspace0/last-image" into the backdrop
        // prefix, trailing slash included, and the key.
        const std::size_t slash = name.rfind('/');
        const std::string backdrop = name.substr(0, slash + 1);
        const std::string key = name.substr(slash + 1);
        if (key == "color-style") {
            drawn.insert(backdrop);
        } else if (key == "last-image") {
            ours.insert(backdrop);
            EXPECT_EQ(test::XfconfQuery(name), picture) << name;
            // Style "2" with tile "0" is stored as image-style 3, as in the XfceModes table.
            EXPECT_EQ(test::XfconfQuery(backdrop + "image-style"), "3") << name;
        }
    }
    EXPECT_FALSE(drawn.empty());
    EXPECT_EQ(drawn, ours);
}

TEST_F(XfceDesktop, XfdesktopShowsThePictureAndItsNewContentUnderTheSamePath)
{
    if (!startXfdesktop()) {
        GTEST_SKIP() << "xfdesktop is not installed or did not start";
    }
    const std::string picture = folder_.file("Palvina.bmp");
    auto backend = MakeXfceWallpaper();

    // xfdesktop loads pictures on a thread of its own: on a busy machine that takes a while.
    constexpr auto kLoadTimeout = std::chrono::seconds(30);
    // Just after its start xfdesktop may still be loading its first picture and miss a change:
    // it is ready once a picture of ours shows.
    const std::string warmUp = folder_.file("warm-up.bmp");
    test::WriteSolidBmp(warmUp, 0x00ff00);
    // Each outer attempt re-applies the green warm-up picture and gives it 500 ms to appear on
    // screen. The outer wait repeats this for up to kLoadTimeout, so a change missed during
    // start-up is simply made again.
    const bool ready = test::WaitUntil([&] {
        backend->apply({warmUp, "1", "0"});
        return test::WaitUntil([&] { return screenColour() == 0x00ff00; }, std::chrono::milliseconds(500));
    }, kLoadTimeout);
    ASSERT_TRUE(ready) << "xfdesktop never showed a picture";

    // The same path is written again with new content. The second colour change proves xfdesktop
    // reloads a picture whose path has not changed.
    test::WriteSolidBmp(picture, kRed);
    backend->apply({picture, "1", "0"});
    EXPECT_TRUE(test::WaitUntil([&] { return screenColour() == 0xff0000; }, kLoadTimeout)) << std::hex << screenColour();

    // Blue is written as kBlue (0xff0000 in BGR) and must show on screen as 0x0000ff.
    test::WriteSolidBmp(picture, kBlue);
    backend->apply({picture, "1", "0"});
    EXPECT_TRUE(test::WaitUntil([&] { return screenColour() == 0x0000ff; }, kLoadTimeout)) << std::hex << screenColour();

    const WallpaperSettings read = backend->read();
    EXPECT_EQ(read.path, picture);
    EXPECT_EQ(read.tile, "1");
    EXPECT_EQ(read.style, "0");
}

TEST_F(XfceDesktop, EachMonitorsBackdropsShowItsOwnPicture)
{
    const std::string primary = folder_.file("Palvina.bmp");
    const std::string second = folder_.file("Palvina-1.bmp");
    const std::string third = folder_.file("Palvina-2.bmp");
    // These six pre-existing backdrops cover connected monitors, a numbered name ("monitor1") and
    // a monitor not in the list ("monitorVGA-1").
    for (const char* backdrop : {"monitorHDMI-1/workspace0", "monitorHDMI-1/workspace1", "monitorDP-1/workspace0",
                                        "monitorDP-1/workspace1", "monitor1/workspace0", "monitorVGA-1/workspace0"}) {
        ASSERT_TRUE(test::XfconfSet(std::string("/backdrop/screen0/") + backdrop + "/last-image", "string", "/old.png"));
        ASSERT_TRUE(test::XfconfSet(std::string("/backdrop/screen0/") + backdrop + "/image-style", "int", "5"));
    }
    const MonitorWallpapers wallpapers{{{"HDMI-1", 1920, 0, 1280, 1024, true}, primary},
                                       {{"DP-1", 0, 0, 1920, 1080, false}, second},
                                       {{"DP-2", 3200, 0, 1080, 1920, false}, third}};
    // The primary's entry is HDMI-1. DP-2 has no backdrop in the store yet.
    MakeXfceWallpaper()->applyMonitors(wallpapers, {primary, "1", "0"});

    const std::map<std::string, std::string> expected = {
        {"monitorHDMI-1/workspace0", primary}, {"monitorHDMI-1/workspace1", primary},
        {"monitorDP-1/workspace0", second},    {"monitorDP-1/workspace1", second},
        // xfdesktop's numbered name: the monitor of that place; one not connected: the primary's.
        {"monitor1/workspace0", second},       {"monitorVGA-1/workspace0", primary},
        // A monitor xfdesktop has not drawn yet gets the workspaces the others have.
        {"monitorDP-2/workspace0", third},     {"monitorDP-2/workspace1", third}};
    std::set<std::string> images;
    for (const std::string& name : test::XfconfPropertyNames()) {
        if (IsXfceBackdropImageProperty(name)) {
            images.insert(name);
        }
    }
    // There must be exactly eight last-image properties: the six old ones plus DP-2's two, and
    // nothing more.
    EXPECT_EQ(images.size(), expected.size());
    for (const auto& [backdrop, picture] : expected) {
        EXPECT_EQ(test::XfconfQuery("/backdrop/screen0/" + backdrop + "/last-image"), picture) << backdrop;
        EXPECT_EQ(test::XfconfQuery("/backdrop/screen0/" + backdrop + "/image-style"), "2") << backdrop;
    }
    // The first backdrop shows a secondary monitor's picture; the program's path is the primary's.
    const WallpaperSettings read = MakeXfceWallpaper()->read();
    EXPECT_EQ(read.path, primary);
    EXPECT_EQ(read.tile, "1");
    EXPECT_EQ(read.style, "0");
}

TEST_F(XfceDesktop, MonitorsWithoutNamesShareOneSpanningPicture)
{
    // Only the numbered backdrop monitor0 exists, as xfdesktop names it when monitors carry no
    // names.
    ASSERT_TRUE(test::XfconfSet("/backdrop/screen0/monitor0/workspace0/last-image", "string", "/old.png"));
    const std::string primary = folder_.file("Palvina.bmp");
    const std::string second = folder_.file("Palvina-1.bmp");
    test::WriteSolidBmp(primary, kRed, 40, 30);
    test::WriteSolidBmp(second, kBlue, 20, 30);
    // Xinerama heads: xfdesktop sees one monitor over the whole screen.
    MakeXfceWallpaper()->applyMonitors({{{"", 0, 0, 40, 30, true}, primary}, {{"", 40, 0, 20, 30, false}, second}},
                                       {primary, "1", "0"});

    // The two heads, 40×30 at x 0 and 20×30 at x 40, are combined into one picture,
    // Palvina-span.bmp, beside the primary. It is 60 wide and set with image-style 6.
    EXPECT_EQ(test::XfconfQuery("/backdrop/screen0/monitor0/workspace0/last-image"), folder_.file("Palvina-span.bmp"));
    EXPECT_EQ(test::XfconfQuery("/backdrop/screen0/monitor0/workspace0/image-style"), "6");
    const Bitmap span = ReadBmpFile(folder_.file("Palvina-span.bmp"));
    EXPECT_EQ(span.width(), 60);
    // Pixel (39, 0) is the last column from the first picture and (40, 29) is the first column
    // from the second, so the seam falls exactly at x 40.
    EXPECT_EQ(span.pixel(39, 0), test::ReadPixel(primary, 0, 0));
    EXPECT_EQ(span.pixel(40, 29), test::ReadPixel(second, 0, 0));
    const WallpaperSettings read = MakeXfceWallpaper()->read();
    EXPECT_EQ(read.path, primary);
    // read() reports the primary's path, and image-style 6 maps back to style "22", as in the mode
    // table.
    EXPECT_EQ(read.style, "22");
}

// tile and style go to apply, imageStyle is what every image-style property must then hold, and
// readTile and readStyle are what read() must report back.
struct XfceModeCase {
    const char* tile;
    const char* style;
    const char* imageStyle;  // what xfdesktop is given
    const char* readTile;
    const char* readStyle;
};

class XfceModes : public XfceDesktop, public ::testing::WithParamInterface<XfceModeCase> {};

TEST_P(XfceModes, MapsTheValuesBothWays)
{
    const XfceModeCase& mode = GetParam();
    const std::string picture = folder_.file("Palvina.bmp");
    test::WriteSolidBmp(picture, kRed);
    auto backend = MakeXfceWallpaper();
    backend->apply({picture, mode.tile, mode.style});

    const std::vector<std::string> names = test::XfconfPropertyNames();
    ASSERT_FALSE(names.empty());
    // Every image-style property the store holds must carry the case's value, not just one of
    // them.
    for (const std::string& name : names) {
        if (name.size() > 12 && name.substr(name.size() - 12) == "/image-style") {
            EXPECT_EQ(test::XfconfQuery(name), mode.imageStyle) << name;
        }
    }
    const WallpaperSettings read = backend->read();
    EXPECT_EQ(read.path, picture);
    EXPECT_EQ(read.tile, mode.readTile);
    EXPECT_EQ(read.style, mode.readStyle);
}

// The last case maps many-to-one: style "3" with tile "0" is stored as 1, like style "0", and
// reads back as "0".
INSTANTIATE_TEST_SUITE_P(Values, XfceModes,
                         ::testing::Values(XfceModeCase{"1", "0", "2", "1", "0"}, XfceModeCase{"0", "0", "1", "0", "0"},
                                           XfceModeCase{"0", "2", "3", "0", "2"}, XfceModeCase{"0", "6", "4", "0", "6"},
                                           XfceModeCase{"0", "10", "5", "0", "10"},
                                           XfceModeCase{"0", "22", "6", "0", "22"},
                                           XfceModeCase{"0", "3", "1", "0", "0"}));

TEST_F(XfceDesktop, AnEmptyPathShowsNoPicture)
{
    auto backend = MakeXfceWallpaper();
    // The empty path is given with tile "1", yet read() reports tile "0" and style "0".
    backend->apply({"", "1", "0"});
    const WallpaperSettings read = backend->read();
    EXPECT_EQ(read.path, "");
    EXPECT_EQ(read.tile, "0");
    EXPECT_EQ(read.style, "0");
}

struct PropertyCase {
    const char* name;
    bool backdropImage;
};

// The name check is a pure function, so this fixture derives from TestWithParam directly and needs
// no xfconfd.
class XfceBackdropProperty : public ::testing::TestWithParam<PropertyCase> {};

TEST_P(XfceBackdropProperty, IsRecognised)
{
    EXPECT_EQ(IsXfceBackdropImageProperty(GetParam().name), GetParam().backdropImage) << GetParam().name;
}

// Accepted names have exactly four parts under /backdrop: "screen" and "workspace" need digits
// after them, "monitor" needs at least one character after it (so "monitoreDP-1" passes), and the
// key must be exactly last-image. Each false case breaks one of these rules.
INSTANTIATE_TEST_SUITE_P(
    Names, XfceBackdropProperty,
    ::testing::Values(PropertyCase{"/backdrop/screen0/monitor0/workspace0/last-image", true},
                      PropertyCase{"/backdrop/screen1/monitorVirtual-1/workspace12/last-image", true},
                      PropertyCase{"/backdrop/screen0/monitoreDP-1/workspace3/last-image", true},
                      PropertyCase{"/backdrop/screen0/monitor0/workspace0/last-image-x", false},
                      PropertyCase{"/backdrop/screen0/monitor0/workspace0/image-style", false},
                      PropertyCase{"/backdrop/screen0/monitor/workspace0/last-image", false},
                      PropertyCase{"/backdrop/screenA/monitor0/workspace0/last-image", false},
                      PropertyCase{"/backdrop/screen0/monitor0/workspace/last-image", false},
                      PropertyCase{"/backdrop/screen0/monitor0/last-image", false},
                      PropertyCase{"/backdrop/screen0/monitor0/workspace0/x/last-image", false},
                      PropertyCase{"/desktop-icons/screen0/monitor0/workspace0/last-image", false}));

} // namespace
} // namespace palvina
