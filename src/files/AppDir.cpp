#include "files/AppDir.h"

#include "files/UserAppDir.h"

#include <climits>
#include <mutex>
#include <unistd.h>

namespace palvina {

namespace {

std::string ExecutableFolder()
{
    char buffer[PATH_MAX];
    const ssize_t n = readlink("/proc/self/exe", buffer, sizeof buffer - 1);
    if (n > 0) {
        const std::string exe(buffer, static_cast<std::size_t>(n));
        const std::size_t slash = exe.rfind('/');
        if (slash != std::string::npos) {
            return exe.substr(0, slash + 1);
        }
    }
    // Without /proc the working folder is the best remaining guess.
    if (getcwd(buffer, sizeof buffer)) {
        return WithTrailingSlash(buffer);
    }
    return "./";
}

const std::string& ProgramFolder()
{
    // The executable does not move while it runs: look it up once.
    static const std::string folder = ExecutableFolder();
    return folder;
}

// An installed folder is not written to: the user's own folder is used, topped up from it at
// start. When that folder cannot be made, the program folder is the only one left.
std::string ChooseAppDir(const std::string& programDir)
{
    if (!NeedsUserAppDir(programDir)) {
        return programDir;
    }
    const std::string userDir = UserAppDirPath();
    if (userDir.empty() || !FillUserAppDir(programDir, userDir)) {
        return programDir;
    }
    return userDir;
}

std::mutex& OverrideMutex()
{
    static std::mutex mutex;
    return mutex;
}

std::string& Override()
{
    static std::string path;
    return path;
}

std::string& ProgramOverride()
{
    static std::string path;
    return path;
}

} // namespace

std::string GetAppDir()
{
    {
        std::lock_guard lock(OverrideMutex());
        if (!Override().empty()) {
            return Override();
        }
    }
    // Chosen (and filled) once, by the first caller.
    static const std::string folder = ChooseAppDir(ProgramFolder());
    return folder;
}

std::string GetProgramDir()
{
    {
        std::lock_guard lock(OverrideMutex());
        if (!ProgramOverride().empty()) {
            return ProgramOverride();
        }
        if (!Override().empty()) {
            return Override();
        }
    }
    return ProgramFolder();
}

std::string WithTrailingSlash(std::string_view path)
{
    std::string result(path);
    if (result.empty() || result.back() != '/') {
        result.push_back('/');
    }
    return result;
}

void SetAppDirForTesting(const std::string& path)
{
    std::lock_guard lock(OverrideMutex());
    Override() = path.empty() ? std::string() : WithTrailingSlash(path);
}

void SetProgramDirForTesting(const std::string& path)
{
    std::lock_guard lock(OverrideMutex());
    ProgramOverride() = path.empty() ? std::string() : WithTrailingSlash(path);
}

} // namespace palvina
