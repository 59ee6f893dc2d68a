#include "frames/AboutWindow.h"

#include "frames/HeitiFont.h"
#include "net/NetConfig.h"
#include "shell/ShellOpen.h"
#include "widgets/PictureButton.h"
#include "widgets/SkinPicture.h"

#include <QEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QPalette>

namespace palvina {

namespace {

QLabel* TextLabel(QWidget* parent, const QString& text, QPoint place)
{
    auto* label = new QLabel(text, parent);
    label->move(place);
    label->adjustSize();
    return label;
}

void SetTextColour(QLabel* label, const QColor& colour)
{
    QPalette palette = label->palette();
    palette.setColor(QPalette::WindowText, colour);
    label->setPalette(palette);
}

} // namespace

AboutWindow::AboutWindow(QWidget* parent)
    : SkinnedFrame(parent)
{
    setClientSize(kClientWidth, kClientHeight);
    setCaption(QStringLiteral("关于"));
    infoLabel->clear();

    // The black copy lies one pixel up and left, under the white title: a shadowed title.
    lblTitle2 = TextLabel(topBand, QString(), QPoint(14, 49));
    lblTitle2->setObjectName(QStringLiteral("lblTitle2"));
    lblTitle2->setFont(HeitiFont(20));
    SetTextColour(lblTitle2, Qt::black);
    lblTitle1 = TextLabel(topBand, QString(), QPoint(15, 50));
    lblTitle1->setObjectName(QStringLiteral("lblTitle1"));
    lblTitle1->setFont(HeitiFont(20));
    SetTextColour(lblTitle1, Qt::white);
    closeButton->raise();

    imgIcon = new QLabel(clientPanel);
    imgIcon->setObjectName(QStringLiteral("imgIcon"));
    imgIcon->setPixmap(LoadSkinPicture(QStringLiteral("Icons/app48.png")));
    imgIcon->setScaledContents(true);
    imgIcon->setGeometry(296, 8, 48, 48);
    lblSlogan = TextLabel(clientPanel, QStringLiteral("改变您的电脑桌面，享受我的时尚生活"), QPoint(8, 8));
    lblSlogan->setObjectName(QStringLiteral("lblSlogan"));
    lblSystem = TextLabel(clientPanel, QStringLiteral("Linux X11 桌面"), QPoint(8, 56));
    lblSystem->setObjectName(QStringLiteral("lblSystem"));

    lblSite = TextLabel(clientPanel, QString::fromStdString(SiteUrl()), QPoint(8, 96));
    lblSite->setObjectName(QStringLiteral("lblSite"));
    QFont linkFont = lblSite->font();
    linkFont.setUnderline(true);
    lblSite->setFont(linkFont);
    lblSite->adjustSize();
    SetTextColour(lblSite, Qt::blue);
    lblSite->setCursor(Qt::PointingHandCursor);
    lblSite->installEventFilter(this);

    FormCreate();
}

QString AboutWindow::VersionTitle()
{
    return QStringLiteral("Kestova桌面 v%1 beta").arg(QString::fromLatin1(kProgramVersion));
}

void AboutWindow::FormCreate()
{
    lblTitle1->setText(VersionTitle());
    lblTitle1->adjustSize();
    lblTitle2->setText(lblTitle1->text());
    lblTitle2->adjustSize();
}

void AboutWindow::lblSiteClick()
{
    OpenWithShell(this, SiteUrl());
}

bool AboutWindow::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == lblSite && event->type() == QEvent::MouseButtonPress) {
        event->accept();  // the label takes the press so that the release comes to it
        return true;
    }
    if (watched == lblSite && event->type() == QEvent::MouseButtonRelease) {
        const auto* mouse = static_cast<QMouseEvent*>(event);
        if (mouse->button() == Qt::LeftButton && lblSite->rect().contains(mouse->position().toPoint())) {
            lblSiteClick();
            return true;
        }
    }
    return SkinnedFrame::eventFilter(watched, event);
}

} // namespace palvina
