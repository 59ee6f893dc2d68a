#pragma once

#include <string>

namespace palvina {

// The names of the composed wallpaper's files for several monitors, all beside the primary
// monitor's own (the composed wallpaper, "Palvina.bmp"): the desktop snapshot and the
// wallpaper backends find the others from it.

// The composition file of the k-th distinct monitor size beside `primaryPath` (k = 0 is the
// primary's own): "Palvina.bmp" -> "Palvina.bmp", "Palvina-1.bmp", "Palvina-2.bmp" ...
std::string MonitorCompositionPath(const std::string& primaryPath, int k);

// The primary's path of a MonitorCompositionPath with k >= 1 ("Palvina-2.bmp" -> "Palvina.bmp");
// empty when `path` does not have such a name.
std::string PrimaryPathOfMonitorComposition(const std::string& path);

// The picture of the whole virtual screen beside `primaryPath`: "Palvina.bmp" -> "Palvina-span.bmp".
std::string SpanningCompositionPath(const std::string& primaryPath);

// The primary's path of a SpanningCompositionPath ("Palvina-span.bmp" -> "Palvina.bmp"); empty
// when `path` does not have the spanning picture's name.
std::string PrimaryPathOfSpanningComposition(const std::string& spanningPath);

// Removes the files MonitorCompositionPath(primaryPath, k) for k >= firstUnused that exist
// (monitors that went away); stops at the first k without a file. Errors are ignored.
void RemoveMonitorCompositions(const std::string& primaryPath, int firstUnused);

} // namespace palvina
