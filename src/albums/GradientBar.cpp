/*
 * Paints a horizontal gradient bar. On each repaint it builds one row of colours, one per column,
 * by rounded linear interpolation between the start and end colours. It stretches that row over
 * the widget's height, then draws the optional text 6 pixels in from the left in the palette's
 * window-text colour.
 */
#include "albums/GradientBar.h"

#include <QImage>
#include <QPainter>

namespace palvina {

namespace {

constexpr int kTextLeft = 6;

// One component of the column's colour: start at the first column, end at the last.
int Blend(int start, int end, int x, int last)
{
    // Rounds to the nearest value: start 92, end 173, last 99, x 50 gives 92 + (8100 + 99) / 198 =
    // 133. x = last gives end exactly, and a one-column bar (last 0) takes start.
    return last > 0 ? start + ((end - start) * x * 2 + (end > start ? last : -last)) / (2 * last) : start;
}

} // namespace

GradientBar::GradientBar(QWidget* parent)
    : QWidget(parent)
{
    setAttribute(Qt::WA_OpaquePaintEvent);
}

void GradientBar::setText(const QString& text)
{
    if (text == text_)
        return;
    text_ = text;
    update();
}

void GradientBar::setColours(const QColor& start, const QColor& end)
{
    start_ = start;
    end_ = end;
    update();
}

void GradientBar::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    const int w = width();
    if (w > 0 && height() > 0) {
        // One row of column colours, stretched down over the height.
        QImage row(w, 1, QImage::Format_RGB32);
        const int last = w - 1;
        for (int x = 0; x < w; ++x) {
            row.setPixel(x, 0, qRgb(Blend(start_.red(), end_.red(), x, last),
                                    Blend(start_.green(), end_.green(), x, last),
                                    Blend(start_.blue(), end_.blue(), x, last)));
        }
        painter.drawImage(rect(), row);
    }
    if (!text_.isEmpty()) {
        painter.setPen(palette().color(QPalette::WindowText));
        painter.drawText(rect().adjusted(kTextLeft, 0, 0, 0), Qt::AlignLeft | Qt::AlignVCenter, text_);
    }
}

} // namespace palvina
