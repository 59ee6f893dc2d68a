/*
 * Starts the player as a child process with an environment built for one test and tracks its end
 * through waitpid. The private reap records the exit code or signal once, and running, waitForExit
 * and stop all poll through it, so the stored values answer every later call. The destructor calls
 * stop, which sends TERM and then KILL. LogTail reads the log the spawn writes, for failure
 * messages.
 */
#include "PlayerProcess.h"

#include "ProgramFolder.h"
#include "platform/ProcessSupport.h"

#include <csignal>
#include <fstream>
#include <iterator>
#include <sys/wait.h>

namespace palvina::e2e {

PlayerProcess::PlayerProcess(const ProgramFolder& folder,
                             const std::map<std::string, std::optional<std::string>>& changes)
{
    // Defaults come first and `changes` then overwrite them by name, so a test can replace any of
    // them or drop it with nullopt; for example {"QT_QPA_PLATFORM", nullopt} undoes the xcb
    // choice.
    std::map<std::string, std::optional<std::string>> variables{
        {"XDG_CONFIG_HOME", folder.configHome()},
        {"XDG_RUNTIME_DIR", folder.runtimeDir()},
        {"HOME", folder.scratch("")},
        {"QT_QPA_PLATFORM", std::string("xcb")},
        {"XDG_CURRENT_DESKTOP", std::nullopt},
        {"DESKTOP_SESSION", std::nullopt},
        {"GSETTINGS_BACKEND", std::string("memory")},
    };
    for (const auto& [name, value] : changes) {
        variables[name] = value;
    }
    test::Environment environment(variables);
    test::SpawnOptions options;
    options.logFile = folder.logPath();
    // Another working folder than the program's: the player finds its files through its executable.
    options.workingFolder = folder.scratch("");
    pid_ = test::SpawnProgram({folder.program()}, environment, options);
}

PlayerProcess::~PlayerProcess()
{
    stop();
}

bool PlayerProcess::reap(int options)
{
    // A pid_ that is not positive counts as ended, as does a child already reaped, so waitpid is
    // never called twice for one child.
    if (ended_ || pid_ <= 0) {
        return true;
    }
    int status = 0;
    if (waitpid(pid_, &status, options) != pid_) {
        return false;
    }
    ended_ = true;
    if (WIFEXITED(status)) {
        status_ = WEXITSTATUS(status);
    } else if (WIFSIGNALED(status)) {
        signal_ = WTERMSIG(status);
    }
    return true;
}

bool PlayerProcess::running()
{
    return !reap(WNOHANG);
}

std::optional<int> PlayerProcess::waitForExit(std::chrono::milliseconds timeout)
{
    test::WaitUntil([&] { return reap(WNOHANG); }, timeout);
    // The WaitUntil result is not needed: ended_ tells whether the child ended in time, and a
    // death by signal gives nullopt.
    if (!ended_ || signal_ != 0) {
        return std::nullopt;
    }
    return status_;
}

void PlayerProcess::stop()
{
    if (!running()) {
        return;
    }
    kill(pid_, SIGTERM);
    // TERM gets five seconds; after that comes KILL and a blocking reap, so no zombie is left
    // behind.
    if (!test::WaitUntil([&] { return reap(WNOHANG); }, std::chrono::seconds(5))) {
        kill(pid_, SIGKILL);
        reap(0);
    }
}

std::string LogTail(const ProgramFolder& folder, std::size_t bytes)
{
    std::ifstream in(folder.logPath(), std::ios::binary);
    std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    // For example, a 10000-byte log with bytes 4000 becomes "..." followed by its last 4000 bytes.
    if (text.size() > bytes) {
        text = "..." + text.substr(text.size() - bytes);
    }
    return text.empty() ? "(the player wrote nothing)" : text;
}

} // namespace palvina::e2e
