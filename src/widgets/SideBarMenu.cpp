/*
 * Gives QMenu a fixed flat look through one shared QProxyStyle and paints a picture side bar on
 * the left of top-level menus. MenuLookStyle sets its own metrics, item sizes, panel, frame and
 * item drawing, and hands everything else to the wrapped style. setUpLook gives every SideBarMenu
 * the same instance. paintEvent draws the bar after QMenu has painted, and a left contents margin
 * keeps items clear of it. Submenus from addSubMenu use the NoSideBar constructor: they share the
 * style but have neither bar nor margin.
 */
#include "widgets/SideBarMenu.h"

#include "widgets/SkinPicture.h"
#include "widgets/SongtiFont.h"

#include <QPainter>
#include <QPainterPath>
#include <QProxyStyle>
#include <QStyleOptionMenuItem>

#include <algorithm>

namespace palvina {
namespace {

// The menus' own look: white panel, thin grey-blue border, light blue rounded highlight.
constexpr int kPanelWidth = 1;
// Space above the first item and below the last.
constexpr int kVerticalMargin = 3;
constexpr int kCheckColumn = 24;      // tick or icon, left of the text
constexpr int kArrowColumn = 20;      // submenu arrow, right of the text
// Space between an item's label and its shortcut text.
constexpr int kShortcutGap = 24;
// Minimum row height; a taller font raises it.
constexpr int kItemHeight = 22;
constexpr int kSeparatorHeight = 7;
const QColor kPanelColour(255, 255, 255);
const QColor kBorderColour(160, 174, 192);
const QColor kSeparatorColour(218, 224, 232);
const QColor kHighlightFill(221, 234, 251);
const QColor kHighlightBorder(160, 196, 238);
const QColor kTextColour(30, 30, 30);
const QColor kDisabledTextColour(160, 160, 160);
// Fills the side bar when no background picture is given.
const QColor kPlainSideBarColour(60, 110, 180);

class MenuLookStyle : public QProxyStyle {
public:
    int pixelMetric(PixelMetric metric, const QStyleOption* option, const QWidget* widget) const override
    {
        switch (metric) {
        case PM_MenuPanelWidth:
            return kPanelWidth;
        case PM_MenuHMargin:
            return 0;
        case PM_MenuVMargin:
            return kVerticalMargin;
        case PM_MenuDesktopFrameWidth:
            return 0;
        // A negative overlap places a submenu one panel width away from its parent rather than
        // over its edge.
        case PM_SubMenuOverlap:
            return -kPanelWidth;
        default:
            return QProxyStyle::pixelMetric(metric, option, widget);
        }
    }

    QSize sizeFromContents(ContentsType type, const QStyleOption* option, const QSize& size,
                           const QWidget* widget) const override
    {
        const auto* item = qstyleoption_cast<const QStyleOptionMenuItem*>(option);
        if (type != CT_MenuItem || !item)
            return QProxyStyle::sizeFromContents(type, option, size, widget);
        // A separator is only as wide as the two fixed columns, and 7 px tall.
        if (item->menuItemType == QStyleOptionMenuItem::Separator)
            return {kCheckColumn + kArrowColumn, kSeparatorHeight};
        const QFontMetrics metrics(item->font);
        // Text after a tab is the shortcut, which QMenu appends to the label that way.
        const qsizetype tab = item->text.indexOf(QLatin1Char('\t'));
        const QString label = tab < 0 ? item->text : item->text.left(tab);
        // For example, a 60 px label gives 24 + 60 + 20 = 104. A 40 px shortcut with 50 px
        // reserved adds 24 + 50, giving 178. The height is max(22, font height + 8), so 22 for a
        // 14 px font and 24 for 16 px.
        int width = kCheckColumn + metrics.horizontalAdvance(label) + kArrowColumn;
        if (tab >= 0)
            width += kShortcutGap + std::max(item->reservedShortcutWidth, metrics.horizontalAdvance(item->text.mid(tab + 1)));
        return {width, std::max(kItemHeight, metrics.height() + 8)};
    }

    void drawPrimitive(PrimitiveElement element, const QStyleOption* option, QPainter* painter,
                       const QWidget* widget) const override
    {
        switch (element) {
        case PE_PanelMenu:
            painter->fillRect(option->rect, kPanelColour);
            return;
        case PE_FrameMenu:
            painter->save();
            painter->setPen(kBorderColour);
            painter->setBrush(Qt::NoBrush);
            // Shrunk by one pixel because a 1 px pen outline of a QRect reaches one pixel past its
            // right and bottom.
            painter->drawRect(option->rect.adjusted(0, 0, -1, -1));
            painter->restore();
            return;
        default:
            QProxyStyle::drawPrimitive(element, option, painter, widget);
        }
    }

    void drawControl(ControlElement element, const QStyleOption* option, QPainter* painter,
                     const QWidget* widget) const override
    {
        // The area below the last item gets the panel colour as well.
        if (element == CE_MenuEmptyArea) {
            painter->fillRect(option->rect, kPanelColour);
            return;
        }
        const auto* item = qstyleoption_cast<const QStyleOptionMenuItem*>(option);
        if (element != CE_MenuItem || !item) {
            QProxyStyle::drawControl(element, option, painter, widget);
            return;
        }
        // Save and restore keep the pen, brush, font and hints set by drawMenuItem out of QMenu's
        // later painting.
        painter->save();
        drawMenuItem(*item, painter);
        painter->restore();
    }

    int styleHint(StyleHint hint, const QStyleOption* option, const QWidget* widget,
                  QStyleHintReturn* returnData) const override
    {
        // 0 stops a triggered item from flashing before the menu closes.
        if (hint == SH_Menu_FlashTriggeredItem)
            return 0;
        return QProxyStyle::styleHint(hint, option, widget, returnData);
    }

private:
    static void drawMenuItem(const QStyleOptionMenuItem& item, QPainter* painter)
    {
        const QRect rect = item.rect;
        // The background is filled first, so unselected items show the panel colour.
        painter->fillRect(rect, kPanelColour);
        if (item.menuItemType == QStyleOptionMenuItem::Separator) {
            const int y = rect.center().y();
            painter->setPen(kSeparatorColour);
            painter->drawLine(rect.left() + 6, y, rect.right() - 6, y);
            return;
        }
        const bool enabled = item.state & QStyle::State_Enabled;
        // Disabled items are never highlighted, even under the mouse.
        const bool selected = enabled && (item.state & QStyle::State_Selected);
        painter->setRenderHint(QPainter::Antialiasing, true);
        if (selected) {
            QPainterPath path;
            // Inset 2 px at the sides and 1 px vertically, then by half a pixel so the 1 px
            // antialiased border lands on whole pixels.
            path.addRoundedRect(QRectF(rect.adjusted(2, 1, -2, -1)).adjusted(0.5, 0.5, -0.5, -0.5), 3, 3);
            painter->fillPath(path, kHighlightFill);
            painter->setPen(kHighlightBorder);
            painter->drawPath(path);
        }
        const QColor textColour = enabled ? kTextColour : kDisabledTextColour;
        const QRect check(rect.left(), rect.top(), kCheckColumn, rect.height());
        // A tick takes precedence over an icon; a checkable but unchecked item shows its icon, if
        // any.
        if (item.checkType != QStyleOptionMenuItem::NotCheckable && item.checked) {
            // A tick drawn in the check column.
            QPen pen(textColour, 1.6);
            pen.setCapStyle(Qt::RoundCap);
            pen.setJoinStyle(Qt::RoundJoin);
            painter->setPen(pen);
            const QPointF c = QRectF(check).center();
            const QPointF points[] = {c + QPointF(-4, 0), c + QPointF(-1.5, 3), c + QPointF(4, -3.5)};
            painter->drawPolyline(points, 3);
        } else if (!item.icon.isNull()) {
            // A 16×16 box whose top-left is 7 px from the column's centre.
            const QRect iconRect(check.center().x() - 7, check.center().y() - 7, 16, 16);
            item.icon.paint(painter, iconRect, Qt::AlignCenter, enabled ? QIcon::Normal : QIcon::Disabled);
        }
        painter->setRenderHint(QPainter::Antialiasing, false);

        painter->setFont(item.font);
        painter->setPen(textColour);
        const QRect textArea = rect.adjusted(kCheckColumn, 0, -kArrowColumn, 0);
        const qsizetype tab = item.text.indexOf(QLatin1Char('\t'));
        // TextShowMnemonic underlines the character after '&' instead of printing the '&'.
        const int flags = Qt::AlignVCenter | Qt::TextSingleLine | Qt::TextShowMnemonic;
        painter->drawText(textArea, flags | Qt::AlignLeft, tab < 0 ? item.text : item.text.left(tab));
        if (tab >= 0)
            painter->drawText(textArea, flags | Qt::AlignRight, item.text.mid(tab + 1));

        if (item.menuItemType == QStyleOptionMenuItem::SubMenu) {
            painter->setRenderHint(QPainter::Antialiasing, true);
            painter->setPen(Qt::NoPen);
            painter->setBrush(textColour);
            // Centred in the arrow column: a solid triangle pointing right, 8 px tall and 4 px
            // wide.
            const QPointF c(rect.right() - kArrowColumn / 2.0, rect.center().y() + 0.5);
            const QPointF arrow[] = {c + QPointF(-2, -4), c + QPointF(2, 0), c + QPointF(-2, 4)};
            painter->drawPolygon(arrow, 3);
        }
    }
};

QStyle* MenuStyle()
{
    // One style object for every menu, kept for the life of the process: widgets do not own
    // the style they are given, and a menu may outlive any owner we would pick.
    static auto* style = new MenuLookStyle;
    // The static local is created on first use and never deleted.
    return style;
}

} // namespace

// LoadSkinPicture throws before QMenu is constructed if either picture is missing.
SideBarMenu::SideBarMenu(QWidget* parent)
    : SideBarMenu(LoadSkinPicture(QStringLiteral("Bar/menu_side.png")),
                  LoadSkinPicture(QStringLiteral("Bar/menu_side_bg.png")), parent)
{
}

SideBarMenu::SideBarMenu(const QPixmap& sidePicture, const QPixmap& background, QWidget* parent)
    : QMenu(parent)
    , side_(sidePicture)
    , background_(background)
{
    setUpLook();
}

SideBarMenu::SideBarMenu(NoSideBar, QWidget* parent)
    : QMenu(parent)
    , sideBar_(false)
{
    setUpLook();
}

SideBarMenu::~SideBarMenu() = default;

void SideBarMenu::setUpLook()
{
    setStyle(MenuStyle());
    setFont(SongtiFont(11));
    // The items start right after the side bar, which covers the border's left edge.
    setContentsMargins(sideBar_ ? kSideBarWidth - kPanelWidth : 0, 0, 0, 0);
}

QMenu* SideBarMenu::addSubMenu(const QString& title)
{
    // Parented to this menu, so it is deleted with it; addMenu only adds the action.
    auto* menu = new SideBarMenu(NoSideBar{}, this);
    menu->setTitle(title);
    addMenu(menu);
    return menu;
}

void SideBarMenu::paintEvent(QPaintEvent* event)
{
    // QMenu paints first; the bar then covers the left edge, including the border's left line.
    QMenu::paintEvent(event);
    if (!sideBar_)
        return;
    QPainter painter(this);
    const QRect bar(0, 0, kSideBarWidth, height());
    if (!background_.isNull())
        painter.drawPixmap(bar, background_);
    else
        painter.fillRect(bar, kPlainSideBarColour);
    if (!side_.isNull()) {
        // Drawn at the bottom of the bar, at its own height (cut at the top in a short menu).
        const int h = qRound(side_.deviceIndependentSize().height());
        // For example, a 300 px picture in a 200 px menu starts at -100, so its top 100 px are
        // lost. The clip also keeps drawing inside the bar's 25 px width.
        painter.setClipRect(bar);
        // Stretched to the bar's width while keeping its own height.
        painter.drawPixmap(QRect(0, height() - h, kSideBarWidth, h), side_);
    }
}

} // namespace palvina
