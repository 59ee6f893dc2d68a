#include "chooser/web/SharePage.h"

#include "chooser/web/ShareBridge.h"

#include <QCoreApplication>
#include <QFile>
#include <QOpenGLContext>
#include <QVBoxLayout>
#include <QWebChannel>
#include <QWebEnginePage>
#include <QWebEngineScript>
#include <QWebEngineScriptCollection>
#include <QWebEngineSettings>
#include <QWebEngineView>
#include <QtDebug>

// Qt GUI's own accessors of the OpenGL context that the web engine shares its frames through.
// Qt makes that context when the application starts, if asked to before; the player does not
// ask, since the context alone costs it some 60 MiB at every start, and makes it here instead,
// when the web engine is about to be used for the first time.
Q_GUI_EXPORT QOpenGLContext* qt_gl_global_share_context();
Q_GUI_EXPORT void qt_gl_set_global_share_context(QOpenGLContext* context);

namespace palvina {

namespace {

const char* const kBridgeName = "KestovaShare";

// Runs in every page right after qwebchannel.js: opens the one channel of the page and offers
// window.kestovaChoose(address), which holds calls made before the channel is ready and hands
// them over, in order, once it is. A page that opens a channel of its own on the same
// transport gets this one instead, since two channels on one transport steal each other's
// answers.
const char* const kBootstrap = R"JS(
(function () {
    'use strict';
    var RealChannel = window.QWebChannel;
    var transport = window.qt && window.qt.webChannelTransport;
    if (!RealChannel || !transport)
        return;
    var ready = null;
    var pendingAddresses = [];
    var pendingCallbacks = [];
    var shared = new RealChannel(transport, function (channel) {
        ready = channel;
        var share = channel.objects.KestovaShare;
        pendingAddresses.splice(0).forEach(function (address) { share.choose(address); });
        pendingCallbacks.splice(0).forEach(function (callback) { callback(channel); });
    });
    window.kestovaChoose = function (address) {
        if (ready)
            ready.objects.KestovaShare.choose(address);
        else
            pendingAddresses.push(address);
    };
    window.QWebChannel = function (otherTransport, callback) {
        if (otherTransport !== transport)
            return new RealChannel(otherTransport, callback);
        if (callback) {
            if (ready)
                callback(ready);
            else
                pendingCallbacks.push(callback);
        }
        return shared;
    };
})();
)JS";

// Qt WebChannel's client script followed by the bootstrap, as one script for the main frame.
QWebEngineScript MakeChannelScript()
{
    QFile client(QStringLiteral(":/qtwebchannel/qwebchannel.js"));
    QString source;
    if (client.open(QIODevice::ReadOnly)) {
        source = QString::fromUtf8(client.readAll());
    } else {
        qWarning("SharePage: qwebchannel.js is missing from Qt WebChannel; the page cannot choose");
    }
    source += QString::fromUtf8(kBootstrap);

    QWebEngineScript script;
    script.setName(QStringLiteral("kestova-share"));
    script.setSourceCode(source);
    script.setInjectionPoint(QWebEngineScript::DocumentCreation);
    script.setWorldId(QWebEngineScript::MainWorld);
    script.setRunsOnSubFrames(false);
    return script;
}

void EnsureSharedOpenGLContext()
{
    if (qt_gl_global_share_context() != nullptr) {
        return;
    }
    QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts);
    auto* context = new QOpenGLContext(QCoreApplication::instance());
    context->setFormat(QSurfaceFormat::defaultFormat());
    context->create();
    qt_gl_set_global_share_context(context);
}

} // namespace

SharePage::SharePage(QWidget* parent)
    : QWidget(parent)
{
    EnsureSharedOpenGLContext();
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);

    // The view is a plain widget without a frame, so the page sits flush in the chooser.
    view_ = new QWebEngineView(this);
    view_->setContextMenuPolicy(Qt::NoContextMenu);
    layout->addWidget(view_);

    QWebEngineSettings* settings = view_->settings();
    settings->setAttribute(QWebEngineSettings::AutoLoadImages, true);
    settings->setAttribute(QWebEngineSettings::PlaybackRequiresUserGesture, false);
    settings->setAttribute(QWebEngineSettings::ShowScrollBars, false);

    bridge_ = new ShareBridge(this);
    channel_ = new QWebChannel(this);
    channel_->registerObject(QString::fromLatin1(kBridgeName), bridge_);
    view_->page()->setWebChannel(channel_, QWebEngineScript::MainWorld);
    view_->page()->scripts().insert(MakeChannelScript());

    // Only pages of the host the view was opened on may choose: a page reached by following
    // a link elsewhere must not make the player fetch from wherever it likes.
    connect(bridge_, &ShareBridge::chosen, this, [this](const QString& address) {
        const QUrl shown = view_->page()->url();
        if (!opened_.host().isEmpty() && shown.scheme() == opened_.scheme() && shown.host() == opened_.host()
            && shown.port() == opened_.port()) {
            Q_EMIT shareChosen(address);
        } else {
            qWarning("SharePage: a page of another host chose an album; ignored");
        }
    });
}

SharePage::~SharePage() = default;

void SharePage::open(const QUrl& url)
{
    opened_ = url;
    view_->load(url);
}

} // namespace palvina
