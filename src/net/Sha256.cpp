/*
 * Hashes a file in 64 KiB chunks through OpenSSL's EVP SHA-256 and returns the digest as
 * lower-case hex. FileHasSha256 compares that text with an expected digest, ignoring ASCII case. A
 * failure to open, read or hash yields nullopt, never a digest of part of the file.
 */
#include "net/Sha256.h"

#include "files/AsciiCase.h"
#include "net/HexText.h"

#include <openssl/evp.h>

#include <cstdio>
#include <memory>

namespace palvina {

namespace {

struct ContextFree {
    void operator()(EVP_MD_CTX* context) const { EVP_MD_CTX_free(context); }
};
struct FileClose {
    void operator()(std::FILE* file) const { std::fclose(file); }
};

} // namespace

std::optional<std::string> FileSha256(const std::string& path)
{
    // The "e" in the mode is glibc's close-on-exec flag, so child processes do not inherit the
    // open handle.
    const std::unique_ptr<std::FILE, FileClose> file(std::fopen(path.c_str(), "rbe"));
    const std::unique_ptr<EVP_MD_CTX, ContextFree> context(EVP_MD_CTX_new());
    if (!file || !context || EVP_DigestInit_ex(context.get(), EVP_sha256(), nullptr) != 1) {
        return std::nullopt;
    }
    unsigned char buffer[65536];
    std::size_t n = 0;
    while ((n = std::fread(buffer, 1, sizeof buffer, file.get())) > 0) {
        if (EVP_DigestUpdate(context.get(), buffer, n) != 1) {
            return std::nullopt;
        }
    }
    unsigned char digest[EVP_MAX_MD_SIZE];
    unsigned int length = 0;
    // fread returns 0 both at end of file and on an error. ferror tells the two apart, so a failed
    // read is not hashed as a shorter file.
    if (std::ferror(file.get()) || EVP_DigestFinal_ex(context.get(), digest, &length) != 1) {
        return std::nullopt;
    }
    return LowerHex(std::span<const unsigned char>(digest, length));
}

bool FileHasSha256(const std::string& path, const std::string& hexDigest)
{
    // Rejecting a digest of the wrong length first skips reading the file at all.
    if (hexDigest.size() != 64) {
        return false;
    }
    const std::optional<std::string> actual = FileSha256(path);
    return actual && SameIgnoringAsciiCase(*actual, hexDigest);
}

} // namespace palvina
