/*
 * Runs ChannelDownloadThread against the fixture's web site and second host, and checks through a
 * RecordingPlayerLink which files it asks for, in which order, what lands in the program folder
 * and which reports the player gets. Network channels read a config.dll play list from
 * /PalvinaDown/Images/<folder>/<number>/ and fetch entries from the last down. Shared albums read
 * the list at the given address and fetch from the first up through its WebSite line. Each
 * recorded event reads "report <key> <done>/<count>". The stop tests show the run ending after an
 * entry when the player changes channel or closes.
 */
#include "ProgramFolderFixture.h"
#include "RecordingPlayerLink.h"
#include "net/ChannelDownloadThread.h"

#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <optional>
#include <stdexcept>
#include <ostream>
#include <string>
#include <vector>

namespace palvina::test {
namespace {

using Requests = std::vector<std::string>;

// Adds the two steps the tests share: putting a play list and its files on the site, and running a
// thread to completion to collect the link's events.
class ChannelThreadTest : public ProgramFolderFixture {
protected:
    // Serves a play list and a picture and companion file for each of `count` entries of a
    // network channel: F<e>_Img "p<e>.jpg", F<e>_Xml "p<e>.xml".
    void serveNetworkChannel(const std::string& classFolder, int number, int count)
    {
        // For "Illustrated" and number 4 this is /PalvinaDown/Images/Illustrated/4/, and the tests
        // expect the same tail under Images/ in the program folder.
        const std::string server = "/PalvinaDown/Images/" + classFolder + "/" + std::to_string(number) + "/";
        // Lines end in CRLF, and the finished list is converted to GBK before it is served, so the
        // thread reads the list in that encoding.
        std::string list = "[PlayList]\r\nCount=" + std::to_string(count) + "\r\n";
        for (int e = 0; e < count; ++e) {
            const std::string name = "p" + std::to_string(e);
            list += "F" + std::to_string(e) + "_Img=" + name + ".jpg\r\n";
            list += "F" + std::to_string(e) + "_Xml=" + name + ".xml\r\n";
            // Each body names its entry, so a test can tell which file landed where: p2.xml holds
            // "xml p2".
            site_.serve(server + name + ".jpg", "picture " + name);
            site_.serve(server + name + ".xml", "xml " + name);
        }
        // The list goes under the fixed name config.dll, which the thread fetches before any
        // entry.
        site_.serve(server + "config.dll", Utf8ToGbk(list));
    }

    std::vector<std::string> runChannel(int channelClass, int number, std::shared_ptr<RecordingPlayerLink> link,
                                        const std::string& shareUrl = "")
    {
        // Run does the whole download on the calling thread, so when it returns every report is
        // recorded and every file is on disk; Start, tested at the end, uses a thread of its own
        // instead.
        ChannelDownloadThread thread(channelClass, number, link, shareUrl);
        thread.Run();
        return link->events();
    }
};

// One network channel class and the folder its files use on the server and on disk.
struct NetworkClass {
    int channelClass;
    const char* folder;
};

// Names each instance by its folder in test output.
void PrintTo(const NetworkClass& c, std::ostream* os) { *os << c.folder; }

class NetworkChannelTest : public ChannelThreadTest, public ::testing::WithParamInterface<NetworkClass> {};

TEST_P(NetworkChannelTest, FetchesEntriesFromTheLastDownAndReportsEach)
{
    const auto [channelClass, folder] = GetParam();
    serveNetworkChannel(folder, 4, 3);
    auto link = std::make_shared<RecordingPlayerLink>(channelClass, 4);

    const auto events = runChannel(channelClass, 4, link);

    // The key is class times 100 plus number: class 1, number 4 gives 104, while class 0, number 4
    // gives plain "4" with no leading zero.
    const std::string key = std::to_string(channelClass * 100 + 4);
    EXPECT_EQ(events, (Requests{"report " + key + " 1/3", "report " + key + " 2/3", "report " + key + " 3/3"}));
    const std::string server = std::string("/PalvinaDown/Images/") + folder + "/4/";
    // The list comes first, then entries from the last (p2) down to p0, each picture before its
    // companion file; all of them come from the site.
    EXPECT_EQ(site_.requests(), (Requests{server + "config.dll", server + "p2.jpg", server + "p2.xml",
                                          server + "p1.jpg", server + "p1.xml", server + "p0.jpg",
                                          server + "p0.xml"}));
    EXPECT_TRUE(mirror_.requests().empty());
    const std::string local = appPath(std::string("Images/") + folder + "/4/");
    EXPECT_EQ(ReadBytes(local + "p0.jpg"), "picture p0");
    EXPECT_EQ(ReadBytes(local + "p2.xml"), "xml p2");
    // The downloaded play list is kept beside the entries in the local folder.
    EXPECT_TRUE(Exists(local + "config.dll"));
}

INSTANTIATE_TEST_SUITE_P(Classes, NetworkChannelTest,
                         ::testing::Values(NetworkClass{0, "Illustrated"}, NetworkClass{1, "Wallpaper"}));

TEST_F(ChannelThreadTest, SharedAlbumFetchesFromTheFirstUpThroughItsWebSite)
{
    // WebSite sends the pictures to /pics/; entry 1 has no Xml line, so only one companion file is
    // asked for.
    site_.serve("/share/album.dll", IniBody({"[PlayList]", "Count=2", "WebSite=" + site_.base() + "pics/",
                                             "F0_Img=a.jpg", "F0_Xml=a.xml", "F1_Img=b.jpg", "AlbumTitle=山水"}));
    site_.serve("/pics/a.jpg", "picture a");
    site_.serve("/pics/b.jpg", "picture b");
    // The companion file is served at the site root rather than under /pics/; the expected
    // requests show that only pictures go through WebSite.
    site_.serve("/a.xml", "xml a");
    auto link = std::make_shared<RecordingPlayerLink>(3, 7);

    const auto events = runChannel(3, 7, link, site_.base() + "share/album.dll");

    // Class 3 and number 7 give key 307, and the reports count up from the first entry.
    EXPECT_EQ(events, (Requests{"report 307 1/2", "report 307 2/2"}));
    EXPECT_EQ(site_.requests(), (Requests{"/share/album.dll", "/pics/a.jpg", "/a.xml", "/pics/b.jpg"}));
    EXPECT_TRUE(mirror_.requests().empty());
    // Shared album files land under Images/Share/<number>/, whatever address they came from.
    EXPECT_EQ(ReadBytes(appPath("Images/Share/7/a.jpg")), "picture a");
    EXPECT_EQ(ReadBytes(appPath("Images/Share/7/b.jpg")), "picture b");
    EXPECT_EQ(ReadBytes(appPath("Images/Share/7/a.xml")), "xml a");
}

TEST_F(ChannelThreadTest, HugeCountIsCapped)
{
    // A count of two billion is not taken as it stands: the single report "1/10000" shows it cut
    // to 10000.
    site_.serve("/share/album.dll", IniBody({"[PlayList]", "Count=2000000000", "WebSite=" + site_.base() + "pics/",
                                             "F0_Img=a.jpg"}));
    site_.serve("/pics/a.jpg", "picture a");
    auto link = std::make_shared<RecordingPlayerLink>(3, 7);
    // The player closes after the first entry, so the run ends whatever the count.
    link->onReport = [&link](const DownloadProgress&) { link->Closing = true; };

    const auto events = runChannel(3, 7, link, site_.base() + "share/album.dll");

    EXPECT_EQ(events, Requests{"report 307 1/10000"});
    EXPECT_EQ(ReadBytes(appPath("Images/Share/7/a.jpg")), "picture a");
}

TEST_F(ChannelThreadTest, AFailedPictureIsStillCountedAndReported)
{
    serveNetworkChannel("Illustrated", 2, 2);
    // Only this picture fails on the site, so the download falls back to the second host, which
    // has nothing for it either.
    site_.handle("/PalvinaDown/Images/Illustrated/2/p1.jpg",
                 [](const httplib::Request&, httplib::Response& res) { res.status = 500; });
    auto link = std::make_shared<RecordingPlayerLink>(0, 2);

    const auto events = runChannel(0, 2, link);

    // Both entries are still reported, and the failed entry's companion file is still fetched.
    EXPECT_EQ(events, (Requests{"report 2 1/2", "report 2 2/2"}));
    EXPECT_EQ(mirror_.requests(), (Requests{"/PalvinaDown/Images/Illustrated/2/p1.jpg"}));
    EXPECT_FALSE(Exists(appPath("Images/Illustrated/2/p1.jpg")));
    EXPECT_TRUE(Exists(appPath("Images/Illustrated/2/p1.xml")));
}

TEST_F(ChannelThreadTest, AnEarlierPlayListServesWhenTheFetchFails)
{
    // No list is served, so the fetch fails and the copy written here supplies the single entry.
    std::filesystem::create_directory(appPath("Images/Wallpaper/5"));
    WriteBytes(appPath("Images/Wallpaper/5/config.dll"), IniBody({"[PlayList]", "Count=1", "F0_Img=old.jpg"}));
    site_.serve("/PalvinaDown/Images/Wallpaper/5/old.jpg", "picture old");
    auto link = std::make_shared<RecordingPlayerLink>(1, 5);

    const auto events = runChannel(1, 5, link);

    EXPECT_EQ(events, (Requests{"report 105 1/1"}));
    EXPECT_EQ(ReadBytes(appPath("Images/Wallpaper/5/old.jpg")), "picture old");
}

// The player's state changes while the first entry is reported: the thread ends after it.
struct StopCase {
    const char* name;
    // A plain function pointer, so each case can be a captureless lambda in the instantiation.
    void (*change)(RecordingPlayerLink&);
};

void PrintTo(const StopCase& c, std::ostream* os) { *os << c.name; }

class ChannelStopTest : public ChannelThreadTest, public ::testing::WithParamInterface<StopCase> {};

TEST_P(ChannelStopTest, EndsAfterTheEntryInProgress)
{
    serveNetworkChannel("Illustrated", 4, 3);
    auto link = std::make_shared<RecordingPlayerLink>(0, 4);
    // A raw pointer keeps the link from owning itself through its own callback, which would keep
    // it alive for good.
    RecordingPlayerLink* raw = link.get();
    link->onReport = [raw, change = GetParam().change](const DownloadProgress&) { change(*raw); };

    const auto events = runChannel(0, 4, link);

    // Only the first entry fetched (p2 and its companion file) is reported; p1 and p0 are never
    // asked for.
    EXPECT_EQ(events, (Requests{"report 4 1/3"}));
    const std::string server = "/PalvinaDown/Images/Illustrated/4/";
    EXPECT_EQ(site_.requests(), (Requests{server + "config.dll", server + "p2.jpg", server + "p2.xml"}));
}

INSTANTIATE_TEST_SUITE_P(
    Changes, ChannelStopTest,
    ::testing::Values(StopCase{"OtherItem", [](RecordingPlayerLink& l) { l.CurrentItem = 5; }},
                      StopCase{"OtherClass", [](RecordingPlayerLink& l) { l.CurrentClass = 1; }},
                      StopCase{"Closing", [](RecordingPlayerLink& l) { l.Closing = true; }}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(ChannelThreadTest, ClosingBeforeTheListIsReadEndsWithoutAReport)
{
    serveNetworkChannel("Illustrated", 4, 3);
    auto link = std::make_shared<RecordingPlayerLink>(0, 4);
    // Set before the run: the list is still requested, but the thread stops before the first
    // entry.
    link->Closing = true;

    EXPECT_TRUE(runChannel(0, 4, link).empty());
    EXPECT_EQ(site_.requests(), (Requests{"/PalvinaDown/Images/Illustrated/4/config.dll"}));
}

TEST_F(ChannelThreadTest, AnErrorInAnEntrySkipsItsChecksAndGoesOn)
{
    serveNetworkChannel("Illustrated", 4, 3);
    auto link = std::make_shared<RecordingPlayerLink>(0, 4);
    RecordingPlayerLink* raw = link.get();
    // The first report fails after closing the player; the failure skips the closing check.
    link->onReport = [raw](const DownloadProgress& progress) {
        // Done counts the finished entries, so 1 means the first report.
        if (progress.Done == 1) {
            raw->Closing = true;
            throw std::runtime_error("report failed");
        }
    };

    const auto events = runChannel(0, 4, link);

    // Trace: the throw on entry 1 skips that entry's checks, so entry 2 is still fetched and
    // reported. Entry 2's check then sees Closing and ends the run before entry 3.
    EXPECT_EQ(events, (Requests{"report 4 1/3", "report 4 2/3"}));
}

// Play lists that give nothing to fetch: no picture request and no report.
struct EmptyListCase {
    const char* name;
    std::optional<std::string> playList;  // nullopt: the server has none
};

void PrintTo(const EmptyListCase& c, std::ostream* os) { *os << c.name; }

class EmptyPlayListTest : public ChannelThreadTest, public ::testing::WithParamInterface<EmptyListCase> {};

TEST_P(EmptyPlayListTest, FetchesNoPictureAndReportsNothing)
{
    const std::string listPath = "/PalvinaDown/Images/Illustrated/3/config.dll";
    if (GetParam().playList) {
        // F0 and F1 are present, so the only reason nothing is fetched is the count line.
        site_.serve(listPath, IniBody({"[PlayList]", *GetParam().playList, "F0_Img=p0.jpg", "F1_Img=p1.jpg"}));
    }
    auto link = std::make_shared<RecordingPlayerLink>(0, 3);

    EXPECT_TRUE(runChannel(0, 3, link).empty());
    EXPECT_EQ(site_.requests(), (Requests{listPath}));
    // The channel folder is still created when there is nothing to fetch.
    EXPECT_TRUE(Exists(appPath("Images/Illustrated/3")));
}

// A count line that is absent, empty, zero, negative or not a whole number gives no entries; "1 2"
// is rejected rather than read as 1.
INSTANTIATE_TEST_SUITE_P(Lists, EmptyPlayListTest,
                         ::testing::Values(EmptyListCase{"Missing", std::nullopt},
                                           EmptyListCase{"CountZero", "Count=0"},
                                           EmptyListCase{"NoCount", "Title=none"},
                                           EmptyListCase{"EmptyCount", "Count="},
                                           EmptyListCase{"CountNotANumber", "Count=x"},
                                           EmptyListCase{"CountWithBlankInside", "Count=1 2"},
                                           EmptyListCase{"CountNegative", "Count=-2"}),
                         [](const auto& info) { return std::string(info.param.name); });

class NothingToFetchTest : public ChannelThreadTest, public ::testing::WithParamInterface<int> {};

TEST_P(NothingToFetchTest, EndsAtOnceWithoutARequest)
{
    // The parameter is the class, and number 1 and a share address are supplied as well, so only
    // the class decides that nothing runs.
    auto link = std::make_shared<RecordingPlayerLink>(GetParam(), 1);

    EXPECT_TRUE(runChannel(GetParam(), 1, link, site_.base() + "share/album.dll").empty());
    EXPECT_TRUE(site_.requests().empty());
    EXPECT_TRUE(mirror_.requests().empty());
    // Not even a local folder is made.
    EXPECT_FALSE(Exists(appPath("Images/MyPhoto/1")));
}

// Classes 2, 4 and -1.
INSTANTIATE_TEST_SUITE_P(OwnAlbumsAndUnknownClasses, NothingToFetchTest, ::testing::Values(2, 4, -1));

TEST_F(ChannelThreadTest, NamesThatLeaveTheChannelFolderAreNeverFetched)
{
    const std::string server = "/PalvinaDown/Images/Illustrated/4/";
    // Entries go from 4 down to 0; every unsafe entry is followed by the next one.
    site_.serve(server + "config.dll",
                IniBody({"[PlayList]", "Count=5", "F4_Img=../x.jpg", "F4_Xml=..", "F3_Img=a/b.jpg",
                         "F3_Xml=a\\b.xml", "F2_Img=/etc/passwd", "F1_Img=.", "F0_Img=ok.jpg", "F0_Xml=ok.xml"}));
    site_.serve(server + "ok.jpg", "picture ok");
    site_.serve(server + "ok.xml", "xml ok");
    // A file one level above the channel folder is served, so a name that climbed out would show
    // up both as a request and as a file.
    site_.serve("/PalvinaDown/Images/Illustrated/x.jpg", "escaped");
    auto link = std::make_shared<RecordingPlayerLink>(0, 4);

    const auto events = runChannel(0, 4, link);

    // Skipped entries are still counted and reported: five reports for five entries, yet only
    // ok.jpg and ok.xml are requested.
    EXPECT_EQ(events, (Requests{"report 4 1/5", "report 4 2/5", "report 4 3/5", "report 4 4/5", "report 4 5/5"}));
    EXPECT_EQ(site_.requests(), (Requests{server + "config.dll", server + "ok.jpg", server + "ok.xml"}));
    EXPECT_TRUE(mirror_.requests().empty());
    EXPECT_FALSE(Exists(appPath("Images/Illustrated/x.jpg")));
    // No subfolder a is created for a/b.jpg.
    EXPECT_FALSE(Exists(appPath("Images/Illustrated/4/a")));
    EXPECT_EQ(ReadBytes(appPath("Images/Illustrated/4/ok.jpg")), "picture ok");
}

TEST_F(ChannelThreadTest, SharedAlbumNamesThatLeaveTheFolderAreNeverFetched)
{
    site_.serve("/share/album.dll", IniBody({"[PlayList]", "Count=2", "WebSite=" + site_.base() + "pics/",
                                             "F0_Img=../../x.jpg", "F1_Img=b.jpg"}));
    site_.serve("/pics/b.jpg", "picture b");
    auto link = std::make_shared<RecordingPlayerLink>(3, 7);

    const auto events = runChannel(3, 7, link, site_.base() + "share/album.dll");

    EXPECT_EQ(events, (Requests{"report 307 1/2", "report 307 2/2"}));
    EXPECT_EQ(site_.requests(), (Requests{"/share/album.dll", "/pics/b.jpg"}));
    // Nothing is written two levels up, under Images/.
    EXPECT_FALSE(Exists(appPath("Images/x.jpg")));
}

TEST_F(ChannelThreadTest, StartRunsTheDownloadOnItsOwnThread)
{
    serveNetworkChannel("Wallpaper", 6, 2);
    auto link = std::make_shared<RecordingPlayerLink>(1, 6);
    // The record is taken before the link is moved away, so the test can still read the events
    // after the thread has dropped the link.
    const std::shared_ptr<LinkRecord> record = link->record();

    // Start takes the link by value and returns at once, and the download goes on on another
    // thread.
    ChannelDownloadThread::Start(1, 6, std::move(link), "");

    // The recorder is released when the thread has finished with it.
    ASSERT_TRUE(record->waitUntilReleased(std::chrono::seconds(20)));
    EXPECT_EQ(record->events(), (Requests{"report 106 1/2", "report 106 2/2"}));
    EXPECT_EQ(ReadBytes(appPath("Images/Wallpaper/6/p0.jpg")), "picture p0");
}

} // namespace
} // namespace palvina::test
