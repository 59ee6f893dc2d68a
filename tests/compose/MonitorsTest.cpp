#include "ComposeTestPictures.h"
#include "compose/Bitmap.h"
#include "compose/BmpFile.h"
#include "compose/Monitors.h"
#include "files/TempFolder.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>

namespace palvina::test {
namespace {

TEST(OrderedMonitors, PrimaryFirstOthersInOrderEmptyOnesDropped)
{
    const MonitorList ordered = OrderedMonitors({Monitor{"A", 0, 0, 1280, 1024, false},
                                                 Monitor{"gone", 0, 0, 0, 768, false},
                                                 Monitor{"B", 1280, 0, 1920, 1080, false},
                                                 Monitor{"C", 3200, 0, 1080, 1920, true}});
    ASSERT_EQ(ordered.size(), 3u);
    EXPECT_EQ(ordered[0].name, "C");
    EXPECT_EQ(ordered[1].name, "A");
    EXPECT_EQ(ordered[2].name, "B");
    EXPECT_TRUE(ordered[0].primary);
    EXPECT_FALSE(ordered[1].primary || ordered[2].primary);

    // None marked, or several: exactly one primary, the first.
    const MonitorList none = OrderedMonitors({Monitor{"A", 0, 0, 10, 10, false}, Monitor{"B", 10, 0, 10, 10, false}});
    EXPECT_TRUE(none[0].primary);
    EXPECT_FALSE(none[1].primary);
    const MonitorList both = OrderedMonitors({Monitor{"A", 0, 0, 10, 10, true}, Monitor{"B", 10, 0, 10, 10, true}});
    EXPECT_EQ(both[0].name, "A");
    EXPECT_FALSE(both[1].primary);
}

TEST(VirtualScreen, BoundsEveryMonitorAlsoLeftOfAndAboveTheOrigin)
{
    const Monitor screen = VirtualScreen({Monitor{"", 0, 0, 1920, 1080, true}, Monitor{"", -1080, -400, 1080, 1920, false}});
    EXPECT_EQ(screen.x, -1080);
    EXPECT_EQ(screen.y, -400);
    EXPECT_EQ(screen.width, 3000);
    EXPECT_EQ(screen.height, 1920);
    EXPECT_EQ(VirtualScreen({}).width, 0);
}

TEST(MonitorCompositionPath, NamesBesideThePrimary)
{
    EXPECT_EQ(MonitorCompositionPath("/a/Images/Palvina.bmp", 0), "/a/Images/Palvina.bmp");
    EXPECT_EQ(MonitorCompositionPath("/a/Images/Palvina.bmp", 2), "/a/Images/Palvina-2.bmp");
    EXPECT_EQ(SpanningCompositionPath("/a/Images/Palvina.bmp"), "/a/Images/Palvina-span.bmp");
}

TEST(RemoveMonitorCompositions, RemovesOnlyTheFilesOfMonitorsThatWent)
{
    TempFolder folder;
    const std::string primary = folder.file("Palvina.bmp");
    for (int k = 0; k < 4; ++k) {
        WriteBmpFile(Bitmap(2, 2), MonitorCompositionPath(primary, k));
    }
    RemoveMonitorCompositions(primary, 2);
    EXPECT_TRUE(std::filesystem::exists(primary));
    EXPECT_TRUE(std::filesystem::exists(MonitorCompositionPath(primary, 1)));
    EXPECT_FALSE(std::filesystem::exists(MonitorCompositionPath(primary, 2)));
    EXPECT_FALSE(std::filesystem::exists(MonitorCompositionPath(primary, 3)));
    // The primary's own file is never removed.
    RemoveMonitorCompositions(primary, 0);
    EXPECT_TRUE(std::filesystem::exists(primary));
    EXPECT_FALSE(std::filesystem::exists(MonitorCompositionPath(primary, 1)));
}

TEST(SpanMonitorWallpapers, EachPictureInItsRectangleCutThereBlackElsewhere)
{
    TempFolder folder;
    const std::string red = folder.file("red.bmp");
    const std::string blue = folder.file("blue.bmp");
    WriteBmpFile(MakeSolid(40, 30, 0x0000FF), red);
    // Larger than its monitor: must not spill over its neighbour or below it.
    WriteBmpFile(MakeSolid(50, 50, 0xFF0000), blue);
    const MonitorWallpapers wallpapers{{Monitor{"", 20, 0, 40, 30, true}, red},
                                       {Monitor{"", 0, 0, 20, 20, false}, blue}};

    const Bitmap span = SpanMonitorWallpapers(wallpapers);
    ASSERT_EQ(span.width(), 60);
    ASSERT_EQ(span.height(), 30);
    EXPECT_EQ(span.pixel(0, 0), 0xFF0000u);
    EXPECT_EQ(span.pixel(19, 19), 0xFF0000u);
    EXPECT_EQ(span.pixel(20, 0), 0x0000FFu);
    EXPECT_EQ(span.pixel(59, 29), 0x0000FFu);
    EXPECT_EQ(span.pixel(5, 25), 0u) << "below the small monitor nothing is shown";

    // On a larger area (the root window), at the monitors' own coordinates.
    const Bitmap root = SpanMonitorWallpapers(wallpapers, Monitor{"", 0, 0, 80, 40, false});
    EXPECT_EQ(root.width(), 80);
    EXPECT_EQ(root.pixel(25, 5), 0x0000FFu);
    EXPECT_EQ(root.pixel(70, 5), 0u);

    // A picture in memory is used in place of its file (which no longer holds it), converted
    // to the canvas's pixel format.
    WriteBmpFile(MakeSolid(40, 30, 0x00FF00), red);
    MonitorWallpapers inMemory = wallpapers;
    inMemory[0].picture = std::make_shared<const Bitmap>(MakeSolid(40, 30, 0x0000FF));
    const Bitmap root32 = SpanMonitorWallpapers(inMemory, Monitor{"", 0, 0, 80, 40, false}, PixelFormat::Bgrx32);
    EXPECT_EQ(root32.format(), PixelFormat::Bgrx32);
    EXPECT_EQ(root32.pixel(25, 5), 0x0000FFu);
    EXPECT_EQ(root32.pixel(59, 29), 0x0000FFu);
    EXPECT_EQ(root32.pixel(5, 5), 0xFF0000u);
}

} // namespace
} // namespace palvina::test
