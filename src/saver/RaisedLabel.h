#pragma once

#include <QColor>
#include <QLabel>

namespace palvina {

// A label drawn as raised text: the text once up-left in the highlight colour, once down-right
// in the shadow colour, and in its own colour on top.
class RaisedLabel : public QLabel {
    Q_OBJECT

public:
    explicit RaisedLabel(const QString& text, QWidget* parent = nullptr);

    void setTextColour(const QColor& colour);
    void setHighlightColour(const QColor& colour) { highlight_ = colour; update(); }
    void setShadowColour(const QColor& colour) { shadow_ = colour; update(); }
    QColor textColour() const { return text_; }
    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QColor text_ = Qt::black;
    QColor highlight_ = Qt::white;
    QColor shadow_ = Qt::black;
};

} // namespace palvina
