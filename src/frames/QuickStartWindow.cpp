/*
 * Builds the quick-start hint window: an icon, a group box with a three-picture bar animation and
 * a tray picture, a check box and a "确定" button. A timer started in the constructor cycles the bar
 * pictures. Every way of closing, the button or the title bar, passes through closeEvent, which
 * writes the setting when the box is checked. WA_DeleteOnClose then deletes the window, and it
 * centres itself when the program shows it.
 */
#include "frames/QuickStartWindow.h"

#include "files/AppSettings.h"
#include "frames/CentreOnScreen.h"
#include "platform/x11/WindowDecorations.h"
#include "shell/ErrorReport.h"
#include "widgets/PictureButton.h"
#include "widgets/SkinPicture.h"
#include "widgets/SongtiFont.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QFrame>
#include <QGroupBox>
#include <QLabel>
#include <QPalette>
#include <QShowEvent>
#include <QTimer>

namespace palvina {

namespace {

QLabel* PictureLabel(QWidget* parent, const QString& skinName, const QRect& place)
{
    auto* label = new QLabel(parent);
    label->setPixmap(LoadSkinPicture(skinName));
    // Every picture is scaled to the rectangle given, whatever its own size.
    label->setScaledContents(true);
    label->setGeometry(place);
    return label;
}

QLabel* BlueLabel(QWidget* parent, const QString& text, QPoint place)
{
    auto* label = new QLabel(text, parent);
    QPalette palette = label->palette();
    palette.setColor(QPalette::WindowText, Qt::blue);
    label->setPalette(palette);
    label->move(place);
    // Sized to its text here, so later places that depend on this label's geometry follow the text
    // width.
    label->adjustSize();
    return label;
}

} // namespace

QuickStartWindow::QuickStartWindow(QWidget* parent, int frameIntervalMs)
    : QWidget(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                          Qt::WindowCloseButtonHint)
{
    // The window deletes itself once closed, so a caller must not use its pointer after that.
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle(QStringLiteral("Kestova桌面-快速入门"));
    setFont(SongtiFont(12));
    setFixedSize(kClientWidth, kClientHeight);
    AskForTitleAndCloseOnly(winId());

    iconLabel = PictureLabel(this, QStringLiteral("Icons/app32.png"), QRect(7, 9, 32, 32));
    iconLabel->setObjectName(QStringLiteral("iconLabel"));

    quickStartGroup = new QGroupBox(QStringLiteral(" 快速入门 "), this);
    quickStartGroup->setObjectName(QStringLiteral("quickStartGroup"));
    quickStartGroup->setGeometry(48, 8, 329, 105);
    barLabel = BlueLabel(quickStartGroup, QStringLiteral("桌面最上方："), QPoint(16, 20));
    barLabel->setObjectName(QStringLiteral("barLabel"));
    // The three animation pictures lie on the same spot; only the first shows at first.
    const QRect barPlace(16, 37, 300, 28);
    barPicture1 = PictureLabel(quickStartGroup, QStringLiteral("Hint/hint_bar1.png"), barPlace);
    barPicture1->setObjectName(QStringLiteral("barPicture1"));
    barPicture2 = PictureLabel(quickStartGroup, QStringLiteral("Hint/hint_bar2.png"), barPlace);
    barPicture2->setObjectName(QStringLiteral("barPicture2"));
    barPicture2->hide();
    barPicture3 = PictureLabel(quickStartGroup, QStringLiteral("Hint/hint_bar3.png"), barPlace);
    barPicture3->setObjectName(QStringLiteral("barPicture3"));
    barPicture3->hide();
    trayLabel = BlueLabel(quickStartGroup, QStringLiteral("任务栏右下角图标："), QPoint(16, 78));
    trayLabel->setObjectName(QStringLiteral("trayLabel"));
    trayPicture = PictureLabel(quickStartGroup, QStringLiteral("Hint/hint_tray.png"),
                           QRect(trayLabel->geometry().right() + 5, 71, 120, 26));
    trayPicture->setObjectName(QStringLiteral("trayPicture"));

    bevelLine = new QFrame(this);
    bevelLine->setObjectName(QStringLiteral("bevelLine"));
    bevelLine->setFrameShape(QFrame::HLine);
    bevelLine->setFrameShadow(QFrame::Sunken);
    bevelLine->setGeometry(8, 121, 369, 2);

    dontShowAgainBox = new QCheckBox(QStringLiteral("知道了，不再显示"), this);
    dontShowAgainBox->setObjectName(QStringLiteral("dontShowAgainBox"));
    dontShowAgainBox->move(16, 133);
    dontShowAgainBox->adjustSize();

    okButton = new PictureButton(this);
    okButton->setObjectName(QStringLiteral("okButton"));
    okButton->setSkin(QStringLiteral("Frame/button"));
    okButton->setText(QStringLiteral("确定"));
    okButton->setGeometry(311, 130, 65, 25);
    connect(okButton, &PictureButton::clicked, this, &QuickStartWindow::onOkClicked);

    frameTimer = new QTimer(this);
    frameTimer->setObjectName(QStringLiteral("frameTimer"));
    // The caller's interval is the time each bar picture stays shown.
    frameTimer->setInterval(frameIntervalMs);
    connect(frameTimer, &QTimer::timeout, this, &QuickStartWindow::onFrameTimer);
    frameTimer->start();
}

void QuickStartWindow::onFrameTimer()
{
    // The timer is stopped while the pictures change and started again afterwards, so the next
    // picture lasts a full interval from now.
    frameTimer->stop();
    QLabel* const frames[] = {barPicture1, barPicture2, barPicture3};
    for (QLabel* frame : frames) {
        frame->hide();
    }
    // frameIndex_ names the picture for this tick and wraps with % 3 through 0, 1, 2, 0.
    frames[frameIndex_]->show();
    frameIndex_ = (frameIndex_ + 1) % 3;
    frameTimer->start();
}

void QuickStartWindow::onOkClicked()
{
    // close() goes through closeEvent, so the check box counts here just as it does for the
    // title-bar close.
    close();
}

void QuickStartWindow::closeEvent(QCloseEvent* event)
{
    if (dontShowAgainBox->isChecked()) {
        // Only a checked box writes [App] IsHint=0; an unchecked box leaves the setting as it is.
        RunReportingErrors([] { WriteAppSetting("App", "IsHint", "0"); });
    }
    // The close is accepted, so the window closes and, through WA_DeleteOnClose, is deleted.
    event->accept();
}

void QuickStartWindow::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    // Only shows made by the program centre the window, not spontaneous ones from the window
    // system.
    if (!event->spontaneous()) {
        CentreOnScreen(this);
    }
}

} // namespace palvina
