// palvina-compose: composes one picture into a BMP file exactly as the player's play step does
// for a channel class, for scripts, benchmarks and checks.

#include "compose/ChannelComposer.h"
#include "compose/ComposeContext.h"
#include "files/AppDir.h"

#include <cstdio>
#include <cstdlib>
#include <exception>
#include <string>
#include <string_view>

namespace {

constexpr const char* kUsage =
    "usage: palvina-compose --screen WxH --class N [--playlist FILE] [--app-dir DIR] PICTURE DEST\n"
    "  --screen WxH     screen size to compose for, e.g. 1920x1080\n"
    "  --class N        channel class: 0 pictorial, 1 wallpaper, 2 album, 3 shared album\n"
    "  --playlist FILE  the album's play list (class 2): its BlkOption and PicSet options\n"
    "  --app-dir DIR    program folder whose Images/Mask/ holds the masks (default: this tool's folder)\n"
    "Writes DEST (a 24-bit BMP) and exits 0; on failure prints the error and leaves DEST untouched.\n";

// Prints the message and then the full usage text to stderr; exit code 2 marks a command-line
// error, apart from 1 for a failed composition.
int UsageError(const std::string& message)
{
    std::fprintf(stderr, "palvina-compose: %s\n%s", message.c_str(), kUsage);
    return 2;
}

// Accepts one to six decimal digits only, so the value stays within 0 to 999999 and cannot
// overflow an int; a sign, space or any other character fails.
bool ParseNumber(std::string_view text, int& value)
{
    if (text.empty() || text.size() > 6) {
        return false;
    }
    value = 0;
    for (const char c : text) {
        if (c < '0' || c > '9') {
            return false;
        }
        value = value * 10 + (c - '0');
    }
    return true;
}

// Splits at the first 'x': "1920x1080" gives 1920 and 1080, while "1920x", "x1080" or "1920X1080"
// fail, and a zero side is refused.
bool ParseScreen(std::string_view text, palvina::ScreenSize& screen)
{
    const auto x = text.find('x');
    return x != std::string_view::npos && ParseNumber(text.substr(0, x), screen.width)
        && ParseNumber(text.substr(x + 1), screen.height) && screen.width > 0 && screen.height > 0;
}

} // namespace

int main(int argc, char** argv)
{
    palvina::ScreenSize screen;
    int channelClass = -1;
    std::string playList;
    std::string appDir;
    std::string positional[2];
    int positionals = 0;

    for (int i = 1; i < argc; ++i) {
        const std::string_view arg = argv[i];
        // An option given as the last argument has no value; it then fails every option test and,
        // since it starts with "--", ends in the unexpected-argument error.
        const bool hasValue = i + 1 < argc;
        if (arg == "--help" || arg == "-h") {
            std::fputs(kUsage, stdout);
            return 0;
        }
        if (arg == "--screen" && hasValue) {
            if (!ParseScreen(argv[++i], screen)) {
                return UsageError("bad screen size: " + std::string(argv[i]));
            }
        } else if (arg == "--class" && hasValue) {
            // ParseNumber only accepts digits, so a negative class is impossible and only the
            // upper bound needs checking.
            if (!ParseNumber(argv[++i], channelClass) || channelClass > 3) {
                return UsageError("bad channel class: " + std::string(argv[i]));
            }
        } else if (arg == "--playlist" && hasValue) {
            playList = argv[++i];
        } else if (arg == "--app-dir" && hasValue) {
            appDir = argv[++i];
        } else if (arg.starts_with("--") || positionals == 2) {
            return UsageError("unexpected argument: " + std::string(arg));
        } else {
            positional[positionals++] = std::string(arg);
        }
    }
    // A successful ParseScreen always leaves the width above zero, so a zero width here means
    // --screen was not given.
    if (screen.width == 0) {
        return UsageError("--screen is required");
    }
    if (channelClass < 0) {
        return UsageError("--class is required");
    }
    if (positionals != 2) {
        return UsageError("PICTURE and DEST are required");
    }
    // Only the album class reads a play list; for other classes an empty playList string is passed
    // through.
    if (channelClass == 2 && playList.empty()) {
        return UsageError("--playlist is required for class 2");
    }

    try {
        palvina::RandomSource random;
        palvina::ComposeContext ctx;
        // The lambda captures the parsed size by value, so the context reports the same fixed
        // screen for every query.
        ctx.screenSize = [screen] { return screen; };
        // Masks come from the Images/Mask/ folder below --app-dir when given, otherwise below the
        // program folder that GetAppDir reports.
        ctx.maskFolder = palvina::WithTrailingSlash(appDir.empty() ? palvina::GetAppDir() : appDir)
                       + "Images/Mask/";
        // The context keeps a pointer to random, which lives in this try block and so outlives the
        // ComposeChannelPicture call that uses it.
        ctx.random = &random;
        palvina::ComposeChannelPicture(channelClass, positional[0], playList, positional[1], ctx);
    } catch (const std::exception& e) {
        std::fprintf(stderr, "palvina-compose: %s\n", e.what());
        return 1;
    }
    return 0;
}
