/*
 * Sorts a package address into web, local file or refused, and turns it into a URL for the
 * transfer. Both functions rely on schemeOf(), and a non-empty address without a scheme counts as
 * a path. transferUrlFor() refuses nothing, so packageAddressKind() has to be asked first.
 */
#include "app/PackageAddress.h"

#include <filesystem>

namespace {

// Plain ASCII ranges keep the result independent of the locale, and a byte of a UTF-8 sequence is
// never a letter here.
bool isLetter(char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
}
bool isLetterOrDigit(char c) {
    return isLetter(c) || (c >= '0' && c <= '9');
}
bool isSchemeCharacter(char c) {
    return isLetterOrDigit(c) || c == '+' || c == '-' || c == '.';
}

/// The scheme of "scheme:...", lower-cased; empty when the address does not start with one.
std::string schemeOf(std::string_view address) {
    if (address.empty() || !isLetter(address[0])) return {};
    size_t colon = 0;
    while (colon < address.size() && isSchemeCharacter(address[colon])) ++colon;
    // The scan must stop exactly at a colon: "dir/a:b" stops at the slash and has no scheme.
    if (colon == address.size() || address[colon] != ':') return {};
    std::string scheme(address.substr(0, colon));
    for (char& c : scheme)
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    return scheme;
}

}  // namespace

PackageAddressKind packageAddressKind(std::string_view address) {
    if (address.empty()) return PackageAddressKind::Refused;
    const std::string scheme = schemeOf(address);
    const std::string_view rest = address.substr(scheme.empty() ? 0 : scheme.size() + 1);
    if (scheme.empty()) return PackageAddressKind::LocalFile;
    // Even a known scheme needs the two slashes, so "http:host" is refused.
    if (rest.substr(0, 2) != "//") return PackageAddressKind::Refused;
    if (scheme == "http" || scheme == "https") return PackageAddressKind::Web;
    if (scheme == "file") return PackageAddressKind::LocalFile;
    return PackageAddressKind::Refused;
}

std::string transferUrlFor(const std::string& address) {
    if (!schemeOf(address).empty()) return address;
    std::error_code error;
    std::filesystem::path absolute = std::filesystem::absolute(address, error);
    // If the absolute path cannot be worked out, the address is encoded as given.
    const std::string path = error ? address : absolute.lexically_normal().string();
    std::string url = "file://";
    static const char kDigits[] = "0123456789ABCDEF";
    for (char c : path) {
        if (isLetterOrDigit(c) || c == '-' || c == '.' || c == '_' || c == '~' || c == '/') {
            url += c;
        } else {
            url += '%';
            // The cast keeps bytes above 0x7F from giving a negative index. A space, 0x20, becomes
            // "%20".
            url += kDigits[static_cast<unsigned char>(c) >> 4];
            url += kDigits[static_cast<unsigned char>(c) & 0x0f];
        }
    }
    return url;
}
