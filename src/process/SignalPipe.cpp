/*
 * Delivers chosen signals through a pipe created with pipe2. The handler writes one byte to the
 * write end, and the owner watches readEnd() in its event loop and calls drain(). The pipe's ends
 * are kept in a file-level array because the handler cannot reach an object. The constructor
 * installs the handler and saves the previous actions, and the destructor puts them back before
 * the ends are closed.
 */
#include "process/SignalPipe.h"

#include <cerrno>
#include <fcntl.h>
#include <stdexcept>
#include <unistd.h>
#include <utility>

namespace palvina {

namespace {

// The pipe's ends: the handler writes to [1], the owner reads [0].
int signalPipe[2] = {-1, -1};

void OnSignal(int signalNumber)
{
    // write can change errno, and the code the signal interrupted may still be reading it.
    const int savedErrno = errno;
    // The number is truncated to one byte; drain() only reports that bytes arrived, not which
    // signal sent them.
    const unsigned char byte = static_cast<unsigned char>(signalNumber);
    [[maybe_unused]] const ssize_t written = ::write(signalPipe[1], &byte, 1);
    errno = savedErrno;
}

} // namespace

SignalPipe::SignalPipe(std::vector<int> signalNumbers)
    : signalNumbers_(std::move(signalNumbers)), previousActions_(signalNumbers_.size())
{
    // A valid read end means another instance still owns the global pipe.
    if (signalPipe[0] >= 0) {
        throw std::logic_error("only one SignalPipe may exist at a time");
    }
    if (::pipe2(signalPipe, O_CLOEXEC | O_NONBLOCK) != 0) {
        // Reset so that a later construction is not refused by the check above.
        signalPipe[0] = signalPipe[1] = -1;
        throw std::runtime_error("cannot make the pipe for signals");
    }
    struct sigaction action = {};
    action.sa_handler = OnSignal;
    sigemptyset(&action.sa_mask);
    // SA_RESTART restarts system calls the signal interrupts instead of making them fail with
    // EINTR.
    action.sa_flags = SA_RESTART;
    for (std::size_t i = 0; i < signalNumbers_.size(); ++i) {
        sigaction(signalNumbers_[i], &action, &previousActions_[i]);
    }
}

SignalPipe::~SignalPipe()
{
    for (std::size_t i = 0; i < signalNumbers_.size(); ++i) {
        // Handlers are restored before the ends are closed, so a late signal never writes to a
        // closed descriptor.
        sigaction(signalNumbers_[i], &previousActions_[i], nullptr);
    }
    ::close(signalPipe[0]);
    ::close(signalPipe[1]);
    // Marks the pipe free so a new SignalPipe may be constructed.
    signalPipe[0] = signalPipe[1] = -1;
}

int SignalPipe::readEnd() const
{
    return signalPipe[0];
}

bool SignalPipe::drain()
{
    unsigned char bytes[16];
    bool any = false;
    // Reads up to 16 bytes at a time until read returns 0 or fails; on the empty non-blocking pipe
    // that is EAGAIN, so it never blocks.
    while (::read(signalPipe[0], bytes, sizeof bytes) > 0) {
        any = true;
    }
    return any;
}

} // namespace palvina
