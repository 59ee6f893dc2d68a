#pragma once

#include <QLabel>
#include <QUrl>

namespace palvina {

// A link label: shows an address underlined; a left click opens it in the web browser
// (QDesktopServices::openUrl).
class UrlLabel : public QLabel {
    Q_OBJECT

public:
    explicit UrlLabel(const QString& address, QWidget* parent = nullptr);

    QUrl url() const { return url_; }

Q_SIGNALS:
    void opened(const QUrl& url);

protected:
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    QUrl url_;
};

} // namespace palvina
