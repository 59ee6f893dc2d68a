#pragma once

#include "compose/Bitmap.h"
#include "compose/ChannelComposer.h"
#include "compose/ComposeContext.h"
#include "files/FileStamp.h"

#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <functional>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <vector>

namespace palvina {

// Everything a channel picture's composition depends on: its class, the picture file, for albums
// the play list's options and the frame and tile pictures they name, and the screen size.
struct CompositionKey {
    int channelClass = -1;
    FileStamp picture;
    AlbumOptions options;  // albums only
    FileStamp frame;       // albums only, when framed
    FileStamp tile;        // albums only, on a tiled background
    int screenWidth = 0;
    int screenHeight = 0;
    bool operator==(const CompositionKey&) const = default;
};

// The key of `picture` composed now for a channel of class `channelClass` whose play list is
// `playList`, on a screen of `screen`. Reads the album options (class 2) and the file stamps.
CompositionKey MakeCompositionKey(int channelClass, const std::string& picture, const std::string& playList,
                                  ScreenSize screen);

// Whether a composition may be made ahead: classes 0 to 3, except masked albums, whose mask is
// drawn from the player's one random generator at the moment the picture is shown. An album
// with a mask option that is not a flag is left to the play step, which reports it.
bool CanPrepareAhead(const CompositionKey& key);

// The canvas the play step would compose for `key`, or none when it would be larger than a
// screen-size canvas (a pictorial page bigger than the screen is saved at its own size; holding
// such pictures would take far more memory than the time saved is worth). Throws what the
// composers throw.
std::optional<Bitmap> ComposePreparedCanvas(const CompositionKey& key, const std::string& maskFolder);

// Compositions made ahead on a low-priority worker thread and kept in memory until the play step
// takes them: the pictures that "next" and "previous" would show. At most kMaxPrepared canvases
// are kept, plus the one being made. The worker composes with a fixed screen size and no random
// source, reads only files, and never touches the user interface or the player's state; its
// results are used only by a step whose key matches exactly. Everything is called on one
// (the user-interface) thread.
class CompositionPreparer {
public:
    static constexpr std::size_t kMaxPrepared = 2;
    using Composer = std::function<std::optional<Bitmap>(const CompositionKey& key)>;

    // `maskFolder` is the composers' mask folder. `composer` replaces ComposePreparedCanvas
    // (tests); its decodes stop when the preparer abandons a job (DecodeStopScope).
    explicit CompositionPreparer(std::string maskFolder, Composer composer = {});
    // Stops the worker (stop()).
    ~CompositionPreparer();
    CompositionPreparer(const CompositionPreparer&) = delete;
    CompositionPreparer& operator=(const CompositionPreparer&) = delete;

    // The compositions wanted next, most wanted first (only the first kMaxPrepared count, and
    // only those CanPrepareAhead allows). Prepared canvases not wanted any more are freed and
    // a job no longer wanted is abandoned; the rest are made in turn on the worker, started
    // at the first call. Nothing happens once stopped.
    void prepare(std::vector<CompositionKey> wanted);

    // The canvas prepared for `key`, handed over and no longer kept. When the worker is making
    // that very canvas, waits for it (it is partly done); otherwise none, and a job for the
    // key still waiting is dropped (the caller composes it now).
    std::optional<Bitmap> take(const CompositionKey& key);

    // Frees every prepared canvas and abandons the job in progress (a channel switch).
    void clear();

    // Stops the worker at once: its decode ends at the next band of rows, it is joined and
    // nothing is prepared any more. Called when the player closes.
    void stop();

    // Test use: waits until the worker has nothing to do; the number of canvases kept.
    void waitUntilIdle();
    std::size_t preparedCount() const;

private:
    struct Prepared {
        CompositionKey key;
        Bitmap canvas;
    };

    void run();
    bool wantedLocked(const CompositionKey& key) const;

    std::string maskFolder_;
    Composer composer_;

    mutable std::mutex mutex_;
    std::condition_variable wake_;      // work for the worker, or stop
    std::condition_variable finished_;  // a job ended
    std::vector<CompositionKey> wanted_;
    std::vector<CompositionKey> queue_;
    std::vector<Prepared> prepared_;
    std::optional<CompositionKey> inProgress_;
    bool stopping_ = false;
    std::atomic<bool> abandon_{false};  // the job in progress is not wanted any more
    std::thread worker_;
};

} // namespace palvina
