#pragma once

#include <cstdint>

namespace palvina {

// What the content server can make the player keep on disk, in all: update files, catalogue
// thumbnails, channel folders and shared albums. Downloads beyond it fail like any other failed
// download; what is already there keeps playing.
inline constexpr std::uint64_t kDownloadSpaceBytes = std::uint64_t{2} << 30;  // 2 GiB

// The bytes downloads may still use. Each download reserves its size cap (at most what is left)
// before it starts and settles with what it really wrote once it ends, so threads downloading at
// the same time cannot together go beyond the budget. Thread-safe.
class DownloadSpace {
public:
    // The budget and what the folders already hold (measured at start; until then nothing).
    static void Set(std::uint64_t capacity, std::uint64_t alreadyStored);
    // Adds what a measurement at start found, to what this run has stored meanwhile.
    static void AddStored(std::uint64_t bytes);

    // Reserves room for a body of up to `wanted` bytes that will replace a file of
    // `replacedBytes` (0: a new file), whose room counts as free for it. Returns the most the
    // body may hold: `wanted`, or less when the budget is nearly spent (0: no room).
    static std::uint64_t Reserve(std::uint64_t wanted, std::uint64_t replacedBytes);
    // Ends a reservation: `written` bytes replaced `replacedBytes` when `replaced`, else nothing
    // was written.
    static void Settle(std::uint64_t granted, std::uint64_t replacedBytes, bool replaced, std::uint64_t written);

    static std::uint64_t Used();
};

} // namespace palvina
