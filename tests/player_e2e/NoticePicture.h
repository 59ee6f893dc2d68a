#pragma once

#include "SkinPicture.h"

#include <string>

namespace palvina::e2e {

// The slide-in notice with `text` (lines separated by "\r\n", as the player passes it) as the
// player's notice window shows it once fully out: drawn by the same notice widget in this
// process, on this process's own connection to the test's display (so with the same fonts),
// away from the screen. Empty pixels when it could not be drawn.
SkinPixels RenderSlideNotice(const std::string& text);

// The notice windows' title.
inline constexpr char kNoticeCaption[] = "Kestova桌面提示：";

} // namespace palvina::e2e
