#pragma once

#include "net/Ed25519.h"

#include <optional>

namespace palvina {

// The public key that signs update descriptors, fixed at build time (the CMake cache variable
// PALVINA_UPDATE_PUBLIC_KEY, 64 hex digits; the default is the demo content's key,
// docs/demo-server.md). nullopt when the build's text is no key: then no update is trusted.
std::optional<Ed25519Key> UpdatePublicKey();

// Test use only: updates are checked against `key`; nullopt restores the built-in key.
void SetUpdatePublicKeyForTesting(std::optional<Ed25519Key> key);

} // namespace palvina
