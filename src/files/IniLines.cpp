/*
 * The line-level parsing rules declared in IniLines.h; names and values are converted from GB18030
 * to UTF-8 only where they are compared or returned.
 */
#include "files/IniLines.h"

#include "files/GbkText.h"
#include "files/IniText.h"

namespace palvina::ini {

namespace {

bool IsBlank(char c)
{
    // No '\n' here: lines arrive without their LF.
    return c == ' ' || c == '\t' || c == '\r' || c == '\v' || c == '\f';
}

} // namespace

std::string_view Trim(std::string_view text)
{
    while (!text.empty() && IsBlank(text.front())) {
        text.remove_prefix(1);
    }
    while (!text.empty() && IsBlank(text.back())) {
        text.remove_suffix(1);
    }
    return text;
}

std::string_view WithoutByteOrderMark(std::string_view line)
{
    for (std::string_view bom : {std::string_view("\x84\x31\x95\x33"), std::string_view("\xEF\xBB\xBF")}) {
        if (line.substr(0, bom.size()) == bom) {
            line.remove_prefix(bom.size());
            break;
        }
    }
    return line;
}

bool IsHeader(std::string_view line)
{
    line = Trim(line);
    return !line.empty() && line.front() == '[';
}

std::string HeaderName(std::string_view line)
{
    // Assumes IsHeader was true: after trimming, the first byte is '[' and is skipped. Example: "[
    // Main ] ; x" gives "Main".
    const std::string decoded = GbkToUtf8(Trim(line));
    std::string_view name = std::string_view(decoded).substr(1);
    const std::size_t close = name.rfind(']');
    if (close != std::string_view::npos) {
        name = name.substr(0, close);
    }
    return std::string(Trim(name));
}

std::optional<KeyLine> SplitKeyLine(std::string_view line)
{
    const std::size_t equals = line.find('=');
    if (equals == std::string_view::npos) {
        return std::nullopt;
    }
    // Only the key is trimmed; the value keeps its blanks and any later '=' ("a = b=c" gives "a"
    // and " b=c"), for ValueText or for rewriting the line.
    return KeyLine{Trim(line.substr(0, equals)), line.substr(equals + 1)};
}

std::string ValueText(std::string_view rawValue)
{
    return CutToGbkBytes(GbkToUtf8(Trim(rawValue)), IniText::kMaxValueBytes);
}

std::string CanonicalName(std::string_view name)
{
    return std::string(Trim(GbkToUtf8(Utf8ToGbk(name))));
}

} // namespace palvina::ini
