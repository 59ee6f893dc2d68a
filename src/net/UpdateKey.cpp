/*
 * Returns the build-time update key unless a test override is set. The mutex guards only that
 * override.
 */
#include "net/UpdateKey.h"

#include <mutex>

namespace palvina {

namespace {

std::mutex g_mutex;
std::optional<Ed25519Key> g_testKey;

} // namespace

std::optional<Ed25519Key> UpdatePublicKey()
{
    {
        std::lock_guard lock(g_mutex);
        if (g_testKey) {
            return g_testKey;
        }
    }
    // The build's text is parsed again on each call, and text that is not 64 hex digits gives
    // nullopt.
    return Ed25519KeyFromHex(PALVINA_UPDATE_PUBLIC_KEY);
}

void SetUpdatePublicKeyForTesting(std::optional<Ed25519Key> key)
{
    std::lock_guard lock(g_mutex);
    g_testKey = key;
}

} // namespace palvina
