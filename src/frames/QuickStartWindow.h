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

    // Which animation picture the next tick shows: 0, 1 or 2 for barPicture1 to barPicture3.
    int frameIndex() const { return frameIndex_; }

    QLabel* iconLabel = nullptr;            // 32 x 32 at (7, 9)
    QGroupBox* quickStartGroup = nullptr;   // " 快速入门 " at (48, 8), 329 x 105
    QLabel* barLabel = nullptr;             // "桌面最上方："
    QLabel* barPicture1 = nullptr;          // three 300 x 28 animation pictures at (16, 37) of the box
    QLabel* barPicture2 = nullptr;
    QLabel* barPicture3 = nullptr;
    QLabel* trayLabel = nullptr;            // "任务栏右下角图标："
    QLabel* trayPicture = nullptr;          // 120 x 26 picture of the notification-area icon
    QFrame* bevelLine = nullptr;            // separating line
    QCheckBox* dontShowAgainBox = nullptr;  // "知道了，不再显示" at (16, 133)
    PictureButton* okButton = nullptr;      // "确定" at (311, 130)
    QTimer* frameTimer = nullptr;

public Q_SLOTS:
    // Animation tick: shows the picture of frameIndex and advances it (2 is followed by 0).
    void onFrameTimer();
    // "确定": closes the window.
    void onOkClicked();

protected:
    // Stores the user's choice; the window is deleted after the close.
    void closeEvent(QCloseEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    int frameIndex_ = 0;
};

} // namespace palvina
