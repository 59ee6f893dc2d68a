#include "platform/monitors/DesktopMonitors.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

namespace palvina {
namespace {

struct LogicalCase {
    const char* name;
    std::vector<ScaledScreen> screens;
    Monitor monitor;  // device pixels
    QRect expected;   // Qt's logical pixels
};

std::ostream& operator<<(std::ostream& out, const LogicalCase& c)
{
    return out << c.name;
}

class LogicalMonitorTest : public ::testing::TestWithParam<LogicalCase> {};

// Qt keeps a screen's top left in device pixels and scales what lies beyond it.
TEST_P(LogicalMonitorTest, ScaledFromItsScreensTopLeft)
{
    const QRect rect = LogicalMonitorRect(GetParam().monitor, GetParam().screens);
    EXPECT_EQ(rect, GetParam().expected) << rect.x() << "," << rect.y() << " " << rect.width() << "x" << rect.height();
}

// One Qt screen of 3200 x 1080 over two Xinerama heads (Xephyr), and two screens at 2x.
const std::vector<ScaledScreen> kSpanning{{QRect(0, 0, 3200, 1080), 1.0}};
const std::vector<ScaledScreen> kDoubled{{QRect(0, 0, 1920, 1080), 2.0}, {QRect(3840, 0, 1280, 720), 2.0}};

INSTANTIATE_TEST_SUITE_P(
    Screens, LogicalMonitorTest,
    ::testing::Values(
        LogicalCase{"SecondHeadOfOneScreen", kSpanning, {"", 1920, 0, 1280, 1024, false}, QRect(1920, 0, 1280, 1024)},
        LogicalCase{"FirstScreenAt2x", kDoubled, {"", 0, 0, 3840, 2160, true}, QRect(0, 0, 1920, 1080)},
        LogicalCase{"SecondScreenAt2x", kDoubled, {"", 3840, 0, 2560, 1440, false}, QRect(3840, 0, 1280, 720)},
        LogicalCase{"InsideAScreenAt2x", kDoubled, {"", 1920, 1080, 1920, 1080, false}, QRect(960, 540, 960, 540)},
        LogicalCase{"NoScreens", {}, {"", 10, 20, 300, 200, true}, QRect(10, 20, 300, 200)}),
    [](const ::testing::TestParamInfo<LogicalCase>& info) { return std::string(info.param.name); });

} // namespace
} // namespace palvina
