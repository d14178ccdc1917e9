/*
 * Answers the host requests on the desktop, letting options given at construction go before what
 * the system reports. Mail and web pages share one path, openUrlWith() with the configured opener,
 * mail being made into a mailto address first.
 */
#include "app/host/desktop/DesktopHostBridge.h"

#include <sys/statvfs.h>

#include "app/PackageAddress.h"
#include "app/host/desktop/LocaleLanguage.h"
#include "app/host/desktop/MailtoUri.h"
#include "app/host/desktop/NetworkProbe.h"
#include "app/host/desktop/UrlOpener.h"
#include "engine/core/Log.h"

DesktopHostBridge::DesktopHostBridge(Options options) : options_(std::move(options)) {}

void DesktopHostBridge::sendMail(const std::string& address, const std::string& subject,
                                 const std::string& body) {
    openUrlWith(options_.opener, buildMailtoUri(address, subject, body));
}

void DesktopHostBridge::openWeb(const std::string& url) {
    openUrlWith(options_.opener, url);
}

std::string DesktopHostBridge::deviceLanguage() {
    return options_.language.empty() ? languageOfEnvironment() : options_.language;
}

bool DesktopHostBridge::isInternetConnected() {
    // This test comes first, so being offline wins even over a package on this machine.
    if (options_.offline) return false;
    // A package on this machine needs no network.
    return isLoopbackUrl(options_.packageUrl) ||
           packageAddressKind(options_.packageUrl) == PackageAddressKind::LocalFile ||
           hasNetworkInterfaceUp();
}

int64_t DesktopHostBridge::availableStorageMB() {
    // An optional tells "not given" from 0, so a given 0 is reported as no free space.
    if (options_.freeMB) return *options_.freeMB;
    struct statvfs info {};
    if (statvfs(options_.writablePath.c_str(), &info) != 0) {
        engine::logWarning("cannot measure free storage of %s", options_.writablePath.c_str());
        return 0;
    }
    // Widening before the product avoids 32-bit overflow: 524288 blocks of 4096 bytes are
    // 2147483648 bytes, or 2048 MB. Part of a megabyte is dropped.
    return static_cast<int64_t>(info.f_bavail) * static_cast<int64_t>(info.f_frsize) / (1024 * 1024);
}
