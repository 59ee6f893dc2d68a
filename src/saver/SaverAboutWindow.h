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

    QWidget* PnlTop = nullptr;
    SkinPanel* CyFullPicture1 = nullptr;
    SkinPanel* CyFullPicture6 = nullptr;
    QLabel* Image1 = nullptr;
    QLabel* Label35 = nullptr;
    QLabel* Label36 = nullptr;
    PictureButton* Ttl_BtnExit = nullptr;
    SkinPanel* CyPicLeft = nullptr;
    SkinPanel* CyPicRight = nullptr;
    SkinPanel* CyPicBottom = nullptr;
    SkinPanel* PnlMain = nullptr;
    QLabel* Image2 = nullptr;
    RaisedLabel* LblCaption = nullptr;
    UrlLabel* RzURLLabel1 = nullptr;

    void Ttl_BtnExitClick();
    void CyFullPicture1MouseDown(QMouseEvent* event);

Q_SIGNALS:
    void closed();

protected:
    void closeEvent(QCloseEvent* event) override;
};

} // namespace palvina
