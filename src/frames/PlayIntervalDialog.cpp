#include "frames/PlayIntervalDialog.h"

#include "frames/CentreOnScreen.h"
#include "frames/HalfEmSpaceLabel.h"
#include "player/rules/PlayInterval.h"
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

    imgIcon = new QLabel(this);
    imgIcon->setObjectName(QStringLiteral("imgIcon"));
    imgIcon->setPixmap(LoadSkinPicture(QStringLiteral("Icons/app32.png")));
    imgIcon->setScaledContents(true);
    imgIcon->setGeometry(8, 16, 32, 32);

    // The twelve spaces leave room for the number field that lies over them.
    lblPrompt = new HalfEmSpaceLabel(QStringLiteral("请输入播放频率：            （5-600秒）"), this);
    lblPrompt->setObjectName(QStringLiteral("lblPrompt"));
    lblPrompt->move(48, 24);
    lblPrompt->adjustSize();

    edtSeconds = new QLineEdit(QString::number(kStartSeconds), this);
    edtSeconds->setObjectName(QStringLiteral("edtSeconds"));
    edtSeconds->setValidator(new QRegularExpressionValidator(
        QRegularExpression(QStringLiteral("[0-9]{0,%1}").arg(kMaxDigits)), edtSeconds));
    edtSeconds->setMaxLength(kMaxDigits);
    edtSeconds->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    edtSeconds->setGeometry(144, 20, 65, edtSeconds->sizeHint().height());
    edtSeconds->installEventFilter(this);

    bevelLine = new QFrame(this);
    bevelLine->setObjectName(QStringLiteral("bevelLine"));
    bevelLine->setFrameShape(QFrame::HLine);
    bevelLine->setFrameShadow(QFrame::Sunken);
    bevelLine->setGeometry(8, 70, 279, 2);

    RzBmpButton1 = DialogButton(this, QStringLiteral("确定"), QPoint(147, 84));
    RzBmpButton1->setObjectName(QStringLiteral("RzBmpButton1"));
    RzBmpButton2 = DialogButton(this, QStringLiteral("取消"), QPoint(219, 84));
    RzBmpButton2->setObjectName(QStringLiteral("RzBmpButton2"));
    connect(RzBmpButton1, &PictureButton::clicked, this, &PlayIntervalDialog::RzBmpButton1Click);
    connect(RzBmpButton2, &PictureButton::clicked, this, &PlayIntervalDialog::RzBmpButton2Click);
}

int PlayIntervalDialog::ClampedSeconds(const QString& fieldText)
{
    return ClampIntervalSeconds(fieldText.toStdString());
}

void PlayIntervalDialog::clampField()
{
    edtSeconds->setText(QString::number(ClampedSeconds(edtSeconds->text())));
}

void PlayIntervalDialog::RzBmpButton1Click()
{
    // Pressing the button takes the focus from the field, which clamps it; clamp here as well
    // so the result never leaves the range, whatever the focus did.
    clampField();
    playTimeText_ = QString::number(ClampedSeconds(edtSeconds->text()) * 1000);
    accept();
}

void PlayIntervalDialog::RzBmpButton2Click()
{
    reject();
}

bool PlayIntervalDialog::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == edtSeconds && event->type() == QEvent::FocusOut) {
        clampField();
    }
    return QDialog::eventFilter(watched, event);
}

void PlayIntervalDialog::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    if (!event->spontaneous()) {
        CentreOnScreen(this);
    }
}

} // namespace palvina
