#pragma once

#include <QAbstractButton>
#include <QPixmap>
#include <QString>

namespace palvina {

// A button drawn from three pictures: normal, hover (mouse over it) and down (pressed). Olive is
// the transparent colour of skin pictures. The button takes its normal picture's size when the
// pictures are set; a different geometry set afterwards stretches the pictures to it. The hint
// is the tool tip (setToolTip). An optional caption (setText) is drawn centred over the picture
// in 宋体 12 px, as on the dialogs' "确定"/"取消" buttons. The button takes the keyboard focus
// when pressed, so that an edit field loses it (and checks its value) before the click runs.
class PictureButton : public QAbstractButton {
    Q_OBJECT

public:
    explicit PictureButton(QWidget* parent = nullptr);
    // Same as PictureButton(parent) followed by setSkin(baseRelativePath).
    explicit PictureButton(const QString& baseRelativePath, QWidget* parent = nullptr);

    // Loads "<base>_normal.png", "<base>_hover.png" and "<base>_down.png" below the skin folder
    // (LoadSkinPicture with olive transparent), e.g. setSkin("Bar/pre"). Throws PictureError
    // when one of them is missing; the button then keeps its previous pictures.
    void setSkin(const QString& baseRelativePath);

    // Sets the three pictures as given (no key colour applied) and resizes to `normal`'s size.
    void setPictures(const QPixmap& normal, const QPixmap& hover, const QPixmap& down);

    QPixmap normalPicture() const { return normal_; }
    QPixmap hoverPicture() const { return hover_; }
    QPixmap downPicture() const { return down_; }

    // True while the mouse is over the button.
    bool isHovered() const { return hovered_; }

    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;
    void enterEvent(QEnterEvent* event) override;
    void leaveEvent(QEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;

private:
    void setHovered(bool hovered);

    QPixmap normal_;
    QPixmap hover_;
    QPixmap down_;
    bool hovered_ = false;
};

} // namespace palvina
