/*
 * Writes the demo content as files. The plan from MakeDemoPlan decides every name, count and seed;
 * these functions only turn it into INI keys, companion XML and JPEGs. INI and XML files are
 * written at once on the calling thread, while each picture and thumbnail becomes a queued job
 * that captures references into the plan, so RunInParallel must run before the plan goes out of
 * scope. WriteDemoTree builds the full tree in a staging folder and swaps it in; WriteStarterSet
 * writes only the catalogue and a shortened wallpaper channel 0.
 */
#include "DemoTree.h"

#include "CompanionXml.h"
#include "DemoContent.h"
#include "DemoPicture.h"
#include "DemoSharePage.h"
#include "DemoUpdateKey.h"
#include "ParallelJobs.h"
#include "compose/JpegCodec.h"
#include "files/AtomicFile.h"
#include "files/Errors.h"
#include "files/IniFile.h"
#include "net/Ed25519.h"

#include <algorithm>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <system_error>
#include <vector>

namespace palvina::demo {

namespace {

namespace fs = std::filesystem;

// JPEG quality for channel and album pictures; thumbnails use the higher value below.
constexpr int kPictureQuality = 85;
constexpr int kThumbnailQuality = 90;

using Jobs = std::vector<std::function<void()>>;

// Painting and encoding is nearly all the time the tool takes; it runs in parallel, while the
// INI files are written one key at a time on this thread.
void AddPictureJobs(const ChannelPlan& channel, const fs::path& folder, Jobs& jobs)
{
    for (const PicturePlan& picture : channel.pictures) {
        // The lambda keeps references to the plan's picture and channel, so both must outlive
        // RunInParallel; only the output path is copied into the lambda.
        jobs.emplace_back([&picture, &channel, path = (folder / picture.image).string()] {
            EncodeJpegFile(
                PaintDemoPicture(picture.width, picture.height, picture.seed, channel.tint, picture.mirrored),
                path, kPictureQuality);
        });
    }
}

void WriteCompanionFiles(const ChannelPlan& channel, const fs::path& folder)
{
    for (const PicturePlan& picture : channel.pictures) {
        // Only pictures with a companion file name get one; the name is relative to the channel
        // folder, like the image name.
        if (!picture.xml.empty()) {
            WriteFileAtomically((folder / picture.xml).string(),
                                CompanionXml(picture.title, picture.text, picture.link));
        }
    }
}

void WritePlayList(const ChannelPlan& channel, const fs::path& folder)
{
    const std::string file = (folder / "config.dll").string();
    // Keys go into the PlayList section in picture order. Example: two pictures where only the
    // first has XML give Count=2, F0_Img, F0_Xml and F1_Img, with no F1_Xml.
    WriteIniValue("PlayList", "Count", std::to_string(channel.pictures.size()), file);
    for (std::size_t i = 0; i < channel.pictures.size(); ++i) {
        const PicturePlan& picture = channel.pictures[i];
        const std::string entry = "F" + std::to_string(i);
        WriteIniValue("PlayList", entry + "_Img", picture.image, file);
        if (!picture.xml.empty()) {
            WriteIniValue("PlayList", entry + "_Xml", picture.xml, file);
        }
    }
}

// One catalogue section ("Illustrated" or "Wallpaper") with its thumbnails.
void WriteCatalogueSection(const std::vector<ChannelPlan>& channels, const char* section,
                           const fs::path& catalogueFolder, Jobs& jobs)
{
    const std::string catalogue = (catalogueFolder / "config.dll").string();
    // Both sections share the catalogue's one config.dll; channel n's keys are Item<n>_Name, _Img
    // and _Count, and its thumbnail file goes into the catalogue folder itself.
    WriteIniValue(section, "Count", std::to_string(channels.size()), catalogue);
    for (std::size_t n = 0; n < channels.size(); ++n) {
        const ChannelPlan& channel = channels[n];
        const std::string item = "Item" + std::to_string(n);
        WriteIniValue(section, item + "_Name", channel.name, catalogue);
        WriteIniValue(section, item + "_Img", channel.thumbnail, catalogue);
        WriteIniValue(section, item + "_Count", std::to_string(channel.pictures.size()), catalogue);
        jobs.emplace_back([&channel, path = (catalogueFolder / channel.thumbnail).string()] {
            EncodeJpegFile(PaintThumbnail(channel.seed, channel.tint), path, kThumbnailQuality);
        });
    }
}

// One channel's folder: play list, companion files and pictures.
void WriteChannelFolder(const ChannelPlan& channel, const fs::path& folder, Jobs& jobs)
{
    // The folder must exist before the INI and XML writes that follow.
    fs::create_directories(folder);
    WritePlayList(channel, folder);
    WriteCompanionFiles(channel, folder);
    AddPictureJobs(channel, folder, jobs);
}

// One catalogue section and its channels' folders under `classFolder`.
void WriteNetworkChannels(const std::vector<ChannelPlan>& channels, const char* section, const fs::path& classFolder,
                          const fs::path& catalogueFolder, Jobs& jobs)
{
    WriteCatalogueSection(channels, section, catalogueFolder, jobs);
    for (std::size_t n = 0; n < channels.size(); ++n) {
        // Channel n's folder is named n, the same index as its Item<n> keys in the catalogue.
        WriteChannelFolder(channels[n], classFolder / std::to_string(n), jobs);
    }
}

// Shared albums are fetched by absolute address: WebSite is where this folder is served.
void WriteSharedAlbums(const std::vector<ChannelPlan>& albums, const fs::path& shareFolder, const std::string& site,
                       Jobs& jobs)
{
    for (std::size_t n = 0; n < albums.size(); ++n) {
        const ChannelPlan& album = albums[n];
        const fs::path folder = shareFolder / std::to_string(n);
        fs::create_directories(folder);
        const std::string file = (folder / "config.dll").string();
        // WebSite and AlbumTitle share the PlayList section with the list itself, which
        // WritePlayList adds next.
        WriteIniValue("PlayList", "WebSite", SharedAlbumFolderUrl(site, n), file);
        WriteIniValue("PlayList", "AlbumTitle", album.name, file);
        WritePlayList(album, folder);
        AddPictureJobs(album, folder, jobs);
    }
}

// The detached signature "update.dll.sig" beside the descriptor, with the demo key.
void SignUpdateDescriptor(const std::string& descriptor)
{
    std::string bytes;
    // The signature covers the bytes as read back from disk, so no write to the descriptor may
    // follow it.
    if (!ReadWholeFile(descriptor, bytes)) {
        throw FileWriteError(descriptor);
    }
    // If the hex did not parse, value() throws std::bad_optional_access.
    const std::optional<Ed25519Key> seed = Ed25519KeyFromHex(kDemoUpdatePrivateKeyHex);
    WriteFileAtomically(descriptor + ".sig", SignEd25519(bytes, seed.value()));
}

void WriteTree(const DemoOptions& options, const DemoPlan& plan, const fs::path& root)
{
    const fs::path images = root / "Images";
    const fs::path catalogueFolder = images / "Class";
    fs::create_directories(catalogueFolder);

    const std::string update = (root / "update.dll").string();
    // The descriptor holds only the version and zero entries.
    WriteIniValue("Update", "Ver", options.version, update);
    WriteIniValue("Update", "Count", "0", update);
    SignUpdateDescriptor(update);

    Jobs jobs;
    WriteNetworkChannels(plan.pictorial, "Illustrated", images / "Illustrated", catalogueFolder, jobs);
    WriteNetworkChannels(plan.wallpaper, "Wallpaper", images / "Wallpaper", catalogueFolder, jobs);
    WriteSharedAlbums(plan.shared, root / "Share", options.site, jobs);
    // Runs only after every INI and XML file is written; the queued jobs still point into `plan`,
    // which the caller keeps alive.
    RunInParallel(jobs);
}

} // namespace

DemoTreeSummary WriteStarterSet(const DemoOptions& options)
{
    const fs::path images = fs::path(options.outputDir) / "Images";
    const fs::path catalogueFolder = images / "Class";
    const fs::path channelFolder = images / "Wallpaper" / "0";
    // Written afresh: stale keys or pictures of an earlier set must not stay.
    fs::remove_all(catalogueFolder);
    fs::remove_all(channelFolder);
    fs::create_directories(catalogueFolder);

    // The plan depends only on `small` and `site`, so the starter set names the same pictures as
    // the server tree built with those options.
    const DemoPlan plan = MakeDemoPlan(options.small, options.site);
    // The first pictures of wallpaper channel 0, as the server's play list names them; the
    // server's own list replaces this one once it is fetched.
    ChannelPlan channel = plan.wallpaper.at(0);
    // With starter 3 and 8 planned pictures, 3 stay; with starter 10 and 6 planned, all 6 stay.
    channel.pictures.resize(std::min(channel.pictures.size(), static_cast<std::size_t>(options.starter)));

    Jobs jobs;
    // Both sections come from the full plan, so their Item counts are the server's, not the
    // shortened list's.
    WriteCatalogueSection(plan.pictorial, "Illustrated", catalogueFolder, jobs);
    WriteCatalogueSection(plan.wallpaper, "Wallpaper", catalogueFolder, jobs);
    WriteChannelFolder(channel, channelFolder, jobs);
    RunInParallel(jobs);

    DemoTreeSummary summary;
    summary.root = images.string();
    // A non-recursive count over just the two folders written here.
    for (const fs::path& folder : {catalogueFolder, channelFolder}) {
        for (const fs::directory_entry& entry : fs::directory_iterator(folder)) {
            ++summary.files;
            summary.bytes += entry.file_size();
        }
    }
    return summary;
}

DemoTreeSummary WriteDemoTree(const DemoOptions& options)
{
    const fs::path output = options.outputDir;
    fs::create_directories(output);
    const fs::path staging = output / ".PalvinaDown.partial";
    const fs::path target = output / "PalvinaDown";
    // Clears a staging folder left by an interrupted earlier run.
    fs::remove_all(staging);

    const DemoPlan plan = MakeDemoPlan(options.small, options.site);
    try {
        WriteTree(options, plan, staging);
        // The earlier tree is removed only after the staging tree is complete.
        fs::remove_all(target);
        fs::rename(staging, target);
    } catch (...) {
        // Cleanup errors are ignored so that the original exception is the one rethrown.
        std::error_code ignored;
        fs::remove_all(staging, ignored);
        throw;
    }
    // The shared-albums page, served on a port of its own as that site's root.
    const fs::path shareFolder = output / "share";
    fs::create_directories(shareFolder);
    // Written outside the staging swap, after the tree, and not part of the summary.
    WriteFileAtomically((shareFolder / "index.html").string(), ShareIndexHtml(plan, options.site));

    DemoTreeSummary summary;
    summary.root = target.string();
    // Only regular files under the new tree are counted; folders are skipped.
    for (const fs::directory_entry& entry : fs::recursive_directory_iterator(target)) {
        if (entry.is_regular_file()) {
            ++summary.files;
            summary.bytes += entry.file_size();
        }
    }
    return summary;
}

} // namespace palvina::demo
