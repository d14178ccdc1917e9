/*
 * Turns a list of names and source files into a zip archive whose bytes depend only on names,
 * contents and order. zipEntriesFor prepares the sorted list with its folders, and writeZip
 * streams each entry through one buffer into a ".part" file that takes the final name only once
 * the archive is complete. A failure before that step leaves an archive already at the final path
 * untouched.
 */
#include "ZipWriter.h"

#include <minizip/zip.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <map>
#include <set>

namespace package {

namespace {

// The test is case-sensitive: "a.png" is stored, "a.PNG" is deflated.
bool storedAsIs(const std::string& name) {
    auto ends = [&](const char* ext) {
        const std::string e(ext);
        return name.size() >= e.size() && name.compare(name.size() - e.size(), e.size(), e) == 0;
    };
    return ends(".png") || ends(".mp3");
}

zip_fileinfo fixedInfo(bool folder) {
    zip_fileinfo info{};
    // 2020-01-01 00:00:00: any fixed moment keeps the archive's bytes stable.
    info.tmz_date.tm_year = 2020;
    // Months count from 0 here, so this is January.
    info.tmz_date.tm_mon = 0;
    info.tmz_date.tm_mday = 1;
    // With dosDate at 0 minizip takes the time from tmz_date; any other value would override it.
    info.dosDate = 0;
    info.internal_fa = 0;
    info.external_fa = folder ? 0x10 : 0;  // MS-DOS folder attribute
    return info;
}

}  // namespace

std::vector<ZipEntry> zipEntriesFor(const std::vector<std::pair<std::string, std::string>>& files) {
    std::map<std::string, std::string> sorted;
    std::set<std::string> folders;
    for (const auto& [name, source] : files) {
        // If a name comes twice, the later source replaces the earlier one.
        sorted[name] = source;
        // Each '/' ends one parent folder: "a/b/c.png" yields "a/" and "a/b/". The set drops
        // repeats from sibling files.
        for (size_t slash = name.find('/'); slash != std::string::npos; slash = name.find('/', slash + 1))
            folders.insert(name.substr(0, slash + 1));
    }
    // A folder's name is a prefix of the names inside it, so the map's order puts it ahead of
    // them.
    for (const std::string& f : folders) sorted.emplace(f, "");
    std::vector<ZipEntry> entries;
    for (const auto& [name, source] : sorted) entries.push_back({name, source});
    return entries;
}

bool writeZip(const std::string& zipPath, const std::vector<ZipEntry>& entries, std::string& error) {
    namespace fs = std::filesystem;
    std::error_code ec;
    // The result is not checked here: if the folder is missing, opening the temporary file below
    // fails and reports it.
    fs::create_directories(fs::path(zipPath).parent_path(), ec);
    const std::string temp = zipPath + ".part";
    zipFile zip = zipOpen64(temp.c_str(), APPEND_STATUS_CREATE);
    if (!zip) {
        error = "cannot create " + temp;
        return false;
    }
    std::vector<char> buffer(1 << 16);
    bool ok = true;
    for (const ZipEntry& e : entries) {
        const bool folder = !e.name.empty() && e.name.back() == '/';
        const zip_fileinfo info = fixedInfo(folder);
        // Method 0 means stored.
        const int method = folder || storedAsIs(e.name) ? 0 : Z_DEFLATED;
        if (zipOpenNewFileInZip64(zip, e.name.c_str(), &info, nullptr, 0, nullptr, 0, nullptr, method,
                                  method ? Z_BEST_COMPRESSION : 0, 0) != ZIP_OK) {
            error = "cannot add " + e.name;
            ok = false;
            break;
        }
        if (!folder) {
            std::ifstream in(e.source, std::ios::binary);
            if (!in) {
                error = "cannot read " + e.source;
                ok = false;
            }
            // The last read usually comes up short and ends the loop, so gcount decides how much
            // to write: 150000 bytes go out as 65536, 65536 and 18928. An empty file writes
            // nothing and leaves an empty entry.
            while (ok && in) {
                in.read(buffer.data(), static_cast<std::streamsize>(buffer.size()));
                const std::streamsize got = in.gcount();
                if (got > 0 &&
                    zipWriteInFileInZip(zip, buffer.data(), static_cast<unsigned>(got)) != ZIP_OK) {
                    error = "cannot write " + e.name;
                    ok = false;
                }
            }
        }
        // The entry is closed even after a failed read or write; testing ok last keeps the first
        // error message.
        if (zipCloseFileInZip(zip) != ZIP_OK && ok) {
            error = "cannot finish " + e.name;
            ok = false;
        }
        if (!ok) break;
    }
    // Closing also releases the file, so it has to happen on failure too, before the removal
    // below.
    if (zipClose(zip, nullptr) != ZIP_OK && ok) {
        error = "cannot finish " + temp;
        ok = false;
    }
    if (!ok) {
        fs::remove(temp, ec);
        return false;
    }
    fs::rename(temp, zipPath, ec);
    if (ec) {
        error = "cannot rename " + temp + ": " + ec.message();
        return false;
    }
    return true;
}

}  // namespace package
