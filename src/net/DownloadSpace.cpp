/*
 * Keeps one process-wide download budget behind a single mutex. Set fixes the capacity and the
 * measured start total, and AddStored adds later measurements. Reserve takes room before a body
 * arrives, and Settle swaps that reservation for the bytes really written.
 */
#include "net/DownloadSpace.h"

#include <algorithm>
#include <mutex>

namespace palvina {

namespace {

std::mutex g_mutex;
std::uint64_t g_capacity = kDownloadSpaceBytes;
std::uint64_t g_used = 0;

} // namespace

void DownloadSpace::Set(std::uint64_t capacity, std::uint64_t alreadyStored)
{
    std::lock_guard<std::mutex> lock(g_mutex);
    g_capacity = capacity;
    g_used = alreadyStored;
}

void DownloadSpace::AddStored(std::uint64_t bytes)
{
    std::lock_guard<std::mutex> lock(g_mutex);
    g_used += bytes;
}

std::uint64_t DownloadSpace::Reserve(std::uint64_t wanted, std::uint64_t replacedBytes)
{
    std::lock_guard<std::mutex> lock(g_mutex);
    // The file being replaced is counted in what is used and frees its room once replaced.
    const std::uint64_t free = g_capacity > g_used ? g_capacity - g_used : 0;
    // The replaced file's bytes count as free for this body. Example: capacity 100, used 90,
    // wanted 50, replacing a 20-byte file: free is 10, so granted is min(50, 30) = 30 and used
    // becomes 120.
    const std::uint64_t granted = std::min(wanted, free + replacedBytes);
    g_used += granted;
    return granted;
}

void DownloadSpace::Settle(std::uint64_t granted, std::uint64_t replacedBytes, bool replaced, std::uint64_t written)
{
    std::lock_guard<std::mutex> lock(g_mutex);
    // Each subtraction is clamped to g_used, so a mismatched Set in between cannot wrap the
    // unsigned total below zero.
    g_used -= std::min(g_used, granted);
    if (replaced) {
        g_used -= std::min(g_used, replacedBytes);
        g_used += written;
    }
}

std::uint64_t DownloadSpace::Used()
{
    std::lock_guard<std::mutex> lock(g_mutex);
    return g_used;
}

} // namespace palvina
