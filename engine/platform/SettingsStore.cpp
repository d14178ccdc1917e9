/*
 * Keeps settings as text in a map, loaded from an XML file on construction and written back only
 * by flush(). Typed setters turn values into text and pass through set(), which checks the key;
 * typed getters parse the text and fall back to the caller's default when it is absent or does not
 * fit. flush() writes a temporary file, syncs it and renames it over the old one, so an
 * interrupted save leaves the previous settings readable. Changes made after the last flush() live
 * in memory only.
 */
#include "engine/platform/SettingsStore.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <pugixml.hpp>
#include <sstream>

#include "engine/core/Log.h"
#include "engine/platform/FileUtils.h"

namespace engine {
namespace {
constexpr const char* kRootName = "settings";

std::unique_ptr<SettingsStore>& slot() {
    static std::unique_ptr<SettingsStore> instance;
    return instance;
}

// write() may take only part of the data, so the loop goes on from where it stopped: if 4 of 10
// bytes were taken, the next call offers the remaining 6. A call interrupted by a signal is
// repeated.
bool writeAll(int fd, const std::string& data) {
    size_t done = 0;
    while (done < data.size()) {
        ssize_t n = ::write(fd, data.data() + done, data.size() - done);
        if (n < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        done += static_cast<size_t>(n);
    }
    return true;
}

// A rename is recorded in the directory, so the directory needs its own fsync for the new name to
// survive a power loss.
bool syncDirectory(const std::string& directory) {
    int fd = ::open(directory.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return false;
    bool ok = ::fsync(fd) == 0;
    ::close(fd);
    return ok;
}
}  // namespace

SettingsStore& SettingsStore::instance() {
    // The writable path is read once, here. Changing it later does not move a store that already
    // exists, so it has to be set before the first call.
    if (!slot()) slot() = std::make_unique<SettingsStore>(FileUtils::instance().getWritablePath());
    return *slot();
}

void SettingsStore::resetInstance() {
    slot().reset();
}

// path_ is built from directory_, so directory_ has to stay declared before it in the class.
SettingsStore::SettingsStore(const std::string& directory)
    : directory_(FileUtils::withTrailingSlash(directory)), path_(directory_ + kFileName) {
    load();
}

void SettingsStore::load() {
    values_.clear();
    struct stat info {};
    // No file is the normal first run: the store starts empty without a warning.
    if (::stat(path_.c_str(), &info) != 0) return;
    // The XML library sizes its buffer from the file: a directory would ask for exabytes, and a
    // pipe would block the start. Neither is a settings file, and neither is moved aside.
    if (!S_ISREG(info.st_mode)) {
        log("SettingsStore: %s is not a regular file; starting empty", path_.c_str());
        return;
    }

    pugi::xml_document doc;
    pugi::xml_parse_result parsed = doc.load_file(path_.c_str());
    pugi::xml_node root = doc.child(kRootName);
    if (!parsed || !root) {
        std::string aside = path_ + ".corrupt";
        // Moved away so that the next flush() does not overwrite what might still be recovered by
        // hand. An earlier .corrupt file is replaced.
        bool moved = std::rename(path_.c_str(), aside.c_str()) == 0;
        logWarning("SettingsStore: %s does not parse (%s); %s, starting empty", path_.c_str(),
                   parsed ? "no <settings> root" : parsed.description(),
                   moved ? "kept aside as settings.xml.corrupt" : "could not move it aside");
        return;
    }
    for (pugi::xml_node element : root.children()) {
        if (element.type() != pugi::node_element) continue;
        // When a name occurs twice the last one wins, and an element without text gives an empty
        // string.
        values_[element.name()] = element.text().get();
    }
}

// Keys become element names in the file, so a bad one would make the whole file unreadable at the
// next load. The rule is narrower than XML's own, ASCII only and without colons: "volume.music"
// passes, "2nd" and "xmlMode" do not.
bool SettingsStore::isValidKey(const std::string& key) {
    if (key.empty()) return false;
    auto letter = [](char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || c == '_'; };
    if (!letter(key[0])) return false;
    for (char c : key) {
        if (!letter(c) && !(c >= '0' && c <= '9') && c != '-' && c != '.') return false;
    }
    // Names starting with "xml" are reserved in XML.
    return !(key.size() >= 3 && (key[0] == 'x' || key[0] == 'X') && (key[1] == 'm' || key[1] == 'M') &&
             (key[2] == 'l' || key[2] == 'L'));
}

void SettingsStore::set(const std::string& key, std::string text) {
    if (!isValidKey(key)) {
        logWarning("SettingsStore: refused key \"%s\" (not an XML name)", key.c_str());
        return;
    }
    values_[key] = std::move(text);
}

bool SettingsStore::getBool(const std::string& key, bool defaultValue) const {
    auto it = values_.find(key);
    if (it == values_.end()) return defaultValue;
    // Only these exact spellings count; "True" or "1" gives the default.
    if (it->second == "true") return true;
    if (it->second == "false") return false;
    return defaultValue;
}

int SettingsStore::getInt(const std::string& key, int defaultValue) const {
    auto it = values_.find(key);
    if (it == values_.end()) return defaultValue;
    const char* text = it->second.c_str();
    char* end = nullptr;
    // strtol sets errno on overflow but does not clear it, so an old ERANGE would reject a good
    // number.
    errno = 0;
    long v = std::strtol(text, &end, 10);
    // Refuses text without digits, trailing characters as in "12px", and numbers too big for long.
    // The explicit bounds matter where long has 64 bits: 3000000000 fits there but not in an int.
    if (end == text || *end != '\0' || errno == ERANGE || v < INT32_MIN || v > INT32_MAX) return defaultValue;
    return static_cast<int>(v);
}

float SettingsStore::getFloat(const std::string& key, float defaultValue) const {
    auto it = values_.find(key);
    if (it == values_.end()) return defaultValue;
    std::istringstream in(it->second);
    // The classic locale keeps "." as the decimal point whatever the global locale is; setFloat
    // writes with the same one.
    in.imbue(std::locale::classic());
    float v = 0;
    // Reading must have reached the end of the text: "0.5" does, while "0.5x" stops early and
    // gives the default.
    if (!(in >> v) || !in.eof()) return defaultValue;
    return v;
}

std::string SettingsStore::getString(const std::string& key, const std::string& defaultValue) const {
    auto it = values_.find(key);
    return it == values_.end() ? defaultValue : it->second;
}

void SettingsStore::setBool(const std::string& key, bool value) {
    set(key, value ? "true" : "false");
}
void SettingsStore::setInt(const std::string& key, int value) {
    set(key, std::to_string(value));
}
void SettingsStore::setFloat(const std::string& key, float value) {
    std::ostringstream out;
    out.imbue(std::locale::classic());
    out.precision(9);  // enough digits to read back the same float
    // For example, 0.1f is stored as "0.100000001".
    out << value;
    set(key, out.str());
}
void SettingsStore::setString(const std::string& key, const std::string& value) {
    set(key, value);
}
void SettingsStore::remove(const std::string& key) {
    // An unknown key is ignored. The entry leaves the file at the next flush().
    values_.erase(key);
}

bool SettingsStore::flush() {
    pugi::xml_document doc;
    auto decl = doc.append_child(pugi::node_declaration);
    decl.append_attribute("version") = "1.0";
    decl.append_attribute("encoding") = "utf-8";
    pugi::xml_node root = doc.append_child(kRootName);
    // The tree is rebuilt from the map alone, so comments or other additions made to the file by
    // hand are lost. pugixml escapes characters such as & and < in the text.
    for (const auto& [key, text] : values_) root.append_child(key.c_str()).text().set(text.c_str());
    std::ostringstream out;
    doc.save(out, "  ", pugi::format_default, pugi::encoding_utf8);
    const std::string data = out.str();

    FileUtils::instance().createDirectory(directory_);
    // Kept in the same directory so that the rename stays within one filesystem, where it replaces
    // the target in a single step.
    const std::string temp = path_ + ".tmp";
    // O_TRUNC clears a temporary file left behind by an interrupted save.
    int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd < 0) {
        logWarning("SettingsStore: cannot write %s (%s); the old settings are kept", temp.c_str(),
                   std::strerror(errno));
        return false;
    }
    // The data must reach the disk before the rename. Otherwise a crash could leave the final name
    // pointing at an empty or partial file.
    bool ok = writeAll(fd, data) && ::fsync(fd) == 0;
    // Saved at once, since close() and unlink() may change errno before the message is built.
    int err = errno;
    // close() stands first in the expression so that it runs even when writing has already failed.
    ok = (::close(fd) == 0) && ok;
    if (!ok) {
        ::unlink(temp.c_str());
        logWarning("SettingsStore: writing %s failed (%s); the old settings are kept", temp.c_str(),
                   std::strerror(err));
        return false;
    }
    if (std::rename(temp.c_str(), path_.c_str()) != 0) {
        err = errno;
        ::unlink(temp.c_str());
        logWarning("SettingsStore: cannot replace %s (%s); the old settings are kept", path_.c_str(),
                   std::strerror(err));
        return false;
    }
    // Only a warning, because the new file is already in place under its final name; flush() still
    // reports success.
    if (!syncDirectory(directory_))
        logWarning("SettingsStore: cannot sync the directory %s", directory_.c_str());
    return true;
}

}  // namespace engine
