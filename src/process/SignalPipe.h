#pragma once

#include <csignal>
#include <vector>

namespace palvina {

// Turns signals into bytes on a pipe, so that the event loop handles them rather than the
// handler: the handler only writes the signal's number, as one byte, to the pipe. It keeps
// errno as it found it and never blocks (a full pipe already holds a signal to handle, so the
// byte may be dropped). Both ends are non-blocking and closed on exec, so a started program
// inherits neither. One pipe at a time in a process, as the handler finds it through a global;
// the signals' earlier handlers come back when it goes.
class SignalPipe {
public:
    // Catches `signalNumbers`. Throws std::logic_error while another SignalPipe exists and
    // std::runtime_error when no pipe can be made (no handler is set then).
    explicit SignalPipe(std::vector<int> signalNumbers);
    ~SignalPipe();
    SignalPipe(const SignalPipe&) = delete;
    SignalPipe& operator=(const SignalPipe&) = delete;

    // The end to watch for reading.
    int readEnd() const;

    // Reads every byte waiting; true when there was at least one.
    bool drain();

private:
    std::vector<int> signalNumbers_;
    std::vector<struct sigaction> previousActions_;
};

} // namespace palvina
