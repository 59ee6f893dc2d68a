/*
 * Converts between bytes and two-digit hex text, high nibble first. Output is always lower case,
 * and reading accepts whatever HexDigitValue maps to 0–15.
 */
#include "net/HexText.h"

#include "files/AsciiCase.h"

namespace palvina {

std::string LowerHex(std::span<const unsigned char> bytes)
{
    static constexpr char kDigits[] = "0123456789abcdef";
    std::string hex;
    hex.reserve(bytes.size() * 2);
    for (const unsigned char byte : bytes) {
        hex += kDigits[byte >> 4];
        hex += kDigits[byte & 15];
    }
    return hex;
}

bool ReadHex(std::string_view hex, std::span<unsigned char> bytes)
{
    if (hex.size() != bytes.size() * 2) {
        return false;
    }
    for (std::size_t i = 0; i < bytes.size(); ++i) {
        const int high = HexDigitValue(hex[2 * i]);
        const int low = HexDigitValue(hex[2 * i + 1]);
        if (high < 0 || low < 0) {
            return false;
        }
        // Example: "a7" gives high 10 and low 7, so the byte is 10 * 16 + 7 = 167.
        bytes[i] = static_cast<unsigned char>(high * 16 + low);
    }
    return true;
}

} // namespace palvina
