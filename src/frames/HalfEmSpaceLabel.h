#pragma once

#include <QLabel>

namespace palvina {

// A one-line text label whose spaces are drawn half an em wide each, as 宋体 draws them, with
// whatever face fontconfig substitutes: a prompt that leaves room for a field with spaces keeps
// that room. text() is the text as given.
class HalfEmSpaceLabel : public QLabel {
    Q_OBJECT

public:
    explicit HalfEmSpaceLabel(const QString& text, QWidget* parent = nullptr);

    // Where the character at `index` starts, from the label's left edge.
    int advanceTo(qsizetype index) const;

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    int spaceWidth() const;
};

} // namespace palvina
