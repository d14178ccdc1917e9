// An archive without entries is nothing but its end record (22 bytes, no comment). minizip
// refuses to open such a file, so the unpacker recognises it itself.
#pragma once

#include <string>

/// Whether the file is exactly an end-of-directory record that counts no entries.
bool isEmptyZipArchive(const std::string& path);
