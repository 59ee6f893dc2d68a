#pragma once

#include <QWidget>

class QCheckBox;
class QFrame;
class QGroupBox;
class QLabel;
class QTimer;

namespace palvina {

class PictureButton;

// The quick-start window "Kestova桌面-快速入门" (client 385 x 160, fixed border, only a close
// button): shows how the floating bar and the tray icon look, with a three-picture animation of
// the bar. Not modal; deletes itself when closed. Closing it by any means with the check box
// "知道了，不再显示" ticked writes App/IsHint "0", so it is not shown at the next start.
// A missing skin picture makes the constructor throw PictureError (files/Errors.h).
class QuickStartWindow : public QWidget {
    Q_OBJECT

public:
    static constexpr int kClientWidth = 385;
    static constexpr int kClientHeight = 160;
    static constexpr int kDefaultFrameIntervalMs = 500;

    // `frameIntervalMs` is the time each animation picture is shown.
    explicit QuickStartWindow(QWidget* parent = nullptr, int frameIntervalMs = kDefaultFrameIntervalMs);

    // Which animation picture the next tick shows: 0, 1 or 2 for Image_1, Image_2, Image_3.
    int FrameIndex() const { return frameIndex_; }

    QLabel* imgIcon = nullptr;        // 32 x 32 at (7, 9)
    QGroupBox* GroupBox1 = nullptr;   // " 快速入门 " at (48, 8), 329 x 105
    QLabel* lblBar = nullptr;         // "桌面最上方："
    QLabel* Image_1 = nullptr;        // three 300 x 28 animation pictures at (16, 37) of the box
    QLabel* Image_2 = nullptr;
    QLabel* Image_3 = nullptr;
    QLabel* lblTray = nullptr;        // "任务栏右下角图标："
    QLabel* imgTray = nullptr;        // 120 x 26 picture of the notification-area icon
    QFrame* bevelLine = nullptr;      // separating line
    QCheckBox* chkNoMore = nullptr;   // "知道了，不再显示" at (16, 133)
    PictureButton* RzBmpButton1 = nullptr;  // "确定" at (311, 130)
    QTimer* Timer1 = nullptr;

public Q_SLOTS:
    // Animation tick: shows the picture of FrameIndex and advances it (2 is followed by 0).
    void Timer1Timer();
    // "确定": closes the window.
    void RzBmpButton1Click();

protected:
    // FormClose: stores the user's choice; the window is deleted after the close.
    void closeEvent(QCloseEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    int frameIndex_ = 0;
};

} // namespace palvina
