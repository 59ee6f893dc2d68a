#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace palvina {

// An INI-format file read once for many lookups: a play list or catalogue whose entries a loop
// reads one by one. Values are found as IniText finds them (same names, same first-match rules,
// same cut), but each lookup costs a search in an index built once instead of a pass over the
// file. Holds the file's bytes and 12 bytes per header and key line.
class IniValues {
public:
    IniValues() = default;
    // Bytes over kMaxIniFileBytes read as an empty file.
    explicit IniValues(std::string bytes);

    // The file's values; a missing or unreadable file, or one over kMaxIniFileBytes, reads as
    // empty (every value empty, loaded() false).
    static IniValues FromFile(const std::string& file);

    // Whether the bytes were taken (for FromFile: the file was read).
    bool loaded() const { return loaded_; }

    // The value as IniText::value gives it; empty when the section or key is missing.
    std::string value(std::string_view section, std::string_view key) const;

private:
    // A header line (scope 0) or a key line (scope: its section's header offset + 1), by the
    // hash of its lower-cased name, sorted so that equal names come in file order.
    struct Entry {
        std::uint32_t scope;
        std::uint32_t hash;
        std::uint32_t offset;
    };

    std::string_view lineAt(std::uint32_t offset) const;
    const Entry* find(std::uint32_t scope, std::string_view name, bool header) const;

    std::string bytes_;
    std::vector<Entry> entries_;
    bool loaded_ = false;
};

} // namespace palvina
