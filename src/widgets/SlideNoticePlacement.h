#pragma once

#include <QPoint>
#include <QRect>
#include <QSize>

namespace palvina {

// The screen side that holds the panel (task bar) next to which slide-in notices appear.
enum class PanelEdge { Bottom, Top, Left, Right };

// Distance kept from the work area's side edge and from the panel edge.
inline constexpr int kNoticeSideInset = 16;
inline constexpr int kNoticePanelGap = 2;
// Gap between stacked notices.
inline constexpr int kNoticeStackGap = 2;

// The panel side: the side where the work area leaves the widest strip of the screen uncovered.
// Bottom when no side leaves one (no panel) and on a tie with the bottom.
PanelEdge FindPanelEdge(const QRect& screen, const QRect& workArea);

// Where a notice of `size` stands when fully out, in stack place `slot` (0 = next to the
// panel). Panel at the bottom or top: at the right end, 16 pixels in from the work area's right
// edge; panel at the left or right: at the bottom end, 16 pixels up from the work area's bottom.
// Slot 0 lies 2 pixels from the panel edge of the work area; each further slot lies beyond the
// previous one, further from the panel, with a 2-pixel gap.
QRect SlideNoticeSlotRect(const QRect& workArea, PanelEdge edge, QSize size, int slot);

// The window rectangle while `extent` pixels (0..size along the growth direction) of the notice
// in `slotRect` are out: the part of the slot next to the panel.
QRect SlideNoticeVisibleRect(const QRect& slotRect, PanelEdge edge, int extent);

// Where the notice's full picture is drawn inside that window rectangle: the notice comes out
// from behind the panel edge, so its side away from the panel shows first.
QPoint SlideNoticeContentOffset(PanelEdge edge, QSize size, int extent);

// The notice's length along its growth direction (height for a bottom or top panel, width
// otherwise).
int SlideNoticeGrowthLength(PanelEdge edge, QSize size);

} // namespace palvina
