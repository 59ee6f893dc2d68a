#include "ComposeTestPictures.h"
#include "compose/Bitmap.h"
#include "compose/BmpFile.h"
#include "compose/MonitorWallpaper.h"
#include "compose/Monitors.h"
#include "compose/SpanningComposition.h"
#include "files/TempFolder.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace palvina::test {
namespace {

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
