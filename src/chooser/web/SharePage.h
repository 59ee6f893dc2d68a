#pragma once

#include <QString>
#include <QUrl>
#include <QWidget>

class QWebEngineView;
class QWebChannel;

namespace palvina {

class ShareBridge;

// The chooser's shared-albums page: a web view that shows the shared-albums page of the product
// web site. The page reports the album the user chose through a web channel object, published
// to the page's scripts as "KestovaShare" with one method, choose(address); the view emits
// shareChosen with that address. A helper script injected into every page also offers
// window.kestovaChoose(address), which waits for the channel to be ready before it calls
// choose. Only pages of the scheme, host and port that open() was given may choose; a choice
// from a page reached elsewhere is ignored. (docs/share-page.md is written for the people who
// make the page.)
//
// View settings: pictures load automatically, media may play without a gesture, no context
// menus, no scroll bars.
class SharePage : public QWidget {
    Q_OBJECT

public:
    explicit SharePage(QWidget* parent = nullptr);
    ~SharePage() override;

    // Navigates the view to `url`.
    void open(const QUrl& url);

    QWebEngineView* view() const { return view_; }

Q_SIGNALS:
    // The page chose a shared album; `address` is passed on exactly as the page gave it.
    void shareChosen(const QString& address);

private:
    QWebEngineView* view_ = nullptr;
    QWebChannel* channel_ = nullptr;
    ShareBridge* bridge_ = nullptr;
    QUrl opened_;  // the last open(): only pages of its scheme, host and port may choose
};

} // namespace palvina
