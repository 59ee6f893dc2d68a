#pragma once

#include "compose/BackgroundPreparer.h"
#include "compose/Bitmap.h"
#include "compose/ChannelComposer.h"
#include "compose/ComposeContext.h"
#include "files/FileStamp.h"

#include <cstddef>
#include <functional>
#include <optional>
#include <string>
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

// Compositions made ahead on a low-priority worker (BackgroundPreparer) and kept in memory until
// the play step takes them: the pictures that "next" and "previous" would show. At most
// kMaxPrepared canvases are kept, plus the one being made. The worker composes with a fixed
// screen size and no random source, reads only files, and never touches the user interface or
// the player's state; its results are used only by a step whose key matches exactly. Everything
// is called on one (the user-interface) thread. The destructor stops the worker.
class CompositionPreparer {
public:
    static constexpr std::size_t kMaxPrepared = 2;
    using Composer = std::function<std::optional<Bitmap>(const CompositionKey& key)>;

    // `maskFolder` is the composers' mask folder. `composer` replaces ComposePreparedCanvas
    // (tests); its decodes stop when the preparer abandons a job (DecodeStopScope).
    explicit CompositionPreparer(std::string maskFolder, Composer composer = {});

    // The compositions wanted next, most wanted first (only the first kMaxPrepared count, and
    // only those CanPrepareAhead allows). Prepared canvases not wanted any more are freed and
    // a job no longer wanted is abandoned; the rest are made in turn on the worker, started
    // at the first call. Nothing happens once stopped.
    void prepare(const std::vector<CompositionKey>& wanted);

    // The canvas prepared for `key`, handed over and no longer kept. Never waits: when it is not
    // made yet, none, and the worker drops or abandons it (the caller composes it now).
    std::optional<Bitmap> take(const CompositionKey& key) { return worker_.take(key); }

    // Frees every prepared canvas and abandons the job in progress (a channel switch).
    void clear() { worker_.clear(); }

    // Stops the worker at once: its decode ends at the next band of rows, it is joined and
    // nothing is prepared any more. Called when the player closes.
    void stop() { worker_.stop(); }

    // Test use: waits until the worker has nothing to do; the number of canvases kept.
    void waitUntilIdle() { worker_.waitUntilIdle(); }
    std::size_t preparedCount() const { return worker_.preparedCount(); }

private:
    Composer composer_;
    BackgroundPreparer<CompositionKey, Bitmap> worker_{kMaxPrepared};
};

} // namespace palvina
