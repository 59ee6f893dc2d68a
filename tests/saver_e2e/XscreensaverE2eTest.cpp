/*
 * Runs a real xscreensaver daemon against the saver program. It builds a saver channel with two
 * one-colour pictures and writes an .xscreensaver settings file that names that program with
 * --root. The daemon and xscreensaver-command both run under setpriv as uid and gid 65534. After
 * activation the test samples an 8x8 square at the screen centre until the first picture's colour
 * shows, then the second's. Finally it ends the daemon's process group.
 */
#include "SaverProcess.h"
#include "XScreen.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <unistd.h>

namespace palvina::e2e {
namespace {

bool OnPath(const std::string& program)
{
    // True only when sh exits with status 0, that is when the shell's command -v finds the
    // program.
    return RunCommand({"sh", "-c", "command -v " + program + " >/dev/null"}) == 0;
}

// The real xscreensaver runs the saver program from its settings, as it does on a desktop. It
// refuses to run savers as root, so it runs as the user "nobody" with a home of its own.
TEST(SaverE2eXscreensaver, RunsTheInstalledSaverWhenItBlanks)
{
    XScreen screen;
    // The checks short-circuit in order, so the display is opened only when running as root, and
    // the path lookups run only once it has opened.
    if (geteuid() != 0 || !screen.open() || !OnPath("xscreensaver") || !OnPath("setpriv")) {
        GTEST_SKIP() << "needs root (to become another user), setpriv, xscreensaver and a display";
    }
    namespace fs = std::filesystem;
    SaverFolder folder;
    // The two colours are the ones the checks at the end wait for, in this order.
    folder.writeChannel({{"red.bmp", 0xFF0000}, {"green.bmp", 0x00FF00}}, {"I_ComImagesize=1", "I_EdtTime=1"});
    test::TempFolder home;
    for (const std::string& path : {folder.path(), home.path()}) {
        // Mode 0755 lets the saver, running as uid 65534, enter and read both folders.
        fs::permissions(path, fs::perms(0755));
    }
    // The settings name a single saver: mode one with selected 0 picks the only programs entry,
    // and lock, fading and the splash are off so the saver draws at once.
    test::WriteBytes(home.file(".xscreensaver"), "mode:\t\tone\nselected:\t0\nlock:\t\tFalse\nfade:\t\tFalse\n"
                                                 "unfade:\t\tFalse\nsplash:\t\tFalse\nprograms:\t\\\n\t\t'"
                                                     + folder.program() + "' --root\t\\n\n");
    ASSERT_EQ(RunCommand({"chown", "-R", "65534:65534", home.path()}), 0);
    ASSERT_EQ(RunCommand({"chmod", "-R", "a+rX", folder.path()}), 0);

    const std::vector<std::string> asNobody{"setpriv", "--reuid=65534", "--regid=65534", "--clear-groups",
                                            "env",     "HOME=" + home.path()};
    std::vector<std::string> daemon = asNobody;
    daemon.insert(daemon.end(), {"xscreensaver", "--no-splash"});
    Process xscreensaver(daemon, {}, home.file("xscreensaver.log"));
    std::vector<std::string> activate = asNobody;
    activate.insert(activate.end(), {"xscreensaver-command", "-activate"});
    // Retrying -activate until the daemon accepts it also serves as the wait for the daemon to
    // start.
    ASSERT_TRUE(WaitUntil([&] { return RunCommand(activate) == 0; })) << "xscreensaver did not answer";

    const QRect centre(screen.width() / 2, screen.height() / 2, 8, 8);
    EXPECT_TRUE(WaitUntil([&] { return screen.filledWith(centre, 0xFF0000); }))
        << "the saver's first picture never showed";
    EXPECT_TRUE(WaitUntil([&] { return screen.filledWith(centre, 0x00FF00); })) << "the show did not go on";
    xscreensaver.endGroup();
}

} // namespace
} // namespace palvina::e2e
