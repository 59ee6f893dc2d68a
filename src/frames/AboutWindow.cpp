/*
 * Builds the about window on SkinnedFrame. The constructor places the version labels in the
 * frame's topBand and the rest in its clientPanel, and fills the version title last. A plain
 * QLabel has no click signal, so the window filters the site label's mouse events and calls
 * onSiteClicked on a left click. onSiteClicked hands SiteUrl() to the shell.
 */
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
    // Labels made with empty text get this early fit only. They are fitted again once their text
    // is set at the end of the constructor.
    label->adjustSize();
    return label;
}

void SetTextColour(QLabel* label, const QColor& colour)
{
    // The colour goes into a copy of the label's own palette, so only this label changes.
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
    // The frame's infoLabel stays empty in this window.
    infoLabel->clear();

    // The black copy lies one pixel up and left, under the white title: a shadowed title.
    versionShadowLabel = TextLabel(topBand, QString(), QPoint(14, 49));
    versionShadowLabel->setObjectName(QStringLiteral("versionShadowLabel"));
    versionShadowLabel->setFont(HeitiFont(20));
    SetTextColour(versionShadowLabel, Qt::black);
    versionLabel = TextLabel(topBand, QString(), QPoint(15, 50));
    versionLabel->setObjectName(QStringLiteral("versionLabel"));
    versionLabel->setFont(HeitiFont(20));
    SetTextColour(versionLabel, Qt::white);
    // Children made later stack above earlier ones, so raising the close button keeps the version
    // labels from covering it.
    closeButton->raise();

    iconLabel = new QLabel(clientPanel);
    iconLabel->setObjectName(QStringLiteral("iconLabel"));
    iconLabel->setPixmap(LoadSkinPicture(QStringLiteral("Icons/app48.png")));
    // The icon is scaled to the 48 x 48 geometry, whatever the picture's own size.
    iconLabel->setScaledContents(true);
    iconLabel->setGeometry(296, 8, 48, 48);
    sloganLabel = TextLabel(clientPanel, QStringLiteral("改变您的电脑桌面，享受我的时尚生活"), QPoint(8, 8));
    sloganLabel->setObjectName(QStringLiteral("sloganLabel"));
    systemLabel = TextLabel(clientPanel, QStringLiteral("Linux X11 桌面"), QPoint(8, 56));
    systemLabel->setObjectName(QStringLiteral("systemLabel"));

    siteLink = TextLabel(clientPanel, QString::fromStdString(SiteUrl()), QPoint(8, 96));
    siteLink->setObjectName(QStringLiteral("siteLink"));
    QFont linkFont = siteLink->font();
    linkFont.setUnderline(true);
    siteLink->setFont(linkFont);
    // The underlined font can change the width, so the label is fitted again.
    siteLink->adjustSize();
    SetTextColour(siteLink, Qt::blue);
    siteLink->setCursor(Qt::PointingHandCursor);
    // The window sees the label's events first; see eventFilter.
    siteLink->installEventFilter(this);

    versionLabel->setText(versionTitle());
    versionLabel->adjustSize();
    // The shadow copies the finished title, so both labels always show the same string.
    versionShadowLabel->setText(versionLabel->text());
    versionShadowLabel->adjustSize();
}

QString AboutWindow::versionTitle()
{
    return QStringLiteral("Kestova桌面 v%1 beta").arg(QString::fromLatin1(kProgramVersion));
}

void AboutWindow::onSiteClicked()
{
    OpenWithShell(this, SiteUrl());
}

bool AboutWindow::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == siteLink && event->type() == QEvent::MouseButtonPress) {
        event->accept();  // the label takes the press so that the release comes to it
        return true;
    }
    if (watched == siteLink && event->type() == QEvent::MouseButtonRelease) {
        const auto* mouse = static_cast<QMouseEvent*>(event);
        // Only a left-button release inside the label opens the site. Pressing, then moving off
        // the label before letting go, does nothing.
        if (mouse->button() == Qt::LeftButton && siteLink->rect().contains(mouse->position().toPoint())) {
            onSiteClicked();
            return true;
        }
    }
    // All other events, and other widgets' events, go to the frame's own filter.
    return SkinnedFrame::eventFilter(watched, event);
}

} // namespace palvina
