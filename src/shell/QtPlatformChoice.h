#pragma once

namespace palvina {

// Makes Qt use its X11 platform whenever an X display is there and the user chose no platform
// (QT_QPA_PLATFORM unset or empty): in a Wayland session the windows then run through XWayland,
// where a window may place itself (the bar at the top of the primary monitor) and stay above
// the others, which Wayland leaves to the compositor. Call before the application object.
void PreferX11Platform();

// Whether the windows run through XWayland: Qt's X11 platform inside a Wayland session.
bool RunsThroughXWayland();

} // namespace palvina
