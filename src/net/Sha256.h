#pragma once

#include <optional>
#include <string>

namespace palvina {

// The SHA-256 digest of a file's bytes as 64 lower-case hex digits; nullopt when the file
// cannot be read.
std::optional<std::string> FileSha256(const std::string& path);

// Whether the file's digest is `hexDigest` (64 hex digits, either case). An empty or malformed
// digest, or a file that cannot be read, never matches.
bool FileHasSha256(const std::string& path, const std::string& hexDigest);

} // namespace palvina
