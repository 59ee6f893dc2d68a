#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <random>
#include <string>

namespace palvina {

struct ScreenSize {
    int width = 0;
    int height = 0;
};

// Reads the primary screen's size afresh at every call; the core itself needs no display.
using ScreenSizeProvider = std::function<ScreenSize()>;

// The player's one random number generator: random play order and mask choice share it, and
// every masked composition seeds it afresh, from the clock or from the seed it is handed. The
// clock is injectable for tests.
class RandomSource {
public:
    using Clock = std::function<std::uint32_t()>;
    RandomSource();  // seeded from the steady clock in milliseconds
    explicit RandomSource(Clock clock);

    void reseedFromClock();
    void reseed(std::uint32_t seed);
    // The seed of the last reseeding (or of the construction): reseeding with it repeats the
    // draws made since.
    std::uint32_t lastSeed() const { return seed_; }
    // A number from 0 to n - 1 (n >= 1).
    int below(int n);

private:
    Clock clock_;
    std::uint32_t seed_ = 0;
    std::mt19937 engine_;
};

// What the composers need beside their arguments.
struct ComposeContext {
    ScreenSizeProvider screenSize;
    std::string maskFolder;          // program folder + "Images/Mask/"
    RandomSource* random = nullptr;  // for the mask choice; must be set for masked albums
    // The seed the mask choice starts from; empty: `random` is reseeded from its clock. Every
    // monitor after the primary is handed the primary's seed, so all get the same mask.
    std::optional<std::uint32_t> maskSeed;
};

} // namespace palvina
