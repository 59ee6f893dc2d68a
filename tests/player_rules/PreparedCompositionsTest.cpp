/*
 * Tests ahead-of-time composition. CompositionPreparer composes canvases on a worker for
 * CompositionKeys built from class, picture, play list and screen size, and the hook from
 * MakePreparedComposeHook takes a matching canvas or composes on the step's own thread. The tests
 * check that a prepared canvas gives the same file bytes as composing now, and that any change
 * after preparing makes the step compose anew. They also check that the preparer keeps at most two
 * wanted canvases, frees the rest on a new wanted list or clear, and that stop and clear end a
 * running decode. Further tests check that steps never wait for the worker, that screen size and
 * random source are used only on the step's thread, and which pictures Upcoming names.
 */
#include "NoisePicture.h"
#include "RulesFolder.h"
#include "compose/Bitmap.h"
#include "compose/BmpFile.h"
#include "compose/ChannelComposer.h"
#include "compose/ComposeContext.h"
#include "compose/DecodeStop.h"
#include "compose/JpegCodec.h"
#include "files/Errors.h"
#include "files/IniFile.h"
#include "player/rules/PlaySequencer.h"
#include "player/rules/PlayerPaths.h"
#include "player/rules/PreparedCompositions.h"

#include <gtest/gtest.h>

#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <filesystem>
#include <mutex>
#include <ostream>
#include <random>
#include <set>
#include <string>
#include <thread>
#include <vector>

namespace palvina::test {
namespace {

// The frame picture in SetUp is made at this size.
constexpr ScreenSize kScreen{64, 48};

// A channel picture composed ahead and by the play step: the picture, its size and the album
// options (section/key/value triples written to the play list).
struct PreparedCase {
    const char* name;
    int channelClass;
    const char* picture;
    int width;
    int height;
    // Each inner vector holds section, key and value; a value starting with @ is replaced by the
    // program-folder path of the rest.
    std::vector<std::vector<std::string>> options;
};

std::ostream& operator<<(std::ostream& out, const PreparedCase& c)
{
    return out << c.name;
}

template <typename Base = ::testing::Test>
class PreparedFolder : public RulesFolder<Base> {
protected:
    void SetUp() override
    {
        RulesFolder<Base>::SetUp();
        std::filesystem::create_directories(this->appPath("Images/Mask/"));
        std::filesystem::create_directories(this->appPath("chan/"));
        // Fixed seeds make the mask, frame and tile the same on every run; the tile's 13 x 11 size
        // divides neither 64 nor 48.
        WriteNoisePicture(this->appPath("Images/Mask/m.jpg"), 40, 30, 99);
        WriteNoisePicture(this->appPath("frame.jpg"), 64, 48, 7);
        WriteNoisePicture(this->appPath("tile.jpg"), 13, 11, 8);
        // An empty play list with no album options; the cases add their options to it.
        WriteBytes(playList(), "[PlayList]\r\nCount=0\r\n");
    }

    std::string playList() const { return this->appPath("chan/config.dll"); }

    ComposeContext context(ScreenSize screen = kScreen) const
    {
        ComposeContext ctx;
        ctx.screenSize = [screen] { return screen; };
        ctx.maskFolder = this->appPath("Images/Mask/");
        return ctx;
    }

    // Prepares the composition of `picture` and waits until the worker is done with it.
    CompositionKey prepareNow(CompositionPreparer& preparer, int channelClass, const std::string& picture,
                              ScreenSize screen = kScreen)
    {
        // The screen size is passed in and becomes part of the key.
        const CompositionKey key = MakeCompositionKey(channelClass, picture, playList(), screen);
        preparer.prepare({key});
        // Waiting for the worker makes preparedCount reflect the finished job.
        preparer.waitUntilIdle();
        return key;
    }
};

class PreparedCanvasTest : public PreparedFolder<::testing::TestWithParam<PreparedCase>> {};

// The wallpaper written from a prepared canvas is the very file the composers write.
TEST_P(PreparedCanvasTest, HitWritesTheSameFileAsComposingNow)
{
    const PreparedCase& c = GetParam();
    for (const auto& option : c.options) {
        // For example "@tile.jpg" becomes appPath("tile.jpg"), so options can name files in the
        // test folder.
        const std::string value = option[2].starts_with("@") ? appPath(option[2].substr(1)) : option[2];
        WriteIniValue(option[0], option[1], value, playList());
    }
    const std::string picture = appPath(std::string("chan/") + c.picture);
    WriteNoisePicture(picture, c.width, c.height, 1);

    auto preparer = std::make_shared<CompositionPreparer>(appPath("Images/Mask/"));
    prepareNow(*preparer, c.channelClass, picture);
    ASSERT_EQ(preparer->preparedCount(), 1u);

    const auto compose = MakePreparedComposeHook(context(), preparer);
    compose(c.channelClass, picture, playList(), appPath("prepared.bmp"));
    // take inside the hook consumes the canvas, so the count drops to 0 only if the prepared
    // canvas was used.
    EXPECT_EQ(preparer->preparedCount(), 0u) << "the prepared canvas was not used";
    ASSERT_TRUE(ComposeChannelPicture(c.channelClass, picture, playList(), appPath("now.bmp"), context()));

    const std::string prepared = ReadBytes(appPath("prepared.bmp"));
    EXPECT_FALSE(prepared.empty());
    // Compares the two BMP files byte for byte; EXPECT_TRUE over == keeps a mismatch from printing
    // both whole files.
    EXPECT_TRUE(prepared == ReadBytes(appPath("now.bmp")));
}

// Covers every class and each album background (solid colour, gradient, tiles, frame), with
// pictures smaller than, equal to and larger than the 64 x 48 screen, plus a BMP source.
INSTANTIATE_TEST_SUITE_P(
    Classes, PreparedCanvasTest,
    ::testing::Values(
        PreparedCase{"PageSmallerThanScreen", 0, "p.jpg", 40, 30, {}},
        PreparedCase{"PageOfScreenSize", 0, "p.jpg", 64, 48, {}},
        PreparedCase{"WallpaperStretchedDown", 1, "w.jpg", 150, 90, {}},
        PreparedCase{"WallpaperStretchedUp", 1, "w.jpg", 20, 30, {}},
        PreparedCase{"WallpaperNamedAdIsAPage", 1, "x_AD_y.jpg", 30, 20, {}},
        PreparedCase{"AlbumOnSolidColour", 2, "a.jpg", 100, 60,
                     {{"BlkOption", "nRadioTag", "0"}, {"BlkOption", "ColorSoild", "clTeal"}, {"PicSet", "CheckMask", "0"}}},
        PreparedCase{"AlbumOnGradient", 2, "a.jpg", 30, 70,
                     {{"BlkOption", "nRadioTag", "1"},
                      {"BlkOption", "ColorFrom", "clNavy"},
                      {"BlkOption", "ColorTo", "clYellow"},
                      {"BlkOption", "ComGradient", "1"},
                      {"PicSet", "CheckMask", "False"}}},
        PreparedCase{"AlbumOnTiles", 2, "a.jpg", 50, 50,
                     {{"BlkOption", "nRadioTag", "2"}, {"BlkOption", "EdtPic", "@tile.jpg"}, {"PicSet", "CheckMask", "0"}}},
        PreparedCase{"AlbumBmpPicture", 2, "a.bmp", 90, 20,
                     {{"BlkOption", "nRadioTag", "0"}, {"BlkOption", "ColorSoild", "clRed"}, {"PicSet", "CheckMask", "0"}}},
        PreparedCase{"AlbumFramed", 2, "a.jpg", 80, 60,
                     {{"PicSet", "IsFrame", "1"}, {"PicSet", "sIfrmaeImgFile", "@frame.jpg"}, {"PicSet", "CheckMask", "0"}}},
        PreparedCase{"SharedCentred", 3, "s.jpg", 30, 20, {}},
        PreparedCase{"SharedStretched", 3, "s.jpg", 200, 100, {}}),
    [](const ::testing::TestParamInfo<PreparedCase>& info) { return std::string(info.param.name); });

// What changes between preparing and the step; the step must compose anew.
enum class Change { PictureRewritten, ScreenResized, ColourChanged, TileRewritten, MaskSwitchedOn };

struct StaleCase {
    const char* name;
    Change change;
};

std::ostream& operator<<(std::ostream& out, const StaleCase& c)
{
    return out << c.name;
}

class StaleKeyTest : public PreparedFolder<::testing::TestWithParam<StaleCase>> {};

TEST_P(StaleKeyTest, ComposesAnewWhenTheKeyNoLongerMatches)
{
    const StaleCase& c = GetParam();
    // nRadioTag 2 selects the tiles only in the TileRewritten case, where rewriting tile.jpg must
    // show; the other cases use the solid colour.
    WriteIniValue("BlkOption", "nRadioTag", c.change == Change::TileRewritten ? "2" : "0", playList());
    WriteIniValue("BlkOption", "ColorSoild", "clGreen", playList());
    WriteIniValue("BlkOption", "EdtPic", appPath("tile.jpg"), playList());
    WriteIniValue("PicSet", "CheckMask", "0", playList());
    const std::string picture = appPath("chan/a.jpg");
    WriteNoisePicture(picture, 40, 20, 1);

    auto preparer = std::make_shared<CompositionPreparer>(appPath("Images/Mask/"));
    prepareNow(*preparer, 2, picture);
    ASSERT_EQ(preparer->preparedCount(), 1u);
    // The canvas as prepared, from the options and screen before the change, to compare the step's
    // output against.
    const std::optional<Bitmap> stale = ComposeChannelCanvas(2, picture, ReadAlbumOptions(playList()), context());

    ScreenSize screen = kScreen;
    switch (c.change) {
    case Change::PictureRewritten:
        // Same size with a new seed, so only the content changes.
        WriteNoisePicture(picture, 40, 20, 2);
        break;
    case Change::ScreenResized:
        screen = ScreenSize{80, 40};
        break;
    case Change::ColourChanged:
        WriteIniValue("BlkOption", "ColorSoild", "clBlue", playList());
        break;
    case Change::TileRewritten:
        WriteNoisePicture(appPath("tile.jpg"), 9, 9, 3);
        break;
    case Change::MaskSwitchedOn:
        // -1 switches the mask on, as in the other masked tests.
        WriteIniValue("PicSet", "CheckMask", "-1", playList());
        break;
    }

    // The hook gets the changed screen through its context, while the prepared canvas stays in the
    // preparer under its old key.
    MakePreparedComposeHook(context(screen), preparer)(2, picture, playList(), appPath("step.bmp"));
    const std::string step = ReadBytes(appPath("step.bmp"));
    WriteBmpFile(*stale, appPath("stale.bmp"));
    EXPECT_FALSE(step == ReadBytes(appPath("stale.bmp"))) << "the stale canvas was shown";
    if (c.change != Change::MaskSwitchedOn) {  // a mask is drawn at random each time
        // Without a mask the output does not vary between runs, so the step must equal a
        // composition made now.
        ASSERT_TRUE(ComposeChannelPicture(2, picture, playList(), appPath("now.bmp"), context(screen)));
        EXPECT_TRUE(step == ReadBytes(appPath("now.bmp")));
    }
}

INSTANTIATE_TEST_SUITE_P(Changes, StaleKeyTest,
                         ::testing::Values(StaleCase{"PictureRewritten", Change::PictureRewritten},
                                           StaleCase{"ScreenResized", Change::ScreenResized},
                                           StaleCase{"ColourChanged", Change::ColourChanged},
                                           StaleCase{"TileRewritten", Change::TileRewritten},
                                           StaleCase{"MaskSwitchedOn", Change::MaskSwitchedOn}),
                         [](const ::testing::TestParamInfo<StaleCase>& info) { return std::string(info.param.name); });

class PreparerTest : public PreparedFolder<> {};

TEST_F(PreparerTest, KeepsOnlyWhatIsWantedAndAtMostTwo)
{
    std::vector<CompositionKey> keys;
    for (int n = 0; n < 3; ++n) {
        const std::string picture = appPath("chan/p" + std::to_string(n) + ".jpg");
        WriteNoisePicture(picture, 30, 20, static_cast<unsigned>(n));
        keys.push_back(MakeCompositionKey(3, picture, playList(), kScreen));
    }
    CompositionPreparer preparer(appPath("Images/Mask/"));
    // Three wanted keys; the worker keeps only the first two.
    preparer.prepare(keys);
    preparer.waitUntilIdle();
    EXPECT_EQ(preparer.preparedCount(), 2u);
    EXPECT_FALSE(preparer.take(keys[2]).has_value());

    // A new wanted list frees what is not on it; a channel switch frees everything.
    preparer.prepare({keys[1]});
    preparer.waitUntilIdle();
    EXPECT_EQ(preparer.preparedCount(), 1u);
    // keys[0] was not on the new list and has been freed.
    EXPECT_FALSE(preparer.take(keys[0]).has_value());
    preparer.clear();
    EXPECT_EQ(preparer.preparedCount(), 0u);
    EXPECT_FALSE(preparer.take(keys[1]).has_value());
}

TEST_F(PreparerTest, LeavesMaskedAlbumsAndOversizedPagesToTheStep)
{
    // -1 turns the mask on for the album.
    WriteIniValue("PicSet", "CheckMask", "-1", playList());
    const std::string album = appPath("chan/a.jpg");
    const std::string page = appPath("chan/big.jpg");
    WriteNoisePicture(album, 30, 20, 1);
    // The 128 x 96 page is larger than the 64 x 48 screen.
    WriteNoisePicture(page, 128, 96, 2);

    CompositionPreparer preparer(appPath("Images/Mask/"));
    preparer.prepare({MakeCompositionKey(2, album, playList(), kScreen), MakeCompositionKey(0, page, playList(), kScreen)});
    preparer.waitUntilIdle();
    EXPECT_EQ(preparer.preparedCount(), 0u);
    // The masked album is refused by the key check alone; the oversized page passes that check and
    // is left out only when the worker tries it.
    EXPECT_FALSE(CanPrepareAhead(MakeCompositionKey(2, album, playList(), kScreen)));
    EXPECT_TRUE(CanPrepareAhead(MakeCompositionKey(0, page, playList(), kScreen)));
}

// A composer that runs until its decodes are told to stop, as a long decode does.
struct BlockingComposer {
    std::mutex mutex;
    std::condition_variable changed;
    bool started = false;
    bool endedByStop = false;

    // Sets started under the lock, then polls DecodeStopRequested until the preparer stops its
    // decodes. The 60 s limit keeps a broken stop from hanging the test, and endedByStop tells the
    // two endings apart.
    CompositionPreparer::Composer composer()
    {
        return [this](const CompositionKey&) -> std::optional<Bitmap> {
            {
                std::lock_guard lock(mutex);
                started = true;
            }
            changed.notify_all();
            const auto giveUp = std::chrono::steady_clock::now() + std::chrono::seconds(60);
            while (!DecodeStopRequested() && std::chrono::steady_clock::now() < giveUp) {
                std::this_thread::yield();
            }
            std::lock_guard lock(mutex);
            endedByStop = DecodeStopRequested();
            // Any bitmap will do; what matters is whether the preparer keeps it.
            return Bitmap(4, 4);
        };
    }

    // False if the worker did not call the composer within 30 s.
    bool waitUntilStarted()
    {
        std::unique_lock lock(mutex);
        return changed.wait_for(lock, std::chrono::seconds(30), [this] { return started; });
    }
};

TEST_F(PreparerTest, StopEndsTheJobInProgressAndPreparesNothingMore)
{
    const std::string picture = appPath("chan/p.jpg");
    WriteNoisePicture(picture, 30, 20, 1);
    const CompositionKey key = MakeCompositionKey(1, picture, playList(), kScreen);
    BlockingComposer blocking;
    CompositionPreparer preparer(appPath("Images/Mask/"), blocking.composer());
    preparer.prepare({key});
    ASSERT_TRUE(blocking.waitUntilStarted());

    preparer.stop();  // returns once the worker has ended and been joined

    EXPECT_TRUE(blocking.endedByStop);
    EXPECT_FALSE(preparer.take(key).has_value());
    // Reset after the worker has been joined; a prepare after stop must not call the composer
    // again.
    blocking.started = false;
    preparer.prepare({key});
    EXPECT_FALSE(blocking.started);
    EXPECT_EQ(preparer.preparedCount(), 0u);
}

TEST_F(PreparerTest, JobNoLongerWantedIsAbandoned)
{
    const std::string first = appPath("chan/p.jpg");
    const std::string second = appPath("chan/q.jpg");
    WriteNoisePicture(first, 30, 20, 1);
    WriteNoisePicture(second, 30, 20, 2);
    BlockingComposer blocking;
    CompositionPreparer preparer(appPath("Images/Mask/"), blocking.composer());
    preparer.prepare({MakeCompositionKey(1, first, playList(), kScreen)});
    ASSERT_TRUE(blocking.waitUntilStarted());

    // Clearing the wanted list while the composer runs must stop its decode.
    preparer.clear();
    preparer.waitUntilIdle();

    EXPECT_TRUE(blocking.endedByStop);
    EXPECT_EQ(preparer.preparedCount(), 0u);
}

// A composer held on a latch, as a low-priority worker is that the scheduler holds back on a busy
// machine. It gives up after 20 s, so that a preparer that waits for it fails instead of hanging.
struct LatchedComposer {
    std::mutex mutex;
    std::condition_variable changed;
    bool open = false;
    std::size_t calls = 0;
    bool returned = false;

    CompositionPreparer::Composer composer()
    {
        // Counts the call, then blocks until open. wait_for releases the mutex while it waits, so
        // release and hasReturned can still take it.
        return [this](const CompositionKey&) -> std::optional<Bitmap> {
            std::unique_lock lock(mutex);
            ++calls;
            changed.notify_all();
            changed.wait_for(lock, std::chrono::seconds(20), [this] { return open; });
            returned = true;
            return Bitmap(4, 4);  // no composition: a step that used it would show it
        };
    }

    bool waitUntilCalled()
    {
        std::unique_lock lock(mutex);
        return changed.wait_for(lock, std::chrono::seconds(30), [this] { return calls > 0; });
    }

    void release()
    {
        {
            std::lock_guard lock(mutex);
            open = true;
        }
        changed.notify_all();
    }

    bool hasReturned()
    {
        std::lock_guard lock(mutex);
        return returned;
    }
};

TEST_F(PreparerTest, StepsComposeThemselvesInsteadOfWaitingForTheWorker)
{
    const std::string first = appPath("chan/a.jpg");
    const std::string second = appPath("chan/b.jpg");
    WriteNoisePicture(first, 90, 60, 1);
    WriteNoisePicture(second, 90, 60, 2);
    const CompositionKey inProgress = MakeCompositionKey(1, first, playList(), kScreen);
    LatchedComposer latched;
    auto preparer = std::make_shared<CompositionPreparer>(appPath("Images/Mask/"), latched.composer());
    // The worker takes the first key and blocks on the latch; the second key stays unstarted.
    preparer->prepare({inProgress, MakeCompositionKey(1, second, playList(), kScreen)});
    ASSERT_TRUE(latched.waitUntilCalled());

    // The step to the picture the worker has not started composes it while the worker is held.
    MakePreparedComposeHook(context(), preparer)(1, second, playList(), appPath("step.bmp"));
    EXPECT_FALSE(latched.hasReturned()) << "the step waited for the worker";
    ASSERT_TRUE(ComposeChannelPicture(1, second, playList(), appPath("now.bmp"), context()));
    // The step's own composition must match one made now.
    EXPECT_TRUE(ReadBytes(appPath("step.bmp")) == ReadBytes(appPath("now.bmp")));

    // The picture being made is not waited for either, and what the worker makes of it is dropped.
    EXPECT_FALSE(preparer->take(inProgress).has_value());
    EXPECT_FALSE(latched.hasReturned()) << "take waited for the worker";
    // Releasing lets the worker finish the first key; its 4 x 4 result must be dropped because
    // take already gave that key up.
    latched.release();
    preparer->waitUntilIdle();
    EXPECT_TRUE(latched.hasReturned());
    EXPECT_EQ(preparer->preparedCount(), 0u);
    EXPECT_FALSE(preparer->take(inProgress).has_value());
    EXPECT_EQ(latched.calls, 1u) << "the picture the step composed was made again";
}

TEST(DecodeStopTest, DecodeOnAStoppedThreadEndsWithPictureError)
{
    TempFolder folder;
    const std::string picture = folder.file("p.jpg");
    WriteNoisePicture(picture, 64, 64, 1);
    // The scope ties this thread's decodes to the flag; setting the flag makes the next decode end
    // with PictureError.
    std::atomic<bool> stop{false};
    {
        const DecodeStopScope scope(stop);
        EXPECT_EQ(DecodeJpegFile(picture).width(), 64);
        stop = true;
        EXPECT_THROW(DecodeJpegFile(picture), PictureError);
    }
    // Outside the scope the thread decodes again.
    EXPECT_EQ(DecodeJpegFile(picture).width(), 64);
}

// The steps of a channel with the prepared compose hook, preparing after each step as the player
// does: the UI-bound parts of the compose context (screen size, random source) are only ever
// used on the step's thread, and every step shows what composing it then would show.
TEST_F(PreparerTest, StepsWithPreparingUseTheUiPartsOnlyOnTheirOwnThread)
{
    // An album channel of four entries with a solid background and the mask off, so every entry
    // can be prepared.
    const std::string folder = appPath("Images/MyPhoto/1/");
    std::filesystem::create_directories(folder);
    const std::string list = folder + "config.dll";
    WriteBytes(list, "[PlayList]\r\nCount=4\r\nF0_Img=a.jpg\r\nF1_Img=b.jpg\r\nF2_Img=c.jpg\r\nF3_Img=d.jpg\r\n"
                     "[BlkOption]\r\nnRadioTag=0\r\nColorSoild=clMaroon\r\n[PicSet]\r\nCheckMask=0\r\n");
    for (const char* name : {"a", "b", "c", "d"}) {
        // Seeds from the first letter keep the four pictures distinct.
        WriteNoisePicture(folder + name + ".jpg", 50, 30, static_cast<unsigned>(name[0]));
    }
    SelectInSettings(2, 1, folder);

    const std::thread::id stepThread = std::this_thread::get_id();
    std::mutex seenMutex;
    std::set<std::thread::id> seen;
    // Records the calling thread each time a UI-bound part is used; the mutex covers calls from
    // other threads.
    const auto note = [&] {
        std::lock_guard lock(seenMutex);
        seen.insert(std::this_thread::get_id());
    };
    RandomSource random([&] {
        note();
        return 5u;
    });
    ComposeContext ctx = context();
    // The screen size is wrapped like the random source, so both report their caller.
    ctx.screenSize = [&] {
        note();
        return kScreen;
    };
    ctx.random = &random;

    auto preparer = std::make_shared<CompositionPreparer>(ctx.maskFolder);
    PlaySequencerHooks hooks;
    hooks.setPositionLabel = [](const std::string&) {};
    hooks.compose = MakePreparedComposeHook(ctx, preparer);
    std::vector<std::string> shown;
    hooks.applyWallpaper = [&](const std::string& path) { shown.push_back(ReadBytes(path)); };
    hooks.drawRandom = [](int) { return 0; };
    PlaySequencer player(std::move(hooks), MakeCataloguePath(), MakeAlbumIndexPath());
    player.PlayIndex = -1;

    // Starting from -1: Next shows a, Next shows b, Previous shows a, and Timer shows b. Each of
    // the last three was named by Upcoming after the step before and prepared.
    const StepDirection steps[] = {StepDirection::Next, StepDirection::Next, StepDirection::Previous,
                                   StepDirection::Timer};
    int used = 0;
    for (const StepDirection direction : steps) {
        const std::size_t before = preparer->preparedCount();
        player.ShowPicture(direction);
        // A drop in preparedCount across the step means the hook took a prepared canvas.
        used += preparer->preparedCount() < before ? 1 : 0;
        // A composition made now with a fresh context must match the wallpaper that was applied.
        ASSERT_TRUE(ComposeChannelPicture(2, player.CurrentPicturePath, list, appPath("now.bmp"), context()));
        EXPECT_TRUE(shown.back() == ReadBytes(appPath("now.bmp")));
        const UpcomingPictures upcoming = player.Upcoming();
        std::vector<CompositionKey> wanted;
        for (const std::string& picture : upcoming.pictures) {
            // ctx.screenSize is called here on the step's thread, so the key carries the size to
            // the worker.
            wanted.push_back(MakeCompositionKey(upcoming.channelClass, picture, upcoming.playList, ctx.screenSize()));
        }
        preparer->prepare(wanted);
        preparer->waitUntilIdle();
    }
    // Masked pictures are composed by the step with the player's generator.
    WriteIniValue("PicSet", "CheckMask", "-1", list);
    // A new mask file; with the mask switched on, this step composes by itself and uses the random
    // source, which note also watches.
    WriteNoisePicture(appPath("Images/Mask/m.jpg"), 40, 30, 4);
    player.ShowPicture(StepDirection::Next);

    EXPECT_EQ(used, 3);  // every step after the first found its picture made
    // No other thread called screenSize or the random source.
    EXPECT_EQ(seen, std::set<std::thread::id>{stepThread});
}

// Where next and previous would go after a step.
struct UpcomingCase {
    const char* name;
    int channelClass;
    int startIndex;
    StepDirection direction;
    const char* random;
    std::vector<int> present;
    std::vector<int> expectedEntries;  // next first, then previous
};

std::ostream& operator<<(std::ostream& out, const UpcomingCase& c)
{
    return out << c.name;
}

class UpcomingTest : public RulesFolder<::testing::TestWithParam<UpcomingCase>> {};

TEST_P(UpcomingTest, NamesThePicturesOfTheNeighbouringSteps)
{
    const UpcomingCase& c = GetParam();
    // The Share folder serves every case; the class under test comes from the settings, not from
    // the folder.
    const std::string path = makeChannel("Images/Share/3/", 5, c.present);
    SelectInSettings(c.channelClass, 3, path);
    SetApp("PlayModeRandom", c.random);
    PlaySequencerHooks hooks;
    hooks.setPositionLabel = [](const std::string&) {};
    hooks.compose = [](int, const std::string&, const std::string&, const std::string&) {};
    hooks.applyWallpaper = [](const std::string&) {};
    // Every random draw picks position 2.
    hooks.drawRandom = [](int) { return 2; };
    PlaySequencer player(std::move(hooks), MakeCataloguePath(), MakeAlbumIndexPath());
    player.PlayIndex = c.startIndex;

    player.ShowPicture(c.direction);
    const UpcomingPictures upcoming = player.Upcoming();

    std::vector<std::string> expected;
    for (int entry : c.expectedEntries) {
        expected.push_back(path + "F" + std::to_string(entry) + ".jpg");
    }
    EXPECT_EQ(upcoming.pictures, expected);
    EXPECT_EQ(upcoming.channelClass, c.channelClass);
    EXPECT_EQ(upcoming.playList, path + "config.dll");
}

// On albums position i is entry i, so from 1 Next lands on 2, making next F3 and previous F1. On
// network class 0 position i is entry 4 - i, so Next from -1 lands on 0, next position 1 is F3 and
// previous position 4 is F0. When next's file F3 is missing it is left out. In random mode the
// drawn 2 is shown while PlayIndex stays 2, so only previous position 1, F1, is named.
INSTANTIATE_TEST_SUITE_P(
    Steps, UpcomingTest,
    ::testing::Values(UpcomingCase{"AlbumMiddle", 2, 1, StepDirection::Next, "0", AllEntries(5), {3, 1}},
                      UpcomingCase{"AlbumAtTheEndWraps", 2, 3, StepDirection::Next, "0", AllEntries(5), {0, 3}},
                      UpcomingCase{"AlbumAfterPreviousToTheStart", 2, 1, StepDirection::Previous, "0", AllEntries(5),
                                   {1, 4}},
                      // Network channels run from the highest entry down.
                      UpcomingCase{"PictorialFirst", 0, -1, StepDirection::Next, "0", AllEntries(5), {3, 0}},
                      UpcomingCase{"NotYetDownloadedIsLeftOut", 0, -1, StepDirection::Next, "0", {0, 1, 2, 4}, {0}},
                      // The next random picture is drawn when it is shown; previous goes back from PlayIndex.
                      UpcomingCase{"RandomOnlyPrevious", 3, 2, StepDirection::Next, "1", AllEntries(5), {1}},
                      UpcomingCase{"OtherClassNone", 7, 0, StepDirection::Next, "0", AllEntries(5), {}}),
    [](const ::testing::TestParamInfo<UpcomingCase>& info) { return std::string(info.param.name); });

} // namespace
} // namespace palvina::test
