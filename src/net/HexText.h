#pragma once

#include <span>
#include <string>
#include <string_view>

namespace palvina {

// Bytes written as hexadecimal text, two digits a byte, the high half first: the form of the
// update files' digests and of the update key.

// The bytes as lower-case hex digits.
std::string LowerHex(std::span<const unsigned char> bytes);

// Fills `bytes` from exactly 2 * bytes.size() hex digits of either case; false for any other
// text, and `bytes` may then be partly filled.
bool ReadHex(std::string_view hex, std::span<unsigned char> bytes);

} // namespace palvina
