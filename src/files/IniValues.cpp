/*
 * IniValues keeps a file's bytes and a sorted index of its header and key lines, so repeated
 * lookups in one file avoid rescanning it. Each entry holds a scope, a case-insensitive name hash
 * and the line's byte offset. value() finds the section header among the scope 0 entries, then the
 * key among the entries scoped to that header, and rereads the matched line from bytes_. A file
 * over kMaxIniFileBytes is not indexed, and every value is then empty.
 */
#include "files/IniValues.h"

#include "files/AsciiCase.h"
#include "files/AtomicFile.h"
#include "files/ContentLimits.h"
#include "files/GbkText.h"
#include "files/IniLines.h"

#include <algorithm>
#include <optional>
#include <tuple>

namespace palvina {

namespace {

// FNV-1a over the name with A-Z lower-cased, matching SameIgnoringAsciiCase.
std::uint32_t NameHash(std::string_view name)
{
    // These are the FNV-1a 32-bit offset basis and prime; lower-casing only A-Z gives names that
    // are equal under SameIgnoringAsciiCase equal hashes, which the sorted lookup relies on.
    std::uint32_t hash = 2166136261u;
    for (char c : name) {
        const char lower = c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
        hash = (hash ^ static_cast<unsigned char>(lower)) * 16777619u;
    }
    return hash;
}

} // namespace

IniValues::IniValues(std::string bytes)
{
    if (bytes.size() > kMaxIniFileBytes) {
        return;
    }
    bytes_ = std::move(bytes);
    loaded_ = true;
    std::optional<std::uint32_t> section;
    ini::ForEachLine(bytes_, [&](std::size_t offset, std::string_view line) {
        const auto at = static_cast<std::uint32_t>(offset);
        if (offset == 0) {
            line = ini::WithoutByteOrderMark(line);
        }
        if (ini::IsHeader(line)) {
            section = at;
            entries_.push_back(Entry{0, NameHash(ini::HeaderName(line)), at});
        } else if (section) {
            if (const std::optional<ini::KeyLine> key = ini::SplitKeyLine(line)) {
                // A key's scope is its header's offset plus one, which keeps keys apart from the
                // headers at scope 0 and gives each section's keys their own range; key lines
                // before the first header are not indexed.
                entries_.push_back(Entry{*section + 1, NameHash(GbkToUtf8(key->key)), at});
            }
        }
        return true;
    });
    std::sort(entries_.begin(), entries_.end(), [](const Entry& a, const Entry& b) {
        // With offset compared last, the earliest line among equal names comes first, so find
        // returns the first matching header or key, as IniText does.
        return std::tie(a.scope, a.hash, a.offset) < std::tie(b.scope, b.hash, b.offset);
    });
    entries_.shrink_to_fit();
}

IniValues IniValues::FromFile(const std::string& file)
{
    std::string bytes;
    if (!ReadWholeFile(file, bytes, kMaxIniFileBytes)) {
        return IniValues();
    }
    return IniValues(std::move(bytes));
}

std::string_view IniValues::lineAt(std::uint32_t offset) const
{
    std::string_view line = std::string_view(bytes_).substr(offset);
    const std::size_t newline = line.find('\n');
    if (newline != std::string_view::npos) {
        line = line.substr(0, newline);
        if (!line.empty() && line.back() == '\r') {
            line.remove_suffix(1);
        }
    }
    return offset == 0 ? ini::WithoutByteOrderMark(line) : line;
}

// The first line of the scope whose name matches (hash collisions are checked by name).
const IniValues::Entry* IniValues::find(std::uint32_t scope, std::string_view name, bool header) const
{
    const std::uint32_t hash = NameHash(name);
    auto it = std::lower_bound(entries_.begin(), entries_.end(), std::make_pair(scope, hash),
                               [](const Entry& e, const std::pair<std::uint32_t, std::uint32_t>& key) {
                                   return std::tie(e.scope, e.hash) < std::tie(key.first, key.second);
                               });
    for (; it != entries_.end() && it->scope == scope && it->hash == hash; ++it) {
        const std::string_view line = lineAt(it->offset);
        // Key entries were made only for lines containing '=', so SplitKeyLine always succeeds
        // here.
        const std::string lineName = header ? ini::HeaderName(line) : GbkToUtf8(ini::SplitKeyLine(line)->key);
        if (SameIgnoringAsciiCase(lineName, name)) {
            return &*it;
        }
    }
    return nullptr;
}

std::string IniValues::value(std::string_view section, std::string_view key) const
{
    const Entry* header = find(0, ini::CanonicalName(section), true);
    if (!header) {
        return {};
    }
    const Entry* line = find(header->offset + 1, ini::CanonicalName(key), false);
    if (!line) {
        return {};
    }
    return ini::ValueText(ini::SplitKeyLine(lineAt(line->offset))->value);
}

} // namespace palvina
