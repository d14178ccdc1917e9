// DiskWrites: what the installation's durable files (the download, the unpacked entries, the package
// record) are written with: a whole buffer through short writes and interrupted calls, and a
// folder's entries flushed to the disk so that a rename into it survives a power cut. It needs no
// engine, as the record's writer needs none.
#pragma once

#include <cstddef>
#include <string>

/// Writes all `size` bytes to `fd`, retrying short writes and interrupted calls; false on an error.
bool writeAll(int fd, const char* data, size_t size);
/// Flushes the entries of the folder `path` to the disk; false when it cannot be opened, flushed or
/// closed.
bool syncFolder(const std::string& path);
