/*
 * IniText holds an INI file as its raw GB18030 lines, without line ends, in lines_. Lookups and
 * edits match over string_view copies from MatchViews, so the first line's byte order mark never
 * hides a header. Section and key names are compared ignoring ASCII case after CanonicalName. Both
 * use the first matching section and, within it, the first matching key. bytes() joins the lines
 * again. Lookup is a static one-pass variant that needs no IniText.
 */
#include "files/IniText.h"

#include "files/AsciiCase.h"
#include "files/GbkText.h"
#include "files/IniLines.h"

#include <algorithm>
#include <optional>

namespace palvina {

namespace {

using ini::CanonicalName;
using ini::HeaderName;
using ini::IsHeader;
using ini::KeyLine;
using ini::SplitKeyLine;

bool HasLineBreak(std::string_view text)
{
    return text.find_first_of("\r\n") != std::string_view::npos;
}

// Views on the lines for matching: a byte order mark in front of the first line is ignored.
std::vector<std::string_view> MatchViews(const std::vector<std::string>& lines)
{
    // The views point into lines_ and stay valid only while the lines they view are unchanged.
    std::vector<std::string_view> views(lines.begin(), lines.end());
    if (!views.empty()) {
        views[0] = ini::WithoutByteOrderMark(views[0]);
    }
    return views;
}

// The lines of one section: the header and the body (header + 1 .. end).
struct Section {
    std::size_t header;
    std::size_t end;
};

std::optional<Section> FindSection(const std::vector<std::string_view>& lines, std::string_view name)
{
    for (std::size_t i = 0; i < lines.size(); ++i) {
        if (IsHeader(lines[i]) && SameIgnoringAsciiCase(HeaderName(lines[i]), name)) {
            std::size_t end = i + 1;
            while (end < lines.size() && !IsHeader(lines[end])) {
                ++end;
            }
            return Section{i, end};
        }
    }
    return std::nullopt;
}

std::optional<std::size_t> FindKey(const std::vector<std::string_view>& lines, Section section,
                                   std::string_view key)
{
    for (std::size_t i = section.header + 1; i < section.end; ++i) {
        const std::optional<KeyLine> line = SplitKeyLine(lines[i]);
        if (line && SameIgnoringAsciiCase(GbkToUtf8(line->key), key)) {
            return i;
        }
    }
    return std::nullopt;
}

std::string FindValue(const std::vector<std::string_view>& lines, std::string_view section, std::string_view key)
{
    const std::optional<Section> found = FindSection(lines, CanonicalName(section));
    if (!found) {
        return {};
    }
    const std::optional<std::size_t> line = FindKey(lines, *found, CanonicalName(key));
    if (!line) {
        return {};
    }
    // The line was found through SplitKeyLine, so the optional holds a value; a present key with
    // nothing after '=' also gives empty text.
    return ini::ValueText(SplitKeyLine(lines[*line])->value);
}

} // namespace

IniText::IniText(std::string_view bytes)
{
    ini::ForEachLine(bytes, [this](std::size_t, std::string_view line) {
        lines_.emplace_back(line);
        return true;
    });
}

std::string IniText::value(std::string_view section, std::string_view key) const
{
    return FindValue(MatchViews(lines_), section, key);
}

std::string IniText::Lookup(std::string_view bytes, std::string_view section, std::string_view key)
{
    // One pass over the bytes, holding nothing but the current line: the first matching section
    // ends at the next header.
    const std::string sectionName = CanonicalName(section);
    const std::string keyName = CanonicalName(key);
    bool inSection = false;
    std::string result;
    ini::ForEachLine(bytes, [&](std::size_t offset, std::string_view line) {
        if (offset == 0) {
            line = ini::WithoutByteOrderMark(line);
        }
        if (IsHeader(line)) {
            // A header after the matching section ends the search, so a later section of the same
            // name is never read, as in FindSection.
            if (inSection) {
                return false;
            }
            inSection = SameIgnoringAsciiCase(HeaderName(line), sectionName);
            return true;
        }
        if (inSection) {
            const std::optional<KeyLine> keyLine = SplitKeyLine(line);
            if (keyLine && SameIgnoringAsciiCase(GbkToUtf8(keyLine->key), keyName)) {
                result = ini::ValueText(keyLine->value);
                return false;
            }
        }
        return true;
    });
    return result;
}

bool IniText::setValue(std::string_view section, std::string_view key, std::string_view value)
{
    const std::string sectionName = CanonicalName(section);
    const std::string keyName = CanonicalName(key);
    // A line break would split the stored line, '=' in the key would move the split point, and a
    // leading '[' would make the line read as a header.
    if (HasLineBreak(sectionName) || HasLineBreak(keyName) || HasLineBreak(value) ||
        keyName.find('=') != std::string::npos || (!keyName.empty() && keyName.front() == '[')) {
        return false;
    }
    const std::string encodedValue = Utf8ToGbk(value);
    const std::vector<std::string_view> lines = MatchViews(lines_);
    const std::optional<Section> found = FindSection(lines, sectionName);
    if (!found) {
        lines_.push_back("[" + Utf8ToGbk(sectionName) + "]");
        lines_.push_back(Utf8ToGbk(keyName) + "=" + encodedValue);
        return true;
    }
    if (const std::optional<std::size_t> line = FindKey(lines, *found, keyName)) {
        // The key keeps its stored spelling and case, without surrounding blanks; the value is
        // stored untrimmed but reads back trimmed through ValueText.
        lines_[*line] = std::string(SplitKeyLine(lines[*line])->key) + "=" + encodedValue;
        return true;
    }
    // A new key goes after the section's last key line, ahead of trailing blank lines and
    // whatever else precedes the next section.
    std::size_t insertAt = found->header + 1;
    // Example: header at 3, key at 4, a blank line at 5, a comment at 6 and the next header at 7
    // give insertAt 5; a section without key lines gets the key right after its header.
    for (std::size_t i = found->header + 1; i < found->end; ++i) {
        if (SplitKeyLine(lines[i])) {
            insertAt = i + 1;
        }
    }
    lines_.insert(lines_.begin() + static_cast<std::ptrdiff_t>(insertAt), Utf8ToGbk(keyName) + "=" + encodedValue);
    return true;
}

bool IniText::eraseSection(std::string_view section)
{
    const std::string name = CanonicalName(section);
    const std::vector<std::string_view> lines = MatchViews(lines_);
    const std::optional<Section> found = FindSection(lines, name);
    if (!found) {
        return false;
    }
    bool hasKey = false;
    // A section holding only blank or comment lines is left as it is, and false tells EditIniFile
    // not to rewrite the file.
    for (std::size_t i = found->header + 1; i < found->end && !hasKey; ++i) {
        hasKey = SplitKeyLine(lines[i]).has_value();
    }
    if (!hasKey) {
        return false;
    }
    std::vector<std::string> kept;
    kept.reserve(lines_.size());
    bool inSection = false;
    for (std::size_t i = 0; i < lines_.size(); ++i) {
        // Every section whose header matches is dropped, not only the first; lines before the
        // first header are kept, because inSection starts false.
        if (IsHeader(lines[i])) {
            inSection = SameIgnoringAsciiCase(HeaderName(lines[i]), name);
        }
        if (!inSection) {
            kept.push_back(std::move(lines_[i]));
        }
    }
    lines_ = std::move(kept);
    return true;
}

std::string IniText::bytes() const
{
    std::size_t size = 0;
    for (const std::string& line : lines_) {
        // Every line, the last included, is written with CR LF, so a file read with LF ends is
        // rewritten with CR LF.
        size += line.size() + 2;
    }
    std::string out;
    out.reserve(size);
    for (const std::string& line : lines_) {
        out += line;
        out += "\r\n";
    }
    return out;
}

} // namespace palvina
