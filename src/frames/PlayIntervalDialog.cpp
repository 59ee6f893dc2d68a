/*
 * Builds the interval dialog and keeps its number field in range. The validator limits typing to
 * at most nine digits, and clampField rewrites the field through ClampIntervalSeconds when the
 * field loses the focus and again on "确定". onOkClicked stores the result in milliseconds before
 * accept(). The dialog centres itself when the program shows it.
 */
#include "frames/PlayIntervalDialog.h"

#include "frames/CentreOnScreen.h"
#include "frames/HalfEmSpaceLabel.h"
#include "frames/rules/PlayInterval.h"
#include "platform/x11/WindowDecorations.h"
#include "widgets/PictureButton.h"
#include "widgets/SkinPicture.h"
#include "widgets/SongtiFont.h"

#include <QEvent>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QRegularExpression>
#include <QRegularExpressionValidator>
#include <QShowEvent>

namespace palvina {

namespace {

constexpr int kMaxDigits = 9;  // more than enough for 600; keeps the number inside an int

PictureButton* DialogButton(QWidget* parent, const QString& caption, QPoint place)
{
    auto* button = new PictureButton(parent);
    button->setSkin(QStringLiteral("Frame/button"));
    button->setText(caption);
    // Every dialog button has the same 65 x 25 skinned look; only the caption and the place
    // differ.
    button->setGeometry(QRect(place, QSize(65, 25)));
    return button;
}

} // namespace

PlayIntervalDialog::PlayIntervalDialog(QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                          Qt::WindowCloseButtonHint)
{
    setWindowTitle(QStringLiteral("输入播放频率"));
    setFont(SongtiFont(12));
    setFixedSize(295, 122);
    AskForTitleAndCloseOnly(winId());

    iconLabel = new QLabel(this);
    iconLabel->setObjectName(QStringLiteral("iconLabel"));
    iconLabel->setPixmap(LoadSkinPicture(QStringLiteral("Icons/app32.png")));
    iconLabel->setScaledContents(true);
    iconLabel->setGeometry(8, 16, 32, 32);

    // The twelve spaces leave room for the number field that lies over them.
    promptLabel = new HalfEmSpaceLabel(QStringLiteral("请输入播放频率：            （5-600秒）"), this);
    promptLabel->setObjectName(QStringLiteral("promptLabel"));
    promptLabel->move(48, 24);
    // adjustSize uses HalfEmSpaceLabel's sizeHint, which counts each of the twelve spaces as half
    // an em, so the field at x 144 lies over them.
    promptLabel->adjustSize();

    secondsEdit = new QLineEdit(QString::number(kStartSeconds), this);
    secondsEdit->setObjectName(QStringLiteral("secondsEdit"));
    secondsEdit->setValidator(new QRegularExpressionValidator(
        QRegularExpression(QStringLiteral("[0-9]{0,%1}").arg(kMaxDigits)), secondsEdit));
    // The length limit matches the validator, so pasted text cannot run past nine digits either.
    secondsEdit->setMaxLength(kMaxDigits);
    secondsEdit->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    secondsEdit->setGeometry(144, 20, 65, secondsEdit->sizeHint().height());
    secondsEdit->installEventFilter(this);

    bevelLine = new QFrame(this);
    bevelLine->setObjectName(QStringLiteral("bevelLine"));
    bevelLine->setFrameShape(QFrame::HLine);
    bevelLine->setFrameShadow(QFrame::Sunken);
    bevelLine->setGeometry(8, 70, 279, 2);

    okButton = DialogButton(this, QStringLiteral("确定"), QPoint(147, 84));
    okButton->setObjectName(QStringLiteral("okButton"));
    cancelButton = DialogButton(this, QStringLiteral("取消"), QPoint(219, 84));
    cancelButton->setObjectName(QStringLiteral("cancelButton"));
    connect(okButton, &PictureButton::clicked, this, &PlayIntervalDialog::onOkClicked);
    connect(cancelButton, &PictureButton::clicked, this, &PlayIntervalDialog::onCancelClicked);
}

int PlayIntervalDialog::clampedSeconds(const QString& fieldText)
{
    // The range rules live in ClampIntervalSeconds; the text goes to it as UTF-8 std::string.
    return ClampIntervalSeconds(fieldText.toStdString());
}

void PlayIntervalDialog::clampField()
{
    // Writes the clamped number back, so "3" becomes "5" and "0700" becomes "600".
    secondsEdit->setText(QString::number(clampedSeconds(secondsEdit->text())));
}

void PlayIntervalDialog::onOkClicked()
{
    // Pressing the button takes the focus from the field, which clamps it; clamp here as well
    // so the result never leaves the range, whatever the focus did.
    clampField();
    // Seconds become milliseconds: 20 gives "20000".
    playTimeText_ = QString::number(clampedSeconds(secondsEdit->text()) * 1000);
    accept();
}

void PlayIntervalDialog::onCancelClicked()
{
    reject();
}

bool PlayIntervalDialog::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == secondsEdit && event->type() == QEvent::FocusOut) {
        // The filter does not swallow the focus-out, so the field still gets it.
        clampField();
    }
    return QDialog::eventFilter(watched, event);
}

void PlayIntervalDialog::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    // Spontaneous show events come from the window system, for example on restoring. Only shows
    // made by the program move the dialog, so a dialog the user moved is not pulled back on those.
    if (!event->spontaneous()) {
        CentreOnScreen(this);
    }
}

} // namespace palvina
