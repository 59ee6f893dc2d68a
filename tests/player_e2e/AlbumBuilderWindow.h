#pragma once

#include "XSession.h"

#include <chrono>
#include <cstdint>
#include <optional>
#include <sys/types.h>

namespace palvina::e2e {

inline constexpr char kBuilderCaption[] = "我的图片集";

// Places on the builder's pages, in the coordinates of the page (the notebook that fills the
// client panel at (16, 97) of the window, 715 x 426). The link labels and radio buttons are
// given by a rectangle inside their text.
namespace builder {
// The pictures page.
inline constexpr ScreenRect kSourceView{205, 24, 510, 233};
inline constexpr ScreenRect kPickedView{205, 281, 510, 111};
inline constexpr ScreenRect kAddAll{205 + 118, 257 + 4, 60, 16};  // "添加全部图片"
inline constexpr ScreenRect kNext{576, 392 + 5, 65, 25};           // "下一步"
// The options page.
inline constexpr ScreenRect kFramed{20, 226, 60, 18};              // "有边框设置"
inline constexpr ScreenRect kGradient{18 + 20, 88, 60, 18};        // "背景渐变色"
inline constexpr ScreenRect kMaskBox{368 + 40, 60, 120, 18};       // "图片滤镜效果，随机显示"
// The first cell of the frame view (at (20, 264), 64 x 64 thumbnail cells from (2, 2)); the
// frame preview `framePreview`.
inline constexpr ScreenRect kFirstFrame{20 + 2 + 4, 264 + 2 + 4, 56, 56};
inline constexpr ScreenRect kFramePreview{8 + 258 + 8, 230 + 10 + 26, 64, 64};
inline constexpr ScreenRect kSave{576, 392 + 5, 65, 25};           // "保存"
} // namespace builder

// The album builder of a running player as the user sees it on the screen, found by its title.
class AlbumBuilderWindow {
public:
    AlbumBuilderWindow(const XSession& session, pid_t pid)
        : session_(session)
        , pid_(pid)
    {
    }

    // The builder of process `pid` once it is on screen; nullopt after `timeout`.
    static std::optional<AlbumBuilderWindow> waitFor(const XSession& session, pid_t pid,
                                                     std::chrono::milliseconds timeout);

    std::optional<ScreenRect> place() const;
    bool waitUntilGone(std::chrono::milliseconds timeout) const;

    // Clicks the centre of a rectangle of the page, then rests the pointer at (restX, restY).
    bool clickOnPage(const ScreenRect& rect, int restX, int restY) const;
    // How many pixels of a rectangle of the page are within a few steps of `colour` (0xRRGGBB);
    // -1 when the window is gone.
    int pixelsNear(const ScreenRect& rect, std::uint32_t colour) const;

private:
    const XSession& session_;
    pid_t pid_;
};

} // namespace palvina::e2e
