/*
 * Byte-wise ASCII case helpers: only A-Z change, so the bytes of UTF-8 multi-byte characters, all
 * 0x80 or above, pass through untouched.
 */
#include "files/AsciiCase.h"

#include <algorithm>

namespace palvina {

std::string AsciiLower(std::string_view text)
{
    std::string lower(text);
    for (char& c : lower) {
        if (c >= 'A' && c <= 'Z') {
            c = static_cast<char>(c - 'A' + 'a');
        }
    }
    return lower;
}

bool SameIgnoringAsciiCase(std::string_view a, std::string_view b)
{
    // The size check comes first because std::equal with three iterators reads as many bytes of b
    // as a holds.
    const auto fold = [](char c) { return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c; };
    return a.size() == b.size()
        && std::equal(a.begin(), a.end(), b.begin(), [&](char x, char y) { return fold(x) == fold(y); });
}

std::string LowerExtension(std::string_view path)
{
    const std::size_t slash = path.find_last_of('/');
    const std::size_t dot = path.find_last_of('.');
    // A dot before the last slash belongs to a folder name, so "a.d/file" gives an empty text,
    // while "pic.BMP" gives ".bmp".
    if (dot == std::string_view::npos || (slash != std::string_view::npos && dot < slash)) {
        return {};
    }
    return AsciiLower(path.substr(dot));
}

int HexDigitValue(char c)
{
    if (c >= '0' && c <= '9') {
        return c - '0';
    }
    if (c >= 'a' && c <= 'f') {
        return c - 'a' + 10;
    }
    if (c >= 'A' && c <= 'F') {
        return c - 'A' + 10;
    }
    return -1;
}

} // namespace palvina
