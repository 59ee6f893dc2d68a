#pragma once

#include "files/TempFolder.h"

#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace palvina::e2e {

// A program folder of its own for one test: the player and (unless left out) its companion
// module copied from the build's program folder, so that /proc/self/exe names this folder, with
// the delivered Images/ tree (masks, frames, skins) and an empty layout for channels. Beside it,
// private XDG_CONFIG_HOME and XDG_RUNTIME_DIR folders for the player's process.
class ProgramFolder {
public:
    explicit ProgramFolder(bool withCompanion = true);

    // The program folder, ending in '/'.
    const std::string& path() const { return app_; }
    std::string file(std::string_view relative) const { return app_ + std::string(relative); }
    std::string program() const { return file("Palvina"); }
    std::string configHome() const { return root_.file("config"); }
    std::string runtimeDir() const { return root_.file("runtime"); }
    // A scratch folder outside the program folder (the user's own pictures).
    std::string scratch(std::string_view name) const { return root_.file("home/" + std::string(name)); }
    // Where the player's standard output and error go.
    std::string logPath() const { return root_.file("player.log"); }

    // Writes config.ini afresh with these [App] keys plus [Update] Ver as delivered.
    void writeSettings(const std::vector<std::pair<std::string, std::string>>& app) const;
    std::string setting(std::string_view key, std::string_view section = "App") const;

private:
    test::TempFolder root_;
    std::string app_;
};

// The build's program folder (where Palvina, Fennick.so and the delivered data are built).
std::string BuiltProgramFolder();

} // namespace palvina::e2e
