#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace palvina {

// What the screen saver was started to do.
enum class SaverMode {
    Slideshow,  // the full-screen slideshow (SlideshowWindow)
    Preview,    // the small preview inside a host window (PreviewWindow)
    Settings,   // the about window (SaverAboutWindow)
    Quit,       // nothing to do: end silently
};

// Where the slideshow draws.
enum class SaverPlace {
    OwnWindow,   // its own full-screen window, ended by the exit rules
    RootWindow,  // the (virtual) root window, as xscreensaver's "--root" asks
    HostWindow,  // inside a window given by id
};

struct SaverLaunch {
    SaverMode mode = SaverMode::Slideshow;
    SaverPlace place = SaverPlace::OwnWindow;
    // The X window to draw in: the preview's host, the slideshow's host, or for RootWindow the
    // window named by XSCREENSAVER_WINDOW (0 when unset: the caller looks for the virtual root).
    std::uint64_t window = 0;
    // The first argument lower-cased, empty when there is none.
    std::string modeSwitch;

    // Inside a window that someone else owns: the slideshow fills it, and that owner ends us
    // (with a signal, or by destroying the window), so the exit rules are off.
    bool inHostWindow() const { return mode == SaverMode::Slideshow && place != SaverPlace::OwnWindow; }
};

// Chooses the mode from the program's arguments (without the program name) and the value of
// the XSCREENSAVER_WINDOW environment variable (nullptr when unset):
//   first argument, lower-cased, contains "/c"          -> Settings
//   else contains "/p"                                   -> Preview in the window whose id is
//        the second argument in decimal; a missing or non-numeric id -> Quit
//   else is "--root" or "-root"                          -> Slideshow in the (virtual) root
//   else is "--window-id" or "-window-id" followed by an id (decimal or "0x" hex) -> Slideshow
//        in that window; a missing or bad id -> Quit
//   no argument and XSCREENSAVER_WINDOW holds an id      -> Slideshow in that window
//   anything else ("/s", "/a", none)                     -> Slideshow in its own window
SaverLaunch ChooseSaverLaunch(const std::vector<std::string>& arguments, const char* xscreensaverWindow);

// An X window id: decimal digits, or with allowHex also "0x"/"0X" and hexadecimal digits; no
// sign or blanks, not 0, at most 32 bits. nullopt otherwise.
std::optional<std::uint64_t> ParseWindowId(std::string_view text, bool allowHex);

} // namespace palvina
