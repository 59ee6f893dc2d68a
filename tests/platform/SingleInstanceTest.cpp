/*
 * Checks that AcquireSingleInstance lets only one process at a time hold a named lock file. The
 * lock file lies in XDG_RUNTIME_DIR, or in /tmp when that is unset. The second processes are this
 * test binary started again in the "hold-lock" role; each prints whether it got the lock, so the
 * parent can read the answer as a line. Holders are ended with SIGKILL to show that the lock
 * lapses with the process, even without cleanup. Further cases cover the file's 0600 mode, the
 * "-0" file taken when another user owns the plain one, names with slashes, and a folder where no
 * lock can be made.
 */
#include "platform/SingleInstance.h"

#include "files/TempFolder.h"
#include "fixtures/DesktopTestSupport.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <signal.h>
#include <string>
#include <sys/stat.h>
#include <unistd.h>

namespace palvina {
namespace {

using test::ChildProcess;
using test::ScopedEnv;
using test::TempFolder;

// A second process: claims the name from PALVINA_TEST_LOCK_NAME, says "held" or "busy", and
// when it holds the name, keeps it until it is killed.
int HoldLockRole(std::unique_ptr<QApplication>&)
{
    const bool held = AcquireSingleInstance(std::getenv("PALVINA_TEST_LOCK_NAME"));
    // The parent reads this line through a pipe while the child keeps running, and output to a
    // pipe is fully buffered. Without the flush, "held" would stay in the buffer while the child
    // sleeps in pause.
    std::printf("%s\n", held ? "held" : "busy");
    std::fflush(stdout);
    // pause returns after any handled signal, so it loops. SIGKILL ends the process here, so the
    // lock is only ever dropped by the process dying. A "busy" child returns 0 at once, which the
    // tests check through WaitChild.
    while (held) {
        pause();
    }
    return 0;
}
// Registered under "hold-lock", the role name that StartChild is given below.
const test::ChildRole holdLockRole("hold-lock", HoldLockRole);

// Ends a holder that is still there when a test stops early.
struct KillOnExit {
    // A reference, so the destructor acts on the same ChildProcess the test starts and waits on.
    ChildProcess& child;
    ~KillOnExit()
    {
        // Skips a child that has no pid above zero.
        if (child.pid > 0) {
            kill(child.pid, SIGKILL);
            test::WaitChild(child);
        }
    }
};

ChildProcess StartHolder(const std::string& runtimeFolder, const std::string& name)
{
    // The child gets the test's runtime folder, so both sides look at the same lock file.
    return test::StartChild("hold-lock", {"XDG_RUNTIME_DIR=" + runtimeFolder, "PALVINA_TEST_LOCK_NAME=" + name});
}

TEST(SingleInstance, ASecondProcessIsRefusedUntilTheHolderDiesEvenKilled)
{
    TempFolder runtime;
    // Points this process at the same folder, so its own AcquireSingleInstance calls compete with
    // the children.
    ScopedEnv runtimeDir("XDG_RUNTIME_DIR", runtime.path());

    ChildProcess holder = StartHolder(runtime.path(), kPlayerInstanceName);
    KillOnExit cleanup{holder};
    // Reading the line also waits until the holder really has the lock, before anyone else tries.
    ASSERT_EQ(test::ReadChildLine(holder), "held");
    EXPECT_TRUE(std::filesystem::exists(runtime.path() + kPlayerInstanceName + ".lock"));

    ChildProcess second = StartHolder(runtime.path(), kPlayerInstanceName);
    EXPECT_EQ(test::ReadChildLine(second), "busy");
    EXPECT_EQ(test::WaitChild(second), 0);
    // The test process is refused just like a child.
    EXPECT_FALSE(AcquireSingleInstance(kPlayerInstanceName));

    kill(holder.pid, SIGKILL);
    // The expected status is 128 plus the signal number, 137 for SIGKILL.
    EXPECT_EQ(test::WaitChild(holder), 128 + SIGKILL);
    // The dead holder's lock file is still there, yet it no longer blocks anyone.
    EXPECT_TRUE(AcquireSingleInstance(kPlayerInstanceName));
    // Asking again from the process that holds the lock still gives true.
    EXPECT_TRUE(AcquireSingleInstance(kPlayerInstanceName));  // this process holds it already

    ChildProcess third = StartHolder(runtime.path(), kPlayerInstanceName);
    EXPECT_EQ(test::ReadChildLine(third), "busy");
    EXPECT_EQ(test::WaitChild(third), 0);
}

TEST(SingleInstance, WithoutARuntimeFolderTheLockLiesInTmp)
{
    TempFolder unique;  // only for a name nobody else uses
    // path() ends in a separator, so parent_path().filename() is the temporary folder's own name,
    // which no other run shares.
    const std::string name = "kestova-test-" + std::filesystem::path(unique.path()).parent_path().filename().string();
    ScopedEnv runtimeDir("XDG_RUNTIME_DIR", std::nullopt);
    EXPECT_TRUE(AcquireSingleInstance(name));
    const std::string lockFile = "/tmp/" + name + ".lock";
    EXPECT_TRUE(std::filesystem::exists(lockFile));
    struct stat st {};
    ASSERT_EQ(stat(lockFile.c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0600u);

    ChildProcess second = test::StartChild("hold-lock", {"PALVINA_TEST_LOCK_NAME=" + name});
    EXPECT_EQ(test::ReadChildLine(second), "busy");
    EXPECT_EQ(test::WaitChild(second), 0);
    // TempFolder does not own /tmp, so the lock file is removed by hand.
    std::filesystem::remove(lockFile);
}

TEST(SingleInstance, ALockFileOfAnotherUserIsLeftAloneForOneOfOurOwn)
{
    // chown to another uid fails without root.
    if (geteuid() != 0) {
        GTEST_SKIP() << "making a file of another user needs root";
    }
    TempFolder shared;
    // Sticky and writable by everyone, as /tmp is.
    std::filesystem::permissions(shared.path(), std::filesystem::perms(01777));
    const std::string theirs = shared.path() + "{shared}.lock";
    test::WriteBytes(theirs, "");
    ASSERT_EQ(chown(theirs.c_str(), 65534, 65534), 0);
    ASSERT_EQ(chmod(theirs.c_str(), 0600), 0);

    // The other user's file stays untouched; the lock is taken on a "-0" file beside it.
    EXPECT_TRUE(AcquireSingleInstanceIn(shared.path(), "{shared}"));
    EXPECT_TRUE(std::filesystem::exists(shared.path() + "{shared}-0.lock"));
    // The child also passes over the foreign file, finds "-0" held and answers busy.
    ChildProcess second = StartHolder(shared.path(), "{shared}");
    EXPECT_EQ(test::ReadChildLine(second), "busy");
    EXPECT_EQ(test::WaitChild(second), 0);
}

TEST(SingleInstance, ANameStaysInsideItsFolder)
{
    TempFolder runtime;
    // Each slash becomes an underscore while the dots stay, so the lock file stays inside the
    // folder.
    EXPECT_TRUE(AcquireSingleInstanceIn(runtime.path(), "../escape/name"));
    EXPECT_TRUE(std::filesystem::exists(runtime.path() + ".._escape_name.lock"));
}

TEST(SingleInstance, AFolderWhereNoLockCanBeTakenDoesNotStopTheProgram)
{
    TempFolder runtime;
    // When the folder does not exist, the call still returns true, so the program carries on
    // running.
    EXPECT_TRUE(AcquireSingleInstanceIn(runtime.path() + "missing", "kestova-test"));
}

} // namespace
} // namespace palvina
