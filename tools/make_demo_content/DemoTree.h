#pragma once

#include "DemoOptions.h"

#include <cstddef>
#include <cstdint>
#include <string>

namespace palvina::demo {

struct DemoTreeSummary {
    std::string root;  // the PalvinaDown folder written
    std::size_t files = 0;
    std::uintmax_t bytes = 0;
};

// Writes the content server tree OUTPUT_DIR/PalvinaDown/: the update descriptor, the channel
// catalogue with its thumbnails, every channel's play list, pictures and companion files, and the
// shared albums. The tree is built beside the target and swapped in at the end, so an earlier
// tree is replaced whole (no stale files) and a failed run leaves the earlier tree as it was.
// Then OUTPUT_DIR/share/index.html, the shared-albums page that lists the shared albums by
// their addresses below the site. The same options give the same bytes. Throws on any failure
// (FileWriteError, PictureError, std::filesystem::filesystem_error).
DemoTreeSummary WriteDemoTree(const DemoOptions& options);

// Writes the starter set of a program folder into OUTPUT_DIR/Images/: the channel catalogue
// with its thumbnails (Class/) and wallpaper channel 0 (Wallpaper/0/) with a play list of its
// first options.starter pictures, their companion files and pictures, so that a new program
// folder has something to play before the content server is reached. Replaces an earlier set.
DemoTreeSummary WriteStarterSet(const DemoOptions& options);

} // namespace palvina::demo
