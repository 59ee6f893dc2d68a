/*
 * Wraps a Mersenne Twister seeded from an injectable clock and keeps the last seed, so its draws
 * can be replayed.
 */
#include "compose/ComposeContext.h"

#include <chrono>

namespace palvina {

namespace {

std::uint32_t SteadyClockMilliseconds()
{
    const auto now = std::chrono::steady_clock::now().time_since_epoch();
    return static_cast<std::uint32_t>(std::chrono::duration_cast<std::chrono::milliseconds>(now).count());
}

} // namespace

RandomSource::RandomSource()
    : RandomSource(SteadyClockMilliseconds)
{
}

RandomSource::RandomSource(Clock clock)
    : clock_(std::move(clock)), seed_(clock_()), engine_(seed_)
{
}

void RandomSource::reseedFromClock()
{
    reseed(clock_());
}

void RandomSource::reseed(std::uint32_t seed)
{
    seed_ = seed;
    engine_.seed(seed_);
}

int RandomSource::below(int n)
{
    // Zero and negative n also return 0 without drawing, leaving the engine's state unchanged.
    if (n <= 1) {
        return 0;
    }
    return std::uniform_int_distribution<int>(0, n - 1)(engine_);
}

} // namespace palvina
