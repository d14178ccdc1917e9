/*
 * Builds a mailto address by passing its three texts through one byte-wise encoder, which can
 * spare a single extra character.
 */
#include "app/host/desktop/MailtoUri.h"

namespace {
bool isUnreserved(unsigned char c) {
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-' ||
           c == '.' || c == '_' || c == '~';
}

std::string encodeKeeping(const std::string& text, char kept) {
    static constexpr char kHex[] = "0123456789ABCDEF";
    std::string out;
    for (unsigned char c : text) {
        // The test of kept itself matters: with kept 0, a NUL byte in the text would otherwise
        // match and stay raw instead of becoming %00.
        if (isUnreserved(c) || (kept && c == static_cast<unsigned char>(kept))) {
            out += static_cast<char>(c);
        } else {
            out += '%';
            // The high and low four bits index kHex, so "é", the bytes C3 A9, gives %C3%A9.
            out += kHex[c >> 4];
            out += kHex[c & 0xF];
        }
    }
    return out;
}
}  // namespace

std::string percentEncode(const std::string& text) {
    return encodeKeeping(text, 0);
}

std::string buildMailtoUri(const std::string& address, const std::string& subject, const std::string& body) {
    return "mailto:" + encodeKeeping(address, '@') + "?subject=" + percentEncode(subject) +
           "&body=" + percentEncode(body);
}
