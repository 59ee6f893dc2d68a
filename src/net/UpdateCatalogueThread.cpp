#include "net/UpdateCatalogueThread.h"

#include "files/AppDir.h"
#include "files/AppSettings.h"
#include "files/AtomicFile.h"
#include "files/ContentLimits.h"
#include "files/Folders.h"
#include "files/IniFile.h"
#include "files/IniText.h"
#include "files/IniValues.h"
#include "files/PathChecks.h"
#include "files/StrictNumber.h"
#include "net/DownloadFile.h"
#include "net/Ed25519.h"
#include "net/PlayerLink.h"
#include "net/ServerPath.h"
#include "net/Sha256.h"
#include "net/UpdateKey.h"

#include <algorithm>
#include <cstdio>
#include <ctime>
#include <optional>
#include <thread>

namespace palvina {

namespace {

constexpr int kInformationNotice = 3;
constexpr const char* kUpdateNotice = "Kestova桌面  程序发现新版本，等待升级……";
constexpr const char* kServerFolder = "PalvinaDown/";
constexpr const char* kCatalogueFolder = "PalvinaDown/Images/Class/";
constexpr const char* kUpdateProgram = "Update.exe";

std::string LocalDateText()
{
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    char text[16];
    std::strftime(text, sizeof text, "%Y%m%d", &local);
    return text;
}

// Whether the server's detached signature of the descriptor (update.dll.sig beside it,
// stored at `signaturePath`) is valid under the build's update key. A signature left from an
// earlier descriptor is removed first, so a failed download cannot reuse it.
bool IsSignedDescriptor(const std::string& descriptor, const std::string& signaturePath)
{
    std::remove(signaturePath.c_str());
    const std::optional<Ed25519Key> key = UpdatePublicKey();
    std::string signature;
    return key && DownloadIniFile(std::string(kServerFolder) + "update.dll.sig", signaturePath, true)
        && ReadWholeFile(signaturePath, signature) && VerifyEd25519(descriptor, signature, *key);
}

} // namespace

UpdateCatalogueThread::UpdateCatalogueThread(std::shared_ptr<PlayerLink> link, std::string cataloguePath,
                                             TodayFunction today)
    : link_(std::move(link)), cataloguePath_(std::move(cataloguePath)),
      today_(today ? std::move(today) : TodayFunction(LocalDateText))
{
}

void UpdateCatalogueThread::Run()
{
    // A count that is not a whole number (ConvertError) or a settings file that cannot be
    // written ends the job here; nothing leaves the thread.
    try {
        CheckForUpdate();
        RefreshCatalogue();
    } catch (...) {
    }
}

void UpdateCatalogueThread::Start(std::shared_ptr<PlayerLink> link, std::string cataloguePath,
                                  TodayFunction today)
{
    auto job = std::make_unique<UpdateCatalogueThread>(std::move(link), std::move(cataloguePath),
                                                       std::move(today));
    std::thread([job = std::move(job)] { job->Run(); }).detach();
}

void UpdateCatalogueThread::CheckForUpdate()
{
    // An installed copy (its files kept in a per-user folder) is updated by its package
    // manager: an update program could not replace the installed programs anyway.
    if (GetAppDir() != GetProgramDir()) {
        return;
    }
    const std::string updateFolder = GetAppDir() + "Update/";
    EnsureFolder(updateFolder);
    const std::string descriptorPath = updateFolder + "Update.log";
    std::string descriptor;
    if (!DownloadIniFile(std::string(kServerFolder) + "update.dll", descriptorPath, true)
        || !ReadWholeFile(descriptorPath, descriptor, kMaxIniFileBytes)) {
        return;
    }
    // Everything below reads the very bytes the signature is checked against.
    const auto value = [&](const std::string& key) { return IniText::Lookup(descriptor, "Update", key); };
    // Any difference, newer or older, is an update.
    if (value("Ver") == ReadAppSetting("Update", "Ver")) {
        return;
    }
    const std::string countText = value("Count");
    if (countText.empty()) {
        return;
    }
    const int count = std::min(ParseStrictInt(countText), kMaxListEntries);
    const bool signedDescriptor = IsSignedDescriptor(descriptor, updateFolder + "Update.log.sig");

    // Every listed file is tried, also after a failure. A name that would land outside the
    // Update folder is never fetched and counts as not arrived. A file is trusted only when the
    // signed descriptor gives its digest and the digest matches; others are not kept, so that
    // nothing unchecked waits in the folder to be opened by hand.
    int arrived = 0;
    bool allTrusted = signedDescriptor;
    bool programTrusted = false;
    for (int i = 0; i < count; ++i) {
        const std::string item = "Item" + std::to_string(i);
        const std::string name = value(item);
        if (!IsPlainFileName(name) || !DownloadFile(kServerFolder + name, updateFolder + name, true)) {
            continue;
        }
        ++arrived;
        if (signedDescriptor && FileHasSha256(updateFolder + name, value(item + "_Sha256"))) {
            programTrusted = programTrusted || name == kUpdateProgram;
        } else {
            allTrusted = false;
            std::remove((updateFolder + name).c_str());
        }
    }
    if (arrived != count) {
        return;
    }
    link_->showNotice(kInformationNotice, kUpdateNotice);
    // Only an update program that came with this descriptor and was checked is started.
    if (allTrusted && programTrusted) {
        link_->startUpdateProgram(updateFolder + kUpdateProgram);
    }
}

void UpdateCatalogueThread::RefreshCatalogue()
{
    const std::string today = today_();
    if (ReadAppSetting("App", "Date") == today) {
        return;
    }
    if (!DownloadIniFile(std::string(kCatalogueFolder) + "config.dll", cataloguePath_, true)) {
        return;  // Date stays as it was: the next start tries again
    }
    const std::string folder = FolderOf(cataloguePath_);
    FetchMissingThumbnails("Illustrated", folder);
    FetchMissingThumbnails("Wallpaper", folder);
    WriteAppSetting("App", "Date", today);
}

void UpdateCatalogueThread::FetchMissingThumbnails(std::string_view section, const std::string& folder)
{
    const IniValues catalogue = IniValues::FromFile(cataloguePath_);
    const std::string countText = catalogue.value(section, "Count");
    if (countText.empty()) {
        return;
    }
    const int count = std::min(ParseStrictInt(countText), kMaxListEntries);
    for (int i = 0; i < count; ++i) {
        const std::string name = catalogue.value(section, "Item" + std::to_string(i) + "_Img");
        // A thumbnail on the disk is never fetched again; a name that is not a plain file name
        // would be written outside the catalogue folder and is skipped.
        if (name.empty() || !IsPlainFileName(name) || NonFolderExists(folder + name)) {
            continue;
        }
        DownloadFile(kCatalogueFolder + name, folder + name, true);
    }
}

} // namespace palvina
