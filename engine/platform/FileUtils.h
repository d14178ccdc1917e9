// FileUtils: where the book's files live. The writable directory holds what the book writes and
// installs (settings, the unpacked resource package); the asset directory holds what ships with the
// app; bare names are looked up along an ordered list of search paths (initially the asset
// directory). Depends on the standard library only; no archives, no platform asset managers.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace engine {

class FileUtils {
  public:
    /// The file utilities of the run, made on first use.
    static FileUtils& instance();
    /// Drops them; the next instance() starts from the defaults (tests).
    static void resetInstance();

    /// The writable directory, always ending in "/". Defaults to $XDG_DATA_HOME/astrelle/, else
    /// ~/.local/share/astrelle/, created on first use.
    const std::string& getWritablePath();
    /// Sets (and creates when missing) the writable directory; returns false when it cannot be made.
    bool setWritablePath(const std::string& directory);
    /// The writable directory when none is set: $XDG_DATA_HOME/astrelle/, else
    /// ~/.local/share/astrelle/ (nothing is created).
    static std::string defaultWritablePath();
    /// Whether files can be made in `directory`; false with the reason in `why`.
    static bool canWriteTo(const std::string& directory, std::string& why);

    /// The directory of the app's own assets, ending in "/". Defaults to the first existing of
    /// <exe dir>/../share/astrelle/ (installed) and <exe dir>/../app-assets/ (the build tree, where
    /// the build writes them), then <exe dir>/assets/ and <exe dir>/../assets/.
    const std::string& getAssetPath() const { return assetPath_; }
    /// Also replaces the old asset directory wherever it stands among the search paths (and becomes
    /// the only search path when there is none).
    void setAssetPath(const std::string& directory);

    /// Ordered directories, each ending in "/"; bare names are looked up in this order.
    const std::vector<std::string>& getSearchPaths() const { return searchPaths_; }
    void setSearchPaths(const std::vector<std::string>& directories);
    void addSearchPath(const std::string& directory, bool front = false);

    /// An absolute name as it is; a bare name in the first search path that holds it; empty when
    /// nothing holds it.
    std::string fullPathForFilename(const std::string& name) const;
    /// Whether a regular file exists (absolute, or a bare name along the search paths).
    bool isFileExist(const std::string& name) const;
    bool isDirectoryExist(const std::string& path) const;
    /// The whole file (absolute or bare name); nothing when it cannot be read.
    std::optional<std::vector<uint8_t>> getDataFromFile(const std::string& name) const;
    std::optional<std::string> getStringFromFile(const std::string& name) const;
    /// Removes a file by absolute path; false when it could not be removed.
    bool removeFile(const std::string& path) const;
    /// Creates a directory and its parents; true when it exists afterwards.
    bool createDirectory(const std::string& path) const;

    static bool isAbsolutePath(const std::string& path) { return !path.empty() && path[0] == '/'; }
    /// The path with one trailing "/" (an empty path stays empty).
    static std::string withTrailingSlash(const std::string& directory);

  private:
    FileUtils();
    static std::string defaultAssetPath();

    std::string writablePath_;  // empty until first asked for or set
    std::string assetPath_;
    std::vector<std::string> searchPaths_;
};

}  // namespace engine
