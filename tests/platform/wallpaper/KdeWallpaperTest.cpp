// Qt before Xlib: Xlib's macros (Bool, Status, None) break Qt's headers.
#include "PlasmaStandIn.h"

#include <QtCore/QJsonArray>
#include <QtCore/QUrl>

#include "compose/MonitorWallpaper.h"
#include "platform/wallpaper/AlternateWallpaperName.h"
#include "platform/wallpaper/KdeWallpaper.h"
#include "platform/wallpaper/PlasmaScript.h"
#include "platform/wallpaper/WallpaperBackends.h"

#include "ProcessSupport.h"
#include "TestPictures.h"
#include "files/TempFolder.h"

#include <gtest/gtest.h>

#include <array>
#include <filesystem>
#include <stdexcept>
#include <string>

namespace palvina {
namespace {

using test::TempFolder;

// --- the script text ---

struct LiteralCase {
    // Raw text and the exact double-quoted JavaScript literal expected for it.
    const char* text;
    const char* literal;
};

class JavaScriptLiteral : public ::testing::TestWithParam<LiteralCase> {};

TEST_P(JavaScriptLiteral, EscapesWhatWouldEndOrBreakTheString)
{
    EXPECT_EQ(JavaScriptStringLiteral(GetParam().text), GetParam().literal);
}

INSTANTIATE_TEST_SUITE_P(Texts, JavaScriptLiteral,
                         ::testing::Values(LiteralCase{"/home/u/a.bmp", "\"/home/u/a.bmp\""},
                                           LiteralCase{"say \"hi\"", "\"say \\\"hi\\\"\""},
                                           LiteralCase{"C:\\x", "\"C:\\\\x\""},
                                           LiteralCase{"a\nb\rc", "\"a\\nb\\rc\""},
                                           LiteralCase{"\x01\x7f", "\"\\u0001\\u007f\""},
                                           LiteralCase{"\xe2\x80\xa8\xe2\x80\xa9", "\"\\u2028\\u2029\""},
                                           LiteralCase{"壁纸 it's", "\"壁纸 it's\""}));

// What a JavaScript engine makes of the literal must be the text itself, byte for byte.
class JavaScriptLiteralInNode : public ::testing::TestWithParam<std::string> {};

// Evaluates the literal in node and prints it without a newline. The output must equal the input,
// which proves the escaping is exact and not merely well-formed.
TEST_P(JavaScriptLiteralInNode, EvaluatesToTheText)
{
    if (!test::ProgramAvailable("node")) {
        GTEST_SKIP() << "node is not installed";
    }
    const test::ProgramResult result =
        test::RunProgramForOutput({"node", "-e", "process.stdout.write(" + JavaScriptStringLiteral(GetParam()) + ")"});
    EXPECT_EQ(result.status, 0);
    EXPECT_EQ(result.output, GetParam());
}

// These inputs mix quote kinds, template syntax, literal backslash-u text, control bytes, line
// separators, HTML-like text and text that would close the string and start a statement if escaped
// wrongly.
INSTANTIATE_TEST_SUITE_P(Texts, JavaScriptLiteralInNode,
                         ::testing::Values(std::string("/home/u/壁纸 目录/图 1.bmp"), std::string("\"\"'`${x}`"),
                                           std::string("back\\slash\\u0041\\"), std::string("line\nbreak\r\n\ttab"),
                                           std::string("\x01\x02\x1b\x1f\x7f"), std::string("\xe2\x80\xa8 \xe2\x80\xa9"),
                                           std::string("</script><!--"), std::string("\");alert(1);//")));

struct ReplyCase {
    const char* reply;
    const char* plugin;
    const char* image;
    int fillMode;
};

class PlasmaReply : public ::testing::TestWithParam<ReplyCase> {};

TEST_P(PlasmaReply, GivesTheWallpaperValues)
{
    // The reply is the script's printed output. The parser finds the JSON object in it and takes
    // the first desktop's plugin, image URL and fill mode.
    const PlasmaWallpaper parsed = ParsePlasmaReadReply(GetParam().reply);
    EXPECT_EQ(parsed.plugin, GetParam().plugin);
    EXPECT_EQ(parsed.imageUrl, GetParam().image);
    EXPECT_EQ(parsed.fillMode, GetParam().fillMode);
}

// Leading non-JSON lines such as warnings are skipped. A missing image gives "". A fill mode that
// is null or missing gives 2.
INSTANTIATE_TEST_SUITE_P(
    Replies, PlasmaReply,
    ::testing::Values(
        ReplyCase{"{\"desktops\":1,\"plugin\":\"org.kde.image\",\"image\":\"file:///a b.png\",\"fillMode\":3}\n",
                  "org.kde.image", "file:///a b.png", 3},
        ReplyCase{"warning: something\n{\"desktops\":2,\"plugin\":\"org.kde.image\",\"image\":\"\",\"fillMode\":6}",
                  "org.kde.image", "", 6},
        ReplyCase{"{\"desktops\":1,\"plugin\":\"org.kde.color\",\"image\":\"\",\"fillMode\":null}\n", "org.kde.color",
                  "", 2},
        ReplyCase{"{\"desktops\":1,\"plugin\":\"org.kde.image\"}\n", "org.kde.image", "", 2}));

TEST(PlasmaReply, WithoutADesktopOrValuesThereIsNoAnswer)
{
    // A reply with zero desktops, an empty reply, or broken JSON has no values to return, so each
    // one throws.
    EXPECT_THROW(ParsePlasmaReadReply("{\"desktops\":0}\n"), std::runtime_error);
    EXPECT_THROW(ParsePlasmaReadReply(""), std::runtime_error);
    EXPECT_THROW(ParsePlasmaReadReply("{not json\n"), std::runtime_error);
}

// --- the backend against the stand-in on the session bus ---

class KdeDesktop : public ::testing::Test {
protected:
    void SetUp() override
    {
        if (!test::PlasmaStandIn::CanRunScripts()) {
            GTEST_SKIP() << "node is not installed to run the desktop scripts";
        }
        plasma_ = std::make_unique<test::PlasmaStandIn>(folder_.path());
        ASSERT_TRUE(plasma_->registered()) << "the name org.kde.plasmashell is taken";
    }

    // A value the pretend desktop `index` holds in the image wallpaper's settings.
    QJsonValue imageSetting(int index, const char* key) const
    {
        return plasma_->desktops()[QStringLiteral("desktops")].toArray()[index].toObject()[QStringLiteral("config")]
            .toObject()[QStringLiteral("Wallpaper/org.kde.image/General/") + QLatin1String(key)];
    }
    QString plugin(int index) const
    {
        return plasma_->desktops()[QStringLiteral("desktops")].toArray()[index].toObject()[QStringLiteral("plugin")]
            .toString();
    }
    std::string shownPath(int index) const
    {
        // Turns the stored file URL back into a local path, so tests can compare it with the path
        // that was applied.
        return QUrl(imageSetting(index, "Image").toString()).toLocalFile().toStdString();
    }

    TempFolder folder_;
    std::unique_ptr<test::PlasmaStandIn> plasma_;
};

TEST_F(KdeDesktop, SetsThePictureOnEveryDesktopAndReadsItBack)
{
    // The first desktop starts on the color plugin; apply must switch it to the image plugin as
    // well as set the picture.
    plasma_->setDesktops(R"({"desktops": [{"plugin": "org.kde.color", "config": {}},
                                          {"plugin": "org.kde.image", "config": {}}]})");
    std::filesystem::create_directory(folder_.file("壁纸 \"引号\" it's"));
    // The path holds double quotes, an apostrophe, a backslash and non-ASCII text, so it fails
    // unless the script text escapes it correctly.
    const std::string picture = folder_.file("壁纸 \"引号\" it's/back\\slash 1.bmp");
    test::WriteSolidBmp(picture, 0x0000ff);
    auto backend = MakeKdeWallpaper();
    backend->apply({picture, "1", "0"});

    for (int desktop = 0; desktop < 2; ++desktop) {
        EXPECT_EQ(plugin(desktop), QStringLiteral("org.kde.image")) << desktop;
        EXPECT_EQ(shownPath(desktop), picture) << desktop;
        EXPECT_TRUE(imageSetting(desktop, "Image").toString().startsWith(QStringLiteral("file:///")));
        // Tile "1" is written as FillMode 3 on every desktop.
        EXPECT_EQ(imageSetting(desktop, "FillMode").toInt(), 3) << desktop;
    }
    const WallpaperSettings read = backend->read();
    EXPECT_EQ(read.path, picture);
    EXPECT_EQ(read.tile, "1");
    EXPECT_EQ(read.style, "0");
}

TEST_F(KdeDesktop, ShowsTheSamePathAgainThroughItsAlternateName)
{
    const std::string picture = folder_.file("Palvina.bmp");
    auto backend = MakeKdeWallpaper();
    test::WriteSolidBmp(picture, 0x0000ff);
    backend->apply({picture, "1", "0"});
    EXPECT_EQ(shownPath(0), picture);

    test::WriteSolidBmp(picture, 0xff0000);
    backend->apply({picture, "1", "0"});
    // A second apply of the same path shows the hidden alternate copy, which must hold the current
    // bytes. read() still reports the picture's own path.
    EXPECT_EQ(shownPath(0), folder_.file(".Palvina.alt.bmp"));
    EXPECT_EQ(test::FileBytes(shownPath(0)), test::FileBytes(picture));
    EXPECT_EQ(backend->read().path, picture);

    backend->apply({picture, "1", "0"});
    // A third apply switches back to the picture's own name.
    EXPECT_EQ(shownPath(0), picture);
}

// Plasma numbers the screens its own way; the monitors come primary first.
struct KdeScreensCase {
    // The screens value, when present, is appended as a top-level "screens" entry beside
    // "desktops".
    const char* name;
    const char* screens;  // the "screens" entry of the pretend desktops, empty for none
    // The picture (index into the monitors) of the desktops on screens 1, 0, none and 2.
    std::array<int, 4> pictures;
};

class KdeScreens : public KdeDesktop, public ::testing::WithParamInterface<KdeScreensCase> {};

TEST_P(KdeScreens, EachDesktopShowsThePictureOfItsScreen)
{
    // The desktops sit on screens 1, 0, -1 and 2. Desktop 1 starts on the color plugin.
    std::string desktops = R"({"desktops": [
        {"id": 1, "screen": 1, "plugin": "org.kde.color", "config": {}},
        {"id": 2, "screen": 0, "plugin": "org.kde.image", "config": {}},
        {"id": 3, "screen": -1, "plugin": "org.kde.image", "config": {}},
        {"id": 4, "screen": 2, "plugin": "org.kde.image", "config": {}}])";
    if (*GetParam().screens) {
        desktops += std::string(", \"screens\": ") + GetParam().screens;
    }
    plasma_->setDesktops(desktops + "}");
    const std::array<std::string, 3> paths{folder_.file("Palvina.bmp"), folder_.file("Palvina-1.bmp"),
                                           folder_.file("Palvina-2.bmp")};
    for (const std::string& path : paths) {
        test::WriteSolidBmp(path, 0x0000ff);
    }
    const MonitorWallpapers wallpapers{{{"HDMI-1", 1920, 0, 1280, 1024, true}, paths[0]},
                                       {{"DP-1", 0, 0, 1920, 1080, false}, paths[1]},
                                       {{"DP-2", 3200, 0, 1080, 1920, false}, paths[2]}};
    auto backend = MakeKdeWallpaper();

    // The loop runs twice with the same paths. In the second pass every desktop must show the
    // alternate name of its own picture.
    for (const bool again : {false, true}) {
        // The next step's pictures come under the same paths: the desktops get their other names.
        backend->applyMonitors(wallpapers, {paths[0], "1", "0"});
        for (int desktop = 0; desktop < 4; ++desktop) {
            const std::string& path = paths[GetParam().pictures[desktop]];
            EXPECT_EQ(shownPath(desktop), again ? AlternateWallpaperPath(path) : path) << desktop;
            EXPECT_EQ(plugin(desktop), QStringLiteral("org.kde.image")) << desktop;
            EXPECT_EQ(imageSetting(desktop, "FillMode").toInt(), 3) << desktop;
        }
        const WallpaperSettings read = backend->read();
        EXPECT_EQ(read.path, paths[0]);
        EXPECT_EQ(read.tile, "1");
        EXPECT_EQ(read.style, "0");
    }
}

// ByGeometry: Plasma's screen 1 has the geometry of DP-2 (x 3200), the third monitor, and screen 2
// matches DP-1, the second. This gives {2, 0, 0, 1}, and the desktop on screen -1 takes the
// primary. ByNumber: every size is half the monitor's, so no geometry matches and screen n takes
// monitor n of the primary-first list. This gives {1, 0, 0, 2}.
INSTANTIATE_TEST_SUITE_P(
    Layouts, KdeScreens,
    ::testing::Values(
        // Plasma's screen 1 is the monitor our list has third: the geometry tells.
        KdeScreensCase{"ByGeometry",
                       R"([{"x": 1920, "y": 0, "width": 1280, "height": 1024}, {"x": 3200, "y": 0, "width": 1080, "height": 1920},
                           {"x": 0, "y": 0, "width": 1920, "height": 1080}])",
                       {2, 0, 0, 1}},
        // Geometry in logical pixels (a scale factor) or none: the screen's number.
        KdeScreensCase{"ByNumber",
                       R"([{"x": 960, "y": 0, "width": 640, "height": 512}, {"x": 1600, "y": 0, "width": 540, "height": 960},
                           {"x": 0, "y": 0, "width": 960, "height": 540}])",
                       {1, 0, 0, 2}},
        KdeScreensCase{"WithoutGeometry", "", {1, 0, 0, 2}}),
    [](const ::testing::TestParamInfo<KdeScreensCase>& info) { return std::string(info.param.name); });

// A desktop on a plugin other than the image plugin has no picture. read() reports an empty path
// with tile and style "0".
TEST_F(KdeDesktop, AnotherKindOfWallpaperReadsAsNoPicture)
{
    plasma_->setDesktops(R"({"desktops": [{"plugin": "org.kde.color", "config": {}}]})");
    const WallpaperSettings read = MakeKdeWallpaper()->read();
    EXPECT_EQ(read.path, "");
    EXPECT_EQ(read.tile, "0");
    EXPECT_EQ(read.style, "0");
}

TEST_F(KdeDesktop, ARefusedScriptIsAnError)
{
    plasma_->failWith("Widget scripting is locked");
    EXPECT_THROW(MakeKdeWallpaper()->apply({folder_.file("a.bmp"), "1", "0"}), std::runtime_error);
    EXPECT_THROW(MakeKdeWallpaper()->read(), std::runtime_error);
    EXPECT_FALSE(plasma_->scripts().empty());
}

struct KdeModeCase {
    const char* tile;
    const char* style;
    int fillMode;
    const char* readTile;
    const char* readStyle;
};

class KdeModes : public KdeDesktop, public ::testing::WithParamInterface<KdeModeCase> {};

TEST_P(KdeModes, MapsTheValuesBothWays)
{
    const KdeModeCase& mode = GetParam();
    const std::string picture = folder_.file("Palvina.bmp");
    test::WriteSolidBmp(picture, 0x0000ff);
    auto backend = MakeKdeWallpaper();
    backend->apply({picture, mode.tile, mode.style});
    EXPECT_EQ(imageSetting(0, "FillMode").toInt(), mode.fillMode);
    const WallpaperSettings read = backend->read();
    EXPECT_EQ(read.path, picture);
    EXPECT_EQ(read.tile, mode.readTile);
    EXPECT_EQ(read.style, mode.readStyle);
}

// Tile "1" maps to 3, and styles "0", "2", "6" and "10" map to 6, 0, 1 and 2. Style "22" shares
// FillMode 2 with "10", so it reads back as "10".
INSTANTIATE_TEST_SUITE_P(Values, KdeModes,
                         ::testing::Values(KdeModeCase{"1", "0", 3, "1", "0"}, KdeModeCase{"0", "0", 6, "0", "0"},
                                           KdeModeCase{"0", "2", 0, "0", "2"}, KdeModeCase{"0", "6", 1, "0", "6"},
                                           KdeModeCase{"0", "10", 2, "0", "10"}, KdeModeCase{"0", "22", 2, "0", "10"}));

// This test uses no fixture, so nothing from this suite registers the plasmashell name, and apply
// and read are expected to throw.
TEST(KdeWallpaper, WithoutPlasmashellOnTheBusApplyAndReadFail)
{
    EXPECT_THROW(MakeKdeWallpaper()->apply({"/tmp/a.bmp", "1", "0"}), std::runtime_error);
    EXPECT_THROW(MakeKdeWallpaper()->read(), std::runtime_error);
}

} // namespace
} // namespace palvina
