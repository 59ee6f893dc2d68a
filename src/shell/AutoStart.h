#pragma once

#include <string>

namespace palvina {

// The start-up entry that runs the player when a session starts: a desktop entry file named
// "kestova.desktop" in the system-wide autostart folder where the user may write there, else
// in the user's own autostart folder. The routines swallow every error.

// Writes the entry for the running program file. Writing it again replaces it.
void EnableAutoStart();

// Removes the entry from both folders. A system-wide entry the user may not remove is turned
// off for this user by a user's entry with Hidden=true (the autostart rules let the user's
// folder override the system's). Nothing happens when there is no entry.
void DisableAutoStart();

// Writes the entry for the program file at `programPath` (EnableAutoStart uses the running
// executable): system-wide when that works, else the user's. Errors are swallowed.
void WriteAutoStartEntry(const std::string& programPath);

// True when a session would start the player: the user's entry decides when there is one
// (on unless Hidden=true), else the system-wide entry does.
bool IsAutoStartOn();

// The user's autostart folder, with a trailing '/': $XDG_CONFIG_HOME (an absolute path only,
// default $HOME/.config) + "/autostart/"; empty when neither is known.
std::string UserAutoStartFolder();

// The system-wide autostart folder, with a trailing '/': the first absolute folder listed in
// $XDG_CONFIG_DIRS (default /etc/xdg) + "/autostart/".
std::string AutoStartFolder();

// The entry's full path: AutoStartFolder() + "kestova.desktop".
std::string AutoStartEntryPath();

// The entry's text for the program file at `programPath`.
std::string AutoStartEntryText(const std::string& programPath);

// The path of the running executable; empty when it cannot be found.
std::string RunningProgramPath();

} // namespace palvina
