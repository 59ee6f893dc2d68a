/*
 * Tests XRootWallpaper, the backend that puts the wallpaper straight onto the X root. It publishes
 * a server pixmap through the _XROOTPMAP_ID and ESETROOT_PMAP_ID root properties, paints the root
 * window, and records what it applied in a desktop.ini under XDG_CONFIG_HOME. The tests use a
 * 37x23 four-colour picture so tiling offsets and part tiles show, and compare every screen pixel
 * of both the pixmap and the root window. They also check that replaced pixmaps no longer exist on
 * the server. Through the facade and the desktop snapshot they check that another program's root
 * background is kept and put back.
 */
#include "platform/wallpaper/XRootWallpaper.h"

#include "compose/BmpFile.h"
#include "compose/Fills.h"
#include "files/Errors.h"
#include "files/GbkText.h"
#include "files/TempFolder.h"
#include "platform/wallpaper/DesktopSnapshot.h"
#include "platform/wallpaper/Wallpaper.h"
#include "platform/x11/XErrorTrap.h"

#include "XServerResources.h"
#include "XTestSupport.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

namespace palvina {
namespace {

// 0x00BBGGRR colours of the four quadrants; every component is 0 or 255, so that they come
// back unchanged from a display of any colour depth. Each quadrant differs between the two.
struct Quadrants {
    std::uint32_t topLeft;
    std::uint32_t topRight;
    std::uint32_t bottomLeft;
    std::uint32_t bottomRight;
};
constexpr Quadrants kFirstColours{0x0000FF, 0x00FF00, 0xFF0000, 0x00FFFF};
constexpr Quadrants kSecondColours{0xFFFFFF, 0xFF00FF, 0xFFFF00, 0x0000FF};

// Odd sizes: the tiles end in part tiles at the right and bottom edges of the screen.
constexpr int kPictureWidth = 37;
constexpr int kPictureHeight = 23;
// The split gives an 18x11 top-left quadrant and a 19x12 bottom-right one, so no two quadrants
// have the same size in both directions.
constexpr int kSplitX = 18;
constexpr int kSplitY = 11;

std::uint32_t ToRgb(std::uint32_t bgr)
{
    // Swaps the low and high bytes and keeps green: 0x0000FF becomes 0xFF0000 and 0x00FFFF becomes
    // 0xFFFF00.
    return ((bgr & 0xFF) << 16) | (bgr & 0xFF00) | ((bgr >> 16) & 0xFF);
}

std::uint32_t QuadrantColour(const Quadrants& q, int x, int y)
{
    // x and y are picture coordinates; callers reduce screen coordinates modulo the picture size
    // first.
    if (y < kSplitY) {
        return x < kSplitX ? q.topLeft : q.topRight;
    }
    return x < kSplitX ? q.bottomLeft : q.bottomRight;
}

void WriteQuadrantPicture(const std::string& path, const Quadrants& q)
{
    Bitmap picture(kPictureWidth, kPictureHeight);
    FillRectangle(picture, 0, 0, kSplitX, kSplitY, q.topLeft);
    FillRectangle(picture, kSplitX, 0, kPictureWidth, kSplitY, q.topRight);
    FillRectangle(picture, 0, kSplitY, kSplitX, kPictureHeight, q.bottomLeft);
    FillRectangle(picture, kSplitX, kSplitY, kPictureWidth, kPictureHeight, q.bottomRight);
    WriteBmpFile(picture, path);
}

class XRootWallpaperTest : public ::testing::Test {
protected:
    // Without a display every test here would fail, so SetUp stops each one with an ASSERT.
    void SetUp() override { ASSERT_NE(display_.get(), nullptr) << "these tests need an X display"; }

    // The number of screen pixels that differ from the quadrant picture tiled from (0, 0).
    int TilingMismatches(Drawable drawable, const Quadrants& q, std::string& first) const
    {
        const int width = display_.width();
        const int height = display_.height();
        const std::vector<std::uint32_t> pixels = display_.readRgb(drawable, width, height);
        // A short read counts every pixel as wrong, so the caller's expectation of 0 fails.
        if (pixels.size() != static_cast<std::size_t>(width) * static_cast<std::size_t>(height)) {
            first = "the pixels could not be read";
            return width * height;
        }
        int mismatches = 0;
        for (int y = 0; y < height; ++y) {
            for (int x = 0; x < width; ++x) {
                // For example screen pixel (40, 25) maps to picture pixel (40 % 37, 25 % 23) = (3,
                // 2), the top-left quadrant.
                const std::uint32_t expected = ToRgb(QuadrantColour(q, x % kPictureWidth, y % kPictureHeight));
                const std::uint32_t actual = pixels[static_cast<std::size_t>(y) * width + x];
                // The post-increment compares the old count, so only the first differing pixel is
                // described, while all of them are counted.
                if (actual != expected && mismatches++ == 0) {
                    first = "(" + std::to_string(x) + "," + std::to_string(y) + ") is " + std::to_string(actual)
                            + ", expected " + std::to_string(expected);
                }
            }
        }
        return mismatches;
    }

    void ExpectTiled(const Quadrants& q) const
    {
        // Both root properties must name the same nonzero pixmap.
        const Pixmap pixmap = display_.rootPixmapProperty("_XROOTPMAP_ID");
        ASSERT_NE(pixmap, 0u);
        EXPECT_EQ(display_.rootPixmapProperty("ESETROOT_PMAP_ID"), pixmap);
        std::string first;
        EXPECT_EQ(TilingMismatches(pixmap, q, first), 0) << "root pixmap: " << first;
        EXPECT_EQ(TilingMismatches(display_.root(), q, first), 0) << "root window: " << first;
    }

    bool PixmapExists(Pixmap pixmap) const
    {
        // XGetGeometry on a freed pixmap raises an X error, which the trap catches, so the check
        // returns false instead of the error ending the test.
        XErrorTrap trap(display_.get());
        Window root = 0;
        int x = 0;
        int y = 0;
        unsigned w = 0;
        unsigned h = 0;
        unsigned border = 0;
        unsigned depth = 0;
        const Status answered = XGetGeometry(display_.get(), pixmap, &root, &x, &y, &w, &h, &border, &depth);
        return !trap.syncAndCheckError() && answered != 0;
    }

    test::TempFolder folder_;
    // The variable is set before backend_ is constructed, because members initialise in
    // declaration order. The record therefore lands under folder_.path() + "config", as the
    // record-path test below expects.
    const xtest::ScopedEnv config_{"XDG_CONFIG_HOME", folder_.path() + "config"};
    xtest::TestDisplay display_;
    XRootWallpaper backend_;
};

TEST_F(XRootWallpaperTest, TilesThePictureFromTheTopLeftOnPixmapAndRoot)
{
    const std::string picture = folder_.file("tile.bmp");
    WriteQuadrantPicture(picture, kFirstColours);
    backend_.apply({picture, "1", "0"});
    ExpectTiled(kFirstColours);
}

TEST_F(XRootWallpaperTest, SamePathWithNewContentShowsItAndFreesTheOldPixmap)
{
    const std::string picture = folder_.file("same.bmp");
    WriteQuadrantPicture(picture, kFirstColours);
    backend_.apply({picture, "1", "0"});
    const Pixmap first = display_.rootPixmapProperty("_XROOTPMAP_ID");
    ASSERT_TRUE(PixmapExists(first));

    WriteQuadrantPicture(picture, kSecondColours);
    backend_.apply({picture, "1", "0"});
    ExpectTiled(kSecondColours);
    const Pixmap second = display_.rootPixmapProperty("_XROOTPMAP_ID");
    // Each apply gives a new pixmap, even for the same path, and frees the one it replaced.
    EXPECT_NE(second, first);
    EXPECT_FALSE(PixmapExists(first)) << "the previous wallpaper pixmap is still held by the server";
    EXPECT_TRUE(PixmapExists(second));
}

TEST_F(XRootWallpaperTest, RepeatedAppliesKeepTheServerFromGrowing)
{
    const std::string picture = folder_.file("many.bmp");
    WriteQuadrantPicture(picture, kFirstColours);
    backend_.apply({picture, "1", "0"});
    // The baseline is taken after one apply, so it already counts one wallpaper pixmap; 40 more
    // applies must leave the same count.
    const xtest::XServerUsage before = xtest::MeasureXServerUsage(display_.get());

    std::vector<Pixmap> earlier;
    constexpr int kApplies = 40;
    for (int i = 0; i < kApplies; ++i) {
        earlier.push_back(display_.rootPixmapProperty("_XROOTPMAP_ID"));
        // Odd i applies tiled ("1", "0") and even i stretched ("0", "2"), so both drawing paths
        // are exercised; i = 39 is odd, so the loop ends tiled.
        backend_.apply({picture, i % 2 ? "1" : "0", i % 2 ? "0" : "2"});
    }
    // The server hands a killed client's ids to the next client, so an earlier id may name the
    // pixmap shown now; every other one must be gone.
    const Pixmap shown = display_.rootPixmapProperty("_XROOTPMAP_ID");
    ASSERT_TRUE(PixmapExists(shown));
    for (Pixmap pixmap : earlier) {
        if (pixmap != shown) {
            EXPECT_FALSE(PixmapExists(pixmap)) << "pixmap " << pixmap << " was left behind";
        }
    }
    const xtest::XServerUsage after = xtest::MeasureXServerUsage(display_.get());
    RecordProperty("XResAvailable", after.known ? "yes" : "no");
    // When usage cannot be measured (known is false), only the pixmap existence checks above
    // count; RecordProperty notes which case ran.
    if (before.known && after.known) {
        EXPECT_EQ(after.clients, before.clients);
        EXPECT_EQ(after.pixmapBytes, before.pixmapBytes);
        // A nonzero total keeps a measurement that found no pixmaps at all from passing the
        // equality checks.
        EXPECT_GT(after.pixmapBytes, 0u);
    }
}

TEST_F(XRootWallpaperTest, StretchedModeCoversTheScreenWithThePicture)
{
    // Left half red, right half blue: stretched, the screen's left edge is red, its right blue.
    Bitmap halves(4, 2);
    // 0x0000FF is red in 0x00BBGGRR and 0xFF0000 is blue, which read from the screen as 0xFF0000
    // and 0x0000FF.
    FillRectangle(halves, 0, 0, 2, 2, 0x0000FF);
    FillRectangle(halves, 2, 0, 4, 2, 0xFF0000);
    const std::string picture = folder_.file("halves.bmp");
    WriteBmpFile(halves, picture);
    backend_.apply({picture, "0", "2"});

    const int width = display_.width();
    const int height = display_.height();
    const std::vector<std::uint32_t> pixels = display_.readRgb(display_.root(), width, height);
    ASSERT_EQ(pixels.size(), static_cast<std::size_t>(width) * height);
    auto at = [&](int x, int y) { return pixels[static_cast<std::size_t>(y) * width + x]; };
    // Columns are checked only at the edges and quarter points, away from the middle where the two
    // halves meet.
    for (int y : {0, height / 2, height - 1}) {
        EXPECT_EQ(at(0, y), 0xFF0000u);
        EXPECT_EQ(at(width / 4, y), 0xFF0000u);
        EXPECT_EQ(at(width * 3 / 4, y), 0x0000FFu);
        EXPECT_EQ(at(width - 1, y), 0x0000FFu);
    }
}

TEST_F(XRootWallpaperTest, EmptyPathLeavesABlackRootWithoutPixmap)
{
    const std::string picture = folder_.file("before.bmp");
    WriteQuadrantPicture(picture, kFirstColours);
    backend_.apply({picture, "1", "0"});
    const Pixmap shown = display_.rootPixmapProperty("_XROOTPMAP_ID");

    backend_.apply({"", "1", "0"});
    // An empty path removes both root properties, frees the previous pixmap and leaves every root
    // pixel 0.
    EXPECT_EQ(display_.rootPixmapProperty("_XROOTPMAP_ID"), 0u);
    EXPECT_EQ(display_.rootPixmapProperty("ESETROOT_PMAP_ID"), 0u);
    EXPECT_FALSE(PixmapExists(shown));
    const std::vector<std::uint32_t> pixels = display_.readRgb(display_.root(), display_.width(), display_.height());
    ASSERT_FALSE(pixels.empty());
    for (std::uint32_t pixel : pixels) {
        ASSERT_EQ(pixel, 0u);
    }
}

TEST_F(XRootWallpaperTest, ReadGivesBackWhatWasAppliedAndKeepsItInGb18030)
{
    const std::string picture = folder_.file("墙纸.bmp");
    WriteQuadrantPicture(picture, kFirstColours);
    backend_.apply({picture, "0", "10"});

    // A fresh XRootWallpaper reads the same values, so they do not live only in backend_.
    const WallpaperSettings read = XRootWallpaper().read();
    EXPECT_EQ(read.path, picture);
    EXPECT_EQ(read.tile, "0");
    EXPECT_EQ(read.style, "10");

    const std::string record = RootWallpaperRecordPath();
    EXPECT_EQ(record, folder_.path() + "config/kestova/desktop.ini");
    std::ifstream in(record, std::ios::binary);
    const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    // The file name is stored in the bytes Utf8ToGbk produces, not as UTF-8, and lines end with
    // CRLF.
    EXPECT_NE(bytes.find(Utf8ToGbk("墙纸.bmp")), std::string::npos);
    EXPECT_NE(bytes.find("\r\n"), std::string::npos);
}

TEST_F(XRootWallpaperTest, NothingAppliedOnABareRootReadsEmpty)
{
    backend_.apply({"", "1", "0"});
    // With no pixmap on the root and no record, read has nothing to report and returns three empty
    // strings.
    std::filesystem::remove(RootWallpaperRecordPath());

    const WallpaperSettings read = backend_.read();
    EXPECT_EQ(read.path, "");
    EXPECT_EQ(read.tile, "");
    EXPECT_EQ(read.style, "");
}

TEST_F(XRootWallpaperTest, AnotherProgramsRootBackgroundIsKeptAsAPictureThatAppliesBack)
{
    // Another program's background: applied under another user's record, which we then lose.
    const std::string picture = folder_.file("theirs.bmp");
    WriteQuadrantPicture(picture, kSecondColours);
    {
        const xtest::ScopedEnv elsewhere("XDG_CONFIG_HOME", folder_.path() + "elsewhere");
        // Applying under another XDG_CONFIG_HOME leaves a root pixmap that this test's record does
        // not describe. Removing the picture file then leaves only the pixels.
        backend_.apply({picture, "1", "0"});
    }
    std::filesystem::remove(picture);

    const WallpaperSettings kept = backend_.read();
    // read saves the unknown background as a screen-sized BMP at RootBackgroundCopyPath and
    // reports it tiled. Tiling a screen-sized picture from (0, 0) reproduces the screen exactly.
    EXPECT_EQ(kept.path, RootBackgroundCopyPath());
    EXPECT_EQ(kept.tile, "1");
    EXPECT_EQ(kept.style, "0");
    const Bitmap copy = ReadBmpFile(kept.path);
    EXPECT_EQ(copy.width(), display_.width());
    EXPECT_EQ(copy.height(), display_.height());

    // The player's pictures come and go; applying the kept copy brings the background back.
    const std::string ours = folder_.file("ours.bmp");
    WriteQuadrantPicture(ours, kFirstColours);
    backend_.apply({ours, "1", "0"});
    ExpectTiled(kFirstColours);
    backend_.apply(kept);
    ExpectTiled(kSecondColours);
}

// Start then close, and start, kill, start again and close: the user's root picture, set by
// another program, is back each time, and what read() reports with it.
TEST_F(XRootWallpaperTest, TheSnapshotPutsBackTheUsersRootPictureAfterACloseOrAKill)
{
    const std::string theirs = folder_.file("theirs.bmp");
    WriteQuadrantPicture(theirs, kSecondColours);
    {
        const xtest::ScopedEnv elsewhere("XDG_CONFIG_HOME", folder_.path() + "elsewhere");
        backend_.apply({theirs, "1", "0"});
    }
    std::filesystem::remove(theirs);
    const std::string ours = folder_.file("Images/Palvina.bmp");
    std::filesystem::create_directories(folder_.file("Images"));
    WriteQuadrantPicture(ours, kFirstColours);
    SetWallpaperBackend(std::make_unique<XRootWallpaper>());

    // The first round takes one snapshot before restoring. The second takes two, the second while
    // the player's picture is already shown. The restore must still bring back the other program's
    // background, not the player's picture.
    for (const int startsBeforeClose : {1, 2}) {
        for (int start = 0; start < startsBeforeClose; ++start) {
            ASSERT_TRUE(TakeDesktopSnapshot(ours)) << startsBeforeClose;
            ApplyWallpaper(ours, "1", "0");
            ExpectTiled(kFirstColours);
        }
        ASSERT_TRUE(RestoreDesktopSnapshot()) << startsBeforeClose;
        ExpectTiled(kSecondColours);
        // A restore removes both the snapshot record and the saved root picture.
        EXPECT_FALSE(std::filesystem::exists(DesktopSnapshotPath()));
        EXPECT_FALSE(std::filesystem::exists(RootSnapshotPicturePath()));
        EXPECT_NE(backend_.read().path, ours);
    }
    SetWallpaperBackend(nullptr);
}

TEST_F(XRootWallpaperTest, ABareRootGetsTheServersBackgroundBack)
{
    backend_.apply({"", "1", "0"});
    std::filesystem::remove(RootWallpaperRecordPath());
    const std::string ours = folder_.file("Palvina.bmp");
    WriteQuadrantPicture(ours, kFirstColours);
    SetWallpaperBackend(std::make_unique<XRootWallpaper>());

    ASSERT_TRUE(TakeDesktopSnapshot(ours));
    ApplyWallpaper(ours, "1", "0");
    ASSERT_TRUE(RestoreDesktopSnapshot());
    // The root had no pixmap when the snapshot was taken, so restoring removes both properties
    // again.
    EXPECT_EQ(display_.rootPixmapProperty("_XROOTPMAP_ID"), 0u);
    EXPECT_EQ(display_.rootPixmapProperty("ESETROOT_PMAP_ID"), 0u);
    EXPECT_EQ(backend_.read().path, "");
    // Started again while the player's picture is shown and no snapshot is left: none is taken.
    ApplyWallpaper(ours, "1", "0");
    // With the player's own picture shown and no snapshot left, there is no user background to
    // save, so TakeDesktopSnapshot returns false.
    EXPECT_FALSE(TakeDesktopSnapshot(ours));
    SetWallpaperBackend(nullptr);
}

TEST_F(XRootWallpaperTest, UnreadablePictureThrowsAndChangesNothing)
{
    const std::string picture = folder_.file("good.bmp");
    WriteQuadrantPicture(picture, kFirstColours);
    backend_.apply({picture, "1", "0"});
    const Pixmap shown = display_.rootPixmapProperty("_XROOTPMAP_ID");

    const std::string broken = folder_.file("broken.bmp");
    // The file starts with the BMP "BM" signature but holds no valid bitmap, so the failure must
    // come from decoding and not from the file name.
    test::WriteBytes(broken, "BM not really a bitmap");
    EXPECT_THROW(backend_.apply({broken, "1", "0"}), PictureError);
    EXPECT_THROW(backend_.apply({folder_.file("missing.jpg"), "1", "0"}), PictureError);
    // Both failed applies leave the old pixmap, the record and the tiled screen as they were.
    EXPECT_EQ(display_.rootPixmapProperty("_XROOTPMAP_ID"), shown);
    EXPECT_EQ(backend_.read().path, picture);
    ExpectTiled(kFirstColours);
}

TEST_F(XRootWallpaperTest, WithoutADisplayItThrowsAndTheFacadeSwallowsIt)
{
    const std::string picture = folder_.file("nodisplay.bmp");
    WriteQuadrantPicture(picture, kFirstColours);
    {
        const xtest::ScopedEnv noDisplay("DISPLAY", std::nullopt);
        // With DISPLAY unset the backend throws, the facade catches it, and read finds no path to
        // report.
        EXPECT_THROW(backend_.apply({picture, "1", "0"}), std::runtime_error);
        SetWallpaperBackend(std::make_unique<XRootWallpaper>());
        EXPECT_NO_THROW(ApplyWallpaper(picture, "1", "0"));
        SetWallpaperBackend(nullptr);
        EXPECT_EQ(backend_.read().path, "");
    }
}

TEST_F(XRootWallpaperTest, FacadeAppliesThroughTheXRootWithDefaultedValues)
{
    const std::string picture = folder_.file("facade.bmp");
    WriteQuadrantPicture(picture, kSecondColours);
    SetWallpaperBackend(std::make_unique<XRootWallpaper>());
    // The blank style makes the facade default both values, so the tile "2" is replaced and the
    // picture is tiled as "1" and "0".
    ApplyWallpaper(picture, "2", "");
    std::string path;
    std::string tile;
    std::string style;
    ReadWallpaperSettings(path, tile, style);
    SetWallpaperBackend(nullptr);
    EXPECT_EQ(path, picture);
    EXPECT_EQ(tile, "1");
    EXPECT_EQ(style, "0");
    ExpectTiled(kSecondColours);
}

// Composed pictures come to the root from memory: the file beside them is not read back. The
// file here holds another picture, so reading it would show. A screen-size picture goes up as
// it is (in bands of rows), a smaller one through the tiling canvas; both reach the backend
// through the facade, as the player's step hands them over.
TEST_F(XRootWallpaperTest, PicturesInMemoryAreShownWithoutReadingTheFile)
{
    const std::string file = folder_.file("composed.bmp");
    WriteQuadrantPicture(file, kSecondColours);
    SetWallpaperBackend(std::make_unique<XRootWallpaper>());

    // Eight colours of 0 or 255 components scattered by pixel: a row or band out of place shows.
    const int width = display_.width();
    const int height = display_.height();
    auto colourAt = [](int x, int y) {
        const std::uint32_t k =
            (static_cast<std::uint32_t>(x) * 2654435761u ^ static_cast<std::uint32_t>(y) * 40503u) >> 7;
        return ((k & 1) ? 0xFFu : 0u) | ((k & 2) ? 0xFF00u : 0u) | ((k & 4) ? 0xFF0000u : 0u);
    };
    auto screenSize = std::make_shared<Bitmap>(width, height);
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            screenSize->setPixel(x, y, colourAt(x, y));
        }
    }
    // One monitor covers the whole screen, and the picture is handed over both as a file path and
    // as the bitmap in memory.
    ApplyMonitorWallpapers({{Monitor{{}, 0, 0, width, height, true}, file, screenSize}}, "1", "0");
    const std::vector<std::uint32_t> pixels = display_.readRgb(display_.root(), width, height);
    ASSERT_EQ(pixels.size(), static_cast<std::size_t>(width) * height);
    int mismatches = 0;
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            mismatches += pixels[static_cast<std::size_t>(y) * width + x] != ToRgb(colourAt(x, y));
        }
    }
    EXPECT_EQ(mismatches, 0);
    // read reports the file path, even though the pixels came from memory.
    EXPECT_EQ(backend_.read().path, file);

    const std::string smallFile = folder_.file("small.bmp");
    WriteQuadrantPicture(smallFile, kFirstColours);
    // The bitmap in memory holds the first colours, and then the file is overwritten with the
    // second. Seeing the first colours tiled shows the file was not read.
    auto small = std::make_shared<const Bitmap>(ReadBmpFile(smallFile));
    WriteQuadrantPicture(smallFile, kSecondColours);
    ApplyMonitorWallpapers({{Monitor{{}, 0, 0, width, height, true}, smallFile, small}}, "1", "0");
    SetWallpaperBackend(nullptr);
    ExpectTiled(kFirstColours);
}

} // namespace
} // namespace palvina
