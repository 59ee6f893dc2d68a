#include "WindowManager.h"

#include "XSession.h"

#include <chrono>

namespace palvina::e2e {

WindowManager::WindowManager(const XSession& session, const std::string& configHome)
{
    if (!test::ProgramAvailable("openbox")) {
        return;
    }
    program_ = std::make_unique<test::BackgroundProgram>(
        std::vector<std::string>{"openbox", "--sm-disable"},
        std::map<std::string, std::optional<std::string>>{{"XDG_CONFIG_HOME", configHome}});
    ready_ = test::WaitUntil([&] { return session.windowManagerRunning(); }, std::chrono::seconds(15));
}

WindowManager::~WindowManager()
{
    // BackgroundProgram ends it with TERM and reaps it; openbox hands the windows back first.
    program_.reset();
}

} // namespace palvina::e2e
