// HostBridge: what the book asks of the program that hosts it (the Android activity on a device,
// the desktop program here). VeskJNICalls forwards each of its requests to the installed bridge;
// JniHostBridge and DesktopHostBridge are the two implementations.
#pragma once

#include <cstdint>
#include <string>

class HostBridge {
  public:
    virtual ~HostBridge() = default;

    /// Opens a mail composer addressed to `address` with the subject and body (UTF-8).
    virtual void sendMail(const std::string& address, const std::string& subject,
                          const std::string& body) = 0;
    /// Opens `url` in a web browser.
    virtual void openWeb(const std::string& url) = 0;
    /// The device language as a code ("ko") or the language's own name ("한국어"); empty when unknown.
    virtual std::string deviceLanguage() = 0;
    /// Whether a network connection is available.
    virtual bool isInternetConnected() = 0;
    /// Free internal storage in megabytes.
    virtual int64_t availableStorageMB() = 0;
    /// Whether the arrow keys tilt the device, as on a computer; a tablet is tilted itself.
    virtual bool tiltsWithArrowKeys() { return false; }
};
