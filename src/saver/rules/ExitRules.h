#pragma once

namespace palvina {

// The user actions the slideshow tells apart.
enum class InputKind {
    Other,          // anything that is not one of the below (a timer, a paint, the poll)
    PointerMotion,
    LeftPress,
    RightPress,
    MiddlePress,
    OtherButtonPress,  // back, forward and further buttons
    Wheel,
    KeyPress,
    SystemKeyPress,    // Alt, F10 and keys pressed with Alt: the system keys
};

struct ScreenPoint {
    int x = 0;
    int y = 0;
};

// Which actions end the show: G_CheckMove, G_CheckClick, G_CheckKey.
struct ExitRules {
    bool move = true;
    bool click = true;
    bool key = true;
};

// Whether the show ends at this input: the pointer at `now` differs from `start` in either
// coordinate (no tolerance: one pixel is enough; checked at every input), or a left or right
// button press, or a key press, each when its rule is on. The middle button, the wheel, other
// buttons and the system keys never end it.
bool EndsShow(const ExitRules& rules, ScreenPoint start, ScreenPoint now, InputKind kind);

} // namespace palvina
