#pragma once

#include <QFont>

namespace palvina {

// The interface font "宋体" at a pixel size. Where it is not installed, fontconfig falls back
// through the listed Chinese families (SimSun, Noto CJK, WenQuanYi) to any CJK font.
QFont SongtiFont(int pixelSize, bool bold = false);

} // namespace palvina
