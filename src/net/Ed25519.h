#pragma once

#include <array>
#include <optional>
#include <string>
#include <string_view>

namespace palvina {

// Ed25519 signatures (RFC 8032) through OpenSSL. Keys are the raw 32 bytes: the public key,
// and for signing the private key's seed. A signature is the raw 64 bytes.
using Ed25519Key = std::array<unsigned char, 32>;

// Whether `signature` is a valid signature of `message` under `publicKey`. Anything malformed
// (a signature of another length, a key that is no curve point) is simply not valid.
bool VerifyEd25519(std::string_view message, std::string_view signature, const Ed25519Key& publicKey);

// The signature of `message` under the private key `seed`. Throws std::runtime_error when
// OpenSSL fails.
std::string SignEd25519(std::string_view message, const Ed25519Key& seed);

// The public key of the private key `seed`. Throws std::runtime_error when OpenSSL fails.
Ed25519Key Ed25519PublicKey(const Ed25519Key& seed);

// A key written as 64 hex digits (either case); nullopt for any other text.
std::optional<Ed25519Key> Ed25519KeyFromHex(std::string_view hex);

// The key as 64 lower-case hex digits.
std::string Ed25519KeyHex(const Ed25519Key& key);

} // namespace palvina
