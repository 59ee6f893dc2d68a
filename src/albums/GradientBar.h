#pragma once

#include <QColor>
#include <QString>
#include <QWidget>

namespace palvina {

// A bar filled with a left-to-right gradient (RGB 92, 142, 173 to RGB 173, 219, 222 unless set),
// with an optional text drawn at its left, vertically centred. The album builder's caption and
// action bars; child widgets (icons, link labels) lie on it.
class GradientBar : public QWidget {
    Q_OBJECT

public:
    explicit GradientBar(QWidget* parent = nullptr);

    void setText(const QString& text);
    QString text() const { return text_; }
    void setColours(const QColor& start, const QColor& end);
    QColor startColour() const { return start_; }
    QColor endColour() const { return end_; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QString text_;
    QColor start_{92, 142, 173};
    QColor end_{173, 219, 222};
};

} // namespace palvina
