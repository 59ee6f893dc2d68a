/*
 * Parses an integer leniently: it skips blanks and a sign, picks base 16 from a prefix, then
 * accumulates digits, giving fallback at the first bad character or once the value passes the
 * limit.
 */
#include "saver/rules/LenientNumber.h"

#include <cstdint>

namespace palvina {

int ParseLenientInt(std::string_view text, int fallback)
{
    std::size_t i = 0;
    while (i < text.size() && (text[i] == ' ' || text[i] == '\t')) {
        ++i;
    }
    bool negative = false;
    if (i < text.size() && (text[i] == '+' || text[i] == '-')) {
        negative = text[i] == '-';
        ++i;
    }
    int base = 10;
    if (i < text.size() && (text[i] == '$' || text[i] == 'x' || text[i] == 'X')) {
        base = 16;
        ++i;
    } else if (i + 1 < text.size() && text[i] == '0' && (text[i + 1] == 'x' || text[i + 1] == 'X')) {
        base = 16;
        i += 2;
    }
    // A sign or prefix with no digits after it, such as "-" or "$", gives fallback.
    if (i == text.size()) {
        return fallback;
    }
    // Decimal: up to 2^31 (the magnitude of the smallest value); hexadecimal: 32 bits.
    const std::uint64_t limit = base == 10 ? (negative ? 0x80000000ull : 0x7FFFFFFFull) : 0xFFFFFFFFull;
    std::uint64_t value = 0;
    for (; i < text.size(); ++i) {
        const char c = text[i];
        int digit = -1;
        if (c >= '0' && c <= '9') {
            digit = c - '0';
        } else if (base == 16 && c >= 'a' && c <= 'f') {
            digit = c - 'a' + 10;
        } else if (base == 16 && c >= 'A' && c <= 'F') {
            digit = c - 'A' + 10;
        }
        if (digit < 0) {
            return fallback;
        }
        value = value * static_cast<std::uint64_t>(base) + static_cast<std::uint64_t>(digit);
        // Checked after every digit, so value stays far below 2^64 before the next multiply.
        if (value > limit) {
            return fallback;
        }
    }
    // Unsigned negation wraps and only the low 32 bits are kept: "-2147483648" becomes INT_MIN and
    // "-$1" becomes -1.
    const std::uint32_t bits = static_cast<std::uint32_t>(negative ? 0 - value : value);
    return static_cast<int>(bits);
}

} // namespace palvina
