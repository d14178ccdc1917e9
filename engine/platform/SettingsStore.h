// SettingsStore: the book's persisted key-value settings. Values are typed on the way in and out
// (bool, int, float, string) and kept as text; the file is "settings.xml" in a directory (the
// writable directory by default), one element per key under a <settings> root. Depends on pugixml
// and FileUtils.
//
// Flushing is atomic: the new contents go to "settings.xml.tmp", which is synced and renamed over
// the old file, and the directory is synced, so a crash or kill at any moment leaves the old or the
// new file, never a torn one. A failed write is logged and leaves the old file as it was. A file
// that does not parse is moved aside as "settings.xml.corrupt" and the store starts empty; a
// "settings.xml" that is not a regular file (a folder, a pipe) is logged and left where it is.
#pragma once

#include <map>
#include <string>

namespace engine {

class SettingsStore {
  public:
    static constexpr const char* kFileName = "settings.xml";

    /// The store of the writable directory, loaded on first use.
    static SettingsStore& instance();
    /// Drops the store without flushing; the next instance() loads it again (tests).
    static void resetInstance();

    /// Loads "settings.xml" from `directory` (a missing file gives an empty store).
    explicit SettingsStore(const std::string& directory);

    /// Readers return the default when the key is missing or its text does not read as the type.
    bool getBool(const std::string& key, bool defaultValue = false) const;
    int getInt(const std::string& key, int defaultValue = 0) const;
    float getFloat(const std::string& key, float defaultValue = 0.0f) const;
    std::string getString(const std::string& key, const std::string& defaultValue = "") const;
    bool hasKey(const std::string& key) const { return values_.count(key) != 0; }

    /// Writers change the store in memory; flush() persists. Keys must be XML names (letters,
    /// digits, "_", "-", ".", not starting with a digit, "-" or "."); other keys are refused and logged.
    void setBool(const std::string& key, bool value);
    void setInt(const std::string& key, int value);
    void setFloat(const std::string& key, float value);
    void setString(const std::string& key, const std::string& value);
    void remove(const std::string& key);

    /// Writes the file atomically; false (logged, old file kept) when it could not be written.
    bool flush();

    const std::string& getFilePath() const { return path_; }

  private:
    void load();
    void set(const std::string& key, std::string text);
    static bool isValidKey(const std::string& key);

    std::string directory_;
    std::string path_;
    std::map<std::string, std::string> values_;
};

}  // namespace engine
