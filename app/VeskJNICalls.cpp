/*
 * Passes the book's requests to the one installed bridge, which is owned here. The bridge is
 * looked up at every call, so setBridge() takes effect at the next request; it also destroys the
 * bridge it replaces, and a pointer kept from getBridge() then dangles.
 */
#include "app/VeskJNICalls.h"

namespace {
std::unique_ptr<HostBridge>& installedBridge() {
    static std::unique_ptr<HostBridge> bridge;
    return bridge;
}
// The bridge takes std::string, which must not be built from a null pointer, so null becomes an
// empty text.
const char* orEmpty(const char* text) {
    return text ? text : "";
}
}  // namespace

void VeskJNICalls::setBridge(std::unique_ptr<HostBridge> bridge) {
    installedBridge() = std::move(bridge);
}

HostBridge* VeskJNICalls::getBridge() {
    return installedBridge().get();
}

void VeskJNICalls::trySendAnEmail(const char* address, const char* subject, const char* body) {
    if (auto* bridge = getBridge()) bridge->sendMail(orEmpty(address), orEmpty(subject), orEmpty(body));
}

void VeskJNICalls::tryCallWeb(const char* url) {
    if (auto* bridge = getBridge()) bridge->openWeb(orEmpty(url));
}

std::string VeskJNICalls::tryGetDeviceLanguage() {
    auto* bridge = getBridge();
    return bridge ? bridge->deviceLanguage() : std::string();
}

bool VeskJNICalls::tryTiltsWithArrowKeys() {
    auto* bridge = getBridge();
    return bridge && bridge->tiltsWithArrowKeys();
}

bool VeskJNICalls::tryIsInternetcConnection() {
    auto* bridge = getBridge();
    return bridge && bridge->isInternetConnected();
}

int64_t VeskJNICalls::tryGetVailableMemorySize() {
    auto* bridge = getBridge();
    return bridge ? bridge->availableStorageMB() : 0;
}
