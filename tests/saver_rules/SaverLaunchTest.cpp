/*
 * Table tests for ChooseSaverLaunch, which turns the arguments and an optional environment window
 * value into a mode, a drawing place and a window number. The rows cover the /s, /c and /p
 * switches in either case and with a :suffix, the --root and --window-id forms with one or two
 * dashes, and how the environment value is used. The last tests check modeSwitch, inHostWindow and
 * the bounds of ParseWindowId directly.
 */
#include "saver/rules/SaverLaunch.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

namespace palvina {
namespace {

// One row: a name used as the test's name, the two inputs, and the expected mode, place and
// window.
struct LaunchCase {
    const char* name;
    std::vector<std::string> arguments;
    const char* xscreensaverWindow;
    SaverMode mode;
    SaverPlace place;
    std::uint64_t window;
};

// Lets gtest print a failing row by its name instead of as raw bytes.
void PrintTo(const LaunchCase& launch, std::ostream* out)
{
    *out << launch.name;
}

class SaverLaunches : public testing::TestWithParam<LaunchCase> {};

TEST_P(SaverLaunches, ChooseModePlaceAndWindow)
{
    const LaunchCase& c = GetParam();
    const SaverLaunch launch = ChooseSaverLaunch(c.arguments, c.xscreensaverWindow);
    EXPECT_EQ(launch.mode, c.mode);
    // Place is compared only for slideshows, so the place in the Settings, Preview and Quit rows
    // is never checked.
    if (c.mode == SaverMode::Slideshow) {
        EXPECT_EQ(launch.place, c.place);
    }
    EXPECT_EQ(launch.window, c.window);
}

using M = SaverMode;
using P = SaverPlace;

// As the rows show, /c wins even when it follows /p, as in /p/c. /p needs a nonzero decimal window
// in the next argument, or the launch is Quit. --window-id takes hex with 0x or decimal. The
// environment value is used with no arguments or with --root, but not with /s or /c. A non-number
// there falls back to the saver's own window.
INSTANTIATE_TEST_SUITE_P(
    SaverLaunch, SaverLaunches,
    testing::Values(
        LaunchCase{"NoArgument", {}, nullptr, M::Slideshow, P::OwnWindow, 0},
        LaunchCase{"SlashS", {"/s"}, nullptr, M::Slideshow, P::OwnWindow, 0},
        LaunchCase{"UnknownSwitch", {"/a"}, nullptr, M::Slideshow, P::OwnWindow, 0},
        LaunchCase{"Settings", {"/c"}, nullptr, M::Settings, P::OwnWindow, 0},
        LaunchCase{"SettingsWithWindowNumber", {"/c:1234"}, nullptr, M::Settings, P::OwnWindow, 0},
        LaunchCase{"SettingsUpperCase", {"/C"}, nullptr, M::Settings, P::OwnWindow, 0},
        LaunchCase{"SettingsBeforePreview", {"/p/c", "77"}, nullptr, M::Settings, P::OwnWindow, 0},
        LaunchCase{"Preview", {"/p", "1234"}, nullptr, M::Preview, P::OwnWindow, 1234},
        LaunchCase{"PreviewUpperCase", {"/P", "1234"}, nullptr, M::Preview, P::OwnWindow, 1234},
        LaunchCase{"PreviewWithoutWindow", {"/p"}, nullptr, M::Quit, P::OwnWindow, 0},
        LaunchCase{"PreviewWithHexWindow", {"/p", "0x4e2"}, nullptr, M::Quit, P::OwnWindow, 0},
        LaunchCase{"PreviewWithGarbage", {"/p", "12ab"}, nullptr, M::Quit, P::OwnWindow, 0},
        LaunchCase{"PreviewWithWindowZero", {"/p", "0"}, nullptr, M::Quit, P::OwnWindow, 0},
        LaunchCase{"Root", {"--root"}, nullptr, M::Slideshow, P::RootWindow, 0},
        LaunchCase{"RootOneDash", {"-root"}, nullptr, M::Slideshow, P::RootWindow, 0},
        LaunchCase{"RootUnderXscreensaver", {"--root"}, "0x600003", M::Slideshow, P::RootWindow, 0x600003},
        LaunchCase{"WindowIdHex", {"--window-id", "0x1a00007"}, nullptr, M::Slideshow, P::HostWindow, 0x1a00007},
        LaunchCase{"WindowIdDecimalOneDash", {"-window-id", "4242"}, nullptr, M::Slideshow, P::HostWindow, 4242},
        LaunchCase{"WindowIdMissing", {"--window-id"}, nullptr, M::Quit, P::HostWindow, 0},
        LaunchCase{"WindowIdGarbage", {"--window-id", "window"}, nullptr, M::Quit, P::HostWindow, 0},
        LaunchCase{"EnvironmentWindowHex", {}, "0x2c00001", M::Slideshow, P::HostWindow, 0x2c00001},
        LaunchCase{"EnvironmentWindowDecimal", {}, "5678", M::Slideshow, P::HostWindow, 5678},
        LaunchCase{"EnvironmentGarbageIsIgnored", {}, "none", M::Slideshow, P::OwnWindow, 0},
        LaunchCase{"EnvironmentOnlyWithoutArguments", {"/s"}, "0x2c00001", M::Slideshow, P::OwnWindow, 0},
        LaunchCase{"EnvironmentDoesNotOverrideSettings", {"/c"}, "0x2c00001", M::Settings, P::OwnWindow, 0}),
    [](const testing::TestParamInfo<LaunchCase>& info) { return std::string(info.param.name); });

TEST(SaverLaunch, KeepsTheLowerCasedSwitchAndTellsWhenItIsHosted)
{
    // modeSwitch keeps the whole first argument lower-cased, :suffix included, and is empty when
    // there are no arguments.
    EXPECT_EQ(ChooseSaverLaunch({"/P:99", "12"}, nullptr).modeSwitch, "/p:99");
    EXPECT_EQ(ChooseSaverLaunch({}, nullptr).modeSwitch, "");
    // inHostWindow holds for --root and for an environment window, but not for a preview, even
    // though a preview carries a window number.
    EXPECT_FALSE(ChooseSaverLaunch({}, nullptr).inHostWindow());
    EXPECT_TRUE(ChooseSaverLaunch({"--root"}, nullptr).inHostWindow());
    EXPECT_TRUE(ChooseSaverLaunch({}, "0x10").inHostWindow());
    EXPECT_FALSE(ChooseSaverLaunch({"/p", "12"}, nullptr).inHostWindow());
}

TEST(SaverLaunch, WindowIdsAreWholeNumbersWithinThirtyTwoBits)
{
    // The largest accepted value is 4294967295 in both forms, and one more is rejected. Signs,
    // leading spaces, empty text and a bare 0x with no digits all give nullopt.
    EXPECT_EQ(ParseWindowId("4294967295", false), 4294967295u);
    EXPECT_EQ(ParseWindowId("4294967296", false), std::nullopt);
    EXPECT_EQ(ParseWindowId("0xFFFFFFFF", true), 0xFFFFFFFFu);
    EXPECT_EQ(ParseWindowId("0x", true), std::nullopt);
    EXPECT_EQ(ParseWindowId("-12", false), std::nullopt);
    EXPECT_EQ(ParseWindowId(" 12", false), std::nullopt);
    EXPECT_EQ(ParseWindowId("", false), std::nullopt);
}

} // namespace
} // namespace palvina
