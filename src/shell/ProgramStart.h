#pragma once

#include <string>

namespace palvina {

// Whether the file is a program in any form a desktop could run: an ELF binary, a '#!' script,
// a Windows program (an "MZ" header, or a name that Wine and the desktops run: .exe, .com,
// .bat, .cmd, .msi, .lnk) or a desktop entry (.desktop). Only the content and the name count,
// not the executable bit, which some mounted disks give every file.
bool IsProgramFile(const std::string& path);

// Starts a program file that the caller has checked (the update program), directly and
// without arguments: an ELF binary or a '#!' script, made executable for its owner first. Any
// other file is not started, and never handed to the desktop's file handlers, which might run
// it through an emulator. Returns whether the program was started.
bool StartCheckedProgram(const std::string& path);

} // namespace palvina
