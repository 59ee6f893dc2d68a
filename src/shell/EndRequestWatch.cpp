/*
 * Turns the ways a session asks the program to end into the one endRequested signal: a SignalPipe
 * catches SIGTERM, SIGHUP and SIGINT, and a socket notifier on its read end calls onSignalByte
 * from the event loop.
 */
#include "shell/EndRequestWatch.h"

#include "process/SignalPipe.h"

#include <QGuiApplication>
#include <QSessionManager>
#include <QSocketNotifier>

#include <csignal>
#include <vector>

namespace palvina {

EndRequestWatch::EndRequestWatch(QObject* parent)
    : QObject(parent), signals_(std::make_unique<SignalPipe>(std::vector<int>{SIGTERM, SIGHUP, SIGINT}))
{
    // The notifier's slot runs on the UI thread, never inside the signal handler.
    notifier_ = new QSocketNotifier(signals_->readEnd(), QSocketNotifier::Read, this);
    connect(notifier_, &QSocketNotifier::activated, this, &EndRequestWatch::onSignalByte);

#ifndef QT_NO_SESSIONMANAGER
    // qGuiApp is null unless the application is a QGuiApplication, and then the session's save
    // request goes unwatched.
    if (qGuiApp != nullptr) {
        connect(qGuiApp, &QGuiApplication::commitDataRequest, this,
                [this](QSessionManager&) { Q_EMIT endRequested(); });
    }
#endif
}

EndRequestWatch::~EndRequestWatch()
{
    // The notifier goes before the pipe it watches.
    delete notifier_;
}

void EndRequestWatch::onSignalByte()
{
    if (signals_->drain()) {
        Q_EMIT endRequested();
    }
}

} // namespace palvina
