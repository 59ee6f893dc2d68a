#include "platform/desktop/DesktopIconSwitch.h"
#include "platform/desktop/DesktopWindows.h"
#include "platform/desktopsettings/CheckedGSettings.h"

#include "GSettingsTestSupport.h"
#include "XTestSupport.h"
#include "XfconfTestSupport.h"
#include "files/TempFolder.h"

#include <gtest/gtest.h>

#include <string>

namespace palvina {
namespace {

using test::KeyFileValue;
using test::TempFolder;

// Each test keeps what the switch remembers ($XDG_CONFIG_HOME/kestova/desktop.ini) apart.
class IconSwitch : public ::testing::Test {
protected:
    TempFolder folder_;
    xtest::ScopedEnv configHome_{"XDG_CONFIG_HOME", folder_.file("config")};
};

class XfceIconSwitch : public IconSwitch {
protected:
    void SetUp() override
    {
        xfconfd_ = std::make_unique<test::XfconfDaemon>(folder_.file("xfconf"));
        if (!xfconfd_->ready()) {
            GTEST_SKIP() << "xfconfd is not installed or the name org.xfce.Xfconf is taken";
        }
    }
    void TearDown() override { xfconfd_.reset(); }

    std::unique_ptr<test::XfconfDaemon> xfconfd_;
};

TEST_F(XfceIconSwitch, HidesAndBringsBackTheStyleTheUserHad)
{
    ASSERT_TRUE(test::XfconfSet("/desktop-icons/style", "int", "1"));
    EXPECT_TRUE(SetIconsThroughDesktopSwitch(DesktopKind::Xfce, false));
    EXPECT_EQ(test::XfconfQuery("/desktop-icons/style"), "0");
    // Hiding twice must not make "no icons" the style to come back to.
    EXPECT_TRUE(SetIconsThroughDesktopSwitch(DesktopKind::Xfce, false));
    EXPECT_TRUE(SetIconsThroughDesktopSwitch(DesktopKind::Xfce, true));
    EXPECT_EQ(test::XfconfQuery("/desktop-icons/style"), "1");
}

TEST_F(XfceIconSwitch, AFreshDesktopGetsItsDefaultBack)
{
    ASSERT_FALSE(test::XfconfQuery("/desktop-icons/style"));
    EXPECT_TRUE(SetIconsThroughDesktopSwitch(DesktopKind::Xfce, false));
    EXPECT_EQ(test::XfconfQuery("/desktop-icons/style"), "0");
    EXPECT_TRUE(SetIconsThroughDesktopSwitch(DesktopKind::Xfce, true));
    EXPECT_FALSE(test::XfconfQuery("/desktop-icons/style"));
}

// A player that ended with the icons hidden leaves them for the next close to give back; a
// close that hid nothing leaves the user's choice alone, icons off included.
TEST_F(XfceIconSwitch, OnlyIconsThePlayerHidComeBackAtClose)
{
    ASSERT_TRUE(test::XfconfSet("/desktop-icons/style", "int", "1"));
    ASSERT_TRUE(SetIconsThroughDesktopSwitch(DesktopKind::Xfce, false));
    EXPECT_EQ(RememberedTakenIcons(), TakenIcons::Switch);

    RestoreDesktopIcons();
    EXPECT_EQ(test::XfconfQuery("/desktop-icons/style"), "1");
    EXPECT_EQ(RememberedTakenIcons(), TakenIcons::Nothing);

    ASSERT_TRUE(test::XfconfSet("/desktop-icons/style", "int", "0"));
    RestoreDesktopIcons();
    EXPECT_EQ(test::XfconfQuery("/desktop-icons/style"), "0");
}

// The icons' GSettings switches of MATE and Cinnamon (Nemo is not installed here: its
// desktop-layout key comes from a stand-in schema), each from a state of the user's own.
struct GSettingsIconCase {
    const char* name;
    DesktopKind kind;
    const char* schema;
    const char* group;   // the schema's path, as the key file names its group
    const char* key;
    const char* before;  // GVariant text; empty: the key holds the schema's default
    const char* hidden;
};

class GSettingsIconSwitch : public IconSwitch, public ::testing::WithParamInterface<GSettingsIconCase> {
protected:
    void SetUp() override
    {
        if (GetParam().kind == DesktopKind::Cinnamon && !test::NemoStandInSchemaAvailable()) {
            GTEST_SKIP() << "glib-compile-schemas is not installed";
        }
        CheckedGSettings settings(GetParam().schema);
        if (*GetParam().before) {
            settings.setValueText(GetParam().key, GetParam().before);
        } else {
            settings.reset(GetParam().key);
        }
        settings.apply();
        ASSERT_EQ(stored(), GetParam().before);
    }
    std::string stored() const
    {
        return KeyFileValue(GetParam().group, GetParam().key);
    }
};

TEST_P(GSettingsIconSwitch, HidesAndBringsBackExactlyWhatTheUserHad)
{
    EXPECT_TRUE(SetIconsThroughDesktopSwitch(GetParam().kind, false));
    EXPECT_EQ(stored(), GetParam().hidden);
    // Hiding twice must not make "no icons" the value to come back to.
    EXPECT_TRUE(SetIconsThroughDesktopSwitch(GetParam().kind, false));
    EXPECT_TRUE(SetIconsThroughDesktopSwitch(GetParam().kind, true));
    EXPECT_EQ(stored(), GetParam().before);
}

TEST_P(GSettingsIconSwitch, AClosePutsBackWhatAnEndedRunHid)
{
    ASSERT_TRUE(SetIconsThroughDesktopSwitch(GetParam().kind, false));
    RestoreDesktopIcons();
    EXPECT_EQ(stored(), GetParam().before);
    EXPECT_EQ(RememberedTakenIcons(), TakenIcons::Nothing);
    // Nothing hidden: nothing is touched.
    CheckedGSettings settings(GetParam().schema);
    settings.setValueText(GetParam().key, GetParam().hidden);
    settings.apply();
    RestoreDesktopIcons();
    EXPECT_EQ(stored(), GetParam().hidden);
}

INSTANTIATE_TEST_SUITE_P(
    Desktops, GSettingsIconSwitch,
    ::testing::Values(
        GSettingsIconCase{"MateShown", DesktopKind::Mate, "org.mate.background", "org/mate/desktop/background", "show-desktop-icons", "true", "false"},
        GSettingsIconCase{"MateIconsOff", DesktopKind::Mate, "org.mate.background", "org/mate/desktop/background", "show-desktop-icons", "false",
                          "false"},
        GSettingsIconCase{"MateDefault", DesktopKind::Mate, "org.mate.background", "org/mate/desktop/background", "show-desktop-icons", "", "false"},
        GSettingsIconCase{"NemoEveryMonitor", DesktopKind::Cinnamon, "org.nemo.desktop", "org/nemo/desktop", "desktop-layout",
                          "'true::true'", "'false::false'"},
        GSettingsIconCase{"NemoDefault", DesktopKind::Cinnamon, "org.nemo.desktop", "org/nemo/desktop", "desktop-layout", "",
                          "'false::false'"}),
    [](const ::testing::TestParamInfo<GSettingsIconCase>& info) { return std::string(info.param.name); });

class NoDesktopSwitch : public IconSwitch, public ::testing::WithParamInterface<DesktopKind> {};

// These desktops have no switch that hides only the icons: the caller unmaps the desktop window.
TEST_P(NoDesktopSwitch, LeavesItToTheDesktopWindow)
{
    const std::string gnomeBefore = KeyFileValue("org/gnome/desktop/background", "show-desktop-icons");
    EXPECT_FALSE(SetIconsThroughDesktopSwitch(GetParam(), false));
    EXPECT_FALSE(SetIconsThroughDesktopSwitch(GetParam(), true));
    EXPECT_EQ(KeyFileValue("org/gnome/desktop/background", "show-desktop-icons"), gnomeBefore);
}

INSTANTIATE_TEST_SUITE_P(Desktops, NoDesktopSwitch,
                         ::testing::Values(DesktopKind::Gnome, DesktopKind::Lxde, DesktopKind::Lxqt, DesktopKind::Kde,
                                           DesktopKind::Other));

} // namespace
} // namespace palvina
