#pragma once

#include <cstdint>
#include <memory>
#include <string>

namespace palvina {

class AlongsideDecode;
class RowSink;

// Whether a large picture is decoded on a second thread while the calling thread stretches and
// places its rows. On by default when the process may run on more than one core; tests and
// benchmarks switch it to compare both ways (it is one setting for the whole process).
bool TwoThreadDecoding();
void SetTwoThreadDecoding(bool enabled);
// How many decodes have run on a second thread in this process, to see which way was taken.
std::uint64_t TwoThreadDecodeCount();

// DecodeJpegFileRows run on a second thread: the decoder fills a few bands of rows ahead while
// `sink` takes them on the calling thread, so the sink gets exactly the calls (begin, then every
// row in order) and the errors the one-thread call gives. The decode thread obeys the calling
// thread's DecodeStopScope. Whatever fails on either side (a damaged file, a stop, a throwing
// sink) ends both, and the thread is always joined before this returns or throws. When no thread
// can be started the picture is decoded on the calling thread.
void DecodeJpegFileRowsAlongside(const std::string& path, int minWidth, int minHeight, RowSink& sink);

// Starts DecodeJpegFileRowsAlongside's decode of `path` now, for a call with the same arguments
// later on this thread, which then takes the rows decoded meanwhile: what the caller does first
// (filling a background, reading a mask) overlaps the decode. Nothing when two-thread decoding
// is off. A decode not taken is abandoned and joined when this is destroyed. Objects of this
// class live on one thread, nested in scope.
class JpegDecodeAhead {
public:
    JpegDecodeAhead(const std::string& path, int minWidth, int minHeight);
    ~JpegDecodeAhead();
    JpegDecodeAhead(const JpegDecodeAhead&) = delete;
    JpegDecodeAhead& operator=(const JpegDecodeAhead&) = delete;

private:
    friend void DecodeJpegFileRowsAlongside(const std::string&, int, int, RowSink&);
    JpegDecodeAhead* previous_;
    std::unique_ptr<AlongsideDecode> decode_;
};

} // namespace palvina
