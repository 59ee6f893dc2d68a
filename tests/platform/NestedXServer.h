#pragma once

#include "ProcessSupport.h"

#include <chrono>
#include <filesystem>
#include <string>
#include <vector>

namespace palvina::test {

// A second X server with several monitors, for one test: Xephyr shown on the test's display,
// one -screen per monitor ("1920x1080+0+0") joined by Xinerama into one root, as a desktop with
// two or three monitors is. name() is the DISPLAY value to use; the server ends with this.
class NestedXServer {
public:
    explicit NestedXServer(const std::vector<std::string>& screens)
    {
        int n = 600 + static_cast<int>(getpid() % 200);
        while (std::filesystem::exists("/tmp/.X" + std::to_string(n) + "-lock")
               || std::filesystem::exists("/tmp/.X11-unix/X" + std::to_string(n))) {
            ++n;
        }
        name_ = ":" + std::to_string(n);
        std::vector<std::string> arguments{"Xephyr", name_};
        for (const std::string& screen : screens) {
            arguments.insert(arguments.end(), {"-screen", screen});
        }
        arguments.insert(arguments.end(), {"+xinerama", "-ac", "-noreset", "-nolisten", "tcp"});
        server_ = std::make_unique<BackgroundProgram>(arguments);
        const std::string socket = "/tmp/.X11-unix/X" + std::to_string(n);
        ready_ = WaitUntil([&] { return std::filesystem::exists(socket) || !server_->running(); },
                           std::chrono::seconds(20))
                 && server_->running();
    }

    // Whether the server runs (Xephyr is installed and the test's display took it).
    bool ready() const { return ready_; }
    const std::string& name() const { return name_; }

private:
    std::string name_;
    std::unique_ptr<BackgroundProgram> server_;
    bool ready_ = false;
};

} // namespace palvina::test
