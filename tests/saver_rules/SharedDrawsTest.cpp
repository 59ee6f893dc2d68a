#include "saver/rules/SharedDraws.h"

#include <gtest/gtest.h>

#include <vector>

namespace palvina::test {
namespace {

// A source that counts its draws: 0, 1, 2 ... modulo n.
struct CountingSource {
    int made = 0;
    RandomBelow random()
    {
        return [this](int n) { return made++ % n; };
    }
};

// Three slideshows asking in turn and out of step get one series, each number drawn once.
TEST(SharedDrawsTest, EveryReaderGetsTheSameSeries)
{
    CountingSource source;
    const auto draws = SharedDraws::create(source.random());
    RandomBelow first = draws->reader();
    RandomBelow second = draws->reader();
    RandomBelow third = draws->reader();
    std::vector<int> a;
    std::vector<int> b;
    std::vector<int> c;
    for (int i = 0; i < 5; ++i) {
        a.push_back(first(150));
    }
    for (int i = 0; i < 3; ++i) {
        b.push_back(second(150));
        c.push_back(third(150));
    }
    for (int i = 0; i < 2; ++i) {
        b.push_back(second(150));
        c.push_back(third(150));
    }
    EXPECT_EQ(a, (std::vector<int>{0, 1, 2, 3, 4}));
    EXPECT_EQ(b, a);
    EXPECT_EQ(c, a);
    EXPECT_EQ(source.made, 5);
}

// Draws taken by every reader are let go; a reader that lags keeps what it has not taken.
TEST(SharedDrawsTest, KeepsOnlyWhatALaggingReaderStillNeeds)
{
    CountingSource source;
    const auto draws = SharedDraws::create(source.random());
    RandomBelow leader = draws->reader();
    RandomBelow follower = draws->reader();
    for (int i = 0; i < 4; ++i) {
        leader(10);
    }
    EXPECT_EQ(draws->keptDraws(), 4u);
    follower(10);
    follower(10);
    EXPECT_EQ(draws->keptDraws(), 2u);
    follower(10);
    follower(10);
    EXPECT_EQ(draws->keptDraws(), 0u);
    EXPECT_EQ(follower(10), 4);
    EXPECT_EQ(leader(10), 4);
}

// A reader asking for another range still gets a number in it.
TEST(SharedDrawsTest, OtherRangeStaysInRange)
{
    const auto draws = SharedDraws::create([](int n) { return n - 1; });
    RandomBelow first = draws->reader();
    RandomBelow second = draws->reader();
    EXPECT_EQ(first(150), 149);
    EXPECT_EQ(second(4), 149 % 4);
}

} // namespace
} // namespace palvina::test
