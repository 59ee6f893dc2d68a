#include "WindowManager.h"

#include "XSession.h"

#include <chrono>

namespace palvina::e2e {

WindowManager::WindowManager(const XSession& session, const std::string& configHome)
{
    if (!test::ProgramAvailable("openbox")) {
        return;
    }
    session.clearWindowManagerTraces();
    program_ = std::make_unique<test::BackgroundProgram>(
        std::vector<std::string>{"openbox", "--sm-disable"},
        std::map<std::string, std::optional<std::string>>{{"XDG_CONFIG_HOME", configHome}});
    if (!test::WaitUntil([&] { return session.windowManagerRunning(); }, std::chrono::seconds(15))) {
        return;
    }
    // Openbox announces itself before its event loop runs and may drop a map request that comes
    // in between: it is ready once it has put a probe window on screen.
    PlainWindow probe(session, ScreenRect{0, 0, 8, 8});
    for (int attempt = 0; attempt < 60 && !ready_; ++attempt) {
        ready_ = test::WaitUntil([&] { return probe.viewable(); }, std::chrono::milliseconds(250));
        if (!ready_) {
            probe.mapAgain();
        }
    }
}

WindowManager::~WindowManager()
{
    // BackgroundProgram ends it with TERM and reaps it; openbox hands the windows back first.
    program_.reset();
}

} // namespace palvina::e2e
