#pragma once

#include <QObject>

#include <memory>

class QSocketNotifier;

namespace palvina {

class SignalPipe;

// Gathers the ways a desktop session asks a program to end into one signal on the UI thread:
// SIGTERM, SIGHUP and SIGINT (their handler only writes to a pipe, SignalPipe; a socket notifier
// reads it in the event loop) and the session manager's request to save before the session ends. A
// signal that comes before the event loop runs is kept and reported once it runs. One watch at
// a time (std::logic_error for a second one); the previous handlers come back when it goes.
class EndRequestWatch : public QObject {
    Q_OBJECT

public:
    explicit EndRequestWatch(QObject* parent = nullptr);
    ~EndRequestWatch() override;
    EndRequestWatch(const EndRequestWatch&) = delete;
    EndRequestWatch& operator=(const EndRequestWatch&) = delete;

Q_SIGNALS:
    void endRequested();

private:
    void onSignalByte();

    std::unique_ptr<SignalPipe> signals_;
    QSocketNotifier* notifier_ = nullptr;
};

} // namespace palvina
