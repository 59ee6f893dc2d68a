/*
 * Checks how a download progress report for a channel is turned into player steps, and the order
 * in which those steps reach the player's hooks. DecideProgressSteps takes a channel key, a
 * Done/Total report and the current channel (1, 2), and the parameterised cases pin which steps it
 * chooses: showing the picture, finishing, and setting the gauge. RunProgressSteps then receives a
 * decision along with recording hooks, so the event list shows the call order and shows that a
 * throwing picture hook does not stop the run.
 */
#include "player/rules/ProgressSteps.h"

#include <gtest/gtest.h>

#include <ostream>
#include <stdexcept>
#include <string>
#include <vector>

namespace palvina::test {
namespace {

using Events = std::vector<std::string>;

// One report and the three steps expected for it; `name` also becomes the name of the generated
// test.
struct ProgressCase {
    const char* name;
    int channelKey;
    DownloadProgress progress;
    bool showPicture;
    bool finished;
    bool setGauge;
};

// Lets GoogleTest print a case by its name when a check fails.
std::ostream& operator<<(std::ostream& out, const ProgressCase& c)
{
    return out << c.name;
}

// The current channel of every case is wallpaper channel 2 (key 102).
class DecideProgressTest : public ::testing::TestWithParam<ProgressCase> {};

TEST_P(DecideProgressTest, StepsForTheReport)
{
    const ProgressCase& c = GetParam();
    const ProgressSteps steps = DecideProgressSteps(c.channelKey, c.progress, 1, 2);
    EXPECT_EQ(steps.showPicture, c.showPicture);
    EXPECT_EQ(steps.finished, c.finished);
    EXPECT_EQ(steps.setGauge, c.setGauge);
    // The gauge numbers are compared only when the gauge is to be set; for other reports the test
    // makes no claim about them.
    if (c.setGauge) {
        EXPECT_EQ(steps.gaugeMax, c.progress.Total);
        EXPECT_EQ(steps.gaugeValue, c.progress.Done);
    }
}

// Only key 102 matches the current channel. The picture shows on Done 1, finishing comes at Done
// == Total, and a Total above 100 turns off every step. So {1, 1} shows and finishes at once,
// while {150, 150} does nothing.
INSTANTIATE_TEST_SUITE_P(
    Reports, DecideProgressTest,
    ::testing::Values(ProgressCase{"FirstEntry", 102, {1, 20}, true, false, true},
                      ProgressCase{"LaterEntry", 102, {5, 20}, false, false, true},
                      ProgressCase{"LastEntry", 102, {20, 20}, false, true, true},
                      ProgressCase{"OnePictureChannel", 102, {1, 1}, true, true, true},
                      ProgressCase{"EarlierChannel", 7, {1, 20}, false, false, false},
                      ProgressCase{"SameItemOtherClass", 2, {1, 20}, false, false, false},
                      ProgressCase{"HundredEntriesStillShown", 102, {100, 100}, false, true, true},
                      ProgressCase{"MoreThanHundredEntries", 102, {1, 150}, false, false, false},
                      ProgressCase{"MoreThanHundredLastEntry", 102, {150, 150}, false, false, false}),
    [](const ::testing::TestParamInfo<ProgressCase>& info) { return std::string(info.param.name); });

class RunProgressTest : public ::testing::Test {
protected:
    ProgressHooks hooks()
    {
        ProgressHooks h;
        h.setPositionLabel = [this](const std::string& text) { events.push_back("label " + text); };
        h.setGaugeVisible = [this](bool visible) { events.push_back(visible ? "gauge shown" : "gauge hidden"); };
        h.setGaugeRange = [this](int maximum, int value) {
            events.push_back("gauge " + std::to_string(value) + "/" + std::to_string(maximum));
        };
        // When pictureFails is set, the hook records the call first and then throws, so the event
        // list still shows that it was reached.
        h.showPicture = [this] {
            events.push_back("picture");
            if (pictureFails) {
                throw std::runtime_error("'' is not a valid integer value");
            }
        };
        return h;
    }

    Events events;
    bool pictureFails = false;
};

TEST_F(RunProgressTest, OnePictureChannelRunsEveryStepInOrder)
{
    RunProgressSteps(DecideProgressSteps(102, {1, 1}, 1, 2), hooks());
    EXPECT_EQ(events, (Events{"label 正在下载……", "gauge shown", "picture", "gauge hidden",
                              "label 下载完成，准备播放", "gauge 1/1"}));
}

// A report for another channel still shows the downloading label and the gauge; only the decided
// steps are left out.
TEST_F(RunProgressTest, IgnoredReportStillShowsDownloading)
{
    RunProgressSteps(DecideProgressSteps(7, {1, 1}, 1, 2), hooks());
    EXPECT_EQ(events, (Events{"label 正在下载……", "gauge shown"}));
}

// The thrown error does not escape RunProgressSteps, and the steps after the picture still run in
// the usual order.
TEST_F(RunProgressTest, PictureErrorIsDiscardedAndTheDownloadStillFinishes)
{
    pictureFails = true;
    EXPECT_NO_THROW(RunProgressSteps(DecideProgressSteps(102, {1, 1}, 1, 2), hooks()));
    EXPECT_EQ(events, (Events{"label 正在下载……", "gauge shown", "picture", "gauge hidden",
                              "label 下载完成，准备播放", "gauge 1/1"}));
}

} // namespace
} // namespace palvina::test
