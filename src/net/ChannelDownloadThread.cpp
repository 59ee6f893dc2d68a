#include "net/ChannelDownloadThread.h"

#include "files/AppDir.h"
#include "files/Folders.h"
#include "files/AppSettings.h"
#include "files/ContentLimits.h"
#include "files/DownloadFolders.h"
#include "files/IniValues.h"
#include "files/PathChecks.h"
#include "files/StrictNumber.h"
#include "net/DownloadFile.h"
#include "net/PlayerLink.h"

#include <algorithm>
#include <cstdint>
#include <thread>

namespace palvina {

namespace {

constexpr std::int32_t kPictorials = 0;
constexpr std::int32_t kWallpapers = 1;
constexpr std::int32_t kSharedAlbums = 3;

// class * 100 + number, the key of the progress reports. Computed wide and wrapped, so that an
// absurd number cannot overflow.
int ChannelKeyOf(std::int64_t channelClass, std::int64_t number)
{
    return static_cast<int>(static_cast<std::uint32_t>(channelClass * 100 + number));
}

} // namespace

ChannelDownloadThread::ChannelDownloadThread(std::int32_t channelClass, std::int32_t channelNumber,
                                             std::shared_ptr<PlayerLink> link, std::string shareContentUrl)
    : channelClass(channelClass), channelNumber(channelNumber), link_(std::move(link)),
      shareContentUrl_(std::move(shareContentUrl))
{
}

void ChannelDownloadThread::Run()
{
    try {
        Download();
    } catch (...) {
        // A count that is not a whole number ends the download silently.
    }
}

void ChannelDownloadThread::Start(std::int32_t channelClass, std::int32_t channelNumber,
                                  std::shared_ptr<PlayerLink> link, std::string shareContentUrl)
{
    auto job = std::make_unique<ChannelDownloadThread>(channelClass, channelNumber, std::move(link),
                                                       std::move(shareContentUrl));
    std::thread([job = std::move(job)] { job->Run(); }).detach();
}

void ChannelDownloadThread::Download()
{
    std::string classFolder;
    switch (channelClass) {
    case kPictorials: classFolder = "Illustrated"; break;
    case kWallpapers: classFolder = "Wallpaper"; break;
    case kSharedAlbums: classFolder = "Share"; break;
    default: return;  // own albums and unknown classes have nothing to fetch
    }
    const std::string number = std::to_string(channelNumber);
    const std::string localFolder = GetAppDir() + "Images/" + classFolder + "/" + number + "/";
    // Shared albums live outside the server folder; their companion files are asked from the
    // web site's root.
    const std::string serverFolder =
        channelClass == kSharedAlbums ? std::string() : "PalvinaDown/Images/" + classFolder + "/" + number + "/";
    const std::string playList = localFolder + "config.dll";

    // An earlier copy of the play list serves when the fetch fails.
    try {
        EnsureFolder(localFolder);
        if (channelClass == kSharedAlbums) {
            // Every choice may make a new folder (0 to 999): the oldest go, never this one or
            // the one playing.
            PruneSharedAlbums(GetAppDir(), kMaxSharedAlbumFolders, localFolder, ReadAppSetting("App", "PlayPath"));
            DownloadIniFile(shareContentUrl_, playList, false);
        } else {
            DownloadIniFile(serverFolder + "config.dll", playList, true);
        }
    } catch (...) {
    }

    if (link_->closing() || !PathExists(playList)) {
        return;
    }
    // Read once for the whole loop; an oversized play list reads as an unreadable one.
    const IniValues list = IniValues::FromFile(playList);
    const std::string countText = list.value("PlayList", "Count");
    if (countText.empty()) {
        return;
    }
    const int count = std::min(ParseStrictInt(countText), kMaxListEntries);
    const int key = ChannelKeyOf(channelClass, channelNumber);
    for (int k = 0; k < count; ++k) {
        // Network channels play from the last entry down, shared albums from the first up.
        const int entry = channelClass == kSharedAlbums ? k : count - 1 - k;
        try {
            FetchEntry(list, entry, serverFolder, localFolder);
            const DownloadProgress progress{k + 1, count};
            link_->reportProgress(key, progress);
        } catch (...) {
            continue;  // an unexpected error skips the rest of this entry, checks included
        }
        if (link_->closing() || ChannelKeyOf(link_->currentClass(), link_->currentItem()) != key) {
            return;
        }
    }
}

void ChannelDownloadThread::FetchEntry(const IniValues& list, int entry, const std::string& serverFolder,
                                       const std::string& localFolder)
{
    const std::string prefix = "F" + std::to_string(entry);

    // Names that are not plain file names would be written outside the channel folder: they
    // are neither fetched nor written, but the entry still counts.
    const std::string img = list.value("PlayList", prefix + "_Img");
    if (!img.empty() && IsPlainFileName(img)) {
        if (channelClass == kSharedAlbums) {
            const std::string webSite = list.value("PlayList", "WebSite");
            DownloadFile(webSite + img, localFolder + img, false);
        } else {
            DownloadFile(serverFolder + img, localFolder + img, true);
        }
    }
    const std::string xml = list.value("PlayList", prefix + "_Xml");
    if (!xml.empty() && IsPlainFileName(xml)) {
        DownloadFile(serverFolder + xml, localFolder + xml, true);
    }
}

} // namespace palvina
