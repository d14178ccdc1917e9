// PackageManifest: what the resource package holds, written by the packaging step and shipped with
// the app: the package's edition, the archive's SHA-256 and size, and the name and unpacked size
// of every entry. The installation checks the download against it before unpacking and every entry
// while unpacking, and measures the free space it needs by it; the edition tells an installed
// package that is older than the one the app needs.
//
// The text form, one item a line, each line ending in "\n":
//
//     astrelle package manifest 1
//     edition <number from 1>                (optional; a manifest without it is edition 1)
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

/// The edition of a manifest that names none.
inline constexpr uint64_t kFirstPackageEdition = 1;

struct PackageManifest {
    /// The edition the text names; a manifest written before editions existed names none.
    std::optional<uint64_t> edition;
    std::string sha256;
    uint64_t packageSize = 0;
    uint64_t unpackedSize = 0;
    /// Entry name -> unpacked size, every entry of the archive exactly once.
    std::map<std::string, uint64_t, std::less<>> entries;

    /// The edition, 1 when the text names none.
    uint64_t editionNumber() const { return edition.value_or(kFirstPackageEdition); }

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
