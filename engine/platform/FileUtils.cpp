/*
 * Finds, reads and creates files around two base directories and an ordered list of search paths.
 * Lookups go through fullPathForFilename, which the existence check and both read methods share,
 * so they agree on which file a bare name means. Directories are stored with a trailing slash, and
 * paths are then built by plain concatenation. The asset directory is worked out in the
 * constructor, the writable one only when first asked for or set.
 */
#include "engine/platform/FileUtils.h"

#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <memory>
#include <system_error>

#include "engine/core/Log.h"

namespace engine {
namespace fs = std::filesystem;

namespace {
std::unique_ptr<FileUtils>& slot() {
    static std::unique_ptr<FileUtils> instance;
    return instance;
}

// The error_code overload does not throw: a missing or unreachable path just gives false, as does
// a directory.
bool isRegularFile(const std::string& path) {
    std::error_code ec;
    return fs::is_regular_file(path, ec);
}

// Files larger than this are not read whole (nothing the book reads comes near it).
constexpr std::uintmax_t kMaxReadSize = 256u * 1024 * 1024;
}  // namespace

FileUtils& FileUtils::instance() {
    if (!slot()) slot().reset(new FileUtils());
    return *slot();
}

void FileUtils::resetInstance() {
    slot().reset();
}

FileUtils::FileUtils() : assetPath_(defaultAssetPath()) {
    // The asset path is empty only when the executable could not be located. Then there are no
    // search paths and bare names find nothing.
    if (!assetPath_.empty()) searchPaths_.push_back(assetPath_);
}

std::string FileUtils::withTrailingSlash(const std::string& directory) {
    // An empty path must stay empty, since adding a slash would turn it into the filesystem root.
    if (directory.empty() || directory.back() == '/') return directory;
    return directory + "/";
}

std::string FileUtils::defaultWritablePath() {
    const char* xdg = std::getenv("XDG_DATA_HOME");
    // A relative XDG_DATA_HOME is ignored and HOME is tried next. A value of "/data" gives
    // "/data/astrelle/".
    if (xdg && *xdg == '/') return withTrailingSlash(xdg) + "astrelle/";
    const char* home = std::getenv("HOME");
    if (home && *home) return withTrailingSlash(home) + ".local/share/astrelle/";
    return withTrailingSlash(fs::temp_directory_path().string()) + "astrelle/";
}

std::string FileUtils::defaultAssetPath() {
    std::error_code ec;
    // On Linux this link names the running binary, so the result does not depend on the current
    // directory.
    fs::path exe = fs::read_symlink("/proc/self/exe", ec);
    if (ec) return "";
    fs::path dir = exe.parent_path();
    const fs::path candidates[] = {dir / ".." / "share" / "astrelle", dir / ".." / "app-assets",
                                   dir / "assets", dir / ".." / "assets"};
    for (const auto& c : candidates) {
        // The first directory that exists wins, with its ".." and links resolved: for
        // /opt/app/bin/x, the first candidate becomes /opt/app/share/astrelle/.
        if (fs::is_directory(c, ec)) return withTrailingSlash(fs::weakly_canonical(c, ec).string());
    }
    // With no candidate on disk a path is still returned, tidied as text only:
    // /opt/app/bin/../assets becomes /opt/app/assets/.
    return withTrailingSlash((dir / ".." / "assets").lexically_normal().string());
}

bool FileUtils::canWriteTo(const std::string& directory, std::string& why) {
    // Making a file needs both write and search permission on the directory. On success `why` is
    // left untouched.
    if (::access(directory.c_str(), W_OK | X_OK) == 0) return true;
    why = std::strerror(errno);
    return false;
}

const std::string& FileUtils::getWritablePath() {
    // A failed creation is logged but the path is returned all the same, and since it is no longer
    // empty, later calls do not try again.
    if (writablePath_.empty()) setWritablePath(defaultWritablePath());
    return writablePath_;
}

bool FileUtils::setWritablePath(const std::string& directory) {
    if (directory.empty()) return false;
    // Stored before the directory is made, so the new path stays in force even when this returns
    // false.
    writablePath_ = withTrailingSlash(directory);
    if (!createDirectory(writablePath_)) {
        logWarning("FileUtils: cannot create the writable directory %s", writablePath_.c_str());
        return false;
    }
    return true;
}

void FileUtils::setAssetPath(const std::string& directory) {
    // Copied because assetPath_ is overwritten before the search paths are compared with the old
    // value.
    std::string old = assetPath_;
    assetPath_ = withTrailingSlash(directory);
    bool replaced = false;
    for (auto& p : searchPaths_) {
        if (p == old) {
            p = assetPath_;
            replaced = true;
        }
    }
    // A custom list that does not contain the old asset directory is left as it is.
    if (!replaced && searchPaths_.empty() && !assetPath_.empty()) searchPaths_.push_back(assetPath_);
}

void FileUtils::setSearchPaths(const std::vector<std::string>& directories) {
    searchPaths_.clear();
    // Going through addSearchPath drops empty entries and adds missing slashes. The asset
    // directory is no longer searched unless it is in the new list.
    for (const auto& d : directories) addSearchPath(d);
}

void FileUtils::addSearchPath(const std::string& directory, bool front) {
    if (directory.empty()) return;
    std::string dir = withTrailingSlash(directory);
    if (front)
        searchPaths_.insert(searchPaths_.begin(), dir);
    else
        searchPaths_.push_back(dir);
}

std::string FileUtils::fullPathForFilename(const std::string& name) const {
    if (name.empty()) return "";
    // Returned without looking at the disk, which is why isFileExist tests the result again.
    if (isAbsolutePath(name)) return name;
    for (const auto& dir : searchPaths_) {
        std::string candidate = dir + name;
        if (isRegularFile(candidate)) return candidate;
    }
    return "";
}

bool FileUtils::isFileExist(const std::string& name) const {
    std::string path = fullPathForFilename(name);
    return !path.empty() && isRegularFile(path);
}

bool FileUtils::isDirectoryExist(const std::string& path) const {
    std::error_code ec;
    return fs::is_directory(path, ec);
}

std::optional<std::vector<uint8_t>> FileUtils::getDataFromFile(const std::string& name) const {
    std::string path = fullPathForFilename(name);
    if (path.empty()) return std::nullopt;
    std::error_code ec;
    auto size = fs::file_size(path, ec);
    // The size is checked before the buffer is allocated. A missing absolute path also ends here,
    // through ec.
    if (ec || size > kMaxReadSize) return std::nullopt;
    std::ifstream in(path, std::ios::binary);
    if (!in) return std::nullopt;
    std::vector<uint8_t> data(static_cast<size_t>(size));
    // An empty file gives an empty vector, not nullopt. If the file shrank since its size was
    // taken, the read fails and no partial data is returned.
    if (size > 0 && !in.read(reinterpret_cast<char*>(data.data()), static_cast<std::streamsize>(size)))
        return std::nullopt;
    return data;
}

std::optional<std::string> FileUtils::getStringFromFile(const std::string& name) const {
    auto data = getDataFromFile(name);
    if (!data) return std::nullopt;
    return std::string(data->begin(), data->end());
}

bool FileUtils::removeFile(const std::string& path) const {
    return ::unlink(path.c_str()) == 0;
}

bool FileUtils::createDirectory(const std::string& path) const {
    std::error_code ec;
    fs::create_directories(path, ec);
    // create_directories returns false for a directory that already existed, so success is judged
    // by what is there afterwards.
    return fs::is_directory(path, ec);
}

}  // namespace engine
