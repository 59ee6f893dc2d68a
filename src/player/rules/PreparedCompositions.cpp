#include "player/rules/PreparedCompositions.h"

#include "compose/DecodeStop.h"
#include "compose/JpegCodec.h"
#include "compose/MaskOption.h"

#include <algorithm>
#include <exception>
#include <utility>

#include <malloc.h>
#include <sys/resource.h>
#include <unistd.h>

namespace palvina {

namespace {

// Gives the heap memory freed so far back to the system (glibc keeps a heap per thread).
void ReturnFreedMemory()
{
#ifdef __GLIBC__
    malloc_trim(0);
#endif
}


// The worker yields to the user-interface thread and to everything else on the desktop.
constexpr int kWorkerNice = 10;

std::int64_t ScreenArea(const CompositionKey& key)
{
    return static_cast<std::int64_t>(key.screenWidth) * key.screenHeight;
}

} // namespace

CompositionKey MakeCompositionKey(int channelClass, const std::string& picture, const std::string& playList,
                                  ScreenSize screen)
{
    CompositionKey key;
    key.channelClass = channelClass;
    key.picture = StampFile(picture);
    key.screenWidth = screen.width;
    key.screenHeight = screen.height;
    if (channelClass == 2) {
        key.options = ReadAlbumOptions(playList);
        if (key.options.framed()) {
            key.frame = StampFile(key.options.framePicture);
        } else if (key.options.backgroundKind == "2") {
            key.tile = StampFile(key.options.tilePicture);
        }
    }
    return key;
}

bool CanPrepareAhead(const CompositionKey& key)
{
    if (key.channelClass < 0 || key.channelClass > 3 || key.picture.size < 0 || key.screenWidth <= 0
        || key.screenHeight <= 0) {
        return false;
    }
    if (key.channelClass != 2) {
        return true;
    }
    try {
        return !ReadMaskOption(key.options.mask);
    } catch (const std::exception&) {
        return false;
    }
}

std::optional<Bitmap> ComposePreparedCanvas(const CompositionKey& key, const std::string& maskFolder)
{
    const bool pictorialPage =
        key.channelClass == 0 || (key.channelClass == 1 && IsAdvertisementPicture(key.picture.path));
    if (pictorialPage) {
        // A page at least the screen's size is the picture itself: measured before it is decoded.
        const PictureSize size = ReadJpegSize(key.picture.path);
        if (static_cast<std::int64_t>(size.width) * size.height > ScreenArea(key)) {
            return std::nullopt;
        }
    }
    ComposeContext context;
    const ScreenSize screen{key.screenWidth, key.screenHeight};
    context.screenSize = [screen] { return screen; };
    context.maskFolder = maskFolder;
    std::optional<Bitmap> canvas = ComposeChannelCanvas(key.channelClass, key.picture.path, key.options, context);
    // A frame picture of its own size may make a larger canvas.
    if (canvas && static_cast<std::int64_t>(canvas->width()) * canvas->height() > ScreenArea(key)) {
        return std::nullopt;
    }
    return canvas;
}

CompositionPreparer::CompositionPreparer(std::string maskFolder, Composer composer)
    : maskFolder_(std::move(maskFolder)), composer_(std::move(composer))
{
    if (!composer_) {
        composer_ = [folder = maskFolder_](const CompositionKey& key) { return ComposePreparedCanvas(key, folder); };
    }
}

CompositionPreparer::~CompositionPreparer()
{
    stop();
}

bool CompositionPreparer::wantedLocked(const CompositionKey& key) const
{
    return std::find(wanted_.begin(), wanted_.end(), key) != wanted_.end();
}

void CompositionPreparer::prepare(std::vector<CompositionKey> wanted)
{
    std::unique_lock lock(mutex_);
    if (stopping_) {
        return;
    }
    wanted_.clear();
    for (CompositionKey& key : wanted) {
        if (wanted_.size() < kMaxPrepared && CanPrepareAhead(key) && !wantedLocked(key)) {
            wanted_.push_back(std::move(key));
        }
    }
    std::erase_if(prepared_, [&](const Prepared& item) { return !wantedLocked(item.key); });
    if (inProgress_ && !wantedLocked(*inProgress_)) {
        abandon_ = true;
    }
    queue_.clear();
    for (const CompositionKey& key : wanted_) {
        const bool made = std::any_of(prepared_.begin(), prepared_.end(),
                                      [&](const Prepared& item) { return item.key == key; });
        const bool making = inProgress_ && *inProgress_ == key && !abandon_;
        if (!made && !making) {
            queue_.push_back(key);
        }
    }
    if (!queue_.empty() && !worker_.joinable()) {
        worker_ = std::thread([this] { run(); });
    }
    lock.unlock();
    wake_.notify_one();
}

std::optional<Bitmap> CompositionPreparer::take(const CompositionKey& key)
{
    std::unique_lock lock(mutex_);
    for (;;) {
        const auto found = std::find_if(prepared_.begin(), prepared_.end(),
                                        [&](const Prepared& item) { return item.key == key; });
        if (found != prepared_.end()) {
            Bitmap canvas = std::move(found->canvas);
            prepared_.erase(found);
            return canvas;
        }
        if (stopping_ || !inProgress_ || !(*inProgress_ == key) || abandon_) {
            break;
        }
        finished_.wait(lock);
    }
    std::erase(queue_, key);
    return std::nullopt;
}

void CompositionPreparer::clear()
{
    std::lock_guard lock(mutex_);
    wanted_.clear();
    queue_.clear();
    prepared_.clear();
    if (inProgress_) {
        abandon_ = true;
    }
}

void CompositionPreparer::stop()
{
    {
        std::lock_guard lock(mutex_);
        stopping_ = true;
        abandon_ = true;
        wanted_.clear();
        queue_.clear();
        prepared_.clear();
    }
    wake_.notify_all();
    finished_.notify_all();
    if (worker_.joinable()) {
        worker_.join();
    }
}

void CompositionPreparer::waitUntilIdle()
{
    std::unique_lock lock(mutex_);
    finished_.wait(lock, [this] { return stopping_ || (queue_.empty() && !inProgress_); });
}

std::size_t CompositionPreparer::preparedCount() const
{
    std::lock_guard lock(mutex_);
    return prepared_.size();
}

void CompositionPreparer::run()
{
    // Linux gives every thread its own nice value; raising it needs no privilege.
    setpriority(PRIO_PROCESS, static_cast<id_t>(gettid()), kWorkerNice);
    const DecodeStopScope stopScope(abandon_);

    std::unique_lock lock(mutex_);
    for (;;) {
        wake_.wait(lock, [this] { return stopping_ || !queue_.empty(); });
        if (stopping_) {
            break;
        }
        inProgress_ = queue_.front();
        queue_.erase(queue_.begin());
        abandon_ = false;
        const CompositionKey key = *inProgress_;
        lock.unlock();

        std::optional<Bitmap> canvas;
        try {
            canvas = composer_(key);
        } catch (const std::exception&) {
            // A picture that does not compose is left to the play step, which reports it.
        }

        lock.lock();
        if (canvas && !abandon_ && !stopping_ && wantedLocked(key)) {
            prepared_.push_back(Prepared{key, std::move(*canvas)});
        }
        inProgress_.reset();
        abandon_ = false;
        finished_.notify_all();
        if (queue_.empty()) {
            // The decode's working memory was freed on this thread, into a heap of its own that
            // would keep it: given back before the worker waits.
            lock.unlock();
            ReturnFreedMemory();
            lock.lock();
        }
    }
    inProgress_.reset();
    finished_.notify_all();
}

} // namespace palvina
