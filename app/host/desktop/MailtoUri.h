// mailto: addresses (RFC 6068). Subject and body are percent-encoded as UTF-8 octets; only the
// unreserved characters stay as they are, so no text can add header fields or end the address.
#pragma once

#include <string>

/// Every octet except A-Z a-z 0-9 "-" "." "_" "~" as %XX (upper-case hex).
std::string percentEncode(const std::string& text);
/// "mailto:" + address + "?subject=" + encoded subject + "&body=" + encoded body. The address is
/// encoded too, keeping its "@".
std::string buildMailtoUri(const std::string& address, const std::string& subject, const std::string& body);
