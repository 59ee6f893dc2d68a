#pragma once

#include <string_view>

namespace palvina {

// The screen saver's lenient number reading: leading blanks, an optional sign, then decimal
// digits, or "$", "0x", "0X", "x" or "X" followed by hexadecimal digits, and nothing after
// them. Decimal numbers must fit 32 bits signed; hexadecimal ones may use all 32 bits and wrap
// into the negative range ("$FFFFFFFF" is -1). Anything else, empty text included, gives
// `fallback`.
int ParseLenientInt(std::string_view text, int fallback);

} // namespace palvina
