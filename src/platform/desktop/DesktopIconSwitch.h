#pragma once

#include "platform/desktop/DesktopKind.h"

#include <string>

namespace palvina {

// Shows or hides the desktop icons through the desktop's own switch (XFCE /desktop-icons/style,
// MATE show-desktop-icons, Cinnamon/Nemo desktop-layout, GNOME's desktop-icons extension,
// pcmanfm --desktop-off). Hiding remembers on disk, in DesktopIconMemoryPath(), which switch it
// turned and the value the switch held (unless a hide before is still remembered: that value
// is still the user's); showing puts that value back exactly and forgets it, or turns the icons
// on when nothing is remembered. Returns false when this desktop has no such switch or it could
// not be used, so the caller falls back to unmapping the desktop window. Never throws.
bool SetIconsThroughDesktopSwitch(DesktopKind kind, bool visible);

// What the icon memory says was taken: nothing, a desktop's switch, or the desktop window,
// unmapped (RememberDesktopWindowHidden).
enum class TakenIcons { Nothing, Switch, DesktopWindow };
TakenIcons RememberedTakenIcons();

// Puts back the value of the remembered switch and forgets it. False when no switch is
// remembered or it could not be turned (the memory is then kept). Needs no X display. Never
// throws.
bool GiveBackRememberedIconSwitch();

// The desktop window was unmapped (remembered unless something is remembered already), or
// mapped again (forgotten).
void RememberDesktopWindowHidden(bool hidden);

// $XDG_CONFIG_HOME/kestova/desktop.ini, section [DesktopIcons].
std::string DesktopIconMemoryPath();

} // namespace palvina
