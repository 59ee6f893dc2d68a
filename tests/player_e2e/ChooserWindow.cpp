/*
 * Finds a running player's chooser window by its caption and process id, and drives and inspects
 * it through the X session. Every query looks the window up afresh through `place()` or `shown()`,
 * so nothing about the window is cached between calls. `waitFor` and `waitUntilGone` poll those
 * lookups. `click` and `findThumbnail` turn window coordinates into screen coordinates by adding
 * the window's current place.
 */
#include "ChooserWindow.h"

#include "ColourMatch.h"
#include "platform/ProcessSupport.h"

#include <algorithm>
#include <chrono>
#include <cstdlib>

namespace palvina::e2e {

namespace {

// Pixel area of one demo thumbnail, 128 by 48, the size of the solid pictures the demo catalogue
// serves.
constexpr int kThumbnailPixels = 128 * 48;

} // namespace

std::optional<ChooserWindow> ChooserWindow::waitFor(const XSession& session, pid_t pid,
                                                    std::chrono::milliseconds timeout)
{
    ChooserWindow chooser(session, pid);
    // Polls every 50 ms until exactly one chooser window is placed.
    if (!test::WaitUntil([&] { return chooser.place().has_value(); }, timeout, std::chrono::milliseconds(50))) {
        return std::nullopt;
    }
    return chooser;
}

std::optional<ScreenRect> ChooserWindow::place() const
{
    const auto found = session_.findWindows(kChooserCaption, pid_);
    // Two matches, as while an old and a new window coexist, count as not placed, just like zero
    // matches.
    if (found.size() != 1) {
        return std::nullopt;
    }
    return session_.placeOf(found.front());
}

bool ChooserWindow::shown() const
{
    return !session_.findWindows(kChooserCaption, pid_).empty();
}

bool ChooserWindow::waitUntilGone(std::chrono::milliseconds timeout) const
{
    const auto deadline = std::chrono::steady_clock::now() + timeout;
    for (;;) {
        const auto left =
            std::chrono::duration_cast<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now());
        // The remaining time is clamped at zero, so a deadline already passed still gets one
        // check.
        if (!test::WaitUntil([&] { return !shown(); }, std::max(left, std::chrono::milliseconds(0)),
                             std::chrono::milliseconds(50))) {
            return false;
        }
        // Gone for good unless it shows again within a second.
        if (!test::WaitUntil([&] { return shown(); }, std::chrono::seconds(1), std::chrono::milliseconds(20))) {
            return true;
        }
    }
}

bool ChooserWindow::click(const ScreenRect& rect, int restX, int restY) const
{
    const auto at = place();
    if (!at) {
        return false;
    }
    // The centre is computed in screen coordinates. With the window at (100, 50) and the play
    // button at {594, 497, 65, 25}, the click lands at (726, 559).
    const bool clicked = session_.click(at->x + rect.x + rect.width / 2, at->y + rect.y + rect.height / 2);
    // The pointer is moved to the rest point even when the click failed.
    session_.movePointer(restX, restY);
    return clicked;
}

std::optional<ScreenRect> ChooserWindow::findThumbnail(const ScreenRect& list, std::uint32_t colour) const
{
    const auto at = place();
    if (!at) {
        return std::nullopt;
    }
    const auto pixels = session_.screenPixels(ScreenRect{at->x + list.x, at->y + list.y, list.width, list.height});
    // A capture of any other size is treated as a failed capture, not as an absent thumbnail.
    if (pixels.size() != static_cast<std::size_t>(list.width) * static_cast<std::size_t>(list.height)) {
        return std::nullopt;
    }
    int count = 0;
    int left = list.width;
    int top = list.height;
    int right = -1;
    int bottom = -1;
    for (int y = 0; y < list.height; ++y) {
        for (int x = 0; x < list.width; ++x) {
            if (ColoursNear(pixels[static_cast<std::size_t>(y) * list.width + x], colour)) {
                ++count;
                left = std::min(left, x);
                top = std::min(top, y);
                right = std::max(right, x);
                bottom = std::max(bottom, y);
            }
        }
    }
    // With a 128 by 48 thumbnail this needs at least 3072 matching pixels, so scattered stray
    // pixels of a similar colour are not enough.
    if (count < kThumbnailPixels / 2) {
        return std::nullopt;
    }
    // The bounds are shifted back by the list's offset, so the result is in window coordinates.
    return ScreenRect{list.x + left, list.y + top, right - left + 1, bottom - top + 1};
}

} // namespace palvina::e2e
