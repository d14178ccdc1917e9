// Writes zip archives with minizip's zip interface for the installation tests and benchmark.
#pragma once

#include <zip.h>

#include <string>
#include <vector>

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

}  // namespace testzip
