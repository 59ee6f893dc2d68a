/*
 * Builds one tall preview image of the whole skin set, so that every generated picture can be
 * checked by eye, both on its own and assembled as the windows assemble it. ContactSheet walks the
 * set group by group, by path prefix. It feeds each picture, and mock windows built from several
 * of them, to a Sheet that lays them out left to right and wraps at the sheet's width. The mocks
 * key out fuchsia and olive the way the windows load them and draw over a desktop-like gradient so
 * that see-through parts show. Every picture named through FindSkin must already be in the set.
 */
#include "ContactSheet.h"

#include "BarSkin.h"
#include "BuilderSkin.h"
#include "ChooserSkin.h"
#include "FrameSkin.h"
#include "HintSkin.h"

#include <QFontMetricsF>
#include <QLinearGradient>
#include <QPainter>
#include <QRadialGradient>

#include <algorithm>
#include <array>
#include <cmath>

namespace palvina::skins {

namespace {

// Items wrap once their right edge would pass kSheetWidth - kMargin, so the usable row is 1452
// pixels wide.
constexpr int kSheetWidth = 1500;
constexpr int kMargin = 24;
constexpr int kGap = 18;
const QColor kSheetColour(206, 211, 218);

// Flow layout: items left to right, wrapping at the sheet's width, with headings between groups.
class Sheet {
public:
    // The canvas has a fixed 9000 rows and the painter stays open on it for the Sheet's whole
    // life. Everything laid out must fit in those rows, because Finish only crops the canvas down
    // to the used height.
    Sheet() : canvas_(NewCanvas(kSheetWidth, 9000, kSheetColour)) { painter_.begin(&canvas_); }

    // Starts a new row first, so the heading sits below the tallest item of the current row. It
    // then uses 48 rows: 8 above, the text baseline 20 below that, a 1-pixel rule at 28, and 40
    // rows in all from there.
    void Heading(const QString& text)
    {
        NewRow();
        y_ += 8;
        painter_.setFont(UiFont(20, true));
        painter_.setPen(QColor(32, 38, 48));
        painter_.drawText(QPointF(kMargin, y_ + 20), text);
        painter_.fillRect(QRect(kMargin, y_ + 28, kSheetWidth - 2 * kMargin, 1), QColor(150, 158, 170));
        y_ += 40;
    }

    // A picture enlarged `scale` times, pixels kept sharp, with a caption under it.
    void Item(const QImage& image, const QString& caption, int scale = 2)
    {
        // The slot is the picture scaled by `scale`; a 16 × 16 glyph at scale 4 takes 64 × 64.
        const QSize size = image.size() * scale;
        const QFont font = UiFont(12);
        // The slot's width is the larger of the picture and its caption, with 4 pixels to spare. A
        // long caption under a small picture therefore pushes the next item to the right.
        const int captionWidth = static_cast<int>(QFontMetricsF(font).horizontalAdvance(caption)) + 4;
        const int width = std::max(size.width(), captionWidth);
        // At the start of a row x_ is already kMargin, so NewRow does not move y_. A picture wider
        // than the sheet is still drawn there and runs past the right edge.
        if (x_ + width > kSheetWidth - kMargin)
            NewRow();
        // The checkerboard goes only under pictures that have an alpha channel, so their
        // transparent pixels show as squares instead of the sheet colour.
        if (image.hasAlphaChannel())
            Checkers(QRect(QPoint(x_, y_), size));
        // The painter is never given a smooth-transform hint, so scaling up keeps each source
        // pixel as a hard-edged block.
        painter_.drawImage(QRect(QPoint(x_, y_), size), image);
        painter_.setFont(font);
        painter_.setPen(QColor(40, 46, 56));
        painter_.drawText(QPointF(x_, y_ + size.height() + 15), caption);
        x_ += width + kGap;
        // Each row is as tall as its tallest picture plus 22 rows, which holds the caption drawn
        // 15 below the picture.
        rowHeight_ = std::max(rowHeight_, size.height() + 22);
    }

    // Moves down only when the current row holds something (x_ past the margin). Calling it twice,
    // or straight after Heading, adds no empty row. For a row whose tallest item reserved 190
    // rows, y_ grows by 208.
    void NewRow()
    {
        if (x_ > kMargin)
            y_ += rowHeight_ + kGap;
        x_ = kMargin;
        rowHeight_ = 0;
    }

    // Closes the last row so its height is counted, then ends the painter. It crops the canvas to
    // the used height plus a bottom margin and drops alpha. Call it once, as the last step,
    // because the painter cannot draw after it.
    QImage Finish()
    {
        NewRow();
        painter_.end();
        return canvas_.copy(0, 0, kSheetWidth, y_ + kMargin).convertToFormat(QImage::Format_RGB32);
    }

private:
    // Paints 8-pixel squares counted from the rectangle's own top-left corner, so each picture's
    // pattern starts with a light square. Squares at the right and bottom edges are cut to the
    // rectangle by intersected.
    void Checkers(const QRect& r)
    {
        for (int y = r.top(); y <= r.bottom(); y += 8) {
            for (int x = r.left(); x <= r.right(); x += 8) {
                // For a square 16 pixels right of and 8 below the corner, 2 + 1 = 3 is odd, so it
                // is dark.
                const bool dark = ((x - r.left()) / 8 + (y - r.top()) / 8) % 2;
                painter_.fillRect(QRect(x, y, 8, 8).intersected(r), dark ? QColor(150, 150, 150) : QColor(230, 230, 230));
            }
        }
    }

    // Only these 9000 rows exist to draw on; Finish returns the top part that was used.
    QImage canvas_;
    QPainter painter_;
    // x_ and y_ are the next item's top-left corner. rowHeight_ is the most that any item in the
    // current row has reserved so far.
    int x_ = kMargin;
    int y_ = kMargin;
    int rowHeight_ = 0;
};

// Keeps only the last path segment and adds the size. For "Frame/top.png" at 32 × 97 it gives
// "top.png  32×97".
QString Caption(const QString& path, const QImage& image)
{
    return QStringLiteral("%1  %2×%3").arg(path.section(QLatin1Char('/'), -1)).arg(image.width()).arg(image.height());
}

// A picture with its key colour made transparent, as the windows load it.
QImage Keyed(const QImage& image, QRgb key)
{
    // Non-premultiplied ARGB32 is used so that writing 0 leaves a fully transparent pixel with no
    // colour left in it.
    QImage out = image.convertToFormat(QImage::Format_ARGB32);
    for (int y = 0; y < out.height(); ++y) {
        auto* row = reinterpret_cast<QRgb*>(out.scanLine(y));
        for (int x = 0; x < out.width(); ++x) {
            // Alpha is forced to 0xFF before comparing, so a pixel matches the key whatever alpha
            // it was stored with. For the same reason the key must itself carry alpha 0xFF, or
            // nothing ever matches.
            if ((row[x] | 0xFF000000) == key)
                row[x] = 0;
        }
    }
    return out;
}

// A diagonal sky gradient behind the window mocks, so that areas made see-through by keying stand
// out from the window.
void PaintDesktop(QPainter& p, const QRect& r)
{
    QLinearGradient sky(r.topLeft(), r.bottomRight());
    sky.setColorAt(0, QColor(92, 140, 196));
    sky.setColorAt(1, QColor(168, 204, 232));
    p.fillRect(r, sky);
}

// Picks one look of the floating bar for BarMock: the label text, the gauge, which of each pair of
// alternative buttons shows, and any button not in its normal state.
struct BarMockState {
    QString label;
    qreal gauge = -1;                      // < 0: gauge hidden
    bool stopped = false;
    bool collapsedPin = false;
    // When a button is named twice, the last entry wins, because BarMock keeps scanning after a
    // match.
    std::vector<std::pair<const char*, const char*>> states;  // button name → state suffix
};

QImage BarMock(const SkinSet& set, const BarMockState& state)
{
    // The bar gets 10 spare pixels at each side and 10 below, filled with the desktop gradient.
    QImage image = NewCanvas(kBarSize.width() + 20, kBarSize.height() + 10);
    QPainter p;
    BeginPainter(p, image);
    PaintDesktop(p, image.rect());
    p.translate(10, 0);
    // The bar itself is keyed on fuchsia, while the buttons below are keyed on olive.
    p.drawImage(0, 0, Keyed(FindSkin(set, QStringLiteral("Bar/bar.png")), kFuchsia));
    for (const BarButtonPlace& place : BarButtonPlaces()) {
        const QString name = QLatin1String(place.name);
        // Play and Stop share a place and only one of them is drawn. Play shows when `stopped` is
        // set and Stop shows otherwise. With stopped = true, Play gives true != true, which is
        // false, so it is kept. Stop gives false != true, which is true, so it is skipped. Every
        // other button fails the second test and is never skipped here.
        if ((place.id == BarButton::Play) != state.stopped && (place.id == BarButton::Play || place.id == BarButton::Stop))
            continue;
        // Dong and Jing are a second such pair: Dong shows when collapsedPin is set and Jing shows
        // otherwise.
        if ((place.id == BarButton::Dong) != state.collapsedPin && (place.id == BarButton::Dong || place.id == BarButton::Jing))
            continue;
        // Any button not listed in `states` is drawn as "_normal". The picture
        // "Bar/<name>_<suffix>.png" must exist for every state requested.
        QString suffix = QStringLiteral("normal");
        for (const auto& [button, stateName] : state.states) {
            if (name == QLatin1String(button))
                suffix = QLatin1String(stateName);
        }
        p.drawImage(place.rect.topLeft(), Keyed(FindSkin(set, QStringLiteral("Bar/%1_%2.png").arg(name, suffix)), kOlive));
    }
    PaintBarLabel(p, state.label);
    // A negative gauge value hides the gauge entirely, so 0 still draws an empty gauge.
    if (state.gauge >= 0)
        PaintBarGauge(p, state.gauge);
    p.end();
    return image;
}

// The bar's menu with its side bar, as the side-bar menu draws it.
QImage MenuMock(const SkinSet& set)
{
    // An empty string stands for a separator line; every other entry is a menu item.
    const QStringList items{QStringLiteral("（隐藏/显示）桌面图标"), QString(), QStringLiteral("选择播放内容"), QString(),
                            QStringLiteral("设置播放内容为屏保"), QStringLiteral("设置当前桌面图片为墙纸"),
                            QStringLiteral("桌面图片另存为..."), QString(), QStringLiteral("播放频率"), QString(),
                            QStringLiteral("开机自动运行"), QString(), QStringLiteral("关于软件"),
                            QStringLiteral("访问网站"), QStringLiteral("提建议"), QString(), QStringLiteral("退出")};
    // The height is 4 rows of margin plus 22 per item and 7 per separator. With 11 items and 6
    // separators that is 4 + 242 + 42 = 288.
    int height = 4;
    for (const QString& item : items)
        height += item.isEmpty() ? 7 : 22;
    QImage image = NewCanvas(200, height, Qt::white);
    QPainter p;
    BeginPainter(p, image);
    // The side bar's background is stretched over the full height. The side picture keeps its own
    // size and is pinned to the bottom.
    p.drawImage(QRect(0, 0, 25, height), FindSkin(set, QStringLiteral("Bar/menu_side_bg.png")));
    const QImage side = FindSkin(set, QStringLiteral("Bar/menu_side.png"));
    p.drawImage(0, height - side.height(), side);
    p.setFont(UiFont(11));
    // Starting at 2 leaves 2 rows above the first entry and 2 below the last, which uses up the 4
    // rows of margin counted in the height.
    int y = 2;
    for (const QString& item : items) {
        if (item.isEmpty()) {
            // The separator line sits 3 rows into its 7-row slot.
            p.fillRect(QRect(32, y + 3, 160, 1), QColor(220, 224, 230));
            y += 7;
            continue;
        }
        // Only this entry is drawn with the rounded highlight, so the mock shows one item under
        // the mouse.
        if (item == QStringLiteral("选择播放内容")) {
            QPainterPath hot;
            hot.addRoundedRect(QRectF(28.5, y + 0.5, 168, 21), 3, 3);
            p.fillPath(hot, QColor(222, 234, 252));
            p.strokePath(hot, QPen(QColor(150, 186, 240), 1));
        }
        p.setPen(QColor(30, 34, 40));
        p.drawText(QPointF(36, y + 15), item);
        y += 22;
    }
    p.setPen(QColor(160, 168, 180));
    p.drawRect(QRectF(0.5, 0.5, 199, height - 1));
    p.end();
    return image;
}

// Scales the whole picture to fill the target, so every frame piece is stretched rather than
// tiled.
void Stretch(QPainter& p, const QRect& target, const QImage& picture)
{
    p.drawImage(target, picture);
}

// The skinned frame at a window size, with a title and the close button.
QImage FrameMock(const SkinSet& set, QSize size, const QString& title)
{
    auto skin = [&set](const char* name) { return FindSkin(set, QStringLiteral("Frame/%1.png").arg(QLatin1String(name))); };
    const int w = size.width(), h = size.height();
    // The window gets a 10-pixel desktop margin on every side.
    QImage image = NewCanvas(size + QSize(20, 20));
    QPainter p;
    BeginPainter(p, image);
    PaintDesktop(p, image.rect());
    p.translate(10, 10);
    // The window is painted on its own canvas so that one Keyed pass removes fuchsia from every
    // frame piece before the result is laid over the desktop.
    QImage window = NewCanvas(size);
    QPainter f;
    BeginPainter(f, window);
    // The top band is 97 rows, the bottom 37, and each side 16 wide. At 300 × 220 the top middle
    // piece is stretched to 268 pixels.
    Stretch(f, QRect(0, 0, 16, 97), skin("top_left"));
    Stretch(f, QRect(16, 0, w - 32, 97), skin("top"));
    Stretch(f, QRect(w - 16, 0, 16, 97), skin("top_right"));
    Stretch(f, QRect(0, h - 37, 16, 37), skin("bottom_left"));
    Stretch(f, QRect(16, h - 37, w - 32, 37), skin("bottom"));
    Stretch(f, QRect(w - 16, h - 37, 16, 37), skin("bottom_right"));
    // The side strips fill what remains between the bands. At height 220 that is 220 - 97 - 37 =
    // 86 rows: 17 for the top piece, 25 for the bottom piece and 44 for the middle. Heights under
    // 176 leave the middle piece a negative height.
    const int stripHeight = h - 97 - 37;
    Stretch(f, QRect(0, 97, 16, 17), skin("left_top"));
    Stretch(f, QRect(0, 114, 16, stripHeight - 17 - 25), skin("left"));
    Stretch(f, QRect(0, h - 37 - 25, 16, 25), skin("left_bottom"));
    Stretch(f, QRect(w - 16, 97, 16, 17), skin("right_top"));
    Stretch(f, QRect(w - 16, 114, 16, stripHeight - 17 - 25), skin("right"));
    Stretch(f, QRect(w - 16, h - 37 - 25, 16, 25), skin("right_bottom"));
    // The client area between the strips is plain white, the colour the windows fill it with.
    f.fillRect(QRect(16, 97, w - 32, stripHeight), Qt::white);
    f.drawImage(10, 6, FindSkin(set, QStringLiteral("Icons/app22.png")));
    // The close button's left edge sits 41 pixels in from the window's right edge.
    f.drawImage(w - 14 - 27, 7, Keyed(skin("close_normal"), kOlive));
    f.setFont(UiFont(12, true));
    f.setPen(Qt::white);
    // The title's top is placed 8 rows down by adding the font's ascent to get the baseline.
    f.drawText(QPointF(36, 8 + QFontMetricsF(UiFont(12, true)).ascent()), title);
    f.end();
    p.drawImage(0, 0, Keyed(window, kFuchsia));
    p.end();
    return image;
}

QImage AboutMock(const SkinSet& set)
{
    // Draws over the finished frame mock. Translating by 10 matches that mock's desktop margin, so
    // coordinates here are the window's own.
    QImage image = FrameMock(set, QSize(393, 246), QStringLiteral("关于"));
    QPainter p;
    BeginPainter(p, image);
    p.translate(10, 10);
    QFont heading = UiFont(20);
    p.setFont(heading);
    const QString version = QStringLiteral("Kestova桌面 v1.0.0.56 beta");
    const qreal ascent = QFontMetricsF(heading).ascent();
    p.setPen(Qt::black);
    // The black copy one pixel up and left of the white text gives it a dark edge on the light
    // band.
    p.drawText(QPointF(14, 49 + ascent), version);
    p.setPen(Qt::white);
    p.drawText(QPointF(15, 50 + ascent), version);
    // This moves into the client area: past the 16-pixel left edge and the 97-row top band.
    p.translate(16, 97);
    p.drawImage(296, 8, FindSkin(set, QStringLiteral("Icons/app48.png")));
    p.setFont(UiFont(12));
    p.setPen(Qt::black);
    p.drawText(QPointF(8, 20), QStringLiteral("改变您的电脑桌面，享受我的时尚生活"));
    p.drawText(QPointF(8, 68), QStringLiteral("Linux X11 桌面"));
    p.setPen(QColor(0, 0, 238));
    p.drawText(QPointF(8, 108), QStringLiteral("http://127.0.0.1:8000/"));
    p.end();
    return image;
}

QImage DialogButtonsMock(const SkinSet& set)
{
    // Each state gets a 65 × 25 button on a 75-pixel pitch with a 10-pixel margin, on the dialog's
    // background colour.
    QImage image = NewCanvas(3 * 75 + 10, 45, kDialogBackground);
    QPainter p;
    BeginPainter(p, image);
    const char* states[] = {"normal", "hover", "down"};
    const QString captions[] = {QStringLiteral("确定"), QStringLiteral("取消"), QStringLiteral("确定")};
    for (int i = 0; i < 3; ++i) {
        const QRect r(10 + i * 75, 10, 65, 25);
        p.drawImage(r.topLeft(), Keyed(FindSkin(set, QStringLiteral("Frame/button_%1.png").arg(QLatin1String(states[i]))), kOlive));
        p.setFont(UiFont(12));
        p.setPen(Qt::black);
        // Only the pressed button's caption moves one pixel right and down, as a pushed-in
        // button's caption does.
        p.drawText(r.translated(i == 2 ? 1 : 0, i == 2 ? 1 : 0), Qt::AlignCenter, captions[i]);
    }
    p.end();
    return image;
}

// The screen saver's about window at its design size.
QImage SaverMock(const SkinSet& set)
{
    auto skin = [&set](const char* name) { return FindSkin(set, QStringLiteral("Saver/%1.png").arg(QLatin1String(name))); };
    // The about window is laid out at its fixed design size. It has a 28-row title whose last 63
    // pixels are a separate right end, and 4-pixel left, right and bottom edges around the main
    // picture.
    const int w = 318, h = 138;
    QImage image = NewCanvas(w + 20, h + 20);
    QPainter p;
    BeginPainter(p, image);
    PaintDesktop(p, image.rect());
    p.translate(10, 10);
    p.drawImage(QRect(0, 0, w - 63, 28), skin("title"));
    p.drawImage(w - 63, 0, skin("title_right"));
    p.drawImage(QRect(0, 28, 4, h - 28), skin("left"));
    p.drawImage(QRect(w - 4, 28, 4, h - 28), skin("right"));
    p.drawImage(QRect(0, h - 4, w, 4), skin("bottom"));
    p.drawImage(QRect(4, 28, w - 8, h - 32), skin("main"));
    p.drawImage(QRect(5, 5, 18, 18), FindSkin(set, QStringLiteral("Icons/app18.png")));
    // The exit button sits 40 pixels into the title's right end.
    p.drawImage(w - 63 + 40, 7, Keyed(skin("exit_idle"), kOlive));
    QFont font = UiFont(12);
    p.setFont(font);
    const qreal ascent = QFontMetricsF(font).ascent();
    p.setPen(Qt::black);
    p.drawText(QPointF(27, 9 + ascent), QStringLiteral("关于"));
    p.setPen(Qt::white);
    p.drawText(QPointF(28, 8 + ascent), QStringLiteral("关于"));
    // Moves into the main area, below the title and inside the left edge.
    p.translate(4, 28);
    p.drawImage(8, 8, skin("logo32"));
    QFont caption = UiFont(16, true);
    p.setFont(caption);
    const qreal capAscent = QFontMetricsF(caption).ascent();
    const QString text = QStringLiteral("Kestova桌面 屏保");
    // Three passes make an embossed caption: white one pixel up and left, black one pixel down and
    // right, and red on top between them.
    p.setPen(Qt::white);
    p.drawText(QPointF(54, 13 + capAscent), text);
    p.setPen(Qt::black);
    p.drawText(QPointF(56, 15 + capAscent), text);
    p.setPen(QColor(210, 20, 20));
    p.drawText(QPointF(55, 14 + capAscent), text);
    p.setFont(font);
    p.setPen(QColor(0, 0, 238));
    p.drawText(QPointF(56, 72 + ascent), QStringLiteral("http://127.0.0.1:8000/"));
    p.end();
    return image;
}

// The chooser's title band (95 high) and the top of its page, with the page buttons in `states`,
// each with its glyph and its caption (bold 12 px; black on the current page, white otherwise).
QImage ChooserBandMock(const SkinSet& set, const std::array<ButtonState, 4>& states)
{
    auto frame = [&set](const char* name) { return FindSkin(set, QStringLiteral("Frame/%1.png").arg(QLatin1String(name))); };
    // The page is 747 wide plus the two 16-pixel edges. Below the 95-row band, 50 rows of page
    // show its header.
    const int w = 747 + 32, band = kChooserBandHeight, h = band + 50;
    QImage image = NewCanvas(w, h, Qt::white);
    QPainter p;
    BeginPainter(p, image);
    // Only the corners are keyed, because the fuchsia they hold lies outside the window's rounded
    // shape.
    p.drawImage(QRect(0, 0, 16, band), Keyed(frame("top_left"), kFuchsia));
    p.drawImage(QRect(16, 0, w - 32, band), frame("top"));
    p.drawImage(QRect(w - 16, 0, 16, band), Keyed(frame("top_right"), kFuchsia));
    p.drawImage(QRect(0, band, 16, h - band), frame("left"));
    p.drawImage(QRect(w - 16, band, 16, h - band), frame("right"));
    p.drawImage(10, 6, FindSkin(set, QStringLiteral("Icons/app22.png")));
    p.drawImage(w - 14 - 27, 7, Keyed(frame("close_normal"), kOlive));
    const QFont bold = UiFont(12, true);
    p.setFont(bold);
    p.setPen(Qt::white);
    p.drawText(QPointF(36, 8 + QFontMetricsF(bold).ascent()), QStringLiteral("Kestova桌面v1.0.0.56 beta"));
    const QString captions[] = {QStringLiteral("网络画报"), QStringLiteral("网络壁纸"), QStringLiteral("我的桌面"),
                                QStringLiteral("共享相册")};
    const char* suffixes[] = {"normal", "hover", "down"};
    // This is the last button marked Down, or the first page when none is.
    int current = 0;
    for (int i = 0; i < 4; ++i) {
        const QPoint at(kPageButtonLefts[i], kPageButtonTop);
        const auto state = states[static_cast<size_t>(i)];
        if (state == ButtonState::Down)
            current = i;
        // The suffix is looked up by the enum's integer value, so Normal, Hover and Down must
        // convert to 0, 1 and 2 for the picture names to line up.
        const QString picture = QStringLiteral("Chooser/page_%1.png").arg(QLatin1String(suffixes[static_cast<int>(state)]));
        p.drawImage(at, Keyed(FindSkin(set, picture), kOlive));
        p.drawImage(at + kPageGlyphPlace, FindSkin(set, QStringLiteral("Chooser/%1.png").arg(QLatin1String(kPageGlyphs[i]))));
        p.setPen(state == ButtonState::Down ? Qt::black : Qt::white);
        // The caption is centred in a 16-row strip that starts 37 rows below the button's top,
        // under the glyph.
        p.drawText(QRect(at + QPoint(0, 37), QSize(kPageButtonSize.width(), 16)), Qt::AlignCenter, captions[i]);
    }
    // The page's own header: its glyph at (8, 8) of the page, the label and the separator.
    p.translate(16, band);
    p.drawImage(8, 8, FindSkin(set, QStringLiteral("Chooser/%1.png").arg(QLatin1String(kPageGlyphs[current]))));
    p.setFont(UiFont(12));
    p.setPen(Qt::black);
    p.drawText(QPointF(48, 34), captions[current] + QStringLiteral("：选择自己喜欢的栏目，进行“播放”。"));
    // The separator runs the page's 713-pixel width and fades from blue to white.
    QLinearGradient line(0, 0, 713, 0);
    line.setColorAt(0, QColor(60, 120, 200));
    line.setColorAt(1, Qt::white);
    p.fillRect(QRect(0, 40, 713, 2), line);
    p.end();
    return image;
}

// A few channel thumbnails as the chooser makes them: the picture copied unscaled onto the
// backdrop, centred when narrow, cut at the right when wide, centred vertically.
QImage ThumbnailsMock(const SkinSet& set)
{
    const QImage backdrop = FindSkin(set, QStringLiteral("Chooser/thumb_backdrop.png"));
    const std::pair<QSize, QString> entries[] = {{QSize(40, 48), QStringLiteral("电影天地[20]张")},
                                                 {QSize(96, 36), QStringLiteral("自然风光[48]张")},
                                                 {QSize(128, 48), QStringLiteral("城市夜景[12]张")},
                                                 {QSize(160, 60), QStringLiteral("名车[9]张")}};
    QImage image = NewCanvas(4 * 150 + 10, 80, Qt::white);
    QPainter p;
    BeginPainter(p, image);
    p.setFont(UiFont(12));
    int x = 10;
    for (const auto& [size, caption] : entries) {
        // A fresh copy of the backdrop per thumbnail. QImage detaches when painted on, so the
        // backdrop in the set is left untouched.
        QImage thumb = backdrop.convertToFormat(QImage::Format_ARGB32_Premultiplied);
        QImage picture = NewCanvas(size);
        QPainter q;
        BeginPainter(q, picture);
        QLinearGradient fill(0, 0, size.width(), size.height());
        fill.setColorAt(0, QColor(220, 120, 60));
        fill.setColorAt(1, QColor(70, 40, 120));
        q.fillRect(picture.rect(), fill);
        q.setBrush(QColor(255, 230, 140));
        q.setPen(Qt::NoPen);
        q.drawEllipse(QPointF(size.width() * 0.7, size.height() * 0.35), size.height() * 0.15, size.height() * 0.15);
        q.end();
        QPainter t(&thumb);
        // A narrow picture is centred across the 128-pixel backdrop. A wider one starts at 0 and
        // the thumb's edge cuts it on the right. The vertical offset may be negative: 96 × 36
        // lands at (16, 6), while 160 × 60 lands at (0, -6) and loses 6 rows at the top and the
        // bottom.
        t.drawImage((size.width() <= 128 ? (128 - size.width()) / 2 : 0), (48 - size.height()) / 2, picture);
        t.end();
        p.drawImage(x, 6, thumb);
        p.setPen(Qt::black);
        // The caption box starts 10 pixels left of the thumb and is 148 wide, so the text is
        // centred under the 128-pixel thumb.
        p.drawText(QRect(x - 10, 58, 148, 16), Qt::AlignCenter, caption);
        x += 150;
    }
    p.end();
    return image;
}

// The head and first rows of the album list, with the row mark and the frame column's mark.
QImage AlbumListMock(const SkinSet& set)
{
    // The column widths add up to 690 of the 700-pixel list.
    const int widths[] = {300, 80, 130, 180};
    const QString heads[] = {QStringLiteral("图片集名称"), QStringLiteral("图片(张)"), QStringLiteral("创建日期"),
                             QStringLiteral("有无边框")};
    const QStringList rows[] = {{QStringLiteral("家庭照片"), QStringLiteral("24"), QStringLiteral("2009-05-01"), QStringLiteral("有边框")},
                                {QStringLiteral("旅行"), QStringLiteral("8"), QStringLiteral("2009-06-12"), QStringLiteral("无")},
                                {QStringLiteral("宠物"), QStringLiteral("15"), QStringLiteral("2009-07-30"), QStringLiteral("无")}};
    QImage image = NewCanvas(700, 20 + 3 * 19, Qt::white);
    QPainter p;
    BeginPainter(p, image);
    p.setFont(UiFont(12));
    QLinearGradient head(0, 0, 0, 20);
    head.setColorAt(0, QColor(252, 252, 252));
    head.setColorAt(1, QColor(228, 230, 234));
    p.fillRect(QRect(0, 0, 700, 20), head);
    p.fillRect(QRect(0, 19, 700, 1), QColor(190, 194, 200));
    int x = 0;
    for (int c = 0; c < 4; ++c) {
        int textX = x + 6;
        // Only the last column's header carries the frame mark, and its text moves 18 pixels right
        // to clear it.
        if (c == 3) {
            p.drawImage(x + 4, 2, FindSkin(set, QStringLiteral("Chooser/album_frame.png")));
            textX += 18;
        }
        p.setPen(Qt::black);
        p.drawText(QPointF(textX, 15), heads[c]);
        x += widths[c];
        // A short divider is drawn just inside each column's right edge.
        p.fillRect(QRect(x - 1, 3, 1, 14), QColor(200, 204, 210));
    }
    for (int r = 0; r < 3; ++r) {
        const int y = 20 + r * 19;
        // The middle row is drawn selected: a blue bar with white text.
        if (r == 1)
            p.fillRect(QRect(0, y, 700, 19), QColor(51, 153, 255));
        p.setPen(r == 1 ? Qt::white : Qt::black);
        p.drawImage(4, y + 1, FindSkin(set, QStringLiteral("Chooser/album.png")));
        int cx = 0;
        for (int c = 0; c < 4; ++c) {
            // The first column's text starts at 24 to clear the row mark drawn at x = 4.
            p.drawText(QPointF(cx + (c == 0 ? 24 : 6), y + 14), rows[r][c]);
            cx += widths[c];
        }
    }
    p.end();
    return image;
}

// The album builder's title band (the frame's band at full height) with the wizard's icon, the
// step label and its explanation, as on page "One".
QImage BuilderBandMock(const SkinSet& set)
{
    auto frame = [&set](const char* name) { return FindSkin(set, QStringLiteral("Frame/%1.png").arg(QLatin1String(name))); };
    // The builder shows the frame's band at its full 97 rows. The 12 rows under it show the start
    // of the side edges.
    const int w = 560, band = 97;
    QImage image = NewCanvas(w, band + 12, Qt::white);
    QPainter p;
    BeginPainter(p, image);
    p.drawImage(QRect(0, 0, 16, band), Keyed(frame("top_left"), kFuchsia));
    p.drawImage(QRect(16, 0, w - 32, band), frame("top"));
    p.drawImage(QRect(w - 16, 0, 16, band), Keyed(frame("top_right"), kFuchsia));
    p.drawImage(QRect(0, band, 16, 12), frame("left"));
    p.drawImage(QRect(w - 16, band, 16, 12), frame("right"));
    p.drawImage(10, 6, FindSkin(set, QStringLiteral("Icons/app22.png")));
    p.drawImage(w - 14 - 27, 7, Keyed(frame("close_normal"), kOlive));
    const QFont title = UiFont(12, true);
    p.setFont(title);
    p.setPen(Qt::white);
    p.drawText(QPointF(36, 8 + QFontMetricsF(title).ascent()), QStringLiteral("我的图片集"));
    p.drawImage(kWizardIconPlace, FindSkin(set, QStringLiteral("Builder/icon_wizard.png")));
    const QFont step = UiFont(14, true);
    p.setFont(step);
    // The step label starts 42 rows down, to the right of the wizard icon.
    p.drawText(QPointF(80, 42 + QFontMetricsF(step).ascent()), QStringLiteral("向导一"));
    const QFont info = UiFont(12);
    p.setFont(info);
    p.drawText(QRectF(111, 62, w - 111 - 20, 30), Qt::TextWordWrap,
               QStringLiteral("从右上框中选择要显示在桌面上的图片，添加到右下框中，然后填写图片集标题，单击下一步按钮，继续……"));
    p.end();
    return image;
}

// Page "One"'s action bar (its gradient, the icon and the link labels) over its bottom bar (the
// title icon and label, the title field and the two buttons).
QImage BuilderBarsMock(const SkinSet& set)
{
    const int w = 715;
    QImage image = NewCanvas(w, 24 + 8 + 34, Qt::white);
    QPainter p;
    BeginPainter(p, image);
    // The action bar starts at 205. The light grey pane at its left is 200 wide, so a 5-pixel
    // white gap stays between them.
    const QRect actions(205, 0, 510, 24);
    QLinearGradient gradient(actions.topLeft(), actions.topRight());
    gradient.setColorAt(0, kActionBarStart);
    gradient.setColorAt(1, kActionBarEnd);
    p.fillRect(actions, gradient);
    p.fillRect(QRect(0, 0, 200, 24), QColor(246, 246, 246));
    p.drawImage(actions.topLeft() + QPoint(4, 4), FindSkin(set, QStringLiteral("Builder/icon_add.png")));
    QFont link = UiFont(12);
    link.setUnderline(true);
    QFont boldLink = link;
    boldLink.setBold(true);
    const std::pair<int, QString> links[] = {{26, QStringLiteral("添加选中图片")}, {118, QStringLiteral("添加全部图片")},
                                             {336, QStringLiteral("删除选中图片")}, {424, QStringLiteral("删除全部图片")}};
    p.setPen(QColor(0, 0, 255));
    for (const auto& [x, text] : links) {
        // The first link is the only bold one.
        p.setFont(x == 26 ? boldLink : link);
        p.drawText(QRect(actions.left() + x, 0, 100, 24), Qt::AlignVCenter | Qt::AlignLeft, text);
    }

    // Moves down past the 24-row action bar and an 8-row gap to the bottom bar.
    p.translate(0, 32);
    p.fillRect(QRect(0, 0, w, 34), Qt::white);
    p.fillRect(QRect(0, 0, w, 1), QColor(210, 214, 220));
    p.drawImage(8, 9, FindSkin(set, QStringLiteral("Builder/icon_title.png")));
    const QFont label = UiFont(12, true);
    p.setFont(label);
    p.setPen(QColor(0, 0, 255));
    p.drawText(QPointF(28, 10 + QFontMetricsF(label).ascent()), QStringLiteral("图片集标题："));
    // Half-pixel edges put the field's 1-pixel border exactly on pixel rows and columns.
    const QRectF field(110.5, 6.5, 345, 21);
    p.fillRect(field, Qt::white);
    p.setPen(QColor(122, 138, 153));
    p.drawRect(field);
    p.setFont(UiFont(12));
    p.setPen(Qt::black);
    p.drawText(field.adjusted(4, 0, 0, 0), Qt::AlignVCenter | Qt::AlignLeft, QStringLiteral("请输入图片集名称"));
    const std::pair<int, QString> buttons[] = {{576, QStringLiteral("下一步")}, {648, QStringLiteral("取消")}};
    for (const auto& [x, caption] : buttons) {
        const QRect r(x, 5, 65, 25);
        p.drawImage(r.topLeft(), Keyed(FindSkin(set, QStringLiteral("Frame/button_normal.png")), kOlive));
        p.drawText(r, Qt::AlignCenter, caption);
    }
    p.end();
    return image;
}

// The mask preview: the sample blended through a 133 × 93 mask onto white, as the builder
// previews a mask, in a sunken 135 × 95 panel. `mask` gives each pixel's weight of the sample.
QImage MaskPreviewMock(const QImage& sample, double (*mask)(double fx, double fy))
{
    // A 135 × 95 sunken panel with a 4-pixel margin around it: grey lines on the top and left
    // edges, white on the right and bottom.
    QImage image = NewCanvas(135 + 8, 95 + 8, kDialogBackground);
    QPainter p;
    BeginPainter(p, image);
    p.setRenderHint(QPainter::Antialiasing, false);
    p.setPen(QColor(160, 160, 160));
    p.drawLine(3, 3, 3 + 135, 3);
    p.drawLine(3, 3, 3, 3 + 95);
    p.setPen(Qt::white);
    p.drawLine(4 + 135, 4, 4 + 135, 4 + 95);
    p.drawLine(4, 4 + 95, 4 + 135, 4 + 95);
    // The preview reads the sample pixel for pixel with no scaling, so the sample must be at least
    // 133 × 93. A sample of kSampleSize, 135 × 94, is.
    QImage preview(133, 93, QImage::Format_RGB32);
    for (int y = 0; y < preview.height(); ++y) {
        for (int x = 0; x < preview.width(); ++x) {
            // The mask is asked at each pixel's centre as a fraction of the preview's size, and
            // its answer is clamped to 0 to 1. The first column asks at 0.5 / 133.
            const double weight = std::clamp(mask((x + 0.5) / preview.width(), (y + 0.5) / preview.height()), 0.0, 1.0);
            const QRgb from = sample.pixel(x, y);
            // Weight 1 keeps the sample's colour and weight 0 gives white. For a channel of 100 at
            // weight 0.25 the result is 25 + 191.25 + 0.5, which truncates to 216.
            auto blend = [weight](int c) { return static_cast<int>(c * weight + 255 * (1 - weight) + 0.5); };
            preview.setPixel(x, y, qRgb(blend(qRed(from)), blend(qGreen(from)), blend(qBlue(from))));
        }
    }
    p.drawImage(5, 5, preview);
    p.end();
    return image;
}

// d is 0 at the centre and 1 on the ellipse that touches the four edges. The weight stays at or
// above 1 out to d = 0.65 and falls to 0 at d = 1. Corners give negative values, which clamp to 0.
double SoftOval(double fx, double fy)
{
    const double d = std::hypot((fx - 0.5) / 0.5, (fy - 0.5) / 0.5);
    return (1.0 - d) / 0.35;
}

// Six bands across the width, the same for every row. At a band's centre (phase 0.5) the weight is
// 1.3 and at its edges 0. After clamping, a band is solid within about 0.115 of its centre and
// then fades.
double SoftBlinds(double fx, double)
{
    const double phase = std::fmod(fx * 6, 1.0);
    return 1.0 - std::abs(phase - 0.5) * 2.6 + 0.3;
}

// The weight is 0 where fx + fy is at most 0.6 and 1 where it is at least 1.1, a soft edge running
// diagonally from bottom left to top right.
double SoftDiagonal(double fx, double fy)
{
    return (fx + fy - 0.6) / 0.5;
}

} // namespace

// Groups are laid out in a fixed order: bar, frame, icons and hints, saver, chooser, builder. Each
// group's heading starts a new row, and items then follow in the order the set stores them.
QImage ContactSheet(const SkinSet& set)
{
    Sheet sheet;
    sheet.Heading(QStringLiteral("Kestova桌面 skin pictures — the floating bar, as placed by the player (2×)"));
    // The fields in order are label, gauge, stopped, collapsedPin, then the button states.
    BarMockState playing{QStringLiteral("画报-电影天地3/20"), -1, false, false, {}};
    BarMockState hover{QStringLiteral("壁纸-自然风光12/48"), -1, false, false, {{"playtext", "hover"}, {"next", "hover"}}};
    // This state shows Play and Dong in place of Stop and Jing, with the gauge 40% full.
    BarMockState stopped{QStringLiteral("正在下载……"), 0.4, true, true, {{"play", "hover"}, {"menu", "down"}}};
    BarMockState pressed{QStringLiteral("下载完成，准备播放"), -1, false, false, {{"stop", "down"}, {"hide", "hover"}, {"exit", "hover"}}};
    sheet.Item(BarMock(set, playing), QStringLiteral("playing"));
    sheet.Item(BarMock(set, hover), QStringLiteral("hover on 频道 and next"));
    sheet.Item(BarMock(set, stopped), QStringLiteral("stopped, collapsed (dong), downloading, hover play, menu down"));
    sheet.Item(BarMock(set, pressed), QStringLiteral("stop down, hide hover, exit hover"));
    sheet.NewRow();
    sheet.Item(BarMock(set, playing), QStringLiteral("1× playing"), 1);
    sheet.Item(BarMock(set, hover), QStringLiteral("1× hover"), 1);
    sheet.Item(BarMock(set, stopped), QStringLiteral("1× stopped"), 1);

    sheet.Heading(QStringLiteral("Bar/ (2×, key colours as stored: fuchsia see-through, olive transparent)"));
    // The two menu side pictures are left out of this loop and shown next to the menu mock below
    // instead.
    for (const SkinFile& file : set) {
        if (file.path.startsWith(QStringLiteral("Bar/")) && !file.path.contains(QStringLiteral("menu_side")))
            sheet.Item(file.image, Caption(file.path, file.image));
    }
    sheet.NewRow();
    sheet.Item(MenuMock(set), QStringLiteral("menu mock (1×)"), 1);
    sheet.Item(FindSkin(set, QStringLiteral("Bar/menu_side.png")), QStringLiteral("menu_side.png 25×200"));
    sheet.Item(FindSkin(set, QStringLiteral("Bar/menu_side_bg.png")), QStringLiteral("menu_side_bg.png 25×16"));

    sheet.Heading(QStringLiteral("Frame/ (2×) and the about window put together (1×)"));
    sheet.Item(AboutMock(set), QStringLiteral("about window mock 393×246 (1×)"), 1);
    sheet.Item(FrameMock(set, QSize(300, 220), QStringLiteral("Kestova桌面")), QStringLiteral("300×220 (1×)"), 1);
    sheet.Item(DialogButtonsMock(set), QStringLiteral("dialog buttons on the dialog colour (1×)"), 1);
    sheet.NewRow();
    for (const SkinFile& file : set) {
        if (file.path.startsWith(QStringLiteral("Frame/")))
            sheet.Item(file.image, Caption(file.path, file.image));
    }

    sheet.Heading(QStringLiteral("Icons/ (2× and 1×), Hint/ (2×)"));
    for (const SkinFile& file : set) {
        if (file.path.startsWith(QStringLiteral("Icons/")))
            sheet.Item(file.image, Caption(file.path, file.image));
    }
    // The second pass shows every icon again at its real size.
    for (const SkinFile& file : set) {
        if (file.path.startsWith(QStringLiteral("Icons/")))
            sheet.Item(file.image, QStringLiteral("1×"), 1);
    }
    sheet.NewRow();
    for (const SkinFile& file : set) {
        if (file.path.startsWith(QStringLiteral("Hint/")))
            sheet.Item(file.image, Caption(file.path, file.image));
    }

    sheet.Heading(QStringLiteral("Saver/ (2×) and the screen saver's about window (1× and 2×)"));
    sheet.Item(SaverMock(set), QStringLiteral("about window mock 318×138 (1×)"), 1);
    sheet.Item(SaverMock(set), QStringLiteral("2×"), 2);
    sheet.NewRow();
    for (const SkinFile& file : set) {
        if (file.path.startsWith(QStringLiteral("Saver/")))
            sheet.Item(file.image, Caption(file.path, file.image));
    }
    sheet.Heading(QStringLiteral("Chooser/ — the chooser's title band with its page buttons (1× and 2×)"));
    using S = ButtonState;
    sheet.Item(ChooserBandMock(set, {S::Down, S::Normal, S::Hover, S::Normal}),
               QStringLiteral("网络画报 current, 我的桌面 hover (1×)"), 1);
    sheet.Item(ChooserBandMock(set, {S::Normal, S::Hover, S::Normal, S::Down}),
               QStringLiteral("共享相册 current, 网络壁纸 hover (1×)"), 1);
    // Crops the left 400 columns of the band at its full 95 rows, so the buttons can be seen at
    // twice the size.
    sheet.Item(ChooserBandMock(set, {S::Down, S::Normal, S::Hover, S::Normal}).copy(0, 0, 400, 95),
               QStringLiteral("left part, 2×"), 2);
    sheet.NewRow();
    sheet.Item(ThumbnailsMock(set), QStringLiteral("channel thumbnails on the backdrop: 40×48, 96×36, 128×48, 160×60 (1×)"), 1);
    sheet.Item(AlbumListMock(set), QStringLiteral("album list head and rows (1×)"), 1);
    sheet.NewRow();
    for (const SkinFile& file : set) {
        if (file.path.startsWith(QStringLiteral("Chooser/")))
            sheet.Item(file.image, Caption(file.path, file.image));
    }
    sheet.NewRow();
    for (const SkinFile& file : set) {
        // Only chooser pictures that have an alpha channel get the 4× close-up and the 1× repeat.
        if (file.path.startsWith(QStringLiteral("Chooser/")) && file.image.hasAlphaChannel())
            sheet.Item(file.image, Caption(file.path, file.image), 4);
    }
    for (const SkinFile& file : set) {
        if (file.path.startsWith(QStringLiteral("Chooser/")) && file.image.hasAlphaChannel())
            sheet.Item(file.image, QStringLiteral("1×"), 1);
    }
    sheet.Heading(QStringLiteral("Builder/ — the album builder's title band, its bars and the mask preview (1×, 2×)"));
    sheet.Item(BuilderBandMock(set), QStringLiteral("title band on page One (1×)"), 1);
    sheet.Item(BuilderBandMock(set).copy(0, 0, 200, 97), QStringLiteral("its left part, 2×"), 2);
    sheet.NewRow();
    sheet.Item(BuilderBarsMock(set), QStringLiteral("action bar (right part of page One) and bottom bar (1×)"), 1);
    const QImage bars = BuilderBarsMock(set);
    // Starting at column 200 takes in the grey pane's edge, the 5-pixel gap and the start of the
    // action bar.
    sheet.Item(bars.copy(200, 0, 250, 24), QStringLiteral("action bar's left end, 2×"), 2);
    sheet.Item(bars.copy(0, 32, 250, 34), QStringLiteral("bottom bar's left end, 2×"), 2);
    const QImage sample = FindSkin(set, QStringLiteral("Builder/sample.png"));
    sheet.Item(MaskPreviewMock(sample, SoftOval), QStringLiteral("mask preview: soft oval (2×)"), 2);
    sheet.Item(MaskPreviewMock(sample, SoftBlinds), QStringLiteral("soft blinds (2×)"), 2);
    sheet.Item(MaskPreviewMock(sample, SoftDiagonal), QStringLiteral("soft diagonal (2×)"), 2);
    sheet.NewRow();
    for (const SkinFile& file : set) {
        if (file.path.startsWith(QStringLiteral("Builder/")))
            sheet.Item(file.image, Caption(file.path, file.image), file.image.hasAlphaChannel() ? 4 : 3);
    }
    for (const SkinFile& file : set) {
        if (file.path.startsWith(QStringLiteral("Builder/")))
            sheet.Item(file.image, QStringLiteral("1×"), 1);
    }
    // Finish must come last, since it ends the painter and crops the sheet.
    return sheet.Finish();
}

} // namespace palvina::skins
