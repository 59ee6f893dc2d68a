#pragma once

#include <string>

namespace palvina {

// The desktop's own wallpaper state, borrowed while the player runs: saved once before the
// player's first picture and put back exactly at its close. It is kept on disk
// (DesktopSnapshotPath()) from the moment it is taken until it has been put back, so a player
// that was killed leaves it for the next start to keep and put back at its own close.

// $XDG_CONFIG_HOME/kestova/desktop-snapshot.txt: the backend's name, then its state.
std::string DesktopSnapshotPath();

// Saves the state of the wallpaper backend in use, unless a snapshot is already on disk (a run
// before ended without putting it back: that one is still the user's) or the desktop shows
// the player's own picture (`ownPicturePath`, under its own or its alternate name) and so
// holds nothing of the user's. Never throws; returns whether a snapshot is on disk afterwards.
bool TakeDesktopSnapshot(const std::string& ownPicturePath);

// Puts the saved state back through the backend that saved it (made by its name, so the
// desktops that keep their settings elsewhere need no X display) and removes the snapshot.
// Returns false, leaving the snapshot on disk, when there is none or it could not be put back.
// Never throws.
bool RestoreDesktopSnapshot();

// As RestoreDesktopSnapshot, once the X display has gone: only a desktop that keeps its
// wallpaper in settings of its own is given back; a snapshot that needs the display (the root
// window's picture) stays on disk for the next close.
bool RestoreDesktopSnapshotWithoutDisplay();

// Removes the snapshot without putting it back (the user kept the player's picture).
void DiscardDesktopSnapshot();

} // namespace palvina
