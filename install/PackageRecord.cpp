/*
 * Keeps an installed package's manifest and validator in one small text file. Two lines of its own
 * precede the manifest's text, which is passed whole to parsePackageManifest, so a fault in either
 * part refuses the record. Writing prepares a temporary file beside the target and renames it over
 * the old record.
 */
#include "install/PackageRecord.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <fstream>
#include <sstream>

#include "install/DiskWrites.h"

namespace {

constexpr std::string_view kFirstLine = "astrelle package record 1\n";
constexpr std::string_view kValidatorKey = "validator ";

bool syncFolderOf(const std::string& path) {
    const size_t slash = path.find_last_of('/');
    return syncFolder(slash == std::string::npos ? "." : path.substr(0, slash + 1));
}

}  // namespace

bool isKeepableValidator(std::string_view validator) {
    if (validator.size() > kMaxValidatorLength) return false;
    // A line break inside a validator would end its line in the record early. An empty validator
    // passes and stands for none.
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
    // The key holds no "\n", so end is at least its length. For "validator abc", end is 13 and the
    // key 10, leaving 3 characters.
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
    const std::string text = formatPackageRecord(record);
    // The contents must be on the disk before the rename, or a power cut could leave the new name
    // on an incomplete file.
    bool written = writeAll(fd, text.data(), text.size()) && ::fsync(fd) == 0;
    written = ::close(fd) == 0 && written;
    if (!written || std::rename(temporary.c_str(), path.c_str()) != 0) {
        std::remove(temporary.c_str());
        return false;
    }
    // The rename itself is lasting only once the folder is synced. On false here, the new record
    // may already be in place.
    return syncFolderOf(path);
}
