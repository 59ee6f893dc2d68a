#pragma once

#include <cstddef>
#include <string>

namespace palvina {

// Fetches one file with an HTTP GET and writes its whole body to `localFile`.
//   remote     a path below the host roots ("PalvinaDown/update.dll") when `relative`, else a
//              complete absolute address
//   localFile  full path of the file to create or replace; its folder must exist (none is made)
// A relative path is tried on the product web site and, after any failure, once more on the
// second download host; an absolute address gets one attempt. The body goes to a temporary
// file in the same folder that is renamed over `localFile` only once it has arrived whole, so
// a failed or cut-off transfer leaves an existing file as it was. Only http and https are
// fetched; up to 5 redirects are followed and only a 2xx answer counts as a body. Every failure
// (no connection, an error status, a stalled, late or oversized body, a failed write) is a false
// result; nothing is thrown or shown. Thread-safe: each attempt has its own client.
bool DownloadFile(const std::string& remote, const std::string& localFile, bool relative);

// DownloadFile for a settings-format file (a play list, the catalogue, the update descriptor
// and its signature): one over kMaxIniFileBytes would be read as unreadable anyway, so its body
// is refused beyond that size, and the attempt has the deadline of that size (two minutes),
// so that a server dripping such a file holds up what comes after it no longer than that.
bool DownloadIniFile(const std::string& remote, const std::string& localFile, bool relative);

// The time one attempt may take in all for a body of at most `maxBodyBytes`: the whole body at
// 256 KiB/s (a slow but real line), and never less than two minutes. For the 256 MB cap that is
// 1024 s, about 17 minutes.
constexpr long DownloadDeadlineSeconds(std::size_t maxBodyBytes)
{
    const auto atSlowRate = static_cast<long>(maxBodyBytes / (256u << 10));
    return atSlowRate > 120 ? atSlowRate : 120;
}

// Limits of one attempt. A dead, stalled or dripping server must not hold a worker thread
// forever: the stall limit ends a silent transfer, the deadline one that trickles a few bytes a
// second.
struct DownloadLimits {
    long connectTimeoutSeconds = 15;
    long stallSeconds = 30;                    // fewer than 1 byte/s for this long ends the attempt
    std::size_t maxBodyBytes = 256u << 20;     // larger bodies are refused
    long totalSeconds = DownloadDeadlineSeconds(256u << 20);  // the whole attempt, connection included
};
DownloadLimits CurrentDownloadLimits();
void SetDownloadLimitsForTesting(const DownloadLimits& limits);

} // namespace palvina
