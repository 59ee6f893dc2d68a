#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>

namespace palvina {

class PlayerLink;

// The background job of every start: checks the server for a new program version (and hands
// over to the update program once all of its files have arrived), then refreshes the channel
// catalogue and its missing thumbnails at most once per calendar day. It talks to the player
// only through files, one notice and one program start; it ignores the closing flag.
//
// Downloads come over plain http, so nothing fetched is run on its word alone: the descriptor
// must carry a valid detached Ed25519 signature ("update.dll.sig" beside it on the server, over
// its exact bytes, under UpdatePublicKey()), and each listed file must match the SHA-256 digest
// the descriptor gives for it ([Update] Item<i>_Sha256, 64 hex digits; older players ignore the
// key). Only then is "Update.exe", when it is one of the listed files, started. Otherwise the
// notice of a new version is still shown once every file has arrived, nothing is started, and
// the files that could not be trusted are deleted again.
class UpdateCatalogueThread {
public:
    // Returns the current day as "yyyymmdd".
    using TodayFunction = std::function<std::string()>;

    // `cataloguePath` is the full path of the channel catalogue; its folder receives the
    // thumbnails. An empty `today` uses the local date.
    UpdateCatalogueThread(std::shared_ptr<PlayerLink> link, std::string cataloguePath,
                          TodayFunction today = {});

    // Runs the update check and then the catalogue refresh, once. Nothing is thrown: every
    // failure ends the job silently.
    void Run();

    // Runs a new job on a detached thread that owns it. Throws std::system_error when no
    // thread can be started.
    static void Start(std::shared_ptr<PlayerLink> link, std::string cataloguePath,
                      TodayFunction today = {});

private:
    void CheckForUpdate();
    void RefreshCatalogue();
    void FetchMissingThumbnails(std::string_view section, const std::string& folder);

    std::shared_ptr<PlayerLink> link_;
    std::string cataloguePath_;
    TodayFunction today_;
};

} // namespace palvina
