#include "shell/EndRequestWatch.h"

#include "fixtures/DesktopTestSupport.h"

#include <gtest/gtest.h>

#include <atomic>
#include <csignal>

namespace palvina {
namespace {

using test::SpinEventsUntil;

std::atomic<int> earlierHandlerRuns{0};

void EarlierHandler(int)
{
    ++earlierHandlerRuns;
}

class EndRequestWatchTest : public testing::TestWithParam<int> {};

// Each end signal becomes one request in the event loop, also when it came before the loop
// ran; the handler that was there before comes back with the watch gone.
TEST_P(EndRequestWatchTest, SignalBecomesOneRequestAndTheEarlierHandlerReturns)
{
    const int signalNumber = GetParam();
    struct sigaction earlier = {};
    earlier.sa_handler = EarlierHandler;
    sigemptyset(&earlier.sa_mask);
    struct sigaction saved = {};
    ASSERT_EQ(sigaction(signalNumber, &earlier, &saved), 0);
    earlierHandlerRuns = 0;
    {
        EndRequestWatch watch;
        int requests = 0;
        QObject::connect(&watch, &EndRequestWatch::endRequested, [&requests] { ++requests; });
        ASSERT_EQ(std::raise(signalNumber), 0);
        ASSERT_EQ(std::raise(signalNumber), 0);
        EXPECT_TRUE(SpinEventsUntil([&] { return requests > 0; }));
        EXPECT_EQ(earlierHandlerRuns, 0);
    }
    ASSERT_EQ(std::raise(signalNumber), 0);
    EXPECT_EQ(earlierHandlerRuns, 1);
    sigaction(signalNumber, &saved, nullptr);
}

INSTANTIATE_TEST_SUITE_P(Signals, EndRequestWatchTest, testing::Values(SIGTERM, SIGHUP, SIGINT),
                         [](const testing::TestParamInfo<int>& info) {
                             return info.param == SIGTERM ? "Term" : info.param == SIGHUP ? "Hup" : "Int";
                         });

} // namespace
} // namespace palvina
