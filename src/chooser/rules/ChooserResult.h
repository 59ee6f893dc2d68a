#pragma once

#include <string>

namespace palvina {

// What the channel chooser hands back after it closed (ChannelChooser's fields).
struct ChooserResult {
    int Accepted = 0;      // 1 when a pictorial or wallpaper channel or a shared album was chosen
    int ChosenClass = 0;   // 0, 1 or 3 (an own album is written by the chooser itself, Accepted 0)
    int ChosenIndex = 0;   // the item number
    std::string ShareUrl;  // the shared album's content address (class 3)
};

} // namespace palvina
