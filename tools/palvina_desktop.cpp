// palvina-desktop: the desktop layer on the command line, for checking a real desktop by hand
// and for scripts: set or read the wallpaper through the running desktop's backend, show a
// picture as the player's play step does, ask whether the pointer rests on the bare desktop,
// show or hide the desktop icons.

#include "compose/ComposeContext.h"
#include "platform/desktop/DesktopKind.h"
#include "platform/desktop/DesktopWindows.h"
#include "platform/monitors/XMonitors.h"
#include "platform/wallpaper/Wallpaper.h"
#include "platform/wallpaper/WallpaperBackend.h"
#include "player/rules/MonitorCompositions.h"
#include "player/rules/PlaySequencer.h"

#include <cstdio>
#include <exception>
#include <filesystem>
#include <string>
#include <string_view>

namespace {

constexpr const char* kUsage =
    "usage: palvina-desktop COMMAND\n"
    "  apply PATH [TILE STYLE]  set the wallpaper (TILE \"1\" tiled; STYLE 0 centred, 2 stretched,\n"
    "                           6 fit, 10 fill, 22 span; empty values mean tiled)\n"
    "  read                     print the wallpaper's path, tile and style, one per line\n"
    "  show CLASS PICTURE DEST [PLAYLIST]\n"
    "                           what a play step does: compose PICTURE for channel class CLASS\n"
    "                           (0 to 3; class 2 takes the album's PLAYLIST) at each monitor's\n"
    "                           size into DEST (a BMP; other sizes beside it, masks from the\n"
    "                           Mask folder beside it) and show it, handed over in memory\n"
    "  backend                  print the name of the wallpaper backend of this session\n"
    "  pointer                  exit 0 when the pointer rests on the bare desktop, else 1\n"
    "  icons show|hide          show or hide the desktop icons\n";

// The usage text goes to stderr and exit code 2 marks a wrong command line.
int Usage()
{
    std::fputs(kUsage, stderr);
    return 2;
}

int ShowAsAPlayStep(std::string_view classText, const std::string& picture, const std::string& dest,
                    const std::string& playList)
{
    using namespace palvina;
    // The class must be exactly one character from '0' to '3'; "10" or "-1" are refused before
    // anything is composed.
    if (classText.size() != 1 || classText[0] < '0' || classText[0] > '3') {
        return Usage();
    }
    try {
        RandomSource random;
        ComposeContext context;
        // The context reports an empty ScreenSize; the per-monitor sizes come through the monitor
        // list given to MonitorCompositions below.
        context.screenSize = [] { return ScreenSize{}; };
        // Masks are looked up in a Mask folder beside DEST: "/tmp/out/wall.bmp" gives
        // "/tmp/out/Mask/".
        context.maskFolder = std::filesystem::path(dest).parent_path().string() + "/Mask/";
        context.random = &random;
        // The monitor reader and the hook factory are passed as callables, so monitors are read
        // through ReadXMonitors and each composition gets its hook from MakeComposeHook on a copy
        // of the primary context.
        MonitorCompositions compositions([] { return ReadXMonitors(); }, context,
                                         [](ComposeContext primary) { return MakeComposeHook(std::move(primary)); });
        compositions.compose(classText[0] - '0', picture, playList, dest);
        // "1" and "0" are tile and style as in the usage text: tiled, style 0.
        ApplyMonitorWallpapers(compositions.wallpapers(), "1", "0");
    } catch (const std::exception& e) {
        std::fprintf(stderr, "palvina-desktop: %s\n", e.what());
        return 1;
    }
    return 0;
}

} // namespace

int main(int argc, char** argv)
{
    using namespace palvina;
    if (argc < 2) {
        return Usage();
    }
    const std::string_view command = argv[1];
    // With only a path the tile and style are passed empty, which the usage text defines as tiled.
    if (command == "apply" && (argc == 3 || argc == 5)) {
        ApplyWallpaper(argv[2], argc == 5 ? argv[3] : "", argc == 5 ? argv[4] : "");
        return 0;
    }
    // PLAYLIST is optional here; ShowAsAPlayStep passes an empty string when it is missing.
    if (command == "show" && (argc == 5 || argc == 6)) {
        return ShowAsAPlayStep(argv[2], argv[3], argv[4], argc == 6 ? argv[5] : "");
    }
    if (command == "read" && argc == 2) {
        std::string path, tile, style;
        ReadWallpaperSettings(path, tile, style);
        // Path, tile and style are printed one per line, in that order, so scripts can read them
        // line by line.
        std::printf("%s\n%s\n%s\n", path.c_str(), tile.c_str(), style.c_str());
        return 0;
    }
    if (command == "backend" && argc == 2) {
        std::printf("%s\n", CurrentWallpaperBackend().name());
        return 0;
    }
    if (command == "pointer" && argc == 2) {
        // The answer is given only through the exit code, 0 for the bare desktop and 1 otherwise,
        // with nothing printed.
        return IsPointerOnBareDesktop() ? 0 : 1;
    }
    if (command == "icons" && argc == 3) {
        const std::string_view what = argv[2];
        // Only the words show and hide are accepted; anything else prints the usage.
        if (what != "show" && what != "hide") {
            return Usage();
        }
        SetDesktopIconViewVisible(what == "show");
        return 0;
    }
    // Every unknown command, and every known one with the wrong argument count, ends here with
    // exit code 2.
    return Usage();
}
