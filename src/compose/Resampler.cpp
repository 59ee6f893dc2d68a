/*
 * Stretches pictures in fixed point, row by row. For each axis, a table records which source
 * pixels make each destination pixel and their weights. Each arriving source row is stretched
 * across into 8.8 values. Down, a destination row is copied, interpolated from the two latest
 * rows, or built up in running weighted sums, and it is output once its last source row has
 * arrived. begin() must precede row(), which accepts exactly the announced number of rows.
 * SmoothStretch feeds a bitmap through a sink; the JPEG functions feed decoded rows through one,
 * decoding on a second thread when that pays.
 */
#include "compose/Resampler.h"

#include "compose/DecodeThread.h"
#include "compose/JpegCodec.h"
#include "files/Errors.h"

#include <algorithm>
#include <cstring>

namespace palvina {

namespace {

// Across, the three components of a pixel are summed at once in one 64-bit word, 21 bits each:
// with 13-bit weights a lane stays below 255 << 13 (plus rounding), under 1 << 21.
constexpr int kAcrossBits = 13;
constexpr int kLane = 21;
// After the shift by kAcrossShift a lane's 8.8 value fits in 16 bits (at most 65280), and the mask
// cuts off the next lane, which then starts 16 bits higher.
constexpr std::uint64_t kLaneMask = (std::uint64_t{1} << 16) - 1;
// Across sums become 8.8 values: 13 weight bits minus 5.
constexpr int kAcrossShift = kAcrossBits - 8;
// Adds 1 << 4, half of the 5 bits dropped, into each of the three lanes, so every component rounds
// to nearest in one addition.
constexpr std::uint64_t kAcrossRound = (std::uint64_t{1} << (kAcrossShift - 1)) * (1 + (std::uint64_t{1} << kLane)
                                                                                  + (std::uint64_t{1} << 2 * kLane));
// Down, 14-bit weights on 8.8 values: sums carry 22 fraction bits and stay below 1 << 30.
constexpr int kDownBits = 14;
constexpr int kDownShift = kDownBits + 8;
// Half of the 22 bits dropped, so the 8-bit result rounds to nearest.
constexpr std::uint32_t kDownRound = 1u << (kDownShift - 1);

// Row buffers hold whole blocks of values so that the fixed-length inner loops vectorise.
constexpr std::size_t kBlock = 16;

// Rounds up to whole blocks, e.g. 100 values take 7 blocks, and buffers are padded to 112.
std::size_t Blocks(std::size_t values)
{
    return (values + kBlock - 1) / kBlock;
}

// With one component per lane, a single multiplication by a weight scales all three at once, and
// the lane headroom keeps sums from spilling into the next lane.
std::uint64_t Pack(const std::uint8_t* bgr)
{
    return bgr[0] | static_cast<std::uint64_t>(bgr[1]) << kLane | static_cast<std::uint64_t>(bgr[2]) << 2 * kLane;
}

// One row across: `taps` packed source pixels per destination pixel.
template <int Taps>
void StretchAcross(const std::uint64_t* in, std::uint16_t* out, const int* start, const std::int32_t* w,
                   int width, int taps)
{
    // Taps of 0 means a count known only at run time; a fixed count lets the compiler unroll the
    // inner loop.
    const int n = Taps > 0 ? Taps : taps;
    for (int x = 0; x < width; ++x, w += n, out += 3) {
        // PlaceWeights clamps start[x] so that start[x] + n never passes the end of the source
        // row.
        const std::uint64_t* s = in + start[x];
        std::uint64_t sum = kAcrossRound;
        for (int k = 0; k < n; ++k) {
            sum += static_cast<std::uint64_t>(w[k]) * s[k];
        }
        out[0] = static_cast<std::uint16_t>((sum >> kAcrossShift) & kLaneMask);
        out[1] = static_cast<std::uint16_t>((sum >> (kAcrossShift + kLane)) & kLaneMask);
        out[2] = static_cast<std::uint16_t>((sum >> (kAcrossShift + 2 * kLane)) & kLaneMask);
    }
}

void AddWeighted(std::uint32_t* __restrict sum, const std::uint16_t* __restrict h, std::uint32_t w,
                 std::size_t blocks)
{
    for (std::size_t b = 0; b < blocks; ++b, sum += kBlock, h += kBlock) {
        for (std::size_t i = 0; i < kBlock; ++i) {
            sum[i] += w * h[i];
        }
    }
}

// The first source row of a destination row overwrites instead of adding, so a buffer reused from
// an earlier destination row needs no clearing.
void SetWeighted(std::uint32_t* __restrict sum, const std::uint16_t* __restrict h, std::uint32_t w,
                 std::size_t blocks)
{
    for (std::size_t b = 0; b < blocks; ++b, sum += kBlock, h += kBlock) {
        for (std::size_t i = 0; i < kBlock; ++i) {
            sum[i] = w * h[i];
        }
    }
}

void RoundSums(std::uint8_t* __restrict out, const std::uint32_t* __restrict sum, std::size_t blocks)
{
    for (std::size_t b = 0; b < blocks; ++b, sum += kBlock, out += kBlock) {
        for (std::size_t i = 0; i < kBlock; ++i) {
            // E.g. a sum of 128.0 in 8.8 (0x8000) times a full weight of 1 << 14 is 128 << 22, and
            // the shift gives 128.
            out[i] = static_cast<std::uint8_t>((sum[i] + kDownRound) >> kDownShift);
        }
    }
}

void RoundValues(std::uint8_t* __restrict out, const std::uint16_t* __restrict h, std::size_t blocks)
{
    for (std::size_t b = 0; b < blocks; ++b, h += kBlock, out += kBlock) {
        for (std::size_t i = 0; i < kBlock; ++i) {
            // 8.8 to 8 bits, rounded: 0x7F80 (127.5) becomes 128.
            out[i] = static_cast<std::uint8_t>((h[i] + 128u) >> 8);
        }
    }
}

void Interpolate(std::uint8_t* __restrict out, const std::uint16_t* __restrict a, const std::uint16_t* __restrict b,
                 std::uint32_t wa, std::uint32_t wb, std::size_t blocks)
{
    for (std::size_t k = 0; k < blocks; ++k, a += kBlock, b += kBlock, out += kBlock) {
        for (std::size_t i = 0; i < kBlock; ++i) {
            // wa + wb is 1 << 14 (FixedPointWeights), so the result stays within 0..255.
            out[i] = static_cast<std::uint8_t>((wa * a[i] + wb * b[i] + kDownRound) >> kDownShift);
        }
    }
}

// Copies `values` bytes of blue, green, red into a row of 3 or 4 bytes per pixel.
void StoreRow(std::uint8_t* out, int bytesPerPixel, const std::uint8_t* bgr, std::size_t values)
{
    if (bytesPerPixel == 3) {
        std::memcpy(out, bgr, values);
        return;
    }
    // For 32-bit rows the fourth byte of each pixel is set to 0.
    for (std::size_t i = 0; i < values; i += 3, out += 4) {
        out[0] = bgr[i];
        out[1] = bgr[i + 1];
        out[2] = bgr[i + 2];
        out[3] = 0;
    }
}

// The source pixels a destination pixel is made of: the indexes first, first + 1, ... with the
// weights parts[k] / total.
struct SourceShare {
    int first = 0;
    std::int64_t total = 0;
    std::vector<std::int64_t> parts;
};

// Enlarging: the two source pixels around the centre of destination pixel i, each weighted by
// its nearness; the edge pixel alone beyond the outer centres.
void EnlargingShare(int i, int sourceSize, int destSize, SourceShare& share)
{
    const std::int64_t src = sourceSize;
    const std::int64_t dst = destSize;
    // The centre of destination pixel i, in source pixels, is ((2i + 1) src - dst) / (2 dst).
    const std::int64_t centre = (2 * i + 1) * src - dst;
    share.first = 0;
    share.total = 2 * dst;
    // Before the first source centre only the edge pixel counts; in the example destination pixel
    // 0 takes source 0 alone.
    if (centre <= 0) {
        share.parts = {share.total};
    } else if (centre >= (src - 1) * share.total) {
        share.first = sourceSize - 1;
        share.parts = {share.total};
    } else {
        // In the example centre 2 gives first 0 and frac 2, so parts are {6, 2}: a weight of 0.75
        // on source 0 and 0.25 on source 1. Centre 10 reaches (src - 1) * total = 8 and takes
        // source 1 alone.
        share.first = static_cast<int>(centre / share.total);
        const std::int64_t frac = centre - share.first * share.total;
        share.parts = {share.total - frac, frac};
    }
}

// Shrinking: every source pixel that destination pixel i covers, weighted by the part covered.
void ShrinkingShare(int i, int sourceSize, int destSize, SourceShare& share)
{
    const std::int64_t src = sourceSize;
    const std::int64_t dst = destSize;
    // Destination pixel i covers source [i src, (i + 1) src) in units of 1 / dst pixel.
    const std::int64_t lo = i * src;
    const std::int64_t hi = lo + src;
    // E.g. src 5, dst 2: pixel 0 spans [0, 5) in units of 1/2, touching sources 0 to 2 with parts
    // {2, 2, 1} out of 5.
    share.first = static_cast<int>(lo / dst);
    const int lastCovered = static_cast<int>((hi - 1) / dst);
    share.total = src;
    share.parts.clear();
    for (int k = share.first; k <= lastCovered; ++k) {
        // Coverage is the overlap of [lo, hi) with source pixel k's [k dst, (k + 1) dst), so the
        // parts sum to src, the total.
        share.parts.push_back(std::min(hi, (k + 1) * dst) - std::max(lo, k * dst));
    }
}

// The share's weights in fixed point, summing to exactly `one`: the largest takes the rounding
// error.
void FixedPointWeights(const SourceShare& share, std::int32_t one, std::vector<std::int32_t>& weights)
{
    weights.resize(share.parts.size());
    std::int32_t sum = 0;
    std::size_t largest = 0;
    for (std::size_t k = 0; k < share.parts.size(); ++k) {
        weights[k] = static_cast<std::int32_t>((share.parts[k] * one + share.total / 2) / share.total);
        sum += weights[k];
        if (weights[k] > weights[largest]) {
            largest = k;
        }
    }
    // E.g. three equal parts with one = 8192 round to 2731 each, 8193 in all. The first is the
    // largest found first, so it drops to 2730.
    weights[largest] += one - sum;
}

} // namespace

StretchSink::Axis StretchSink::MakeAxis(int sourceSize, int destSize, int weightBits)
{
    const std::int32_t one = std::int32_t{1} << weightBits;
    // Equal sizes take the identity axis, which is later copied exactly and never weighted.
    if (sourceSize == destSize) {
        return IdentityAxis(destSize, one);
    }
    Axis axis = BlankAxis(sourceSize, destSize);
    SourceShare share;
    std::vector<std::int32_t> weights;
    for (int i = 0; i < destSize; ++i) {
        if (axis.enlarging) {
            EnlargingShare(i, sourceSize, destSize, share);
        } else {
            ShrinkingShare(i, sourceSize, destSize, share);
        }
        FixedPointWeights(share, one, weights);
        PlaceWeights(axis, i, share.first, weights, sourceSize);
    }
    return axis;
}

StretchSink::Axis StretchSink::IdentityAxis(int size, std::int32_t one)
{
    Axis axis;
    axis.start.resize(static_cast<std::size_t>(size));
    axis.first.resize(static_cast<std::size_t>(size));
    axis.last.resize(static_cast<std::size_t>(size));
    for (int i = 0; i < size; ++i) {
        axis.start[i] = axis.first[i] = axis.last[i] = i;
    }
    axis.weights.assign(static_cast<std::size_t>(size), one);
    return axis;
}

StretchSink::Axis StretchSink::BlankAxis(int sourceSize, int destSize)
{
    Axis axis;
    axis.start.resize(static_cast<std::size_t>(destSize));
    axis.first.resize(static_cast<std::size_t>(destSize));
    axis.last.resize(static_cast<std::size_t>(destSize));
    axis.identity = false;
    axis.enlarging = sourceSize < destSize;
    // Shrinking touches at most ceil(src / dst) + 1 source pixels, the extra one for a span that
    // starts partway into a pixel; e.g. 5 to 2 gives 4 taps.
    axis.taps = axis.enlarging ? 2 : (sourceSize + destSize - 1) / destSize + 1;
    // Capped for tiny sources: enlarging from a single pixel has one tap.
    axis.taps = std::min(axis.taps, sourceSize);
    axis.weights.assign(static_cast<std::size_t>(destSize) * axis.taps, 0);
    return axis;
}

void StretchSink::PlaceWeights(Axis& axis, int i, int first, const std::vector<std::int32_t>& weights,
                               int sourceSize)
{
    const int count = static_cast<int>(weights.size());
    int firstNonZero = first;
    int lastNonZero = first + count - 1;
    // Both scans stop because the weights sum to `one`, so they cannot all be zero.
    while (weights[firstNonZero - first] == 0) {
        ++firstNonZero;
    }
    while (weights[lastNonZero - first] == 0) {
        --lastNonZero;
    }
    // start is clamped so that all taps from start lie inside the source, and the weights shift
    // right to match, zero before them. E.g. shrinking 5 to 2, pixel 1 has first 2 but start 1, so
    // its weights sit from offset 1.
    const int start = std::min(first, sourceSize - axis.taps);
    axis.start[i] = start;
    axis.first[i] = firstNonZero;
    axis.last[i] = lastNonZero;
    std::int32_t* out = axis.weights.data() + static_cast<std::size_t>(i) * axis.taps;
    for (int k = 0; k < count; ++k) {
        out[first - start + k] = weights[k];
    }
}

// The output writes into the destination's rows by reference, converting to its 3 or 4 bytes per
// pixel.
StretchSink::StretchSink(Bitmap& destination)
    : StretchSink(destination.width(), destination.height(),
                  [&destination](int y, const std::uint8_t* bgr) {
                      StoreRow(destination.row(y), destination.bytesPerPixel(), bgr,
                               static_cast<std::size_t>(destination.width()) * 3);
                  })
{
}

StretchSink::StretchSink(int width, int height, RowOutput output, Components components)
    : destWidth_(width), destHeight_(height), output_(std::move(output)),
      components_(components == Components::BlueOnly ? 1 : 3)
{
    // A negative size gives an empty destination: rows are still counted, but nothing is output.
    if (width < 0 || height < 0) {
        destWidth_ = destHeight_ = 0;
    }
}

void StretchSink::begin(int width, int height)
{
    // The size check comes before any state changes, so a sink whose begin() threw stays unbegun
    // and row() throws.
    if (!IsAcceptablePictureSize(width, height)) {
        throw PictureError("Picture size " + std::to_string(width) + " x " + std::to_string(height)
                           + " is not supported");
    }
    began_ = true;
    sourceWidth_ = width;
    sourceHeight_ = height;
    sourceRow_ = 0;
    destRow_ = 0;
    // With an empty destination no axes or buffers are built; row() only counts.
    if (destWidth_ == 0 || destHeight_ == 0) {
        return;
    }
    across_ = MakeAxis(width, destWidth_, kAcrossBits);
    down_ = MakeAxis(height, destHeight_, kDownBits);
    values_ = static_cast<std::size_t>(destWidth_) * components_;
    const std::size_t padded = Blocks(values_) * kBlock;
    // The packed row is needed only for a three-component stretch across that is not a copy.
    packed_.assign(across_.identity || components_ == 1 ? 0 : static_cast<std::size_t>(width), 0);
    rows_[0].assign(padded, 0);
    // The second row buffer serves only enlarging down, and the sums serve only shrinking.
    rows_[1].assign(down_.enlarging ? padded : 0, 0);
    const bool summing = !down_.identity && !down_.enlarging;
    sums_[0].assign(summing ? padded : 0, 0);
    sums_[1].assign(summing ? padded : 0, 0);
    out_.assign(padded, 0);
}

void StretchSink::horizontal(const std::uint8_t* bgr, std::uint16_t* out)
{
    const int width = destWidth_;
    if (components_ == 1) {
        blueAcross(bgr, out);
        return;
    }
    if (across_.identity) {
        for (std::size_t i = 0; i < values_; ++i) {
            // A copy across still turns each byte into 8.8 by shifting it 8 bits, so the stages
            // down take one format.
            out[i] = static_cast<std::uint16_t>(bgr[i] << 8);
        }
        return;
    }
    std::uint64_t* packed = packed_.data();
    for (int x = 0; x < sourceWidth_; ++x) {
        packed[x] = Pack(bgr + static_cast<std::ptrdiff_t>(x) * 3);
    }
    const int* start = across_.start.data();
    const std::int32_t* w = across_.weights.data();
    // Common tap counts go to fixed-length instantiations; larger ones use the run-time loop.
    switch (across_.taps) {
    case 1: StretchAcross<1>(packed, out, start, w, width, 1); break;
    case 2: StretchAcross<2>(packed, out, start, w, width, 2); break;
    case 3: StretchAcross<3>(packed, out, start, w, width, 3); break;
    case 4: StretchAcross<4>(packed, out, start, w, width, 4); break;
    default: StretchAcross<0>(packed, out, start, w, width, across_.taps); break;
    }
}

void StretchSink::blueAcross(const std::uint8_t* bgr, std::uint16_t* out) const
{
    if (across_.identity) {
        for (int x = 0; x < destWidth_; ++x) {
            // The source rows keep 3 bytes per pixel, so blue is every third byte; the output has
            // one value per pixel.
            out[x] = static_cast<std::uint16_t>(bgr[3 * x] << 8);
        }
        return;
    }
    // The blue lane of StretchAcross on its own: the same weights, rounding and 8.8 result.
    constexpr std::uint32_t round = std::uint32_t{1} << (kAcrossShift - 1);
    const int taps = across_.taps;
    const std::int32_t* w = across_.weights.data();
    for (int x = 0; x < destWidth_; ++x, w += taps) {
        const std::uint8_t* s = bgr + static_cast<std::ptrdiff_t>(across_.start[x]) * 3;
        std::uint32_t sum = round;
        for (int k = 0; k < taps; ++k) {
            sum += static_cast<std::uint32_t>(w[k]) * s[3 * k];
        }
        // No mask is needed: the 32-bit sum holds the blue lane alone.
        out[x] = static_cast<std::uint16_t>(sum >> kAcrossShift);
    }
}

void StretchSink::row(const std::uint8_t* bgr)
{
    // Throws for a row before begin() or beyond the announced height.
    if (!began_ || sourceRow_ >= sourceHeight_) {
        throw PictureError("Picture rows do not match the announced size");
    }
    const int r = sourceRow_++;
    // The row is counted before the empty-destination return, so finished() still comes true.
    if (destWidth_ == 0 || destHeight_ == 0) {
        return;
    }
    const std::size_t blocks = Blocks(values_);

    if (down_.identity) {
        if (across_.identity && components_ == 3) {
            // 1:1 on both axes: the row is copied as it is.
            output_(r, bgr);
        } else {
            horizontal(bgr, rows_[0].data());
            RoundValues(out_.data(), rows_[0].data(), blocks);
            output_(r, out_.data());
        }
        destRow_ = r + 1;
        return;
    }

    if (down_.enlarging) {
        // A destination row needs the last one or two source rows, both still held.
        horizontal(bgr, rows_[r & 1].data());
        // E.g. src 2, dst 4: after source row 0 only destination row 0 is ready; after row 1, rows
        // 1 to 3 follow.
        for (; destRow_ < destHeight_ && down_.last[destRow_] <= r; ++destRow_) {
            const int start = down_.start[destRow_];
            const std::int32_t* w = down_.weights.data() + static_cast<std::size_t>(destRow_) * down_.taps;
            // A single non-zero weight, at start, needs only rounding.
            if (down_.taps == 1 || w[1] == 0) {
                RoundValues(out_.data(), rows_[start & 1].data(), blocks);
            } else {
                Interpolate(out_.data(), rows_[start & 1].data(), rows_[(start + 1) & 1].data(),
                            static_cast<std::uint32_t>(w[0]), static_cast<std::uint32_t>(w[1]), blocks);
            }
            output_(destRow_, out_.data());
        }
        return;
    }

    // Shrinking: a source row adds into the running sums of at most two destination rows.
    const std::uint16_t* h = rows_[0].data();
    horizontal(bgr, rows_[0].data());
    for (int j = destRow_; j < destHeight_ && down_.first[j] <= r; ++j) {
        if (r > down_.last[j]) {
            continue;
        }
        const auto weight = static_cast<std::uint32_t>(
            down_.weights[static_cast<std::size_t>(j) * down_.taps + (r - down_.start[j])]);
        // Row j's first source row starts its sum in buffer j & 1, overwriting row j - 2, whose
        // output has already gone out.
        if (r == down_.first[j]) {
            SetWeighted(sums_[j & 1].data(), h, weight, blocks);
        } else {
            AddWeighted(sums_[j & 1].data(), h, weight, blocks);
        }
    }
    // A destination row is output once its last contributing source row has been added.
    for (; destRow_ < destHeight_ && down_.last[destRow_] <= r; ++destRow_) {
        RoundSums(out_.data(), sums_[destRow_ & 1].data(), blocks);
        output_(destRow_, out_.data());
    }
}

void SmoothStretch(const Bitmap& source, Bitmap& destination)
{
    StretchSink sink(destination);
    sink.begin(source.width(), source.height());
    // 24-bit rows are already blue, green, red at 3 bytes per pixel and go in as they are.
    if (source.format() == PixelFormat::Bgr24) {
        for (int y = 0; y < source.height(); ++y) {
            sink.row(source.row(y));
        }
        return;
    }
    // 32-bit rows are repacked to 3 bytes per pixel, dropping the fourth byte.
    std::vector<std::uint8_t> packed(static_cast<std::size_t>(source.width()) * 3);
    for (int y = 0; y < source.height(); ++y) {
        const std::uint8_t* in = source.row(y);
        for (int x = 0; x < source.width(); ++x) {
            packed[3 * x] = in[4 * x];
            packed[3 * x + 1] = in[4 * x + 1];
            packed[3 * x + 2] = in[4 * x + 2];
        }
        sink.row(packed.data());
    }
}

namespace {

// True when the stretch and the output cost enough to be worth a thread of their own beside the
// decoder: the picture has more pixels than width x height, or as many when the output is costly.
// A header that cannot be read leaves the error to the decode.
bool WorthDecodeThread(const std::string& path, int width, int height, RowCost outputCost)
{
    if (!TwoThreadDecoding() || width <= 0 || height <= 0) {
        return false;
    }
    try {
        const PictureSize size = ReadJpegSize(path);
        const auto pixels = static_cast<std::int64_t>(size.width) * size.height;
        const auto destination = static_cast<std::int64_t>(width) * height;
        // E.g. 4000 x 3000 into 1920 x 1080 has more pixels and gets the thread; equal counts get
        // it only when the output is costly.
        return pixels > destination || (outputCost == RowCost::Costly && pixels == destination);
    } catch (const PictureError&) {
        return false;
    }
}

void DecodeInto(const std::string& path, int width, int height, StretchSink& sink, RowCost outputCost)
{
    if (WorthDecodeThread(path, width, height, outputCost)) {
        DecodeJpegFileRowsAlongside(path, width, height, sink);
    } else {
        DecodeJpegFileRows(path, width, height, sink);
    }
    // Throws when the decoder stopped without an error but before the sink received every
    // announced row.
    if (!sink.finished()) {
        throw PictureError("Unable to decode the whole picture " + path);
    }
}

} // namespace

void StretchJpegInto(const std::string& path, Bitmap& destination)
{
    StretchSink sink(destination);
    DecodeInto(path, destination.width(), destination.height(), sink, RowCost::Cheap);
}

void StretchJpegRows(const std::string& path, int width, int height, StretchSink::RowOutput output,
                     RowCost outputCost)
{
    StretchSink sink(width, height, std::move(output));
    DecodeInto(path, width, height, sink, outputCost);
}

std::unique_ptr<JpegDecodeAhead> StartStretchJpegAhead(const std::string& path, int width, int height,
                                                       RowCost outputCost)
{
    // This is the same test DecodeInto applies, so a decode starts ahead only when StretchJpegRows
    // would use a second thread.
    if (!WorthDecodeThread(path, width, height, outputCost)) {
        return nullptr;
    }
    return std::make_unique<JpegDecodeAhead>(path, width, height);
}

Bitmap LoadJpegStretched(const std::string& path, int width, int height)
{
    Bitmap result(width, height);
    StretchJpegInto(path, result);
    return result;
}

} // namespace palvina
