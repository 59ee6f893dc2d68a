#pragma once

#include <cstddef>

namespace palvina {

// Bounds on what files from the content server (or damaged local copies of them) can make the
// programs do. Each is far above anything real content needs.

// Settings, catalogues and play lists: a larger INI file reads as unreadable. The largest real
// play list (a few thousand entries) is well under 1 MB.
inline constexpr std::size_t kMaxIniFileBytes = 4u << 20;

// Entries of one list (a play list's Count, a catalogue section's Count, an update descriptor's
// Count): a larger count is read as this many, so that a damaged count cannot drive a loop over
// billions of entries.
inline constexpr int kMaxListEntries = 10000;

} // namespace palvina
