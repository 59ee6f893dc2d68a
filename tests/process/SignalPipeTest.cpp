#include "process/SignalPipe.h"

#include <gtest/gtest.h>

#include <atomic>
#include <cerrno>
#include <csignal>
#include <fcntl.h>
#include <stdexcept>
#include <string>
#include <sys/ioctl.h>
#include <unistd.h>

namespace palvina {
namespace {

std::atomic<int> earlierHandlerRuns{0};

void EarlierHandler(int)
{
    ++earlierHandlerRuns;
}

// The bytes waiting in the pipe.
int Waiting(const SignalPipe& pipe)
{
    int count = -1;
    EXPECT_EQ(ioctl(pipe.readEnd(), FIONREAD, &count), 0);
    return count;
}

// Each test puts a handler of its own on the signal, to see it come back.
class SignalPipeTest : public testing::TestWithParam<int> {
protected:
    void SetUp() override
    {
        struct sigaction earlier = {};
        earlier.sa_handler = EarlierHandler;
        sigemptyset(&earlier.sa_mask);
        ASSERT_EQ(sigaction(GetParam(), &earlier, &saved_), 0);
        earlierHandlerRuns = 0;
    }
    void TearDown() override { sigaction(GetParam(), &saved_, nullptr); }

    struct sigaction saved_ = {};
};

TEST_P(SignalPipeTest, ASignalBecomesOneByteAndTheEarlierHandlerReturns)
{
    const int signalNumber = GetParam();
    {
        SignalPipe pipe({signalNumber});
        EXPECT_FALSE(pipe.drain());
        ASSERT_EQ(std::raise(signalNumber), 0);
        ASSERT_EQ(Waiting(pipe), 1);
        unsigned char byte = 0;
        ASSERT_EQ(read(pipe.readEnd(), &byte, 1), 1);
        EXPECT_EQ(byte, signalNumber);

        ASSERT_EQ(std::raise(signalNumber), 0);
        ASSERT_EQ(std::raise(signalNumber), 0);
        EXPECT_TRUE(pipe.drain());
        EXPECT_EQ(Waiting(pipe), 0);
        EXPECT_FALSE(pipe.drain());
        EXPECT_EQ(earlierHandlerRuns, 0);
    }
    ASSERT_EQ(std::raise(signalNumber), 0);
    EXPECT_EQ(earlierHandlerRuns, 1);
}

// The handler runs between any two instructions of the program: errno must be as it was after
// it, also when its write fails because the pipe is full (and it must not wait then).
TEST_P(SignalPipeTest, TheHandlerKeepsErrnoAndDoesNotBlockOnAFullPipe)
{
    const int signalNumber = GetParam();
    SignalPipe pipe({signalNumber});
    ASSERT_GT(fcntl(pipe.readEnd(), F_SETPIPE_SZ, 4096), 0);
    for (int before = -1; Waiting(pipe) != before;) {
        before = Waiting(pipe);
        errno = EDOM;
        ASSERT_EQ(std::raise(signalNumber), 0);
        ASSERT_EQ(errno, EDOM);
    }
    errno = EILSEQ;
    ASSERT_EQ(std::raise(signalNumber), 0);
    EXPECT_EQ(errno, EILSEQ) << "the handler's failed write changed errno";
    EXPECT_TRUE(pipe.drain());
    EXPECT_EQ(Waiting(pipe), 0);
}

INSTANTIATE_TEST_SUITE_P(Signals, SignalPipeTest, testing::Values(SIGTERM, SIGHUP, SIGINT, SIGUSR1),
                         [](const testing::TestParamInfo<int>& info) { return "Signal" + std::to_string(info.param); });

TEST(SignalPipe, TheEndsAreNonBlockingAndClosedOnExec)
{
    SignalPipe pipe({});
    EXPECT_NE(fcntl(pipe.readEnd(), F_GETFD) & FD_CLOEXEC, 0);
    EXPECT_NE(fcntl(pipe.readEnd(), F_GETFL) & O_NONBLOCK, 0);
}

TEST(SignalPipe, OnlyOneAtATime)
{
    {
        SignalPipe first({});
        EXPECT_THROW(SignalPipe second({}), std::logic_error);
        EXPECT_GE(first.readEnd(), 0);
    }
    SignalPipe next({});
    EXPECT_GE(next.readEnd(), 0);
}

} // namespace
} // namespace palvina
