#include "PlayerProcess.h"

#include "ProgramFolder.h"
#include "platform/ProcessSupport.h"

#include <csignal>
#include <fcntl.h>
#include <fstream>
#include <iterator>
#include <spawn.h>
#include <stdexcept>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>
#include <vector>

namespace palvina::e2e {

PlayerProcess::PlayerProcess(const ProgramFolder& folder)
{
    test::Environment environment({
        {"XDG_CONFIG_HOME", folder.configHome()},
        {"XDG_RUNTIME_DIR", folder.runtimeDir()},
        {"HOME", folder.scratch("")},
        {"QT_QPA_PLATFORM", std::string("xcb")},
        {"XDG_CURRENT_DESKTOP", std::nullopt},
        {"DESKTOP_SESSION", std::nullopt},
        {"GSETTINGS_BACKEND", std::string("memory")},
    });
    const std::string program = folder.program();
    char* argv[] = {const_cast<char*>(program.c_str()), nullptr};

    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, STDIN_FILENO, "/dev/null", O_RDONLY, 0);
    posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, folder.logPath().c_str(),
                                     O_WRONLY | O_CREAT | O_APPEND, 0644);
    posix_spawn_file_actions_adddup2(&actions, STDOUT_FILENO, STDERR_FILENO);
    // Another working folder than the program's: the player finds its files through its executable.
    const std::string home = folder.scratch("");
    posix_spawn_file_actions_addchdir_np(&actions, home.c_str());
    posix_spawnattr_t attributes;
    posix_spawnattr_init(&attributes);
    sigset_t none;
    sigemptyset(&none);
    sigset_t all;
    sigfillset(&all);
    posix_spawnattr_setsigmask(&attributes, &none);
    posix_spawnattr_setsigdefault(&attributes, &all);
    posix_spawnattr_setflags(&attributes, POSIX_SPAWN_SETSIGMASK | POSIX_SPAWN_SETSIGDEF);
    const int result = posix_spawn(&pid_, program.c_str(), &actions, &attributes, argv, environment.get());
    posix_spawn_file_actions_destroy(&actions);
    posix_spawnattr_destroy(&attributes);
    if (result != 0) {
        pid_ = -1;
        throw std::runtime_error("cannot start " + program);
    }
}

PlayerProcess::~PlayerProcess()
{
    stop();
}

bool PlayerProcess::reap(int options)
{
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
    if (!test::WaitUntil([&] { return reap(WNOHANG); }, std::chrono::seconds(5))) {
        kill(pid_, SIGKILL);
        reap(0);
    }
}

std::string LogTail(const ProgramFolder& folder, std::size_t bytes)
{
    std::ifstream in(folder.logPath(), std::ios::binary);
    std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    if (text.size() > bytes) {
        text = "..." + text.substr(text.size() - bytes);
    }
    return text.empty() ? "(the player wrote nothing)" : text;
}

} // namespace palvina::e2e
