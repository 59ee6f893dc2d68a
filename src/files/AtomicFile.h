#pragma once

#include <cstddef>
#include <functional>
#include <string>
#include <string_view>

struct iovec;

namespace palvina {

// How AtomicFileWriter::commit() puts the new file in the old one's place. In every way a reader
// sees either the old or the new content, never a mix.
enum class FileReplace {
    // Renamed over the old file. ext4 allocates the new data's blocks before such a rename, so
    // a crash does not leave the file empty.
    Rename,
    // The data pushed to the disk first as well: the new content survives a power loss, at
    // several milliseconds a file.
    Flush,
    // For files made again whenever they are used (the composed wallpapers): exchanged with the
    // old file, whose name is then removed. This skips ext4's wait for the blocks (3 to 4 ms for
    // a screen-size picture); a power loss may leave the file empty until it is made again.
    // Where the file system cannot exchange, a rename.
    Exchange,
};

// Replaces a file so that a reader sees either the old or the new content, never a mix: the
// bytes go to a temporary file in the same folder and commit() renames it over the target.
// An existing file keeps its permissions, owner and group (FileOwner.h; a new one in another
// user's folder, written by root, gets the folder's owner); a symbolic link is written through. Every failure
// (missing folder, read-only file, full disk) throws FileWriteError ("Unable to write to
// <path>") and leaves the target as it was; a writer destroyed without commit() removes its
// temporary file.
class AtomicFileWriter {
public:
    explicit AtomicFileWriter(const std::string& path);
    ~AtomicFileWriter();
    AtomicFileWriter(const AtomicFileWriter&) = delete;
    AtomicFileWriter& operator=(const AtomicFileWriter&) = delete;

    void write(const void* data, std::size_t size);
    void write(std::string_view bytes) { write(bytes.data(), bytes.size()); }
    // Writes the pieces one after the other, in as few calls as the system allows.
    void write(const struct iovec* pieces, int count);
    void commit(FileReplace how = FileReplace::Rename);

private:
    void fail();

    std::string path_;
    std::string target_;
    std::string temp_;
    int fd_ = -1;
};

// Writes a whole file through AtomicFileWriter. Settings files are written key by key (an album
// save writes hundreds of keys), so they are not flushed.
void WriteFileAtomically(const std::string& path, std::string_view bytes, FileReplace how = FileReplace::Rename);

// For tests: `fault` is asked before each commit renames its file over `target` (the path with
// a symbolic link resolved); when it returns true the commit fails as a full disk would make it
// fail. An empty function ends the faults. Not for use while writers run on other threads.
void SetCommitFaultForTesting(std::function<bool(const std::string& target)> fault);

// Reads a whole file; returns false when it cannot be opened or read.
bool ReadWholeFile(const std::string& path, std::string& bytes);
// The same, and also false (without reading it all) when the file holds more than maxBytes.
bool ReadWholeFile(const std::string& path, std::string& bytes, std::size_t maxBytes);

} // namespace palvina
