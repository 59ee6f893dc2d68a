#pragma once

#include "compose/Bitmap.h"
#include "files/IniValues.h"

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace palvina {

class CompositionPreparer;
class RandomSource;
struct ComposeContext;

// What started a play step. Timer and Next behave the same.
enum class StepDirection { Timer, Previous, Next };

// Everything a play step does outside the settings files, so that the step runs without a display.
struct PlaySequencerHooks {
    // Sets the text of the bar's position label (PlayerBar::positionLabel). Required.
    std::function<void(const std::string&)> setPositionLabel;
    // Composes `picture` of a channel of class `channelClass` (0 to 3) into `dest`; `playList` is the
    // channel's play list (the album options of class 2 come from it). Throws when the picture
    // cannot be composed. Required; MakeComposeHook gives the player's one.
    std::function<void(int channelClass, const std::string& picture, const std::string& playList,
                       const std::string& dest)> compose;
    // Sets the composed wallpaper as the desktop wallpaper: ApplyWallpaper(path, "1", "0"). Required.
    std::function<void(const std::string& path)> applyWallpaper;
    // Hands a network picture's companion file to the companion module
    // (CompanionBinding::showCompanionFile, which writes App/AdPath and calls "ReadImgAd" when the
    // module is loaded). Called for classes 0 and 1 only; may be empty (no companion module).
    std::function<void(const std::string& companionPath)> showCompanionFile;
    // A uniformly drawn number from 0 to count - 1; only called with count >= 1. Required;
    // MakeRandomDraw gives the player's one.
    std::function<int(int count)> drawRandom;
};

// A compose hook that also hands back the canvas it wrote into `dest`, so that the wallpaper
// can be shown without reading the file back.
using CanvasComposeHook = std::function<std::shared_ptr<const Bitmap>(
    int channelClass, const std::string& picture, const std::string& playList, const std::string& dest)>;

// The compose hook of the player: ComposeChannelPicture with `context` (a copy is kept; its
// random source must outlive the hook). Throws PictureError for a class outside 0 to 3.
CanvasComposeHook MakeComposeHook(ComposeContext context);

// The same, using a canvas that `preparer` made ahead when its key (picture file, its size and
// time, album options, screen size) matches what would be composed now; the composed wallpaper
// is written either way. Without a match the picture is composed as MakeComposeHook does.
CanvasComposeHook MakePreparedComposeHook(ComposeContext context, std::shared_ptr<CompositionPreparer> preparer);

// The pictures a next step and a previous step would show after the last step, for making them
// ahead: existing picture files of the channel, the next one first (none for next in random
// order, which is drawn when it happens).
struct UpcomingPictures {
    int channelClass = -1;
    std::string playList;
    std::vector<std::string> pictures;
};

// The random draw of the player from its one random generator (which must outlive the hook).
std::function<int(int)> MakeRandomDraw(RandomSource& random);

// The play sequencer: one step moves the current channel to its previous, next or a random picture,
// shows the channel title and the position, composes the picture into the composed wallpaper and
// applies it. Nothing is cached: every step reads App/PlayPath, App/ClassId, App/PlayModeRandom and
// the channel's play list (PlayPath + "config.dll") afresh, so a channel switch written elsewhere or
// a play list a download thread is still filling takes effect at the next step. Runs on the
// user-interface thread only.
class PlaySequencer {
public:
    // `cataloguePath` and `albumIndexPath` name the channel catalogue and the album index (for the
    // channel title).
    PlaySequencer(PlaySequencerHooks hooks, std::string cataloguePath, std::string albumIndexPath);

    // One step:
    //  1. reads App/PlayPath and App/ClassId (ClassId converted strictly);
    //  2. stops at once, changing nothing, when the play list PlayPath + "config.dll" is missing (or
    //     PlayPath is empty);
    //  3. reads PlayList/Count (converted strictly; a negative Count counts as 0, one over
    //     kMaxListEntries as kMaxListEntries); the play list is read once for the step, and one over
    //     kMaxIniFileBytes reads as empty;
    //  4. picks the display position i: Previous moves PlayIndex back one and wraps to Count - 1
    //     (also from beyond the end of a list that shrank);
    //     Timer/Next with App/PlayModeRandom "1" draws i at random (0 when Count is 0) and leaves
    //     PlayIndex alone; otherwise PlayIndex moves on one and wraps to 0 at Count;
    //  5. the entry is F<Count-1-i> for classes 0 and 1, F<i> for 2 and 3, none for other classes;
    //  6. the label becomes title + (i + 1) + "/" + Count;
    //  7. stops when the picture (PlayPath + F<n>_Img) is not an existing regular file; an F<n>_Img
    //     or F<n>_Xml that is not a plain file name (IsPlainFileName) reads as empty, so nothing
    //     outside the channel folder is shown or handed on;
    //  8. CurrentPicturePath := the picture;
    //  9. composes it into ComposedWallpaperPath() through the hook (an error ends the step);
    // 10. applies the composed wallpaper;
    // 11. classes 0 and 1: hands PlayPath + F<n>_Xml to showCompanionFile.
    // Conversion and composer errors propagate to the caller.
    void ShowPicture(StepDirection direction);

    // What next and previous would show after the last step (none when it ended before the play
    // list was read). Reads App/PlayModeRandom; changes nothing.
    UpcomingPictures Upcoming() const;

    // Title of the current channel for the position label; see GetChannelTitle below.
    std::string ChannelTitle() const;

    // Display position of the last picture reached by a sequential or previous step; -1 means
    // before the first picture (set after every channel switch and at resume).
    int PlayIndex = 0;
    // The last picture file a step found on disk (what "桌面图片另存为..." copies).
    std::string CurrentPicturePath;

private:
    // What the last step read, for Upcoming().
    struct StepList {
        std::string playPath;
        int channelClass = -1;
        int count = 0;
        IniValues list;
    };

    PlaySequencerHooks hooks_;
    std::optional<StepList> lastStep_;
    std::string cataloguePath_;
    std::string albumIndexPath_;
};

// The title of the current channel from App/ClassId and App/ItemIndex (empty when either is empty):
//   0 "画报-" + catalogue Illustrated/Item<ItemIndex>_Name
//   1 "墙纸-" + catalogue Wallpaper/Item<ItemIndex>_Name
//   2 "相册-" + album index <S>/Caption, <S> being album index Data/Item<ItemIndex>
//   3 "空间-" + PlayList/AlbumTitle of the play list App/PlayPath + "config.dll"
//   other classes: empty.
// Cut to 13 bytes of its GBK form (a character the cut would split is dropped). A ClassId that is
// not a whole number throws ConvertError.
std::string GetChannelTitle(const std::string& cataloguePath, const std::string& albumIndexPath);

// Whether a tick of the play timer plays: always while the desktop icons are hidden, otherwise only
// while the pointer rests on the bare desktop.
bool TimerTickPlays(bool iconsHidden, bool pointerOnBareDesktop);

// The play interval in milliseconds: App/PlayTime converted strictly (throws ConvertError).
int ReadPlayInterval();

// Whether a play interval stops the play timer instead of setting its interval: 0 or less. A zero
// interval stops a timer that counts down; a QTimer would fire continuously instead, and a
// negative one is out of its range.
bool PlayIntervalStopsTimer(int playTime);

} // namespace palvina
