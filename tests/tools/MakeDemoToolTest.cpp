// Runs palvina-make-demo as a whole process and reads the tree it writes the way the player's
// downloads and chooser read it: INI values through ReadIniValue, thumbnails through the JPEG
// header.

#include "compose/JpegCodec.h"
#include "files/Folders.h"
#include "files/GbkText.h"
#include "files/IniFile.h"
#include "files/TempFolder.h"
#include "make_demo_content/DemoUpdateKey.h"
#include "net/Ed25519.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <optional>
#include <ostream>
#include <string>
#include <sys/wait.h>
#include <vector>

namespace palvina {
namespace {

namespace fs = std::filesystem;
using test::ReadBytes;
using test::TempFolder;

// Outcome of one tool run. status is the exit code when the process exited normally and -1
// otherwise. stderrText holds what the tool wrote to standard error, so assertion messages can
// show it.
struct RunResult {
    int status = -1;
    std::string stderrText;
};

// The shell runs args as given, so callers wrap paths in single quotes themselves. Standard output
// is thrown away, and standard error goes to a file in dir that is read back once std::system
// returns. Each call rewrites that file, so stderrText only ever holds the latest run's text.
RunResult RunDemoTool(const std::string& args, const TempFolder& dir)
{
    const std::string errFile = dir.file("stderr.txt");
    const std::string command = std::string(PALVINA_MAKE_DEMO_TOOL) + " " + args + " >/dev/null 2>'" + errFile + "'";
    const int raw = std::system(command.c_str());
    RunResult result;
    // WEXITSTATUS is meaningful only when WIFEXITED reports a normal exit. A process ended any
    // other way (for example by a signal) maps to -1, a status no test expects.
    result.status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
    result.stderrText = ReadBytes(errFile);
    return result;
}

// Every file below `root`, by relative path, with its bytes.
std::map<std::string, std::string> TreeContent(const fs::path& root)
{
    std::map<std::string, std::string> files;
    // The walk is recursive, and directories are skipped, so empty folders leave no entry. Keys
    // are relative to root, such as "Images/Class/config.dll", which lets trees written under
    // different folders be compared directly as maps.
    for (const fs::directory_entry& entry : fs::recursive_directory_iterator(root)) {
        if (entry.is_regular_file()) {
            files[fs::relative(entry.path(), root).string()] = ReadBytes(entry.path().string());
        }
    }
    return files;
}

// atoi turns a missing key or a non-number into 0. Tests that need a real list therefore check the
// count with EXPECT_GT(count, 0).
int Count(const std::string& section, const std::string& file)
{
    return std::atoi(ReadIniValue(section, "Count", file).c_str());
}

// The name is taken by value so it can be lowercased in place. "Ad_Spring.jpg" becomes
// "ad_spring.jpg" and matches, because "ad_" may appear anywhere in the name.
bool IsAdvertisement(std::string name)
{
    std::transform(name.begin(), name.end(), name.begin(), [](unsigned char c) { return std::tolower(c); });
    return name.find("ad_") != std::string::npos;
}

// Expected addresses are built by appending "/..." to this, e.g. album 0's WebSite must read kSite
// + "/PalvinaDown/Share/0/".
constexpr const char* kSite = "http://example.test:9000/demo";  // no trailing slash on purpose

// A small tree written once per test, into the test's own folder.
class DemoTree {
public:
    // Each DemoTree runs the tool once with --small and kSite into its own folder. A failed run is
    // only recorded as a failure, so construction still finishes, and the test's later reads of
    // the missing tree fail as well.
    DemoTree()
    {
        const RunResult run = RunDemoTool("'" + dir_.file("out") + "' --small --site " + kSite, dir_);
        EXPECT_EQ(run.status, 0) << run.stderrText;
        // root_ ends in a slash, so callers append relative paths straight onto it, as catalogue()
        // does.
        root_ = dir_.file("out/PalvinaDown/");
    }
    const std::string& root() const { return root_; }
    std::string catalogue() const { return root_ + "Images/Class/config.dll"; }

private:
    TempFolder dir_;
    std::string root_;
};

// names are in item order: names[n] must equal Item<n>_Name, and channel n's files live in
// Images/<section>/<n>/.
struct CatalogueCase {
    const char* section;  // also the folder under Images/
    std::vector<std::string> names;
    bool portraitPages;  // pictorial pages stand upright; wallpapers (but the advertisement) lie
};

// Lets gtest print a case by its section name in failure output instead of dumping the struct's
// bytes.
std::ostream& operator<<(std::ostream& out, const CatalogueCase& c) { return out << c.section; }

class DemoCatalogue : public testing::TestWithParam<CatalogueCase> {};

// For every channel of the section: its Chinese name, its thumbnail, and a play list whose count
// and names match the pictures and companion files in the channel folder.
TEST_P(DemoCatalogue, ListsChannelsWhosePlayListsMatchTheirFolders)
{
    const CatalogueCase& c = GetParam();
    const DemoTree tree;
    // ASSERT, because the loop walks c.names and would otherwise read items for a catalogue of a
    // different size.
    ASSERT_EQ(Count(c.section, tree.catalogue()), static_cast<int>(c.names.size()));
    for (std::size_t n = 0; n < c.names.size(); ++n) {
        SCOPED_TRACE(std::string(c.section) + " channel " + std::to_string(n));
        const std::string item = "Item" + std::to_string(n);
        EXPECT_EQ(ReadIniValue(c.section, item + "_Name", tree.catalogue()), c.names[n]);

        const std::string thumbnail = ReadIniValue(c.section, item + "_Img", tree.catalogue());
        ASSERT_FALSE(thumbnail.empty());
        // Thumbnail names are relative to Images/Class/, and every thumbnail must be a 128x48
        // JPEG.
        const PictureSize thumbSize = ReadJpegSize(tree.root() + "Images/Class/" + thumbnail);
        EXPECT_EQ(thumbSize.width, 128);
        EXPECT_EQ(thumbSize.height, 48);

        const std::string folder = tree.root() + "Images/" + c.section + "/" + std::to_string(n) + "/";
        const std::string playList = folder + "config.dll";
        const int count = Count("PlayList", playList);
        EXPECT_GT(count, 0);
        // The catalogue's per-item count must equal the play list's Count as text, e.g. a play
        // list with Count 12 needs Item0_Count "12".
        EXPECT_EQ(ReadIniValue(c.section, item + "_Count", tree.catalogue()), std::to_string(count));

        std::vector<std::string> named;
        for (int i = 0; i < count; ++i) {
            const std::string entry = "F" + std::to_string(i);
            const std::string image = ReadIniValue("PlayList", entry + "_Img", playList);
            const std::string xml = ReadIniValue("PlayList", entry + "_Xml", playList);
            ASSERT_FALSE(image.empty()) << entry;
            ASSERT_FALSE(xml.empty()) << entry;
            const PictureSize size = ReadJpegSize(folder + image);
            // Portrait means strictly taller than wide. Every Illustrated page must be portrait.
            // In Wallpaper only a name that IsAdvertisement accepts may be portrait, and a square
            // picture counts as not portrait.
            EXPECT_EQ(size.height > size.width, c.portraitPages || IsAdvertisement(image)) << image;
            const std::string companion = ReadBytes(folder + xml);
            EXPECT_TRUE(companion.starts_with("<?xml")) << xml;
            EXPECT_NE(companion.find("<title>"), std::string::npos) << xml;
            EXPECT_NE(companion.find("<text>"), std::string::npos) << xml;
            named.push_back(image);
        }
        // Sorting both lists makes order irrelevant. Any picture the play list names but the
        // folder lacks, or the reverse, or a name listed twice, still shows as a mismatch.
        std::vector<std::string> present;
        ListImageFiles(folder, present);
        std::sort(named.begin(), named.end());
        std::sort(present.begin(), present.end());
        EXPECT_EQ(named, present);
    }
}

// The name generator labels each instance by its section, e.g. .../Illustrated and .../Wallpaper.
INSTANTIATE_TEST_SUITE_P(
    Sections, DemoCatalogue,
    testing::Values(CatalogueCase{"Illustrated", {"旅行画报", "田园时光", "秋色宜人", "摄影月刊"}, true},
                    CatalogueCase{"Wallpaper", {"风景壁纸", "晨曦暮色", "四季山川"}, false}),
    [](const testing::TestParamInfo<CatalogueCase>& info) { return std::string(info.param.section); });

TEST(DemoTreeTest, CatalogueIsGbkTextWithCrLf)
{
    const DemoTree tree;
    // The check needs GBK bytes of a channel name to be present and its UTF-8 bytes absent. Every
    // LF must follow a CR, and the i > 0 guard makes an LF at byte 0 count as bare without reading
    // before the buffer.
    const std::string bytes = ReadBytes(tree.catalogue());
    EXPECT_NE(bytes.find(Utf8ToGbk("旅行画报")), std::string::npos);
    EXPECT_EQ(bytes.find("旅行画报"), std::string::npos) << "UTF-8 text in the file";
    std::size_t lines = 0;
    for (std::size_t i = 0; i < bytes.size(); ++i) {
        if (bytes[i] == '\n') {
            ++lines;
            EXPECT_TRUE(i > 0 && bytes[i - 1] == '\r') << "bare LF at byte " << i;
        }
    }
    // Requiring at least one line keeps an empty or single-line file from passing the CR check
    // vacuously.
    EXPECT_GT(lines, 0U);
}

// Exactly one wallpaper is an advertisement page, composed like a pictorial page.
TEST(DemoTreeTest, OneWallpaperIsAnAdvertisement)
{
    const DemoTree tree;
    int ads = 0;
    // The walk is recursive across every channel folder. Only .jpg names are counted, so a
    // companion file whose name contains "ad_" does not add to the tally.
    for (const auto& entry : fs::recursive_directory_iterator(tree.root() + "Images/Wallpaper")) {
        const std::string name = entry.path().filename().string();
        ads += entry.path().extension() == ".jpg" && IsAdvertisement(name) ? 1 : 0;
    }
    EXPECT_EQ(ads, 1);
}

TEST(DemoTreeTest, SharedAlbumsNameWhereTheyAreServed)
{
    const DemoTree tree;
    // The tree holds two shared albums, 0 and 1. Each album's WebSite must be its served folder,
    // its Count must equal the number of image files present, and every F<i>_Img must name an
    // existing file.
    for (int n = 0; n < 2; ++n) {
        SCOPED_TRACE("album " + std::to_string(n));
        const std::string folder = tree.root() + "Share/" + std::to_string(n) + "/";
        const std::string playList = folder + "config.dll";
        EXPECT_EQ(ReadIniValue("PlayList", "WebSite", playList),
                  std::string(kSite) + "/PalvinaDown/Share/" + std::to_string(n) + "/");
        EXPECT_FALSE(ReadIniValue("PlayList", "AlbumTitle", playList).empty());
        const int count = Count("PlayList", playList);
        std::vector<std::string> present;
        ListImageFiles(folder, present);
        EXPECT_EQ(static_cast<int>(present.size()), count);
        for (int i = 0; i < count; ++i) {
            const std::string image = ReadIniValue("PlayList", "F" + std::to_string(i) + "_Img", playList);
            EXPECT_TRUE(fs::is_regular_file(folder + image)) << image;
        }
    }
}

// The value of `attribute` in the start tag that carries id="<id>"; empty when there is none.
std::string AttributeOfTag(const std::string& html, const std::string& id, const std::string& attribute)
{
    const std::size_t at = html.find("id=\"" + id + "\"");
    if (at == std::string::npos) {
        return {};
    }
    const std::size_t begin = html.rfind('<', at);
    const std::size_t end = html.find('>', at);
    const std::string tag = html.substr(begin, end - begin);
    const std::string key = " " + attribute + "=\"";
    const std::size_t value = tag.find(key);
    if (value == std::string::npos) {
        return {};
    }
    const std::size_t from = value + key.size();
    return tag.substr(from, tag.find('"', from) - from);
}

// The shared-albums page lists both albums of the tree, each entry choosing the address of a
// play list the tree holds and showing that album's first picture.
TEST(DemoTreeTest, SharePageChoosesTheTreesSharedAlbums)
{
    // The tool is run here directly, not through DemoTree, because the page is written to
    // out/share, beside PalvinaDown and outside DemoTree's root.
    const TempFolder dir;
    ASSERT_EQ(RunDemoTool("'" + dir.file("out") + "' --small --site " + kSite, dir).status, 0);
    const std::string html = ReadBytes(dir.file("out/share/index.html"));
    ASSERT_FALSE(html.empty());
    EXPECT_NE(html.find("<meta charset=\"utf-8\">"), std::string::npos);
    EXPECT_NE(html.find("window.kestovaChoose("), std::string::npos);
    EXPECT_NE(html.find("preventDefault()"), std::string::npos);

    const std::string names[] = {"家乡的春天", "海边假日"};
    const std::string prefix = std::string(kSite) + "/";
    for (int n = 0; n < 2; ++n) {
        SCOPED_TRACE("share" + std::to_string(n));
        const std::string id = "share" + std::to_string(n);
        const std::string address = AttributeOfTag(html, id, "data-address");
        ASSERT_TRUE(address.starts_with(prefix)) << address;
        // The address minus the site prefix is read as a path under out. For example, kSite +
        // "/PalvinaDown/Share/0/config.dll" maps to out/PalvinaDown/Share/0/config.dll, so the
        // page must point at a play list the tree really holds.
        const std::string playList = dir.file("out/" + address.substr(prefix.size()));
        const int count = Count("PlayList", playList);
        EXPECT_GT(count, 0) << playList;
        EXPECT_EQ(ReadIniValue("PlayList", "AlbumTitle", playList), names[n]);
        EXPECT_EQ(AttributeOfTag(html, id, "data-title"), names[n]);
        EXPECT_NE(html.find("<h2>" + names[n] + "</h2>"), std::string::npos);
        EXPECT_NE(html.find("共 " + std::to_string(count) + " 张图片"), std::string::npos);

        const std::string website = ReadIniValue("PlayList", "WebSite", playList);
        const std::string first = ReadIniValue("PlayList", "F0_Img", playList);
        // The preview must be the album's first picture as the player would fetch it: WebSite
        // followed by F0_Img.
        EXPECT_NE(html.find("<img src=\"" + website + first + "\""), std::string::npos) << website + first;
    }
    // No third entry: asking for share2's address finds no tag and returns empty.
    EXPECT_EQ(AttributeOfTag(html, "share2", "data-address"), "");
}

// args is appended to the command line, and version is the Ver the descriptor must then carry.
struct VersionCase {
    const char* args;
    const char* version;
};

class DemoUpdateDescriptor : public testing::TestWithParam<VersionCase> {};

// The descriptor announces no update files, so a player of that version fetches nothing more.
// It is signed with the demo key (the player's default update key).
TEST_P(DemoUpdateDescriptor, CarriesTheVersionAndNoFilesAndIsSignedWithTheDemoKey)
{
    const TempFolder dir;
    const RunResult run = RunDemoTool("'" + dir.file("out") + "' --small " + GetParam().args, dir);
    ASSERT_EQ(run.status, 0) << run.stderrText;
    const std::string descriptor = dir.file("out/PalvinaDown/update.dll");
    EXPECT_EQ(ReadIniValue("Update", "Ver", descriptor), GetParam().version);
    EXPECT_EQ(ReadIniValue("Update", "Count", descriptor), "0");

    // The public key is derived from the demo private seed and must equal the published demo
    // public key, so verification uses the key the player would use.
    const std::optional<Ed25519Key> seed = Ed25519KeyFromHex(demo::kDemoUpdatePrivateKeyHex);
    ASSERT_TRUE(seed);
    const Ed25519Key demoKey = Ed25519PublicKey(*seed);
    EXPECT_EQ(Ed25519KeyHex(demoKey), demo::kDemoUpdatePublicKeyHex);
    const std::string bytes = ReadBytes(descriptor);
    const std::string signature = ReadBytes(descriptor + ".sig");
    EXPECT_TRUE(VerifyEd25519(bytes, signature, demoKey));
    // Appending one byte must break verification, which shows the signature covers the
    // descriptor's exact bytes.
    EXPECT_FALSE(VerifyEd25519(bytes + " ", signature, demoKey));
}

INSTANTIATE_TEST_SUITE_P(Versions, DemoUpdateDescriptor,
                         testing::Values(VersionCase{"", PALVINA_PROJECT_VERSION},
                                         VersionCase{"--version 2.1.0.7", "2.1.0.7"}));

// Same arguments, same bytes; a second run over an earlier tree replaces it whole.
TEST(DemoTreeTest, IsDeterministicAndReplacesAnEarlierTree)
{
    const TempFolder dir;
    const std::string first = dir.file("first");
    const std::string second = dir.file("second");
    ASSERT_EQ(RunDemoTool("'" + first + "' --small", dir).status, 0);
    // A stray file is planted in the first tree before the rerun, and the rerun must leave no
    // trace of it.
    test::WriteBytes(first + "/PalvinaDown/Images/Illustrated/0/stale.jpg", "old");
    ASSERT_EQ(RunDemoTool("'" + first + "' --small", dir).status, 0);
    ASSERT_EQ(RunDemoTool("'" + second + "' --small", dir).status, 0);

    const auto a = TreeContent(first + "/PalvinaDown");
    const auto b = TreeContent(second + "/PalvinaDown");
    // More than 50 files keeps two nearly empty trees from passing the byte-for-byte comparison.
    EXPECT_GT(a.size(), 50U);
    EXPECT_EQ(a.count("Images/Illustrated/0/stale.jpg"), 0U);
    ASSERT_EQ(a.size(), b.size());
    for (const auto& [path, bytes] : a) {
        const auto other = b.find(path);
        ASSERT_NE(other, b.end()) << path;
        EXPECT_TRUE(bytes == other->second) << path << " differs";
    }
    EXPECT_EQ(ReadBytes(first + "/share/index.html"), ReadBytes(second + "/share/index.html"));
    // Nothing is left beside the tree and the page (the tree is built aside and swapped in).
    std::vector<std::string> beside;
    // This listing is not recursive: only the direct entries of the output folder are checked, so
    // any leftover working folder beside the tree fails the test.
    for (const auto& entry : fs::directory_iterator(first)) {
        beside.push_back(entry.path().filename().string());
    }
    std::sort(beside.begin(), beside.end());
    EXPECT_EQ(beside, (std::vector<std::string>{"PalvinaDown", "share"}));
}

class DemoBadArguments : public testing::TestWithParam<const char*> {};

TEST_P(DemoBadArguments, AreRefusedWithoutWriting)
{
    const TempFolder dir;
    // "OUT" is replaced with the quoted output path. Cases without it test a missing output
    // argument, and the tool must refuse before creating anything.
    std::string args = GetParam();
    const auto out = args.find("OUT");
    if (out != std::string::npos) {
        args.replace(out, 3, "'" + dir.file("out") + "'");
    }
    const RunResult run = RunDemoTool(args, dir);
    // Refusal means exit status 2, a "usage:" message on standard error, and no output folder.
    EXPECT_EQ(run.status, 2);
    EXPECT_NE(run.stderrText.find("usage:"), std::string::npos) << run.stderrText;
    EXPECT_FALSE(fs::exists(dir.file("out")));
}

INSTANTIATE_TEST_SUITE_P(Cases, DemoBadArguments,
                         testing::Values("", "--small", "OUT --bogus", "OUT --version", "OUT --version ''",
                                         "OUT --site ftp://example.test/", "OUT other", "OUT --starter",
                                         "OUT --starter 0", "OUT --starter 11", "OUT --starter x2"));

// The starter set is the server tree's catalogue and the head of wallpaper channel 0, byte for
// byte, in the layout of a program folder; nothing else is written.
TEST(DemoStarterSet, IsTheServersCatalogueAndFirstPicturesOfWallpaperChannelZero)
{
    const TempFolder dir;
    ASSERT_EQ(RunDemoTool("'" + dir.file("server") + "' --small", dir).status, 0);
    // The starter set is written without a site, into its own app folder, and is compared against
    // the full tree in server.
    const RunResult run = RunDemoTool("'" + dir.file("app") + "' --small --starter 2", dir);
    ASSERT_EQ(run.status, 0) << run.stderrText;

    const std::string server = dir.file("server/PalvinaDown/Images/");
    const std::string app = dir.file("app/Images/");
    // The Class folder, catalogue and thumbnails, must match the server's byte for byte.
    const auto catalogue = TreeContent(app + "Class");
    EXPECT_EQ(catalogue, TreeContent(server + "Class"));

    const std::string list = app + "Wallpaper/0/config.dll";
    const std::string serverList = server + "Wallpaper/0/config.dll";
    // --starter 2 gives a play list with exactly two entries, F0 and F1.
    ASSERT_EQ(Count("PlayList", list), 2);
    // The starter's own play list is expected as it stands. Only its entry names are checked
    // against the server's list, while the pictures and companions must match the server's bytes.
    std::map<std::string, std::string> expected = {{"config.dll", ReadBytes(list)}};
    for (const char* entry : {"F0", "F1"}) {
        for (const char* kind : {"_Img", "_Xml"}) {
            const std::string name = ReadIniValue("PlayList", std::string(entry) + kind, list);
            ASSERT_FALSE(name.empty());
            EXPECT_EQ(name, ReadIniValue("PlayList", std::string(entry) + kind, serverList));
            expected[name] = ReadBytes(server + "Wallpaper/0/" + name);
        }
    }
    EXPECT_EQ(TreeContent(app + "Wallpaper/0"), expected);

    std::vector<std::string> top;
    // Only directories are collected. Together with the exact file check for Wallpaper/0, this
    // shows nothing beyond the catalogue and channel 0 was written.
    for (const auto& entry : fs::recursive_directory_iterator(dir.file("app"))) {
        if (entry.is_directory()) {
            top.push_back(fs::relative(entry.path(), dir.file("app")).string());
        }
    }
    std::sort(top.begin(), top.end());
    EXPECT_EQ(top, (std::vector<std::string>{"Images", "Images/Class", "Images/Wallpaper", "Images/Wallpaper/0"}));
}

} // namespace
} // namespace palvina
