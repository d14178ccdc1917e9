// A real HTTP server on loopback for the installation tests: serves files, fixed replies, replies
// without a length, and a reply that stalls after its first bytes.
#pragma once

#include <httplib.h>

#include <atomic>
#include <chrono>
#include <memory>
#include <string>
#include <thread>

class PackageServer {
  public:
    PackageServer() {
        server_.set_keep_alive_max_count(1);
        port_ = server_.bind_to_any_port("127.0.0.1");
        thread_ = std::thread([this] { server_.listen_after_bind(); });
        while (!server_.is_running()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    ~PackageServer() {
        stopping_ = true;
        server_.stop();
        thread_.join();
    }

    /// `path` answers with `body` and the status, with a length.
    void serve(const std::string& path, std::string body, int status = 200) {
        auto shared = std::make_shared<std::string>(std::move(body));
        server_.Get(path, [shared, status](const httplib::Request&, httplib::Response& res) {
            res.status = status;
            res.set_content(*shared, "application/zip");
        });
    }
    /// `path` answers with `body` in chunks, without a length.
    void serveWithoutLength(const std::string& path, std::string body) {
        auto shared = std::make_shared<std::string>(std::move(body));
        server_.Get(path, [shared](const httplib::Request&, httplib::Response& res) {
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
            res.set_content_provider(100000, "application/zip",
                                     [this](size_t, size_t, httplib::DataSink& sink) {
                                         while (!stopping_ && sink.is_writable())
                                             std::this_thread::sleep_for(std::chrono::milliseconds(20));
                                         return false;
                                     });
        });
    }

    std::string url(const std::string& path) const {
        return "http://127.0.0.1:" + std::to_string(port_) + path;
    }

  private:
    httplib::Server server_;
    std::thread thread_;
    int port_ = 0;
    std::atomic<bool> stopping_{false};
};
