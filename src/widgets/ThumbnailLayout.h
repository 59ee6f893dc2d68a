#pragma once

#include <QList>
#include <QPoint>
#include <QRect>
#include <QSize>

namespace palvina {

// Geometry of a thumbnail grid in content coordinates (before scrolling): cells of one size
// flowing left to right, then wrapping, `kSpacing` apart and from the left and top edges. A
// cell holds, from the outside in, the room of the selection frame, the thumbnail's border
// around the thumbnail box, and under the border the line of the file name: the box is what
// the cell leaves for the picture.
class ThumbnailLayout {
public:
    static constexpr int kFrameWidth = 3;
    static constexpr int kBorderWidth = 1;
    static constexpr int kSpacing = 2;

    // `cell`: the size of each cell; `nameHeight`: the name line (0 without names); `width`:
    // the width the cells flow in; `count`: the number of cells.
    ThumbnailLayout(const QSize& cell, int nameHeight, int width, int count);

    QSize cellSize() const { return cell_; }
    int columns() const { return columns_; }
    int rows() const;
    // From the top of the first row to below the last one, spacing included; 0 without cells.
    int contentHeight() const;

    // The cell of `index`; an empty rectangle outside 0 ... count - 1.
    QRect cellRect(int index) const;
    // Inside a cell: the thumbnail box with its border around it, the box alone, the name line.
    QRect borderRect(const QRect& cell) const;
    QRect boxRect(const QRect& cell) const;
    QRect nameRect(const QRect& cell) const;

    // The cell under `point`, -1 when it lies between or beyond the cells.
    int indexAt(const QPoint& point) const;
    // Cells that `area` touches, in cell order.
    QList<int> indexesIn(const QRect& area) const;

private:
    QSize box_;
    int nameHeight_;
    int count_;
    QSize cell_;
    int columns_;
};

} // namespace palvina
