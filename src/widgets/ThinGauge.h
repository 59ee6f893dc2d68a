#pragma once

#include <QColor>
#include <QWidget>

namespace palvina {

// A progress bar without border or text (the bar's 2-pixel download gauge): the filled part,
// from the left, is RGB(193, 226, 41); the empty part is black. The filled width is
// width × value / maximum, rounded down, with value held to 0..maximum; a maximum of 0 or less
// shows no fill.
class ThinGauge : public QWidget {
    Q_OBJECT

public:
    static constexpr QRgb kFilledColour = qRgb(193, 226, 41);
    static constexpr QRgb kEmptyColour = qRgb(0, 0, 0);

    explicit ThinGauge(QWidget* parent = nullptr);

    void setMaximum(int maximum);
    void setValue(int value);
    int maximum() const { return maximum_; }
    int value() const { return value_; }

    // The filled width in pixels for the current size, maximum and value.
    int filledWidth() const;

    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    int maximum_ = 100;
    int value_ = 0;
};

} // namespace palvina
