#include "NoisePicture.h"
#include "RulesFolder.h"
#include "compose/BmpFile.h"
#include "compose/ChannelComposer.h"
#include "compose/ComposeContext.h"
#include "compose/CompositionFileNames.h"
#include "compose/MonitorWallpaper.h"
#include "compose/Monitors.h"
#include "files/IniFile.h"
#include "player/rules/MonitorCompositions.h"
#include "player/rules/PlaySequencer.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>

namespace palvina::test {
namespace {

class MonitorCompositionsTest : public RulesFolder<> {
protected:
    void SetUp() override
    {
        RulesFolder::SetUp();
        std::filesystem::create_directories(appPath("Images/Mask/"));
        std::filesystem::create_directories(appPath("chan/"));
        for (int n = 0; n < 6; ++n) {
            WriteNoisePicture(appPath("Images/Mask/m" + std::to_string(n) + ".jpg"), 40, 30, 90 + n);
        }
        WriteBytes(playList(), "[PlayList]\r\nCount=0\r\n");
        WriteNoisePicture(picture(), 120, 80, 1);
    }

    std::string playList() const { return appPath("chan/config.dll"); }
    std::string picture() const { return appPath("chan/a.jpg"); }
    std::string dest() const { return appPath("Images/Palvina.bmp"); }

    // The composition a single screen of that size gets, with a mask drawn from `seed`.
    std::string composedAt(int channelClass, ScreenSize size, std::uint32_t seed = 0)
    {
        RandomSource random([seed] { return seed; });
        ComposeContext context;
        context.screenSize = [size] { return size; };
        context.maskFolder = appPath("Images/Mask/");
        context.random = &random;
        const std::string file = appPath("expected.bmp");
        EXPECT_TRUE(ComposeChannelPicture(channelClass, picture(), playList(), file, context));
        return ReadBytes(file);
    }

    // The player's compositions with its shared random source and `monitors` as the source.
    std::unique_ptr<MonitorCompositions> make(MonitorList* monitors)
    {
        ComposeContext context;
        context.screenSize = [] { return ScreenSize{50, 40}; };
        context.maskFolder = appPath("Images/Mask/");
        context.random = &random_;
        return std::make_unique<MonitorCompositions>([monitors] { return *monitors; }, context,
                                                     [](ComposeContext primary) { return MakeComposeHook(primary); });
    }

    // Every call of the player's clock gives a new seed, as time goes on.
    std::uint32_t clock_ = 1000;
    RandomSource random_{[this] { return clock_ += 7; }};
};

TEST_F(MonitorCompositionsTest, EachSizeIsComposedOnceAndMonitorsOfOneSizeShareIt)
{
    MonitorList monitors{Monitor{"B", 64, 0, 64, 48, false}, Monitor{"A", 0, 0, 64, 48, true},
                         Monitor{"C", 128, 0, 30, 60, false}};
    auto compositions = make(&monitors);
    EXPECT_FALSE(compositions->recomposeForChangedMonitors()) << "nothing was composed yet";
    compositions->compose(1, picture(), playList(), dest());

    const MonitorWallpapers& made = compositions->wallpapers();
    ASSERT_EQ(made.size(), 3u);
    EXPECT_EQ(made[0].monitor.name, "A");
    EXPECT_EQ(made[0].path, dest());
    EXPECT_EQ(made[1].path, dest()) << "a monitor of the primary's size shows the primary's file";
    EXPECT_EQ(made[2].path, MonitorCompositionPath(dest(), 1));
    EXPECT_FALSE(std::filesystem::exists(MonitorCompositionPath(dest(), 2)));

    EXPECT_TRUE(ReadBytes(dest()) == composedAt(1, {64, 48}));
    EXPECT_TRUE(ReadBytes(MonitorCompositionPath(dest(), 1)) == composedAt(1, {30, 60}));

    // Each file's pixels stay in memory for showing them, shared by monitors of one size,
    // until they are released.
    EXPECT_EQ(made[0].picture, made[1].picture);
    for (std::size_t i : {0u, 2u}) {
        ASSERT_TRUE(made[i].picture);
        WriteBmpFile(*made[i].picture, appPath("memory.bmp"));
        EXPECT_TRUE(ReadBytes(appPath("memory.bmp")) == ReadBytes(made[i].path)) << i;
    }
    compositions->releasePictures();
    for (const MonitorWallpaper& w : compositions->wallpapers()) {
        EXPECT_FALSE(w.picture);
    }
}

TEST_F(MonitorCompositionsTest, AChangeOfMonitorsChangesTheNextLayoutAndRemovesStaleFiles)
{
    MonitorList monitors{Monitor{"A", 0, 0, 64, 48, true}, Monitor{"B", 64, 0, 40, 30, false},
                         Monitor{"C", 104, 0, 30, 60, false}};
    auto compositions = make(&monitors);
    compositions->compose(3, picture(), playList(), dest());
    ASSERT_TRUE(std::filesystem::exists(MonitorCompositionPath(dest(), 2)));

    // C unplugged, B rotated and made primary.
    monitors = {Monitor{"A", 0, 0, 64, 48, false}, Monitor{"B", 64, 0, 30, 40, true}};
    compositions->compose(3, picture(), playList(), dest());
    const MonitorWallpapers& made = compositions->wallpapers();
    ASSERT_EQ(made.size(), 2u);
    EXPECT_EQ(made[0].monitor.name, "B");
    EXPECT_TRUE(ReadBytes(dest()) == composedAt(3, {30, 40}));
    EXPECT_TRUE(ReadBytes(MonitorCompositionPath(dest(), 1)) == composedAt(3, {64, 48}));
    EXPECT_FALSE(std::filesystem::exists(MonitorCompositionPath(dest(), 2))) << "a stale file stayed";

    // Unchanged monitors need nothing new; a change recomposes the last picture for them.
    EXPECT_FALSE(compositions->recomposeForChangedMonitors());
    WriteNoisePicture(dest(), 8, 8, 5);
    monitors[0].primary = true;
    monitors[1].primary = false;
    EXPECT_TRUE(compositions->recomposeForChangedMonitors());
    EXPECT_EQ(compositions->wallpapers()[0].monitor.name, "A");
    EXPECT_TRUE(ReadBytes(dest()) == composedAt(3, {64, 48}));
    EXPECT_TRUE(ReadBytes(MonitorCompositionPath(dest(), 1)) == composedAt(3, {30, 40}));

    // No monitor readable: one of the context's screen size; the other files go.
    monitors.clear();
    compositions->compose(3, picture(), playList(), dest());
    ASSERT_EQ(compositions->wallpapers().size(), 1u);
    EXPECT_EQ(compositions->wallpapers()[0].monitor.width, 50);
    EXPECT_FALSE(std::filesystem::exists(MonitorCompositionPath(dest(), 1)));
}

TEST_F(MonitorCompositionsTest, EveryMonitorGetsTheMaskThePrimaryDrew)
{
    WriteIniValue("BlkOption", "nRadioTag", "0", playList());
    WriteIniValue("BlkOption", "ColorSoild", "clTeal", playList());
    WriteIniValue("PicSet", "CheckMask", "-1", playList());
    MonitorList monitors{Monitor{"A", 0, 0, 64, 48, true}, Monitor{"B", 64, 0, 48, 64, false}};
    auto compositions = make(&monitors);
    // The seed the primary's mask is drawn from: the player's clock's next reading.
    const std::uint32_t seed = clock_ + 7;
    compositions->compose(2, picture(), playList(), dest());

    EXPECT_TRUE(ReadBytes(dest()) == composedAt(2, {64, 48}, seed));
    EXPECT_TRUE(ReadBytes(MonitorCompositionPath(dest(), 1)) == composedAt(2, {48, 64}, seed));
    // The shared source moved on as for one composition: the next step draws anew.
    EXPECT_EQ(random_.lastSeed(), seed);
}

} // namespace
} // namespace palvina::test
