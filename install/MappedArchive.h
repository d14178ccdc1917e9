// MappedArchive: an archive file mapped into memory, read by minizip through file functions of its
// own, so that the unpacking threads read the archive with plain copies instead of a seek and a
// read call for every 16 KiB. Each unzOpen2_64 with files() gets a cursor of its own over the one
// mapping. The file must not shrink while it is mapped (the staging folder is the book's own).
#pragma once

#include <ioapi.h>

#include <cstddef>
#include <string>

class MappedArchive {
  public:
    /// Maps `path`; mapped() is false when it cannot be (then minizip's own file functions serve).
    explicit MappedArchive(const std::string& path);
    ~MappedArchive();
    MappedArchive(const MappedArchive&) = delete;
    MappedArchive& operator=(const MappedArchive&) = delete;

    bool mapped() const { return data_ != nullptr; }
    /// File functions for unzOpen2_64 over the mapping (or the standard ones when not mapped).
    zlib_filefunc64_def* files() { return &files_; }

  private:
    const unsigned char* data_ = nullptr;
    size_t size_ = 0;
    zlib_filefunc64_def files_{};

    friend struct MappedArchiveCursor;
};
