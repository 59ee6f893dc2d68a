#pragma once

#include <QImage>
#include <QPixmap>
#include <QRegion>
#include <QRgb>
#include <QString>

#include <optional>

class QWidget;

namespace palvina {

// The two key colours of the skins: fuchsia marks the see-through parts of a window skin, olive
// the transparent parts of a button picture.
inline constexpr QRgb kFuchsiaKey = qRgb(255, 0, 255);
inline constexpr QRgb kOliveKey = qRgb(128, 128, 0);

// The skin folder: GetAppDir() + "Images/Skin/".
QString SkinFolder();

// Loads the skin picture at `relativePath` below SkinFolder() (for example "Bar/bar.png") as a
// 32-bit ARGB image. A missing or unreadable picture throws PictureError (files/Errors.h)
// naming the file: a broken program folder shows up as an error report, never as an empty
// window or a crash inside the paint code.
QImage LoadSkinImage(const QString& relativePath);

// "Bar/bar.png" -> "Bar/bar@2x.png": the twin of a skin picture painted at twice its pixels.
QString DoubleSizeSkinPath(const QString& relativePath);

// The device pixel ratio the windows show their skins at: the primary screen's, 1 without one.
double SkinPixelRatio();

// The "@2x" twin of the skin picture at `relativePath` whose 1x picture is `size1x` (ARGB32,
// devicePixelRatio 2); a null image when there is none of twice that size (a twin of another
// size belongs to another picture: a user replaced the 1x one).
QImage ReadDoubleSizeSkin(const QString& relativePath, QSize size1x);

// The skin picture at `relativePath` for a screen of `ratio` device pixels per logical pixel: an
// ARGB32 image of the 1x picture's size times `ratio` (rounded as Qt rounds window sizes) whose
// devicePixelRatio() is `ratio`, so that its logical size stays the 1x picture's. Above ratio 1
// it is made from the "@2x" twin when there is one of twice the 1x size; otherwise (a user's own
// skin, a missing twin) from the 1x picture, smoothly enlarged. With a key, the key pixels become
// transparent before any resizing, so that no key colour bleeds into the edges. Throws as
// LoadSkinImage does when the 1x picture cannot be read.
QImage LoadSkinImageForRatio(const QString& relativePath, double ratio, std::optional<QRgb> transparentKey = {});

// LoadSkinImageForRatio as a pixmap; with a key, every pixel of exactly that colour (red, green
// and blue equal, alpha ignored) becomes fully transparent. Throws as LoadSkinImage does.
QPixmap LoadSkinPicture(const QString& relativePath, std::optional<QRgb> transparentKey = {},
                        double ratio = SkinPixelRatio());

// The image with every pixel of exactly the key colour made fully transparent (ARGB32).
QImage WithKeyTransparent(const QImage& image, QRgb key);

// The region of the pixels that are not the key colour (alpha ignored), built from one rectangle
// per horizontal run of such pixels. An image with no key pixels gives its whole rectangle.
QRegion KeyColourRegion(const QImage& image, QRgb key);

// Shapes the top-level `window` to the non-key pixels of `skin` (placed at the window's
// origin): key pixels become holes that show and pass clicks to what lies below. On X11 the
// window mask is the SHAPE extension.
void ApplyKeyColourMask(QWidget* window, const QImage& skin, QRgb key);

// The region of the pixels that are at least half opaque, in the image's own pixels.
QRegion OpaqueRegion(const QImage& image);

// OpaqueRegion of a picture of any devicePixelRatio(), taken at its logical size: the mask a
// window of that logical size gets through QWidget::setMask.
QRegion LogicalOpaqueRegion(const QImage& image);

} // namespace palvina
