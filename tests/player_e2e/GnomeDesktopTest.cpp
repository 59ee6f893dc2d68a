// On a GNOME session (the settings in the key file store, the shell's name on the session bus)
// the player borrows the wallpaper keys and gives back exactly what the user had, distinct
// light and dark pictures and their option, however it ends: its exit button, SIGTERM, or the
// X server going away under it.

// Qt before the fixture: it includes Xlib, whose macros clash with Qt's headers.
#include <QDBusConnection>
#include <QString>

#include "PlayerFixture.h"
#include "TestApplication.h"

#include "files/TempFolder.h"
#include "platform/ProcessSupport.h"

#include <csignal>
#include <filesystem>
#include <fstream>
#include <map>
#include <string>

namespace palvina::e2e {
namespace {

constexpr int kChannelItem = 2;
constexpr int kChannelPictures = 3;
const char kGroup[] = "[org/gnome/desktop/background]";

// The user's own values, as the key file store writes them.
const std::map<std::string, std::string> kUsersKeys{
    {"picture-uri", "'file:///home/u/day.jpg'"},
    {"picture-uri-dark", "'file:///home/u/night.png'"},
    {"picture-options", "'spanned'"},
};

// The wallpaper keys of the key file (absent keys are not listed).
std::map<std::string, std::string> WallpaperKeys(const std::string& keyFile)
{
    std::map<std::string, std::string> keys;
    std::ifstream in(keyFile);
    bool inGroup = false;
    for (std::string line; std::getline(in, line);) {
        if (!line.empty() && line[0] == '[') {
            inGroup = line == kGroup;
            continue;
        }
        const std::size_t equals = line.find('=');
        if (inGroup && equals != std::string::npos) {
            keys[line.substr(0, equals)] = line.substr(equals + 1);
        }
    }
    return keys;
}

std::string Describe(const std::map<std::string, std::string>& keys)
{
    std::string text;
    for (const auto& [key, value] : keys) {
        text += key + "=" + value + "\n";
    }
    return text;
}

// GNOME's shell, as far as the player looks for it: its name on the session bus.
class ShellBusName {
public:
    ShellBusName()
    {
        EnsureTestApplication();
        owned_ = QDBusConnection::sessionBus().registerService(QStringLiteral("org.gnome.Shell"));
    }
    ~ShellBusName()
    {
        if (owned_) {
            QDBusConnection::sessionBus().unregisterService(QStringLiteral("org.gnome.Shell"));
        }
    }
    ShellBusName(const ShellBusName&) = delete;
    ShellBusName& operator=(const ShellBusName&) = delete;
    bool owned() const { return owned_; }

private:
    bool owned_ = false;
};

// An X server of the player's own, so that a test can take it away.
class OwnXServer {
public:
    OwnXServer()
    {
        int n = 300 + static_cast<int>(getpid() % 300);
        while (std::filesystem::exists("/tmp/.X" + std::to_string(n) + "-lock") ||
               std::filesystem::exists("/tmp/.X11-unix/X" + std::to_string(n))) {
            ++n;
        }
        display_ = ":" + std::to_string(n);
        server_ = std::make_unique<test::BackgroundProgram>(
            std::vector<std::string>{"Xvfb", display_, "-screen", "0", "800x600x24", "-noreset", "-nolisten", "tcp"});
        ready_ = test::WaitUntil([n] { return std::filesystem::exists("/tmp/.X11-unix/X" + std::to_string(n)); });
    }
    const std::string& display() const { return display_; }
    bool ready() const { return ready_; }
    void stop() { server_->stop(); }

private:
    std::string display_;
    std::unique_ptr<test::BackgroundProgram> server_;
    bool ready_ = false;
};

enum class Ending { ExitButton, Terminate, XServerGone };

class GnomeDesktopTest : public PlayerTestBase, public ::testing::WithParamInterface<Ending> {
protected:
    void SetUp() override { setUpSession(false); }
};

TEST_P(GnomeDesktopTest, TheUsersLightAndDarkPicturesComeBack)
{
    ShellBusName shell;
    ASSERT_TRUE(shell.owned()) << "org.gnome.Shell is taken on this session bus";
    const std::string keyFile = folder_->configHome() + "/glib-2.0/settings/keyfile";
    std::filesystem::create_directories(std::filesystem::path(keyFile).parent_path());
    {
        std::ofstream out(keyFile);
        out << kGroup << "\n";
        for (const auto& [key, value] : kUsersKeys) {
            out << key << "=" << value << "\n";
        }
    }
    ServeDemoContent(*site_, mirror_.get(), folder_->scratch("content/"), kChannelItem, kChannelPictures);

    std::optional<OwnXServer> ownServer;
    std::map<std::string, std::optional<std::string>> environment{
        {"XDG_CURRENT_DESKTOP", std::string("GNOME")}, {"GSETTINGS_BACKEND", std::string("keyfile")}};
    if (GetParam() == Ending::XServerGone) {
        ownServer.emplace();
        ASSERT_TRUE(ownServer->ready());
        environment["DISPLAY"] = ownServer->display();
    }
    startPlayer(ResumeSettings(kChannelItem, "", "600000", /*firstRun=*/true), environment);

    // The channel's first picture is the wallpaper, light and dark.
    const std::string composed = folder_->file("Images/");
    ASSERT_TRUE(test::WaitUntil(
        [&] {
            const auto keys = WallpaperKeys(keyFile);
            return keys.count("picture-uri") && keys.at("picture-uri").find(composed) != std::string::npos &&
                   keys.count("picture-uri-dark") && keys.at("picture-uri-dark").find(composed) != std::string::npos;
        },
        kStartTimeout))
        << Describe(WallpaperKeys(keyFile)) << LogTail(*folder_);

    switch (GetParam()) {
    case Ending::ExitButton: {
        const auto bar = waitForBar();
        ASSERT_TRUE(bar.has_value());
        clickOnBar(*bar, kExitButton);
        break;
    }
    case Ending::Terminate:
        ASSERT_EQ(::kill(player_->pid(), SIGTERM), 0);
        break;
    case Ending::XServerGone:
        ownServer->stop();
        break;
    }
    ASSERT_TRUE(player_->waitForExit(kStepTimeout).has_value())
        << "the player did not end by itself (signal " << player_->signal() << ")\n" << LogTail(*folder_);
    EXPECT_EQ(WallpaperKeys(keyFile), kUsersKeys) << Describe(WallpaperKeys(keyFile));
    EXPECT_FALSE(std::filesystem::exists(folder_->configHome() + "/kestova/desktop-snapshot.txt"));
}

INSTANTIATE_TEST_SUITE_P(Endings, GnomeDesktopTest,
                         ::testing::Values(Ending::ExitButton, Ending::Terminate, Ending::XServerGone),
                         [](const ::testing::TestParamInfo<Ending>& info) {
                             switch (info.param) {
                             case Ending::ExitButton:
                                 return "ExitButton";
                             case Ending::Terminate:
                                 return "Terminate";
                             default:
                                 return "XServerGone";
                             }
                         });

} // namespace
} // namespace palvina::e2e
