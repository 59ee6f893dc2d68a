#pragma once

#include <QWidget>

class QLabel;

namespace palvina {

class PictureButton;
class RaisedLabel;
class SkinPanel;
class UrlLabel;

// The screen saver's settings window, an about window: the product caption, a link to the
// product web site and a close button on the Saver/ skin. There is nothing to set; it reads and
// writes no file. Dragging the title strip moves it; closing it ends the program.
class SaverAboutWindow : public QWidget {
    Q_OBJECT

public:
    static constexpr int kClientWidth = 318;
    static constexpr int kClientHeight = 138;

    explicit SaverAboutWindow(QWidget* parent = nullptr);

    QWidget* titleStrip = nullptr;
    SkinPanel* titleEndPanel = nullptr;  // the right-hand end of the strip, with the close button
    QLabel* titleIcon = nullptr;
    QLabel* titleShadowLabel = nullptr;
    QLabel* titleLabel = nullptr;
    PictureButton* closeButton = nullptr;
    SkinPanel* leftEdge = nullptr;
    SkinPanel* rightEdge = nullptr;
    SkinPanel* bottomEdge = nullptr;
    SkinPanel* mainPanel = nullptr;
    QLabel* logoPicture = nullptr;
    RaisedLabel* captionLabel = nullptr;
    UrlLabel* siteLink = nullptr;

Q_SIGNALS:
    void closed();

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    void onCloseClicked();
    // A press on the title strip starts dragging the window.
    void onTitlePressed(QMouseEvent* event);

    SkinPanel* titlePanel_ = nullptr;  // the stretched title picture
};

} // namespace palvina
