// ZipWriter: writes a plain zip archive with minizip, the same bytes for the same input: entries
// in the order given (the caller sorts them), one fixed timestamp, folders as their own entries.
// Pictures and sounds are stored (they are compressed already), everything else deflated.
#pragma once

#include <string>
#include <vector>

namespace package {

struct ZipEntry {
    std::string name;    // "/"-separated; a folder ends in "/"
    std::string source;  // the file to read (empty for a folder)
};

/// Writes `entries` to `zipPath` (through a temporary file). False with `error` set on failure.
bool writeZip(const std::string& zipPath, const std::vector<ZipEntry>& entries, std::string& error);

/// Entries for `files` (name -> source path), sorted by name, with an entry for every folder
/// before the files in it.
std::vector<ZipEntry> zipEntriesFor(const std::vector<std::pair<std::string, std::string>>& files);

}  // namespace package
