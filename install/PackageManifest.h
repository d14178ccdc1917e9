// PackageManifest: what the resource package holds, written by the packaging step and shipped with
// the app: the archive's SHA-256 and size, and the name and unpacked size of every entry. The
// installation checks the download against it before unpacking and every entry while unpacking,
// and measures the free space it needs by it.
//
// The text form, one item a line, each line ending in "\n":
//
//     astrelle package manifest 1
//     sha256 <64 lower-case hex digits>
//     size <bytes of the archive>
//     unpacked <bytes of all entries together>
//     entries <number of entry lines that follow>
//     <unpacked bytes> <entry name>          (a folder's name ends in "/" and its size is 0)
//
// Numbers are decimal digits without sign. The reader takes the text from outside and refuses
// anything it does not read whole: another first line, a missing or repeated line, a number out of
// range, an unsafe or repeated name, a count or a total that does not add up.
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <string_view>

struct PackageManifest {
    std::string sha256;
    uint64_t packageSize = 0;
    uint64_t unpackedSize = 0;
    /// Entry name -> unpacked size, every entry of the archive exactly once.
    std::map<std::string, uint64_t, std::less<>> entries;

    bool operator==(const PackageManifest&) const = default;
};

/// The manifest ships with the app's own assets under this name (reached by bare name).
inline constexpr const char* kPackageManifestFileName = "package-manifest.txt";

/// Names longer than this are refused (the unpacker reads names into a buffer of 512 bytes).
inline constexpr size_t kMaxManifestNameLength = 511;

/// The manifest in `text`, or nothing when the text is not a whole, consistent manifest.
std::optional<PackageManifest> parsePackageManifest(std::string_view text);
/// The text form of `manifest` (entries in name order), which parsePackageManifest reads back.
std::string formatPackageManifest(const PackageManifest& manifest);
