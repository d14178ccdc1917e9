// The package address: an http or https URL, or a local file (a path, or a file URL) that the
// person running the book gives on purpose. Anything else is refused before a transfer starts.
#pragma once

#include <string>
#include <string_view>

enum class PackageAddressKind { Web, LocalFile, Refused };

/// What kind of address `address` is; schemes are compared without regard to case.
PackageAddressKind packageAddressKind(std::string_view address);
/// The URL libcurl fetches for an accepted address: a URL as it is, a path as a file URL (made
/// absolute, every byte but letters, digits, "-._~/" percent-encoded).
std::string transferUrlFor(const std::string& address);
