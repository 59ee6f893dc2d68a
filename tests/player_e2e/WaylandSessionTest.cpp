// The player in a Wayland session: the compositor (weston, headless) with XWayland. The player
// chooses the X11 platform itself, so its bar is an X window that places itself at the top
// centre, as on an X desktop.

#include "PlayerFixture.h"

#include "files/TempFolder.h"
#include "platform/ProcessSupport.h"

#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>

namespace palvina::e2e {
namespace {

constexpr int kChannelItem = 2;

// A headless weston with XWayland, whose X display becomes the test's display before the
// fixture opens its connection; the outer display comes back afterwards.
class WestonSession {
protected:
    WestonSession()
        : outer_(std::getenv("DISPLAY") ? std::getenv("DISPLAY") : "")
    {
        std::filesystem::permissions(runtime_.path(), std::filesystem::perms::owner_all,
                                     std::filesystem::perm_options::replace);
        const std::string log = runtime_.file("weston.log");
        weston_ = std::make_unique<test::BackgroundProgram>(
            std::vector<std::string>{"weston", "--backend=headless-backend.so", "--xwayland", "--socket=wayland-test",
                                     "--width=1600", "--height=900", "--idle-time=0", "--log=" + log},
            std::map<std::string, std::optional<std::string>>{{"XDG_RUNTIME_DIR", runtime_.path()}});
        // Weston says which X display its XWayland answers on once it listens there.
        test::WaitUntil(
            [&] {
                std::ifstream in(log);
                const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
                const std::size_t at = text.find("xserver listening on display ");
                if (at == std::string::npos) {
                    return !weston_->running();
                }
                const std::size_t start = at + std::string("xserver listening on display ").size();
                display_ = text.substr(start, text.find_first_of("\r\n", start) - start);
                return true;
            },
            std::chrono::seconds(20));
        if (!display_.empty()) {
            setenv("DISPLAY", display_.c_str(), 1);
        }
    }
    ~WestonSession() { setenv("DISPLAY", outer_.c_str(), 1); }

    std::string waylandSocket() const { return runtime_.file("wayland-test"); }

    std::string outer_;
    test::TempFolder runtime_;
    std::unique_ptr<test::BackgroundProgram> weston_;
    std::string display_;
};

class WaylandSessionTest : protected WestonSession, public PlayerTestBase {
protected:
    void SetUp() override
    {
        ASSERT_FALSE(display_.empty()) << "weston with XWayland did not start (scripts/setup-deps.sh installs them)";
        // The headless compositor has no pointer device: XWayland cannot move a pointer there.
        setUpSession(false, false);
    }
};

TEST_F(WaylandSessionTest, TheBarRunsThroughXWaylandAtTheTopCentre)
{
    const std::string own = folder_->scratch("own.bmp");
    ServeDemoContent(*site_, mirror_.get(), folder_->scratch("content/"), kChannelItem, 1);
    // What a Wayland session gives its programs; no platform chosen by the user.
    startPlayer(ResumeSettings(kChannelItem, own, "600000"),
                {{"QT_QPA_PLATFORM", std::nullopt},
                 {"WAYLAND_DISPLAY", waylandSocket()},
                 {"XDG_SESSION_TYPE", std::string("wayland")}});
    const auto bar = waitForBar();
    ASSERT_TRUE(bar.has_value()) << "no bar on XWayland's display";
    const auto place = x_.placeOf(*bar);
    ASSERT_TRUE(place.has_value());
    EXPECT_EQ(place->x, (x_.width() - kBarWidth) / 2);
    EXPECT_EQ(place->y, 0);

    // The session ends: the player closes as from its exit button.
    kill(player_->pid(), SIGTERM);
    const auto status = player_->waitForExit(kStepTimeout);
    ASSERT_TRUE(status.has_value()) << "the player did not end";
    EXPECT_EQ(*status, 0);
}

} // namespace
} // namespace palvina::e2e
