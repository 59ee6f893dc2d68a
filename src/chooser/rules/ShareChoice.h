#pragma once

#include "chooser/rules/ChooserResult.h"

#include <string>

namespace palvina {

// What the chooser hands back when the shared-albums page reports a chosen album: class 3, the
// clock's millisecond (0-999) as the album's folder number, the address unchanged, and Accepted
// 1 unless the address is blank (only blanks and control characters, i.e. bytes <= 0x20 at both
// ends trimmed away, leaves nothing), holds a line break or NUL byte anywhere, or is longer than
// IniText::kMaxValueBytes (2047) in its GBK form (it could not be kept in the settings file).
ChooserResult ShareChosen(const std::string& address, int millisecond);

// True when the text trimmed of bytes <= 0x20 at both ends is empty.
bool IsBlankText(const std::string& text);

} // namespace palvina
