#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace palvina::ini {

// The line rules shared by IniText and IniValues. Lines are raw GB18030 bytes without their line
// end; blanks, '[' , ']' and '=' are ASCII and never part of a multi-byte GB18030 character, so
// these work on the raw bytes.

// Without surrounding blanks (space, tab, CR, VT, FF).
std::string_view Trim(std::string_view text);

// The line without a byte order mark (GB18030 or UTF-8) in front; only the first line of a file
// can have one.
std::string_view WithoutByteOrderMark(std::string_view line);

// A line whose first non-blank character is '[' opens a section.
bool IsHeader(std::string_view line);

// The section name of a header line, UTF-8: the text after '[' up to the last ']' (or the line
// end), without surrounding blanks.
std::string HeaderName(std::string_view line);

// A line with '=': the trimmed raw key and the raw text after the first '='.
struct KeyLine {
    std::string_view key;
    std::string_view value;
};
std::optional<KeyLine> SplitKeyLine(std::string_view line);

// A value as it is returned: trimmed, UTF-8, cut to the longest value returned.
std::string ValueText(std::string_view rawValue);

// A name as the file will hold it: without surrounding blanks, and with whatever a trip through
// GB18030 changes (invalid bytes) already changed, so it matches what was written.
std::string CanonicalName(std::string_view name);

// Calls `line(offset, view)` for every line of the bytes, `offset` being where the line starts
// (LF or CR LF ends, a last line without an end counts); stops early when it returns false.
template <typename LineFunction>
void ForEachLine(std::string_view bytes, LineFunction line)
{
    std::size_t start = 0;
    while (start < bytes.size()) {
        const std::size_t newline = bytes.find('\n', start);
        const std::size_t end = newline == std::string_view::npos ? bytes.size() : newline;
        std::size_t contentEnd = end;
        if (newline != std::string_view::npos && contentEnd > start && bytes[contentEnd - 1] == '\r') {
            --contentEnd;
        }
        if (!line(start, bytes.substr(start, contentEnd - start))) {
            return;
        }
        start = end + 1;
    }
}

} // namespace palvina::ini
