// An HTTP server on loopback that serves the resource package at /astrelle.zip while it lives, for
// the end-to-end tests of the book's installation.
#pragma once

#include <httplib.h>

#include <atomic>
#include <chrono>
#include <memory>
#include <string>
#include <thread>

namespace e2e {

class PackageServer {
  public:
    explicit PackageServer(std::shared_ptr<const std::string> package) {
        server_.Get("/astrelle.zip", [this, package](const httplib::Request&, httplib::Response& res) {
            ++requests_;
            res.set_content(*package, "application/zip");
        });
        port_ = server_.bind_to_any_port("127.0.0.1");
        if (port_ <= 0) return;  // url() then names a port nobody listens on
        listener_ = std::thread([this] { server_.listen_after_bind(); });
        while (!server_.is_running()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    ~PackageServer() {
        server_.stop();
        if (listener_.joinable()) listener_.join();
    }
    PackageServer(const PackageServer&) = delete;
    PackageServer& operator=(const PackageServer&) = delete;

    std::string url() const { return "http://127.0.0.1:" + std::to_string(port_) + "/astrelle.zip"; }
    /// How many times the package was asked for.
    int requests() const { return requests_; }

  private:
    httplib::Server server_;
    std::thread listener_;
    int port_ = 0;
    std::atomic<int> requests_{0};
};

}  // namespace e2e
