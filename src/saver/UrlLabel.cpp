/*
 * A label showing an address underlined with a pointing-hand cursor; releasing the left button
 * over it opens the address, parsed once by QUrl::fromUserInput, and emits opened.
 */
#include "saver/UrlLabel.h"

#include <QDesktopServices>
#include <QMouseEvent>

namespace palvina {

UrlLabel::UrlLabel(const QString& address, QWidget* parent)
    : QLabel(address, parent),
      url_(QUrl::fromUserInput(address))
{
    QFont underlined = font();
    underlined.setUnderline(true);
    setFont(underlined);
    setCursor(Qt::PointingHandCursor);
}

void UrlLabel::mouseReleaseEvent(QMouseEvent* event)
{
    if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint())) {
        QDesktopServices::openUrl(url_);
        Q_EMIT opened(url_);
    }
    QLabel::mouseReleaseEvent(event);
}

} // namespace palvina
