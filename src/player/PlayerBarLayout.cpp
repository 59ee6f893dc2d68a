// The bar's components at their places: the skin, the picture buttons, the position label and
// the download gauge, and the window shape cut from the skin's fuchsia pixels.

#include "player/PlayerBar.h"

#include "shell/ErrorReport.h"
#include "widgets/PictureButton.h"
#include "widgets/SkinPicture.h"
#include "widgets/ThinGauge.h"

#include <QColor>
#include <QEvent>
#include <QImage>
#include <QLabel>
#include <QMouseEvent>
#include <QPalette>
#include <QRect>

#include <optional>
#include <stdexcept>

namespace palvina {

namespace {

// The position label's text colour, applied through the WindowText role of its palette in
// buildPositionArea.
constexpr QRgb kPositionLabelColour = qRgb(156, 171, 202);

// One row per picture button. member is the PlayerBar field that receives the created button,
// place is the button's rectangle in bar coordinates, and skin and hint go to
// PictureButton::setSkin and the tooltip.
struct ButtonPlace {
    PictureButton* PlayerBar::*member;
    const char* objectName;
    const char* skin;  // below Images/Skin/, without the state suffix
    QRect place;
    const char* hint;  // empty: none
};

// buildButtons creates the buttons in row order, so a later sibling stacks above an earlier one
// where they overlap. stopButton and playButton share {248, 1, 30, 28}, and onPlayClicked and
// onStopClicked keep just one of them visible. lockButton {3, 1, 15, 14} and collapseButton {4, 1,
// 14, 14} also overlap.
const ButtonPlace kButtons[] = {
    {&PlayerBar::lockButton, "lockButton", "Bar/dong", {3, 1, 15, 14}, "单击：锁定"},
    {&PlayerBar::collapseButton, "collapseButton", "Bar/jing", {4, 1, 14, 14}, "单击：收缩"},
    {&PlayerBar::toggleIconsButton, "toggleIconsButton", "Bar/hide", {19, 6, 16, 20}, "(隐藏/显示)桌面图标"},
    {&PlayerBar::channelButton, "channelButton", "Bar/playtext", {38, 3, 60, 24}, ""},
    {&PlayerBar::previousButton, "previousButton", "Bar/pre", {220, 1, 28, 28}, "上一幅"},
    {&PlayerBar::stopButton, "stopButton", "Bar/stop", {248, 1, 30, 28}, "停止"},
    {&PlayerBar::playButton, "playButton", "Bar/play", {248, 1, 30, 28}, "播放"},
    {&PlayerBar::nextButton, "nextButton", "Bar/next", {277, 1, 27, 28}, "下一幅"},
    {&PlayerBar::menuButton, "menuButton", "Bar/menu", {311, 3, 38, 24}, ""},
    {&PlayerBar::exitButton, "exitButton", "Bar/exit", {348, 2, 11, 10}, ""},
};

// Keeps only the first failure, so buildBar reports one error however many pictures fail. The
// message is copied out with what() because the caught exception ends with its catch block.
void NoteSkinError(std::optional<std::runtime_error>& firstSkinError, const std::exception& error)
{
    if (!firstSkinError) {
        firstSkinError.emplace(error.what());
    }
}

} // namespace

// The steps run in order. The skin sets the window size and sits lowest. The label and gauge come
// next, and the buttons are created last, so they stack above both.
void PlayerBar::buildBar()
{
    // A broken program folder (a skin picture missing) is reported once; the bar still works,
    // with blank places where pictures are missing.
    std::optional<std::runtime_error> firstSkinError;
    buildSkin(firstSkinError);
    buildPositionArea();
    buildButtons(firstSkinError);
    // This step must follow buildButtons, because it connects the member pointers that
    // buildButtons fills in.
    connectButtons();
    // The report runs only after the whole bar is built, so a missing picture never stops
    // construction.
    if (firstSkinError) {
        ReportError(*firstSkinError);
    }
}

void PlayerBar::buildSkin(std::optional<std::runtime_error>& firstSkinError)
{
    skinLabel = new QLabel(this);
    skinLabel->setObjectName(QStringLiteral("skinLabel"));
    // The skin at the screen's pixels, fuchsia made transparent: its opaque pixels are the
    // window's shape.
    const double ratio = SkinPixelRatio();
    // The image stays null when the load throws, and that null selects the fallback branches
    // below.
    QImage skin;
    try {
        skin = LoadSkinImageForRatio(QStringLiteral("Bar/bar.png"), ratio, kFuchsiaKey);
    } catch (const std::exception& error) {
        NoteSkinError(firstSkinError, error);
    }
    if (!skin.isNull()) {
        skinLabel->setPixmap(QPixmap::fromImage(skin));
        // deviceIndependentSize divides the pixel size by the image's device pixel ratio. For
        // example, a 720×60 image at ratio 2 gives a 360×30 label.
        skinLabel->setGeometry(QRect(QPoint(0, 0), skin.deviceIndependentSize().toSize()));
    } else {
        // With no skin, the label, and through setFixedSize the window, takes the default bar
        // size.
        skinLabel->setGeometry(0, 0, kBarWidth, kBarHeight);
    }
    // Presses on the skin are caught by eventFilter and sent to onSkinPressed.
    skinLabel->installEventFilter(this);
    setFixedSize(skinLabel->size());
    if (!skin.isNull()) {
        // The mask is set only when a skin loaded; otherwise the window stays rectangular.
        setMask(LogicalOpaqueRegion(skin));
        // At ratio 1 the device region equals the logical one, so deviceShape_ is not set.
        if (ratio != 1) {
            deviceShape_ = OpaqueRegion(skin);
        }
    }
}

void PlayerBar::buildPositionArea()
{
    positionLabel = new QLabel(this);
    positionLabel->setObjectName(QStringLiteral("positionLabel"));
    // Up to the previous button: room for a 13-byte title and the position.
    positionLabel->setGeometry(106, 9, 220 - 106, 12);
    positionLabel->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    QPalette labelPalette = positionLabel->palette();
    labelPalette.setColor(QPalette::WindowText, QColor::fromRgb(kPositionLabelColour));
    positionLabel->setPalette(labelPalette);
    // The label paints no background, so the skin shows behind the text.
    positionLabel->setAutoFillBackground(false);
    // A press on the label is handled like a press on the skin (see eventFilter).
    positionLabel->installEventFilter(this);

    downloadGauge = new ThinGauge(this);
    downloadGauge->setObjectName(QStringLiteral("downloadGauge"));
    // The gauge lies 2 pixels high at y 23, just under the label's rows 9 to 20, and runs from x
    // 106 to 212.
    downloadGauge->setGeometry(106, 23, 106, 2);
}

void PlayerBar::buildButtons(std::optional<std::runtime_error>& firstSkinError)
{
    for (const ButtonPlace& place : kButtons) {
        auto* button = new PictureButton(this);
        button->setObjectName(QString::fromUtf8(place.objectName));
        try {
            // If the skin fails, the error is noted and the button is still placed and assigned.
            // That way no member is left unset when connectButtons runs.
            button->setSkin(QString::fromUtf8(place.skin));
        } catch (const std::exception& error) {
            NoteSkinError(firstSkinError, error);
        }
        button->setGeometry(place.place);
        button->setFocusPolicy(Qt::NoFocus);
        // An empty hint, whose first char is the terminator, means no tooltip. This is the case
        // for channelButton, menuButton and exitButton.
        if (*place.hint != '\0') {
            button->setToolTip(QString::fromUtf8(place.hint));
        }
        // The row's pointer-to-member stores the button into its PlayerBar field.
        this->*place.member = button;
    }
}

void PlayerBar::connectButtons()
{
    connect(lockButton, &PictureButton::clicked, this, &PlayerBar::onLockClicked);
    connect(collapseButton, &PictureButton::clicked, this, &PlayerBar::onCollapseClicked);
    connect(toggleIconsButton, &PictureButton::clicked, this, &PlayerBar::onToggleIconsClicked);
    connect(channelButton, &PictureButton::clicked, this, &PlayerBar::onChannelClicked);
    connect(previousButton, &PictureButton::clicked, this, &PlayerBar::onPreviousClicked);
    connect(stopButton, &PictureButton::clicked, this, &PlayerBar::onStopClicked);
    connect(playButton, &PictureButton::clicked, this, &PlayerBar::onPlayClicked);
    connect(nextButton, &PictureButton::clicked, this, &PlayerBar::onNextClicked);
    connect(menuButton, &PictureButton::clicked, this, &PlayerBar::onMenuClicked);
    connect(exitButton, &PictureButton::clicked, this, &PlayerBar::onExitClicked);
}

// Only mouse presses on the skin or the position label are taken; they go to onSkinPressed and are
// consumed. Every other event or watched object goes to QWidget. The static_cast rests on the
// MouseButtonPress check.
bool PlayerBar::eventFilter(QObject* watched, QEvent* event)
{
    if ((watched == skinLabel || watched == positionLabel) && event->type() == QEvent::MouseButtonPress) {
        onSkinPressed(static_cast<const QMouseEvent&>(*event));
        return true;
    }
    return QWidget::eventFilter(watched, event);
}

} // namespace palvina
