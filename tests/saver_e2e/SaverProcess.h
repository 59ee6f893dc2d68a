#pragma once

#include "files/TempFolder.h"
#include "platform/ProcessSupport.h"
#include "saver_window/SaverChannel.h"

#include <chrono>
#include <csignal>
#include <fcntl.h>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <map>
#include <optional>
#include <spawn.h>
#include <string>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

namespace palvina::e2e {

// Waits for `done` in short slices until `limit` has passed (a safety net against hanging, not
// a measurement). Returns done().
inline bool WaitUntil(const std::function<bool()>& done, std::chrono::milliseconds limit = std::chrono::seconds(20))
{
    return test::WaitUntil(done, limit, std::chrono::milliseconds(10));
}

// A program folder of its own: a copy of the built Noctilux, a settings file whose PlayPath is
// the channel folder "chan/" inside it, and (when built) the skin pictures.
class SaverFolder {
public:
    SaverFolder()
    {
        namespace fs = std::filesystem;
        fs::copy_file(std::string(PALVINA_APP_DIR) + "/Noctilux", program());
        const fs::path skins = std::string(PALVINA_APP_DIR) + "/Images/Skin";
        std::error_code ignored;
        if (fs::exists(skins)) {
            fs::create_directories(folder_.file("Images"));
            fs::copy(skins, folder_.file("Images/Skin"), fs::copy_options::recursive, ignored);
        }
        fs::create_directory(channelFolder());
        setPlayPath(channelFolder());
    }

    void setPlayPath(const std::string& path)
    {
        test::WriteBytes(folder_.file("config.ini"), "[App]\r\nPlayPath=" + path + "\r\n");
    }

    std::string program() const { return folder_.file("Noctilux"); }
    std::string channelFolder() const { return folder_.file("chan/"); }
    const std::string& path() const { return folder_.path(); }
    std::string file(const std::string& name) const { return folder_.file(name); }

    // Writes the channel's play list and its pictures (one colour each).
    void writeChannel(const std::vector<std::pair<std::string, QRgb>>& pictures, const std::vector<std::string>& options,
                      int width = 64, int height = 48)
    {
        std::vector<std::string> names;
        for (const auto& [name, colour] : pictures) {
            test::WriteColourBmp(channelFolder() + name, width, height, colour);
            names.push_back(name);
        }
        std::string text = "[PlayList]\r\nCount=" + std::to_string(names.size()) + "\r\n";
        for (std::size_t i = 0; i < names.size(); ++i) {
            text += "F" + std::to_string(i) + "_Img=" + names[i] + "\r\n";
        }
        text += "[Options]\r\n";
        for (const std::string& line : options) {
            text += line + "\r\n";
        }
        test::WriteBytes(channelFolder() + "config.dll", text);
    }

private:
    test::TempFolder folder_;
};

// A started program in a process group of its own, ended (SIGKILL) with the object if it still runs.
class Process {
public:
    // `env` entries ("NAME=value") are added to the current environment; names given as "NAME="
    // with nothing after them are removed from it. Standard error goes to `stderrFile` if given.
    Process(const std::vector<std::string>& command, const std::vector<std::string>& env = {},
            const std::string& stderrFile = {})
    {
        std::map<std::string, std::optional<std::string>> changes;
        for (const std::string& extra : env) {
            const std::size_t equals = extra.find('=');
            changes[extra.substr(0, equals)] =
                extra.back() == '=' ? std::nullopt : std::optional<std::string>(extra.substr(equals + 1));
        }
        test::Environment environment(changes);
        std::vector<char*> argv;
        std::vector<std::string> words = command;
        for (std::string& word : words) {
            argv.push_back(word.data());
        }
        argv.push_back(nullptr);

        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        if (!stderrFile.empty()) {
            posix_spawn_file_actions_addopen(&actions, 2, stderrFile.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        }
        posix_spawnattr_t attributes;
        posix_spawnattr_init(&attributes);
        posix_spawnattr_setflags(&attributes, POSIX_SPAWN_SETPGROUP);
        posix_spawnattr_setpgroup(&attributes, 0);
        if (posix_spawnp(&pid_, argv[0], &actions, &attributes, argv.data(), environment.get()) != 0) {
            pid_ = -1;
        }
        posix_spawnattr_destroy(&attributes);
        posix_spawn_file_actions_destroy(&actions);
    }

    ~Process()
    {
        if (pid_ > 0 && !status_) {
            kill(-pid_, SIGKILL);
            waitpid(pid_, nullptr, 0);
        }
    }
    Process(const Process&) = delete;
    Process& operator=(const Process&) = delete;

    pid_t pid() const { return pid_; }

    // True while the process has not ended.
    bool running()
    {
        poll();
        return pid_ > 0 && !status_;
    }

    // Waits for the end; the exit code, 128 + signal when a signal ended it, nullopt when it
    // did not end in time.
    std::optional<int> waitForExit(std::chrono::milliseconds limit = std::chrono::seconds(20))
    {
        WaitUntil([this] { return !running(); }, limit);
        return status_;
    }

    void signal(int number) const
    {
        if (pid_ > 0) {
            kill(pid_, number);
        }
    }

    // Ends the whole group (a program and what it started).
    void endGroup()
    {
        if (pid_ > 0 && running()) {
            kill(-pid_, SIGTERM);
            if (!waitForExit(std::chrono::seconds(5))) {
                kill(-pid_, SIGKILL);
                waitForExit(std::chrono::seconds(5));
            }
        }
    }

private:
    void poll()
    {
        if (pid_ <= 0 || status_) {
            return;
        }
        int status = 0;
        if (waitpid(pid_, &status, WNOHANG) == pid_) {
            status_ = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
        }
    }

    pid_t pid_ = -1;
    std::optional<int> status_;
};

// Runs a command to its end (xdotool and the like); its exit code.
inline int RunCommand(const std::vector<std::string>& command)
{
    Process process(command);
    return process.waitForExit().value_or(-1);
}

} // namespace palvina::e2e
