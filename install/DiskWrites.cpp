/*
 * Wraps POSIX writing and folder flushing so that each reports plain success or failure.
 */
#include "install/DiskWrites.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>

bool writeAll(int fd, const char* data, size_t size) {
    while (size > 0) {
        ssize_t n = ::write(fd, data, size);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return false;
        data += n;
        size -= static_cast<size_t>(n);
    }
    return true;
}

bool syncFolder(const std::string& path) {
    int fd = ::open(path.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return false;
    const bool synced = ::fsync(fd) == 0;
    // close is the left operand so that the descriptor is released even after a failed fsync.
    return ::close(fd) == 0 && synced;
}
