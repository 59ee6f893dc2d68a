#pragma once

#include <chrono>
#include <map>
#include <optional>
#include <string>
#include <sys/types.h>

namespace palvina::e2e {

class ProgramFolder;

// One run of the player from a test's program folder, on the test's display, with the folder's
// private XDG_CONFIG_HOME and XDG_RUNTIME_DIR and no desktop named (the plain X desktop). Its
// output is appended to the folder's log. A player still running when this goes away is ended
// (TERM, then KILL). `environment` changes that (a value of nullopt removes the variable).
class PlayerProcess {
public:
    explicit PlayerProcess(const ProgramFolder& folder,
                           const std::map<std::string, std::optional<std::string>>& environment = {});
    ~PlayerProcess();
    PlayerProcess(const PlayerProcess&) = delete;
    PlayerProcess& operator=(const PlayerProcess&) = delete;

    pid_t pid() const { return pid_; }
    bool running();
    // The exit status once the player has ended by itself within `timeout`; nullopt when it is
    // still running then, or when it died of a signal (then `signal()` says which).
    std::optional<int> waitForExit(std::chrono::milliseconds timeout);
    int signal() const { return signal_; }
    void stop();

private:
    bool reap(int options);

    pid_t pid_ = -1;
    bool ended_ = false;
    int status_ = -1;
    int signal_ = 0;
};

// The last part of the player's log, for failure messages.
std::string LogTail(const ProgramFolder& folder, std::size_t bytes = 4000);

} // namespace palvina::e2e
