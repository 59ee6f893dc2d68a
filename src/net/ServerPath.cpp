/*
 * Percent-encodes names for server addresses after converting the UTF-8 text to GBK, so non-ASCII
 * characters go out as their GBK byte values. Relative paths keep only unreserved characters and
 * '/'. Absolute addresses keep everything except a short list of bytes that may not stand in an
 * address.
 */
#include "net/ServerPath.h"

#include "files/GbkText.h"

namespace palvina {

namespace {

bool IsUnreserved(unsigned char c)
{
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-' ||
           c == '.' || c == '_' || c == '~';
}

// Bytes that never stand as they are in an address: non-ASCII, blanks and controls, and the
// characters that are neither reserved nor unreserved.
bool NeedsEncodingInUrl(unsigned char c)
{
    // Covers space, every control byte, DEL and every byte from 0x80 upward.
    if (c <= 0x20 || c >= 0x7F) {
        return true;
    }
    switch (c) {
    case '"': case '<': case '>': case '\\': case '^': case '`': case '{': case '|': case '}':
        return true;
    default:
        return false;
    }
}

void AppendPercent(std::string& out, unsigned char c)
{
    static const char kHex[] = "0123456789ABCDEF";
    out += '%';
    // Digits are upper case: byte 0xB7 becomes "%B7", with high nibble 11 picking 'B' and low
    // nibble 7 picking '7'.
    out += kHex[c >> 4];
    out += kHex[c & 0x0F];
}

} // namespace

std::string EncodeServerPath(std::string_view utf8Path)
{
    const std::string gbk = Utf8ToGbk(utf8Path);
    std::string out;
    out.reserve(gbk.size() * 3);
    for (const char ch : gbk) {
        const auto c = static_cast<unsigned char>(ch);
        // Unlike EncodeAbsoluteUrl, this encodes '%', '?', '#' and the other reserved characters,
        // so a name cannot add a query, a fragment or an escape of its own.
        if (IsUnreserved(c) || c == '/') {
            out += ch;
        } else {
            AppendPercent(out, c);
        }
    }
    return out;
}

std::string EncodeAbsoluteUrl(std::string_view utf8Url)
{
    const std::string gbk = Utf8ToGbk(utf8Url);
    std::string out;
    out.reserve(gbk.size() * 3);
    for (const char ch : gbk) {
        const auto c = static_cast<unsigned char>(ch);
        if (NeedsEncodingInUrl(c)) {
            AppendPercent(out, c);
        } else {
            out += ch;
        }
    }
    return out;
}

} // namespace palvina
