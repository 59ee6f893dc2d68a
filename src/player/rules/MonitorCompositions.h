#pragma once

#include "compose/Bitmap.h"
#include "compose/ComposeContext.h"
#include "compose/MonitorWallpaper.h"
#include "compose/Monitors.h"

#include <functional>
#include <memory>
#include <optional>
#include <string>

namespace palvina {

// The play step's picture for every monitor: the picture is composed once per distinct monitor
// size, the primary monitor's into the composed wallpaper itself and each other size into a
// file beside it (MonitorCompositionPath), with the same mask drawn for all of them. Files of
// sizes no monitor has any more are removed.
class MonitorCompositions {
public:
    // Composes into the file `dest` and returns the canvas written.
    using ComposeHook = std::function<std::shared_ptr<const Bitmap>(
        int channelClass, const std::string& picture, const std::string& playList, const std::string& dest)>;
    // Makes the hook that composes the primary monitor's picture from a context (the player's
    // hook, which may use a picture made ahead): MakeComposeHook or MakePreparedComposeHook.
    using PrimaryHookFactory = std::function<ComposeHook(ComposeContext)>;

    // `monitors` is read at every step; when it gives none, one monitor of the context's screen
    // size is assumed. The context's screen size is otherwise not used: every composition gets
    // its monitor's size. The context's random source is the one the primary composition
    // draws from; it must outlive this.
    MonitorCompositions(MonitorSource monitors, ComposeContext context, const PrimaryHookFactory& makePrimaryHook);

    // The compose hook of the play step (PlaySequencerHooks::compose). Throws what composing
    // throws; the monitors' layout is then left as the step before made it.
    void compose(int channelClass, const std::string& picture, const std::string& playList, const std::string& dest);

    // When the monitors are no longer those the last compose() made pictures for (one plugged
    // in, removed, turned or made primary), composes the same picture for them again; true when
    // it did. Nothing before the first compose(). Throws what composing throws.
    bool recomposeForChangedMonitors();

    // What the last successful compose() made, primary first (empty before the first). Each
    // carries its canvas in memory until releasePictures().
    const MonitorWallpapers& wallpapers() const { return wallpapers_; }

    // Frees the canvases of the last compose() once they are shown: between steps only the
    // files are kept.
    void releasePictures();

    // The primary monitor's size: the last compose()'s, else as the monitor source gives it now.
    ScreenSize primarySize() const;

private:
    MonitorList readMonitors() const;

    MonitorSource monitors_;
    ComposeContext context_;
    std::shared_ptr<ScreenSize> primarySize_;
    ComposeHook composePrimary_;
    MonitorWallpapers wallpapers_;
    // The last compose()'s arguments.
    struct Request {
        int channelClass = -1;
        std::string picture;
        std::string playList;
        std::string dest;
    };
    std::optional<Request> last_;
};

} // namespace palvina
