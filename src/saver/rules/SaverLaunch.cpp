/*
 * Turns the launch arguments and the XSCREENSAVER_WINDOW text into a SaverLaunch.
 * ChooseSaverLaunch tests the lower-cased first argument against the known switches in a fixed
 * order. Where a switch names a window, it reads the id through ParseWindowId, which checks each
 * character with DigitValue.
 */
#include "saver/rules/SaverLaunch.h"

#include "files/AsciiCase.h"

#include <limits>

namespace palvina {

namespace {

// Returns -1 for a character that is not a digit in `base`; in base 10 the letters map to 10 to 15
// and fail the final test, so only 0 to 9 pass.
int DigitValue(char c, int base)
{
    int value = -1;
    if (c >= '0' && c <= '9') {
        value = c - '0';
    } else if (c >= 'a' && c <= 'f') {
        value = c - 'a' + 10;
    } else if (c >= 'A' && c <= 'F') {
        value = c - 'A' + 10;
    }
    return value < base ? value : -1;
}

} // namespace

std::optional<std::uint64_t> ParseWindowId(std::string_view text, bool allowHex)
{
    int base = 10;
    // The length test keeps a bare "0x" in base 10, where the 'x' then fails as a digit.
    if (allowHex && text.size() > 2 && text[0] == '0' && (text[1] == 'x' || text[1] == 'X')) {
        base = 16;
        text.remove_prefix(2);
    }
    if (text.empty()) {
        return std::nullopt;
    }
    std::uint64_t value = 0;
    for (const char c : text) {
        const int digit = DigitValue(c, base);
        if (digit < 0) {
            return std::nullopt;
        }
        value = value * static_cast<std::uint64_t>(base) + static_cast<std::uint64_t>(digit);
        // Checked after every digit, so the value never grows past 32 bits plus one digit and
        // cannot wrap 64 bits; "4294967296" fails here. Leading zeros pass: "007" gives 7.
        if (value > std::numeric_limits<std::uint32_t>::max()) {
            return std::nullopt;
        }
    }
    if (value == 0) {
        return std::nullopt;
    }
    return value;
}

SaverLaunch ChooseSaverLaunch(const std::vector<std::string>& arguments, const char* xscreensaverWindow)
{
    SaverLaunch launch;
    if (!arguments.empty()) {
        launch.modeSwitch = AsciiLower(arguments[0]);
    }
    const std::string& mode = launch.modeSwitch;
    const auto secondId = [&](bool allowHex) {
        return arguments.size() > 1 ? ParseWindowId(arguments[1], allowHex) : std::nullopt;
    };

    // "/c" is tested before "/p", and by containment, so "/c:123" also means Settings.
    if (mode.find("/c") != std::string::npos) {
        launch.mode = SaverMode::Settings;
    } else if (mode.find("/p") != std::string::npos) {
        const auto host = secondId(false);
        launch.mode = host ? SaverMode::Preview : SaverMode::Quit;
        launch.window = host.value_or(0);
    } else if (mode == "--root" || mode == "-root") {
        launch.place = SaverPlace::RootWindow;
        if (xscreensaverWindow) {
            launch.window = ParseWindowId(xscreensaverWindow, true).value_or(0);
        }
    } else if (mode == "--window-id" || mode == "-window-id") {
        const auto host = secondId(true);
        launch.mode = host ? SaverMode::Slideshow : SaverMode::Quit;
        launch.place = SaverPlace::HostWindow;
        launch.window = host.value_or(0);
    } else if (arguments.empty() && xscreensaverWindow) {
        if (const auto host = ParseWindowId(xscreensaverWindow, true)) {
            launch.place = SaverPlace::HostWindow;
            launch.window = *host;
        }
    }
    return launch;
}

} // namespace palvina
