/*
 * Checks how xscreensaver's settings text is edited so that the player's saver becomes the single
 * selected program. XscreensaverHackLine builds the list entry for a path. EditXscreensaverConfig
 * rewrites a settings text around that entry. XscreensaverProgramsFromDefaults lifts the programs
 * resource out of the system defaults file. InstallXscreensaverEntry reads the user's file, or
 * starts from the defaults' list when that file is missing. It then edits the text and writes it
 * back, returning false when it cannot.
 */
#include "platform/saverhosts/XscreensaverConfig.h"

#include "files/TempFolder.h"
#include "fixtures/DesktopTestSupport.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <ostream>
#include <string>

namespace palvina {
namespace {

using test::ReadBytes;
using test::TempFolder;
using test::WriteBytes;

// Built once during static initialisation; every edit case and file test expects this exact entry.
const std::string kHack = XscreensaverHackLine("/opt/kestova/Noctilux");

struct EditCase {
    const char* name;
    std::string before;
    std::string after;
};

void PrintTo(const EditCase& edit, std::ostream* out)
{
    *out << edit.name;
}

// Each case compares the complete output text, so spacing counts. Kept lines are re-indented to
// two tabs, with one tab before the backslash-n terminator. A disabled line keeps its leading '-'
// after the new indent. When there is no programs list, mode, selected and a new list are appended
// at the end.
class XscreensaverEdits : public testing::TestWithParam<EditCase> {};

// selected is the entry's zero-based index. If the list already holds an entry whose last path
// component is the saver's file name, that entry is replaced in place and enabled. This holds even
// if it was disabled or lived in another folder; with maze at 0, for example, selected becomes 1.
// Otherwise the entry is appended, so four existing programs give selected 4.
TEST_P(XscreensaverEdits, MakeOurSaverTheOneSelected)
{
    EXPECT_EQ(EditXscreensaverConfig(GetParam().before, kHack), GetParam().after);
}

// Further rules these cases fix. A second matching entry is dropped, and the first keeps its
// place. Names that only start with the saver's name, or add a suffix to it, are left alone. mode
// and selected lines found after the list are rewritten where they stand, while missing ones are
// inserted just before the list. Of two lists only the last is edited.
INSTANTIATE_TEST_SUITE_P(
    XscreensaverConfig, XscreensaverEdits,
    testing::Values(
        EditCase{"NoFile", "",
                 "mode:\t\tone\nselected:\t0\nprograms:\t\\\n\t\t'/opt/kestova/Noctilux' --root\t\\n\n"},
        EditCase{"NoProgramsList", "timeout:\t0:10:00\nlock:\t\tFalse\n",
                 "timeout:\t0:10:00\nlock:\t\tFalse\n"
                 "mode:\t\tone\nselected:\t0\nprograms:\t\\\n\t\t'/opt/kestova/Noctilux' --root\t\\n\n"},
        EditCase{"EmptyProgramsList", "mode:\t\trandom\nprograms:\n",
                 "mode:\t\tone\nselected:\t0\nprograms:\t\\\n\t\t'/opt/kestova/Noctilux' --root\t\\n\n"},
        EditCase{"ListContinuedOverLines",
                 "# XScreenSaver Preferences File\n"
                 "timeout:\t0:10:00\n"
                 "mode:\t\trandom\n"
                 "selected:\t-1\n"
                 "\n"
                 "programs:\t\t\t\t\t\t\t      \\\n"
                 "\t\t\t\tmaze --root\t\t\t\t    \\n\\\n"
                 "- GL: \t\t\t\tsuperquadrics --root\t\t\t    \\n\\\n"
                 "\t\t\t\t\"Qix (solid)\"\tqix -root -solid\t    \\n\\\n"
                 "-\t\t\t\tpyro --root\t\t\t\t    \\n\n"
                 "\n"
                 "pointerHysteresis:\t10\n",
                 "# XScreenSaver Preferences File\n"
                 "timeout:\t0:10:00\n"
                 "mode:\t\tone\n"
                 "selected:\t4\n"
                 "\n"
                 "programs:\t\\\n"
                 "\t\tmaze --root\t\\n\\\n"
                 "\t\t- GL: \t\t\t\tsuperquadrics --root\t\\n\\\n"
                 "\t\t\"Qix (solid)\"\tqix -root -solid\t\\n\\\n"
                 "\t\t-\t\t\t\tpyro --root\t\\n\\\n"
                 "\t\t'/opt/kestova/Noctilux' --root\t\\n\n"
                 "\n"
                 "pointerHysteresis:\t10\n"},
        EditCase{"OursAlreadyThereIsReplacedInPlace",
                 "mode:\t\tone\nselected:\t0\nprograms:\t\\\n"
                 "\t\tmaze --root\t\\n\\\n"
                 "\t\t'/opt/kestova/Noctilux' --root\t\\n\\\n"
                 "\t\tqix --root\t\\n\n",
                 "mode:\t\tone\nselected:\t1\nprograms:\t\\\n"
                 "\t\tmaze --root\t\\n\\\n"
                 "\t\t'/opt/kestova/Noctilux' --root\t\\n\\\n"
                 "\t\tqix --root\t\\n\n"},
        EditCase{"OursDisabledFromAnotherFolder",
                 "programs:\t\\\n"
                 "\t\tmaze --root\t\\n\\\n"
                 "-\t\t\"Old\" /old/place/Noctilux -root\t\\n\\\n"
                 "\t\tqix --root\t\\n\n",
                 "mode:\t\tone\nselected:\t1\nprograms:\t\\\n"
                 "\t\tmaze --root\t\\n\\\n"
                 "\t\t'/opt/kestova/Noctilux' --root\t\\n\\\n"
                 "\t\tqix --root\t\\n\n"},
        EditCase{"OursTwiceIsKeptOnce",
                 "programs:\t\\\n"
                 "\t\t/opt/kestova/Noctilux --root\t\\n\\\n"
                 "\t\tmaze --root\t\\n\\\n"
                 "- GL:\t\t'/usr/lib/kestova/Noctilux' -root\t\\n\n",
                 "mode:\t\tone\nselected:\t0\nprograms:\t\\\n"
                 "\t\t'/opt/kestova/Noctilux' --root\t\\n\\\n"
                 "\t\tmaze --root\t\\n\n"},
        EditCase{"KeysAfterTheListAreEditedWhereTheyAre",
                 "programs:\t\\\n\t\tmaze --root\t\\n\n"
                 "mode:blank\n"
                 "lock:\t\tFalse\n",
                 "selected:\t1\nprograms:\t\\\n"
                 "\t\tmaze --root\t\\n\\\n"
                 "\t\t'/opt/kestova/Noctilux' --root\t\\n\n"
                 "mode:\t\tone\n"
                 "lock:\t\tFalse\n"},
        EditCase{"OfTwoListsTheLastIsEditedAndTheFirstKept",
                 "programs:\t\\\n\t\tmaze --root\t\\n\n"
                 "timeout:\t0:10:00\n"
                 "programs:\t\\\n\t\tqix --root\t\\n\\\n\t\t/old/Noctilux --root\t\\n\n",
                 "programs:\t\\\n\t\tmaze --root\t\\n\n"
                 "timeout:\t0:10:00\n"
                 "mode:\t\tone\nselected:\t1\nprograms:\t\\\n"
                 "\t\tqix --root\t\\n\\\n"
                 "\t\t'/opt/kestova/Noctilux' --root\t\\n\n"},
        EditCase{"SimilarNamesAreNotOurs",
                 "programs:\t\\\n\t\tNoctiluxClock --root\t\\n\\\n\t\t/opt/Noctilux.old --root\t\\n\n",
                 "mode:\t\tone\nselected:\t2\nprograms:\t\\\n"
                 "\t\tNoctiluxClock --root\t\\n\\\n"
                 "\t\t/opt/Noctilux.old --root\t\\n\\\n"
                 "\t\t'/opt/kestova/Noctilux' --root\t\\n\n"}),
    [](const testing::TestParamInfo<EditCase>& info) { return std::string(info.param.name); });

TEST(XscreensaverConfig, ABackslashInThePathIsEscapedInTheListAndRecognisedAgain)
{
    // The backslash is doubled inside the single quotes. Editing the result again must find the
    // escaped entry and change nothing.
    const std::string hack = XscreensaverHackLine("/opt/back\\slash/Noctilux");
    const std::string once = EditXscreensaverConfig("", hack);
    EXPECT_EQ(once, "mode:\t\tone\nselected:\t0\nprograms:\t\\\n\t\t'/opt/back\\\\slash/Noctilux' --root\t\\n\n");
    EXPECT_EQ(EditXscreensaverConfig(once, hack), once);
}

class HackLines : public testing::TestWithParam<std::string> {};

// set -- lets the shell split the line as xscreensaver's command would be split. Exactly two words
// must come out: the path byte for byte, then --root.
TEST_P(HackLines, RunTheSaverUnderItsExactPathWithRoot)
{
    // The shell splits the line into the path and "--root".
    const std::string command =
        "set -- " + XscreensaverHackLine(GetParam()) + "; [ $# -eq 2 ] && [ \"$2\" = --root ] && printf '%s' \"$1\"";
    TempFolder folder;
    ASSERT_EQ(test::RunCommand(command + " > " + test::ShellQuoted(folder.file("out"))), 0);
    EXPECT_EQ(ReadBytes(folder.file("out")), GetParam());
}

// The paths cover a space, non-ASCII text, a single quote, and $, backquote, double quote and
// backslash, none of which may be expanded.
INSTANTIATE_TEST_SUITE_P(XscreensaverConfig, HackLines,
                         testing::Values("/opt/kestova/Noctilux", "/opt/my apps/桌面/Noctilux",
                                         "/opt/it's/Noctilux", "/opt/$HOME \"x\" `y` \\z/Noctilux"));

TEST(XscreensaverConfig, TheSystemDefaultsListBecomesAProgramsKey)
{
    const std::string defaults = "! comment\n*mode:\t\t\trandom\n*programs:\t\t\\\n\t\tmaze --root\t\\n\\\n"
                                 "-\t\tpyro --root\t\\n\n*nice:\t10\n";
    // Only the *programs resource is kept, minus its leading '*', with its continuation lines as
    // they were. Comments and other resources are dropped. When there is no programs resource the
    // result is empty.
    EXPECT_EQ(XscreensaverProgramsFromDefaults(defaults),
              "programs:\t\t\\\n\t\tmaze --root\t\\n\\\n-\t\tpyro --root\t\\n\n");
    EXPECT_EQ(XscreensaverProgramsFromDefaults("*mode: random\n"), "");
}

TEST(XscreensaverConfig, AMissingSettingsFileStartsFromTheSystemList)
{
    TempFolder folder;
    // The system list holds two programs, the second disabled, so the appended entry gets index 2.
    WriteBytes(folder.file("XScreenSaver"), "*programs:\t\\\n\t\tmaze --root\t\\n\\\n-\t\tpyro --root\t\\n\n");
    ASSERT_TRUE(InstallXscreensaverEntry(folder.file(".xscreensaver"), folder.file("XScreenSaver"),
                                         "/opt/kestova/Noctilux"));
    EXPECT_EQ(ReadBytes(folder.file(".xscreensaver")),
              "mode:\t\tone\nselected:\t2\nprograms:\t\\\n\t\tmaze --root\t\\n\\\n\t\t-\t\tpyro --root\t\\n\\\n"
              "\t\t'/opt/kestova/Noctilux' --root\t\\n\n");

    // Without system defaults the list holds our saver alone.
    ASSERT_TRUE(InstallXscreensaverEntry(folder.file("other"), folder.file("missing"), "/opt/kestova/Noctilux"));
    // A missing defaults file is the same as editing an empty text.
    EXPECT_EQ(ReadBytes(folder.file("other")), EditXscreensaverConfig("", kHack));
}

TEST(XscreensaverConfig, AnExistingSettingsFileKeepsItsOtherLines)
{
    TempFolder folder;
    WriteBytes(folder.file(".xscreensaver"), "timeout:\t0:05:00\nprograms:\t\\\n\t\tmaze --root\t\\n\n");
    ASSERT_TRUE(InstallXscreensaverEntry(folder.file(".xscreensaver"), folder.file("XScreenSaver"),
                                         "/opt/kestova/Noctilux"));
    // The timeout line is kept first, mode and selected are inserted before the list, and maze at
    // index 0 makes the entry index 1.
    EXPECT_EQ(ReadBytes(folder.file(".xscreensaver")),
              "timeout:\t0:05:00\nmode:\t\tone\nselected:\t1\nprograms:\t\\\n\t\tmaze --root\t\\n\\\n"
              "\t\t'/opt/kestova/Noctilux' --root\t\\n\n");
}

TEST(XscreensaverConfig, APathWithALineBreakOrAnUnwritableFileFails)
{
    TempFolder folder;
    // A path holding a line break is refused before anything is written.
    EXPECT_FALSE(InstallXscreensaverEntry(folder.file(".xscreensaver"), "", "/opt/line\nbreak/Noctilux"));
    EXPECT_FALSE(std::filesystem::exists(folder.file(".xscreensaver")));
    // The parent folder does not exist, so the write fails and false is returned.
    EXPECT_FALSE(InstallXscreensaverEntry(folder.file("missing/.xscreensaver"), "", "/opt/kestova/Noctilux"));
}

} // namespace
} // namespace palvina
