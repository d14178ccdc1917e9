// DesktopHostBridge: the host bridge of the desktop program. The device language comes from
// --lang or the locale; the network is there unless --offline (a package address on loopback or a
// local file always counts as reachable); free storage is measured on the writable directory unless
// --free-mb gives it; web pages and mail open through the desktop's opener program; the arrow keys
// tilt.
#pragma once

#include <optional>
#include <string>

#include "app/HostBridge.h"

class DesktopHostBridge : public HostBridge {
  public:
    struct Options {
        std::string language;             // --lang; empty: from the locale
        bool offline = false;             // --offline
        std::optional<int64_t> freeMB;    // --free-mb
        std::string packageUrl;           // where the resource package comes from
        std::string writablePath;         // where free storage is measured
        std::string opener = "xdg-open";  // started with the address as its one argument
    };

    explicit DesktopHostBridge(Options options);

    void sendMail(const std::string& address, const std::string& subject, const std::string& body) override;
    void openWeb(const std::string& url) override;
    std::string deviceLanguage() override;
    bool isInternetConnected() override;
    int64_t availableStorageMB() override;
    bool tiltsWithArrowKeys() override { return true; }

  private:
    Options options_;
};
