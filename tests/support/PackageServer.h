// A real HTTP server on loopback for the installation's tests, the end-to-end runs and the
// benchmarks: serves the resource package and fixed replies, and misbehaves on purpose: replies
// without a length, a reply that stalls after its headers, one that closes half way through its
// body, one whose announced length is not its body's, one that trickles, and redirects. A package
// served as a CDN or a mirror serves it (servePackage) answers with an ETag and a Last-Modified
// date, range requests when ranges are on (If-Range honoured), 304 to an If-None-Match of its
// ETag, and drops connections at given offsets of the package or after given amounts sent; the
// test changes all of that between requests. It counts the requests it answered, in all and by path, and the
// body bytes it sent. UnansweredPort is a port whose connections are never made.
#pragma once

#include <httplib.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <set>
#include <string>
#include <thread>

/// What servePackage answers; the test may change it between requests (PackageServer::replies).
struct PackageReplies {
    std::shared_ptr<const std::string> body;
    std::string etag = "\"edition-1\"";                          // "" sends none
    std::string lastModified = "Mon, 01 Jan 2024 00:00:00 GMT";  // "" sends none
    bool ranges = true;    // "Accept-Ranges: bytes", and Range requests answered with 206
    bool missing = false;  // 404: the package is not there (yet)
    /// Offsets of the package at which the connection drops, each once: a reply that reaches one
    /// sends the bytes before it and closes.
    std::set<size_t> cuts;
    /// Totals of body bytes sent (over all replies) at which the connection drops, each once, as
    /// on a network that loses it now and then whatever is being sent.
    std::set<size_t> dropsAtBytesSent;
};

class PackageServer {
  public:
    static constexpr const char* kPackagePath = "/astrelle.zip";

    /// Listening, serving nothing yet.
    PackageServer() { start(); }
    /// Serving `package` at kPackagePath.
    explicit PackageServer(std::shared_ptr<const std::string> package) {
        serve(kPackagePath, std::move(package));
        start();
    }
    ~PackageServer() {
        stopping_ = true;
        server_.stop();
        if (listener_.joinable()) listener_.join();
    }
    PackageServer(const PackageServer&) = delete;
    PackageServer& operator=(const PackageServer&) = delete;

    /// `path` answers with `body` and the status, with a length.
    void serve(const std::string& path, std::string body, int status = 200,
               const char* contentType = "application/zip") {
        serve(path, std::make_shared<const std::string>(std::move(body)), status, contentType);
    }
    void serve(const std::string& path, std::shared_ptr<const std::string> body, int status = 200,
               const char* contentType = "application/zip") {
        get(path, [body, status, contentType](const httplib::Request&, httplib::Response& res) {
            res.status = status;
            res.set_content(*body, contentType);
        });
    }
    /// `path` answers with `body` in chunks, without a length.
    void serveWithoutLength(const std::string& path, std::string body) {
        auto shared = std::make_shared<const std::string>(std::move(body));
        get(path, [shared](const httplib::Request&, httplib::Response& res) {
            res.set_chunked_content_provider(
                "application/zip", [shared](size_t offset, httplib::DataSink& sink) {
                    if (offset < shared->size()) {
                        size_t n = std::min<size_t>(4096, shared->size() - offset);
                        sink.write(shared->data() + offset, n);
                    } else {
                        sink.done();
                    }
                    return true;
                });
        });
    }
    /// `path` announces 100000 bytes in its headers and then sends nothing until the server stops.
    void serveStalled(const std::string& path) {
        get(path, [this](const httplib::Request&, httplib::Response& res) {
            res.set_content_provider(100000, "application/zip",
                                     [this](size_t, size_t, httplib::DataSink& sink) {
                                         while (!stopping_ && sink.is_writable())
                                             std::this_thread::sleep_for(std::chrono::milliseconds(20));
                                         return false;
                                     });
        });
    }
    /// `path` announces all of `body` but closes the connection after its first `sent` bytes.
    void serveCutOff(const std::string& path, std::string body, size_t sent) {
        auto shared = std::make_shared<const std::string>(std::move(body));
        get(path, [shared, sent](const httplib::Request&, httplib::Response& res) {
            res.set_content_provider(shared->size(), "application/zip",
                                     [shared, sent](size_t offset, size_t length, httplib::DataSink& sink) {
                                         if (offset >= sent) return false;
                                         sink.write(shared->data() + offset, std::min(length, sent - offset));
                                         return true;
                                     });
        });
    }
    /// `path` announces `announced` bytes and sends the whole of `body`.
    void serveWithWrongLength(const std::string& path, std::string body, size_t announced) {
        auto shared = std::make_shared<const std::string>(std::move(body));
        get(path, [shared, announced](const httplib::Request&, httplib::Response& res) {
            res.set_content_provider(announced, "application/zip",
                                     [shared](size_t offset, size_t, httplib::DataSink& sink) {
                                         if (offset == 0) sink.write(shared->data(), shared->size());
                                         return true;
                                     });
        });
    }
    /// `path` sends `body` in pieces of `piece` bytes with `pause` after each, until it is done or
    /// the server stops.
    void serveSlowly(const std::string& path, std::shared_ptr<const std::string> body, size_t piece,
                     std::chrono::milliseconds pause) {
        get(path, [this, body, piece, pause](const httplib::Request&, httplib::Response& res) {
            res.set_content_provider(
                body->size(), "application/zip",
                [this, body, piece, pause](size_t offset, size_t, httplib::DataSink& sink) {
                    if (stopping_) return false;
                    sink.write(body->data() + offset, std::min(piece, body->size() - offset));
                    std::this_thread::sleep_for(pause);
                    return true;
                });
        });
    }
    /// `path` serves the package of `replies` as a static file behind a CDN or on a mirror does.
    void servePackage(const std::string& path, PackageReplies replies) {
        {
            std::lock_guard lock(mutex_);
            replies_ = std::move(replies);
        }
        get(path, [this, path](const httplib::Request& req, httplib::Response& res) {
            std::lock_guard lock(mutex_);
            const PackageReplies& r = replies_;
            if (r.missing) {
                res.status = 404;
                res.set_content("Not Found", "text/plain");
                return;
            }
            const size_t size = r.body->size();
            if (!r.etag.empty()) res.set_header("ETag", r.etag);
            if (!r.lastModified.empty()) res.set_header("Last-Modified", r.lastModified);
            if (r.ranges) res.set_header("Accept-Ranges", "bytes");
            if (!r.etag.empty() && req.get_header_value("If-None-Match") == r.etag) {
                res.status = 304;
                return;
            }
            size_t start = 0;
            std::optional<size_t> from = rangeStart(req.get_header_value("Range"));
            const std::string ifRange = req.get_header_value("If-Range");
            const bool sameRepresentation =
                ifRange.empty() || ifRange == r.etag || (!ifRange.empty() && ifRange == r.lastModified);
            if (r.ranges && from && sameRepresentation) {
                if (*from >= size) {
                    res.status = 416;
                    res.set_header("Content-Range", "bytes */" + std::to_string(size));
                    return;
                }
                start = *from;
                res.status = 206;
                res.set_header("Content-Range", "bytes " + std::to_string(start) + "-" +
                                                    std::to_string(size - 1) + "/" + std::to_string(size));
            } else {
                res.status = 200;
            }
            // The length is set here and the body comes from a provider without one, so that the
            // library sends the reply exactly as made (it would cut a ranged reply again).
            res.set_header("Content-Length", std::to_string(size - start));
            auto body = r.body;
            res.set_content_provider("application/zip",
                                     [this, path, body, start](size_t offset, httplib::DataSink& sink) {
                                         return sendPiece(path, *body, start + offset, sink);
                                     });
        });
    }
    /// Changes what servePackage answers from the next request on.
    template <class Change>
    void replies(Change change) {
        std::lock_guard lock(mutex_);
        change(replies_);
    }
    /// How many body bytes servePackage sent for `path`.
    size_t bytesSent(const std::string& path = kPackagePath) const {
        std::lock_guard lock(mutex_);
        auto it = bytesByPath_.find(path);
        return it == bytesByPath_.end() ? 0 : it->second;
    }

    /// `path` answers with the status and a Location header.
    void redirect(const std::string& path, const std::string& location, int status = 302) {
        get(path, [location, status](const httplib::Request&, httplib::Response& res) {
            res.set_redirect(location, status);
        });
    }

    std::string url(const std::string& path = kPackagePath) const {
        return "http://127.0.0.1:" + std::to_string(port_) + path;
    }
    /// How many requests were answered.
    int requests() const { return requests_; }
    /// How many requests `path` had.
    int requests(const std::string& path) const {
        std::lock_guard lock(mutex_);
        auto it = requestsByPath_.find(path);
        return it == requestsByPath_.end() ? 0 : it->second;
    }

  private:
    static constexpr size_t kPiece = 64 * 1024;

    /// servePackage's body from `at`, a piece at a time; false closes the connection (a cut).
    bool sendPiece(const std::string& path, const std::string& body, size_t at, httplib::DataSink& sink) {
        if (at >= body.size()) {
            sink.done();
            return true;
        }
        size_t end = std::min(body.size(), at + kPiece);
        bool cut = false;
        {
            std::lock_guard lock(mutex_);
            auto next = replies_.cuts.upper_bound(at);
            if (next != replies_.cuts.end() && *next <= end) {
                end = *next;
                replies_.cuts.erase(next);
                cut = true;
            }
            auto& drops = replies_.dropsAtBytesSent;
            auto drop = drops.upper_bound(totalSent_);
            if (drop != drops.end() && *drop <= totalSent_ + (end - at)) {
                end = at + (*drop - totalSent_);
                drops.erase(drops.begin(), std::next(drop));
                cut = true;
            }
            bytesByPath_[path] += end - at;
            totalSent_ += end - at;
        }
        if (end > at && !sink.write(body.data() + at, end - at)) return false;
        return !cut;
    }

    /// N of "bytes=N-", the one form of range the book asks for.
    static std::optional<size_t> rangeStart(const std::string& range) {
        const std::string prefix = "bytes=";
        if (range.compare(0, prefix.size(), prefix) != 0 || range.empty() || range.back() != '-')
            return std::nullopt;
        const std::string digits = range.substr(prefix.size(), range.size() - prefix.size() - 1);
        if (digits.empty() || digits.find_first_not_of("0123456789") != std::string::npos)
            return std::nullopt;
        return static_cast<size_t>(std::stoull(digits));
    }

    void start() {
        server_.set_keep_alive_max_count(1);
        port_ = server_.bind_to_any_port("127.0.0.1");
        if (port_ <= 0) return;  // url() then names a port nobody listens on
        listener_ = std::thread([this] { server_.listen_after_bind(); });
        while (!server_.is_running()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    /// Answers GET `path` with `handler`, counting the request.
    void get(const std::string& path, httplib::Server::Handler handler) {
        server_.Get(path, [this, path, handler](const httplib::Request& req, httplib::Response& res) {
            ++requests_;
            {
                std::lock_guard lock(mutex_);
                ++requestsByPath_[path];
            }
            handler(req, res);
        });
    }

    httplib::Server server_;
    std::thread listener_;
    int port_ = 0;
    std::atomic<int> requests_{0};
    std::atomic<bool> stopping_{false};
    mutable std::mutex mutex_;
    std::map<std::string, int> requestsByPath_;
    std::map<std::string, size_t> bytesByPath_;
    size_t totalSent_ = 0;  // by servePackage, over every reply
    PackageReplies replies_;
};

/// A loopback port that listens but whose queue of connections is full, so the packets of a new
/// connection are dropped, as by a host that does not answer: connecting to it only times out.
class UnansweredPort {
  public:
    UnansweredPort() {
        listener_ = ::socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        socklen_t size = sizeof address;
        ::bind(listener_, reinterpret_cast<sockaddr*>(&address), size);
        ::listen(listener_, 0);
        ::getsockname(listener_, reinterpret_cast<sockaddr*>(&address), &size);
        port_ = ntohs(address.sin_port);
        // A connection that is never accepted fills the queue of a listener without a backlog.
        filler_ = ::socket(AF_INET, SOCK_STREAM | SOCK_NONBLOCK, 0);
        ::connect(filler_, reinterpret_cast<sockaddr*>(&address), size);
        pollfd made{filler_, POLLOUT, 0};
        ::poll(&made, 1, 1000);
    }
    ~UnansweredPort() {
        ::close(filler_);
        ::close(listener_);
    }
    UnansweredPort(const UnansweredPort&) = delete;
    UnansweredPort& operator=(const UnansweredPort&) = delete;

    std::string url(const std::string& path = PackageServer::kPackagePath) const {
        return "http://127.0.0.1:" + std::to_string(port_) + path;
    }

  private:
    int listener_ = -1;
    int filler_ = -1;
    int port_ = 0;
};
