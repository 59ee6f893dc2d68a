#pragma once

#include "saver/rules/SaverBackground.h"

#include <QImage>
#include <QWidget>

namespace palvina {

// The slideshow window's background panel: the window colour and, when the panel is visible,
// its gradient or picture, rendered once per size and painted as it is.
class BackgroundPanel : public QWidget {
    Q_OBJECT

public:
    explicit BackgroundPanel(QWidget* parent = nullptr);

    void setBackground(const SaverBackground& background);
    const SaverBackground& background() const { return background_; }

    // The rendered background at the panel's current size, in device pixels.
    QImage rendered();

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    SaverBackground background_;
    QImage rendered_;
};

} // namespace palvina
