#pragma once

#include <QDialog>
#include <QImage>

#include <utility>
#include <vector>

class QLabel;
class QMouseEvent;
class QWidget;

namespace palvina {

class PictureButton;

// The skinned frame of the secondary windows: a borderless dialog drawn from the Frame/ skin
// pictures (title band, side strips, bottom band), its corners cut away wherever a skin pixel is
// exactly fuchsia, a title icon and bold white title text, a picture close button, an
// information label in the bottom band and a white client panel in the middle. Derived windows
// set their size with setClientSize and put their content into pnlClient (or the bands).
// The title picture and the title text move the window; the close button rejects the dialog.
// A missing skin picture makes the constructor throw PictureError (files/Errors.h).
class SkinnedFrame : public QDialog {
    Q_OBJECT

public:
    static constexpr int kDefaultTitleBandHeight = 97;
    static constexpr int kBottomBandHeight = 37;
    static constexpr int kSideWidth = 16;
    static constexpr int kDefaultClientWidth = 582;
    static constexpr int kDefaultClientHeight = 395;

    // `titleBandHeight` is the height of pnlTop (the chooser's copy of the frame uses 95).
    explicit SkinnedFrame(QWidget* parent = nullptr, int titleBandHeight = kDefaultTitleBandHeight);
    ~SkinnedFrame() override;

    // The whole window is the client of a borderless window: sets its size; the parts follow.
    void setClientSize(int width, int height);

    // Shows the text in lblTitle and uses it as the window title.
    void setCaption(const QString& caption);

    int titleBandHeight() const { return titleBandHeight_; }

    // The frame's parts, under the names the derived windows use. Owned by the window.
    QWidget* pnlTop = nullptr;
    QLabel* Image27 = nullptr;   // top-left corner, stretched
    QLabel* Image1 = nullptr;    // top-right corner, stretched
    QLabel* Image2 = nullptr;    // title picture, stretched; drag handle
    QLabel* Image21 = nullptr;   // title icon 22 x 22
    QLabel* lblTitle = nullptr;  // title text; drag handle
    PictureButton* btnClose = nullptr;
    QWidget* pnlBottom = nullptr;
    QLabel* Image3 = nullptr;    // bottom-left corner
    QLabel* Image4 = nullptr;    // bottom-right corner
    QLabel* Image5 = nullptr;    // bottom picture, stretched
    QLabel* lblFileName = nullptr;  // information label, 122 x 13
    QWidget* pnlleftside = nullptr;
    QLabel* Image7 = nullptr;    // left strip top 16 x 17
    QLabel* imgLeft = nullptr;   // left strip middle, stretched
    QLabel* Image8 = nullptr;    // left strip bottom 16 x 25
    QWidget* Panel1 = nullptr;   // right strip
    QLabel* Image9 = nullptr;    // right strip top 16 x 17
    QLabel* Image6 = nullptr;    // right strip middle, stretched
    QLabel* Image10 = nullptr;   // right strip bottom 16 x 25
    QWidget* pnlClient = nullptr;  // white client panel

Q_SIGNALS:
    // Emitted when a press on the title picture or the title text starts moving the window.
    void dragStarted();

public:
    // Press on the title picture or the title text: the window follows the mouse until the
    // button is released.
    void Image2MouseDown(const QMouseEvent& press);

public Q_SLOTS:
    // The close button: closes the window (rejected).
    void btnCloseClick();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    void layoutParts();
    void rebuildMask();

    QLabel* addSkinPart(QWidget* parent, const QString& skinName);

    int titleBandHeight_;
    // Every skin picture shown by a part, as loaded (fuchsia intact): the window mask leaves
    // out the fuchsia pixels of each, stretched to its part's place.
    std::vector<std::pair<QLabel*, QImage>> skinParts_;
};

} // namespace palvina
