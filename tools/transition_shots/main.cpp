// Writes pictures of the transition styles:
//
//   palvina-transition-shots sheet <out.png> [--progress P] [--styles A-B] [--columns N]
//       a numbered contact sheet: each style's frame at P percent (default 40) rendered at
//       1920 x 1080 and reduced to a thumbnail
//   palvina-transition-shots frames <style> <folder> [--size WxH]
//       the frames of one style at 10, 20 ... 90 percent as PNG files
//   palvina-transition-shots strip <first style> <last style> <out.png>
//       a row per style of its frames at 10, 20 ... 90 percent, as thumbnails
//
// The two pictures are generated: a photo-like landscape (old) and a bold graphic (new), so that
// which picture shows where is plain to see.

#include "PhotoScene.h"
#include "transitions/TransitionRenderer.h"

#include <QColor>
#include <QFont>
#include <QGuiApplication>
#include <QImage>
#include <QLinearGradient>
#include <QPainter>
#include <QRadialGradient>
#include <QString>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <string>

namespace {

using palvina::ConstFramePixels;
using palvina::FramePixels;

// The photo's pixels are read as blue, green, red in each pixel's first three bytes and copied
// into an RGB32 image, stepping by the bitmap's own bytes per pixel.
QImage OldPicture(int width, int height)
{
    const palvina::Bitmap photo = palvina::synth::PaintPhoto(width, height, 3);
    QImage image(width, height, QImage::Format_RGB32);
    for (int y = 0; y < height; ++y) {
        const std::uint8_t* source = photo.row(y);
        QRgb* target = reinterpret_cast<QRgb*>(image.scanLine(y));
        const int step = photo.bytesPerPixel();
        for (int x = 0; x < width; ++x) {
            const std::uint8_t* p = source + static_cast<std::size_t>(x) * step;
            target[x] = qRgb(p[2], p[1], p[0]);
        }
    }
    return image;
}

// Draws the new picture: a diagonal purple-to-red gradient, a set of concentric discs and the word
// NEW, all in proportion to the height so every output size looks alike.
QImage NewPicture(int width, int height)
{
    QImage image(width, height, QImage::Format_RGB32);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    QLinearGradient sky(0, 0, width, height);
    sky.setColorAt(0.0, QColor(40, 10, 90));
    sky.setColorAt(1.0, QColor(230, 70, 60));
    painter.fillRect(image.rect(), sky);
    // At 1080 pixels high the unit is 108, so the largest disc has a radius of 7 * 108 * 0.7 =
    // 529.2 and the text is 324 pixels tall.
    const double unit = height / 10.0;
    // Discs are drawn from the largest inward so each smaller one stays visible on top; odd rings
    // end in orange and even ones in purple.
    for (int i = 7; i >= 1; --i) {
        QRadialGradient ball(width * 0.68, height * 0.42, unit * i * 0.7);
        ball.setColorAt(0.0, QColor(255, 230, 120));
        ball.setColorAt(1.0, i % 2 ? QColor(250, 150, 40) : QColor(120, 30, 120));
        painter.setBrush(ball);
        painter.setPen(Qt::NoPen);
        painter.drawEllipse(QPointF(width * 0.68, height * 0.42), unit * i * 0.7, unit * i * 0.7);
    }
    painter.setPen(QColor(255, 255, 255));
    QFont font;
    font.setPixelSize(static_cast<int>(unit * 3));
    font.setBold(true);
    painter.setFont(font);
    painter.drawText(QRectF(0, height * 0.55, width * 0.5, height * 0.45), Qt::AlignCenter, QStringLiteral("NEW"));
    return image;
}

// Passes the image's own bytes per line as the row stride, so the renderer walks rows as QImage
// lays them out instead of assuming width times four.
ConstFramePixels View(const QImage& image)
{
    return {image.constBits(), image.width(), image.height(), static_cast<std::size_t>(image.bytesPerLine())};
}

// Callers always build from and to at the same size; the output takes from's size and the renderer
// is made for those dimensions.
QImage Render(int style, const QImage& from, const QImage& to, int percent)
{
    QImage out(from.size(), QImage::Format_RGB32);
    palvina::TransitionRenderer renderer(style, from.width(), from.height());
    FramePixels target{out.bits(), out.width(), out.height(), static_cast<std::size_t>(out.bytesPerLine())};
    // Progress is the renderer's maximum divided by 100 and then multiplied by percent, so 40 asks
    // for forty hundredths of that divided maximum.
    renderer.render(View(from), View(to), palvina::kTransitionProgressMax / 100 * percent, target);
    return out;
}

int Usage()
{
    std::fprintf(stderr, "usage: palvina-transition-shots sheet <out.png> [--progress P] [--styles A-B] [--columns N]\n"
                         "       palvina-transition-shots frames <style> <folder> [--size WxH]\n"
                         "       palvina-transition-shots strip <first style> <last style> <out.png>\n");
    return 2;
}

int Sheet(int argc, char** argv)
{
    if (argc < 3) {
        return Usage();
    }
    const QString path = QString::fromLocal8Bit(argv[2]);
    int percent = 40;
    int first = 1;
    int last = palvina::kTransitionStyleCount;
    int columns = 10;
    // Options are read in pairs, so a trailing option without a value is not read; an unknown
    // option name prints the usage.
    for (int i = 3; i + 1 < argc; i += 2) {
        if (std::strcmp(argv[i], "--progress") == 0) {
            // Out-of-range progress is clamped, so 150 renders the frame at 100 percent.
            percent = std::clamp(std::atoi(argv[i + 1]), 0, 100);
        } else if (std::strcmp(argv[i], "--styles") == 0) {
            // If the text does not match "A-B" the unmatched ends keep their defaults; "5-"
            // changes only the first style.
            std::sscanf(argv[i + 1], "%d-%d", &first, &last);
        } else if (std::strcmp(argv[i], "--columns") == 0) {
            columns = std::max(1, std::atoi(argv[i + 1]));
        } else {
            return Usage();
        }
    }
    // Clamping last to at least first keeps the count positive: "--styles 9-3" renders only style
    // 9.
    first = std::clamp(first, 1, palvina::kTransitionStyleCount);
    last = std::clamp(last, first, palvina::kTransitionStyleCount);
    const int width = 1920;
    const int height = 1080;
    const QImage from = OldPicture(width, height);
    const QImage to = NewPicture(width, height);
    const int thumbWidth = 192;
    const int thumbHeight = 108;
    const int caption = 16;
    const int gap = 6;
    const int count = last - first + 1;
    // Rows round up: 25 styles in 10 columns need 3 rows, giving a 1986 x 396 sheet with a 6-pixel
    // gap around each cell.
    const int rows = (count + columns - 1) / columns;
    QImage sheet(columns * (thumbWidth + gap) + gap, rows * (thumbHeight + caption + gap) + gap, QImage::Format_RGB32);
    sheet.fill(QColor(32, 32, 32));
    QPainter painter(&sheet);
    QFont font;
    font.setPixelSize(11);
    painter.setFont(font);
    painter.setPen(QColor(230, 230, 230));
    for (int style = first; style <= last; ++style) {
        const int index = style - first;
        const int x = gap + (index % columns) * (thumbWidth + gap);
        const int y = gap + (index / columns) * (thumbHeight + caption + gap);
        // Every frame is rendered at full 1920 x 1080 and only then reduced, so thumbnails show
        // the style as it looks at screen size.
        const QImage frame = Render(style, from, to, percent)
                                 .scaled(thumbWidth, thumbHeight, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
        painter.drawImage(x, y, frame);
        // Long captions are cut with an ellipsis to the thumbnail width so they never run into the
        // next cell.
        const QString label = QString::number(style) + QStringLiteral(" ") +
                              QString::fromUtf8(palvina::TransitionStyleName(style));
        painter.drawText(QRect(x, y + thumbHeight, thumbWidth, caption), Qt::AlignLeft | Qt::AlignVCenter,
                         painter.fontMetrics().elidedText(label, Qt::ElideRight, thumbWidth));
    }
    // The painter must end before saving so that all drawing has reached the image.
    painter.end();
    if (!sheet.save(path)) {
        std::fprintf(stderr, "cannot write %s\n", argv[2]);
        return 1;
    }
    return 0;
}

int Frames(int argc, char** argv)
{
    if (argc < 4) {
        return Usage();
    }
    // The style number is not range-checked here, unlike in sheet and strip; atoi gives 0 for text
    // that is not a number.
    const int style = std::atoi(argv[2]);
    const QString folder = QString::fromLocal8Bit(argv[3]);
    int width = 960;
    int height = 540;
    // --size is only read when it is the fourth argument; a size that fails to parse keeps 960 x
    // 540 for the unread side.
    if (argc >= 6 && std::strcmp(argv[4], "--size") == 0) {
        std::sscanf(argv[5], "%dx%d", &width, &height);
    }
    // Each side is clamped to 1 to 8192 pixels so a zero, negative or huge size still gives a
    // valid image.
    width = std::clamp(width, 1, 8192);
    height = std::clamp(height, 1, 8192);
    const QImage from = OldPicture(width, height);
    const QImage to = NewPicture(width, height);
    for (int percent = 10; percent <= 90; percent += 10) {
        // The style is zero-padded to three digits so files sort in order: style 7 at 30 percent
        // gives "style007-30.png".
        const QString name =
            folder + QStringLiteral("/style%1-%2.png").arg(style, 3, 10, QLatin1Char('0')).arg(percent);
        if (!Render(style, from, to, percent).save(name)) {
            std::fprintf(stderr, "cannot write %s\n", qPrintable(name));
            return 1;
        }
    }
    return 0;
}

int Strip(int argc, char** argv)
{
    if (argc < 5) {
        return Usage();
    }
    // Both ends are clamped into the valid styles and last is kept at least first, so every run
    // draws at least one row.
    const int first = std::clamp(std::atoi(argv[2]), 1, palvina::kTransitionStyleCount);
    const int last = std::clamp(std::atoi(argv[3]), first, palvina::kTransitionStyleCount);
    const int width = 1920;
    const int height = 1080;
    const QImage from = OldPicture(width, height);
    const QImage to = NewPicture(width, height);
    const int thumbWidth = 208;
    const int thumbHeight = 117;
    const int gap = 4;
    const int label = 150;
    // A 150-pixel label column plus nine 212-pixel cells gives a strip 2058 pixels wide, with 121
    // pixels per style row.
    QImage strip(label + 9 * (thumbWidth + gap), (last - first + 1) * (thumbHeight + gap), QImage::Format_RGB32);
    strip.fill(QColor(32, 32, 32));
    QPainter painter(&strip);
    painter.setPen(QColor(230, 230, 230));
    for (int style = first; style <= last; ++style) {
        const int y = (style - first) * (thumbHeight + gap);
        painter.drawText(QRect(4, y, label - 8, thumbHeight), Qt::AlignLeft | Qt::AlignVCenter | Qt::TextWordWrap,
                         QString::number(style) + QStringLiteral(" ") +
                             QString::fromUtf8(palvina::TransitionStyleName(style)));
        // Nine frames per row, at 10 through 90 percent, leaving out the bare start and end
        // pictures.
        for (int i = 0; i < 9; ++i) {
            const QImage frame = Render(style, from, to, 10 * (i + 1))
                                     .scaled(thumbWidth, thumbHeight, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
            painter.drawImage(label + i * (thumbWidth + gap), y, frame);
        }
    }
    painter.end();
    // A failed save only shows in the exit code 1; no message is printed, unlike the other
    // commands.
    return strip.save(QString::fromLocal8Bit(argv[4])) ? 0 : 1;
}

} // namespace

int main(int argc, char** argv)
{
    // Text drawing needs the GUI application; no window is shown.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    // The platform variable must be set before this object is made, since Qt picks its platform
    // when the application is built.
    QGuiApplication app(argc, argv);
    if (argc >= 2 && std::strcmp(argv[1], "sheet") == 0) {
        return Sheet(argc, argv);
    }
    if (argc >= 2 && std::strcmp(argv[1], "frames") == 0) {
        return Frames(argc, argv);
    }
    if (argc >= 2 && std::strcmp(argv[1], "strip") == 0) {
        return Strip(argc, argv);
    }
    // A missing or unknown command prints the usage and exits with 2.
    return Usage();
}
