// A real HTTP server on loopback for the installation's tests and the end-to-end runs: serves the
// resource package, fixed replies, replies without a length and a reply that stalls after its
// headers, and counts the requests it answered.
#pragma once

#include <httplib.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <memory>
#include <string>
#include <thread>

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
    void serve(const std::string& path, std::string body, int status = 200) {
        serve(path, std::make_shared<const std::string>(std::move(body)), status);
    }
    void serve(const std::string& path, std::shared_ptr<const std::string> body, int status = 200) {
        server_.Get(path, [this, body, status](const httplib::Request&, httplib::Response& res) {
            ++requests_;
            res.status = status;
            res.set_content(*body, "application/zip");
        });
    }
    /// `path` answers with `body` in chunks, without a length.
    void serveWithoutLength(const std::string& path, std::string body) {
        auto shared = std::make_shared<const std::string>(std::move(body));
        server_.Get(path, [this, shared](const httplib::Request&, httplib::Response& res) {
            ++requests_;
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
        server_.Get(path, [this](const httplib::Request&, httplib::Response& res) {
            ++requests_;
            res.set_content_provider(100000, "application/zip",
                                     [this](size_t, size_t, httplib::DataSink& sink) {
                                         while (!stopping_ && sink.is_writable())
                                             std::this_thread::sleep_for(std::chrono::milliseconds(20));
                                         return false;
                                     });
        });
    }

    std::string url(const std::string& path = kPackagePath) const {
        return "http://127.0.0.1:" + std::to_string(port_) + path;
    }
    /// How many requests were answered.
    int requests() const { return requests_; }

  private:
    void start() {
        server_.set_keep_alive_max_count(1);
        port_ = server_.bind_to_any_port("127.0.0.1");
        if (port_ <= 0) return;  // url() then names a port nobody listens on
        listener_ = std::thread([this] { server_.listen_after_bind(); });
        while (!server_.is_running()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }

    httplib::Server server_;
    std::thread listener_;
    int port_ = 0;
    std::atomic<int> requests_{0};
    std::atomic<bool> stopping_{false};
};
