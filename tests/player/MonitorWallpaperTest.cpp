// The play step's composition and the X root on a server with several monitors of different
// sizes: each monitor's rectangle of the root holds the picture composed for its own size.

#include "compose/Bitmap.h"
#include "compose/BmpFile.h"
#include "compose/ChannelComposer.h"
#include "compose/ComposeContext.h"
#include "compose/Fills.h"
#include "compose/JpegCodec.h"
#include "compose/MonitorWallpaper.h"
#include "compose/Monitors.h"
#include "files/IniFile.h"
#include "files/TempFolder.h"
#include "platform/monitors/XMonitors.h"
#include "platform/wallpaper/Wallpaper.h"
#include "platform/wallpaper/WallpaperBackend.h"
#include "platform/wallpaper/WallpaperBackends.h"
#include "player/rules/MonitorCompositions.h"
#include "player/rules/PlaySequencer.h"

#include "platform/NestedXServer.h"
#include "platform/XTestSupport.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <ostream>
#include <string>
#include <vector>

namespace palvina::test {
namespace {

// One layout of the nested server. channelClass goes unchanged both to the per-monitor
// compositions and to the reference composition, and each screens entry yields one monitor.
struct LayoutCase {
    const char* name;
    int channelClass;
    std::vector<std::string> screens;  // Xephyr -screen values, the primary first
};

// Lets gtest print a failing parameter by its case name instead of as raw bytes.
std::ostream& operator<<(std::ostream& out, const LayoutCase& c)
{
    return out << c.name;
}

class MonitorWallpaperTest : public ::testing::TestWithParam<LayoutCase> {
protected:
    void SetUp() override
    {
        // The Mask folder is the context's maskFolder, and Images holds the destination that the
        // compositions write.
        std::filesystem::create_directories(folder_.file("Mask"));
        std::filesystem::create_directories(folder_.file("Images"));
        // Left half red, right half blue: both halves must show on every monitor.
        Bitmap halves(300, 200);
        // Bitmap pixels are 0x00BBGGRR, as the swap in the check below shows, so 0x0000FF is red
        // and 0xFF0000 is blue.
        FillRectangle(halves, 0, 0, 150, 200, 0x0000FF);
        FillRectangle(halves, 150, 0, 300, 200, 0xFF0000);
        EncodeJpegFile(halves, picture(), 95);
        // The same picture is also the only file in the mask folder.
        EncodeJpegFile(halves, folder_.file("Mask/m.jpg"), 95);
        // A play list of one picture, with background option 0 set to a teal solid colour and
        // masking off.
        WriteIniValue("PlayList", "Count", "1", playList());
        WriteIniValue("BlkOption", "nRadioTag", "0", playList());
        WriteIniValue("BlkOption", "ColorSoild", "clTeal", playList());
        WriteIniValue("PicSet", "CheckMask", "0", playList());
    }
    // Clears the global backend so that the X root backend set by the test does not carry into
    // later tests.
    void TearDown() override { SetWallpaperBackend(nullptr); }

    std::string picture() const { return folder_.file("p.jpg"); }
    std::string playList() const { return folder_.file("config.dll"); }

    // The default empty ScreenSize is used for the compositions' primary context, and the
    // reference passes each monitor's size. ctx.random points at the fixture's member, so the
    // context must not outlive the fixture.
    ComposeContext context(ScreenSize size = {})
    {
        ComposeContext ctx;
        ctx.screenSize = [size] { return size; };
        ctx.maskFolder = folder_.file("Mask/");
        ctx.random = &random_;
        return ctx;
    }

    TempFolder folder_;
    // Declared after folder_ because it is initialised from it; it points XDG_CONFIG_HOME into the
    // temp folder for the fixture's lifetime.
    const xtest::ScopedEnv config_{"XDG_CONFIG_HOME", folder_.file("config")};
    RandomSource random_;
};

TEST_P(MonitorWallpaperTest, EachMonitorShowsThePictureComposedForItsSize)
{
    const LayoutCase& c = GetParam();
    NestedXServer server(c.screens);
    ASSERT_TRUE(server.ready()) << "Xephyr did not start";
    // From here on, ReadXMonitors, the root backend and TestDisplay all talk to the nested server.
    const xtest::ScopedEnv display("DISPLAY", server.name());

    const MonitorList monitors = ReadXMonitors();
    ASSERT_EQ(monitors.size(), c.screens.size());

    // The compositions read the monitors through the lambda and wrap the primary context with
    // MakeComposeHook; compose then writes one picture per monitor from the same play list.
    MonitorCompositions compositions([] { return ReadXMonitors(); }, context(), [](ComposeContext primary) {
        return MakeComposeHook(std::move(primary));
    });
    const std::string dest = folder_.file("Images/Palvina.bmp");
    compositions.compose(c.channelClass, picture(), playList(), dest);
    // The backend has to be set before ApplyMonitorWallpapers, which draws through it.
    SetWallpaperBackend(MakeXRootWallpaper());
    ApplyMonitorWallpapers(compositions.wallpapers(), "1", "0");

    xtest::TestDisplay x;
    ASSERT_NE(x.get(), nullptr);
    // Reads the pixmap named by the root's _XROOTPMAP_ID property as RGB over the whole virtual
    // screen, one entry per pixel.
    const std::vector<std::uint32_t> root = x.readRgb(x.rootPixmapProperty("_XROOTPMAP_ID"), x.width(), x.height());
    ASSERT_EQ(root.size(), static_cast<std::size_t>(x.width()) * x.height());
    // Row-major index, so pixel (px, py) is entry py * width + px.
    auto rootPixel = [&](int px, int py) { return root[static_cast<std::size_t>(py) * x.width() + px]; };

    std::size_t covered = 0;
    for (const Monitor& m : monitors) {
        SCOPED_TRACE(std::to_string(m.width) + "x" + std::to_string(m.height) + "+" + std::to_string(m.x));
        // One file is reused and overwritten for each monitor.
        const std::string expectedFile = folder_.file("expected.bmp");
        // The reference is the same composer given a context whose screen is this monitor's size.
        ASSERT_TRUE(ComposeChannelPicture(c.channelClass, picture(), playList(), expectedFile,
                                          context({m.width, m.height})));
        const Bitmap expected = ReadBmpFile(expectedFile);
        int mismatches = 0;
        int red = 0;
        int blue = 0;
        for (int py = 0; py < m.height; ++py) {
            for (int px = 0; px < m.width; ++px) {
                const std::uint32_t bgr = expected.pixel(px, py);
                // Swaps the outer bytes from BGR to RGB; for example, the bitmap's red 0x0000FF
                // becomes 0xFF0000.
                const std::uint32_t rgb = ((bgr & 0xFF) << 16) | (bgr & 0xFF00) | ((bgr >> 16) & 0xFF);
                const std::uint32_t shown = rootPixel(m.x + px, m.y + py);
                // Requires an exact match over the monitor's rectangle of the root, offset by m.x
                // and m.y.
                mismatches += shown != rgb;
                // Counts clearly red or blue pixels within a tolerance of 0x20 on each side,
                // because scaling blurs the colours.
                red += (shown >> 16 & 0xFF) > 0xE0 && (shown & 0xFF) < 0x20;
                blue += (shown & 0xFF) > 0xE0 && (shown >> 16 & 0xFF) < 0x20;
            }
        }
        EXPECT_EQ(mismatches, 0);
        // Sums the monitor areas; the monitors in these layouts do not overlap.
        covered += static_cast<std::size_t>(m.width) * m.height;
        // Both halves of the picture are on this monitor, each of them large.
        EXPECT_GT(red, 100 * 100);
        EXPECT_GT(blue, 100 * 100);
    }
    // What no monitor covers is black (the server's virtual screen is their bounding box).
    const std::size_t black = std::count(root.begin(), root.end(), 0u);
    // Every pixel outside the monitors must be black. For example, with 1920x1080 and 1280x1024
    // side by side the root is 3200x1080 = 3456000 pixels, the monitors cover 2073600 + 1310720,
    // and at least 71680 black pixels (a 1280x56 strip) are needed.
    EXPECT_GE(black + covered, root.size());
}

// Each case is named by its name field; the last two cases add a 1080x1920 portrait monitor.
INSTANTIATE_TEST_SUITE_P(
    Layouts, MonitorWallpaperTest,
    ::testing::Values(LayoutCase{"PictorialSideBySide", 0, {"1920x1080+0+0", "1280x1024+1920+0"}},
                      LayoutCase{"WallpaperSideBySide", 1, {"1920x1080+0+0", "1280x1024+1920+0"}},
                      LayoutCase{"AlbumWithPortrait", 2, {"1920x1080+0+0", "1080x1920+1920+0"}},
                      LayoutCase{"SharedWithPortrait", 3, {"1280x1024+0+0", "1080x1920+1280+0"}}),
    [](const ::testing::TestParamInfo<LayoutCase>& info) { return std::string(info.param.name); });

} // namespace
} // namespace palvina::test
