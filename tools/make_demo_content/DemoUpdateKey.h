#pragma once

namespace palvina::demo {

// THE DEMO UPDATE KEY. Its private half is published here on purpose: anyone can sign an update
// with it, so it is fit only for the demo server on this machine. A player built with the
// default PALVINA_UPDATE_PUBLIC_KEY trusts it; a real server needs its own key pair, its
// private key kept off the repository, and the player built with its public key
// (docs/demo-server.md).
//
// The key lives in the repository rather than being made at build time so that the tool's
// output stays the same bytes for the same arguments (Ed25519 signatures are deterministic),
// and a served tree keeps working with players from any build folder.
inline constexpr const char* kDemoUpdatePrivateKeyHex =
    "1cffc0552a83a450212b6a3bd1daacbb4218c1a18139d83e5ac3170790ba80ed";
inline constexpr const char* kDemoUpdatePublicKeyHex =
    "e075adc395f9fad549d3596c8bed84d7ff374c9162988a1d9a665db40a6e0743";

} // namespace palvina::demo
