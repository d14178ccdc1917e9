/*
 * Lets minizip read an archive from memory: the constructor maps the file and points the function
 * table in files_ at callbacks that work on the mapping. Each open creates a cursor with a
 * position of its own, so several readers can share one mapping, and close deletes it. The
 * MappedArchive has to outlive those readers and stay at its address, because the table and the
 * cursors point back to it and its destructor unmaps the data.
 */
#include "install/MappedArchive.h"

#include <fcntl.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cstring>

struct MappedArchiveCursor {
    const MappedArchive* archive;
    ZPOS64_T position = 0;

    static voidpf ZCALLBACK open(voidpf opaque, const void*, int mode) {
        // The file name is ignored, since opaque already identifies the archive. Modes other than
        // plain reading get null, which minizip takes as a failed open.
        if ((mode & ZLIB_FILEFUNC_MODE_READWRITEFILTER) != ZLIB_FILEFUNC_MODE_READ) return nullptr;
        return new MappedArchiveCursor{static_cast<const MappedArchive*>(opaque)};
    }
    static uLong ZCALLBACK read(voidpf, voidpf stream, void* buffer, uLong size) {
        auto& cursor = *static_cast<MappedArchiveCursor*>(stream);
        const size_t total = cursor.archive->size_;
        // A read near the end is shortened, not refused: at position 90 of 100, a request for 20
        // copies 10, and the next one copies 0.
        const size_t available = cursor.position < total ? total - static_cast<size_t>(cursor.position) : 0;
        const size_t n = std::min<size_t>(size, available);
        std::memcpy(buffer, cursor.archive->data_ + cursor.position, n);
        cursor.position += n;
        return static_cast<uLong>(n);
    }
    static uLong ZCALLBACK write(voidpf, voidpf, const void*, uLong) { return 0; }
    static ZPOS64_T ZCALLBACK tell(voidpf, voidpf stream) {
        return static_cast<MappedArchiveCursor*>(stream)->position;
    }
    static long ZCALLBACK seek(voidpf, voidpf stream, ZPOS64_T offset, int origin) {
        auto& cursor = *static_cast<MappedArchiveCursor*>(stream);
        const ZPOS64_T total = cursor.archive->size_;
        ZPOS64_T base = 0;
        if (origin == ZLIB_FILEFUNC_SEEK_CUR)
            base = cursor.position;
        else if (origin == ZLIB_FILEFUNC_SEEK_END)
            base = total;
        else if (origin != ZLIB_FILEFUNC_SEEK_SET)
            return -1;
        // minizip seeks backwards from the end by adding a wrapped-around offset; beyond the end is
        // refused either way.
        const ZPOS64_T target = base + offset;
        // With a total of 100, an offset of -22 from the end wraps round to 78 and is accepted,
        // while 1 beyond the end gives 101 and is refused. The end itself, 100, is a valid
        // position.
        if (target > total) return -1;
        cursor.position = target;
        return 0;
    }
    static int ZCALLBACK close(voidpf, voidpf stream) {
        delete static_cast<MappedArchiveCursor*>(stream);
        return 0;
    }
    static int ZCALLBACK error(voidpf, voidpf) { return 0; }
};

MappedArchive::MappedArchive(const std::string& path) {
    fill_fopen64_filefunc(&files_);
    int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) return;
    struct stat info {};
    // An empty file is left out because mmap refuses a length of 0.
    if (::fstat(fd, &info) == 0 && S_ISREG(info.st_mode) && info.st_size > 0) {
        void* data = ::mmap(nullptr, static_cast<size_t>(info.st_size), PROT_READ, MAP_PRIVATE, fd, 0);
        if (data != MAP_FAILED) {
            data_ = static_cast<const unsigned char*>(data);
            size_ = static_cast<size_t>(info.st_size);
        }
    }
    ::close(fd);
    // The mapping stays valid after its descriptor is closed. Without a mapping, files_ keeps the
    // ordinary file functions that fill_fopen64_filefunc put in.
    if (!data_) return;
    files_.zopen64_file = MappedArchiveCursor::open;
    files_.zread_file = MappedArchiveCursor::read;
    files_.zwrite_file = MappedArchiveCursor::write;
    files_.ztell64_file = MappedArchiveCursor::tell;
    files_.zseek64_file = MappedArchiveCursor::seek;
    files_.zclose_file = MappedArchiveCursor::close;
    files_.zerror_file = MappedArchiveCursor::error;
    files_.opaque = this;
}

MappedArchive::~MappedArchive() {
    if (data_) ::munmap(const_cast<unsigned char*>(data_), size_);
}
