/*
 * Saves and restores the desktop's own wallpaper state through a wallpaper backend, keeping it in
 * a small text file between the two steps. Taking a snapshot reads the current backend and writes
 * its name and its native key/value state. Restoring reads the file back, opens the backend by
 * that saved name and hands it the state. Only after that succeeds are the snapshot file and the
 * root picture file removed.
 */
#include "platform/wallpaper/DesktopSnapshot.h"

#include "compose/CompositionFileNames.h"
#include "platform/KestovaConfig.h"
#include "platform/wallpaper/AlternateWallpaperName.h"
#include "platform/wallpaper/Wallpaper.h"
#include "platform/wallpaper/WallpaperBackend.h"
#include "platform/wallpaper/XRootWallpaper.h"

#include <glib.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <stdexcept>
#include <unistd.h>

namespace palvina {

namespace {

// The first line of the file; a file starting with anything else counts as no snapshot.
constexpr const char* kFirstLine = "kestova-desktop-snapshot 1";

struct Snapshot {
    std::string backend;
    NativeWallpaperState state;
};

// One value per line: line breaks, backslashes and bytes outside printable ASCII are escaped.
std::string EscapeLine(const std::string& text)
{
    gchar* escaped = g_strescape(text.c_str(), nullptr);
    std::string result = escaped;
    g_free(escaped);
    return result;
}

std::string UnescapeLine(const std::string& line)
{
    gchar* text = g_strcompress(line.c_str());
    std::string result = text;
    g_free(text);
    return result;
}

// Written under a temporary name and renamed, so a snapshot on disk is always whole.
void WriteSnapshot(const Snapshot& snapshot)
{
    MakeKestovaConfigFolder();
    const std::string path = DesktopSnapshotPath();
    const std::string temporary = path + ".new";
    // Layout: this header, the escaped backend name, then each key and its value on two lines of
    // their own; escaping keeps every value on one line.
    std::string text = std::string(kFirstLine) + "\n" + EscapeLine(snapshot.backend) + "\n";
    for (const auto& [key, value] : snapshot.state) {
        text += EscapeLine(key) + "\n" + EscapeLine(value) + "\n";
    }
    FILE* file = std::fopen(temporary.c_str(), "wb");
    if (!file) {
        throw std::runtime_error("cannot write " + temporary);
    }
    // fsync comes before the rename, so the final name never points at content that is still
    // unwritten; on any failure the temporary file is removed and the old snapshot stays.
    const bool written = std::fwrite(text.data(), 1, text.size(), file) == text.size() && std::fflush(file) == 0
                         && fsync(fileno(file)) == 0;
    if (std::fclose(file) != 0 || !written || std::rename(temporary.c_str(), path.c_str()) != 0) {
        std::remove(temporary.c_str());
        throw std::runtime_error("cannot write " + path);
    }
}

// nullopt when there is no snapshot or it is not one this program wrote.
std::optional<Snapshot> ReadSnapshot()
{
    std::ifstream in(DesktopSnapshotPath(), std::ios::binary);
    std::string line;
    // Without the exact header line and a backend line, there is no snapshot.
    if (!in || !std::getline(in, line) || line != kFirstLine || !std::getline(in, line)) {
        return std::nullopt;
    }
    Snapshot snapshot{UnescapeLine(line), {}};
    std::string value;
    // Lines are read in pairs, so a key left without its value line at the end is dropped.
    while (std::getline(in, line) && std::getline(in, value)) {
        snapshot.state.emplace_back(UnescapeLine(line), UnescapeLine(value));
    }
    return snapshot;
}

// The player's picture, or the picture spanning every monitor made of it, under either name.
bool ShowsOwnPicture(const WallpaperSettings& shown, const std::string& ownPicturePath)
{
    if (ownPicturePath.empty() || shown.path.empty()) {
        return false;
    }
    const std::string spanning = SpanningCompositionPath(ownPicturePath);
    // Four paths count: the picture and its spanning composition, each under its own name and its
    // alternate name.
    for (const std::string& own : {ownPicturePath, spanning}) {
        if (shown.path == own || shown.path == AlternateWallpaperPath(own)) {
            return true;
        }
    }
    return false;
}

void RemoveSnapshotFiles()
{
    std::error_code ignored;
    std::filesystem::remove(DesktopSnapshotPath(), ignored);
    std::filesystem::remove(RootSnapshotPicturePath(), ignored);
}

} // namespace

std::string DesktopSnapshotPath()
{
    return KestovaConfigFolder() + "desktop-snapshot.txt";
}

bool TakeDesktopSnapshot(const std::string& ownPicturePath)
{
    try {
        // An existing snapshot wins and is reported as taken without reading the desktop.
        if (ReadSnapshot()) {
            return true;
        }
        bool taken = false;
        WithCurrentWallpaperBackend([&](WallpaperBackend& backend) {
            if (ShowsOwnPicture(backend.read(), ownPicturePath)) {
                return;
            }
            WriteSnapshot({backend.name(), backend.saveNativeState()});
            // taken stays false when the desktop already shows the player's picture or the
            // callback does not run.
            taken = true;
        });
        return taken;
    } catch (...) {
        // Without a snapshot the close puts back the saved wallpaper values instead.
        return false;
    }
}

namespace {

bool RestoreSnapshot(bool displayAvailable)
{
    try {
        const std::optional<Snapshot> snapshot = ReadSnapshot();
        if (!snapshot) {
            return false;
        }
        bool restored = false;
        WithWallpaperBackendNamed(snapshot->backend, [&](WallpaperBackend& backend) {
            // Without a display, a backend that needs one is skipped, leaving restored false and
            // the file in place.
            if (displayAvailable || !backend.restoreNeedsDisplay()) {
                backend.restoreNativeState(snapshot->state);
                restored = true;
            }
        });
        // The files are removed only after restoreNativeState has returned; if it throws, the
        // catch keeps them.
        if (restored) {
            RemoveSnapshotFiles();
        }
        return restored;
    } catch (...) {
        // Kept for the next close.
        return false;
    }
}

} // namespace

bool RestoreDesktopSnapshot()
{
    return RestoreSnapshot(true);
}

bool RestoreDesktopSnapshotWithoutDisplay()
{
    return RestoreSnapshot(false);
}

void DiscardDesktopSnapshot()
{
    RemoveSnapshotFiles();
}

} // namespace palvina
