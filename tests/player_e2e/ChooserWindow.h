#pragma once

#include "XSession.h"

#include <chrono>
#include <cstdint>
#include <optional>
#include <string>
#include <sys/types.h>

namespace palvina::e2e {

inline constexpr char kChooserCaption[] = "Kestova桌面播放";
inline constexpr int kChooserWidth = 747;
inline constexpr int kChooserHeight = 560;

// Places in the chooser window's own coordinates. The pages fill the client panel at (16, 95).
inline constexpr int kChooserPageX = 16;
inline constexpr int kChooserPageY = 95;
inline constexpr ScreenRect kChooserSharedAlbumsButton{294, 35, 89, 57};
// The pictorials page's list, and the buttons "播放" and "取消" (at the same places on every page),
// in the window's coordinates.
inline constexpr ScreenRect kChooserPictorialList{kChooserPageX + 3, kChooserPageY + 42, 710, 356};
inline constexpr ScreenRect kChooserPlayButton{kChooserPageX + 578, kChooserPageY + 402, 65, 25};
inline constexpr ScreenRect kChooserCancelButton{kChooserPageX + 648, kChooserPageY + 402, 65, 25};

// The channel chooser of a running player, as the user sees it on the screen. Found by its
// title each time: Qt makes the window anew when the web page's view (OpenGL) joins it.
class ChooserWindow {
public:
    ChooserWindow(const XSession& session, pid_t pid)
        : session_(session)
        , pid_(pid)
    {
    }

    // The chooser of process `pid` once it is on screen; nullopt after `timeout`.
    static std::optional<ChooserWindow> waitFor(const XSession& session, pid_t pid,
                                                std::chrono::milliseconds timeout);

    std::optional<ScreenRect> place() const;
    bool shown() const;
    // Waits until no chooser window is on screen, and none comes back for a second (a window
    // made anew is briefly absent).
    bool waitUntilGone(std::chrono::milliseconds timeout) const;

    // Clicks the centre of a rectangle of the window, then rests the pointer at `rest` (a screen
    // point that the caller keeps off the bare desktop, also once the chooser has closed).
    bool click(const ScreenRect& rect, int restX, int restY) const;

    // Where the thumbnail of one colour (0xRRGGBB, as the catalogue's thumbnail picture is) shows
    // in the list `list`, in the window's coordinates: the bounds of its pixels when at least
    // half a thumbnail of them is there.
    std::optional<ScreenRect> findThumbnail(const ScreenRect& list, std::uint32_t colour) const;

private:
    const XSession& session_;
    pid_t pid_;
};

} // namespace palvina::e2e
