#pragma once

#include <QImage>

#include <string>

namespace palvina {

// The frame of one slide: a copy of `backdrop` with the picture at `path` stretched into the
// place the size rule (I_ComImagesize) gives it. Touches no window, so it also runs on a
// worker thread. Throws PictureError when the file cannot be read as a picture.
QImage ComposeSlideFrame(const QImage& backdrop, const std::string& path, int slideSizeRule);

} // namespace palvina
