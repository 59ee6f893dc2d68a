/*
 * Lays out and paints a label's text run by run between spaces, giving each space a fixed width of
 * half the font's pixel size. advanceTo measures the width up to a character, and both sizeHint
 * and paintEvent use it, so the size asked for and the drawn positions agree.
 */
#include "frames/HalfEmSpaceLabel.h"

#include <QFontMetrics>
#include <QPainter>

namespace palvina {

HalfEmSpaceLabel::HalfEmSpaceLabel(const QString& text, QWidget* parent)
    : QLabel(text, parent)
{
}

int HalfEmSpaceLabel::spaceWidth() const
{
    const int pixelSize = font().pixelSize();
    // pixelSize() is not positive when the font is set in points; the average character width then
    // stands in. A 12 px font gives 6 px per space.
    return pixelSize > 0 ? pixelSize / 2 : QFontMetrics(font()).averageCharWidth();
}

int HalfEmSpaceLabel::advanceTo(qsizetype index) const
{
    const QString shown = text().left(index);
    const QFontMetrics metrics(font());
    int x = 0;
    qsizetype runStart = 0;
    // The loop runs one past the end to close the last run. For "ab c" and index 4 it adds
    // advance("ab"), one space and advance("c").
    for (qsizetype i = 0; i <= shown.size(); ++i) {
        if (i == shown.size() || shown.at(i) == u' ') {
            x += metrics.horizontalAdvance(shown.mid(runStart, i - runStart));
            if (i < shown.size()) {
                x += spaceWidth();
            }
            runStart = i + 1;
        }
    }
    return x;
}

QSize HalfEmSpaceLabel::sizeHint() const
{
    const QMargins margins = contentsMargins();
    return QSize(advanceTo(text().size()) + margins.left() + margins.right(),
                 QFontMetrics(font()).height() + margins.top() + margins.bottom());
}

QSize HalfEmSpaceLabel::minimumSizeHint() const
{
    // The minimum equals the preferred size, so layouts never squeeze the text.
    return sizeHint();
}

void HalfEmSpaceLabel::paintEvent(QPaintEvent* /*event*/)
{
    QPainter painter(this);
    painter.setFont(font());
    painter.setPen(palette().color(isEnabled() ? QPalette::Active : QPalette::Disabled, foregroundRole()));
    const QRect area = contentsRect();
    const QFontMetrics metrics(font());
    // The text's line is centred vertically in the contents rectangle.
    const int baseline = area.top() + (area.height() - metrics.height()) / 2 + metrics.ascent();
    // Each run between spaces is drawn where the half-em spaces before it end.
    const QString shown = text();
    qsizetype runStart = 0;
    for (qsizetype i = 0; i <= shown.size(); ++i) {
        if (i == shown.size() || shown.at(i) == u' ') {
            // Runs left empty by neighbouring spaces draw nothing; their width still comes from
            // advanceTo.
            if (i > runStart) {
                painter.drawText(area.left() + advanceTo(runStart), baseline, shown.mid(runStart, i - runStart));
            }
            runStart = i + 1;
        }
    }
}

} // namespace palvina
