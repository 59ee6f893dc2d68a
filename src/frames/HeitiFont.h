#pragma once

#include <QFont>

namespace palvina {

// "黑体" at a pixel size, for the about window's version title; fontconfig falls back through
// the listed Chinese sans-serif families where it is not installed.
QFont HeitiFont(int pixelSize);

} // namespace palvina
