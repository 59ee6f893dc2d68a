// The player's binding of the companion module, against a stand-in module that records its calls
// and against the real module.

#include "player/CompanionBinding.h"

#include "files/AppDir.h"
#include "files/AppSettings.h"
#include "files/GbkText.h"
#include "files/TempFolder.h"
#include "shell/Notice.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QLabel>
#include <QDeadlineTimer>
#include <QTimer>
#include <QWidget>

#include <cinttypes>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

namespace palvina::test {
namespace {

using namespace std::chrono_literals;

// The exact notice text expected when the module cannot be loaded, compared byte for byte.
const char* const kMissingModuleText = "程序缺少文件，停止运行！";

// Each byte becomes two lowercase hex digits, so "A\n" gives "410a". The unsigned char cast keeps
// bytes of 0x80 and above, as in GBK text, from printing as negative values. The call log records
// arguments in this form.
std::string Hex(const std::string& bytes)
{
    std::string out;
    char pair[3];
    for (const char c : bytes) {
        std::snprintf(pair, sizeof pair, "%02x", static_cast<unsigned char>(c));
        out += pair;
    }
    return out;
}

// The application object's address is printed as lowercase hex without a prefix, the form in which
// the ShowForm line of the call log records its argument. 32 characters hold the 16 digits of a
// 64-bit pointer.
std::string ApplicationAddress()
{
    char address[32];
    std::snprintf(address, sizeof address, "%" PRIxPTR,
                  reinterpret_cast<std::uintptr_t>(QCoreApplication::instance()));
    return address;
}

// This counts top-level widgets by object name. The real-module test uses it to see CloseForm
// destroy the caption window and ShowForm create a new one.
int CountCaptionWindows()
{
    int count = 0;
    for (QWidget* window : QApplication::topLevelWidgets()) {
        count += window->objectName() == QLatin1String("FennickCaptionWindow") ? 1 : 0;
    }
    return count;
}

// Runs the event loop until `done` holds or the time is up; whether it holds.
template <typename Condition>
bool WaitFor(Condition done, int timeoutMs)
{
    // processEvents blocks for at most 50 ms per pass, so the loop does not spin. The final done()
    // is checked again, so a condition met right at the deadline still counts.
    const QDeadlineTimer deadline(timeoutMs);
    while (!done() && !deadline.hasExpired()) {
        QCoreApplication::processEvents(QEventLoop::AllEvents | QEventLoop::WaitForMoreEvents, 50);
    }
    return done();
}

QWidget* FindCaptionWindow()
{
    for (QWidget* window : QApplication::topLevelWidgets()) {
        if (window->objectName() == QLatin1String("FennickCaptionWindow")) {
            return window;
        }
    }
    return nullptr;
}

// A temporary program folder, notices caught, and the stand-in module's call log.
class CompanionBindingTest : public testing::Test {
protected:
    // The program folder becomes the temporary folder, so the binding loads Fennick.so and keeps
    // its settings there. The environment tells the PALVINA_STUB_FENNICK module where to log its
    // calls and which config.ini to read. Notices are collected instead of shown.
    void SetUp() override
    {
        SetAppDirForTesting(folder_.path());
        setenv("PALVINA_STUB_FENNICK_LOG", log().c_str(), 1);
        setenv("PALVINA_STUB_FENNICK_WATCH", folder_.file("config.ini").c_str(), 1);
        SetNoticeHandlerForTesting(
            [this](int kind, const std::string& text) { notices_.emplace_back(kind, text); });
    }

    // Every setting from SetUp is undone, including PALVINA_STUB_FENNICK_THROW set by one test, so
    // nothing carries into the next test.
    void TearDown() override
    {
        SetNoticeHandlerForTesting({});
        SetAppDirForTesting("");
        unsetenv("PALVINA_STUB_FENNICK_LOG");
        unsetenv("PALVINA_STUB_FENNICK_WATCH");
        unsetenv("PALVINA_STUB_FENNICK_THROW");
    }

    void installModule(const char* source)
    {
        // With default options copy_file throws when Fennick.so already exists, so each test
        // installs a module once.
        std::filesystem::copy_file(source, folder_.file("Fennick.so"));
    }

    std::string log() const { return folder_.file("calls.log"); }

    std::vector<std::string> calls() const
    {
        std::vector<std::string> lines;
        std::istringstream in(ReadBytes(log()));
        for (std::string line; std::getline(in, line);) {
            lines.push_back(line);
        }
        return lines;
    }

    std::string showFormCall() const { return "ShowForm " + ApplicationAddress(); }

    TempFolder folder_;
    std::vector<std::pair<int, std::string>> notices_;
};

// start loads the module from the program folder and makes exactly one call, ShowForm with the
// application's address. adShown stays false until a companion file is shown.
TEST_F(CompanionBindingTest, StartLoadsFromTheProgramFolderAndCallsShowForm)
{
    installModule(PALVINA_STUB_FENNICK);
    CompanionBinding binding(1ms);
    EXPECT_TRUE(binding.start());
    EXPECT_TRUE(binding.isLoaded());
    EXPECT_FALSE(binding.adShown());
    EXPECT_EQ(calls(), std::vector<std::string>{showFormCall()});
    EXPECT_TRUE(notices_.empty());
}

TEST_F(CompanionBindingTest, AFailingShowFormIsIgnored)
{
    installModule(PALVINA_STUB_FENNICK);
    // This asks the module to fail its ShowForm. start still reports success, and no notice
    // appears.
    setenv("PALVINA_STUB_FENNICK_THROW", "ShowForm", 1);
    CompanionBinding binding(1ms);
    EXPECT_TRUE(binding.start());
    EXPECT_TRUE(binding.isLoaded());
    EXPECT_EQ(calls(), std::vector<std::string>{showFormCall()});
    EXPECT_TRUE(notices_.empty());
}

struct UnloadableModule {
    const char* name;
    // A null value means no file is written at all; otherwise these bytes become Fennick.so.
    const char* bytes; // null: no file at all
};

// The parameter prints as its name instead of as raw bytes.
void PrintTo(const UnloadableModule& m, std::ostream* os)
{
    *os << m.name;
}

class MissingModuleTest : public CompanionBindingTest,
                          public testing::WithParamInterface<UnloadableModule> {};

// Whether the file is missing or is not a loadable library, start fails, errorText is set, and
// exactly one notice of kind 2 carries the missing-module text.
TEST_P(MissingModuleTest, WarnsAndLeavesTheBindingEmpty)
{
    if (GetParam().bytes) {
        WriteBytes(folder_.file("Fennick.so"), GetParam().bytes);
    }
    CompanionBinding binding(1ms);
    EXPECT_FALSE(binding.start());
    EXPECT_FALSE(binding.isLoaded());
    EXPECT_FALSE(binding.companionModule().errorText().empty());
    ASSERT_EQ(notices_.size(), 1u);
    EXPECT_EQ(notices_[0].first, 2);
    EXPECT_EQ(notices_[0].second, kMissingModuleText);

    // Without a module nothing is written or marked, and the rest does nothing.
    binding.showCompanionFile(folder_.file("a.xml"));
    EXPECT_FALSE(binding.adShown());
    EXPECT_EQ(ReadAppSetting("App", "AdPath"), "");
    EXPECT_FALSE(std::filesystem::exists(folder_.file("config.ini")));
    bool renewed = false;
    // With nothing loaded, refreshAfterSwitch runs the continuation at once, so a switch never
    // stalls.
    binding.refreshAfterSwitch([&] { renewed = true; });
    EXPECT_TRUE(renewed);
    binding.close();
    EXPECT_EQ(notices_.size(), 1u);
}

// The generator turns each parameter's name into the test name's suffix, for example
// MissingModuleTest.WarnsAndLeavesTheBindingEmpty/NoFile.
INSTANTIATE_TEST_SUITE_P(Modules, MissingModuleTest,
                         testing::Values(UnloadableModule{"NoFile", nullptr},
                                         UnloadableModule{"NotALibrary", "MZ not an ELF file"}),
                         [](const testing::TestParamInfo<UnloadableModule>& info) {
                             return info.param.name;
                         });

struct CompanionPath {
    const char* name;
    std::string relative; // below the program folder; empty: the empty path
};

void PrintTo(const CompanionPath& p, std::ostream* os)
{
    *os << p.name;
}

class ShowCompanionFileTest : public CompanionBindingTest,
                              public testing::WithParamInterface<CompanionPath> {};

// The log's second line has the form "ReadImgAd <hex of the GBK path, or null for the empty path>
// <hex of the settings file>". rfind with position 0 checks that the line begins with that prefix.
TEST_P(ShowCompanionFileTest, WritesAdPathThenHandsTheGbkPathOver)
{
    installModule(PALVINA_STUB_FENNICK);
    CompanionBinding binding(1ms);
    ASSERT_TRUE(binding.start());
    const std::string path =
        GetParam().relative.empty() ? std::string() : folder_.path() + GetParam().relative;

    binding.showCompanionFile(path);

    EXPECT_TRUE(binding.adShown());
    EXPECT_EQ(ReadAppSetting("App", "AdPath"), path);
    const std::vector<std::string> lines = calls();
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[0], showFormCall());
    const std::string argument = path.empty() ? "null" : Hex(Utf8ToGbk(path));
    ASSERT_EQ(lines[1].rfind("ReadImgAd " + argument + " ", 0), 0u) << lines[1];
    // The settings file as the module saw it during the call already held the path.
    const std::string settingsSeen = lines[1].substr(("ReadImgAd " + argument + " ").size());
    // The settings file, as the module read it during ReadImgAd, must already hold
    // "AdPath=<path>\r\n" in GBK. So AdPath is written, in GBK with CRLF, before the module is
    // called.
    EXPECT_NE(settingsSeen.find(Hex(Utf8ToGbk("AdPath=" + path + "\r\n"))), std::string::npos);
}

INSTANTIATE_TEST_SUITE_P(
    Paths, ShowCompanionFileTest,
    testing::Values(CompanionPath{"Chinese", "Images/Illustrated/3/春日画报_说明.xml"},
                    CompanionPath{"Ascii", "Images/Wallpaper/12/f0.xml"},
                    CompanionPath{"Empty", ""}),
    [](const testing::TestParamInfo<CompanionPath>& info) { return info.param.name; });

// The refresh returns at once after "CloseForm"; "ShowForm" and the rest of the switch follow
// from the event loop once the pause is over, so nothing runs nested inside the switch.
TEST_F(CompanionBindingTest, RefreshRenewsTheFormAfterThePauseWithoutNesting)
{
    installModule(PALVINA_STUB_FENNICK);
    // The 50 ms pause is long enough that the calls just after refreshAfterSwitch run before it
    // ends.
    CompanionBinding binding(50ms);
    ASSERT_TRUE(binding.start());
    binding.showCompanionFile(folder_.file("a.xml"));
    ASSERT_TRUE(binding.adShown());

    bool renewed = false;
    binding.refreshAfterSwitch([&] {
        renewed = true;
        // By the time the continuation runs, the third line, a new ShowForm, must already be
        // logged. The switch goes on only after the form is renewed.
        EXPECT_EQ(calls().size(), 3u) << "the switch went on before ShowForm";
    });
    // Right after the call, the continuation has not run, the log still has its two lines, and
    // adShown is already false.
    EXPECT_FALSE(renewed) << "the pause ran inside the call";
    EXPECT_EQ(calls().size(), 2u);
    EXPECT_FALSE(binding.adShown());

    ASSERT_TRUE(WaitFor([&] { return renewed; }, 5000));
    const std::vector<std::string> lines = calls();
    ASSERT_EQ(lines.size(), 3u);
    EXPECT_EQ(lines[2], showFormCall());

    // Nothing shown since: the next switch leaves the module alone and goes on at once.
    bool again = false;
    // adShown is false after the renewal, so no pause is taken, and the log stays at three lines.
    binding.refreshAfterSwitch([&] { again = true; });
    EXPECT_TRUE(again);
    EXPECT_EQ(calls().size(), 3u);
}

TEST_F(CompanionBindingTest, RefreshWithoutACompanionFileShownGoesOnAtOnce)
{
    installModule(PALVINA_STUB_FENNICK);
    CompanionBinding binding(1ms);
    ASSERT_TRUE(binding.start());
    bool renewed = false;
    binding.refreshAfterSwitch([&] { renewed = true; });
    EXPECT_TRUE(renewed);
    EXPECT_EQ(calls(), std::vector<std::string>{showFormCall()});
}

// close during the pause still lets the switch go on, since the continuation runs, but no ShowForm
// follows. The log stays at its two lines and the module is unloaded.
TEST_F(CompanionBindingTest, ClosingThePlayerDuringThePauseSkipsShowForm)
{
    installModule(PALVINA_STUB_FENNICK);
    CompanionBinding binding(50ms);
    ASSERT_TRUE(binding.start());
    binding.showCompanionFile(folder_.file("a.xml"));
    bool renewed = false;
    binding.refreshAfterSwitch([&] { renewed = true; });
    binding.close();
    ASSERT_TRUE(WaitFor([&] { return renewed; }, 5000));
    EXPECT_FALSE(binding.isLoaded());
    EXPECT_EQ(calls().size(), 2u);
}

TEST_F(CompanionBindingTest, ABindingGoneDuringThePauseEndsTheSwitch)
{
    installModule(PALVINA_STUB_FENNICK);
    // The pause is 20 ms, shorter than the 60 ms timer below.
    auto binding = std::make_unique<CompanionBinding>(20ms);
    ASSERT_TRUE(binding->start());
    binding->showCompanionFile(folder_.file("a.xml"));
    bool renewed = false;
    binding->refreshAfterSwitch([&] { renewed = true; });
    binding.reset();
    // A timer due after the pause's: once it fires, the pause's has fired too.
    bool later = false;
    QTimer::singleShot(60ms, [&] { later = true; });
    ASSERT_TRUE(WaitFor([&] { return later; }, 5000));
    // Once the binding is destroyed, its pending continuation never runs.
    EXPECT_FALSE(renewed);
}

TEST_F(CompanionBindingTest, CloseUnloadsEvenWithoutCloseFormEntry)
{
    installModule(PALVINA_STUB_FENNICK);
    CompanionBinding binding(1ms);
    ASSERT_TRUE(binding.start());
    binding.close();
    EXPECT_FALSE(binding.isLoaded());
    // After close, showCompanionFile does nothing: no ReadImgAd is logged and AdPath stays empty.
    binding.showCompanionFile(folder_.file("a.xml"));
    EXPECT_EQ(calls().size(), 1u);
    EXPECT_EQ(ReadAppSetting("App", "AdPath"), "");
}

// The real module, copied into the temporary program folder so its settings file is the test's.
TEST_F(CompanionBindingTest, RealModuleShowsRenewsAndClosesItsWindow)
{
    const std::string realModule = PALVINA_APP_DIR "/Fennick.so";
    ASSERT_TRUE(std::filesystem::exists(realModule)) << "build the Fennick target first";
    installModule(realModule.c_str());
    const std::string companionFile = folder_.file("说明.xml");
    // The XML declaration stays ASCII while the body is GBK, so the module must decode GBK to show
    // the title.
    WriteBytes(companionFile, "<?xml version=\"1.0\" encoding=\"GBK\"?>" +
                                  Utf8ToGbk("<picture><title>电影天地</title></picture>"));

    CompanionBinding binding(50ms);
    ASSERT_TRUE(binding.start());
    // start alone creates exactly one caption window, which stays hidden until a companion file is
    // shown.
    ASSERT_EQ(CountCaptionWindows(), 1);
    EXPECT_FALSE(FindCaptionWindow()->isVisible());

    binding.showCompanionFile(companionFile);
    QWidget* window = FindCaptionWindow();
    ASSERT_NE(window, nullptr);
    EXPECT_TRUE(window->isVisible());
    auto* title = window->findChild<QLabel*>(QLatin1String("title"));
    ASSERT_NE(title, nullptr);
    EXPECT_EQ(title->text(), QString::fromUtf8("电影天地"));

    bool renewed = false;
    binding.refreshAfterSwitch([&] { renewed = true; });
    // refreshAfterSwitch destroys the window before it returns. After the pause a new, hidden one
    // exists.
    EXPECT_EQ(CountCaptionWindows(), 0) << "CloseForm did not close the window";
    ASSERT_TRUE(WaitFor([&] { return renewed; }, 5000));
    ASSERT_EQ(CountCaptionWindows(), 1);
    EXPECT_FALSE(FindCaptionWindow()->isVisible());

    binding.close();
    EXPECT_EQ(CountCaptionWindows(), 0);
    EXPECT_FALSE(binding.isLoaded());
    QCoreApplication::processEvents();
}

} // namespace
} // namespace palvina::test
