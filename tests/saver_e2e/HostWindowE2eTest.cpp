/*
 * End-to-end checks of the built saver running inside a host window on the test's X display. The
 * parameterised fixture writes a two-picture channel into a fresh SaverFolder and parks the
 * pointer. It then starts the program, telling it of the host in one of four ways: a preview
 * switch with a decimal id, a window-id switch with a hex id, the XSCREENSAVER_WINDOW variable
 * alone, or --root with that variable. Results are judged by reading child geometry and screen
 * pixels back through XScreen. Two plain tests cover ending by SIGTERM and an empty play list in
 * preview.
 */
#include "SaverProcess.h"
#include "XScreen.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <ostream>
#include <string>
#include <vector>

namespace palvina::e2e {
namespace {

// Plain RGB without alpha; filledWith compares only the low 24 bits.
constexpr QRgb kRed = 0xFF0000;
constexpr QRgb kGreen = 0x00FF00;

std::string Decimal(Window window)
{
    return std::to_string(window);
}

std::string Hex(Window window)
{
    // 32 bytes hold "0x", the up to 16 hex digits of a 64-bit id, and the terminator.
    char text[32];
    std::snprintf(text, sizeof text, "0x%lx", static_cast<unsigned long>(window));
    return text;
}

// How the saver is told about its host window.
enum class HostBy { PreviewSwitch, WindowIdSwitch, EnvironmentOnly, RootWithEnvironment };

struct HostCase {
    const char* name;
    HostBy by;
};

void PrintTo(const HostCase& host, std::ostream* out)
{
    *out << host.name;
}

class HostedSaver : public testing::TestWithParam<HostCase> {
protected:
    void SetUp() override
    {
        if (!screen.open()) {
            GTEST_SKIP() << "no X display";
        }
        // Red then green, so that the step to the next picture shows on screen.
        folder.writeChannel({{"red.bmp", kRed}, {"green.bmp", kGreen}}, {"I_EdtTime=1", "I_ComImagesize=1"});
        // Puts the pointer at (10, 10), outside the 100,80 host area used below, before the saver
        // starts.
        ASSERT_EQ(RunCommand({"xdotool", "mousemove", "10", "10"}), 0);
    }

    std::unique_ptr<Process> start(Window host) const
    {
        std::vector<std::string> command{folder.program()};
        // Each case starts with XSCREENSAVER_WINDOW removed (Process drops a "NAME=" entry), so
        // only the two environment cases set it.
        std::vector<std::string> env{"XSCREENSAVER_WINDOW="};
        switch (GetParam().by) {
        case HostBy::PreviewSwitch:
            // For example, host 4194305 gives "/p 4194305", while the other cases pass the same id
            // as 0x400001.
            command.insert(command.end(), {"/p", Decimal(host)});
            break;
        case HostBy::WindowIdSwitch:
            command.insert(command.end(), {"--window-id", Hex(host)});
            break;
        case HostBy::EnvironmentOnly:
            env = {"XSCREENSAVER_WINDOW=" + Hex(host)};
            break;
        case HostBy::RootWithEnvironment:
            command.push_back("--root");
            env = {"XSCREENSAVER_WINDOW=" + Hex(host)};
            break;
        }
        return std::make_unique<Process>(command, env);
    }

    // True when the host's area on the screen shows the colour (patches at its corners and centre).
    bool hostShows(const QRect& host, QRgb colour) const
    {
        // Three 4 x 4 patches. QRect's bottomRight is the last pixel, so subtracting 3 keeps that
        // patch inside. For the area (100, 80, 300, 200) the patches start at (100, 80), (396,
        // 276) and (249, 179).
        for (const QPoint& at : {host.topLeft(), host.bottomRight() - QPoint(3, 3), host.center()}) {
            if (!screen.filledWith(QRect(at, QSize(4, 4)), colour)) {
                return false;
            }
        }
        return true;
    }

    XScreen screen;
    SaverFolder folder;
};

// Inside a host window the pictures fill it, no user action ends the show, and the end of the
// host window ends the program.
TEST_P(HostedSaver, FillsTheHostPlaysOnAndEndsWithIt)
{
    const QRect area(100, 80, 300, 200);
    const Window host = screen.makeHost(area);
    const auto saver = start(host);
    // The child's geometry is relative to the host: origin 0,0 and the host's full 300 x 200.
    ASSERT_TRUE(WaitUntil([&] { return screen.hasMappedChild(host, QRect(0, 0, 300, 200)); }))
        << "no child window filling the host";
    ASSERT_TRUE(WaitUntil([&] { return hostShows(area, kRed); }));

    // The user moves, clicks and types: nothing ends a hosted show; the next picture comes.
    ASSERT_EQ(RunCommand({"xdotool", "mousemove", "200", "150", "click", "1", "key", "a"}), 0);
    // Green arriving after the input shows both that the input did not end the show and that the
    // play list moved on.
    EXPECT_TRUE(WaitUntil([&] { return hostShows(area, kGreen); }));
    EXPECT_TRUE(saver->running());

    // The host changes size: the saver keeps filling it.
    XResizeWindow(screen.display(), host, 240, 160);
    // Flushes the resize to the server before polling, so the wait covers the saver's response and
    // not a request still queued.
    XSync(screen.display(), False);
    EXPECT_TRUE(WaitUntil([&] { return screen.hasMappedChild(host, QRect(0, 0, 240, 160)); }));

    // Destroying the host is the only ending used in this case, and the program must then exit
    // with 0.
    screen.destroy(host);
    EXPECT_EQ(saver->waitForExit(), 0);
}

// Each generated test takes its name from HostCase::name, and PrintTo uses the same name in
// failure messages.
INSTANTIATE_TEST_SUITE_P(SaverE2e, HostedSaver,
                         testing::Values(HostCase{"PreviewSwitch", HostBy::PreviewSwitch},
                                         HostCase{"WindowIdSwitch", HostBy::WindowIdSwitch},
                                         HostCase{"XscreensaverWindowVariable", HostBy::EnvironmentOnly},
                                         HostCase{"RootUnderAScreenSaver", HostBy::RootWithEnvironment}),
                         [](const testing::TestParamInfo<HostCase>& info) { return std::string(info.param.name); });

TEST(SaverE2eHost, TheHostEndsTheSaverWithASignal)
{
    XScreen screen;
    if (!screen.open()) {
        GTEST_SKIP() << "no X display";
    }
    SaverFolder folder;
    folder.writeChannel({{"red.bmp", kRed}}, {"I_ComImagesize=1"});
    const QRect area(10, 10, 120, 90);
    const Window host = screen.makeHost(area);
    // The empty variable entry leaves the switch as the only way the host is named.
    Process saver({folder.program(), "--window-id", Hex(host)}, {"XSCREENSAVER_WINDOW="});
    // Waits until the picture is showing, so that the signal reaches a running show.
    ASSERT_TRUE(WaitUntil([&] { return screen.filledWith(QRect(area.center(), QSize(4, 4)), kRed); }));
    saver.signal(SIGTERM);
    EXPECT_EQ(saver.waitForExit(), 0);
    // The host goes only after the saver has exited, so the signal alone ended it.
    screen.destroy(host);
}

TEST(SaverE2eHost, AnEmptyPlayListShowsThePanelColourInThePreview)
{
    XScreen screen;
    if (!screen.open()) {
        GTEST_SKIP() << "no X display";
    }
    SaverFolder folder;
    folder.writeChannel({}, {});
    const QRect area(20, 20, 152, 112);
    const Window host = screen.makeHost(area);
    Process saver({folder.program(), "/p", Decimal(host)}, {"XSCREENSAVER_WINDOW="});
    // The expected colour is 59,110,165 with its alpha dropped, to match filledWith's 24-bit
    // compare. The whole host area must show it, not just sample patches.
    EXPECT_TRUE(WaitUntil([&] { return screen.filledWith(area, qRgb(59, 110, 165) & 0xFFFFFF); }));
    screen.destroy(host);
    EXPECT_EQ(saver.waitForExit(), 0);
}

} // namespace
} // namespace palvina::e2e
