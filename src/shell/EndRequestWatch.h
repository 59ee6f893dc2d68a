#pragma once

#include <QObject>

class QSocketNotifier;

namespace palvina {

// Gathers the ways a desktop session asks a program to end into one signal on the UI thread:
// SIGTERM, SIGHUP and SIGINT (their handler only writes to a pipe; a socket notifier reads it
// in the event loop) and the session manager's request to save before the session ends. A
// signal that comes before the event loop runs is kept and reported once it runs. One watch at
// a time; the previous handlers come back when it goes.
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

    QSocketNotifier* notifier_ = nullptr;
};

} // namespace palvina
