#pragma once

#include <QLabel>

namespace palvina {

// A text label that acts as a link: a left press and release on it emit clicked(). It takes
// the press, so that the release comes back to it. Disabled, it reacts to nothing.
class LinkLabel : public QLabel {
    Q_OBJECT

public:
    explicit LinkLabel(const QString& text, QWidget* parent = nullptr);

Q_SIGNALS:
    void clicked();

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
};

} // namespace palvina
