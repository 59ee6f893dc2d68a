/*
 * Tests DownloadFile and DownloadIniFile against two local test servers set as the product web
 * site and the second host. A relative path is tried at the site and, when that fails, at the
 * second host; an absolute address gets one attempt at that address. The local file is replaced
 * only after a whole, acceptable body arrives, and no temporary file is left behind either way.
 * The fixture sets the server bases and limits before each test and restores them, with the
 * download space, afterwards, because these settings outlast a single call.
 */
#include "files/ContentLimits.h"
#include "files/TempFolder.h"
#include "net/DownloadFile.h"
#include "net/DownloadSpace.h"
#include "net/NetConfig.h"
#include "net/TestServer.h"

#include <gtest/gtest.h>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <filesystem>
#include <functional>
#include <string>
#include <thread>
#include <vector>

namespace palvina {
namespace {

using test::ReadBytes;
using test::TempFolder;
using test::TestServer;
using test::WriteBytes;

// The path without a leading slash, as callers pass it; kRemotePath is the same path as the
// servers see it.
const std::string kRemote = "PalvinaDown/Images/Illustrated/1/a.jpg";
const std::string kRemotePath = "/" + kRemote;

// Names of everything in a folder, so a leftover temporary file shows.
std::vector<std::string> FolderEntries(const std::string& folder)
{
    std::vector<std::string> names;
    // The listing follows the directory iterator's order; the tests compare it only with one-entry
    // lists, where order cannot matter.
    for (const auto& entry : std::filesystem::directory_iterator(folder)) {
        names.push_back(entry.path().filename().string());
    }
    return names;
}

// A body of `size` bytes that differs from position to position.
std::string PatternBody(std::size_t size, char seed)
{
    std::string body(size, '\0');
    for (std::size_t i = 0; i < size; ++i) {
        // At i=0 a byte equals the seed and at i=1 the seed plus 31; the i/251 term shifts the
        // pattern every 251 bytes, so the bytes do not simply repeat every 256 positions.
        body[i] = static_cast<char>(seed + i * 31 + i / 251);
    }
    return body;
}

// A port on 127.0.0.1 that nothing listens on: bound once, then closed.
int ClosedPort()
{
    const int fd = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in addr{};
    addr.sin_family = AF_INET;
    addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    // Port 0 lets the system pick a free port, and getsockname then reads which one it chose.
    addr.sin_port = 0;
    socklen_t len = sizeof addr;
    if (fd < 0 || ::bind(fd, reinterpret_cast<sockaddr*>(&addr), sizeof addr) != 0 ||
        ::getsockname(fd, reinterpret_cast<sockaddr*>(&addr), &len) != 0) {
        // Any failure closes whatever was opened and returns -1, which the caller's ASSERT_GT
        // rejects.
        if (fd >= 0) {
            ::close(fd);
        }
        return -1;
    }
    ::close(fd);
    // The socket was never listening, and it is closed now, so connections to this port are
    // refused.
    return ntohs(addr.sin_port);
}

// Two servers for the two hosts and a folder for the local files. The stall limit is short enough
// to keep a stalled transfer brief and long enough for a busy machine.
class DownloadFileTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Both hosts point at the local servers; the limits start from the defaults with only the
        // stall limit changed.
        SetServerBasesForTesting(site_.base(), mirror_.base());
        DownloadLimits limits;
        limits.stallSeconds = 10;
        SetDownloadLimitsForTesting(limits);
    }

    void TearDown() override
    {
        // Empty bases, default limits and the full download space with nothing used, so one test's
        // settings do not reach the next.
        SetServerBasesForTesting("", "");
        SetDownloadLimitsForTesting(DownloadLimits{});
        DownloadSpace::Set(kDownloadSpaceBytes, 0);
    }

    // Declared first, so it is destroyed last, after both servers.
    TempFolder folder_;
    TestServer site_;
    TestServer mirror_;
};

TEST_F(DownloadFileTest, RelativePathFallsBackToSecondHost)
{
    mirror_.serve(kRemotePath, "from the second host");
    const std::string local = folder_.file("a.jpg");

    // The site has no such path, so its failure sends the same path to the second host.
    EXPECT_TRUE(DownloadFile(kRemote, local, true));

    EXPECT_EQ(ReadBytes(local), "from the second host");
    EXPECT_EQ(site_.requests(), std::vector<std::string>{kRemotePath});
    EXPECT_EQ(mirror_.requests(), std::vector<std::string>{kRemotePath});
}

TEST_F(DownloadFileTest, FirstHostServingMeansNoSecondRequest)
{
    site_.serve(kRemotePath, "from the site");
    mirror_.serve(kRemotePath, "from the second host");
    const std::string local = folder_.file("a.jpg");
    WriteBytes(local, "old content");

    EXPECT_TRUE(DownloadFile(kRemote, local, true));

    EXPECT_EQ(ReadBytes(local), "from the site");
    EXPECT_TRUE(mirror_.requests().empty());
    // Only a.jpg remains: the new body replaced the old file without leaving a temporary file.
    EXPECT_EQ(FolderEntries(folder_.path()), std::vector<std::string>{"a.jpg"});
}

TEST_F(DownloadFileTest, BothHostsFailingLeavesExistingFile)
{
    const std::string local = folder_.file("a.jpg");
    WriteBytes(local, "old content");

    EXPECT_FALSE(DownloadFile(kRemote, local, true));

    EXPECT_EQ(ReadBytes(local), "old content");
    // Each host is asked exactly once, with no retry on the same host.
    EXPECT_EQ(site_.count(kRemotePath), 1u);
    EXPECT_EQ(mirror_.count(kRemotePath), 1u);
    EXPECT_EQ(FolderEntries(folder_.path()), std::vector<std::string>{"a.jpg"});
}

TEST_F(DownloadFileTest, AbsoluteAddressGetsOneAttempt)
{
    mirror_.serve("/Share/a.jpg", "never asked for");
    const std::string local = folder_.file("a.jpg");

    // The site has nothing at /Share/a.jpg; the second host has it but is never tried for an
    // absolute address.
    EXPECT_FALSE(DownloadFile(site_.base() + "Share/a.jpg", local, false));

    EXPECT_EQ(site_.requests(), std::vector<std::string>{"/Share/a.jpg"});
    EXPECT_TRUE(mirror_.requests().empty());
    EXPECT_FALSE(std::filesystem::exists(local));
}

TEST_F(DownloadFileTest, AbsoluteAddressWithChineseNameAndBlank)
{
    mirror_.serve("/Share/风景 1.jpg", "shared picture");
    const std::string local = folder_.file("风景 1.jpg");

    EXPECT_TRUE(DownloadFile(mirror_.base() + "Share/风景 1.jpg", local, false));

    EXPECT_EQ(ReadBytes(local), "shared picture");
    // The target goes out with the name as percent-encoded GBK and the blank as %20.
    EXPECT_EQ(mirror_.targets(), std::vector<std::string>{"/Share/%B7%E7%BE%B0%201.jpg"});
    EXPECT_TRUE(site_.requests().empty());
}

TEST_F(DownloadFileTest, RelativePathGoesOutAsPercentEncodedGbk)
{
    site_.serve("/PalvinaDown/Images/Class/风景 1.jpg", "thumbnail");
    const std::string local = folder_.file("风景 1.jpg");

    EXPECT_TRUE(DownloadFile("PalvinaDown/Images/Class/风景 1.jpg", local, true));

    EXPECT_EQ(ReadBytes(local), "thumbnail");
    EXPECT_EQ(site_.targets(),
              std::vector<std::string>{"/PalvinaDown/Images/Class/%B7%E7%BE%B0%201.jpg"});
}

TEST_F(DownloadFileTest, MissingLocalFolderFailsAfterAskingBothHosts)
{
    site_.serve(kRemotePath, "body");
    mirror_.serve(kRemotePath, "body");
    // A folder that does not exist: writing fails after each host has been asked once, and the
    // folder is not created.
    const std::string missing = folder_.path() + "missing";

    EXPECT_FALSE(DownloadFile(kRemote, missing + "/a.jpg", true));

    EXPECT_FALSE(std::filesystem::exists(missing));
    EXPECT_EQ(site_.count(kRemotePath), 1u);
    EXPECT_EQ(mirror_.count(kRemotePath), 1u);
}

TEST_F(DownloadFileTest, MissingLocalFolderWithEmptyBodyFails)
{
    // An empty body succeeds elsewhere (the EmptyBody case); here it fails because the file cannot
    // be created.
    site_.serve(kRemotePath, "");
    const std::string missing = folder_.path() + "missing";

    EXPECT_FALSE(DownloadFile(kRemote, missing + "/a.jpg", true));

    EXPECT_FALSE(std::filesystem::exists(missing));
}

TEST_F(DownloadFileTest, ClosedPortFails)
{
    const int port = ClosedPort();
    ASSERT_GT(port, 0);
    const std::string base = "http://127.0.0.1:" + std::to_string(port) + "/";
    // Both hosts point at the closed port, so the relative call fails at both and the absolute
    // call at its single attempt.
    SetServerBasesForTesting(base, base);
    const std::string local = folder_.file("a.jpg");
    WriteBytes(local, "old content");

    EXPECT_FALSE(DownloadFile(kRemote, local, true));
    EXPECT_FALSE(DownloadFile(base + kRemote, local, false));

    EXPECT_EQ(ReadBytes(local), "old content");
}

TEST_F(DownloadFileTest, OtherSchemesAreRefused)
{
    const std::string source = folder_.file("source.txt");
    WriteBytes(source, "local secret");
    const std::string local = folder_.file("a.jpg");

    EXPECT_FALSE(DownloadFile("file://" + source, local, false));

    EXPECT_FALSE(std::filesystem::exists(local));
}

TEST_F(DownloadFileTest, ConcurrentDownloadsAllArrive)
{
    constexpr int kThreads = 8;
    std::vector<std::string> bodies;
    for (int i = 0; i < kThreads; ++i) {
        // Sizes run from 300000 to 307000 bytes, each with its own seed, so a body that ended up
        // in another file would show in the comparison.
        bodies.push_back(PatternBody(300000 + i * 1000, static_cast<char>('a' + i)));
        site_.serve("/PalvinaDown/f" + std::to_string(i) + ".jpg", bodies.back());
    }
    std::atomic<int> succeeded{0};
    std::vector<std::thread> threads;
    for (int i = 0; i < kThreads; ++i) {
        // Each thread writes its own file, and the atomic counts successes without a lock.
        threads.emplace_back([&, i] {
            const std::string name = "f" + std::to_string(i) + ".jpg";
            if (DownloadFile("PalvinaDown/" + name, folder_.file(name), true)) {
                ++succeeded;
            }
        });
    }
    for (std::thread& t : threads) {
        t.join();
    }

    EXPECT_EQ(succeeded.load(), kThreads);
    for (int i = 0; i < kThreads; ++i) {
        EXPECT_EQ(ReadBytes(folder_.file("f" + std::to_string(i) + ".jpg")), bodies[i]) << i;
    }
    // Every path is on the site, so none of them falls through to the second host.
    EXPECT_TRUE(mirror_.requests().empty());
}

// How the product web site answers the one path; the second host answers 404 throughout, so a
// failed first attempt ends the call with false.
struct AnswerCase {
    const char* name;
    std::function<void(TestServer&)> setUp;
    bool succeeds;
    std::string content;             // the local file afterwards, when the call succeeded
    // 256u << 20 is 268435456 bytes, far above any body here; the cases that test the cap set
    // 4096.
    std::size_t maxBodyBytes = 256u << 20;
    // Matches the fixture's 10 seconds; only the Stalled case lowers it to 1.
    long stallSeconds = 10;
};

void PrintTo(const AnswerCase& c, std::ostream* os) { *os << c.name; }

class DownloadAnswerTest : public DownloadFileTest, public ::testing::WithParamInterface<AnswerCase> {
};

TEST_P(DownloadAnswerTest, ReplacesFileOnlyOnWholeBody)
{
    const AnswerCase& c = GetParam();
    // Starting from the current limits keeps the fixture's other settings, then this case's cap
    // and stall limit are applied.
    DownloadLimits limits = CurrentDownloadLimits();
    limits.maxBodyBytes = c.maxBodyBytes;
    limits.stallSeconds = c.stallSeconds;
    SetDownloadLimitsForTesting(limits);
    c.setUp(site_);
    const std::string local = folder_.file("a.jpg");
    WriteBytes(local, "old content");

    EXPECT_EQ(DownloadFile(kRemote, local, true), c.succeeds);

    EXPECT_EQ(ReadBytes(local), c.succeeds ? c.content : "old content");
    EXPECT_EQ(FolderEntries(folder_.path()), std::vector<std::string>{"a.jpg"});
    // The second host is asked exactly when the site attempt failed, once, and it answers 404.
    EXPECT_EQ(mirror_.count(kRemotePath), c.succeeds ? 0u : 1u);
}

void ServeBody(TestServer& server, std::string body)
{
    server.serve(kRemotePath, std::move(body));
}

void RespondStatus(TestServer& server, int status)
{
    server.handle(kRemotePath, [status](const httplib::Request&, httplib::Response& res) {
        res.status = status;
        // The error answer carries a body, so the test shows that content under a failing status
        // is still not stored.
        res.set_content("status body", "text/plain");
    });
}

void Redirect(TestServer& server, const std::string& location)
{
    server.handle(kRemotePath, [location](const httplib::Request&, httplib::Response& res) {
        // A path redirects on the same server, and the client follows the Location header.
        res.set_redirect(location);
    });
}

// With 1000 bytes of space: a 600-byte file fits, a second one does not (and leaves nothing
// behind); replacing the first with 700 bytes fits, as its own 600 bytes are freed by it.
TEST_F(DownloadFileTest, DownloadsStayWithinTheDownloadSpace)
{
    DownloadSpace::Set(1000, 0);
    site_.serve("/a.jpg", PatternBody(600, 'a'));
    site_.serve("/b.jpg", PatternBody(600, 'b'));
    const std::string a = folder_.file("a.jpg");
    const std::string b = folder_.file("b.jpg");

    ASSERT_TRUE(DownloadFile("a.jpg", a, true));
    // Used space counts the 600 bytes of a.jpg.
    EXPECT_EQ(DownloadSpace::Used(), 600u);
    EXPECT_FALSE(DownloadFile("b.jpg", b, true));
    // The refused b.jpg leaves no file or temporary file behind.
    EXPECT_EQ(FolderEntries(folder_.path()), std::vector<std::string>{"a.jpg"});

    site_.serve("/a.jpg", PatternBody(700, 'c'));
    EXPECT_TRUE(DownloadFile("a.jpg", a, true));
    EXPECT_EQ(ReadBytes(a), PatternBody(700, 'c'));
    // Used goes from 600 to 700, not to 1300.
    EXPECT_EQ(DownloadSpace::Used(), 700u);
    // Another 600 bytes would make 1300 of 1000, so b.jpg still fails and Used stays at 700.
    EXPECT_FALSE(DownloadFile("b.jpg", b, true));
    EXPECT_EQ(DownloadSpace::Used(), 700u);
}

// A settings-format file over the INI size limit is refused (it would be unreadable) and leaves
// the earlier copy; one at the limit arrives. DownloadFile takes the larger body.
TEST_F(DownloadFileTest, SettingsFilesStopAtTheIniSizeLimit)
{
    const std::string local = folder_.file("config.dll");
    WriteBytes(local, "old play list");
    // A body of newlines only, one byte over the limit, so its size alone decides.
    site_.serve(kRemotePath, std::string(kMaxIniFileBytes + 1, '\n'));

    EXPECT_FALSE(DownloadIniFile(kRemote, local, true));
    EXPECT_EQ(ReadBytes(local), "old play list");
    EXPECT_EQ(FolderEntries(folder_.path()), std::vector<std::string>{"config.dll"});

    // The same body succeeds through DownloadFile and replaces the earlier copy.
    EXPECT_TRUE(DownloadFile(kRemote, local, true));
    EXPECT_EQ(ReadBytes(local).size(), kMaxIniFileBytes + 1);

    site_.serve(kRemotePath, std::string(kMaxIniFileBytes, '\n'));
    EXPECT_TRUE(DownloadIniFile(kRemote, local, true));
    EXPECT_EQ(ReadBytes(local).size(), kMaxIniFileBytes);
}

// A server that drips its body a byte at a time, five bytes a second: never silent long enough
// for the stall limit, but 100 bytes take 20 s, far beyond the deadline.
TEST_F(DownloadFileTest, DrippingBodyEndsAtTheDeadline)
{
    // The stall limit is never reached here, so only the 2-second total deadline can end the
    // transfer.
    DownloadLimits limits;
    limits.stallSeconds = 10;
    limits.totalSeconds = 2;
    SetDownloadLimitsForTesting(limits);
    site_.handle(kRemotePath, [this](const httplib::Request&, httplib::Response& res) {
        res.set_content_provider(100, "application/octet-stream",
                                 [this](std::size_t, std::size_t, httplib::DataSink& sink) {
                                     // Each call waits 200 ms, then sends a single byte.
                                     site_.sleepUnlessStopping(std::chrono::milliseconds(200));
                                     return sink.write("d", 1);
                                 });
    });
    const std::string local = folder_.file("a.jpg");
    WriteBytes(local, "old content");

    EXPECT_FALSE(DownloadFile(kRemote, local, true));

    EXPECT_EQ(ReadBytes(local), "old content");
    EXPECT_EQ(FolderEntries(folder_.path()), std::vector<std::string>{"a.jpg"});
}

// Announces `announced` bytes, sends `sent` of them, then gives up and closes the connection.
void CutOff(TestServer& server, std::size_t announced, std::size_t sent)
{
    server.handle(kRemotePath, [announced, sent](const httplib::Request&, httplib::Response& res) {
        res.set_content_provider(announced, "application/octet-stream",
                                 [sent](std::size_t offset, std::size_t, httplib::DataSink& sink) {
                                     // Trace for CutOff(s, 100000, 4000): the call at offset 0
                                     // writes 4000 bytes, and the next call at offset 4000 returns
                                     // false, ending the response far short of the announced
                                     // length.
                                     if (offset >= sent) {
                                         return false;
                                     }
                                     const std::string part(sent - offset, 'x');
                                     return sink.write(part.data(), part.size());
                                 });
    });
}

// Sends headers and part of the body, then holds the connection silent far beyond the stall
// limit (until the server shuts down).
void Stall(TestServer& server)
{
    server.handle(kRemotePath, [&server](const httplib::Request&, httplib::Response& res) {
        res.set_content_provider(1000, "application/octet-stream",
                                 [&server](std::size_t offset, std::size_t, httplib::DataSink& sink) {
                                     // The first call sends 7 bytes, so headers and some of the
                                     // body have arrived before the silence.
                                     if (offset == 0) {
                                         return sink.write("partial", 7);
                                     }
                                     // With stallSeconds at 1 in the Stalled case, the client
                                     // gives up long before this wait ends.
                                     server.sleepUnlessStopping(std::chrono::seconds(60));
                                     return false;
                                 });
    });
}

// A body without a length, sent in chunks until `total` bytes have gone out.
void Chunked(TestServer& server, std::size_t total)
{
    server.handle(kRemotePath, [total](const httplib::Request&, httplib::Response& res) {
        res.set_chunked_content_provider(
            "application/octet-stream", [total](std::size_t offset, httplib::DataSink& sink) {
                if (offset >= total) {
                    sink.done();
                    return true;
                }
                // Chunks are at most 1000 bytes: a total of 5000 gives five full chunks, then
                // done() ends the body.
                const std::string part(std::min<std::size_t>(1000, total - offset), 'y');
                return sink.write(part.data(), part.size());
            });
    });
}

INSTANTIATE_TEST_SUITE_P(
    Answers, DownloadAnswerTest,
    ::testing::Values(
        AnswerCase{"Body", [](TestServer& s) { ServeBody(s, "new content"); }, true, "new content"},
        AnswerCase{"EmptyBody", [](TestServer& s) { ServeBody(s, ""); }, true, ""},
        AnswerCase{"BinaryBody", [](TestServer& s) { ServeBody(s, std::string("\0\r\n\xff", 4)); },
                   true, std::string("\0\r\n\xff", 4)},
        AnswerCase{"NotFound", [](TestServer& s) { RespondStatus(s, 404); }, false, ""},
        AnswerCase{"ServerError", [](TestServer& s) { RespondStatus(s, 500); }, false, ""},
        AnswerCase{"RedirectWithoutLocation", [](TestServer& s) { RespondStatus(s, 302); }, false, ""},
        AnswerCase{"RedirectFollowed",
                   [](TestServer& s) {
                       // A redirect to another path on the same server, which serves the content
                       // the local file should end with.
                       Redirect(s, "/elsewhere/b.jpg");
                       s.serve("/elsewhere/b.jpg", "moved content");
                   },
                   true, "moved content"},
        AnswerCase{"RedirectLoop", [](TestServer& s) { Redirect(s, kRemotePath); }, false, ""},
        AnswerCase{"RedirectToFileScheme", [](TestServer& s) { Redirect(s, "file:///etc/hostname"); },
                   false, ""},
        AnswerCase{"CutOffMidway", [](TestServer& s) { CutOff(s, 100000, 4000); }, false, ""},
        AnswerCase{"Stalled", [](TestServer& s) { Stall(s); }, false, "", 256u << 20, 1},
        AnswerCase{"ChunkedBody", [](TestServer& s) { Chunked(s, 5000); }, true, std::string(5000, 'y')},
        AnswerCase{"AnnouncedLengthOverCap", [](TestServer& s) { ServeBody(s, std::string(5000, 'z')); },
                   false, "", 4096},
        AnswerCase{"UnannouncedLengthOverCap", [](TestServer& s) { Chunked(s, 5000); }, false, "", 4096},
        AnswerCase{"ExactlyTheCap", [](TestServer& s) { ServeBody(s, std::string(4096, 'z')); }, true,
                   std::string(4096, 'z'), 4096}),
    [](const auto& info) { return std::string(info.param.name); });

} // namespace
} // namespace palvina
