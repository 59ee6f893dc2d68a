#include "player/rules/PlaySequencer.h"

#include "compose/BmpFile.h"
#include "compose/ChannelComposer.h"
#include "compose/ComposeContext.h"
#include "files/AppSettings.h"
#include "files/ContentLimits.h"
#include "files/Errors.h"
#include "files/Folders.h"
#include "files/GbkText.h"
#include "files/IniFile.h"
#include "files/IniValues.h"
#include "files/PathChecks.h"
#include "files/StrictNumber.h"
#include "player/rules/PlayerPaths.h"
#include "player/rules/PreparedCompositions.h"

#include <algorithm>
#include <cstdint>
#include <optional>
#include <utility>

namespace palvina {

namespace {

constexpr std::size_t kTitleBytes = 13;

// The play list entry shown at display position `position`; none for a class outside 0 to 3.
std::optional<std::int64_t> EntryForPosition(int channelClass, int count, int position)
{
    switch (channelClass) {
    case 0:
    case 1:
        return static_cast<std::int64_t>(count) - 1 - position;
    case 2:
    case 3:
        return position;
    default:
        return std::nullopt;
    }
}

std::string EntryKey(std::int64_t entry, const char* suffix)
{
    return "F" + std::to_string(entry) + suffix;
}

// A play list's file name, or empty text for one that would leave the channel folder ("..", a
// path, an absolute name): such a name names no picture or companion file of the channel.
std::string EntryFileName(const IniValues& list, std::int64_t entry, const char* suffix)
{
    std::string name = list.value("PlayList", EntryKey(entry, suffix));
    return IsPlainFileName(name) ? name : std::string();
}

} // namespace

CanvasComposeHook MakeComposeHook(ComposeContext context)
{
    return [context = std::move(context)](int channelClass, const std::string& picture, const std::string& playList,
                                          const std::string& dest) {
        std::optional<Bitmap> canvas = ComposeChannelPicture(channelClass, picture, playList, dest, context);
        if (!canvas) {
            throw PictureError("No composer for channel class " + std::to_string(channelClass));
        }
        return std::make_shared<const Bitmap>(std::move(*canvas));
    };
}

CanvasComposeHook MakePreparedComposeHook(ComposeContext context, std::shared_ptr<CompositionPreparer> preparer)
{
    auto composeNow = MakeComposeHook(context);
    return [context = std::move(context), preparer = std::move(preparer), composeNow = std::move(composeNow)](
               int channelClass, const std::string& picture, const std::string& playList,
               const std::string& dest) -> std::shared_ptr<const Bitmap> {
        const CompositionKey key = MakeCompositionKey(channelClass, picture, playList, context.screenSize());
        if (CanPrepareAhead(key)) {
            if (std::optional<Bitmap> canvas = preparer->take(key)) {
                WriteBmpFile(*canvas, dest, FileReplace::Exchange);
                return std::make_shared<const Bitmap>(std::move(*canvas));
            }
        }
        return composeNow(channelClass, picture, playList, dest);
    };
}

std::function<int(int)> MakeRandomDraw(RandomSource& random)
{
    return [&random](int count) { return random.below(count); };
}

PlaySequencer::PlaySequencer(PlaySequencerHooks hooks, std::string cataloguePath, std::string albumIndexPath)
    : hooks_(std::move(hooks)), cataloguePath_(std::move(cataloguePath)), albumIndexPath_(std::move(albumIndexPath))
{
}

std::string PlaySequencer::ChannelTitle() const
{
    return GetChannelTitle(cataloguePath_, albumIndexPath_);
}

void PlaySequencer::ShowPicture(StepDirection direction)
{
    lastStep_.reset();
    const std::string playPath = ReadAppSetting("App", "PlayPath");
    const int channelClass = ParseStrictInt(ReadAppSetting("App", "ClassId"));

    // Without a channel folder there is no play list (rather than one relative to the working folder).
    const std::string playList = playPath + "config.dll";
    if (playPath.empty() || !RegularFileExists(playList)) {
        return;
    }
    // Read once for the step; an oversized play list reads as an empty one.
    const IniValues list = IniValues::FromFile(playList);
    // A damaged play list may hold a negative count; it shows nothing, like an empty one, and keeps
    // the position arithmetic inside the int range. A huge one plays its first kMaxListEntries.
    const int count = std::clamp(ParseStrictInt(list.value("PlayList", "Count")), 0, kMaxListEntries);

    int position = 0;
    if (direction == StepDirection::Previous) {
        // A position beyond the list (it shrank since the last step) wraps like one before it.
        const std::int64_t back = static_cast<std::int64_t>(PlayIndex) - 1;
        PlayIndex = back < 0 || back >= count ? count - 1 : static_cast<int>(back);
        position = PlayIndex;
    } else if (ReadAppSetting("App", "PlayModeRandom") == "1") {
        position = count > 0 ? hooks_.drawRandom(count) : 0;
    } else {
        const std::int64_t forward = static_cast<std::int64_t>(PlayIndex) + 1;
        PlayIndex = forward >= count || forward < 0 ? 0 : static_cast<int>(forward);
        position = PlayIndex;
    }

    lastStep_ = StepList{playPath, channelClass, count, list};

    // A missing entry reads as empty text, which leaves the folder itself: not a picture file.
    std::string picture;
    std::string companion;
    if (const auto entry = EntryForPosition(channelClass, count, position)) {
        picture = playPath + EntryFileName(list, *entry, "_Img");
        companion = playPath + EntryFileName(list, *entry, "_Xml");
    }

    hooks_.setPositionLabel(ChannelTitle() + std::to_string(static_cast<std::int64_t>(position) + 1) + "/" +
                            std::to_string(count));

    if (!RegularFileExists(picture)) {
        return;
    }
    CurrentPicturePath = picture;

    const std::string composed = ComposedWallpaperPath();
    hooks_.compose(channelClass, picture, playList, composed);
    hooks_.applyWallpaper(composed);

    if ((channelClass == 0 || channelClass == 1) && hooks_.showCompanionFile) {
        hooks_.showCompanionFile(companion);
    }
}

UpcomingPictures PlaySequencer::Upcoming() const
{
    UpcomingPictures upcoming;
    if (!lastStep_ || lastStep_->count <= 0) {
        return upcoming;
    }
    const StepList& step = *lastStep_;
    upcoming.channelClass = step.channelClass;
    upcoming.playList = step.playPath + "config.dll";
    // The positions the steps would reach from PlayIndex, by the same wrapping rules.
    const std::int64_t index = PlayIndex;
    std::vector<int> positions;
    if (ReadAppSetting("App", "PlayModeRandom") != "1") {
        positions.push_back(index + 1 >= step.count || index + 1 < 0 ? 0 : static_cast<int>(index + 1));
    }
    positions.push_back(index - 1 < 0 || index - 1 >= step.count ? step.count - 1 : static_cast<int>(index - 1));
    for (const int position : positions) {
        const auto entry = EntryForPosition(step.channelClass, step.count, position);
        if (!entry) {
            continue;
        }
        const std::string name = EntryFileName(step.list, *entry, "_Img");
        std::string picture = step.playPath + name;
        if (!name.empty() && RegularFileExists(picture)
            && std::find(upcoming.pictures.begin(), upcoming.pictures.end(), picture) == upcoming.pictures.end()) {
            upcoming.pictures.push_back(std::move(picture));
        }
    }
    return upcoming;
}

std::string GetChannelTitle(const std::string& cataloguePath, const std::string& albumIndexPath)
{
    const std::string classText = ReadAppSetting("App", "ClassId");
    const std::string item = ReadAppSetting("App", "ItemIndex");
    if (classText.empty() || item.empty()) {
        return {};
    }
    const std::string itemKey = "Item" + item;
    std::string title;
    switch (ParseStrictInt(classText)) {
    case 0:
        title = "画报-" + ReadIniValue("Illustrated", itemKey + "_Name", cataloguePath);
        break;
    case 1:
        title = "墙纸-" + ReadIniValue("Wallpaper", itemKey + "_Name", cataloguePath);
        break;
    case 2:
        title = "相册-" + ReadIniValue(ReadIniValue("Data", itemKey, albumIndexPath), "Caption", albumIndexPath);
        break;
    case 3: {
        const std::string playPath = ReadAppSetting("App", "PlayPath");
        const std::string albumTitle =
            playPath.empty() ? std::string() : ReadIniValue("PlayList", "AlbumTitle", playPath + "config.dll");
        title = "空间-" + albumTitle;
        break;
    }
    default:
        return {};
    }
    return CutToGbkBytes(title, kTitleBytes);
}

bool TimerTickPlays(bool iconsHidden, bool pointerOnBareDesktop)
{
    return iconsHidden || pointerOnBareDesktop;
}

int ReadPlayInterval()
{
    return ParseStrictInt(ReadAppSetting("App", "PlayTime"));
}

bool PlayIntervalStopsTimer(int playTime)
{
    return playTime <= 0;
}

} // namespace palvina
