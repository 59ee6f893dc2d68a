#include "saver/SaverAboutWindow.h"

#include "files/ColorText.h"
#include "net/NetConfig.h"
#include "saver/RaisedLabel.h"
#include "saver/SkinPanel.h"
#include "saver/UrlLabel.h"
#include "widgets/PictureButton.h"
#include "widgets/SkinPicture.h"
#include "widgets/SongtiFont.h"
#include "widgets/WindowDrag.h"

#include <QCloseEvent>
#include <QGuiApplication>
#include <QLabel>
#include <QScreen>

#include <optional>

namespace palvina {

namespace {

constexpr int kTitleHeight = 28;
constexpr int kTitleRightWidth = 63;
constexpr int kEdge = 4;

// System colours of the title shadow and the link (their classic values).
constexpr std::uint32_t kColourWindowText = 0xFF000008;
constexpr std::uint32_t kColourHighlight = 0xFF00000D;

QColor SystemColour(std::uint32_t colour)
{
    const std::uint32_t rgb = ColorToRgb(colour);
    return QColor(static_cast<int>(rgb & 0xFF), static_cast<int>((rgb >> 8) & 0xFF), static_cast<int>(rgb >> 16));
}

QPixmap SkinOrEmpty(const QString& relativePath, std::optional<QRgb> key = {})
{
    try {
        return LoadSkinPicture(relativePath, key);
    } catch (const std::exception&) {
        return QPixmap();
    }
}

QLabel* PictureLabel(QWidget* parent, const QPixmap& picture, const QRect& geometry)
{
    auto* label = new QLabel(parent);
    label->setPixmap(picture);
    label->setScaledContents(true);
    label->setAttribute(Qt::WA_TranslucentBackground);
    label->setGeometry(geometry);
    return label;
}

QLabel* TitleLabel(QWidget* parent, const QColor& colour, QPoint at)
{
    auto* label = new QLabel(QStringLiteral("关于"), parent);
    label->setFont(SongtiFont(12));
    QPalette palette = label->palette();
    palette.setColor(QPalette::WindowText, colour);
    label->setPalette(palette);
    label->setAttribute(Qt::WA_TranslucentBackground);
    label->adjustSize();
    label->move(at);
    return label;
}

} // namespace

SaverAboutWindow::SaverAboutWindow(QWidget* parent)
    : QWidget(parent, Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint | Qt::Tool)
{
    setWindowTitle(QStringLiteral("Kestova桌面 屏保"));
    setFont(SongtiFont(12));
    setFixedSize(kClientWidth, kClientHeight);

    // Title strip: the stretched title picture with the right-hand end piece.
    PnlTop = new QWidget(this);
    PnlTop->setGeometry(0, 0, kClientWidth, kTitleHeight);
    CyFullPicture1 = new SkinPanel(PnlTop);
    CyFullPicture1->setSkin(QStringLiteral("Saver/title.png"));
    CyFullPicture1->setGeometry(0, 0, kClientWidth - kTitleRightWidth, kTitleHeight);
    CyFullPicture6 = new SkinPanel(PnlTop);
    CyFullPicture6->setSkin(QStringLiteral("Saver/title_right.png"));
    CyFullPicture6->setGeometry(kClientWidth - kTitleRightWidth, 0, kTitleRightWidth, kTitleHeight);
    connect(CyFullPicture1, &SkinPanel::mousePressed, this, &SaverAboutWindow::CyFullPicture1MouseDown);
    connect(CyFullPicture6, &SkinPanel::mousePressed, this, &SaverAboutWindow::CyFullPicture1MouseDown);

    Image1 = PictureLabel(CyFullPicture1, SkinOrEmpty(QStringLiteral("Icons/app18.png")), QRect(5, 5, 18, 18));
    Label35 = TitleLabel(CyFullPicture1, SystemColour(kColourWindowText), QPoint(27, 9));
    Label36 = TitleLabel(CyFullPicture1, Qt::white, QPoint(28, 8));
    for (QLabel* label : {Image1, Label35, Label36}) {
        label->setAttribute(Qt::WA_TransparentForMouseEvents);  // presses reach the strip: drag
    }

    Ttl_BtnExit = new PictureButton(CyFullPicture6);
    // Cindy's three pictures: idle (normal), up (mouse over), down (pressed).
    Ttl_BtnExit->setPictures(SkinOrEmpty(QStringLiteral("Saver/exit_idle.png"), kOliveKey),
                             SkinOrEmpty(QStringLiteral("Saver/exit_up.png"), kOliveKey),
                             SkinOrEmpty(QStringLiteral("Saver/exit_down.png"), kOliveKey));
    Ttl_BtnExit->setGeometry(40, 7, 16, 16);
    connect(Ttl_BtnExit, &PictureButton::clicked, this, &SaverAboutWindow::Ttl_BtnExitClick);

    // The 4-pixel edges and the main panel.
    const int bodyHeight = kClientHeight - kTitleHeight - kEdge;
    CyPicBottom = new SkinPanel(this);
    CyPicBottom->setSkin(QStringLiteral("Saver/bottom.png"));
    CyPicBottom->setGeometry(0, kClientHeight - kEdge, kClientWidth, kEdge);
    CyPicLeft = new SkinPanel(this);
    CyPicLeft->setSkin(QStringLiteral("Saver/left.png"));
    CyPicLeft->setGeometry(0, kTitleHeight, kEdge, bodyHeight);
    CyPicRight = new SkinPanel(this);
    CyPicRight->setSkin(QStringLiteral("Saver/right.png"));
    CyPicRight->setGeometry(kClientWidth - kEdge, kTitleHeight, kEdge, bodyHeight);
    PnlMain = new SkinPanel(this);
    PnlMain->setSkin(QStringLiteral("Saver/main.png"));
    PnlMain->setGeometry(kEdge, kTitleHeight, kClientWidth - 2 * kEdge, bodyHeight);

    const QPixmap logo = SkinOrEmpty(QStringLiteral("Saver/logo32.png"));
    Image2 = PictureLabel(PnlMain, logo, QRect(QPoint(8, 8), logo.isNull() ? QSize(32, 32) : logo.size()));

    LblCaption = new RaisedLabel(QStringLiteral("Kestova桌面 屏保"), PnlMain);
    LblCaption->setFont(SongtiFont(16, true));
    LblCaption->setTextColour(Qt::red);
    LblCaption->setHighlightColour(Qt::white);
    LblCaption->setShadowColour(Qt::black);
    LblCaption->adjustSize();
    LblCaption->move(55, 14);

    RzURLLabel1 = new UrlLabel(QString::fromStdString(SiteUrl()), PnlMain);
    QFont link = SongtiFont(12);
    link.setUnderline(true);
    RzURLLabel1->setFont(link);
    QPalette linkPalette = RzURLLabel1->palette();
    linkPalette.setColor(QPalette::WindowText, SystemColour(kColourHighlight));
    RzURLLabel1->setPalette(linkPalette);
    RzURLLabel1->adjustSize();
    RzURLLabel1->move(56, 72);

    if (const QScreen* screen = QGuiApplication::primaryScreen()) {
        const QRect area = screen->geometry();
        move(area.x() + (area.width() - kClientWidth) / 2, area.y() + (area.height() - kClientHeight) / 2);
    }
}

void SaverAboutWindow::Ttl_BtnExitClick()
{
    close();
}

void SaverAboutWindow::CyFullPicture1MouseDown(QMouseEvent* event)
{
    StartWindowDrag(this, *event);
}

void SaverAboutWindow::closeEvent(QCloseEvent* event)
{
    QWidget::closeEvent(event);
    if (event->isAccepted()) {
        Q_EMIT closed();
    }
}

} // namespace palvina
