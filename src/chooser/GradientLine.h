#pragma once

#include <QColor>
#include <QWidget>

namespace palvina {

// A thin horizontal separator that fades from a colour at its left end to white at its right.
class GradientLine : public QWidget {
    Q_OBJECT

public:
    explicit GradientLine(QWidget* parent = nullptr, const QColor& start = QColor(0x33, 0x66, 0xCC));

    QColor startColour() const { return start_; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QColor start_;
};

} // namespace palvina
