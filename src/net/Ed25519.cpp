/*
 * Signs and verifies Ed25519 through OpenSSL's one-shot EVP digest-sign and digest-verify calls.
 * Raw 32-byte keys are wrapped in EVP_PKEY objects that unique_ptr deleters free on every path.
 * Verification turns every failure into false, while signing and public-key derivation throw
 * std::runtime_error. The hex helpers only pass keys through HexText.
 */
#include "net/Ed25519.h"

#include "net/HexText.h"

#include <openssl/evp.h>

#include <memory>
#include <stdexcept>

namespace palvina {

namespace {

struct KeyFree {
    void operator()(EVP_PKEY* key) const { EVP_PKEY_free(key); }
};
struct ContextFree {
    void operator()(EVP_MD_CTX* context) const { EVP_MD_CTX_free(context); }
};
using KeyPtr = std::unique_ptr<EVP_PKEY, KeyFree>;
using ContextPtr = std::unique_ptr<EVP_MD_CTX, ContextFree>;

// The raw Ed25519 signature length. It is checked before verifying and again after signing.
constexpr std::size_t kSignatureBytes = 64;

const unsigned char* Bytes(std::string_view text)
{
    return reinterpret_cast<const unsigned char*>(text.data());
}

KeyPtr PrivateKey(const Ed25519Key& seed)
{
    // The 32 bytes are the private seed, and OpenSSL derives the public half from it. A null
    // result means the seed was refused.
    KeyPtr key(EVP_PKEY_new_raw_private_key(EVP_PKEY_ED25519, nullptr, seed.data(), seed.size()));
    if (!key) {
        throw std::runtime_error("Ed25519: cannot load the private key");
    }
    return key;
}

} // namespace

bool VerifyEd25519(std::string_view message, std::string_view signature, const Ed25519Key& publicKey)
{
    // A wrong length returns before any key or context is allocated.
    if (signature.size() != kSignatureBytes) {
        return false;
    }
    // A key OpenSSL refuses, or a failed allocation, leaves a null pointer that the && chain below
    // turns into false instead of an exception.
    const KeyPtr key(EVP_PKEY_new_raw_public_key(EVP_PKEY_ED25519, nullptr, publicKey.data(), publicKey.size()));
    const ContextPtr context(EVP_MD_CTX_new());
    // Ed25519 hashes the message itself: no digest is named, and the message goes in one call.
    return key && context && EVP_DigestVerifyInit(context.get(), nullptr, nullptr, nullptr, key.get()) == 1
        && EVP_DigestVerify(context.get(), Bytes(signature), signature.size(), Bytes(message), message.size()) == 1;
}

std::string SignEd25519(std::string_view message, const Ed25519Key& seed)
{
    const KeyPtr key = PrivateKey(seed);
    const ContextPtr context(EVP_MD_CTX_new());
    // length is in-out: it starts at the 64-byte buffer size, and any other length written back
    // counts as a failure.
    std::string signature(kSignatureBytes, '\0');
    std::size_t length = signature.size();
    if (!context || EVP_DigestSignInit(context.get(), nullptr, nullptr, nullptr, key.get()) != 1
        || EVP_DigestSign(context.get(), reinterpret_cast<unsigned char*>(signature.data()), &length, Bytes(message),
                          message.size()) != 1
        || length != kSignatureBytes) {
        throw std::runtime_error("Ed25519: signing failed");
    }
    return signature;
}

Ed25519Key Ed25519PublicKey(const Ed25519Key& seed)
{
    const KeyPtr key = PrivateKey(seed);
    Ed25519Key publicKey{};
    std::size_t length = publicKey.size();
    // The same in-out length check as in signing: anything but 32 bytes is refused.
    if (EVP_PKEY_get_raw_public_key(key.get(), publicKey.data(), &length) != 1 || length != publicKey.size()) {
        throw std::runtime_error("Ed25519: cannot derive the public key");
    }
    return publicKey;
}

std::optional<Ed25519Key> Ed25519KeyFromHex(std::string_view hex)
{
    Ed25519Key key{};
    // ReadHex needs exactly 64 hex digits. On failure the partly filled key is dropped.
    if (!ReadHex(hex, key)) {
        return std::nullopt;
    }
    return key;
}

std::string Ed25519KeyHex(const Ed25519Key& key)
{
    return LowerHex(key);
}

} // namespace palvina
