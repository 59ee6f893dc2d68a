#pragma once

#include "platform/ProcessSupport.h"

#include <memory>
#include <string>

namespace palvina::e2e {

class XSession;

// Openbox on the test's display for one test, with a configuration folder of its own; ended
// (and the display left without a window manager) when this goes away.
class WindowManager {
public:
    WindowManager(const XSession& session, const std::string& configHome);
    ~WindowManager();
    WindowManager(const WindowManager&) = delete;
    WindowManager& operator=(const WindowManager&) = delete;

    // Whether it announced itself on the root window in time.
    bool ready() const { return ready_; }

private:
    std::unique_ptr<test::BackgroundProgram> program_;
    bool ready_ = false;
};

} // namespace palvina::e2e
