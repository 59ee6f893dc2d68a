/*
 * Checks the autostart desktop entry: how a program path is quoted and escaped for the Exec key,
 * which folder the entry goes to, and how writing, disabling and reading back settle between a
 * system folder taken from XDG_CONFIG_DIRS and the user's folder under XDG_CONFIG_HOME. It also
 * checks that the desktop's own tools accept the entry. The AutoStartEntry fixture points both
 * variables at fresh temporary folders for each test, and tests that need a blocked or missing
 * folder set a variable again inside the test body. AutoStartOn builds on that fixture to plant
 * ready-made entries in either folder.
 */
#include "files/DesktopEntryExec.h"
#include "shell/AutoStart.h"

#include "files/TempFolder.h"
#include "fixtures/DesktopTestSupport.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include <unistd.h>

namespace palvina {
namespace {

using test::RunCommand;
using test::ScopedEnv;
using test::ShellQuoted;
using test::TempFolder;

// One program path and the exact Exec value expected for it.
struct ExecCase {
    const char* path;
    const char* exec;
};

class ExecValues : public testing::TestWithParam<ExecCase> {};

TEST_P(ExecValues, QuoteReservedCharactersAndEscapeBothLevels)
{
    EXPECT_EQ(DesktopEntryExec(GetParam().path), GetParam().exec);
}

// A space, apostrophe or parenthesis only wraps the path in double quotes. A double quote, dollar
// sign or backtick gets one backslash inside the quotes, and that backslash is doubled for the
// file's own string escaping, so a"b becomes a\\"b; a backslash is escaped on both levels and ends
// as four. A percent sign is doubled whether quoted or not, tab and newline become \t and \n
// inside quotes, and non-ASCII letters and '=' stay bare.
INSTANTIATE_TEST_SUITE_P(
    AutoStart, ExecValues,
    testing::Values(ExecCase{"/opt/kestova/Palvina", "/opt/kestova/Palvina"},
                    ExecCase{"/opt/桌面/Palvina", "/opt/桌面/Palvina"},
                    ExecCase{"/opt/my apps/Palvina", "\"/opt/my apps/Palvina\""},
                    ExecCase{"/opt/a\"b/Palvina", R"("/opt/a\\"b/Palvina")"},
                    ExecCase{"/opt/$HOME/Palvina", R"("/opt/\\$HOME/Palvina")"},
                    ExecCase{"/opt/a`b/Palvina", R"("/opt/a\\`b/Palvina")"},
                    ExecCase{"/opt/back\\slash/Palvina", R"("/opt/back\\\\slash/Palvina")"},
                    ExecCase{"/opt/it's/Palvina", "\"/opt/it's/Palvina\""},
                    ExecCase{"/opt/(x86)/Palvina", "\"/opt/(x86)/Palvina\""},
                    ExecCase{"/opt/100%/Palvina", "/opt/100%%/Palvina"},
                    ExecCase{"/opt/50% off/Palvina", "\"/opt/50%% off/Palvina\""},
                    ExecCase{"/opt/tab\there/Palvina", R"("/opt/tab\there/Palvina")"},
                    ExecCase{"/opt/line\nbreak/Palvina", R"("/opt/line\nbreak/Palvina")"},
                    ExecCase{"/opt/a=b/Palvina", "/opt/a=b/Palvina"}));

class AutoStartEntry : public testing::Test {
protected:
    // config_.path() ends with a separator, so the subfolder and name are appended directly.
    std::string entryPath() const { return config_.path() + "autostart/kestova.desktop"; }

    // Lists every file in the system autostart folder to catch leftovers beside the entry;
    // directory_iterator throws if the folder does not exist, so it is called only after a write
    // has made it.
    std::vector<std::string> autostartFiles() const
    {
        std::vector<std::string> names;
        for (const auto& entry : std::filesystem::directory_iterator(config_.path() + "autostart")) {
            names.push_back(entry.path().filename().string());
        }
        return names;
    }

    std::string userEntryPath() const { return home_.path() + "autostart/kestova.desktop"; }

    TempFolder config_;
    TempFolder home_;
    // config_ and home_ are declared first and therefore built first, so their paths exist when
    // these variables are set; the fixture's folder is listed ahead of /etc/xdg, so it is the one
    // written.
    ScopedEnv configDirs_{"XDG_CONFIG_DIRS", config_.path() + ":/etc/xdg"};
    ScopedEnv configHome_{"XDG_CONFIG_HOME", home_.path()};
};

TEST_F(AutoStartEntry, IsWrittenInTheFirstConfigFolderForTheRunningProgram)
{
    EnableAutoStart();
    const std::string text = test::ReadBytes(entryPath());
    const std::string program = RunningProgramPath();
    // EnableAutoStart writes the entry for the running test binary, so the Exec value is this
    // executable's path.
    EXPECT_TRUE(program.ends_with("/shell_tests")) << program;
    EXPECT_EQ(text, "[Desktop Entry]\nType=Application\nName=Kestova桌面\nExec=" + DesktopEntryExec(program)
                        + "\nTerminal=false\nX-GNOME-Autostart-enabled=true\n");
}

TEST_F(AutoStartEntry, WrittenTwiceIsOneEntryWithTheSameContent)
{
    WriteAutoStartEntry("/opt/kestova/Palvina");
    const std::string first = test::ReadBytes(entryPath());
    // Writing again replaces the entry with identical bytes and leaves no second or temporary file
    // beside it.
    WriteAutoStartEntry("/opt/kestova/Palvina");
    EXPECT_EQ(test::ReadBytes(entryPath()), first);
    EXPECT_EQ(autostartFiles(), std::vector<std::string>{"kestova.desktop"});
}

TEST_F(AutoStartEntry, DisableRemovesItAndDoesNothingWithoutOne)
{
    WriteAutoStartEntry("/opt/kestova/Palvina");
    DisableAutoStart();
    EXPECT_FALSE(std::filesystem::exists(entryPath()));
    DisableAutoStart();
    EXPECT_FALSE(std::filesystem::exists(entryPath()));
    EXPECT_TRUE(autostartFiles().empty());
}

TEST_F(AutoStartEntry, ASystemFolderThatCannotBeWrittenGivesTheUsersEntry)
{
    // A file stands where the folder would be made.
    test::WriteBytes(config_.file("blocked"), "");
    // Declared after the fixture's variable, this one overrides it for the rest of the test; a
    // regular file where the autostart folder would go makes the system write fail.
    ScopedEnv blocked("XDG_CONFIG_DIRS", config_.file("blocked"));
    EXPECT_NO_THROW(WriteAutoStartEntry("/opt/kestova/Palvina"));
    // The failed system write falls back to the user's folder, and on and off then follow that
    // entry alone.
    EXPECT_EQ(test::ReadBytes(userEntryPath()), AutoStartEntryText("/opt/kestova/Palvina"));
    EXPECT_TRUE(IsAutoStartOn());
    EXPECT_NO_THROW(DisableAutoStart());
    EXPECT_FALSE(std::filesystem::exists(userEntryPath()));
    EXPECT_FALSE(IsAutoStartOn());
    EXPECT_EQ(test::ReadBytes(config_.file("blocked")), "");
}

TEST_F(AutoStartEntry, TheUsersEntryIsWrittenIntoAConfigFolderNotYetMade)
{
    test::WriteBytes(config_.file("blocked"), "");
    ScopedEnv blocked("XDG_CONFIG_DIRS", config_.file("blocked"));
    // The config home is two levels that do not exist yet; the write must make all of them.
    ScopedEnv newHome("XDG_CONFIG_HOME", home_.path() + "new/config");
    WriteAutoStartEntry("/opt/kestova/Palvina");
    EXPECT_EQ(test::ReadBytes(home_.path() + "new/config/autostart/kestova.desktop"),
              AutoStartEntryText("/opt/kestova/Palvina"));
}

TEST_F(AutoStartEntry, NeitherFolderWritableIsSwallowed)
{
    test::WriteBytes(config_.file("blocked"), "");
    ScopedEnv blocked("XDG_CONFIG_DIRS", config_.file("blocked"));
    // Both folders point at the same regular file, so neither writing nor removing can succeed,
    // and neither may throw.
    ScopedEnv blockedHome("XDG_CONFIG_HOME", config_.file("blocked"));
    EXPECT_NO_THROW(EnableAutoStart());
    EXPECT_NO_THROW(DisableAutoStart());
    EXPECT_FALSE(IsAutoStartOn());
    EXPECT_EQ(test::ReadBytes(config_.file("blocked")), "");
}

TEST_F(AutoStartEntry, ASystemWideEntryReplacesTheUsersOwn)
{
    std::filesystem::create_directories(home_.path() + "autostart");
    // A user entry that hides the program would outweigh the system entry, so writing the system
    // entry has to remove it.
    test::WriteBytes(userEntryPath(), "[Desktop Entry]\nType=Application\nName=Kestova桌面\nHidden=true\n");
    WriteAutoStartEntry("/opt/kestova/Palvina");
    EXPECT_TRUE(std::filesystem::exists(entryPath()));
    EXPECT_FALSE(std::filesystem::exists(userEntryPath()));
    EXPECT_TRUE(IsAutoStartOn());
}

// An entry the user may not remove (an administrator's) is turned off for this user alone.
TEST_F(AutoStartEntry, DisableHidesASystemEntryItMayNotRemove)
{
    // Root ignores folder permissions, so the removal this test needs to fail would succeed.
    if (geteuid() == 0) {
        GTEST_SKIP() << "root may remove any entry";
    }
    WriteAutoStartEntry("/opt/kestova/Palvina");
    // A read-only folder keeps its files from being unlinked, so disabling cannot remove the
    // system entry and must write a hiding user entry instead.
    std::filesystem::permissions(config_.path() + "autostart", std::filesystem::perms(0555));
    DisableAutoStart();
    // Write permission comes back before the checks so the folder can be deleted again after the
    // test.
    std::filesystem::permissions(config_.path() + "autostart", std::filesystem::perms(0755));
    EXPECT_TRUE(std::filesystem::exists(entryPath()));
    EXPECT_NE(test::ReadBytes(userEntryPath()).find("\nHidden=true\n"), std::string::npos);
    EXPECT_FALSE(IsAutoStartOn());
}

// State of one planted entry: absent, enabled, or carrying Hidden=true.
enum class Entry { None, On, Hidden };

struct OnCase {
    const char* name;
    Entry system;
    Entry user;
    bool on;
};

class AutoStartOn : public AutoStartEntry, public testing::WithParamInterface<OnCase> {
protected:
    // Lines end in CR LF, so reading must accept them; None writes nothing and leaves the folder
    // unmade.
    static void Put(const std::string& folder, Entry entry)
    {
        if (entry == Entry::None) {
            return;
        }
        std::filesystem::create_directories(folder + "autostart");
        test::WriteBytes(folder + "autostart/kestova.desktop",
                         "[Desktop Entry]\r\nType=Application\r\nName=Kestova桌面\r\nExec=/opt/kestova/Palvina\r\n"
                             + std::string(entry == Entry::Hidden ? "Hidden=true\r\n" : ""));
    }
};

TEST_P(AutoStartOn, TheUsersEntryDecidesElseTheSystems)
{
    Put(config_.path(), GetParam().system);
    Put(home_.path(), GetParam().user);
    EXPECT_EQ(IsAutoStartOn(), GetParam().on);
}

// A user entry, when present, decides alone against the system entry in either state; without one
// the system entry decides, and with neither the program does not start.
INSTANTIATE_TEST_SUITE_P(
    AutoStart, AutoStartOn,
    testing::Values(OnCase{"NoEntry", Entry::None, Entry::None, false},
                    OnCase{"SystemOnly", Entry::On, Entry::None, true},
                    OnCase{"SystemHidden", Entry::Hidden, Entry::None, false},
                    OnCase{"UserOnly", Entry::None, Entry::On, true},
                    OnCase{"UserHidesSystem", Entry::On, Entry::Hidden, false},
                    OnCase{"UserOverHiddenSystem", Entry::Hidden, Entry::On, true}),
    [](const testing::TestParamInfo<OnCase>& info) { return std::string(info.param.name); });

// The desktop's own tools read the entry back: the validator accepts it, and launching it
// runs the program under its exact path, however awkward the path. ('%' is left out: GLib
// looks for the program under the doubled "%%" before launching it correctly.)
TEST_F(AutoStartEntry, IsAcceptedAndLaunchedByTheDesktopsTools)
{
    if (RunCommand("command -v desktop-file-validate >/dev/null && command -v gio >/dev/null") != 0) {
        GTEST_SKIP() << "desktop-file-validate or gio not installed";
    }
    TempFolder programs;
    const std::string marker = programs.file("launched");
    // The path holds a space, non-ASCII text, $, double and single quotes, backticks, a backslash
    // and parentheses, so every escaping rule is exercised at once.
    const std::string program = programs.file("my apps/桌面 $HOME \"q\" it's `x` back\\slash (x)/Palvina");
    std::filesystem::create_directories(std::filesystem::path(program).parent_path());
    // The script records $0, the path it was started under, so the marker shows exactly what the
    // launcher ran.
    test::WriteBytes(program, "#!/bin/sh\nprintf '%s' \"$0\" > " + ShellQuoted(marker) + "\n");
    std::filesystem::permissions(program, std::filesystem::perms(0755));

    WriteAutoStartEntry(program);
    EXPECT_EQ(RunCommand("desktop-file-validate " + ShellQuoted(entryPath()) + " > " + ShellQuoted(config_.file("report"))), 0)
        << test::ReadBytes(config_.file("report"));
    // Besides the exit status, the report itself must mention no error.
    EXPECT_EQ(test::ReadBytes(config_.file("report")).find("error"), std::string::npos)
        << test::ReadBytes(config_.file("report"));

    ASSERT_EQ(RunCommand("gio launch " + ShellQuoted(entryPath())), 0);
    // The marker may exist before printf has filled it, so events are served until it holds text.
    ASSERT_TRUE(test::SpinEventsUntil([&] { return std::filesystem::exists(marker) && !test::ReadBytes(marker).empty(); }));
    EXPECT_EQ(test::ReadBytes(marker), program);
}

struct FolderCase {
    std::optional<std::string> configDirs;
    const char* folder;
};

class AutoStartFolders : public testing::TestWithParam<FolderCase> {};

TEST_P(AutoStartFolders, AreTheFirstAbsoluteConfigFolderOrTheDefault)
{
    ScopedEnv configDirs("XDG_CONFIG_DIRS", GetParam().configDirs);
    EXPECT_EQ(AutoStartFolder(), GetParam().folder);
}

// An unset or empty variable gives /etc/xdg. Empty and relative entries are skipped for the first
// absolute one, and a trailing separator is not doubled: relative:/usr/local/etc/xdg/ gives
// /usr/local/etc/xdg/autostart/.
INSTANTIATE_TEST_SUITE_P(
    AutoStart, AutoStartFolders,
    testing::Values(FolderCase{std::nullopt, "/etc/xdg/autostart/"},
                    FolderCase{std::string(""), "/etc/xdg/autostart/"},
                    FolderCase{std::string("/etc/xdg/xdg-mate:/etc/xdg"), "/etc/xdg/xdg-mate/autostart/"},
                    FolderCase{std::string("relative:/usr/local/etc/xdg/"), "/usr/local/etc/xdg/autostart/"},
                    FolderCase{std::string("::/opt/conf"), "/opt/conf/autostart/"}));

struct UserFolderCase {
    const char* name;
    std::optional<std::string> configHome;
    std::optional<std::string> home;
    const char* folder;
};

class UserAutoStartFolders : public testing::TestWithParam<UserFolderCase> {};

TEST_P(UserAutoStartFolders, AreTheConfigHomeOrTheHomesConfig)
{
    ScopedEnv configHome("XDG_CONFIG_HOME", GetParam().configHome);
    ScopedEnv home("HOME", GetParam().home);
    EXPECT_EQ(UserAutoStartFolder(), GetParam().folder);
}

// An absolute XDG_CONFIG_HOME wins, and a relative one is ignored like an unset one in favour of
// HOME's .config. With neither variable the folder is the empty string.
INSTANTIATE_TEST_SUITE_P(
    AutoStart, UserAutoStartFolders,
    testing::Values(UserFolderCase{"ConfigHome", std::string("/c/u/"), std::string("/home/u"), "/c/u/autostart/"},
                    UserFolderCase{"RelativeConfigHome", std::string("c"), std::string("/home/u"),
                                   "/home/u/.config/autostart/"},
                    UserFolderCase{"HomeOnly", std::nullopt, std::string("/home/u"), "/home/u/.config/autostart/"},
                    UserFolderCase{"Neither", std::nullopt, std::nullopt, ""}),
    [](const testing::TestParamInfo<UserFolderCase>& info) { return std::string(info.param.name); });

} // namespace
} // namespace palvina
