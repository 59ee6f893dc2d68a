// Qt before Xlib: Xlib's macros (Bool, Status, None) break Qt's headers.
#include "PlasmaStandIn.h"
#include "QtApplicationSupport.h"

#include "compose/CompositionFileNames.h"
#include "compose/MonitorWallpaper.h"
#include "platform/desktopsettings/CheckedGSettings.h"
#include "platform/wallpaper/AlternateWallpaperName.h"
#include "platform/wallpaper/DesktopSnapshot.h"
#include "platform/wallpaper/Wallpaper.h"
#include "platform/wallpaper/WallpaperBackend.h"
#include "platform/wallpaper/WallpaperBackends.h"

#include "GSettingsTestSupport.h"
#include "TestPictures.h"
#include "XTestSupport.h"
#include "XfconfTestSupport.h"
#include "files/TempFolder.h"

#include <gtest/gtest.h>

#include <QtCore/QJsonDocument>

#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <stdexcept>
#include <string>

namespace palvina {
namespace {

using test::KeyFileValue;
using test::TempFolder;

// Each test keeps its snapshot in a folder of its own and puts the chosen backend back.
class Snapshot : public ::testing::Test {
protected:
    // Resetting the backend drops any backend that refers to a fixture's desktop_ or daemon before
    // those are destroyed.
    void TearDown() override { SetWallpaperBackend(nullptr); }

    void SetUp() override { std::filesystem::create_directories(folder_.file("Images")); }

    bool snapshotOnDisk() const { return std::filesystem::exists(DesktopSnapshotPath()); }

    TempFolder folder_;
    // XDG_CONFIG_HOME points into the test folder for the test's lifetime. Because the member is
    // declared after folder_, the folder exists first.
    const xtest::ScopedEnv config_{"XDG_CONFIG_HOME", folder_.path() + "config"};
    const std::string own_ = folder_.file("Images/Palvina.bmp");
};

// --- the rules, on a backend that only records ---

struct FakeDesktop {
    // read returns shown, saveNativeState returns native, each restore is appended to restored,
    // and refuse makes restores throw.
    WallpaperSettings shown{"/home/u/beach.jpg", "0", "10"};
    NativeWallpaperState native{{"picture", "/home/u/beach.jpg"}};
    std::vector<NativeWallpaperState> restored;
    bool refuse = false;
};

class FakeBackend : public WallpaperBackend {
public:
    explicit FakeBackend(FakeDesktop& desktop)
        : desktop_(desktop)
    {
    }
    // Updates both views, so a later snapshot would see the player's picture as the desktop's
    // current state.
    void apply(const WallpaperSettings& settings) override
    {
        desktop_.shown = settings;
        desktop_.native = {{"picture", settings.path}};
    }
    WallpaperSettings read() override { return desktop_.shown; }
    NativeWallpaperState saveNativeState() override { return desktop_.native; }
    void restoreNativeState(const NativeWallpaperState& state) override
    {
        // Throwing mimics a desktop that rejects the restore, which RestoreDesktopSnapshot must
        // answer with false.
        if (desktop_.refuse) {
            throw std::runtime_error("the desktop refused");
        }
        desktop_.restored.push_back(state);
    }
    const char* name() const override { return "fake"; }

private:
    FakeDesktop& desktop_;
};

class SnapshotRules : public Snapshot {
protected:
    void SetUp() override
    {
        Snapshot::SetUp();
        // The backend keeps a reference to desktop_, which stays valid until TearDown resets it.
        SetWallpaperBackend(std::make_unique<FakeBackend>(desktop_));
    }
    FakeDesktop desktop_;
};

TEST_F(SnapshotRules, AKilledRunsSnapshotIsKeptAndPutBackAtTheNextClose)
{
    const NativeWallpaperState users = desktop_.native;
    ASSERT_TRUE(TakeDesktopSnapshot(own_));
    ApplyWallpaper(own_, "1", "0");
    // Killed; the next start finds the player's picture on the desktop and the snapshot on disk.
    EXPECT_TRUE(TakeDesktopSnapshot(own_));
    ASSERT_TRUE(RestoreDesktopSnapshot());
    EXPECT_EQ(desktop_.restored, std::vector<NativeWallpaperState>{users});
    EXPECT_FALSE(snapshotOnDisk());
    // A successful restore deletes the snapshot, so a second restore finds nothing and returns
    // false.
    EXPECT_FALSE(RestoreDesktopSnapshot());
}

TEST_F(SnapshotRules, ThePlayersOwnPictureIsNeverTakenForTheUsers)
{
    const std::string spanning = SpanningCompositionPath(own_);
    // The player's own picture, its spanning composition, and the alternate name of each all count
    // as the player's. None of them is ever saved as the user's state.
    for (const std::string& shown : {own_, AlternateWallpaperPath(own_), spanning, AlternateWallpaperPath(spanning)}) {
        desktop_.shown = {shown, "1", "0"};
        EXPECT_FALSE(TakeDesktopSnapshot(own_)) << shown;
        EXPECT_FALSE(snapshotOnDisk()) << shown;
    }
    desktop_.shown = {own_ + ".bmp", "1", "0"};  // the copy the user kept is the user's
    EXPECT_TRUE(TakeDesktopSnapshot(own_));
}

TEST_F(SnapshotRules, ARefusedRestoreKeepsTheSnapshotAndDiscardRemovesIt)
{
    ASSERT_TRUE(TakeDesktopSnapshot(own_));
    desktop_.refuse = true;
    // A refused restore returns false and keeps the snapshot for a later attempt; only
    // DiscardDesktopSnapshot removes it.
    EXPECT_FALSE(RestoreDesktopSnapshot());
    EXPECT_TRUE(snapshotOnDisk());
    DiscardDesktopSnapshot();
    EXPECT_FALSE(snapshotOnDisk());
}

TEST_F(SnapshotRules, ValuesOfAnyTextComeBackAsSaved)
{
    // Line breaks, tabs, non-ASCII text, backslashes and empty strings in keys or values must
    // survive the trip to disk unchanged.
    desktop_.native = {{"line\nbreak", "tab\there"}, {"中文 路径", "back\\slash"}, {"", ""}};
    ASSERT_TRUE(TakeDesktopSnapshot(own_));
    ASSERT_TRUE(RestoreDesktopSnapshot());
    ASSERT_EQ(desktop_.restored.size(), 1U);
    EXPECT_EQ(desktop_.restored.front(), (NativeWallpaperState{{"line\nbreak", "tab\there"},
                                                                 {"中文 路径", "back\\slash"},
                                                                 {"", ""}}));
}

// --- GSettings desktops through the key file store ---

struct GSettingsCase {
    // make builds the backend under test. schema is used for writing, while group is the key file
    // path KeyFileValue reads. The MATE row shows the group is not derived from the schema name.
    const char* name;
    std::function<std::unique_ptr<WallpaperBackend>()> make;
    const char* schema;
    const char* group;
    // The user's own values as GVariant text; an empty text: the key holds its default.
    std::map<std::string, std::string> before;
};

void PrintTo(const GSettingsCase& desktop, std::ostream* out)
{
    *out << desktop.name;
}

class GSettingsSnapshot : public Snapshot, public ::testing::WithParamInterface<GSettingsCase> {
protected:
    void SetUp() override
    {
        Snapshot::SetUp();
        CheckedGSettings settings(GetParam().schema);
        for (const auto& [key, value] : GetParam().before) {
            // An empty value resets the key so it holds its schema default; apply then commits
            // every change at once.
            if (value.empty()) {
                settings.reset(key);
            } else {
                settings.setValueText(key, value);
            }
        }
        settings.apply();
        SetWallpaperBackend(GetParam().make());
        // ApplyWallpaper needs a real picture file at the player's path.
        test::WriteSolidBmp(own_, 0x00ff00);
    }
    void expectUsersValues() const
    {
        for (const auto& [key, value] : GetParam().before) {
            EXPECT_EQ(KeyFileValue(GetParam().group, key), value) << key;
        }
    }
};

TEST_P(GSettingsSnapshot, StartThenCloseLeavesEveryKeyAsItWas)
{
    ASSERT_TRUE(TakeDesktopSnapshot(own_));
    ApplyWallpaper(own_, "1", "0");
    ApplyWallpaper(own_, "1", "0");  // the second time under its alternate name
    // Guards that the first key really changed, so a matching value after the restore proves
    // something.
    ASSERT_NE(KeyFileValue(GetParam().group, GetParam().before.begin()->first), GetParam().before.begin()->second);

    ASSERT_TRUE(RestoreDesktopSnapshot());
    expectUsersValues();
    EXPECT_FALSE(snapshotOnDisk());
}

TEST_P(GSettingsSnapshot, StartKillStartCloseLeavesEveryKeyAsItWas)
{
    ASSERT_TRUE(TakeDesktopSnapshot(own_));
    ApplyWallpaper(own_, "1", "0");
    // Taking a second snapshot without a restore stands for a killed run that is started again.
    ASSERT_TRUE(TakeDesktopSnapshot(own_));
    ApplyWallpaper(own_, "1", "0");
    ASSERT_TRUE(RestoreDesktopSnapshot());
    expectUsersValues();
}

TEST_P(GSettingsSnapshot, SpannedOverTwoMonitorsThenCloseGivesTheUsersModeBack)
{
    const std::string other = folder_.file("Images/Palvina-1.bmp");
    test::WriteSolidBmp(other, 0xff0000, 40, 30);
    // Two monitors side by side: a 64x64 one at the origin and a 40x30 one starting at x 64.
    const MonitorWallpapers wallpapers{{{"DP-1", 0, 0, 64, 64, true}, own_}, {{"DP-2", 64, 0, 40, 30, false}, other}};
    ASSERT_TRUE(TakeDesktopSnapshot(own_));
    ApplyMonitorWallpapers(wallpapers, "1", "0");
    ApplyMonitorWallpapers(wallpapers, "1", "0");  // the second time under its alternate name
    // Spanning sets picture-options to 'spanned', and the restore must put the user's mode back.
    ASSERT_EQ(KeyFileValue(GetParam().group, "picture-options"), "'spanned'");

    ASSERT_TRUE(RestoreDesktopSnapshot());
    expectUsersValues();
}

INSTANTIATE_TEST_SUITE_P(
    Desktops, GSettingsSnapshot,
    ::testing::Values(
        GSettingsCase{"GnomeLightAndDark", MakeGnomeWallpaper, "org.gnome.desktop.background",
                      "org/gnome/desktop/background",
                      {{"picture-uri", "'file:///home/u/day.jpg'"},
                       {"picture-uri-dark", "'file:///home/u/night.png'"},
                       {"picture-options", "'spanned'"}}},
        GSettingsCase{"GnomeDefaults", MakeGnomeWallpaper, "org.gnome.desktop.background",
                      "org/gnome/desktop/background",
                      {{"picture-uri", ""}, {"picture-uri-dark", ""}, {"picture-options", ""}}},
        GSettingsCase{"Cinnamon", MakeCinnamonWallpaper, "org.cinnamon.desktop.background",
                      "org/cinnamon/desktop/background",
                      {{"picture-uri", "'file:///home/u/%E5%9B%BE.jpg'"}, {"picture-options", ""}}},
        GSettingsCase{"Mate", MakeMateWallpaper, "org.mate.background", "org/mate/desktop/background",
                      {{"picture-filename", "'/home/u/图 1.png'"}, {"picture-options", "'centered'"}}}),
    [](const ::testing::TestParamInfo<GSettingsCase>& info) { return std::string(info.param.name); });

// --- Xfce: every screen, monitor and workspace ---

class XfceSnapshot : public Snapshot {
protected:
    void SetUp() override
    {
        Snapshot::SetUp();
        // Each test gets a private xfconfd storing its data under the test folder, and the test is
        // skipped when none can be started.
        xfconfd_ = std::make_unique<test::XfconfDaemon>(folder_.file("xfconf"));
        if (!xfconfd_->ready()) {
            GTEST_SKIP() << "xfconfd is not installed or the name org.xfce.Xfconf is taken";
        }
        SetWallpaperBackend(MakeXfceWallpaper());
        test::WriteSolidBmp(own_, 0x00ff00);
    }
    void TearDown() override
    {
        // The backend is reset before the daemon it talks to is stopped.
        Snapshot::TearDown();
        xfconfd_.reset();
    }

    std::unique_ptr<test::XfconfDaemon> xfconfd_;
};

TEST_F(XfceSnapshot, EachWorkspaceAndMonitorGetsItsOwnPictureAndStyleBack)
{
    // Three backdrops spread over two monitors and two workspaces, each with a picture and a style
    // of its own.
    const std::map<std::string, std::pair<std::string, std::string>> before = {
        {"/backdrop/screen0/monitorA/workspace0/", {"/home/u/one.jpg", "5"}},
        {"/backdrop/screen0/monitorA/workspace1/", {"/home/u/two.png", "1"}},
        {"/backdrop/screen0/monitorB/workspace0/", {"/home/u/three.jpg", "3"}},
    };
    for (const auto& [backdrop, values] : before) {
        ASSERT_TRUE(test::XfconfSet(backdrop + "last-image", "string", values.first));
        ASSERT_TRUE(test::XfconfSet(backdrop + "image-style", "int", values.second));
    }
    // A backdrop with a picture but no style of its own keeps having none.
    ASSERT_TRUE(test::XfconfSet("/backdrop/screen0/monitorB/workspace1/last-image", "string", "/home/u/four.jpg"));

    ASSERT_TRUE(TakeDesktopSnapshot(own_));
    ApplyWallpaper(own_, "1", "0");
    // The picture reaches monitorA's second workspace too, so the apply changes every listed
    // backdrop.
    ASSERT_EQ(test::XfconfQuery("/backdrop/screen0/monitorA/workspace1/last-image"), own_);
    ASSERT_TRUE(RestoreDesktopSnapshot());

    for (const auto& [backdrop, values] : before) {
        EXPECT_EQ(test::XfconfQuery(backdrop + "last-image"), values.first) << backdrop;
        EXPECT_EQ(test::XfconfQuery(backdrop + "image-style"), values.second) << backdrop;
    }
    EXPECT_EQ(test::XfconfQuery("/backdrop/screen0/monitorB/workspace1/last-image"), "/home/u/four.jpg");
    // No image-style may be created for a backdrop that had none.
    EXPECT_FALSE(test::XfconfQuery("/backdrop/screen0/monitorB/workspace1/image-style"));
}

TEST_F(XfceSnapshot, BackdropsThePlayerMadeGoAgain)
{
    // The store starts empty, the apply adds properties, and the restore must remove every one of
    // them.
    ASSERT_TRUE(test::XfconfPropertyNames().empty());
    ASSERT_TRUE(TakeDesktopSnapshot(own_));
    ApplyWallpaper(own_, "1", "0");
    ASSERT_FALSE(test::XfconfPropertyNames().empty());
    ASSERT_TRUE(RestoreDesktopSnapshot());
    EXPECT_EQ(test::XfconfPropertyNames(), std::vector<std::string>{});
}

TEST_F(XfceSnapshot, BackdropsMadeForMonitorsGoAgain)
{
    ASSERT_TRUE(test::XfconfSet("/backdrop/screen0/monitorDP-1/workspace0/last-image", "string", "/home/u/one.jpg"));
    ASSERT_TRUE(test::XfconfSet("/backdrop/screen0/monitorDP-1/workspace0/image-style", "int", "5"));
    // The user's property names before the run. The HDMI-1 backdrop made by the apply has to
    // vanish, while DP-1 gets its values back.
    const std::vector<std::string> users = test::XfconfPropertyNames();
    const std::string other = folder_.file("Images/Palvina-1.bmp");
    test::WriteSolidBmp(other, 0xff0000, 40, 30);

    ASSERT_TRUE(TakeDesktopSnapshot(own_));
    ApplyMonitorWallpapers({{{"DP-1", 0, 0, 64, 64, true}, own_}, {{"HDMI-1", 64, 0, 40, 30, false}, other}}, "1", "0");
    ASSERT_EQ(test::XfconfQuery("/backdrop/screen0/monitorHDMI-1/workspace0/last-image"), other);
    ASSERT_TRUE(RestoreDesktopSnapshot());

    EXPECT_EQ(test::XfconfPropertyNames(), users);
    EXPECT_EQ(test::XfconfQuery("/backdrop/screen0/monitorDP-1/workspace0/last-image"), "/home/u/one.jpg");
    EXPECT_EQ(test::XfconfQuery("/backdrop/screen0/monitorDP-1/workspace0/image-style"), "5");
}

// --- KDE Plasma: every containment ---

class KdeSnapshot : public Snapshot {
protected:
    void SetUp() override
    {
        Snapshot::SetUp();
        if (!test::PlasmaStandIn::CanRunScripts()) {
            GTEST_SKIP() << "node is not installed to run the desktop scripts";
        }
        plasma_ = std::make_unique<test::PlasmaStandIn>(folder_.path());
        ASSERT_TRUE(plasma_->registered()) << "the name org.kde.plasmashell is taken";
        SetWallpaperBackend(MakeKdeWallpaper());
        test::WriteSolidBmp(own_, 0x00ff00);
    }
    std::unique_ptr<test::PlasmaStandIn> plasma_;
};

TEST_F(KdeSnapshot, EachScreensWallpaperComesBack)
{
    // Three containments on two screens plus one without a screen. The one without a screen uses a
    // color plugin but still holds image settings. All of them must come back exactly.
    const std::string before = R"({"desktops": [
        {"id": 1, "screen": 0, "plugin": "org.kde.image", "config": {"Wallpaper/org.kde.image/General/Image": "file:///home/u/left.jpg",
                                                        "Wallpaper/org.kde.image/General/FillMode": 1}},
        {"id": 7, "plugin": "org.kde.color", "config": {"Wallpaper/org.kde.image/General/Image": "file:///home/u/old.png",
                                                        "Wallpaper/org.kde.image/General/FillMode": 0}},
        {"id": 9, "screen": 1, "plugin": "org.kde.image", "config": {"Wallpaper/org.kde.image/General/Image": "file:///home/u/right.png",
                                                        "Wallpaper/org.kde.image/General/FillMode": 6}}]})";
    plasma_->setDesktops(before);
    const QJsonObject users = plasma_->desktops();

    const std::string other = folder_.file("Images/Palvina-1.bmp");
    test::WriteSolidBmp(other, 0xff0000, 40, 30);
    // A single picture and per-monitor pictures are each run through a full cycle. Every cycle
    // takes a fresh snapshot, since the previous restore deleted the last one.
    for (const bool monitors : {false, true}) {
        ASSERT_TRUE(TakeDesktopSnapshot(own_));
        if (monitors) {
            ApplyMonitorWallpapers({{{"DP-1", 0, 0, 64, 64, true}, own_}, {{"DP-2", 64, 0, 40, 30, false}, other}},
                                   "1", "0");
        } else {
            ApplyWallpaper(own_, "1", "0");
        }
        // Guards that the apply changed the desktops, so the equality after the restore shows a
        // real restore.
        ASSERT_NE(plasma_->desktops(), users);
        ASSERT_TRUE(RestoreDesktopSnapshot());
        EXPECT_EQ(plasma_->desktops(), users) << QJsonDocument(plasma_->desktops()).toJson().toStdString();
    }
}

} // namespace
} // namespace palvina
