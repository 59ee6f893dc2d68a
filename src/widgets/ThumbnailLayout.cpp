/*
 * Computes the grid once in the constructor (the picture box, the cell rebuilt around it and the
 * column count) and then answers cell rectangles, the parts inside a cell and hit tests from that
 * fixed state, using a stride of cell plus spacing.
 */
#include "widgets/ThumbnailLayout.h"

#include <algorithm>

namespace palvina {

ThumbnailLayout::ThumbnailLayout(const QSize& cell, int nameHeight, int width, int count)
    : nameHeight_(std::max(0, nameHeight))
    , count_(std::max(0, count))
{
    const int rim = 2 * (kFrameWidth + kBorderWidth);
    // The box is at least 1x1, and the cell is rebuilt from it, so a cell that is too small grows:
    // a 4x4 cell without names has a rim of 8, a 1x1 box and a 9x9 cell.
    box_ = QSize(std::max(1, cell.width() - rim), std::max(1, cell.height() - rim - nameHeight_));
    cell_ = QSize(box_.width() + rim, box_.height() + rim + nameHeight_);
    // Width 500 with 100-wide cells gives (500 - 2) / 102 = 4 columns; a width that is too narrow
    // still gives one column.
    columns_ = std::max(1, (width - kSpacing) / (cell_.width() + kSpacing));
}

int ThumbnailLayout::rows() const
{
    // Ceiling division; a count of 0 gives 0 rows.
    return (count_ + columns_ - 1) / columns_;
}

int ThumbnailLayout::contentHeight() const
{
    const int rowCount = rows();
    return rowCount == 0 ? 0 : kSpacing + rowCount * (cell_.height() + kSpacing);
}

QRect ThumbnailLayout::cellRect(int index) const
{
    if (index < 0 || index >= count_)
        return {};
    const int column = index % columns_;
    const int row = index / columns_;
    return {QPoint(kSpacing + column * (cell_.width() + kSpacing), kSpacing + row * (cell_.height() + kSpacing)),
            cell_};
}

QRect ThumbnailLayout::borderRect(const QRect& cell) const
{
    return {cell.topLeft() + QPoint(kFrameWidth, kFrameWidth),
            box_ + QSize(2 * kBorderWidth, 2 * kBorderWidth)};
}

QRect ThumbnailLayout::boxRect(const QRect& cell) const
{
    return {cell.topLeft() + QPoint(kFrameWidth + kBorderWidth, kFrameWidth + kBorderWidth), box_};
}

QRect ThumbnailLayout::nameRect(const QRect& cell) const
{
    const QRect border = borderRect(cell);
    // The name line starts just below the border's inclusive bottom and spans the cell inside the
    // frame room.
    return {cell.left() + kFrameWidth, border.bottom() + 1, cell.width() - 2 * kFrameWidth, nameHeight_};
}

int ThumbnailLayout::indexAt(const QPoint& point) const
{
    const int x = point.x() - kSpacing;
    const int y = point.y() - kSpacing;
    if (x < 0 || y < 0)
        return -1;
    const int strideX = cell_.width() + kSpacing;
    const int strideY = cell_.height() + kSpacing;
    const int column = x / strideX;
    const int row = y / strideY;
    // A point in the spacing between cells, or right of the last column, hits nothing: with a
    // stride of 102, x = 101 gives 101 % 102 >= 100.
    if (column >= columns_ || x % strideX >= cell_.width() || y % strideY >= cell_.height())
        return -1;
    // Computed in 64 bits so that points far below the grid cannot overflow.
    const qint64 index = qint64(row) * columns_ + column;
    return index < count_ ? static_cast<int>(index) : -1;
}

QList<int> ThumbnailLayout::indexesIn(const QRect& area) const
{
    QList<int> indexes;
    const QRect rect = area.normalized();
    if (count_ == 0 || rect.isEmpty())
        return indexes;
    const int strideX = cell_.width() + kSpacing;
    const int strideY = cell_.height() + kSpacing;
    // Division gives a candidate range of rows and columns that can include cells bordering a gap,
    // so each candidate is also checked with intersects().
    const int firstRow = std::max(0, (rect.top() - kSpacing) / strideY);
    const int lastRow = std::min(rows() - 1, std::max(0, rect.bottom() - kSpacing) / strideY);
    const int firstColumn = std::max(0, (rect.left() - kSpacing) / strideX);
    const int lastColumn = std::min(columns_ - 1, std::max(0, rect.right() - kSpacing) / strideX);
    for (int row = firstRow; row <= lastRow; ++row) {
        for (int column = firstColumn; column <= lastColumn; ++column) {
            const int index = row * columns_ + column;
            if (index < count_ && cellRect(index).intersects(rect))
                indexes.append(index);
        }
    }
    return indexes;
}

} // namespace palvina
