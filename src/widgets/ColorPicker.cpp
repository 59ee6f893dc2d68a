/*
 * Shows and edits one colour value, kept as 0x00BBGGRR and painted as a white sunken field with a
 * swatch, a caption and a down arrow. setColour changes it quietly. A click runs the colour dialog
 * and changes it through pickColour, which also emits colourPicked. The caption and the tooltip
 * both come from ColourCaption.
 */
#include "widgets/ColorPicker.h"

#include "files/ColorText.h"

#include <QColorDialog>
#include <QMouseEvent>
#include <QPainter>
#include <QPointer>
#include <QStyle>
#include <QStyleOption>
#include <qdrawutil.h>

#include <string_view>
#include <utility>

namespace palvina {

namespace {

constexpr int kBorder = 2;        // the sunken frame
constexpr int kSwatchLeft = 4;
constexpr int kSwatchWidth = 16;
constexpr int kSwatchHeight = 12;
constexpr int kTextGap = 4;
constexpr int kArrowWidth = 13;

QColor ToQColor(std::uint32_t rgb)
{
    // Red is in the low byte, then green and blue, and the top byte is ignored: 0x00FF8000 gives
    // red 0, green 128, blue 255.
    return QColor(int(rgb & 0xFF), int((rgb >> 8) & 0xFF), int((rgb >> 16) & 0xFF));
}

// Chinese names of the colours that settings files write by name.
constexpr std::pair<std::string_view, const char*> kChineseNames[] = {
    {"clBlack", "黑色"},   {"clMaroon", "栗色"},    {"clGreen", "绿色"},        {"clOlive", "橄榄色"},
    {"clNavy", "藏青"},    {"clPurple", "紫色"},    {"clTeal", "蓝绿"},         {"clGray", "灰色"},
    {"clSilver", "银色"},  {"clRed", "红色"},       {"clLime", "亮绿"},         {"clYellow", "黄色"},
    {"clBlue", "蓝色"},    {"clFuchsia", "紫红"},   {"clAqua", "青色"},         {"clWhite", "白色"},
    {"clMoneyGreen", "淡绿"}, {"clSkyBlue", "天蓝"}, {"clCream", "奶油色"},     {"clMedGray", "中灰"},
};

// The shown text: the Chinese name of a named colour ("藏青"), a system colour as such with the
// value it shows, any other colour as #RRGGBB.
QString ColourCaption(std::uint32_t colour)
{
    const std::string text = ColorToText(colour);
    for (const auto& [name, chinese] : kChineseNames) {
        if (text == name) {
            return QString::fromUtf8(chinese);
        }
    }
    const QString rgb = ToQColor(ColorToRgb(colour)).name(QColor::HexRgb).toUpper();
    // A set top byte marks a system colour, whose caption gets a prefix in front of the #RRGGBB it
    // resolves to.
    return (colour & 0xFF000000u) != 0 ? QStringLiteral("系统颜色 ") + rgb : rgb;
}

} // namespace

ColorPicker::ColorPicker(QWidget* parent)
    : QWidget(parent)
{
    // paintEvent fills the whole rectangle, so Qt need not clear it first.
    setAttribute(Qt::WA_OpaquePaintEvent);
    setCursor(Qt::PointingHandCursor);
    setToolTip(ColourCaption(colour_));
}

void ColorPicker::setColour(std::uint32_t colour)
{
    // An unchanged colour causes no tooltip update and no repaint.
    if (colour == colour_)
        return;
    colour_ = colour;
    setToolTip(ColourCaption(colour_));
    update();
}

void ColorPicker::pickColour(std::uint32_t colour)
{
    setColour(colour);
    // This is emitted even when the colour is unchanged, since setColour returning early does not
    // stop it.
    Q_EMIT colourPicked();
}

QSize ColorPicker::sizeHint() const
{
    return {120, 21};
}

void ColorPicker::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    const QRect field = rect();
    painter.fillRect(field, Qt::white);
    qDrawWinPanel(&painter, field, palette(), true);

    // At the hinted height of 21 the swatch sits at y = 4, covering rows 4..15.
    const QRect swatch(kSwatchLeft, (height() - kSwatchHeight) / 2, kSwatchWidth, kSwatchHeight);
    painter.fillRect(swatch, ToQColor(ColorToRgb(colour_)));
    painter.setPen(QColor(128, 128, 128));
    // The rectangle is shrunk by one so the 1-pixel outline falls on the swatch's own last row and
    // column.
    painter.drawRect(swatch.adjusted(0, 0, -1, -1));

    const QRect arrow(width() - kBorder - kArrowWidth, kBorder, kArrowWidth, height() - 2 * kBorder);
    const int textLeft = swatch.right() + 1 + kTextGap;
    // At the hinted width of 120 the arrow starts at x = 105 and the text at x = 24 (swatch right
    // edge 19 + 1 + 4), leaving 81 pixels before elision.
    const QRect textRect(textLeft, kBorder, arrow.left() - textLeft, height() - 2 * kBorder);
    painter.setPen(palette().color(isEnabled() ? QPalette::Active : QPalette::Disabled, QPalette::Text));
    painter.drawText(textRect, Qt::AlignLeft | Qt::AlignVCenter,
                     fontMetrics().elidedText(ColourCaption(colour_), Qt::ElideRight, textRect.width()));

    QStyleOption option;
    option.initFrom(this);
    option.rect = arrow;
    style()->drawPrimitive(QStyle::PE_IndicatorArrowDown, &option, &painter, this);
}

void ColorPicker::mousePressEvent(QMouseEvent* event)
{
    if (event->button() != Qt::LeftButton) {
        QWidget::mousePressEvent(event);
        return;
    }
    event->accept();
    // Held by a guard: should the picker's window go away while the dialog runs, the dialog
    // goes with it and nothing here is touched afterwards.
    QPointer<QColorDialog> dialog = new QColorDialog(ToQColor(ColorToRgb(colour_)), this);
    const int result = dialog->exec();
    // The guard is null when the dialog was destroyed during exec.
    if (dialog == nullptr)
        return;
    const QColor chosen = dialog->selectedColor();
    delete dialog;
    if (result == QDialog::Accepted && chosen.isValid()) {
        // The colour is packed back as 0x00BBGGRR with a zero top byte, so a picked colour is
        // never a system colour.
        const auto rgb = std::uint32_t(chosen.red()) | (std::uint32_t(chosen.green()) << 8)
            | (std::uint32_t(chosen.blue()) << 16);
        pickColour(rgb);
    }
}

} // namespace palvina
