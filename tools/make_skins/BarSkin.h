// The floating bar: its skin, its buttons in three states, and its menu's side bar.
#pragma once

#include "SkinCanvas.h"

#include <QPainterPath>
#include <QRect>

class QPainter;

namespace palvina::skins {

enum class BarButton { Dong, Jing, Hide, PlayText, Pre, Stop, Play, Next, Menu, Exit };

struct BarButtonPlace {
    BarButton id;
    const char* name;  // file base name below Bar/
    QRect rect;        // place in the bar
};

// Every button with its place in the bar, as the player lays them out.
const std::vector<BarButtonPlace>& BarButtonPlaces();
const BarButtonPlace& PlaceOf(BarButton id);

inline constexpr QSize kBarSize{361, 31};
inline constexpr QRect kLabelRect{106, 9, 106, 12};
inline constexpr QRect kGaugeRect{106, 23, 106, 2};
inline const QColor kLabelColour{156, 171, 202};
inline const QColor kGaugeColour{193, 226, 41};

// The bar's outline (pixels outside it are see-through) and its content, painted over the whole
// 361 × 31 rectangle in bar coordinates; the skin is the content keyed outside the outline.
QPainterPath BarOutline();
void PaintBarContent(QPainter& painter);

// One button in one state, painted in bar coordinates over the bar's content.
void PaintBarButton(QPainter& painter, BarButton button, ButtonState state);

// The position label's text and the download gauge, as the player shows them (for the mocks).
void PaintBarLabel(QPainter& painter, const QString& text);
void PaintBarGauge(QPainter& painter, qreal fraction);

// Adds Bar/bar.png, every Bar/<button>_<state>.png and the menu side-bar pictures.
void AddBarSkins(SkinSet& set);

} // namespace palvina::skins
