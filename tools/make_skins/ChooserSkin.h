// The channel chooser's pictures: the page buttons of its title band, the four page glyphs, the
// backdrop of the channel thumbnails and the two small marks of the album list.
#pragma once

#include "SkinCanvas.h"

#include <QPoint>
#include <QSize>

namespace palvina::skins {

// The chooser's title band is the frame's band shown 95 pixels high; its page buttons stand in it
// at y = 35, side by side from x = 24 in steps of 90.
inline constexpr int kChooserBandHeight = 95;
inline constexpr QSize kPageButtonSize{89, 57};
inline constexpr int kPageButtonTop = 35;
inline constexpr int kPageButtonLefts[] = {24, 114, 204, 294};
// The button draws its glyph centred horizontally, 4 pixels from its top, the caption under it.
inline constexpr QPoint kPageGlyphPlace{(89 - 32) / 2, 4};

// The page glyphs in page order: pictorials, wallpapers, my albums, shared albums.
inline constexpr const char* kPageGlyphs[] = {"icon_nethb", "icon_netbz", "icon_myimg", "icon_imgshare"};

// Adds every Chooser/ picture. The page buttons are painted over the rows of Frame/top.png they
// stand on, so the frame's pictures must be in `set` already.
void AddChooserSkins(SkinSet& set);

} // namespace palvina::skins
