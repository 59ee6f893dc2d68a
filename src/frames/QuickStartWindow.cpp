#include "frames/QuickStartWindow.h"

#include "files/AppSettings.h"
#include "frames/CentreOnScreen.h"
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
    label->adjustSize();
    return label;
}

} // namespace

QuickStartWindow::QuickStartWindow(QWidget* parent, int frameIntervalMs)
    : QWidget(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                          Qt::WindowCloseButtonHint)
{
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle(QStringLiteral("Kestova桌面-快速入门"));
    setFont(SongtiFont(12));
    setFixedSize(kClientWidth, kClientHeight);

    imgIcon = PictureLabel(this, QStringLiteral("Icons/app32.png"), QRect(7, 9, 32, 32));
    imgIcon->setObjectName(QStringLiteral("imgIcon"));

    GroupBox1 = new QGroupBox(QStringLiteral(" 快速入门 "), this);
    GroupBox1->setObjectName(QStringLiteral("GroupBox1"));
    GroupBox1->setGeometry(48, 8, 329, 105);
    lblBar = BlueLabel(GroupBox1, QStringLiteral("桌面最上方："), QPoint(16, 20));
    lblBar->setObjectName(QStringLiteral("lblBar"));
    // The three animation pictures lie on the same spot; only the first shows at first.
    const QRect barPlace(16, 37, 300, 28);
    Image_1 = PictureLabel(GroupBox1, QStringLiteral("Hint/hint_bar1.png"), barPlace);
    Image_1->setObjectName(QStringLiteral("Image_1"));
    Image_2 = PictureLabel(GroupBox1, QStringLiteral("Hint/hint_bar2.png"), barPlace);
    Image_2->setObjectName(QStringLiteral("Image_2"));
    Image_2->hide();
    Image_3 = PictureLabel(GroupBox1, QStringLiteral("Hint/hint_bar3.png"), barPlace);
    Image_3->setObjectName(QStringLiteral("Image_3"));
    Image_3->hide();
    lblTray = BlueLabel(GroupBox1, QStringLiteral("任务栏右下角图标："), QPoint(16, 78));
    lblTray->setObjectName(QStringLiteral("lblTray"));
    imgTray = PictureLabel(GroupBox1, QStringLiteral("Hint/hint_tray.png"),
                           QRect(lblTray->geometry().right() + 5, 71, 120, 26));
    imgTray->setObjectName(QStringLiteral("imgTray"));

    bevelLine = new QFrame(this);
    bevelLine->setObjectName(QStringLiteral("bevelLine"));
    bevelLine->setFrameShape(QFrame::HLine);
    bevelLine->setFrameShadow(QFrame::Sunken);
    bevelLine->setGeometry(8, 121, 369, 2);

    chkNoMore = new QCheckBox(QStringLiteral("知道了，不再显示"), this);
    chkNoMore->setObjectName(QStringLiteral("chkNoMore"));
    chkNoMore->move(16, 133);
    chkNoMore->adjustSize();

    RzBmpButton1 = new PictureButton(this);
    RzBmpButton1->setObjectName(QStringLiteral("RzBmpButton1"));
    RzBmpButton1->setSkin(QStringLiteral("Frame/button"));
    RzBmpButton1->setText(QStringLiteral("确定"));
    RzBmpButton1->setGeometry(311, 130, 65, 25);
    connect(RzBmpButton1, &PictureButton::clicked, this, &QuickStartWindow::RzBmpButton1Click);

    Timer1 = new QTimer(this);
    Timer1->setObjectName(QStringLiteral("Timer1"));
    Timer1->setInterval(frameIntervalMs);
    connect(Timer1, &QTimer::timeout, this, &QuickStartWindow::Timer1Timer);
    Timer1->start();
}

void QuickStartWindow::Timer1Timer()
{
    Timer1->stop();
    QLabel* const frames[] = {Image_1, Image_2, Image_3};
    for (QLabel* frame : frames) {
        frame->hide();
    }
    frames[frameIndex_]->show();
    frameIndex_ = (frameIndex_ + 1) % 3;
    Timer1->start();
}

void QuickStartWindow::RzBmpButton1Click()
{
    close();
}

void QuickStartWindow::closeEvent(QCloseEvent* event)
{
    if (chkNoMore->isChecked()) {
        RunReportingErrors([] { WriteAppSetting("App", "IsHint", "0"); });
    }
    event->accept();
}

void QuickStartWindow::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    if (!event->spontaneous()) {
        CentreOnScreen(this);
    }
}

} // namespace palvina
