#include "install/PackageRecord.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <fstream>
#include <sstream>

namespace {

constexpr std::string_view kFirstLine = "astrelle package record 1\n";
constexpr std::string_view kValidatorKey = "validator ";

bool writeAll(int fd, const std::string& text) {
    const char* data = text.data();
    size_t size = text.size();
    while (size > 0) {
        ssize_t n = ::write(fd, data, size);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return false;
        data += n;
        size -= static_cast<size_t>(n);
    }
    return true;
}

bool syncFolderOf(const std::string& path) {
    const size_t slash = path.find_last_of('/');
    const std::string folder = slash == std::string::npos ? "." : path.substr(0, slash + 1);
    int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return false;
    const bool synced = ::fsync(fd) == 0;
    return ::close(fd) == 0 && synced;
}

}  // namespace

bool isKeepableValidator(std::string_view validator) {
    if (validator.size() > kMaxValidatorLength) return false;
    for (char c : validator)
        if (static_cast<unsigned char>(c) < 0x20 || c == 0x7f) return false;
    return true;
}

std::optional<PackageRecord> parsePackageRecord(std::string_view text) {
    if (text.substr(0, kFirstLine.size()) != kFirstLine) return std::nullopt;
    text.remove_prefix(kFirstLine.size());
    const size_t end = text.find('\n');
    if (end == std::string_view::npos || text.substr(0, kValidatorKey.size()) != kValidatorKey)
        return std::nullopt;
    const std::string_view validator = text.substr(kValidatorKey.size(), end - kValidatorKey.size());
    if (!isKeepableValidator(validator)) return std::nullopt;
    auto manifest = parsePackageManifest(text.substr(end + 1));
    if (!manifest) return std::nullopt;
    return PackageRecord{std::move(*manifest), std::string(validator)};
}

std::string formatPackageRecord(const PackageRecord& record) {
    std::string text(kFirstLine);
    text += kValidatorKey;
    text += record.validator;
    text += '\n';
    text += formatPackageManifest(record.manifest);
    return text;
}

std::optional<PackageRecord> readPackageRecord(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return std::nullopt;
    std::stringstream text;
    text << in.rdbuf();
    return parsePackageRecord(text.str());
}

bool writePackageRecord(const std::string& path, const PackageRecord& record) {
    const std::string temporary = path + ".tmp";
    int fd = ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_NOFOLLOW | O_CLOEXEC, 0666);
    if (fd < 0) return false;
    bool written = writeAll(fd, formatPackageRecord(record)) && ::fsync(fd) == 0;
    written = ::close(fd) == 0 && written;
    if (!written || std::rename(temporary.c_str(), path.c_str()) != 0) {
        std::remove(temporary.c_str());
        return false;
    }
    return syncFolderOf(path);
}
