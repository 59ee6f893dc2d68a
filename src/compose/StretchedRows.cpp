/*
 * Feeds source rows into a StretchSink only as far as the requested output row needs; the sink's
 * callback copies each finished row into held_, and row() drops the rows above the one asked for,
 * so only a short window of the stretched picture is kept.
 */
#include "compose/StretchedRows.h"

#include "files/Errors.h"

namespace palvina {

// rowBytes_ and held_ are declared before sink_, so both exist before the sink, whose callback
// uses them, is built.
StretchedRows::StretchedRows(const Bitmap& source, int width, int height, StretchSink::Components components)
    : source_(source),
      rowBytes_(static_cast<std::size_t>(width) * (components == StretchSink::Components::BlueOnly ? 1 : 3)),
      height_(height),
      sink_(width, height, [this](int, const std::uint8_t* row) { held_.emplace_back(row, row + rowBytes_); },
            components)
{
    if (source.format() != PixelFormat::Bgr24) {
        throw PictureError("Stretched rows need a 24-bit picture");
    }
    sink_.begin(source.width(), source.height());
}

const std::uint8_t* StretchedRows::row(int y)
{
    // Rows that were dropped cannot be made again, so a y below the front row is refused, as is
    // any y at or past the stretched height.
    if (y < firstHeld_ || y >= height_) {
        throw PictureError("Stretched rows are asked for out of order");
    }
    while (firstHeld_ + static_cast<int>(held_.size()) <= y) {
        sink_.row(source_.row(fed_++));
    }
    while (firstHeld_ < y) {
        held_.pop_front();
        ++firstHeld_;
    }
    return held_.front().data();
}

} // namespace palvina
