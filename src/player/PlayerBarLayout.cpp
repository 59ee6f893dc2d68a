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

constexpr QRgb kPositionLabelColour = qRgb(156, 171, 202);

struct ButtonPlace {
    PictureButton* PlayerBar::*member;
    const char* objectName;
    const char* skin;  // below Images/Skin/, without the state suffix
    QRect place;
    const char* hint;  // empty: none
};

const ButtonPlace kButtons[] = {
    {&PlayerBar::Btn_dong, "Btn_dong", "Bar/dong", {3, 1, 15, 14}, "单击：锁定"},
    {&PlayerBar::Btn_jing, "Btn_jing", "Bar/jing", {4, 1, 14, 14}, "单击：收缩"},
    {&PlayerBar::RzBmpButtonHide, "RzBmpButtonHide", "Bar/hide", {19, 6, 16, 20}, "(隐藏/显示)桌面图标"},
    {&PlayerBar::BmpBtn_PlayText, "BmpBtn_PlayText", "Bar/playtext", {38, 3, 60, 24}, ""},
    {&PlayerBar::Btn_Pre, "Btn_Pre", "Bar/pre", {220, 1, 28, 28}, "上一幅"},
    {&PlayerBar::Btn_Stop, "Btn_Stop", "Bar/stop", {248, 1, 30, 28}, "停止"},
    {&PlayerBar::Btn_Play, "Btn_Play", "Bar/play", {248, 1, 30, 28}, "播放"},
    {&PlayerBar::Btn_Next, "Btn_Next", "Bar/next", {277, 1, 27, 28}, "下一幅"},
    {&PlayerBar::Btn_Menu, "Btn_Menu", "Bar/menu", {311, 3, 38, 24}, ""},
    {&PlayerBar::Btn_Exit, "Btn_Exit", "Bar/exit", {348, 2, 11, 10}, ""},
};

} // namespace

void PlayerBar::buildBar()
{
    // A broken program folder (a skin picture missing) is reported once; the bar still works,
    // with blank places where pictures are missing.
    std::optional<std::runtime_error> firstSkinError;
    const auto noteSkinError = [&firstSkinError](const std::exception& error) {
        if (!firstSkinError) {
            firstSkinError.emplace(error.what());
        }
    };

    ImageMain = new QLabel(this);
    ImageMain->setObjectName(QStringLiteral("ImageMain"));
    QImage skin;
    try {
        skin = LoadSkinImage(QStringLiteral("Bar/bar.png"));
    } catch (const std::exception& error) {
        noteSkinError(error);
    }
    if (!skin.isNull()) {
        ImageMain->setPixmap(QPixmap::fromImage(skin));
        ImageMain->setGeometry(0, 0, skin.width(), skin.height());
    } else {
        ImageMain->setGeometry(0, 0, kBarWidth, kBarHeight);
    }
    ImageMain->installEventFilter(this);
    setFixedSize(ImageMain->size());
    if (!skin.isNull()) {
        ApplyKeyColourMask(this, skin, kFuchsiaKey);
    }

    LblPosition = new QLabel(this);
    LblPosition->setObjectName(QStringLiteral("LblPosition"));
    // Up to the previous button: room for a 13-byte title and the position.
    LblPosition->setGeometry(106, 9, 220 - 106, 12);
    LblPosition->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    QPalette labelPalette = LblPosition->palette();
    labelPalette.setColor(QPalette::WindowText, QColor::fromRgb(kPositionLabelColour));
    LblPosition->setPalette(labelPalette);
    LblPosition->setAutoFillBackground(false);
    LblPosition->installEventFilter(this);

    Gauge1 = new ThinGauge(this);
    Gauge1->setObjectName(QStringLiteral("Gauge1"));
    Gauge1->setGeometry(106, 23, 106, 2);

    for (const ButtonPlace& place : kButtons) {
        auto* button = new PictureButton(this);
        button->setObjectName(QString::fromUtf8(place.objectName));
        try {
            button->setSkin(QString::fromUtf8(place.skin));
        } catch (const std::exception& error) {
            noteSkinError(error);
        }
        button->setGeometry(place.place);
        button->setFocusPolicy(Qt::NoFocus);
        if (*place.hint != '\0') {
            button->setToolTip(QString::fromUtf8(place.hint));
        }
        this->*place.member = button;
    }

    connect(Btn_dong, &PictureButton::clicked, this, &PlayerBar::Btn_dongClick);
    connect(Btn_jing, &PictureButton::clicked, this, &PlayerBar::Btn_jingClick);
    connect(RzBmpButtonHide, &PictureButton::clicked, this, &PlayerBar::MenuIcoClick);
    connect(BmpBtn_PlayText, &PictureButton::clicked, this, &PlayerBar::BmpBtn_PlayTextClick);
    connect(Btn_Pre, &PictureButton::clicked, this, &PlayerBar::Btn_PreClick);
    connect(Btn_Stop, &PictureButton::clicked, this, &PlayerBar::Btn_StopClick);
    connect(Btn_Play, &PictureButton::clicked, this, &PlayerBar::Btn_PlayClick);
    connect(Btn_Next, &PictureButton::clicked, this, &PlayerBar::Btn_NextClick);
    connect(Btn_Menu, &PictureButton::clicked, this, &PlayerBar::Btn_MenuClick);
    connect(Btn_Exit, &PictureButton::clicked, this, &PlayerBar::Btn_ExitClick);

    if (firstSkinError) {
        ReportError(*firstSkinError);
    }
}

bool PlayerBar::eventFilter(QObject* watched, QEvent* event)
{
    if ((watched == ImageMain || watched == LblPosition) && event->type() == QEvent::MouseButtonPress) {
        ImageMainMouseDown(static_cast<const QMouseEvent&>(*event));
        return true;
    }
    return QWidget::eventFilter(watched, event);
}

} // namespace palvina
