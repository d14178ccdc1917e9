// PackageRecord: what the book keeps about an installed package, beside it in the storage folder
// (".astrelle-installed"): its manifest (edition and entries) and the validator its server gave it
// (an ETag or a Last-Modified date, sent back to ask cheaply whether the server still has that
// package). A staged update carries the record it will have once switched in as its mark.
//
// The text form, each line ending in "\n":
//
//     astrelle package record 1
//     validator <the validator; nothing after the space when there is none>
//     <the package manifest's text form, whole>
//
// The reader takes the text from the disk and refuses anything it does not read whole.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "install/PackageManifest.h"

struct PackageRecord {
    PackageManifest manifest;
    std::string validator;

    bool operator==(const PackageRecord&) const = default;
};

/// The record's file in the storage folder.
inline constexpr const char* kPackageRecordFileName = ".astrelle-installed";
/// Validators longer than this, or with control characters, are not kept.
inline constexpr size_t kMaxValidatorLength = 256;

/// Whether a server's validator may be kept and sent back.
bool isKeepableValidator(std::string_view validator);

/// The record in `text`, or nothing when the text is not a whole record.
std::optional<PackageRecord> parsePackageRecord(std::string_view text);
std::string formatPackageRecord(const PackageRecord& record);

/// The record in the file `path`; nothing when it is missing or unreadable.
std::optional<PackageRecord> readPackageRecord(const std::string& path);
/// Replaces the file `path` with `record` so that a power cut leaves the old or the new one,
/// both on the disk when it returns true.
bool writePackageRecord(const std::string& path, const PackageRecord& record);
