/*
 * Builds the file names of the per-monitor and spanning compositions by adding a suffix to the
 * primary path's stem before its extension, and parses them back by removing it. The parsers
 * return empty text for any name the builders could not have produced. RemoveMonitorCompositions
 * deletes leftover per-monitor files in numbering order.
 */
#include "compose/CompositionFileNames.h"

#include <algorithm>
#include <filesystem>
#include <string_view>
#include <system_error>

namespace palvina {

std::string MonitorCompositionPath(const std::string& primaryPath, int k)
{
    if (k == 0) {
        return primaryPath;
    }
    const std::filesystem::path path(primaryPath);
    std::filesystem::path other = path;
    other.replace_filename(path.stem().string() + "-" + std::to_string(k) + path.extension().string());
    return other.string();
}

std::string PrimaryPathOfMonitorComposition(const std::string& path)
{
    std::filesystem::path parts(path);
    const std::string stem = parts.stem().string();
    // A name is accepted only if its dash is not first and is followed by digits with no leading
    // zero. For example, "Palvina-12.bmp" gives "Palvina.bmp", while "Palvina-0.bmp",
    // "Palvina-01.bmp" and "Palvina-.bmp" give empty text.
    const std::size_t dash = stem.rfind('-');
    if (dash == std::string::npos || dash == 0 || dash + 1 == stem.size() || stem[dash + 1] == '0'
        || stem.find_first_not_of("0123456789", dash + 1) != std::string::npos) {
        return "";
    }
    return parts.replace_filename(stem.substr(0, dash) + parts.extension().string()).string();
}

std::string SpanningCompositionPath(const std::string& primaryPath)
{
    std::filesystem::path path(primaryPath);
    const std::string name = path.stem().string() + "-span" + path.extension().string();
    return path.replace_filename(name).string();
}

std::string PrimaryPathOfSpanningComposition(const std::string& spanningPath)
{
    constexpr std::string_view kMark = "-span";
    std::filesystem::path path(spanningPath);
    const std::string stem = path.stem().string();
    // The stem must be longer than the mark, so "-span.bmp" alone is rejected.
    if (stem.size() <= kMark.size() || std::string_view(stem).substr(stem.size() - kMark.size()) != kMark) {
        return "";
    }
    const std::string name = stem.substr(0, stem.size() - kMark.size()) + path.extension().string();
    return path.replace_filename(name).string();
}

void RemoveMonitorCompositions(const std::string& primaryPath, int firstUnused)
{
    // Starting at no less than 1 keeps the primary's own file from being removed. remove returns
    // false for a missing file and on an error alike, and either case ends the loop.
    for (int k = std::max(firstUnused, 1);; ++k) {
        std::error_code error;
        if (!std::filesystem::remove(MonitorCompositionPath(primaryPath, k), error)) {
            return;
        }
    }
}

} // namespace palvina
