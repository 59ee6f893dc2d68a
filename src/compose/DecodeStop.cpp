/*
 * Keeps one stop-flag pointer per thread. Each scope restores the pointer it found, so nested
 * scopes must end in reverse order.
 */
#include "compose/DecodeStop.h"

namespace palvina {

namespace {

thread_local const std::atomic<bool>* tStopFlag = nullptr;

} // namespace

DecodeStopScope::DecodeStopScope(const std::atomic<bool>& stop)
    : DecodeStopScope(&stop)
{
}

DecodeStopScope::DecodeStopScope(const std::atomic<bool>* stop)
    : previous_(tStopFlag)
{
    tStopFlag = stop;
}

DecodeStopScope::~DecodeStopScope()
{
    tStopFlag = previous_;
}

bool DecodeStopRequested()
{
    // With no scope alive, a decode is never asked to stop.
    return tStopFlag && tStopFlag->load(std::memory_order_relaxed);
}

const std::atomic<bool>* DecodeStopFlag()
{
    return tStopFlag;
}

} // namespace palvina
