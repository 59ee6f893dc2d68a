/*
 * Pure geometry for the notices. The panel edge is taken from where the work area falls short of
 * the screen. The slot rectangle stacks notices outward from that edge, and the visible rectangle
 * and content offset give, for each extent, the window rectangle and where the full picture is
 * drawn inside it.
 */
#include "widgets/SlideNoticePlacement.h"

#include <algorithm>

namespace palvina {

PanelEdge FindPanelEdge(const QRect& screen, const QRect& workArea)
{
    // Exclusive edges, so that the strips are plain differences.
    const int bottom = (screen.y() + screen.height()) - (workArea.y() + workArea.height());
    // Example: a screen of (0, 0, 1920, 1080) with a work area of (0, 0, 1920, 1040) gives bottom
    // 40 and 0 for every other side, so the edge is Bottom.
    const int top = workArea.y() - screen.y();
    const int right = (screen.x() + screen.width()) - (workArea.x() + workArea.width());
    const int left = workArea.x() - screen.x();
    PanelEdge edge = PanelEdge::Bottom;
    // The comparison is strict, so Bottom, as the starting value, wins ties, and the other sides
    // win ties in the order Top, Right, Left.
    int widest = bottom;
    const auto consider = [&](PanelEdge candidate, int strip) {
        if (strip > widest) {
            edge = candidate;
            widest = strip;
        }
    };
    consider(PanelEdge::Top, top);
    consider(PanelEdge::Right, right);
    consider(PanelEdge::Left, left);
    return edge;
}

int SlideNoticeGrowthLength(PanelEdge edge, QSize size)
{
    return edge == PanelEdge::Bottom || edge == PanelEdge::Top ? size.height() : size.width();
}

QRect SlideNoticeSlotRect(const QRect& workArea, PanelEdge edge, QSize size, int slot)
{
    const int w = size.width();
    const int h = size.height();
    // Exclusive right and bottom of the work area.
    const int areaRight = workArea.x() + workArea.width();
    const int areaBottom = workArea.y() + workArea.height();
    // Negative slots count as 0. Example: a bottom panel, a 200x100 notice and slot 1 give 2 + 1 *
    // (100 + 2) = 104, so the notice's top is areaBottom - 204.
    const int away = kNoticePanelGap + std::max(slot, 0) * (SlideNoticeGrowthLength(edge, size) + kNoticeStackGap);
    switch (edge) {
    case PanelEdge::Top:
        return {areaRight - kNoticeSideInset - w, workArea.y() + away, w, h};
    case PanelEdge::Left:
        return {workArea.x() + away, areaBottom - kNoticeSideInset - h, w, h};
    case PanelEdge::Right:
        return {areaRight - away - w, areaBottom - kNoticeSideInset - h, w, h};
    case PanelEdge::Bottom:
        break;
    }
    return {areaRight - kNoticeSideInset - w, areaBottom - away - h, w, h};
}

QRect SlideNoticeVisibleRect(const QRect& slotRect, PanelEdge edge, int extent)
{
    const int length = SlideNoticeGrowthLength(edge, slotRect.size());
    const int e = std::clamp(extent, 0, length);
    switch (edge) {
    case PanelEdge::Top:
        return {slotRect.x(), slotRect.y(), slotRect.width(), e};
    case PanelEdge::Left:
        return {slotRect.x(), slotRect.y(), e, slotRect.height()};
    case PanelEdge::Right:
        // Right and Bottom keep the window's edge that faces the panel fixed, so the window grows
        // away from the panel.
        return {slotRect.x() + slotRect.width() - e, slotRect.y(), e, slotRect.height()};
    case PanelEdge::Bottom:
        break;
    }
    return {slotRect.x(), slotRect.y() + slotRect.height() - e, slotRect.width(), e};
}

QPoint SlideNoticeContentOffset(PanelEdge edge, QSize size, int extent)
{
    // hidden is the part still behind the panel. For Right and Bottom the window starts at the
    // slot's away side, so drawing at offset 0 already shows that side first.
    const int hidden = SlideNoticeGrowthLength(edge, size) - std::clamp(extent, 0, SlideNoticeGrowthLength(edge, size));
    switch (edge) {
    case PanelEdge::Top:
        return {0, -hidden};
    case PanelEdge::Left:
        return {-hidden, 0};
    case PanelEdge::Right:
    case PanelEdge::Bottom:
        break;
    }
    return {0, 0};
}

} // namespace palvina
