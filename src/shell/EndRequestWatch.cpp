#include "shell/EndRequestWatch.h"

#include <QGuiApplication>
#include <QSessionManager>
#include <QSocketNotifier>

#include <array>
#include <cerrno>
#include <csignal>
#include <fcntl.h>
#include <stdexcept>
#include <unistd.h>

namespace palvina {

namespace {

constexpr std::array<int, 3> kEndSignals{SIGTERM, SIGHUP, SIGINT};

// The pipe's ends: the handler writes to [1], the notifier reads [0].
int signalPipe[2] = {-1, -1};
struct sigaction previousActions[kEndSignals.size()];

void OnEndSignal(int signalNumber)
{
    const int savedErrno = errno;
    const unsigned char byte = static_cast<unsigned char>(signalNumber);
    // A full pipe already holds a request: the byte may be dropped.
    [[maybe_unused]] const ssize_t written = ::write(signalPipe[1], &byte, 1);
    errno = savedErrno;
}

} // namespace

EndRequestWatch::EndRequestWatch(QObject* parent)
    : QObject(parent)
{
    if (signalPipe[0] >= 0) {
        throw std::logic_error("only one EndRequestWatch may exist at a time");
    }
    if (::pipe2(signalPipe, O_CLOEXEC | O_NONBLOCK) != 0) {
        signalPipe[0] = signalPipe[1] = -1;
        throw std::runtime_error("cannot make the pipe for the end signals");
    }
    notifier_ = new QSocketNotifier(signalPipe[0], QSocketNotifier::Read, this);
    connect(notifier_, &QSocketNotifier::activated, this, &EndRequestWatch::onSignalByte);

    struct sigaction action = {};
    action.sa_handler = OnEndSignal;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESTART;
    for (std::size_t i = 0; i < kEndSignals.size(); ++i) {
        sigaction(kEndSignals[i], &action, &previousActions[i]);
    }

#ifndef QT_NO_SESSIONMANAGER
    if (qGuiApp != nullptr) {
        connect(qGuiApp, &QGuiApplication::commitDataRequest, this,
                [this](QSessionManager&) { Q_EMIT endRequested(); });
    }
#endif
}

EndRequestWatch::~EndRequestWatch()
{
    for (std::size_t i = 0; i < kEndSignals.size(); ++i) {
        sigaction(kEndSignals[i], &previousActions[i], nullptr);
    }
    delete notifier_;
    ::close(signalPipe[0]);
    ::close(signalPipe[1]);
    signalPipe[0] = signalPipe[1] = -1;
}

void EndRequestWatch::onSignalByte()
{
    unsigned char bytes[16];
    bool any = false;
    while (::read(signalPipe[0], bytes, sizeof bytes) > 0) {
        any = true;
    }
    if (any) {
        Q_EMIT endRequested();
    }
}

} // namespace palvina
