/*
 * Builds a borderless dialog from skin pictures. The constructor fills four panels (title band,
 * bottom band and two side strips) with stretched picture labels and adds a white client panel.
 * addSkinPart records each label with its unkeyed image in skinParts_, in creation order.
 * layoutParts places every part from the current size and titleBandHeight_. rebuildMask then
 * repaints those images at the parts' places and keeps every pixel that is not exactly fuchsia as
 * the window shape. setClientSize and resizeEvent both run layout before mask, because the mask
 * reads the parts' geometry; showEvent reapplies the device-pixel shape.
 */
#include "frames/SkinnedFrame.h"

#include "frames/CentreOnScreen.h"
#include "platform/x11/DeviceWindowShape.h"
#include "widgets/PictureButton.h"
#include "widgets/SkinPicture.h"
#include "widgets/SongtiFont.h"
#include "widgets/WindowDrag.h"

#include <QEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QPalette>
#include <QResizeEvent>
#include <QShowEvent>

#include <algorithm>

namespace palvina {

namespace {

// Fixed heights of the top and bottom pieces of each side strip; the middle piece gets whatever is
// left of the strip.
constexpr int kStripTopHeight = 17;
constexpr int kStripBottomHeight = 25;
constexpr QPoint kIconPlace{10, 6};
constexpr QSize kIconSize{22, 22};
constexpr QPoint kTitlePlace{36, 8};
constexpr QSize kCloseSize{27, 17};
constexpr int kCloseTop = 7;
constexpr int kCloseRight = 14;
// In bottomBand coordinates, like the title constants are in topBand coordinates.
constexpr QRect kInfoRect{22, 15, 122, 13};

QWidget* MakePanel(QWidget* parent, const char* name)
{
    auto* panel = new QWidget(parent);
    panel->setObjectName(QString::fromLatin1(name));
    return panel;
}

} // namespace

// A negative band height is clamped to 0, so layoutParts never sees a negative top.
SkinnedFrame::SkinnedFrame(QWidget* parent, int titleBandHeight)
    : QDialog(parent, Qt::Dialog | Qt::FramelessWindowHint)
    , titleBandHeight_(std::max(0, titleBandHeight))
{
    setFont(SongtiFont(12));

    // Created in stacking order: later parts lie above earlier ones.
    topBand = MakePanel(this, "topBand");
    topLeftCorner = addSkinPart(topBand, QStringLiteral("Frame/top_left.png"));
    topRightCorner = addSkinPart(topBand, QStringLiteral("Frame/top_right.png"));
    titlePicture = addSkinPart(topBand, QStringLiteral("Frame/top.png"));
    titleIcon = new QLabel(topBand);
    titleIcon->setPixmap(LoadSkinPicture(QStringLiteral("Icons/app22.png")));
    titleIcon->setScaledContents(true);
    titleIcon->setGeometry(QRect(kIconPlace, kIconSize));
    titleLabel = new QLabel(topBand);
    titleLabel->setFont(SongtiFont(12, true));
    QPalette titlePalette = titleLabel->palette();
    titlePalette.setColor(QPalette::WindowText, Qt::white);
    titleLabel->setPalette(titlePalette);
    titleLabel->move(kTitlePlace);
    closeButton = new PictureButton(topBand);
    closeButton->setSkin(QStringLiteral("Frame/close"));

    bottomBand = MakePanel(this, "bottomBand");
    bottomLeftCorner = addSkinPart(bottomBand, QStringLiteral("Frame/bottom_left.png"));
    bottomRightCorner = addSkinPart(bottomBand, QStringLiteral("Frame/bottom_right.png"));
    bottomPicture = addSkinPart(bottomBand, QStringLiteral("Frame/bottom.png"));
    infoLabel = new QLabel(QStringLiteral("Info"), bottomBand);
    infoLabel->setGeometry(kInfoRect);

    leftStrip = MakePanel(this, "leftStrip");
    leftStripTop = addSkinPart(leftStrip, QStringLiteral("Frame/left_top.png"));
    leftStripMiddle = addSkinPart(leftStrip, QStringLiteral("Frame/left.png"));
    leftStripBottom = addSkinPart(leftStrip, QStringLiteral("Frame/left_bottom.png"));
    rightStrip = MakePanel(this, "rightStrip");
    rightStripTop = addSkinPart(rightStrip, QStringLiteral("Frame/right_top.png"));
    rightStripMiddle = addSkinPart(rightStrip, QStringLiteral("Frame/right.png"));
    rightStripBottom = addSkinPart(rightStrip, QStringLiteral("Frame/right_bottom.png"));

    clientPanel = MakePanel(this, "clientPanel");
    clientPanel->setAutoFillBackground(true);
    QPalette clientPalette = clientPanel->palette();
    clientPalette.setColor(QPalette::Window, Qt::white);
    clientPanel->setPalette(clientPalette);

    // Gives each label an object name equal to its member name.
    const struct {
        QLabel* label;
        const char* name;
    } named[] = {{topLeftCorner, "topLeftCorner"},
                 {topRightCorner, "topRightCorner"},
                 {titlePicture, "titlePicture"},
                 {titleIcon, "titleIcon"},
                 {titleLabel, "titleLabel"},
                 {bottomLeftCorner, "bottomLeftCorner"},
                 {bottomRightCorner, "bottomRightCorner"},
                 {bottomPicture, "bottomPicture"},
                 {infoLabel, "infoLabel"},
                 {leftStripTop, "leftStripTop"},
                 {leftStripMiddle, "leftStripMiddle"},
                 {leftStripBottom, "leftStripBottom"},
                 {rightStripTop, "rightStripTop"},
                 {rightStripMiddle, "rightStripMiddle"},
                 {rightStripBottom, "rightStripBottom"}};
    for (const auto& part : named) {
        part.label->setObjectName(QString::fromLatin1(part.name));
    }
    closeButton->setObjectName(QStringLiteral("closeButton"));

    // Only these two receive presses through eventFilter; the icon, the corners and the close
    // button do not start a drag.
    titlePicture->installEventFilter(this);
    titleLabel->installEventFilter(this);
    connect(closeButton, &PictureButton::clicked, this, &SkinnedFrame::onCloseClicked);

    // Runs last because layoutParts and rebuildMask touch every part created above.
    setClientSize(kDefaultClientWidth, kDefaultClientHeight);
}

SkinnedFrame::~SkinnedFrame() = default;

// The label shows the keyed picture, while skinParts_ keeps the unkeyed image for the mask. The
// vector's order is creation order, so rebuildMask paints later parts over earlier ones, as they
// stack on screen.
QLabel* SkinnedFrame::addSkinPart(QWidget* parent, const QString& skinName)
{
    auto* label = new QLabel(parent);
    const QImage raw = LoadSkinImage(skinName);
    // Fuchsia pixels are cut out of the window by the mask; on screen they are left transparent
    // so that smooth stretching does not bleed the key colour into their neighbours.
    label->setPixmap(LoadSkinPicture(skinName, kFuchsiaKey));
    label->setScaledContents(true);
    // A null twin (ratio 1, or no double-size picture read) falls back to the 1x image.
    const QImage twin = SkinPixelRatio() > 1 ? ReadDoubleSizeSkin(skinName, raw.size()) : QImage();
    skinParts_.emplace_back(label, twin.isNull() ? raw : twin);
    return label;
}

void SkinnedFrame::setClientSize(int width, int height)
{
    resize(width, height);
    // A hidden window gets its resize event only when shown; the parts follow at once.
    layoutParts();
    rebuildMask();
}

void SkinnedFrame::setCaption(const QString& caption)
{
    titleLabel->setText(caption);
    titleLabel->adjustSize();
    setWindowTitle(caption);
}

// Example at the default 582 x 395 with a 97 band: top 97, bottom 37, middle 261, inner 550,
// stripMiddle 261 - 17 - 25 = 219, strip bottom at y 236, close button at (541, 7). With h = 100
// the top takes 97, the bottom only 3, and the middle and strips shrink to 0.
void SkinnedFrame::layoutParts()
{
    const int w = width();
    const int h = height();
    // Clamping top to h keeps h - top, and so bottom, from going negative.
    const int top = std::min(titleBandHeight_, h);
    const int bottom = std::min(kBottomBandHeight, h - top);
    const int middle = std::max(0, h - top - bottom);
    const int inner = std::max(0, w - 2 * kSideWidth);

    topBand->setGeometry(0, 0, w, top);
    topLeftCorner->setGeometry(0, 0, kSideWidth, top);
    topRightCorner->setGeometry(w - kSideWidth, 0, kSideWidth, top);
    titlePicture->setGeometry(kSideWidth, 0, inner, top);
    closeButton->setGeometry(QRect(QPoint(w - kCloseRight - kCloseSize.width(), kCloseTop), kCloseSize));

    bottomBand->setGeometry(0, h - bottom, w, bottom);
    // The bottom band's children use the band's own coordinates, hence y 0.
    bottomLeftCorner->setGeometry(0, 0, kSideWidth, bottom);
    bottomRightCorner->setGeometry(w - kSideWidth, 0, kSideWidth, bottom);
    bottomPicture->setGeometry(kSideWidth, 0, inner, bottom);

    const int stripMiddle = std::max(0, middle - kStripTopHeight - kStripBottomHeight);
    leftStrip->setGeometry(0, top, kSideWidth, middle);
    leftStripTop->setGeometry(0, 0, kSideWidth, kStripTopHeight);
    leftStripMiddle->setGeometry(0, kStripTopHeight, kSideWidth, stripMiddle);
    // Anchored to the strip's foot; when middle is under 42 it overlaps the top piece and, created
    // later, covers it.
    leftStripBottom->setGeometry(0, middle - kStripBottomHeight, kSideWidth, kStripBottomHeight);
    rightStrip->setGeometry(w - kSideWidth, top, kSideWidth, middle);
    rightStripTop->setGeometry(0, 0, kSideWidth, kStripTopHeight);
    rightStripMiddle->setGeometry(0, kStripTopHeight, kSideWidth, stripMiddle);
    rightStripBottom->setGeometry(0, middle - kStripBottomHeight, kSideWidth, kStripBottomHeight);

    clientPanel->setGeometry(kSideWidth, top, inner, middle);
}

void SkinnedFrame::rebuildMask()
{
    // The window as the skin draws it at the screen's pixels, stretched without smoothing so
    // that the key colour stays exact; everything that is not exactly fuchsia belongs to the
    // window.
    const qreal ratio = devicePixelRatioF();
    // Sized in device pixels, so at ratio 2 a 582 x 395 window is 1164 x 790. A zero-sized window
    // gives a null image, and the previous mask stays.
    QImage window(qRound(width() * ratio), qRound(height() * ratio), QImage::Format_RGB32);
    if (window.isNull()) {
        return;
    }
    window.setDevicePixelRatio(ratio);
    // White covers any area no part paints, so such areas stay inside the window.
    window.fill(Qt::white);
    {
        QPainter painter(&window);
        painter.setRenderHint(QPainter::SmoothPixmapTransform, false);
        for (const auto& [label, raw] : skinParts_) {
            if (!label->size().isEmpty()) {
                // mapTo converts the label's place in its panel to window coordinates; the device
                // pixel ratio set above lets the painter work in logical units.
                painter.drawImage(QRect(label->mapTo(this, QPoint(0, 0)), label->size()), raw);
            }
        }
    }
    // At ratio 1 the logical mask is exact; clearing deviceShape_ stops showEvent from applying a
    // stale device shape.
    if (ratio == 1) {
        ApplyKeyColourMask(this, window, kFuchsiaKey);
        deviceShape_ = QRegion();
        return;
    }
    // Each logical pixel of the mask takes the device pixel at its centre.
    setMask(KeyColourRegion(window.scaled(size(), Qt::IgnoreAspectRatio, Qt::FastTransformation), kFuchsiaKey));
    deviceShape_ = KeyColourRegion(window, kFuchsiaKey);
    // Without a native window there is nothing to shape yet; showEvent applies deviceShape_ once
    // one exists.
    if (testAttribute(Qt::WA_WState_Created)) {
        ShapeWindowInDevicePixels(this, deviceShape_);
    }
}

void SkinnedFrame::onTitlePressed(const QMouseEvent& press)
{
    StartWindowDrag(this, press);
    Q_EMIT dragStarted();
}

void SkinnedFrame::onCloseClicked()
{
    // Closes the dialog with the Rejected result.
    reject();
}

bool SkinnedFrame::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::MouseButtonPress && (watched == titlePicture || watched == titleLabel)) {
        onTitlePressed(*static_cast<QMouseEvent*>(event));
        // The press is consumed, so the label never sees it; the type check above makes it a
        // QMouseEvent.
        return true;
    }
    return QDialog::eventFilter(watched, event);
}

void SkinnedFrame::resizeEvent(QResizeEvent* event)
{
    // The same layout-then-mask order as setClientSize.
    QDialog::resizeEvent(event);
    layoutParts();
    rebuildMask();
}

void SkinnedFrame::showEvent(QShowEvent* event)
{
    // Only a show the program asks for recentres; a spontaneous one from the window system keeps
    // the window where it is.
    if (!event->spontaneous()) {
        CentreOnScreen(this);
    }
    QDialog::showEvent(event);
    // Qt sets the logical mask whenever it makes the native window; the outline at the screen's
    // own pixels replaces it before the window is mapped.
    if (!deviceShape_.isEmpty()) {
        ShapeWindowInDevicePixels(this, deviceShape_);
    }
}

} // namespace palvina
