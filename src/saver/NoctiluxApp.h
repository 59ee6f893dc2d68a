#pragma once

namespace palvina {

// The screen saver program: chooses the mode from the command line (and XSCREENSAVER_WINDOW),
// reads the current channel from the settings file beside the program, ends silently when that
// channel has no play list, and otherwise runs the mode's window (in full screen, one per
// monitor) until it closes (or its host window goes, or a SIGTERM/SIGINT arrives). Returns the
// exit code.
int RunNoctilux(int argc, char** argv);

} // namespace palvina
