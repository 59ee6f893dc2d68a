/*
 * Composes one play step's picture for every monitor, once per distinct monitor size. The primary
 * size goes through the hook made at construction, which reads its screen size from the shared
 * primarySize_ set just before each call. The other sizes are composed directly with their own
 * random source and the primary's mask seed. The monitors, file paths and canvases are kept in
 * wallpapers_ together with the request, so recomposeForChangedMonitors can repeat the last
 * compose when the layout changes.
 */
#include "player/rules/MonitorCompositions.h"

#include "compose/ChannelComposer.h"
#include "compose/CompositionFileNames.h"
#include "files/Errors.h"

#include <algorithm>
#include <utility>
#include <vector>

namespace palvina {

MonitorCompositions::MonitorCompositions(MonitorSource monitors, ComposeContext context,
                                         const PrimaryHookFactory& makePrimaryHook)
    : monitors_(std::move(monitors)), context_(std::move(context)), primarySize_(std::make_shared<ScreenSize>())
{
    ComposeContext primary = context_;
    // The primary hook reads primarySize_ through a shared pointer, so compose() can change the
    // size it sees after the hook was made.
    primary.screenSize = [size = primarySize_] { return *size; };
    composePrimary_ = makePrimaryHook(std::move(primary));
}

MonitorList MonitorCompositions::readMonitors() const
{
    // An empty source function reads as no monitors, which falls back to one primary monitor at
    // 0,0 with the context's screen size.
    MonitorList monitors = monitors_ ? OrderedMonitors(monitors_()) : MonitorList{};
    if (monitors.empty() && context_.screenSize) {
        const ScreenSize screen = context_.screenSize();
        monitors = OrderedMonitors({Monitor{{}, 0, 0, screen.width, screen.height, true}});
    }
    return monitors;
}

ScreenSize MonitorCompositions::primarySize() const
{
    // Asked right after a step: the monitors that step read, without asking the server again.
    if (!wallpapers_.empty()) {
        const Monitor& primary = wallpapers_.front().monitor;
        return {primary.width, primary.height};
    }
    const MonitorList monitors = readMonitors();
    return monitors.empty() ? ScreenSize{} : ScreenSize{monitors.front().width, monitors.front().height};
}

void MonitorCompositions::compose(int channelClass, const std::string& picture, const std::string& playList,
                                  const std::string& dest)
{
    const MonitorList monitors = readMonitors();
    if (monitors.empty()) {
        throw PictureError("No screen to compose the wallpaper for");
    }
    // The distinct sizes, the primary monitor's first.
    std::vector<ScreenSize> sizes;
    // Returns the index of an equal size, appending a new one when none matches; the first monitor
    // always gets 0. Example: monitors 1920x1080, 1280x1024 and 1920x1080 get 0, 1 and 0.
    auto sizeIndex = [&sizes](const Monitor& m) {
        const auto found = std::find_if(sizes.begin(), sizes.end(), [&m](const ScreenSize& s) {
            return s.width == m.width && s.height == m.height;
        });
        if (found != sizes.end()) {
            return static_cast<int>(found - sizes.begin());
        }
        sizes.push_back({m.width, m.height});
        return static_cast<int>(sizes.size()) - 1;
    };
    MonitorWallpapers made;
    std::vector<int> sizeOfMonitor;
    for (const Monitor& m : monitors) {
        const int k = sizeIndex(m);
        // The canvas is filled in only after every size has been composed.
        made.push_back({m, MonitorCompositionPath(dest, k), nullptr});
        sizeOfMonitor.push_back(k);
    }

    // The previous step's canvases are not needed while this one composes.
    releasePictures();
    std::vector<std::shared_ptr<const Bitmap>> canvases;
    *primarySize_ = sizes.front();
    canvases.push_back(composePrimary_(channelClass, picture, playList, dest));
    // The other sizes are handed the seed the primary's mask was drawn from (a masked
    // composition reseeds the shared source from the clock), so they draw the same mask. They
    // draw from a source of their own: the shared one stays as the primary left it.
    const std::uint32_t seed = context_.random ? context_.random->lastSeed() : 0;
    for (std::size_t k = 1; k < sizes.size(); ++k) {
        RandomSource own;
        ComposeContext context = context_;
        context.screenSize = [size = sizes[k]] { return size; };
        context.random = &own;
        context.maskSeed = seed;
        std::optional<Bitmap> canvas = ComposeChannelPicture(
            channelClass, picture, playList, MonitorCompositionPath(dest, static_cast<int>(k)), context);
        if (!canvas) {
            throw PictureError("No composer for channel class " + std::to_string(channelClass));
        }
        canvases.push_back(std::make_shared<const Bitmap>(std::move(*canvas)));
    }
    // Reached only when every size composed. A throw above skips the rest and leaves wallpapers_
    // and last_ as the previous step set them, with their canvases already released.
    RemoveMonitorCompositions(dest, static_cast<int>(sizes.size()));
    for (std::size_t i = 0; i < made.size(); ++i) {
        // Monitors of the same size share one canvas.
        made[i].picture = canvases[static_cast<std::size_t>(sizeOfMonitor[i])];
    }
    wallpapers_ = std::move(made);
    last_ = Request{channelClass, picture, playList, dest};
}

void MonitorCompositions::releasePictures()
{
    for (MonitorWallpaper& w : wallpapers_) {
        w.picture.reset();
    }
}

bool MonitorCompositions::recomposeForChangedMonitors()
{
    if (!last_) {
        return false;
    }
    const MonitorList monitors = readMonitors();
    // std::equal over two ranges also compares their lengths, so a monitor added or removed counts
    // as a change, as does any difference Monitor's == sees.
    const bool same = std::equal(monitors.begin(), monitors.end(), wallpapers_.begin(), wallpapers_.end(),
                                 [](const Monitor& m, const MonitorWallpaper& w) { return m == w.monitor; });
    if (same) {
        return false;
    }
    // Copied first because compose() reassigns last_.
    const Request request = *last_;
    compose(request.channelClass, request.picture, request.playList, request.dest);
    return true;
}

} // namespace palvina
