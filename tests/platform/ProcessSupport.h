/*
 * Starts external programs for tests, waits on them and collects their output. Environment turns
 * this process's variables plus a set of changes into an envp array. SpawnProgram passes that
 * array to posix_spawnp, redirects stdin, stdout and stderr as SpawnOptions say, and resets
 * signals in the child. BackgroundProgram wraps SpawnProgram for a program that lives as long as
 * the object. RunProgramForOutput reads the child's stdout through a pipe until EOF or a deadline
 * and then reaps it. WaitUntil is the shared polling loop, and ProgramAvailable lets a test check
 * for a tool before starting it.
 */
#pragma once

#include <cerrno>
#include <chrono>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <functional>
#include <map>
#include <optional>
#include <poll.h>
#include <spawn.h>
#include <stdexcept>
#include <string>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>
#include <utility>
#include <vector>

// POSIX leaves it to the program to declare environ; the Environment constructor reads it.
extern char** environ;

namespace palvina::test {

// Polls the condition every `interval` until it holds or the time is up; true when it held.
inline bool WaitUntil(const std::function<bool()>& condition,
                      std::chrono::milliseconds timeout = std::chrono::seconds(10),
                      std::chrono::milliseconds interval = std::chrono::milliseconds(20))
{
    // A steady clock keeps changes to the system clock from stretching or cutting the wait. The
    // condition is checked before the deadline, so even a zero timeout checks it once. With 100 ms
    // and 20 ms, that is about six checks, and the last one can come up to one interval late.
    const auto deadline = std::chrono::steady_clock::now() + timeout;
    for (;;) {
        if (condition()) {
            return true;
        }
        if (std::chrono::steady_clock::now() >= deadline) {
            return false;
        }
        std::this_thread::sleep_for(interval);
    }
}

// This process's environment with some variables replaced (an empty optional removes one).
class Environment {
public:
    explicit Environment(const std::map<std::string, std::optional<std::string>>& changes = {})
    {
        // Entries are sorted by name, and a name repeated in environ keeps its last value.
        std::map<std::string, std::string> all;
        for (char** entry = environ; *entry; ++entry) {
            const std::string text(*entry);
            const std::size_t equals = text.find('=');
            // Entries without '=' are dropped.
            if (equals != std::string::npos) {
                all[text.substr(0, equals)] = text.substr(equals + 1);
            }
        }
        // Changes override the copied values. Removing a name that does not exist has no effect.
        for (const auto& [name, value] : changes) {
            if (value) {
                all[name] = *value;
            } else {
                all.erase(name);
            }
        }
        for (const auto& [name, value] : all) {
            texts_.push_back(name + "=" + value);
        }
        // Pointers are taken only after texts_ stops growing, because a push_back can reallocate
        // and move the characters of short strings. They stay valid only while this object lives
        // unmoved.
        for (std::string& text : texts_) {
            pointers_.push_back(text.data());
        }
        pointers_.push_back(nullptr);
    }
    // A null-terminated envp array for posix_spawnp.
    char** get() { return pointers_.data(); }

private:
    std::vector<std::string> texts_;
    std::vector<char*> pointers_;
};

// Where a started program's output goes, and where it starts.
struct SpawnOptions {
    int output = -1;            // stdout to this descriptor (the write end of a pipe), stderr to /dev/null
    std::string logFile;        // else, when given: stdout and stderr appended to this file
    std::string workingFolder;  // empty: this process's
};

// Starts a program with posix_spawnp (safe in a process with threads). Its output goes to
// /dev/null unless `options` say otherwise.
inline pid_t SpawnProgram(const std::vector<std::string>& arguments, Environment& environment,
                          const SpawnOptions& options = {})
{
    // posix_spawnp does not write through argv; the const_cast only fits its signature.
    // arguments[0] is both argv[0] and the name searched on PATH, so arguments must not be empty.
    std::vector<char*> argv;
    for (const std::string& argument : arguments) {
        argv.push_back(const_cast<char*>(argument.c_str()));
    }
    argv.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    // The child never reads the test's stdin.
    posix_spawn_file_actions_addopen(&actions, STDIN_FILENO, "/dev/null", O_RDONLY, 0);
    if (options.output >= 0) {
        // output takes precedence over logFile when both are given.
        posix_spawn_file_actions_adddup2(&actions, options.output, STDOUT_FILENO);
        posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
    } else if (!options.logFile.empty()) {
        posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, options.logFile.c_str(),
                                         O_WRONLY | O_CREAT | O_APPEND, 0644);
        // stderr is duplicated from the opened stdout, so both share one append descriptor.
        posix_spawn_file_actions_adddup2(&actions, STDOUT_FILENO, STDERR_FILENO);
    } else {
        posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
        posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
    }
    if (!options.workingFolder.empty()) {
        // The directory changes only in the child, before exec.
        posix_spawn_file_actions_addchdir_np(&actions, options.workingFolder.c_str());
    }
    posix_spawnattr_t attributes;
    posix_spawnattr_init(&attributes);
    sigset_t none;
    sigemptyset(&none);
    sigset_t all;
    sigfillset(&all);
    // The child starts with no blocked signals and every signal at its default action, so neither
    // the mask nor ignored signals are inherited from the test process.
    posix_spawnattr_setsigmask(&attributes, &none);
    posix_spawnattr_setsigdefault(&attributes, &all);
    posix_spawnattr_setflags(&attributes, POSIX_SPAWN_SETSIGMASK | POSIX_SPAWN_SETSIGDEF);
    pid_t pid = 0;
    // posix_spawnp returns an error number instead of setting errno, which is why strerror(result)
    // is used below.
    const int result = posix_spawnp(&pid, argv[0], &actions, &attributes, argv.data(), environment.get());
    posix_spawn_file_actions_destroy(&actions);
    posix_spawnattr_destroy(&attributes);
    // The actions and attributes are already released before this throws.
    if (result != 0) {
        throw std::runtime_error("cannot start " + arguments[0] + ": " + std::strerror(result));
    }
    return pid;
}

// A program started for one test, ended (TERM, then KILL) and reaped when this goes away.
class BackgroundProgram {
public:
    // The Environment only needs to live through the spawn call. The child's output goes to
    // /dev/null.
    BackgroundProgram(const std::vector<std::string>& arguments,
                      const std::map<std::string, std::optional<std::string>>& environment = {})
    {
        Environment env(environment);
        pid_ = SpawnProgram(arguments, env);
    }
    ~BackgroundProgram() { stop(); }
    BackgroundProgram(const BackgroundProgram&) = delete;
    BackgroundProgram& operator=(const BackgroundProgram&) = delete;

    // WNOHANG reaps the child if it has ended, and pid_ becomes -1 so it is never waited on twice.
    // Any other waitpid result, including an error, counts as running.
    bool running()
    {
        if (pid_ <= 0) {
            return false;
        }
        int status = 0;
        if (waitpid(pid_, &status, WNOHANG) == pid_) {
            pid_ = -1;
            return false;
        }
        return true;
    }

    void stop()
    {
        if (!running()) {
            return;
        }
        kill(pid_, SIGTERM);
        int status = 0;
        // After TERM the child gets 3 seconds, checked every 20 ms, before KILL and a blocking
        // wait.
        const bool ended = WaitUntil([&] { return waitpid(pid_, &status, WNOHANG) == pid_; },
                                     std::chrono::seconds(3));
        if (!ended) {
            kill(pid_, SIGKILL);
            waitpid(pid_, &status, 0);
        }
        // After this, running() returns false and the destructor's stop() does nothing.
        pid_ = -1;
    }

private:
    pid_t pid_ = -1;
};

struct ProgramResult {
    int status = -1;  // exit status, -1 when it did not end normally in time
    std::string output;
};

// Runs a program to its end (killed after `timeout`) and collects what it writes to stdout.
inline ProgramResult RunProgramForOutput(const std::vector<std::string>& arguments,
                                         const std::map<std::string, std::optional<std::string>>& environment = {},
                                         std::chrono::milliseconds timeout = std::chrono::seconds(20))
{
    int pipeEnds[2];
    // O_CLOEXEC keeps both ends out of the child except for the dup2'd stdout, since dup2 clears
    // that flag on the copy.
    if (pipe2(pipeEnds, O_CLOEXEC) != 0) {
        throw std::runtime_error("no pipe");
    }
    Environment env(environment);
    SpawnOptions options;
    options.output = pipeEnds[1];
    pid_t pid = -1;
    try {
        pid = SpawnProgram(arguments, env, options);
    } catch (...) {
        close(pipeEnds[0]);
        close(pipeEnds[1]);
        throw;
    }
    // With the parent's write end closed, read sees EOF as soon as the child's stdout closes.
    close(pipeEnds[1]);
    ProgramResult result;
    const auto deadline = std::chrono::steady_clock::now() + timeout;
    bool timedOut = false;
    for (;;) {
        // The remaining time is recomputed on each pass because poll takes milliseconds.
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now());
        if (left.count() <= 0) {
            timedOut = true;
            break;
        }
        pollfd wait{pipeEnds[0], POLLIN, 0};
        const int ready = poll(&wait, 1, static_cast<int>(left.count()));
        // An interrupted poll is retried with whatever time is left.
        if (ready < 0 && errno == EINTR) {
            continue;
        }
        // 0 means poll ran out of time. Other errors are also treated as a timeout, which leads to
        // a kill.
        if (ready <= 0) {
            timedOut = true;
            break;
        }
        char buffer[4096];
        const ssize_t got = read(pipeEnds[0], buffer, sizeof buffer);
        // 0 is EOF, usually the child exiting. A read error also ends the loop but is not counted
        // as a timeout.
        if (got <= 0) {
            break;
        }
        result.output.append(buffer, static_cast<std::size_t>(got));
    }
    close(pipeEnds[0]);
    if (timedOut) {
        // Without a timeout, waitpid blocks until the child really exits, even if it closed stdout
        // early.
        kill(pid, SIGKILL);
    }
    int status = 0;
    waitpid(pid, &status, 0);
    // For example, exit(3) gives 3, while death by a signal or a timeout gives -1.
    result.status = (!timedOut && WIFEXITED(status)) ? WEXITSTATUS(status) : -1;
    return result;
}

// Whether a program can be found on PATH or at an absolute path.
inline bool ProgramAvailable(const std::string& program)
{
    // Only names that start with '/' are checked directly. Any other name, even one containing
    // '/', is joined to each PATH folder.
    if (!program.empty() && program[0] == '/') {
        return access(program.c_str(), X_OK) == 0;
    }
    const char* path = std::getenv("PATH");
    // Used when PATH is unset.
    std::string folders = path ? path : "/usr/bin:/bin";
    std::size_t start = 0;
    // The <= makes the segment after the last ':' count. For "/usr/bin:/bin" and "node", the first
    // pass finds end 8 and tries /usr/bin/node. The second starts at 9, finds no ':', tries
    // /bin/node, and start becomes 14 > 13, which ends the loop.
    while (start <= folders.size()) {
        std::size_t end = folders.find(':', start);
        if (end == std::string::npos) {
            end = folders.size();
        }
        const std::string candidate = folders.substr(start, end - start) + "/" + program;
        if (access(candidate.c_str(), X_OK) == 0) {
            return true;
        }
        start = end + 1;
    }
    return false;
}

} // namespace palvina::test
