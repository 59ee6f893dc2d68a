/*
 * Tests decoding a JPEG on a second thread. The rows handed to the sink, and whole compositions of
 * every channel class, must be byte for byte the same as the one-thread decode. The thread count
 * before and after shows that each extra thread has been joined. Other tests check that a damaged
 * picture, an exception from the sink, and a stop flag set on the calling thread each end the
 * decode thread with the same outcome as one thread would give. The last test covers a decode
 * started ahead and never taken.
 */
#include "compose/BmpFile.h"
#include "compose/ChannelComposer.h"
#include "compose/ComposeTestSetup.h"
#include "compose/DecodeStop.h"
#include "compose/DecodeThread.h"
#include "compose/JpegCodec.h"
#include "compose/JpegTestFiles.h"
#include "compose/PictureTestFolder.h"
#include "compose/Resampler.h"
#include "files/Errors.h"

#include <gtest/gtest.h>

#include <atomic>
#include <cstring>
#include <fstream>
#include <functional>
#include <ostream>
#include <string>
#include <vector>

namespace palvina {
namespace {

// Sets the two-thread decoding for one test and puts the machine's default back afterwards.
class TwoThreadSetting {
public:
    // It remembers the current setting before changing it, and the destructor puts the remembered
    // value back, so one test's choice does not leak into the next.
    explicit TwoThreadSetting(bool enabled) : saved_(TwoThreadDecoding()) { SetTwoThreadDecoding(enabled); }
    ~TwoThreadSetting() { SetTwoThreadDecoding(saved_); }
    TwoThreadSetting(const TwoThreadSetting&) = delete;
    TwoThreadSetting& operator=(const TwoThreadSetting&) = delete;

private:
    bool saved_;
};

// The number of threads of this process, from /proc/self/status.
int ThreadCount()
{
    // Linux only: the status file has a line "Threads:" followed by the count.
    std::ifstream status("/proc/self/status");
    std::string line;
    while (std::getline(status, line)) {
        if (line.rfind("Threads:", 0) == 0) {
            // substr(8) skips the 8 characters of "Threads:". std::stoi skips the whitespace after
            // them.
            return std::stoi(line.substr(8));
        }
    }
    // -1 when there is no Threads line or the file cannot be read.
    return -1;
}

// A noise picture (dense texture, like a photo's grain) encoded by libjpeg with the recipe.
std::vector<std::uint8_t> NoiseJpeg(test::TestJpegRecipe recipe)
{
    // One sample per component: 1 for grayscale, 4 for CMYK, 3 for everything else.
    const int components = recipe.input == JCS_GRAYSCALE ? 1 : recipe.input == JCS_CMYK ? 4 : 3;
    std::uint32_t state = 12345;
    // The quality is fixed at 90 whatever the recipe says, so every picture made here is encoded
    // the same way.
    recipe.quality = 90;
    return test::EncodeTestJpeg(recipe, [&](int x, int y, std::uint8_t* out) {
        for (int c = 0; c < components; ++c) {
            // A linear congruential step. `state >> 28` keeps its top 4 bits, adding 0..15 of
            // grain to each sample.
            state = state * 1664525u + 1013904223u;
            // Texture over a gradient, so that a row put in the wrong place shows.
            out[c] = static_cast<std::uint8_t>((x + 2 * y + 40 * c + static_cast<int>(state >> 28)) & 0xFF);
        }
    });
}

// ---------------------------------------------------------------------------------------------
// The rows themselves: every band boundary case against the one-thread decode.

struct RowsCase {
    std::string name;
    test::TestJpegRecipe recipe;
    // A decoder reduction must keep at least this width and height. 0 asks for no reduction.
    int minWidth;
    int minHeight;
};

// Lets gtest show the case's name, not its raw bytes, in failure messages.
void PrintTo(const RowsCase& c, std::ostream* os)
{
    *os << c.name;
}

class DecodeThreadRowsTest : public ::testing::TestWithParam<RowsCase> {};

TEST_P(DecodeThreadRowsTest, GivesTheSinkTheRowsOfTheOneThreadDecode)
{
    const RowsCase& c = GetParam();
    test::PictureTestFolder folder;
    const std::string path = folder.write("picture.jpg", NoiseJpeg(c.recipe));

    test::RecordingSink one;
    // The reference decode, on one thread, into its own sink.
    DecodeJpegFileRows(path, c.minWidth, c.minHeight, one);
    test::RecordingSink two;
    DecodeJpegFileRowsAlongside(path, c.minWidth, c.minHeight, two);

    // The two-thread decode must begin the sink exactly once, put no row out of place, and give as
    // many rows of the same size.
    ASSERT_EQ(two.begins, 1);
    EXPECT_EQ(two.misplacedRows, 0);
    ASSERT_EQ(two.rows, one.rows);
    ASSERT_EQ(two.picture.width(), one.picture.width());
    ASSERT_EQ(two.picture.height(), one.picture.height());
    for (int y = 0; y < one.picture.height(); ++y) {
        // The rows are compared over the whole stride, so padding bytes must match too.
        ASSERT_EQ(std::memcmp(two.picture.row(y), one.picture.row(y), one.picture.stride()), 0) << "row " << y;
    }
}

// By default the picture is an RGB input stored as YCbCr and encoded baseline, not progressive.
test::TestJpegRecipe Recipe(int width, int height, J_COLOR_SPACE input = JCS_RGB, J_COLOR_SPACE stored = JCS_YCbCr,
                            bool progressive = false)
{
    test::TestJpegRecipe recipe;
    recipe.width = width;
    recipe.height = height;
    recipe.input = input;
    recipe.stored = stored;
    recipe.progressive = progressive;
    return recipe;
}

// The name lambda turns each case's name into the gtest parameter name, so the names must be
// distinct identifiers.
INSTANTIATE_TEST_SUITE_P(
    Pictures, DecodeThreadRowsTest,
    ::testing::Values(
        // Fewer rows than a band, a whole number of bands, one row over, more bands than are in
        // flight at once (the ring wraps), reduced by the decoder.
        RowsCase{"FewerRowsThanABand", Recipe(40, 9), 0, 0},
        RowsCase{"WholeBands", Recipe(64, 96), 0, 0},
        RowsCase{"OneRowOverWholeBands", Recipe(64, 97), 0, 0},
        RowsCase{"ManyBands", Recipe(300, 421), 0, 0},
        RowsCase{"ReducedByHalf", Recipe(801, 603), 400, 300},
        RowsCase{"ReducedByAnEighth", Recipe(1603, 1207), 100, 100},
        RowsCase{"Progressive", Recipe(500, 333, JCS_RGB, JCS_YCbCr, true), 200, 150},
        RowsCase{"Grayscale", Recipe(301, 257, JCS_GRAYSCALE, JCS_GRAYSCALE), 0, 0},
        RowsCase{"Cmyk", Recipe(257, 301, JCS_CMYK, JCS_CMYK), 0, 0}),
    [](const auto& info) { return info.param.name; });

// ---------------------------------------------------------------------------------------------
// Whole compositions: every class and option gives the same bytes on one thread and on two.

struct CompositionCase {
    std::string name;
    int channelClass;
    int pictureWidth;
    int pictureHeight;
    AlbumOptions options;
    // The number by which TwoThreadDecodeCount must rise during the two-thread composition: 0 for
    // a picture that is not decoded on a second thread, 1 for the picture, 2 when a frame picture
    // is decoded too.
    int threadedDecodes;  // decodes of the picture (and of a frame) on a second thread
};

void PrintTo(const CompositionCase& c, std::ostream* os)
{
    *os << c.name;
}

class DecodeThreadCompositionTest : public test::ComposeTest,
                                    public ::testing::WithParamInterface<CompositionCase> {
protected:
    void SetUp() override
    {
        // Every composition fills a 320x180 screen, so pictures above that size are larger and
        // those below it are smaller.
        SetScreen(320, 180);
        // The mask pictures are written into the mask folder of the compose context.
        EncodeJpegFile(test::MakeNoise(400, 300, 7), ctx_.maskFolder + "mask1.jpg", 95);
        EncodeJpegFile(test::MakeNoise(350, 500, 8), ctx_.maskFolder + "mask2.jpg", 95);
        EncodeJpegFile(test::MakeNoise(800, 450, 9), File("frame.jpg"), 90);
    }

    Bitmap Compose(const CompositionCase& c, bool twoThreads)
    {
        // The setting holds only for this one composition, so the two calls in a test differ only
        // in the thread setting.
        const TwoThreadSetting setting(twoThreads);
        AlbumOptions options = c.options;
        if (!options.framePicture.empty()) {
            // The frame name in the case is relative to the test folder and becomes a full path
            // here; an empty name means no frame.
            options.framePicture = File(options.framePicture);
        }
        std::optional<Bitmap> canvas = ComposeChannelCanvas(c.channelClass, File("picture.jpg"), options, ctx_);
        if (!canvas) {
            ADD_FAILURE() << "no canvas";
            // An empty Bitmap after the failure is recorded, so the calling test's size comparison
            // fails too instead of crashing.
            return {};
        }
        return std::move(*canvas);
    }
};

TEST_P(DecodeThreadCompositionTest, TwoThreadsGiveTheOneThreadBytes)
{
    const CompositionCase& c = GetParam();
    const std::vector<std::uint8_t> jpeg = NoiseJpeg(Recipe(c.pictureWidth, c.pictureHeight));
    std::ofstream(File("picture.jpg"), std::ios::binary)
        .write(reinterpret_cast<const char*>(jpeg.data()), static_cast<std::streamsize>(jpeg.size()));

    const Bitmap one = Compose(c, false);
    // The counters are read only after the one-thread composition, so only the two-thread run is
    // counted.
    const int threadsBefore = ThreadCount();
    const std::uint64_t decodesBefore = TwoThreadDecodeCount();
    const Bitmap two = Compose(c, true);
    EXPECT_EQ(TwoThreadDecodeCount() - decodesBefore, static_cast<std::uint64_t>(c.threadedDecodes));
    // The same thread count afterwards means the decode threads have been joined, not left
    // running.
    EXPECT_EQ(ThreadCount(), threadsBefore);

    ASSERT_EQ(two.width(), one.width());
    ASSERT_EQ(two.height(), one.height());
    ASSERT_EQ(two.format(), one.format());
    for (int y = 0; y < one.height(); ++y) {
        ASSERT_EQ(std::memcmp(two.row(y), one.row(y), one.stride()), 0) << "row " << y;
    }
}

AlbumOptions Album(const std::string& kind, const std::string& mask, const std::string& frame = "")
{
    AlbumOptions options;
    options.backgroundKind = kind;
    options.solidColour = "clTeal";
    options.gradientStart = "clNavy";
    options.gradientEnd = "clBlack";
    options.bandDirection = "0";
    options.mask = mask;
    options.framePicture = frame;
    // isFrame is "1" only when a frame picture is named, and empty otherwise.
    options.isFrame = frame.empty() ? "" : "1";
    return options;
}

INSTANTIATE_TEST_SUITE_P(
    ClassesAndOptions, DecodeThreadCompositionTest,
    ::testing::Values(
        CompositionCase{"PictorialPageLarger", 0, 1001, 701, {}, 0},
        CompositionCase{"PictorialPageSmaller", 0, 200, 120, {}, 0},
        CompositionCase{"StretchedDown", 1, 1501, 999, {}, 1},
        CompositionCase{"StretchedDownTall", 1, 700, 1300, {}, 1},
        CompositionCase{"StretchedUp", 1, 200, 101, {}, 0},
        CompositionCase{"AlbumGradientLarger", 2, 1300, 901, Album("1", "0"), 1},
        CompositionCase{"AlbumSolidSmaller", 2, 210, 150, Album("0", "0"), 0},
        CompositionCase{"AlbumMaskedLarger", 2, 1300, 901, Album("1", "-1"), 1},
        // Shown at its own size, but blended: worth the second thread too.
        CompositionCase{"AlbumMaskedSmaller", 2, 250, 130, Album("0", "1"), 1},
        CompositionCase{"FramedLarger", 2, 1100, 1201, Album("0", "0", "frame.jpg"), 2},
        CompositionCase{"FramedMaskedLarger", 2, 1100, 1201, Album("0", "-1", "frame.jpg"), 2},
        CompositionCase{"CentredOrStretchedLarger", 3, 999, 777, {}, 1},
        CompositionCase{"CentredOrStretchedSmaller", 3, 300, 100, {}, 0}),
    [](const auto& info) { return info.param.name; });

// ---------------------------------------------------------------------------------------------
// Failures on either side end both threads.

class DecodeThreadFailureTest : public ::testing::Test {
protected:
    // Each test uses a 1200x900 picture, larger than the 320x180 output.
    void SetUp() override
    {
        path_ = folder_.write("picture.jpg", NoiseJpeg(Recipe(1200, 900)));
    }

    test::PictureTestFolder folder_;
    std::string path_;
    // This member is declared last, so two-thread decoding is turned on after the folder is made,
    // and the saved setting is put back when the test ends.
    TwoThreadSetting setting_{true};
};

TEST_F(DecodeThreadFailureTest, ADamagedPictureGivesTheOneThreadError)
{
    std::vector<std::uint8_t> bytes = NoiseJpeg(Recipe(1200, 900));
    // Cutting the file in half leaves the image data unfinished.
    bytes.resize(bytes.size() / 2);
    const std::string damaged = folder_.write("damaged.jpg", bytes);
    const int before = ThreadCount();
    std::string messages[2];
    int rows[2] = {0, 0};
    for (int twoThreads = 0; twoThreads < 2; ++twoThreads) {
        // The same damaged file is decoded once on one thread and once on two. The fixture's
        // setting_ restores the saved value when the test ends.
        SetTwoThreadDecoding(twoThreads == 1);
        try {
            StretchJpegRows(damaged, 320, 180, [&](int, const std::uint8_t*) { ++rows[twoThreads]; });
            ADD_FAILURE() << "decoded";
        } catch (const PictureError& e) {
            messages[twoThreads] = e.what();
        }
    }
    // The two-thread error must keep libjpeg's own text and be the same as the one-thread error.
    // The number of rows delivered before the failure must match too.
    EXPECT_NE(messages[1].find("premature end of data segment"), std::string::npos) << messages[1];
    EXPECT_EQ(messages[1], messages[0]);
    EXPECT_EQ(rows[1], rows[0]);
    EXPECT_EQ(ThreadCount(), before);
}

TEST_F(DecodeThreadFailureTest, TheSinksExceptionEndsTheDecodeThread)
{
    struct SinkFailed {};
    const int before = ThreadCount();
    int rows = 0;
    int during = -1;
    EXPECT_THROW(StretchJpegRows(path_, 320, 180,
                                 [&](int y, const std::uint8_t*) {
                                     if (y == 0) {
                                         // Taken on the first row: exactly one thread is added
                                         // while the decode runs.
                                         during = ThreadCount();
                                     }
                                     ++rows;
                                     if (y == 20) {
                                         throw SinkFailed{};
                                     }
                                 }),
                 SinkFailed);
    // Rows 0..20 reach the sink, which is 21 calls, and the exception at row 20 reaches the caller
    // unchanged.
    EXPECT_EQ(rows, 21);
    EXPECT_EQ(during, before + 1);
    EXPECT_EQ(ThreadCount(), before);
}

TEST_F(DecodeThreadFailureTest, TheCallingThreadsStopReachesTheDecodeThread)
{
    std::atomic<bool> stop{false};
    // Links the flag to this thread's decodes for as long as the scope lives.
    const DecodeStopScope scope(stop);
    const int before = ThreadCount();
    int rows = 0;
    // Stopped while the first rows are taken: the decoder, a band or two ahead, ends there.
    try {
        StretchJpegRows(path_, 320, 180, [&](int, const std::uint8_t*) {
            ++rows;
            // Setting the flag from the sink on the calling thread must stop the decoder running
            // on the other thread.
            stop = true;
        });
        ADD_FAILURE() << "decoded to the end";
    } catch (const PictureError& e) {
        EXPECT_NE(std::string(e.what()).find("stopped"), std::string::npos) << e.what();
    }
    // Fewer than all 180 output rows arrive, because the decode stopped before the end.
    EXPECT_LT(rows, 180);
    EXPECT_EQ(ThreadCount(), before);
}

// A decode started ahead of the work before it and never taken (the background's tile picture is
// missing) ends with that work's error, its thread joined; a later one of the same picture
// starts afresh.
TEST_F(DecodeThreadFailureTest, ADecodeStartedAheadAndNotTakenIsJoined)
{
    const int before = ThreadCount();
    const std::uint64_t decodesBefore = TwoThreadDecodeCount();
    ComposeContext ctx;
    ctx.screenSize = [] { return ScreenSize{320, 180}; };
    AlbumOptions tiled;
    // A tiled background whose tile file does not exist. The composition starts the picture's
    // decode ahead, then fails on the tile.
    tiled.backgroundKind = "2";
    tiled.tilePicture = folder_.file("missing-tile.jpg");
    tiled.mask = "0";
    EXPECT_THROW(ComposeChannelCanvas(2, path_, tiled, ctx), PictureError);
    // The count rose by 1, so a decode was started, yet after the exception the thread count is
    // back where it was.
    EXPECT_EQ(TwoThreadDecodeCount() - decodesBefore, 1u) << "no decode was started ahead";
    EXPECT_EQ(ThreadCount(), before);

    int rows = 0;
    {
        // The decode started ahead serves the first StretchJpegRows. The second one must start a
        // new decode, since that one is used up.
        const auto ahead = StartStretchJpegAhead(path_, 320, 180, RowCost::Cheap);
        StretchJpegRows(path_, 320, 180, [&](int, const std::uint8_t*) { ++rows; });
        StretchJpegRows(path_, 320, 180, [&](int, const std::uint8_t*) { ++rows; });
    }
    // Two full passes of 180 rows each.
    EXPECT_EQ(rows, 360);
    // The count rises by 3 from the start: one from the failed composition, one for the decode
    // started ahead, and one fresh decode for the second call.
    EXPECT_EQ(TwoThreadDecodeCount() - decodesBefore, 3u) << "the second call took the used decode again";
    EXPECT_EQ(ThreadCount(), before);
}

} // namespace
} // namespace palvina
