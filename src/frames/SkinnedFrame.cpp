#include "frames/SkinnedFrame.h"

#include "frames/CentreOnScreen.h"
#include "widgets/PictureButton.h"
#include "widgets/SkinPicture.h"
#include "widgets/SongtiFont.h"
#include "widgets/WindowDrag.h"

#include <QEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QPalette>
#include <QResizeEvent>
#include <QShowEvent>

#include <algorithm>

namespace palvina {

namespace {

constexpr int kStripTopHeight = 17;
constexpr int kStripBottomHeight = 25;
constexpr QPoint kIconPlace{10, 6};
constexpr QSize kIconSize{22, 22};
constexpr QPoint kTitlePlace{36, 8};
constexpr QSize kCloseSize{27, 17};
constexpr int kCloseTop = 7;
constexpr int kCloseRight = 14;
constexpr QRect kInfoRect{22, 15, 122, 13};

QWidget* MakePanel(QWidget* parent, const char* name)
{
    auto* panel = new QWidget(parent);
    panel->setObjectName(QString::fromLatin1(name));
    return panel;
}

} // namespace

SkinnedFrame::SkinnedFrame(QWidget* parent, int titleBandHeight)
    : QDialog(parent, Qt::Dialog | Qt::FramelessWindowHint)
    , titleBandHeight_(std::max(0, titleBandHeight))
{
    setFont(SongtiFont(12));

    // Created in stacking order: later parts lie above earlier ones.
    pnlTop = MakePanel(this, "pnlTop");
    Image27 = addSkinPart(pnlTop, QStringLiteral("Frame/top_left.png"));
    Image1 = addSkinPart(pnlTop, QStringLiteral("Frame/top_right.png"));
    Image2 = addSkinPart(pnlTop, QStringLiteral("Frame/top.png"));
    Image21 = new QLabel(pnlTop);
    Image21->setPixmap(LoadSkinPicture(QStringLiteral("Icons/app22.png")));
    Image21->setScaledContents(true);
    Image21->setGeometry(QRect(kIconPlace, kIconSize));
    lblTitle = new QLabel(pnlTop);
    lblTitle->setFont(SongtiFont(12, true));
    QPalette titlePalette = lblTitle->palette();
    titlePalette.setColor(QPalette::WindowText, Qt::white);
    lblTitle->setPalette(titlePalette);
    lblTitle->move(kTitlePlace);
    btnClose = new PictureButton(pnlTop);
    btnClose->setSkin(QStringLiteral("Frame/close"));

    pnlBottom = MakePanel(this, "pnlBottom");
    Image3 = addSkinPart(pnlBottom, QStringLiteral("Frame/bottom_left.png"));
    Image4 = addSkinPart(pnlBottom, QStringLiteral("Frame/bottom_right.png"));
    Image5 = addSkinPart(pnlBottom, QStringLiteral("Frame/bottom.png"));
    lblFileName = new QLabel(QStringLiteral("Info"), pnlBottom);
    lblFileName->setGeometry(kInfoRect);

    pnlleftside = MakePanel(this, "pnlleftside");
    Image7 = addSkinPart(pnlleftside, QStringLiteral("Frame/left_top.png"));
    imgLeft = addSkinPart(pnlleftside, QStringLiteral("Frame/left.png"));
    Image8 = addSkinPart(pnlleftside, QStringLiteral("Frame/left_bottom.png"));
    Panel1 = MakePanel(this, "Panel1");
    Image9 = addSkinPart(Panel1, QStringLiteral("Frame/right_top.png"));
    Image6 = addSkinPart(Panel1, QStringLiteral("Frame/right.png"));
    Image10 = addSkinPart(Panel1, QStringLiteral("Frame/right_bottom.png"));

    pnlClient = MakePanel(this, "pnlClient");
    pnlClient->setAutoFillBackground(true);
    QPalette clientPalette = pnlClient->palette();
    clientPalette.setColor(QPalette::Window, Qt::white);
    pnlClient->setPalette(clientPalette);

    const struct {
        QLabel* label;
        const char* name;
    } named[] = {{Image27, "Image27"}, {Image1, "Image1"},   {Image2, "Image2"},   {Image21, "Image21"},
                 {lblTitle, "lblTitle"}, {Image3, "Image3"}, {Image4, "Image4"},   {Image5, "Image5"},
                 {lblFileName, "lblFileName"}, {Image7, "Image7"}, {imgLeft, "imgLeft"},
                 {Image8, "Image8"}, {Image9, "Image9"}, {Image6, "Image6"}, {Image10, "Image10"}};
    for (const auto& part : named) {
        part.label->setObjectName(QString::fromLatin1(part.name));
    }
    btnClose->setObjectName(QStringLiteral("btnClose"));

    Image2->installEventFilter(this);
    lblTitle->installEventFilter(this);
    connect(btnClose, &PictureButton::clicked, this, &SkinnedFrame::btnCloseClick);

    setClientSize(kDefaultClientWidth, kDefaultClientHeight);
}

SkinnedFrame::~SkinnedFrame() = default;

QLabel* SkinnedFrame::addSkinPart(QWidget* parent, const QString& skinName)
{
    auto* label = new QLabel(parent);
    const QImage raw = LoadSkinImage(skinName);
    // Fuchsia pixels are cut out of the window by the mask; on screen they are left transparent
    // so that smooth stretching does not bleed the key colour into their neighbours.
    label->setPixmap(QPixmap::fromImage(WithKeyTransparent(raw, kFuchsiaKey)));
    label->setScaledContents(true);
    skinParts_.emplace_back(label, raw);
    return label;
}

void SkinnedFrame::setClientSize(int width, int height)
{
    resize(width, height);
    // A hidden window gets its resize event only when shown; the parts follow at once.
    layoutParts();
    rebuildMask();
}

void SkinnedFrame::setCaption(const QString& caption)
{
    lblTitle->setText(caption);
    lblTitle->adjustSize();
    setWindowTitle(caption);
}

void SkinnedFrame::layoutParts()
{
    const int w = width();
    const int h = height();
    const int top = std::min(titleBandHeight_, h);
    const int bottom = std::min(kBottomBandHeight, h - top);
    const int middle = std::max(0, h - top - bottom);
    const int inner = std::max(0, w - 2 * kSideWidth);

    pnlTop->setGeometry(0, 0, w, top);
    Image27->setGeometry(0, 0, kSideWidth, top);
    Image1->setGeometry(w - kSideWidth, 0, kSideWidth, top);
    Image2->setGeometry(kSideWidth, 0, inner, top);
    btnClose->setGeometry(QRect(QPoint(w - kCloseRight - kCloseSize.width(), kCloseTop), kCloseSize));

    pnlBottom->setGeometry(0, h - bottom, w, bottom);
    Image3->setGeometry(0, 0, kSideWidth, bottom);
    Image4->setGeometry(w - kSideWidth, 0, kSideWidth, bottom);
    Image5->setGeometry(kSideWidth, 0, inner, bottom);

    const int stripMiddle = std::max(0, middle - kStripTopHeight - kStripBottomHeight);
    pnlleftside->setGeometry(0, top, kSideWidth, middle);
    Image7->setGeometry(0, 0, kSideWidth, kStripTopHeight);
    imgLeft->setGeometry(0, kStripTopHeight, kSideWidth, stripMiddle);
    Image8->setGeometry(0, middle - kStripBottomHeight, kSideWidth, kStripBottomHeight);
    Panel1->setGeometry(w - kSideWidth, top, kSideWidth, middle);
    Image9->setGeometry(0, 0, kSideWidth, kStripTopHeight);
    Image6->setGeometry(0, kStripTopHeight, kSideWidth, stripMiddle);
    Image10->setGeometry(0, middle - kStripBottomHeight, kSideWidth, kStripBottomHeight);

    pnlClient->setGeometry(kSideWidth, top, inner, middle);
}

void SkinnedFrame::rebuildMask()
{
    // The window as the skin draws it, stretched without smoothing so that the key colour stays
    // exact; everything that is not exactly fuchsia belongs to the window.
    QImage window(size(), QImage::Format_RGB32);
    if (window.isNull()) {
        return;
    }
    window.fill(Qt::white);
    {
        QPainter painter(&window);
        painter.setRenderHint(QPainter::SmoothPixmapTransform, false);
        for (const auto& [label, raw] : skinParts_) {
            if (!label->size().isEmpty()) {
                painter.drawImage(QRect(label->mapTo(this, QPoint(0, 0)), label->size()), raw);
            }
        }
    }
    ApplyKeyColourMask(this, window, kFuchsiaKey);
}

void SkinnedFrame::Image2MouseDown(const QMouseEvent& press)
{
    StartWindowDrag(this, press);
    Q_EMIT dragStarted();
}

void SkinnedFrame::btnCloseClick()
{
    reject();
}

bool SkinnedFrame::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::MouseButtonPress && (watched == Image2 || watched == lblTitle)) {
        Image2MouseDown(*static_cast<QMouseEvent*>(event));
        return true;
    }
    return QDialog::eventFilter(watched, event);
}

void SkinnedFrame::resizeEvent(QResizeEvent* event)
{
    QDialog::resizeEvent(event);
    layoutParts();
    rebuildMask();
}

void SkinnedFrame::showEvent(QShowEvent* event)
{
    if (!event->spontaneous()) {
        CentreOnScreen(this);
    }
    QDialog::showEvent(event);
}

} // namespace palvina
