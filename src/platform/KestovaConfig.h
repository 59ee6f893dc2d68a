#pragma once

#include <string>

namespace palvina {

// The folder of the desktop state the programs keep outside the program folder:
// $XDG_CONFIG_HOME/kestova/ ($HOME/.config/kestova/ when the variable is unset, empty or not an
// absolute path), with its trailing '/'. Not created here.
std::string KestovaConfigFolder();

// Creates the folder where missing; errors are left to the write that follows.
void MakeKestovaConfigFolder();

} // namespace palvina
