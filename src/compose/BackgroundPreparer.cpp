#include "compose/BackgroundPreparer.h"

#include <malloc.h>
#include <sys/resource.h>
#include <unistd.h>

namespace palvina {

namespace {

// A worker yields to the user-interface thread and to everything else on the desktop.
constexpr int kWorkerNice = 10;

} // namespace

void LowerCallingThreadPriority()
{
    // Linux gives every thread its own nice value; raising it needs no privilege.
    setpriority(PRIO_PROCESS, static_cast<id_t>(gettid()), kWorkerNice);
}

void ReturnFreedMemory()
{
#ifdef __GLIBC__
    malloc_trim(0);
#endif
}

} // namespace palvina
