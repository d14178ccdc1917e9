/*
 * Answers two independent questions: whether an address points at this machine, decided from its
 * text alone without a name lookup, and whether the system lists a non-loopback interface that is
 * up.
 */
#include "app/host/desktop/NetworkProbe.h"

#include <ifaddrs.h>
#include <net/if.h>

#include <algorithm>
#include <cctype>

namespace {
/// The host part of scheme://[user@]host[:port][/...], lower-cased; IPv6 hosts keep their brackets.
std::string hostOf(const std::string& url) {
    size_t start = url.find("://");
    start = start == std::string::npos ? 0 : start + 3;
    // The authority ends here before "@" is searched, so an "@" in a path or query is not taken
    // for the end of the user part.
    size_t end = url.find_first_of("/?#", start);
    std::string authority = url.substr(start, end == std::string::npos ? std::string::npos : end - start);
    if (size_t at = authority.rfind('@'); at != std::string::npos) authority = authority.substr(at + 1);
    std::string host;
    if (!authority.empty() && authority[0] == '[') {
        // "[::1]:80" gives "[::1]". Without a "]", npos + 1 wraps to 0 and the host is empty.
        host = authority.substr(0, authority.find(']') + 1);
    } else {
        host = authority.substr(0, authority.find(':'));
    }
    std::transform(host.begin(), host.end(), host.begin(), [](unsigned char c) { return std::tolower(c); });
    return host;
}

bool isIpv4Loopback(const std::string& host) {
    if (host.rfind("127.", 0) != 0) return false;
    int dots = 0;
    // Allowing digits and dots alone keeps out names such as "127.example.com"; the dot count
    // refuses short forms such as "127.1".
    for (char c : host) {
        if (c == '.')
            ++dots;
        else if (!std::isdigit(static_cast<unsigned char>(c)))
            return false;
    }
    return dots == 3;
}
}  // namespace

bool isLoopbackUrl(const std::string& url) {
    std::string host = hostOf(url);
    return host == "localhost" || host == "[::1]" || isIpv4Loopback(host);
}

bool hasNetworkInterfaceUp() {
    ifaddrs* list = nullptr;
    if (getifaddrs(&list) != 0) return false;
    bool found = false;
    for (ifaddrs* entry = list; entry && !found; entry = entry->ifa_next)
        found = (entry->ifa_flags & IFF_UP) && !(entry->ifa_flags & IFF_LOOPBACK);
    freeifaddrs(list);
    return found;
}
