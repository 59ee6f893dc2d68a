#pragma once

namespace palvina {

// True when the mouse pointer rests on the bare desktop: no window under it on the root, or
// the client window under it is of type _NET_WM_WINDOW_TYPE_DESKTOP. False when there is no
// X display.
bool IsPointerOnBareDesktop();

// Shows or hides the desktop's icon view: the running desktop's own switch where it has one
// (SetIconsThroughDesktopSwitch), otherwise by mapping/unmapping the _NET_WM_WINDOW_TYPE_DESKTOP
// window. Without an icon view nothing happens, nor on KDE Plasma, whose one desktop window
// draws the wallpaper too. Never throws.
void SetDesktopIconViewVisible(bool visible);

// Gives back the desktop icons this player hid, in this run or in one that ended without
// showing them again (remembered on disk, DesktopIconSwitch.h), exactly as the desktop had them;
// does nothing when it hid none. The desktops' own switches need no X display. Never throws.
void RestoreDesktopIcons();

// As RestoreDesktopIcons, once the X display has gone: only a desktop's own switch is given
// back; a desktop window the player unmapped stays remembered. Never throws.
void RestoreDesktopIconsWithoutDisplay();

} // namespace palvina
