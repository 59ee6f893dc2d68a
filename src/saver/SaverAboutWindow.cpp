/*
 * Builds the fixed 318×138 about window from skin pictures. A 28-pixel title strip is split into a
 * stretched piece and a 63-pixel end piece holding the close button. Below it are 4-pixel side and
 * bottom edges and a main panel with the logo, a raised caption and the site link. Each skin
 * picture loads through SkinOrEmpty or SkinPanel::setSkin, so a missing file leaves a blank spot
 * instead of an exception. Presses on either title piece start a window drag; the close button
 * closes the window, which sends closed.
 */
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

// ColorToRgb's result holds red in the low byte, green in the next and blue from bit 16 up; QColor
// takes them as red, green, blue.
QColor SystemColour(std::uint32_t colour)
{
    const std::uint32_t rgb = ColorToRgb(colour);
    return QColor(static_cast<int>(rgb & 0xFF), static_cast<int>((rgb >> 8) & 0xFF), static_cast<int>(rgb >> 16));
}

// Any load error gives a null pixmap, and the window is then built without that picture.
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
    // adjustSize fits the label to its text before it is moved, since no layout sizes it.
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
    titleStrip = new QWidget(this);
    titleStrip->setGeometry(0, 0, kClientWidth, kTitleHeight);
    titlePanel_ = new SkinPanel(titleStrip);
    titlePanel_->setSkin(QStringLiteral("Saver/title.png"));
    titlePanel_->setGeometry(0, 0, kClientWidth - kTitleRightWidth, kTitleHeight);
    titleEndPanel = new SkinPanel(titleStrip);
    titleEndPanel->setSkin(QStringLiteral("Saver/title_right.png"));
    titleEndPanel->setGeometry(kClientWidth - kTitleRightWidth, 0, kTitleRightWidth, kTitleHeight);
    connect(titlePanel_, &SkinPanel::mousePressed, this, &SaverAboutWindow::onTitlePressed);
    connect(titleEndPanel, &SkinPanel::mousePressed, this, &SaverAboutWindow::onTitlePressed);

    titleIcon = PictureLabel(titlePanel_, SkinOrEmpty(QStringLiteral("Icons/app18.png")), QRect(5, 5, 18, 18));
    // The shadow copy sits one pixel left of and below the white text; because it is made first,
    // it stays beneath the white copy among siblings.
    titleShadowLabel = TitleLabel(titlePanel_, SystemColour(kColourWindowText), QPoint(27, 9));
    titleLabel = TitleLabel(titlePanel_, Qt::white, QPoint(28, 8));
    for (QLabel* label : {titleIcon, titleShadowLabel, titleLabel}) {
        label->setAttribute(Qt::WA_TransparentForMouseEvents);  // presses reach the strip: drag
    }

    closeButton = new PictureButton(titleEndPanel);
    // The button's three pictures: idle (normal), up (mouse over), down (pressed).
    closeButton->setPictures(SkinOrEmpty(QStringLiteral("Saver/exit_idle.png"), kOliveKey),
                             SkinOrEmpty(QStringLiteral("Saver/exit_up.png"), kOliveKey),
                             SkinOrEmpty(QStringLiteral("Saver/exit_down.png"), kOliveKey));
    // At (40, 7) in the 63-pixel end piece, the 16-pixel button ends 7 pixels from the window's
    // right edge.
    closeButton->setGeometry(40, 7, 16, 16);
    connect(closeButton, &PictureButton::clicked, this, &SaverAboutWindow::onCloseClicked);

    // The 4-pixel edges and the main panel.
    const int bodyHeight = kClientHeight - kTitleHeight - kEdge;
    // The body spans 138 − 28 − 4 = 106 pixels between the title strip and the bottom edge; the
    // main panel fills the 310 pixels between the side edges.
    bottomEdge = new SkinPanel(this);
    bottomEdge->setSkin(QStringLiteral("Saver/bottom.png"));
    bottomEdge->setGeometry(0, kClientHeight - kEdge, kClientWidth, kEdge);
    leftEdge = new SkinPanel(this);
    leftEdge->setSkin(QStringLiteral("Saver/left.png"));
    leftEdge->setGeometry(0, kTitleHeight, kEdge, bodyHeight);
    rightEdge = new SkinPanel(this);
    rightEdge->setSkin(QStringLiteral("Saver/right.png"));
    rightEdge->setGeometry(kClientWidth - kEdge, kTitleHeight, kEdge, bodyHeight);
    mainPanel = new SkinPanel(this);
    mainPanel->setSkin(QStringLiteral("Saver/main.png"));
    mainPanel->setGeometry(kEdge, kTitleHeight, kClientWidth - 2 * kEdge, bodyHeight);

    const QPixmap logo = SkinOrEmpty(QStringLiteral("Saver/logo32.png"));
    // deviceIndependentSize keeps a high-resolution logo at its logical size; a missing logo still
    // reserves 32×32.
    const QSize logoSize = logo.isNull() ? QSize(32, 32) : logo.deviceIndependentSize().toSize();
    logoPicture = PictureLabel(mainPanel, logo, QRect(QPoint(8, 8), logoSize));

    captionLabel = new RaisedLabel(QStringLiteral("Kestova桌面 屏保"), mainPanel);
    captionLabel->setFont(SongtiFont(16, true));
    captionLabel->setTextColour(Qt::red);
    captionLabel->setHighlightColour(Qt::white);
    captionLabel->setShadowColour(Qt::black);
    captionLabel->adjustSize();
    captionLabel->move(55, 14);

    siteLink = new UrlLabel(QString::fromStdString(SiteUrl()), mainPanel);
    QFont link = SongtiFont(12);
    link.setUnderline(true);
    siteLink->setFont(link);
    QPalette linkPalette = siteLink->palette();
    linkPalette.setColor(QPalette::WindowText, SystemColour(kColourHighlight));
    siteLink->setPalette(linkPalette);
    siteLink->adjustSize();
    siteLink->move(56, 72);

    // Centres the window on the primary screen: a 1920×1080 screen at (0, 0) puts it at (801,
    // 471). Without a primary screen the window keeps its default position.
    if (const QScreen* screen = QGuiApplication::primaryScreen()) {
        const QRect area = screen->geometry();
        move(area.x() + (area.width() - kClientWidth) / 2, area.y() + (area.height() - kClientHeight) / 2);
    }
}

void SaverAboutWindow::onCloseClicked()
{
    close();
}

void SaverAboutWindow::onTitlePressed(QMouseEvent* event)
{
    StartWindowDrag(this, *event);
}

void SaverAboutWindow::closeEvent(QCloseEvent* event)
{
    QWidget::closeEvent(event);
    // A refused close sends nothing.
    if (event->isAccepted()) {
        Q_EMIT closed();
    }
}

} // namespace palvina
