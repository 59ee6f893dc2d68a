#include "files/AtomicFile.h"

#include "files/Errors.h"
#include "files/FileOwner.h"

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cstdio>
#include <cstdint>
#include <cstdlib>
#include <fcntl.h>
#include <utility>
#include <vector>
#include <sys/stat.h>
#include <sys/uio.h>
#include <unistd.h>

namespace palvina {

namespace {

// Writing through a symbolic link replaces the file it points to, not the link.
std::string ResolveTarget(const std::string& path)
{
    char resolved[PATH_MAX];
    struct stat st {};
    if (lstat(path.c_str(), &st) == 0 && S_ISLNK(st.st_mode) && realpath(path.c_str(), resolved)) {
        return resolved;
    }
    return path;
}

// The process's file creation mask. Read from /proc: setting umask to read it would change it
// for every thread for a moment, and a file created meanwhile by another thread would be
// world-writable.
mode_t ProcessUmask()
{
    static const mode_t mask = [] {
        if (std::FILE* status = std::fopen("/proc/self/status", "re")) {
            char line[256];
            unsigned value = 0;
            bool found = false;
            while (!found && std::fgets(line, sizeof line, status) != nullptr) {
                found = std::sscanf(line, "Umask: %o", &value) == 1;
            }
            std::fclose(status);
            if (found) {
                return static_cast<mode_t>(value);
            }
        }
        const mode_t old = umask(022);
        umask(old);
        return old;
    }();
    return mask;
}

std::function<bool(const std::string&)>& CommitFault()
{
    static std::function<bool(const std::string&)> fault;
    return fault;
}

} // namespace

void SetCommitFaultForTesting(std::function<bool(const std::string& target)> fault)
{
    CommitFault() = std::move(fault);
}

AtomicFileWriter::AtomicFileWriter(const std::string& path)
    : path_(path), target_(ResolveTarget(path))
{
    mode_t mode = 0;
    struct stat st {};
    const bool replacing = stat(target_.c_str(), &st) == 0;
    if (replacing) {
        // A file without any write permission is read-only for everyone, root included.
        if (!S_ISREG(st.st_mode) || (st.st_mode & 0222) == 0 || access(target_.c_str(), W_OK) != 0) {
            throw FileWriteError(path_);
        }
        mode = st.st_mode & 07777;
    } else {
        mode = 0666 & ~ProcessUmask();
    }
    temp_ = target_ + ".XXXXXX";
    fd_ = mkstemp(temp_.data());
    if (fd_ < 0) {
        throw FileWriteError(path_);
    }
    // The owner first: changing it may clear the set-user-ID and set-group-ID bits.
    const bool owned = replacing ? KeepOwner(fd_, st) : TakeFolderOwner(fd_, target_);
    if (!owned || fchmod(fd_, mode) != 0) {
        fail();
    }
}

AtomicFileWriter::~AtomicFileWriter()
{
    if (fd_ >= 0) {
        ::close(fd_);
        ::unlink(temp_.c_str());
    }
}

void AtomicFileWriter::fail()
{
    ::close(fd_);
    fd_ = -1;
    ::unlink(temp_.c_str());
    throw FileWriteError(path_);
}

void AtomicFileWriter::write(const void* data, std::size_t size)
{
    if (fd_ < 0) {
        throw FileWriteError(path_);
    }
    const char* p = static_cast<const char*>(data);
    while (size > 0) {
        const ssize_t n = ::write(fd_, p, size);
        if (n < 0) {
            if (errno == EINTR) {
                continue;
            }
            fail();
        }
        p += n;
        size -= static_cast<std::size_t>(n);
    }
}

void AtomicFileWriter::write(const struct iovec* pieces, int count)
{
    if (fd_ < 0) {
        throw FileWriteError(path_);
    }
    std::vector<struct iovec> left(pieces, pieces + count);
    std::size_t first = 0;
    while (first < left.size()) {
        const int batch = static_cast<int>(std::min<std::size_t>(left.size() - first, IOV_MAX));
        const ssize_t n = ::writev(fd_, left.data() + first, batch);
        if (n < 0) {
            if (errno == EINTR) {
                continue;
            }
            fail();
        }
        // Skips what was written: whole pieces, then the start of a piece written in part.
        auto written = static_cast<std::size_t>(n);
        while (first < left.size() && written >= left[first].iov_len) {
            written -= left[first].iov_len;
            ++first;
        }
        if (written > 0) {
            left[first].iov_base = static_cast<char*>(left[first].iov_base) + written;
            left[first].iov_len -= written;
        }
    }
}

void AtomicFileWriter::commit(FileReplace how)
{
    if (fd_ < 0) {
        throw FileWriteError(path_);
    }
    if ((how == FileReplace::Flush && fdatasync(fd_) != 0) || (CommitFault() && CommitFault()(target_))) {
        fail();
    }
    const int fd = fd_;
    fd_ = -1;
    if (::close(fd) != 0) {
        ::unlink(temp_.c_str());
        throw FileWriteError(path_);
    }
    // After an exchange the temporary name holds the old content.
    if (how == FileReplace::Exchange
        && renameat2(AT_FDCWD, temp_.c_str(), AT_FDCWD, target_.c_str(), RENAME_EXCHANGE) == 0) {
        ::unlink(temp_.c_str());
        return;
    }
    // No file to exchange with yet, or a file system that cannot exchange: the rename.
    if (std::rename(temp_.c_str(), target_.c_str()) != 0) {
        ::unlink(temp_.c_str());
        throw FileWriteError(path_);
    }
}

void WriteFileAtomically(const std::string& path, std::string_view bytes, FileReplace how)
{
    AtomicFileWriter writer(path);
    writer.write(bytes);
    writer.commit(how);
}

bool ReadWholeFile(const std::string& path, std::string& bytes)
{
    return ReadWholeFile(path, bytes, std::string().max_size());
}

bool ReadWholeFile(const std::string& path, std::string& bytes, std::size_t maxBytes)
{
    FILE* f = std::fopen(path.c_str(), "rb");
    if (!f) {
        return false;
    }
    bytes.clear();
    // The size told up front refuses a large file at once; the count below also catches a
    // file that grows while it is read, or one (a pipe) whose size is not known.
    struct stat st {};
    bool ok = fstat(fileno(f), &st) == 0 && (!S_ISREG(st.st_mode) || static_cast<std::uintmax_t>(st.st_size) <= maxBytes);
    char buffer[65536];
    std::size_t n;
    while (ok && (n = std::fread(buffer, 1, sizeof buffer, f)) > 0) {
        ok = n <= maxBytes - bytes.size();
        if (ok) {
            bytes.append(buffer, n);
        }
    }
    ok = ok && !std::ferror(f);
    std::fclose(f);
    if (!ok) {
        bytes.clear();
    }
    return ok;
}

} // namespace palvina
