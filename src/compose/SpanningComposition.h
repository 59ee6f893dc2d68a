#pragma once

#include "compose/Bitmap.h"
#include "compose/MonitorWallpaper.h"
#include "compose/Monitors.h"

namespace palvina {

// One picture of the whole virtual screen with each monitor's composition in its rectangle
// (cut to the rectangle when the composition is larger, its top left at the rectangle's);
// what no monitor covers is black. A wallpaper's picture in memory is used in place of its
// file. Throws PictureError when a file cannot be read or the virtual screen is not an
// acceptable picture size.
Bitmap SpanMonitorWallpapers(const MonitorWallpapers& wallpapers);

// The same on the rectangle `area` of the virtual screen (the whole root window, say), in the
// pixel format given.
Bitmap SpanMonitorWallpapers(const MonitorWallpapers& wallpapers, const Monitor& area,
                             PixelFormat format = PixelFormat::Bgr24);

// Copies `picture` into `canvas` with its top left at (x, y), cut at the canvas's edges,
// converting the pixels to the canvas's format.
void PlacePicture(Bitmap& canvas, const Bitmap& picture, int x, int y);

} // namespace palvina
