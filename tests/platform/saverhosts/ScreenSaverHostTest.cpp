/*
 * Checks which screen saver host the player installs into, and the install into xscreensaver.
 * ChooseSaverHost depends only on SaverHostFacts and is checked against a table of desktops.
 * InstallScreenSaver is run with HOME pointed at a temporary folder and XDG_CURRENT_DESKTOP set or
 * cleared. It must then either add an entry to ~/.xscreensaver or leave no file at all. The last
 * test starts the real xscreensaver daemon as another user in a process group of its own,
 * activates it, and waits for the installed script to leave a marker file. It is skipped unless
 * the test runs as root with a display.
 */
#include "platform/saverhosts/ScreenSaverHost.h"

#include "files/TempFolder.h"
#include "fixtures/DesktopTestSupport.h"
#include "platform/saverhosts/XscreensaverConfig.h"
#include "platform/saverhosts/XscreensaverWindow.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <ostream>
#include <signal.h>
#include <spawn.h>
#include <string>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

// The current environment is handed unchanged to each spawned command.
extern char** environ;

namespace palvina {
namespace {

using test::RunCommand;
using test::ScopedEnv;
using test::ShellQuoted;
using test::SpinEventsUntil;
using test::TempFolder;

// The name is used both for the generated test name and for PrintTo.
struct HostCase {
    const char* name;
    SaverHostFacts facts;
    SaverHost host;
};

// On failure, gtest prints a case by its name instead of dumping its bytes.
void PrintTo(const HostCase& host, std::ostream* out)
{
    *out << host.name;
}

// Fields not set here keep SaverHostFacts's defaults; With switches on one more flag when a case
// needs it.
SaverHostFacts Facts(const char* desktop, bool xscreensaverInstalled, bool mateSchema = false)
{
    SaverHostFacts facts;
    facts.currentDesktop = desktop;
    facts.xscreensaverInstalled = xscreensaverInstalled;
    facts.mateSchemaPresent = mateSchema;
    return facts;
}

// Takes a pointer to a bool member so that one table row can turn on any single flag on a copy.
// For example, With(Facts("XFCE", true), &SaverHostFacts::xfceSaverInstalled) sets only
// xfceSaverInstalled.
SaverHostFacts With(SaverHostFacts facts, bool SaverHostFacts::*flag)
{
    facts.*flag = true;
    return facts;
}

class SaverHosts : public testing::TestWithParam<HostCase> {};

TEST_P(SaverHosts, FollowTheSessionsScreenSaver)
{
    EXPECT_EQ(ChooseSaverHost(GetParam().facts), GetParam().host);
}

// The rules these rows pin down are as follows. GNOME, Cinnamon, KDE and Xfce with its own saver
// give NoSlot even with xscreensaver installed. A running xscreensaver gives Xscreensaver even on
// GNOME or MATE. A running MATE saver gives Mate with no desktop name at all. MATE without its
// schema falls back to Xscreensaver. "ubuntu:GNOME" is treated like "GNOME".
INSTANTIATE_TEST_SUITE_P(
    ScreenSaverHost, SaverHosts,
    testing::Values(
        HostCase{"NothingInstalled", Facts("", false), SaverHost::NoSlot},
        HostCase{"BareWindowManager", Facts("", true), SaverHost::Xscreensaver},
        HostCase{"Lxde", Facts("LXDE", true), SaverHost::Xscreensaver},
        HostCase{"Lxqt", Facts("LXQt", true), SaverHost::Xscreensaver},
        HostCase{"XfceWithoutItsSaver", Facts("XFCE", true), SaverHost::Xscreensaver},
        HostCase{"XfceWithItsSaver", With(Facts("XFCE", true), &SaverHostFacts::xfceSaverInstalled),
                 SaverHost::NoSlot},
        HostCase{"Gnome", Facts("GNOME", true), SaverHost::NoSlot},
        HostCase{"UbuntuGnome", Facts("ubuntu:GNOME", true), SaverHost::NoSlot},
        HostCase{"Cinnamon", Facts("X-Cinnamon", true), SaverHost::NoSlot},
        HostCase{"Kde", Facts("KDE", true), SaverHost::NoSlot},
        HostCase{"GnomeRunningXscreensaver", With(Facts("GNOME", false), &SaverHostFacts::xscreensaverRunning),
                 SaverHost::Xscreensaver},
        HostCase{"Mate", Facts("MATE", true, true), SaverHost::Mate},
        HostCase{"MateWithoutItsSaver", Facts("MATE", true, false), SaverHost::Xscreensaver},
        HostCase{"MateSaverRunningElsewhere", With(Facts("", false, true), &SaverHostFacts::mateSaverRunning),
                 SaverHost::Mate},
        HostCase{"MateRunningXscreensaver", With(Facts("MATE", true, true), &SaverHostFacts::xscreensaverRunning),
                 SaverHost::Xscreensaver}),
    [](const testing::TestParamInfo<HostCase>& info) { return std::string(info.param.name); });

bool XscreensaverInstalled()
{
    // command -v exits with 0 only when the shell finds xscreensaver on PATH.
    return RunCommand("command -v xscreensaver >/dev/null") == 0;
}

TEST(ScreenSaverHost, InstallsIntoTheUsersXscreensaverSettingsWithoutADesktop)
{
    if (!XscreensaverInstalled()) {
        GTEST_SKIP() << "xscreensaver not installed";
    }
    TempFolder home;
    ScopedEnv homeDir("HOME", home.path());
    ScopedEnv desktop("XDG_CURRENT_DESKTOP", std::nullopt);
    ASSERT_FALSE(XscreensaverRunning());
    EXPECT_EQ(InstallScreenSaver("/opt/kestova/Noctilux"), SaverInstallResult::Xscreensaver);
    const std::string settings = test::ReadBytes(home.file(".xscreensaver"));
    // The entry is the quoted path followed by --root and a literal backslash-n terminator. The
    // mode must be "one" so that only the selected program runs.
    EXPECT_NE(settings.find("\t\t'/opt/kestova/Noctilux' --root\t\\n"), std::string::npos);
    EXPECT_NE(settings.find("mode:\t\tone\n"), std::string::npos);
}

TEST(ScreenSaverHost, OnADesktopWithItsOwnSaverThereIsNoSlot)
{
    TempFolder home;
    ScopedEnv homeDir("HOME", home.path());
    ScopedEnv desktop("XDG_CURRENT_DESKTOP", std::string("GNOME"));
    // GNOME has a saver of its own, so nothing is installed and HOME stays without a settings
    // file.
    EXPECT_EQ(InstallScreenSaver("/opt/kestova/Noctilux"), SaverInstallResult::NoSlot);
    EXPECT_FALSE(std::filesystem::exists(home.file(".xscreensaver")));
}

// Runs a command in a process group of its own, so that it can be ended with all it started.
pid_t StartGroup(const std::vector<std::string>& command)
{
    // argv needs non-const char pointers, so the words are copied into strings that stay alive
    // until posix_spawnp has returned.
    std::vector<std::string> words = command;
    std::vector<char*> argv;
    for (std::string& word : words) {
        argv.push_back(word.data());
    }
    // exec-style argument arrays end with a null pointer.
    argv.push_back(nullptr);
    posix_spawnattr_t attributes;
    posix_spawnattr_init(&attributes);
    // With SETPGROUP and a group of 0, the child leads a new group whose id equals its pid.
    // EndGroup's kill(-pid) relies on that.
    posix_spawnattr_setflags(&attributes, POSIX_SPAWN_SETPGROUP);
    posix_spawnattr_setpgroup(&attributes, 0);
    pid_t pid = -1;
    // posix_spawnp looks argv[0] up on PATH, and any failure turns into a pid of -1.
    if (posix_spawnp(&pid, argv[0], nullptr, &attributes, argv.data(), environ) != 0) {
        pid = -1;
    }
    posix_spawnattr_destroy(&attributes);
    return pid;
}

void EndGroup(pid_t pid)
{
    // This also stops kill(-pid) from signalling the caller's own group (pid 0) or process 1 (pid
    // -1).
    if (pid <= 0) {
        return;
    }
    // SIGTERM reaches every process in the group. The wait then lasts until the leader is reaped
    // or the limit passes, and SIGKILL ends whatever is still left.
    kill(-pid, SIGTERM);
    SpinEventsUntil([pid] { return waitpid(pid, nullptr, WNOHANG) == pid; }, 5000);
    kill(-pid, SIGKILL);
    // Reaps the leader if the SIGTERM wait gave up, without blocking.
    waitpid(pid, nullptr, WNOHANG);
}

// The real xscreensaver reads the settings we write and runs our saver when it blanks. It
// refuses to run savers as root, so it runs as the user "nobody" with a home of its own.
TEST(ScreenSaverHost, TheRealXscreensaverRunsTheInstalledSaver)
{
    if (geteuid() != 0 || !XscreensaverInstalled() || RunCommand("command -v setpriv >/dev/null") != 0
        || !std::getenv("DISPLAY")) {
        GTEST_SKIP() << "needs root (to become another user), setpriv, xscreensaver and a display";
    }
    TempFolder home;
    std::filesystem::permissions(home.path(), std::filesystem::perms(0755));
    const std::string saver = home.file("my savers/Noctilux");
    const std::string marker = home.file("ran");
    std::filesystem::create_directories(home.file("my savers"));
    // The script records its arguments and then keeps running like a saver would. A marker holding
    // exactly "--root\n" shows the daemon ran it with that single argument.
    test::WriteBytes(saver, "#!/bin/sh\necho \"$*\" > " + ShellQuoted(marker) + "\nexec sleep 60\n");
    std::filesystem::permissions(saver, std::filesystem::perms(0755));
    // Started from the system's own list, which has disabled entries before ours.
    ASSERT_TRUE(InstallXscreensaverEntry(home.file(".xscreensaver"), "/etc/X11/app-defaults/XScreenSaver", saver));
    // The daemon runs as uid and gid 65534 and must be able to read and write everything under its
    // home.
    ASSERT_EQ(RunCommand("chown -R 65534:65534 " + ShellQuoted(home.path())), 0);

    // setpriv switches the real and effective ids and drops supplementary groups. env then sets
    // HOME before running the program.
    const std::vector<std::string> asNobody = {"setpriv", "--reuid=65534", "--regid=65534", "--clear-groups",
                                               "env", "HOME=" + home.path()};
    std::vector<std::string> daemon = asNobody;
    daemon.insert(daemon.end(), {"xscreensaver", "--no-splash"});
    // Its own group lets EndGroup end the daemon together with the saver it starts.
    const pid_t xscreensaver = StartGroup(daemon);
    ASSERT_GT(xscreensaver, 0);
    // Activation is only tried once the daemon can be seen running.
    const bool running = SpinEventsUntil([] { return XscreensaverRunning(); });
    bool ran = false;
    if (running) {
        std::vector<std::string> activate = asNobody;
        activate.insert(activate.end(), {"xscreensaver-command", "-activate"});
        const pid_t command = StartGroup(activate);
        // xscreensaver-command is waited for before the marker is polled.
        waitpid(command, nullptr, 0);
        ran = SpinEventsUntil([&] { return test::ReadBytes(marker) == "--root\n"; });
    }
    // The group is ended before the expectations are checked, so the daemon and the saver do not
    // outlive the test.
    EndGroup(xscreensaver);
    EXPECT_TRUE(running);
    EXPECT_TRUE(ran) << test::ReadBytes(marker);
}

} // namespace
} // namespace palvina
