/*
 * Turns a channel picture into a comparable key of everything its composition reads, and decides
 * which keys may be composed ahead. It composes the canvas the play step would make, refusing any
 * canvas larger than the screen, and hands the allowed keys to a background worker.
 * MakeCompositionKey builds the key, CanPrepareAhead filters it, and CompositionPreparer::prepare
 * queues jobs that call ComposePreparedCanvas, or a supplied composer, on the worker.
 */
#include "player/rules/PreparedCompositions.h"

#include "compose/JpegCodec.h"
#include "compose/MaskOption.h"

#include <cstdint>
#include <exception>
#include <utility>

namespace palvina {

namespace {

std::int64_t ScreenArea(const CompositionKey& key)
{
    // Widened before multiplying so large sizes cannot overflow int; 1920 × 1080 gives 2,073,600.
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
    // Only albums read their play list's options, so other classes keep default options, frame and
    // tile, and their keys do not depend on the play list.
    if (channelClass == 2) {
        key.options = ReadAlbumOptions(playList);
        if (key.options.framed()) {
            // A frame wins over a tiled background: the tile is stamped only for an unframed album
            // whose background kind is "2".
            key.frame = StampFile(key.options.framePicture);
        } else if (key.options.backgroundKind == "2") {
            key.tile = StampFile(key.options.tilePicture);
        }
    }
    return key;
}

bool CanPrepareAhead(const CompositionKey& key)
{
    // Rejects classes outside 0 to 3, a picture stamp with a negative size, and an empty screen
    // before any file is read.
    if (key.channelClass < 0 || key.channelClass > 3 || key.picture.size < 0 || key.screenWidth <= 0
        || key.screenHeight <= 0) {
        return false;
    }
    if (key.channelClass != 2) {
        return true;
    }
    try {
        // A set mask forbids preparing ahead; a mask option that cannot be read throws, and that
        // also answers false.
        return !ReadMaskOption(key.options.mask);
    } catch (const std::exception&) {
        return false;
    }
}

std::optional<Bitmap> ComposePreparedCanvas(const CompositionKey& key, const std::string& maskFolder)
{
    // Class 0 pages and class 1 advertisement pictures are compared by area, not per side: a 2400
    // × 1600 picture (3,840,000) is refused on a 1920 × 1080 screen, but 3000 × 500 (1,500,000) is
    // composed.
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
    // The screen size is fixed to the key's, so the composition never asks for the live screen.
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
    : composer_(std::move(composer))
{
    // The mask folder is used only by the default composer; a supplied composer ignores it.
    if (!composer_) {
        composer_ = [folder = std::move(maskFolder)](const CompositionKey& key) {
            return ComposePreparedCanvas(key, folder);
        };
    }
}

void CompositionPreparer::prepare(const std::vector<CompositionKey>& wanted)
{
    std::vector<BackgroundPreparer<CompositionKey, Bitmap>::Job> jobs;
    for (const CompositionKey& key : wanted) {
        if (CanPrepareAhead(key)) {
            // The job holds its own copies of the composer and the key, so it does not refer to
            // this object's members while it runs.
            jobs.push_back({key, [composer = composer_, key] { return composer(key); }});
        }
    }
    worker_.prepare(std::move(jobs));
}

} // namespace palvina
