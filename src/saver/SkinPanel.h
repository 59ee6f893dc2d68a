#pragma once

#include <QPixmap>
#include <QWidget>

namespace palvina {

// A skin picture panel: its picture stretched over the whole panel (the plain window colour
// where the picture could not be loaded). Presses are reported so that a window can be dragged by it.
class SkinPanel : public QWidget {
    Q_OBJECT

public:
    explicit SkinPanel(QWidget* parent = nullptr);

    // Loads a skin picture (relative to the skin folder); false, keeping the plain colour, when
    // it is missing or unreadable.
    bool setSkin(const QString& relativePath);
    void setPicture(const QPixmap& picture);
    const QPixmap& picture() const { return picture_; }

Q_SIGNALS:
    void mousePressed(QMouseEvent* event);

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;

private:
    QPixmap picture_;
};

} // namespace palvina
