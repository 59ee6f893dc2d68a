#pragma once

#include <QDialog>
#include <QImage>
#include <QRegion>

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
// set their size with setClientSize and put their content into clientPanel (or the bands).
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

    // `titleBandHeight` is the height of topBand (the chooser's copy of the frame uses 95).
    explicit SkinnedFrame(QWidget* parent = nullptr, int titleBandHeight = kDefaultTitleBandHeight);
    ~SkinnedFrame() override;

    // The whole window is the client of a borderless window: sets its size; the parts follow.
    void setClientSize(int width, int height);

    // Shows the text in titleLabel and uses it as the window title.
    void setCaption(const QString& caption);

    int titleBandHeight() const { return titleBandHeight_; }

    // The frame's parts, under the names the derived windows use. Owned by the window.
    QWidget* topBand = nullptr;          // the title band
    QLabel* topLeftCorner = nullptr;     // stretched
    QLabel* topRightCorner = nullptr;    // stretched
    QLabel* titlePicture = nullptr;      // stretched; drag handle
    QLabel* titleIcon = nullptr;         // 22 x 22
    QLabel* titleLabel = nullptr;        // title text; drag handle
    PictureButton* closeButton = nullptr;
    QWidget* bottomBand = nullptr;
    QLabel* bottomLeftCorner = nullptr;
    QLabel* bottomRightCorner = nullptr;
    QLabel* bottomPicture = nullptr;     // stretched
    QLabel* infoLabel = nullptr;         // information label, 122 x 13
    QWidget* leftStrip = nullptr;
    QLabel* leftStripTop = nullptr;      // 16 x 17
    QLabel* leftStripMiddle = nullptr;   // stretched
    QLabel* leftStripBottom = nullptr;   // 16 x 25
    QWidget* rightStrip = nullptr;
    QLabel* rightStripTop = nullptr;     // 16 x 17
    QLabel* rightStripMiddle = nullptr;  // stretched
    QLabel* rightStripBottom = nullptr;  // 16 x 25
    QWidget* clientPanel = nullptr;      // white client panel

Q_SIGNALS:
    // Emitted when a press on the title picture or the title text starts moving the window.
    void dragStarted();

public:
    // Press on the title picture or the title text: the window follows the mouse until the
    // button is released.
    void onTitlePressed(const QMouseEvent& press);

public Q_SLOTS:
    // The close button: closes the window (rejected).
    void onCloseClicked();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    void layoutParts();
    void rebuildMask();

    QLabel* addSkinPart(QWidget* parent, const QString& skinName);

    int titleBandHeight_;
    // Every skin picture shown by a part, as loaded (fuchsia intact), its @2x twin where there
    // is one on a screen of a higher pixel ratio: the window mask leaves out the fuchsia pixels
    // of each, stretched to its part's place.
    std::vector<std::pair<QLabel*, QImage>> skinParts_;
    // The mask in device pixels, for the X SHAPE (empty at ratio 1, where the logical one is exact).
    QRegion deviceShape_;
};

} // namespace palvina
