#pragma once

#include <QObject>
#include <QString>

namespace palvina {

// The object the shared-albums page talks to over the web channel (as "KestovaShare"). Its one
// method, choose(address), reports the album the user picked; the address goes on unchanged.
class ShareBridge : public QObject {
    Q_OBJECT

public:
    explicit ShareBridge(QObject* parent = nullptr);

    // Called by the page with the content address of the chosen shared album.
    Q_INVOKABLE void choose(const QString& address);

Q_SIGNALS:
    void chosen(const QString& address);
};

} // namespace palvina
