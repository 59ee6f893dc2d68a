#include "AlbumBuilderWindow.h"

#include "ColourMatch.h"
#include "platform/ProcessSupport.h"

#include <cstdlib>

namespace palvina::e2e {

namespace {

// Offset of the page's origin inside the builder window; every page rectangle is shifted by it
// before touching the screen.
constexpr int kPageX = 16;
constexpr int kPageY = 97;

} // namespace

std::optional<AlbumBuilderWindow> AlbumBuilderWindow::waitFor(const XSession& session, pid_t pid,
                                                              std::chrono::milliseconds timeout)
{
    AlbumBuilderWindow builder(session, pid);
    // Polls every 50 ms until place() finds exactly one builder window of this process.
    if (!test::WaitUntil([&] { return builder.place().has_value(); }, timeout, std::chrono::milliseconds(50))) {
        return std::nullopt;
    }
    return builder;
}

std::optional<ScreenRect> AlbumBuilderWindow::place() const
{
    const auto found = session_.findWindows(kBuilderCaption, pid_);
    // No window or several windows with the caption and pid both count as not found, so a
    // duplicate builder makes waitFor time out.
    if (found.size() != 1) {
        return std::nullopt;
    }
    return session_.placeOf(found.front());
}

bool AlbumBuilderWindow::waitUntilGone(std::chrono::milliseconds timeout) const
{
    return test::WaitUntil([&] { return session_.findWindows(kBuilderCaption, pid_).empty(); }, timeout,
                           std::chrono::milliseconds(50));
}

bool AlbumBuilderWindow::clickOnPage(const ScreenRect& rect, int restX, int restY) const
{
    const auto at = place();
    if (!at) {
        return false;
    }
    // Worked example: window at (100, 50) and kNext {576, 397, 65, 25} click at (100+16+576+32,
    // 50+97+397+12) = (724, 556).
    const bool clicked =
        session_.click(at->x + kPageX + rect.x + rect.width / 2, at->y + kPageY + rect.y + rect.height / 2);
    // The pointer is moved even when the click failed.
    session_.movePointer(restX, restY);
    return clicked;
}

int AlbumBuilderWindow::pixelsNear(const ScreenRect& rect, std::uint32_t colour) const
{
    const auto at = place();
    if (!at) {
        return -1;
    }
    const auto pixels =
        session_.screenPixels(ScreenRect{at->x + kPageX + rect.x, at->y + kPageY + rect.y, rect.width, rect.height});
    // A capture of the wrong size yields -1, like a missing window, rather than a partial count.
    if (pixels.size() != static_cast<std::size_t>(rect.width) * static_cast<std::size_t>(rect.height)) {
        return -1;
    }
    int count = 0;
    for (std::uint32_t pixel : pixels) {
        count += ColoursNear(pixel, colour) ? 1 : 0;
    }
    return count;
}

} // namespace palvina::e2e
