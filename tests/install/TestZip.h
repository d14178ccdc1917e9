// Writes zip archives with minizip's zip interface for the installation tests, and the package
// manifests that describe them.
#pragma once

#include <zip.h>

#include <string>
#include <vector>

#include "install/PackageManifest.h"
#include "install/Sha256.h"

namespace testzip {

struct Entry {
    std::string name;  // a name ending in "/" is a folder entry
    std::string data;
};

/// Writes the entries in order; `level` 0 stores them uncompressed. False when writing failed.
inline bool write(const std::string& path, const std::vector<Entry>& entries, int level = 6) {
    zipFile zip = zipOpen64(path.c_str(), APPEND_STATUS_CREATE);
    if (!zip) return false;
    bool ok = true;
    for (const auto& entry : entries) {
        zip_fileinfo info{};
        ok = ok && zipOpenNewFileInZip64(zip, entry.name.c_str(), &info, nullptr, 0, nullptr, 0, nullptr,
                                         level == 0 ? 0 : Z_DEFLATED, level, 0) == ZIP_OK;
        if (ok && !entry.data.empty())
            ok = zipWriteInFileInZip(zip, entry.data.data(), static_cast<unsigned>(entry.data.size())) ==
                 ZIP_OK;
        ok = ok && zipCloseFileInZip(zip) == ZIP_OK;
    }
    return zipClose(zip, nullptr) == ZIP_OK && ok;
}

/// The manifest of `archive` (its bytes), listing `entries` with the sizes of their data.
inline PackageManifest manifestOf(const std::string& archive, const std::vector<Entry>& entries) {
    PackageManifest manifest;
    manifest.sha256 = Sha256::of(archive);
    manifest.packageSize = archive.size();
    for (const auto& entry : entries) {
        manifest.entries[entry.name] = entry.data.size();
        manifest.unpackedSize += entry.data.size();
    }
    return manifest;
}

}  // namespace testzip
