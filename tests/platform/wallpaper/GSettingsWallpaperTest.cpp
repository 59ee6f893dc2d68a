/*
 * Tests the GSettings wallpaper backends for GNOME, Cinnamon and MATE by calling apply,
 * applyMonitors and read, then checking the stored key values through KeyFileValue. Each picture
 * is written into a fresh TempFolder so stored paths never match an earlier value. Parameterised
 * suites run every check once per desktop record, which carries the backend factory, the key-file
 * group, the picture key and whether that key holds a file URI or a plain path. Separate tests
 * cover GNOME's dark-style key, schema and key errors, relative paths, and a child test process
 * started without desktop schemas.
 */
#include "compose/BmpFile.h"
#include "compose/MonitorWallpaper.h"
#include "platform/desktop/DesktopIconSwitch.h"
#include "platform/wallpaper/GSettingsWallpaper.h"
#include "platform/wallpaper/WallpaperBackends.h"

#include "GSettingsTestSupport.h"
#include "ProcessSupport.h"
#include "TestPictures.h"
#include "files/TempFolder.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

namespace palvina {
namespace {

using test::KeyFileValue;
using test::TempFolder;

struct GSettingsDesktop {
    const char* name;
    std::function<std::unique_ptr<WallpaperBackend>()> make;
    const char* group;       // the schema's path as the key file names it
    const char* pictureKey;
    bool uri;
};

const GSettingsDesktop kGnome{"gnome", MakeGnomeWallpaper, "org/gnome/desktop/background", "picture-uri", true};
const GSettingsDesktop kCinnamon{"cinnamon", MakeCinnamonWallpaper, "org/cinnamon/desktop/background", "picture-uri",
                                 true};
const GSettingsDesktop kMate{"mate", MakeMateWallpaper, "org/mate/desktop/background", "picture-filename", false};

// Names each instantiated case after its desktop, so failures read as, for example,
// Desktops/GSettingsBackend.AnEmptyPathShowsNoPicture/mate.
std::string DesktopName(const ::testing::TestParamInfo<GSettingsDesktop>& info)
{
    return info.param.name;
}

// What the key file holds for a picture: a quoted file URI or a quoted path.
std::string StoredPicture(const GSettingsDesktop& desktop)
{
    return KeyFileValue(desktop.group, desktop.pictureKey);
}

// Each test works on pictures in a folder of its own, so a path is never the one set before.
class GSettingsBackend : public ::testing::TestWithParam<GSettingsDesktop> {
protected:
    TempFolder folder_;
};

// One tile and style pair passed to apply, the picture-options string expected in the key file,
// and the tile and style that read() must then report.
struct ModeCase {
    const char* tile;
    const char* style;
    const char* option;     // picture-options written
    const char* readTile;   // values read back
    const char* readStyle;
};

class GSettingsModes : public ::testing::TestWithParam<std::tuple<GSettingsDesktop, ModeCase>> {
protected:
    TempFolder folder_;
};

// Runs every ModeCase against every desktop. It checks the option written and the round trip
// through read(), which may return values other than those applied.
TEST_P(GSettingsModes, WritesTheOptionAndReadsTheValuesBack)
{
    const auto& [desktop, mode] = GetParam();
    const std::string picture = folder_.file("Palvina.bmp");
    test::WriteSolidBmp(picture, 0x0000ff);
    auto backend = desktop.make();
    backend->apply({picture, mode.tile, mode.style});

    // GSettings string values appear single-quoted in the key file, so the expected option is
    // wrapped in quotes.
    EXPECT_EQ(KeyFileValue(desktop.group, "picture-options"), std::string("'") + mode.option + "'");
    const WallpaperSettings read = backend->read();
    EXPECT_EQ(read.path, picture);
    EXPECT_EQ(read.tile, mode.readTile);
    EXPECT_EQ(read.style, mode.readStyle);
}

// Tile "1" wins over any style: with style "2" the option is still 'wallpaper' and reads back as
// "1","0". Style "7" has no option of its own; it is written as 'centered' and so reads back as
// style "0".
INSTANTIATE_TEST_SUITE_P(
    Desktops, GSettingsModes,
    ::testing::Combine(::testing::Values(kGnome, kCinnamon, kMate),
                       ::testing::Values(ModeCase{"1", "0", "wallpaper", "1", "0"},
                                         ModeCase{"1", "2", "wallpaper", "1", "0"},
                                         ModeCase{"0", "0", "centered", "0", "0"},
                                         ModeCase{"0", "2", "stretched", "0", "2"},
                                         ModeCase{"0", "6", "scaled", "0", "6"},
                                         ModeCase{"0", "10", "zoom", "0", "10"},
                                         ModeCase{"0", "22", "spanned", "0", "22"},
                                         ModeCase{"0", "7", "centered", "0", "0"})));

TEST_P(GSettingsBackend, StoresPathsWithBlanksAndChineseAsTheDesktopExpects)
{
    const GSettingsDesktop& desktop = GetParam();
    // The folder and file names hold blanks and non-ASCII characters, to test how each desktop
    // encodes them.
    std::filesystem::create_directory(folder_.file("壁纸 目录"));
    const std::string picture = folder_.file("壁纸 目录/图 1.bmp");
    test::WriteSolidBmp(picture, 0x00ff00);
    auto backend = desktop.make();
    backend->apply({picture, "1", "0"});

    const std::string expected = desktop.uri
        ? "'file://" + folder_.path() + "%E5%A3%81%E7%BA%B8%20%E7%9B%AE%E5%BD%95/%E5%9B%BE%201.bmp'"
        : "'" + picture + "'";
    EXPECT_EQ(StoredPicture(desktop), expected);
    EXPECT_EQ(backend->read().path, picture);
}

// Applying the same path twice must still change the stored value, or the desktop would not reload
// a picture rewritten in place. The backend alternates between the picture's own name and a hidden
// ".name.alt" copy. The second apply shows the copy, the third shows the own name again, and the
// fourth shows the copy again, refreshed with the newest bytes.
TEST_P(GSettingsBackend, ShowsTheSamePathAgainThroughItsAlternateName)
{
    const GSettingsDesktop& desktop = GetParam();
    const std::string picture = folder_.file("Palvina.bmp");
    const std::string alternate = folder_.file(".Palvina.alt.bmp");
    auto backend = desktop.make();

    test::WriteSolidBmp(picture, 0x0000ff);
    backend->apply({picture, "1", "0"});
    const std::string first = StoredPicture(desktop);

    // The composer writes a new file over the old one; the desktop must see a changed value.
    test::WriteSolidBmp(picture, 0xff0000);
    backend->apply({picture, "1", "0"});
    const std::string second = StoredPicture(desktop);
    EXPECT_NE(second, first);
    EXPECT_NE(second.find(".Palvina.alt.bmp"), std::string::npos) << second;
    // The alternate must be a byte-for-byte copy of the current picture, not a leftover from an
    // earlier apply.
    EXPECT_EQ(test::FileBytes(alternate), test::FileBytes(picture));
    // read() maps the alternate name back to the picture's own path, so callers never see the
    // ".alt" name.
    EXPECT_EQ(backend->read().path, picture);

    // And once more: back to the picture's own name, which holds the newest content.
    test::WriteSolidBmp(picture, 0x00ff00);
    backend->apply({picture, "1", "0"});
    EXPECT_EQ(StoredPicture(desktop), first);
    EXPECT_EQ(backend->read().path, picture);

    // The next time the alternate is made afresh from the newest content.
    test::WriteSolidBmp(picture, 0x123456);
    backend->apply({picture, "1", "0"});
    EXPECT_EQ(StoredPicture(desktop), second);
    EXPECT_EQ(test::FileBytes(alternate), test::FileBytes(picture));
}

// An empty path stores an empty picture value. Reading it back gives an empty path with tile and
// style "0".
TEST_P(GSettingsBackend, AnEmptyPathShowsNoPicture)
{
    const GSettingsDesktop& desktop = GetParam();
    auto backend = desktop.make();
    backend->apply({"", "1", "0"});
    EXPECT_EQ(StoredPicture(desktop), "''");
    // MATE has no "none" option; its empty picture name is enough.
    if (std::string(desktop.name) != "mate") {
        EXPECT_EQ(KeyFileValue(desktop.group, "picture-options"), "'none'");
    }
    const WallpaperSettings read = backend->read();
    EXPECT_EQ(read.path, "");
    EXPECT_EQ(read.tile, "0");
    EXPECT_EQ(read.style, "0");
}

// A picture whose left and right halves differ, so a picture placed cut or shifted shows.
void WriteHalvesBmp(const std::string& path, std::uint32_t left, std::uint32_t right, int width, int height)
{
    Bitmap bitmap(width, height);
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            bitmap.setPixel(x, y, x < width / 2 ? left : right);
        }
    }
    WriteBmpFile(bitmap, path);
}

// Each monitor's picture fills its rectangle of the spanning picture; the rest is black.
void ExpectSpanningPicture(const std::string& path, const MonitorWallpapers& wallpapers, int width, int height)
{
    const Bitmap span = ReadBmpFile(path);
    ASSERT_EQ(span.width(), width);
    ASSERT_EQ(span.height(), height);
    // The mask is indexed by y * width + x. The multiplication is done in size_t, so large spans
    // cannot overflow int.
    std::vector<bool> covered(static_cast<std::size_t>(width) * height, false);
    for (const MonitorWallpaper& wallpaper : wallpapers) {
        const Bitmap picture = ReadBmpFile(wallpaper.path);
        const Monitor& m = wallpaper.monitor;
        for (int y = 0; y < m.height; ++y) {
            for (int x = 0; x < m.width; ++x) {
                ASSERT_EQ(span.pixel(m.x + x, m.y + y), picture.pixel(x, y)) << m.name << " at " << x << "," << y;
                covered[static_cast<std::size_t>(m.y + y) * width + m.x + x] = true;
            }
        }
    }
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            if (!covered[static_cast<std::size_t>(y) * width + x]) {
                // Only the low 24 bits are compared, so the top byte of an uncovered pixel may
                // hold anything.
                ASSERT_EQ(span.pixel(x, y) & 0xffffffU, 0U) << "outside the monitors at " << x << "," << y;
            }
        }
    }
}

// The secondary, HDMI-1, is 20×40 at x 0, and the primary, DP-1, is 48×32 at x 20. The span is
// therefore (20+48)×max(32,40) = 68×40. Rows 32–39 under DP-1 belong to no monitor and must be
// black.
TEST_P(GSettingsBackend, MonitorsOfTwoSizesShareOneSpanningPictureShownSpanned)
{
    const GSettingsDesktop& desktop = GetParam();
    const std::string primary = folder_.file("Palvina.bmp");
    const std::string other = folder_.file("Palvina-1.bmp");
    const std::string spanning = folder_.file("Palvina-span.bmp");
    WriteHalvesBmp(primary, 0x0000ff, 0x00ff00, 48, 32);
    WriteHalvesBmp(other, 0xff0000, 0xffffff, 20, 40);
    // The secondary left of the primary and taller: below the primary no monitor shows.
    const MonitorWallpapers wallpapers{{{"DP-1", 20, 0, 48, 32, true}, primary},
                                       {{"HDMI-1", 0, 0, 20, 40, false}, other}};
    auto backend = desktop.make();

    // With monitors given, the backend composes Palvina-span.bmp next to the primary picture,
    // shows it with 'spanned', and reports the primary path with style "22".
    backend->applyMonitors(wallpapers, {primary, "1", "0"});
    EXPECT_EQ(KeyFileValue(desktop.group, "picture-options"), "'spanned'");
    EXPECT_EQ(StoredPicture(desktop), std::string(desktop.uri ? "'file://" : "'") + spanning + "'");
    ExpectSpanningPicture(spanning, wallpapers, 68, 40);
    WallpaperSettings read = backend->read();
    EXPECT_EQ(read.path, primary);
    EXPECT_EQ(read.tile, "0");
    EXPECT_EQ(read.style, "22");

    // The next step's pictures: the desktop is shown the spanning picture under its other name.
    WriteHalvesBmp(primary, 0x00ffff, 0x808080, 48, 32);
    backend->applyMonitors(wallpapers, {primary, "1", "0"});
    // A second applyMonitors with the same paths writes and shows the span's alternate name. This
    // is the same alternation as for a single picture.
    EXPECT_NE(StoredPicture(desktop).find(".Palvina-span.alt.bmp"), std::string::npos) << StoredPicture(desktop);
    ExpectSpanningPicture(folder_.file(".Palvina-span.alt.bmp"), wallpapers, 68, 40);
    read = backend->read();
    EXPECT_EQ(read.path, primary);
    EXPECT_EQ(read.style, "22");

    // A spanned picture of the user's own that merely has such a name stays the user's.
    test::WriteSolidBmp(folder_.file("beach-span.bmp"), 0x123456);
    // A file merely named "-span" that the user applies directly is not a composed span. read()
    // must return it unchanged rather than map it to some other picture.
    backend->apply({folder_.file("beach-span.bmp"), "0", "22"});
    EXPECT_EQ(backend->read().path, folder_.file("beach-span.bmp"));
}

INSTANTIATE_TEST_SUITE_P(Desktops, GSettingsBackend, ::testing::Values(kGnome, kCinnamon, kMate), DesktopName);

TEST(GnomeWallpaper, SetsTheDarkStylePictureToo)
{
    TempFolder folder;
    const std::string picture = folder.file("Palvina.bmp");
    test::WriteSolidBmp(picture, 0x0000ff);
    auto backend = MakeGnomeWallpaper();
    // The second apply of the same path switches to the alternate name. The dark key must follow
    // the light key in both rounds.
    for (int round = 0; round < 2; ++round) {  // the second round shows the alternate name
        backend->apply({picture, "0", "2"});
        const std::string light = KeyFileValue("org/gnome/desktop/background", "picture-uri");
        EXPECT_EQ(KeyFileValue("org/gnome/desktop/background", "picture-uri-dark"), light);
        // rfind with position 0 is a starts-with test: the value must be a file URI inside the
        // test folder.
        EXPECT_EQ(light.rfind("'file://" + folder.path(), 0), 0U) << light;
    }
}

// Applies a known picture first, then uses two broken backends: one with an unknown schema and one
// whose picture key the GNOME schema lacks. Both must throw on apply and on read, and afterwards
// the GNOME keys still hold the earlier picture and 'scaled' (style "6"). The failure therefore
// comes before any write.
TEST(GSettingsWallpaperErrors, AMissingSchemaOrKeyThrowsAndWritesNothing)
{
    TempFolder folder;
    const std::string picture = folder.file("Palvina.bmp");
    test::WriteSolidBmp(picture, 0x0000ff);
    MakeGnomeWallpaper()->apply({picture, "0", "6"});
    const std::string before = KeyFileValue("org/gnome/desktop/background", "picture-uri");

    GSettingsWallpaper noSchema({"absent", "org.palvina.absent", "picture-uri", nullptr, "picture-options", true});
    EXPECT_THROW(noSchema.apply({folder.file("other.bmp"), "1", "0"}), std::runtime_error);
    EXPECT_THROW(noSchema.read(), std::runtime_error);

    GSettingsWallpaper noKey({"no-key", "org.gnome.desktop.background", "picture-url", nullptr, "picture-options", true});
    EXPECT_THROW(noKey.apply({folder.file("other.bmp"), "1", "0"}), std::runtime_error);
    EXPECT_THROW(noKey.read(), std::runtime_error);

    EXPECT_EQ(KeyFileValue("org/gnome/desktop/background", "picture-uri"), before);
    EXPECT_EQ(KeyFileValue("org/gnome/desktop/background", "picture-options"), "'scaled'");
}

TEST(GSettingsWallpaperErrors, ARelativePathCannotBeAUri)
{
    // A file URI needs an absolute path, so a relative one is refused with an exception rather
    // than stored.
    EXPECT_THROW(MakeGnomeWallpaper()->apply({"Images/Palvina.bmp", "1", "0"}), std::runtime_error);
}

// A system without the desktops' schemas: every backend and switch fails softly and nothing
// ends the process. GIO reads its schema folders once per process, so the checks run in a new
// test process started with folders that hold no desktop schema.
TEST(GSettingsWithoutSchemas, NothingEndsTheProcess)
{
    // This branch runs in the child process started below. Every backend must throw, and both icon
    // switches must return false instead of aborting.
    if (test::RunningWithoutDesktopSchemas()) {
        for (auto make : {MakeGnomeWallpaper, MakeCinnamonWallpaper, MakeMateWallpaper}) {
            auto backend = make();
            EXPECT_THROW(backend->apply({"/tmp/a.bmp", "1", "0"}), std::runtime_error) << backend->name();
            EXPECT_THROW(backend->read(), std::runtime_error) << backend->name();
        }
        for (DesktopKind kind : {DesktopKind::Mate, DesktopKind::Cinnamon}) {
            EXPECT_FALSE(SetIconsThroughDesktopSwitch(kind, false));
            EXPECT_FALSE(SetIconsThroughDesktopSwitch(kind, true));
        }
        return;
    }
    TempFolder folder;
    // An empty result means the schema compiler was not found, and the test is skipped.
    const std::string schemas = test::CompileUnrelatedSchemaFolder(folder.file("schemas"));
    if (schemas.empty()) {
        GTEST_SKIP() << "glib-compile-schemas is not installed";
    }
    std::filesystem::create_directory(folder.file("empty"));
    // /proc/self/exe names the running test binary. The child runs only this test, with
    // GSETTINGS_SCHEMA_DIR pointing at unrelated compiled schemas and the XDG data folders
    // pointing at an empty folder, so no desktop schema can be found.
    const std::string self = std::filesystem::read_symlink("/proc/self/exe").string();
    const test::ProgramResult result = test::RunProgramForOutput(
        {self, "--gtest_filter=GSettingsWithoutSchemas.NothingEndsTheProcess"},
        {{test::kWithoutSchemasVariable, "1"},
         {"GSETTINGS_SCHEMA_DIR", schemas},
         {"XDG_DATA_DIRS", folder.file("empty")},
         {"XDG_DATA_HOME", folder.file("empty")}});
    // Exit status 0 together with the "1 test." passed line show that the child ran its checks to
    // the end and that none of them ended the process.
    EXPECT_EQ(result.status, 0) << result.output;
    EXPECT_NE(result.output.find("[  PASSED  ] 1 test."), std::string::npos) << result.output;
}

} // namespace
} // namespace palvina
