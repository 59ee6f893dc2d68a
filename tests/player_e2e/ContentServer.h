#pragma once

#include <httplib.h>

#include <atomic>
#include <chrono>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace palvina::e2e {

// A content server on the loopback port that the player under test was built to ask (its site
// or mirror address): answers GET for the files it was given, 404 for the rest, and logs every
// request path. Throws with a clear message when the address is not on 127.0.0.1 or its port
// is taken by another program.
class ContentServer {
public:
    explicit ContentServer(const std::string& baseUrl);
    ~ContentServer();
    ContentServer(const ContentServer&) = delete;
    ContentServer& operator=(const ContentServer&) = delete;

    // Serves `bytes` at `path` ("/PalvinaDown/Images/...", ASCII) with the given content type.
    void serve(const std::string& path, std::string bytes,
               std::string contentType = "application/octet-stream");
    // Serves every file under the local `folder` at `urlPrefix` + its relative path ("/" as the
    // separator), typed by its extension (HTML, JPEG, else plain bytes).
    void serveFolder(const std::string& urlPrefix, const std::string& folder);
    // Serves a body of `bytes` bytes at `path` one byte at a time, `bytesPerSecond` of them a
    // second, as a server at the far end of a failing line would (until this server stops).
    void serveDripping(const std::string& path, std::size_t bytes, int bytesPerSecond);
    std::vector<std::string> requests() const;
    int port() const { return port_; }

private:
    httplib::Server server_;
    std::thread thread_;
    std::atomic<bool> loopEnded_{false};
    std::atomic<bool> stopping_{false};
    int port_ = 0;
    mutable std::mutex mutex_;
    struct File {
        std::shared_ptr<const std::string> bytes;  // shared: a large body is not copied per request
        std::string contentType;
        int dripBytesPerSecond = 0;                // 0: sent as fast as the client takes it
    };
    std::map<std::string, File> files_;
    std::vector<std::string> requests_;
};

// The port of an address "http://127.0.0.1:<port>/"; throws for any other form.
int LoopbackPort(const std::string& baseUrl);

} // namespace palvina::e2e
