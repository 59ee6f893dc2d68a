/*
 * Runs an HTTP server on the loopback port taken from the player's built-in content address. The
 * server has its own thread and answers GET requests from a path-to-file table. `serve`,
 * `serveDripping` and `serveFolder` fill that table under a mutex, while the request handler
 * copies entries out and logs each request path. A file can be sent whole in 1 MiB chunks or
 * dripped one byte at a time, and the destructor uses `stopping_` to cut drips short. The
 * constructor returns only once the accept loop is running or has ended.
 */
#include "ContentServer.h"

#include <arpa/inet.h>
#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <netinet/in.h>
#include <stdexcept>
#include <sys/socket.h>
#include <unistd.h>

namespace palvina::e2e {

namespace {

// Whether something already accepts connections on 127.0.0.1:port.
bool SomeoneListens(int port)
{
    // Probes the port by connecting to it. Any failure, including a failed `socket`, reads as
    // "nobody listens".
    const int sock = socket(AF_INET, SOCK_STREAM, 0);
    if (sock < 0) {
        return false;
    }
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_port = htons(static_cast<std::uint16_t>(port));
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    const bool connected = connect(sock, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0;
    close(sock);
    return connected;
}

} // namespace

int LoopbackPort(const std::string& baseUrl)
{
    const std::string prefix = "http://127.0.0.1:";
    // The address must start with the loopback prefix and end with "/".
    if (baseUrl.rfind(prefix, 0) != 0 || baseUrl.back() != '/') {
        throw std::runtime_error("the player was built to fetch from " + baseUrl
                                 + "; these tests serve content on 127.0.0.1 only (configure the build with "
                                   "-DPALVINA_SITE_URL=http://127.0.0.1:<port>/ -DPALVINA_MIRROR_URL=...)");
    }
    const std::string digits = baseUrl.substr(prefix.size(), baseUrl.size() - prefix.size() - 1);
    // Allowing at most five digits keeps `stoi` within the range of int.
    if (digits.empty() || digits.size() > 5 || digits.find_first_not_of("0123456789") != std::string::npos) {
        throw std::runtime_error("no port in the player's content address " + baseUrl);
    }
    return std::stoi(digits);
}

ContentServer::ContentServer(const std::string& baseUrl)
    : port_(LoopbackPort(baseUrl))
{
    // Checked before binding, so a port held by another program gives the descriptive message here
    // instead of the generic bind failure below.
    if (SomeoneListens(port_)) {
        throw std::runtime_error("port " + std::to_string(port_) + " of the player's content address " + baseUrl
                                 + " is taken by another program (a demo server?); stop it, or build the tests "
                                   "with other -DPALVINA_SITE_URL / -DPALVINA_MIRROR_URL ports");
    }
    // Only SO_REUSEADDR: with the library's default SO_REUSEPORT two servers could share the port.
    server_.set_socket_options([](socket_t sock) {
        int yes = 1;
        setsockopt(sock, SOL_SOCKET, SO_REUSEADDR, &yes, sizeof yes);
    });
    // One-second keep-alive, so idle client connections are dropped soon after they go quiet.
    server_.set_keep_alive_timeout(1);
    server_.Get(".*", [this](const httplib::Request& req, httplib::Response& res) {
        // The entry is copied under the lock and served after the lock is released. A slow drip
        // therefore never blocks other requests or calls to `serve`.
        File file;
        bool found = false;
        {
            std::lock_guard<std::mutex> lock(mutex_);
            requests_.push_back(req.path);
            auto it = files_.find(req.path);
            if (it != files_.end()) {
                file = it->second;
                found = true;
            }
        }
        if (found) {
            // The body is held by a shared pointer captured into the provider, so it outlives a
            // later `serve` that replaces this path.
            std::shared_ptr<const std::string> bytes = file.bytes;
            // At 4 bytes a second the pause is 250 ms per byte. Rates above 1000 give a zero pause
            // but still one-byte chunks.
            const auto pause = std::chrono::milliseconds(file.dripBytesPerSecond > 0 ? 1000 / file.dripBytesPerSecond : 0);
            const std::size_t chunk = file.dripBytesPerSecond > 0 ? 1 : std::size_t{1} << 20;
            res.set_content_provider(bytes->size(), file.contentType,
                                     [this, bytes, pause, chunk](std::size_t offset, std::size_t, httplib::DataSink& sink) {
                                         if (pause.count() > 0) {
                                             const auto until = std::chrono::steady_clock::now() + pause;
                                             while (std::chrono::steady_clock::now() < until) {
                                                 // The pause polls `stopping_` every 20 ms. Returning
                                                 // false aborts the response, so the destructor does
                                                 // not wait out a long drip.
                                                 if (stopping_) {
                                                     return false;
                                                 }
                                                 std::this_thread::sleep_for(std::chrono::milliseconds(20));
                                             }
                                         }
                                         // Sends at most one chunk per call from the given offset,
                                         // and the library keeps calling until the declared size
                                         // has been written.
                                         const std::size_t n = std::min(chunk, bytes->size() - offset);
                                         return sink.write(bytes->data() + offset, n);
                                     });
        } else {
            res.status = 404;
            res.set_content("not found", "text/plain");
        }
    });
    if (!server_.bind_to_port("127.0.0.1", port_)) {
        throw std::runtime_error("cannot listen on 127.0.0.1:" + std::to_string(port_) + " (the player's content "
                                 "address " + baseUrl + "): the port is taken");
    }
    thread_ = std::thread([this] {
        server_.listen_after_bind();
        // Set when the loop returns, so the wait below also ends if listening fails at once.
        loopEnded_ = true;
    });
    // stop() does nothing before the accept loop runs: wait for it (connections queue meanwhile).
    while (!server_.is_running() && !loopEnded_) {
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
}

ContentServer::~ContentServer()
{
    // Set before `stop()` so that dripping providers give up instead of holding the server thread.
    stopping_ = true;
    server_.stop();
    if (thread_.joinable()) {
        thread_.join();
    }
}

void ContentServer::serve(const std::string& path, std::string bytes, std::string contentType)
{
    std::lock_guard<std::mutex> lock(mutex_);
    // Replaces any earlier entry for the same path, and a zero drip rate means the body is sent at
    // full speed.
    files_[path] = File{std::make_shared<const std::string>(std::move(bytes)), std::move(contentType), 0};
}

void ContentServer::serveDripping(const std::string& path, std::size_t bytes, int bytesPerSecond)
{
    std::lock_guard<std::mutex> lock(mutex_);
    // The body is `bytes` copies of 'x', since only its length and pace matter.
    files_[path] = File{std::make_shared<const std::string>(bytes, 'x'), "application/octet-stream", bytesPerSecond};
}

void ContentServer::serveFolder(const std::string& urlPrefix, const std::string& folder)
{
    namespace fs = std::filesystem;
    for (const fs::directory_entry& entry : fs::recursive_directory_iterator(folder)) {
        if (!entry.is_regular_file()) {
            continue;
        }
        const std::string extension = entry.path().extension().string();
        // Any extension other than .html or .jpg is served as octet-stream.
        const std::string type = extension == ".html" ? "text/html; charset=utf-8"
                                 : extension == ".jpg" ? "image/jpeg"
                                                       : "application/octet-stream";
        std::ifstream in(entry.path(), std::ios::binary);
        std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        // The prefix is joined with no separator added, so "/a/" and the file sub/b.jpg give
        // "/a/sub/b.jpg".
        serve(urlPrefix + fs::relative(entry.path(), folder).generic_string(), std::move(bytes), type);
    }
}

std::vector<std::string> ContentServer::requests() const
{
    std::lock_guard<std::mutex> lock(mutex_);
    // Returns a copy of the log in arrival order, taken under the lock because handlers append to
    // it concurrently.
    return requests_;
}

} // namespace palvina::e2e
