#pragma once

#include "frames/rules/PlayInterval.h"

#include <QDialog>
#include <QString>

class QLabel;
class QLineEdit;
class QFrame;

namespace palvina {

class HalfEmSpaceLabel;
class PictureButton;

// The custom play interval dialog "输入播放频率" (fixed 295 x 122): a whole-number field of
// seconds (5 to 600, 20 at first; out-of-range values are pulled into range when the field
// loses the focus, an empty field reads as 5) and the buttons "确定" and "取消". Shown modally;
// the caller reads playTimeText() afterwards.
// A missing skin picture makes the constructor throw PictureError (files/Errors.h).
class PlayIntervalDialog : public QDialog {
    Q_OBJECT

public:
    static constexpr int kStartSeconds = kDefaultIntervalSeconds;

    explicit PlayIntervalDialog(QWidget* parent = nullptr);

    // Empty until "确定" is pressed; then the interval in milliseconds as decimal digits
    // ("5000" to "600000"). Stays empty when the dialog is cancelled or closed.
    QString playTimeText() const { return playTimeText_; }

    // The field's text pulled into range: "" and values below 5 give 5, above 600 give 600.
    static int clampedSeconds(const QString& fieldText);

    QLabel* iconLabel = nullptr;              // 32 x 32 at (8, 16)
    HalfEmSpaceLabel* promptLabel = nullptr;  // "请输入播放频率：            （5-600秒）" at (48, 24)
    QLineEdit* secondsEdit = nullptr;         // the number field at (144, 20), 65 wide
    QFrame* bevelLine = nullptr;              // separating line
    PictureButton* okButton = nullptr;        // "确定" at (147, 84), 65 x 25
    PictureButton* cancelButton = nullptr;    // "取消" at (219, 84), 65 x 25

public Q_SLOTS:
    // "确定": stores the result and closes.
    void onOkClicked();
    // "取消": closes without a result.
    void onCancelClicked();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    void clampField();

    QString playTimeText_;
};

} // namespace palvina
