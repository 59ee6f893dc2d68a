/*
 * Works out the per-user kestova config folder from the environment and the password database, and
 * creates that folder on request while ignoring any error.
 */
#include "platform/KestovaConfig.h"

#include <cstdlib>
#include <filesystem>
#include <pwd.h>
#include <unistd.h>

namespace palvina {

namespace {

std::string HomeFolder()
{
    const char* home = std::getenv("HOME");
    if (home && *home) {
        return home;
    }
    // When HOME is unset or empty, the passwd entry of the effective user gives the home folder;
    // if neither gives one, the empty string makes the folder "/.config/kestova/".
    const passwd* entry = getpwuid(getuid());
    return entry && entry->pw_dir ? entry->pw_dir : "";
}

} // namespace

std::string KestovaConfigFolder()
{
    const char* config = std::getenv("XDG_CONFIG_HOME");
    const std::string base = (config && config[0] == '/') ? std::string(config) : HomeFolder() + "/.config";
    return base + "/kestova/";
}

void MakeKestovaConfigFolder()
{
    std::error_code ignored;
    std::filesystem::create_directories(KestovaConfigFolder(), ignored);
}

} // namespace palvina
