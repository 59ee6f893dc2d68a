/*
 * Drives UpdateCatalogueThread against the fixture's two test servers and a fresh program folder.
 * A RecordingPlayerLink records the events that show what the player was told. A job first fetches
 * the update descriptor. When its version differs from the Update/Ver setting, the job fetches the
 * signature and the listed files into Update/. It announces the new version once they all arrived,
 * and starts Update/Update.exe only if the signature verifies with the installed key and every
 * file matches its signed SHA-256. Then, unless App/Date equals the injected day, it refreshes the
 * class catalogue from the site or the mirror and fetches missing thumbnails.
 */
#include "ProgramFolderFixture.h"
#include "RecordingPlayerLink.h"
#include "files/AppDir.h"
#include "files/AppSettings.h"
#include "files/IniFile.h"
#include "files/TempFolder.h"
#include "net/Ed25519.h"
#include "net/UpdateCatalogueThread.h"
#include "net/UpdateKey.h"

#include <gtest/gtest.h>
#include <openssl/evp.h>

#include <algorithm>
#include <chrono>
#include <functional>
#include <memory>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

namespace palvina::test {
namespace {

using Texts = std::vector<std::string>;

// The job's clock returns this day, so an App/Date setting equal to it means the catalogue was
// already refreshed and the refresh is skipped.
constexpr const char* kToday = "20240102";
constexpr const char* kDescriptorPath = "/PalvinaDown/update.dll";
constexpr const char* kSignaturePath = "/PalvinaDown/update.dll.sig";
constexpr const char* kCataloguePath = "/PalvinaDown/Images/Class/config.dll";
// The event recorded for the new-version notice: kind 3 with its text, as RecordingPlayerLink
// formats it.
constexpr const char* kNotice = "notice 3 Kestova桌面  程序发现新版本，等待升级……";

// The tests' own update key pair, and another one whose signatures must not count.
constexpr Ed25519Key kSeed{1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16,
                           17, 18, 19, 20, 21, 22, 23, 24, 25, 26, 27, 28, 29, 30, 31, 32};
// A second fixed seed whose public key is never installed, so signatures made with it must be
// refused.
constexpr Ed25519Key kOtherSeed{32, 31, 30, 29, 28, 27, 26, 25, 24, 23, 22, 21, 20, 19, 18, 17,
                                16, 15, 14, 13, 12, 11, 10, 9, 8, 7, 6, 5, 4, 3, 2, 1};

// Joins the lines with CR LF and converts the whole text to GBK, the form in which the servers
// deliver INI files; descriptor signatures are made over these GBK bytes.
std::string GbkLines(const Texts& lines)
{
    std::string text;
    for (const std::string& line : lines) {
        text += line + "\r\n";
    }
    return Utf8ToGbk(text);
}

bool Contains(const Texts& texts, const std::string& text)
{
    return std::find(texts.begin(), texts.end(), text) != texts.end();
}

// Lower-case hex of the SHA-256 digest, high nibble first: 32 digest bytes give 64 characters, and
// a byte 0xab gives "ab". A failing EVP_Digest shows up as a test failure rather than an
// exception.
std::string Sha256Hex(const std::string& bytes)
{
    unsigned char digest[EVP_MAX_MD_SIZE];
    unsigned int length = 0;
    EXPECT_EQ(EVP_Digest(bytes.data(), bytes.size(), digest, &length, EVP_sha256(), nullptr), 1);
    std::string hex;
    for (unsigned int i = 0; i < length; ++i) {
        static constexpr char kDigits[] = "0123456789abcdef";
        hex += kDigits[digest[i] >> 4];
        hex += kDigits[digest[i] & 15];
    }
    return hex;
}

// What the test server holds for a listed update file.
std::string ServedFile(const std::string& name)
{
    // Contents follow from the name, so digests can be computed without reading anything back from
    // the server.
    return "file " + name;
}

// The descriptor with Item<i>_Sha256 for each Item<i> line: the digest of what the server holds
// for that name.
Texts WithDigests(const Texts& lines)
{
    Texts out = lines;
    for (const std::string& line : lines) {
        const std::size_t equals = line.find('=');
        // Only lines starting with "Item" that contain "=" qualify. The underscore test skips
        // existing Item<i>_Sha256 lines, and also any Item line whose name contains an underscore.
        // Example: Item1=数据.pak adds Item1_Sha256= followed by the hex digest of "file 数据.pak".
        if (line.rfind("Item", 0) == 0 && equals != std::string::npos && line.find('_') == std::string::npos) {
            out.push_back(line.substr(0, equals) + "_Sha256=" + Sha256Hex(ServedFile(line.substr(equals + 1))));
        }
    }
    return out;
}

// Each test gets the fixture's folder and servers, plus the tests' own update key installed as the
// one the job verifies against.
class UpdateThreadTest : public ProgramFolderFixture {
protected:
    void SetUp() override
    {
        ProgramFolderFixture::SetUp();
        SetUpdatePublicKeyForTesting(Ed25519PublicKey(kSeed));
    }
    void TearDown() override
    {
        // Clearing the key keeps the override from reaching later tests in the same process.
        SetUpdatePublicKeyForTesting(std::nullopt);
        ProgramFolderFixture::TearDown();
    }

    // Serves the descriptor with the digests of the served files and its signature.
    void serveSignedDescriptor(const Texts& lines)
    {
        // The digests are added before GBK conversion and signing, so the signature covers them
        // and is made over exactly the bytes served.
        const std::string body = GbkLines(WithDigests(lines));
        site_.serve(kDescriptorPath, body);
        site_.serve(kSignaturePath, SignEd25519(body, kSeed));
    }

    std::string cataloguePath() const { return appPath("Images/Class/config.dll"); }

    Texts run()
    {
        auto link = std::make_shared<RecordingPlayerLink>();
        UpdateCatalogueThread job(link, cataloguePath(), [] { return std::string(kToday); });
        // Run works on the calling thread, so every request and event is complete when it returns.
        job.Run();
        return link->events();
    }

    Texts updateStarted() const
    {
        // The events of a started update: the notice first, then the start of Update.exe from the
        // program folder's Update/ folder.
        return {kNotice, "start " + appPath("Update/Update.exe")};
    }
};

// The update check alone, with a signed descriptor that gives the digest of every served file;
// the catalogue was already refreshed today.
struct UpdateCase {
    const char* name;
    std::optional<Texts> descriptor;  // nullopt: the server has none
    // nullopt leaves Update/Ver unwritten. NeitherHasAVersion shows this counts as equal to a
    // descriptor without Ver, while DescriptorWithoutVersion shows a written version differs from
    // one.
    std::optional<std::string> runningVersion;
    // Names served under /PalvinaDown/ with ServedFile contents; a listed name left out here is a
    // file that fails to arrive.
    Texts servedItems;
    bool announced;  // the notice of a new version
    bool started;    // and the update program
    // Exact paths in request order, so an extra or reordered request fails the test.
    Texts requests;  // on the product web site
};

void PrintTo(const UpdateCase& c, std::ostream* os) { *os << c.name; }

class UpdateCheckTest : public UpdateThreadTest, public ::testing::WithParamInterface<UpdateCase> {};

TEST_P(UpdateCheckTest, StartsTheUpdateOnlyWhenEveryFileOfANewVersionArrived)
{
    const UpdateCase& c = GetParam();
    if (c.descriptor) {
        serveSignedDescriptor(*c.descriptor);
    }
    for (const std::string& item : c.servedItems) {
        site_.serve("/PalvinaDown/" + item, ServedFile(item));
    }
    if (c.runningVersion) {
        WriteAppSetting("Update", "Ver", *c.runningVersion);
    }
    // Today's date keeps the catalogue refresh out, so the request list holds only the update
    // check.
    WriteAppSetting("App", "Date", kToday);

    const Texts events = run();

    // No events when nothing was announced, the notice alone when the files arrived but nothing
    // could start, and notice then start otherwise.
    EXPECT_EQ(events, c.started ? updateStarted() : c.announced ? Texts{kNotice} : Texts{});
    EXPECT_EQ(site_.requests(), c.requests);
    // Only files that were actually requested must have landed under Update/ with the served
    // bytes.
    for (const std::string& item : c.servedItems) {
        if (Contains(c.requests, "/PalvinaDown/" + item)) {
            EXPECT_EQ(ReadBytes(appPath("Update/" + item)), ServedFile(item)) << item;
        }
    }
    // Update/Update.log appears whenever the server had a descriptor, even when the version was
    // the same, and never without one.
    EXPECT_EQ(Exists(appPath("Update/Update.log")), c.descriptor.has_value());
}

// SameVersion and NeitherHasAVersion end after the descriptor. A differing version, even one
// differing only in letter case, fetches the signature and then each safe listed name in Item
// order. EmptyCount stops before the signature, while NegativeCount fetches it and announces
// nothing. A new version is announced only when every listed file arrived, so a missing file or an
// unsafe name suppresses the notice.
INSTANTIATE_TEST_SUITE_P(
    Descriptors, UpdateCheckTest,
    ::testing::Values(
        UpdateCase{"SameVersion", Texts{"[Update]", "Ver=1.0.0.56", "Count=1", "Item0=new.bin"}, "1.0.0.56",
                   {"new.bin"}, false, false, {kDescriptorPath}},
        UpdateCase{"NewVersion", Texts{"[Update]", "Ver=1.0.0.57", "Count=2", "Item0=Update.exe", "Item1=数据.pak"},
                   "1.0.0.56", {"Update.exe", "数据.pak"}, true, true,
                   {kDescriptorPath, kSignaturePath, "/PalvinaDown/Update.exe", "/PalvinaDown/数据.pak"}},
        UpdateCase{"OlderVersion", Texts{"[Update]", "Ver=1.0.0.50", "Count=1", "Item0=Update.exe"}, "1.0.0.56",
                   {"Update.exe"}, true, true, {kDescriptorPath, kSignaturePath, "/PalvinaDown/Update.exe"}},
        UpdateCase{"WithoutAnUpdateProgramNothingStarts", Texts{"[Update]", "Ver=2.0", "Count=1", "Item0=a.bin"},
                   "1.0.0.56", {"a.bin"}, true, false, {kDescriptorPath, kSignaturePath, "/PalvinaDown/a.bin"}},
        UpdateCase{"VersionDiffersInLetterCase", Texts{"[Update]", "Ver=V2", "Count=0"}, "v2", {}, true, false,
                   {kDescriptorPath, kSignaturePath}},
        UpdateCase{"CountZero", Texts{"[Update]", "Ver=2.0", "Count=0"}, "1.0.0.56", {}, true, false,
                   {kDescriptorPath, kSignaturePath}},
        UpdateCase{"DescriptorWithoutVersion", Texts{"[Update]", "Count=0"}, "1.0.0.56", {}, true, false,
                   {kDescriptorPath, kSignaturePath}},
        UpdateCase{"NeitherHasAVersion", Texts{"[Update]", "Count=0"}, std::nullopt, {}, false, false,
                   {kDescriptorPath}},
        UpdateCase{"OneFileMissing", Texts{"[Update]", "Ver=2.0", "Count=2", "Item0=Update.exe", "Item1=b.bin"},
                   "1.0.0.56", {"Update.exe"}, false, false,
                   {kDescriptorPath, kSignaturePath, "/PalvinaDown/Update.exe", "/PalvinaDown/b.bin"}},
        UpdateCase{"EmptyCount", Texts{"[Update]", "Ver=2.0", "Count="}, "1.0.0.56", {}, false, false,
                   {kDescriptorPath}},
        UpdateCase{"NegativeCount", Texts{"[Update]", "Ver=2.0", "Count=-1"}, "1.0.0.56", {}, false, false,
                   {kDescriptorPath, kSignaturePath}},
        UpdateCase{"NoDescriptor", std::nullopt, "1.0.0.56", {}, false, false, {kDescriptorPath}},
        UpdateCase{"UnsafeNamesAreNotFetchedAndNotArrived",
                   Texts{"[Update]", "Ver=2.0", "Count=6", "Item0=../x.exe", "Item1=a/b.bin", "Item2=/etc/passwd",
                         "Item3=..", "Item4=", "Item5=Update.exe"},
                   "1.0.0.56", {"Update.exe"}, false, false,
                   {kDescriptorPath, kSignaturePath, "/PalvinaDown/Update.exe"}}),
    [](const auto& info) { return std::string(info.param.name); });

// Downloads come over plain http: an update whose descriptor is not signed by the update key,
// or whose file does not match its signed digest, is announced but never started, and the
// files that failed the check are not kept.
struct TrustCase {
    const char* name;
    // Changes the good descriptor, signature and served program before they are served; a cleared
    // signature means no signature file is served at all.
    std::function<void(std::string& descriptor, std::string& signature, std::string& program)> spoil;
    bool started;
    bool programKept;  // Update.exe stays in the Update folder
};

void PrintTo(const TrustCase& c, std::ostream* os) { *os << c.name; }

class UpdateTrustTest : public UpdateThreadTest, public ::testing::WithParamInterface<TrustCase> {};

TEST_P(UpdateTrustTest, OnlyASignedUpdateWithMatchingFilesIsStarted)
{
    const std::string program = ServedFile("Update.exe");
    // The good case: a two-file descriptor with the true digests, signed with the installed key.
    std::string descriptor = GbkLines({"[Update]", "Ver=2.0", "Count=2", "Item0=Update.exe",
                                       "Item0_Sha256=" + Sha256Hex(program), "Item1=数据.pak",
                                       "Item1_Sha256=" + Sha256Hex(ServedFile("数据.pak"))});
    // Signed over the GBK bytes as served, so any byte the spoiler appends afterwards breaks the
    // signature.
    std::string signature = SignEd25519(descriptor, kSeed);
    std::string served = program;
    GetParam().spoil(descriptor, signature, served);
    site_.serve(kDescriptorPath, descriptor);
    if (!signature.empty()) {
        site_.serve(kSignaturePath, signature);
    }
    site_.serve("/PalvinaDown/Update.exe", served);
    site_.serve("/PalvinaDown/数据.pak", ServedFile("数据.pak"));
    // An older running version and today's date let only the update path run, and every case
    // reaches the notice because both files are served.
    WriteAppSetting("Update", "Ver", "1.0.0.56");
    WriteAppSetting("App", "Date", kToday);

    const Texts events = run();

    EXPECT_EQ(events, GetParam().started ? updateStarted() : Texts{kNotice});
    // A program that failed its own digest or arrived with a bad signature is removed;
    // AnotherFileTampered expects it kept even though nothing starts.
    EXPECT_EQ(Exists(appPath("Update/Update.exe")), GetParam().programKept);
}

INSTANTIATE_TEST_SUITE_P(
    Updates, UpdateTrustTest,
    ::testing::Values(
        TrustCase{"SignedAndMatching", [](std::string&, std::string&, std::string&) {}, true, true},
        TrustCase{"TamperedProgram", [](std::string&, std::string&, std::string& program) { program += "!"; }, false, false},
        TrustCase{"NoSignature", [](std::string&, std::string& signature, std::string&) { signature.clear(); },
                  false, false},
        TrustCase{"SignatureOfAnotherKey",
                  [](std::string& descriptor, std::string& signature, std::string&) {
                      // A well-formed signature, but made with a key other than the installed one.
                      signature = SignEd25519(descriptor, kOtherSeed);
                  },
                  false, false},
        TrustCase{"SignatureCutShort",
                  [](std::string&, std::string& signature, std::string&) { signature.pop_back(); }, false, false},
        TrustCase{"DescriptorChangedAfterSigning",
                  [](std::string& descriptor, std::string&, std::string&) { descriptor += "Ver=2.1\r\n"; }, false, false},
        TrustCase{"WrongDigest",
                  [](std::string& descriptor, std::string& signature, std::string&) {
                      // Validly signed, yet the listed digest belongs to other content than the
                      // served program.
                      descriptor = GbkLines({"[Update]", "Ver=2.0", "Count=1", "Item0=Update.exe",
                                             "Item0_Sha256=" + Sha256Hex("another program")});
                      // Re-signed so that only the digest, not the signature, is at fault.
                      signature = SignEd25519(descriptor, kSeed);
                  },
                  false, false},
        TrustCase{"ProgramWithoutDigest",
                  [](std::string& descriptor, std::string& signature, std::string&) {
                      // Signed but with no Item0_Sha256 line: a file without a digest does not
                      // start either.
                      descriptor = GbkLines({"[Update]", "Ver=2.0", "Count=1", "Item0=Update.exe"});
                      signature = SignEd25519(descriptor, kSeed);
                  },
                  false, false},
        TrustCase{"AnotherFileTampered",
                  [](std::string& descriptor, std::string& signature, std::string&) {
                      // Here the program matches and only the data file's digest is wrong; the
                      // update still does not start.
                      descriptor = GbkLines({"[Update]", "Ver=2.0", "Count=2", "Item0=Update.exe",
                                             "Item0_Sha256=" + Sha256Hex(ServedFile("Update.exe")), "Item1=数据.pak",
                                             "Item1_Sha256=" + Sha256Hex("other data")});
                      signature = SignEd25519(descriptor, kSeed);
                  },
                  false, true}),
    [](const auto& info) { return std::string(info.param.name); });

// An installed copy keeps its files in the user's own folder and is updated by its package
// manager: it asks for no update, and the daily catalogue refresh still runs.
TEST_F(UpdateThreadTest, AnInstalledCopyAsksForNoUpdate)
{
    serveSignedDescriptor({"[Update]", "Ver=1.0.0.57", "Count=1", "Item0=Update.exe"});
    site_.serve("/PalvinaDown/Update.exe", ServedFile("Update.exe"));
    site_.serve(kCataloguePath, GbkLines({"[Illustrated]", "Count=0"}));
    WriteAppSetting("Update", "Ver", "1.0.0.56");
    // A program folder other than the app folder marks this copy as installed.
    const test::TempFolder installed;
    SetProgramDirForTesting(installed.path());
    const Texts events = run();
    // Reset at once, because the fixture's TearDown clears only the server bases and the app
    // folder.
    SetProgramDirForTesting("");

    EXPECT_EQ(events, Texts{});
    // No App/Date was written, so the refresh runs, yet no descriptor is requested even though a
    // newer version is served.
    EXPECT_EQ(site_.requests(), Texts{kCataloguePath});
    EXPECT_FALSE(Exists(appPath("Update/Update.log")));
}

TEST_F(UpdateThreadTest, ASignatureOnlyOnTheDiskDoesNotCount)
{
    const std::string descriptor = GbkLines(WithDigests({"[Update]", "Ver=2.0", "Count=1", "Item0=Update.exe"}));
    site_.serve(kDescriptorPath, descriptor);
    site_.serve("/PalvinaDown/Update.exe", ServedFile("Update.exe"));
    // A valid signature of the served descriptor, placed beside Update.log on disk, while the
    // server serves none.
    WriteBytes(appPath("Update/Update.log.sig"), SignEd25519(descriptor, kSeed));
    WriteAppSetting("Update", "Ver", "1.0.0.56");
    WriteAppSetting("App", "Date", kToday);

    EXPECT_EQ(run(), Texts{kNotice});
}

TEST_F(UpdateThreadTest, ACountThatIsNotANumberEndsTheWholeJob)
{
    site_.serve(kDescriptorPath, GbkLines({"[Update]", "Ver=2.0", "Count=x", "Item0=a.bin"}));
    site_.serve(kCataloguePath, GbkLines({"[Illustrated]", "Count=0"}));
    // An old date would otherwise make the catalogue refresh run.
    WriteAppSetting("App", "Date", "20200101");

    EXPECT_TRUE(run().empty());
    EXPECT_EQ(site_.requests(), (Texts{kDescriptorPath}));
    EXPECT_EQ(ReadAppSetting("App", "Date"), "20200101");
}

TEST_F(UpdateThreadTest, NoCatalogueRequestOnTheDayOfTheLastRefresh)
{
    site_.serve(kCataloguePath, GbkLines({"[Illustrated]", "Count=0"}));
    // The stored date equals the clock's day, so neither server is asked and no catalogue file is
    // made.
    WriteAppSetting("App", "Date", kToday);

    run();

    EXPECT_FALSE(Contains(site_.requests(), kCataloguePath));
    EXPECT_FALSE(Contains(mirror_.requests(), kCataloguePath));
    EXPECT_FALSE(Exists(cataloguePath()));
}

TEST_F(UpdateThreadTest, AFailedCatalogueDownloadLeavesTheDateAsItWas)
{
    WriteAppSetting("App", "Date", "20200101");

    run();

    EXPECT_TRUE(Contains(site_.requests(), kCataloguePath));
    EXPECT_TRUE(Contains(mirror_.requests(), kCataloguePath));
    EXPECT_EQ(ReadAppSetting("App", "Date"), "20200101");
    EXPECT_FALSE(Exists(cataloguePath()));
}

TEST_F(UpdateThreadTest, FetchesTheCatalogueAndOnlyTheMissingThumbnails)
{
    // No descriptor on the server: the refresh still runs after the update check.
    site_.serve(kCataloguePath,
                GbkLines({"[Illustrated]", "Count=2", "Item0_Img=a.jpg", "Item0_Name=风景", "Item1_Img=风景.jpg",
                          "[Wallpaper]", "Count=3", "Item0_Img=", "Item1_Img=w.jpg", "Item2_Img=a.jpg"}));
    // Trace: a.jpg already exists and is skipped in both sections, 风景.jpg and w.jpg are fetched,
    // and the empty Wallpaper Item0_Img is skipped without a request.
    site_.serve("/PalvinaDown/Images/Class/a.jpg", "new a");
    site_.serve("/PalvinaDown/Images/Class/风景.jpg", "thumb 1");
    site_.serve("/PalvinaDown/Images/Class/w.jpg", "thumb w");
    WriteBytes(appPath("Images/Class/a.jpg"), "old a");

    EXPECT_TRUE(run().empty());

    EXPECT_EQ(site_.requests(), (Texts{kDescriptorPath, kCataloguePath, "/PalvinaDown/Images/Class/风景.jpg",
                                       "/PalvinaDown/Images/Class/w.jpg"}));
    EXPECT_EQ(ReadBytes(appPath("Images/Class/a.jpg")), "old a");
    EXPECT_EQ(ReadBytes(appPath("Images/Class/风景.jpg")), "thumb 1");
    EXPECT_EQ(ReadBytes(appPath("Images/Class/w.jpg")), "thumb w");
    // The downloaded catalogue is kept at cataloguePath(), and its values read back as the served
    // text.
    EXPECT_EQ(ReadIniValue("Illustrated", "Item0_Name", cataloguePath()), "风景");
    EXPECT_EQ(ReadAppSetting("App", "Date"), kToday);
}

TEST_F(UpdateThreadTest, DateIsWrittenAlsoWhenAThumbnailFails)
{
    site_.serve(kCataloguePath, GbkLines({"[Wallpaper]", "Count=1", "Item0_Img=gone.jpg"}));

    run();

    // gone.jpg is served by neither host, so the mirror was asked too.
    EXPECT_TRUE(Contains(mirror_.requests(), "/PalvinaDown/Images/Class/gone.jpg"));
    EXPECT_EQ(ReadAppSetting("App", "Date"), kToday);
}

TEST_F(UpdateThreadTest, ACatalogueCountThatIsNotANumberEndsTheRefresh)
{
    // The bad count sits in the first section, and the Wallpaper thumbnail after it is never
    // requested.
    site_.serve(kCataloguePath, GbkLines({"[Illustrated]", "Count=two", "[Wallpaper]", "Count=1", "Item0_Img=w.jpg"}));
    site_.serve("/PalvinaDown/Images/Class/w.jpg", "thumb w");
    WriteAppSetting("App", "Date", "20200101");

    run();

    EXPECT_EQ(site_.requests(), (Texts{kDescriptorPath, kCataloguePath}));
    EXPECT_EQ(ReadAppSetting("App", "Date"), "20200101");
}

TEST_F(UpdateThreadTest, ThumbnailNamesThatLeaveTheFolderAreNeverFetched)
{
    site_.serve(kCataloguePath, GbkLines({"[Illustrated]", "Count=5", "Item0_Img=../x.jpg", "Item1_Img=a/b.jpg",
                                          "Item2_Img=/etc/passwd", "Item3_Img=..", "Item4_Img=ok.jpg"}));
    // Served where ../x.jpg would point from Images/Class, so any request for it would show up in
    // the list.
    site_.serve("/PalvinaDown/Images/x.jpg", "escaped");
    site_.serve("/PalvinaDown/Images/Class/ok.jpg", "thumb ok");

    run();

    EXPECT_EQ(site_.requests(), (Texts{kDescriptorPath, kCataloguePath, "/PalvinaDown/Images/Class/ok.jpg"}));
    EXPECT_FALSE(Exists(appPath("Images/x.jpg")));
    // Item1_Img=a/b.jpg must not create a subfolder a.
    EXPECT_FALSE(Exists(appPath("Images/Class/a")));
    EXPECT_EQ(ReadBytes(appPath("Images/Class/ok.jpg")), "thumb ok");
    EXPECT_EQ(ReadAppSetting("App", "Date"), kToday);
}

// Counts of two thousand million are read as kMaxListEntries: the job walks that many names and
// ends, where it would otherwise read names for hours.
TEST_F(UpdateThreadTest, HugeCountsAreCapped)
{
    // Count 2000000000 with one listed item: the remaining names are missing, so the update cannot
    // count as arrived.
    serveSignedDescriptor({"[Update]", "Ver=2.0", "Count=2000000000", "Item0=a.bin"});
    site_.serve("/PalvinaDown/a.bin", ServedFile("a.bin"));
    site_.serve(kCataloguePath, GbkLines({"[Illustrated]", "Count=2000000000", "Item0_Img=ok.jpg",
                                          "[Wallpaper]", "Count=2147483647"}));
    site_.serve("/PalvinaDown/Images/Class/ok.jpg", "thumb ok");
    WriteAppSetting("Update", "Ver", "1.0");
    auto link = std::make_shared<RecordingPlayerLink>();
    // Taken before the link is moved into Start, so the test can still wait on the record after
    // the thread drops the link.
    const std::shared_ptr<LinkRecord> record = link->record();

    UpdateCatalogueThread::Start(std::move(link), cataloguePath(), [] { return std::string(kToday); });

    // The record is released only when the thread destroys the link; the long timeout allows for
    // walking the capped number of names.
    ASSERT_TRUE(record->waitUntilReleased(std::chrono::seconds(60)));
    EXPECT_TRUE(record->events().empty());  // not every listed file arrived
    EXPECT_EQ(ReadBytes(appPath("Update/a.bin")), ServedFile("a.bin"));
    EXPECT_EQ(ReadBytes(appPath("Images/Class/ok.jpg")), "thumb ok");
    EXPECT_EQ(ReadAppSetting("App", "Date"), kToday);
}

TEST_F(UpdateThreadTest, StartRunsTheJobOnItsOwnThread)
{
    serveSignedDescriptor({"[Update]", "Ver=2.0", "Count=1", "Item0=Update.exe"});
    site_.serve("/PalvinaDown/Update.exe", ServedFile("Update.exe"));
    site_.serve(kCataloguePath, GbkLines({"[Illustrated]", "Count=0"}));
    WriteAppSetting("Update", "Ver", "1.0.0.56");
    auto link = std::make_shared<RecordingPlayerLink>();
    const std::shared_ptr<LinkRecord> record = link->record();

    // Start returns at once and leaves the work to another thread; the test learns that it ended
    // only through the record.
    UpdateCatalogueThread::Start(std::move(link), cataloguePath(), [] { return std::string(kToday); });

    // The recorder is released when the thread has finished with it.
    ASSERT_TRUE(record->waitUntilReleased(std::chrono::seconds(20)));
    // The same result as Run: the notice, then the start of the update program, with today's date
    // written.
    EXPECT_EQ(record->events(), updateStarted());
    EXPECT_EQ(ReadAppSetting("App", "Date"), kToday);
}

} // namespace
} // namespace palvina::test
