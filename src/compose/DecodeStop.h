#pragma once

#include <atomic>

namespace palvina {

// Lets a worker thread stop the picture decodes it runs: while a DecodeStopScope is alive on a
// thread, every JPEG decode on that thread looks at the flag between bands of rows and, once it
// is set, ends with PictureError. A flag per thread rather than an argument, because the decodes
// sit deep inside the composers, as QThread's interruption request does for Qt's workers.
class DecodeStopScope {
public:
    explicit DecodeStopScope(const std::atomic<bool>& stop);
    // Takes over another thread's flag (DecodeStopFlag() there); nullptr for none.
    explicit DecodeStopScope(const std::atomic<bool>* stop);
    ~DecodeStopScope();
    DecodeStopScope(const DecodeStopScope&) = delete;
    DecodeStopScope& operator=(const DecodeStopScope&) = delete;

private:
    const std::atomic<bool>* previous_;
};

// True when the decodes of the calling thread are to stop.
bool DecodeStopRequested();

// The calling thread's flag, nullptr when no DecodeStopScope is alive: a thread that decodes on
// behalf of this one obeys it too.
const std::atomic<bool>* DecodeStopFlag();

} // namespace palvina
