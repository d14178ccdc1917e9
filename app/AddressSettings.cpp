/*
 * Keeps the run's addresses in one lazily made object and fills them from `key = value` text.
 * load() finds the file, passes its text to parse(), and then rewrites relative package and mirror
 * paths against the file's folder; parse() alone leaves them as written. setOnlyPackageUrl()
 * belongs after load(), because a later parse() can replace the address and add mirrors again. A
 * reference from instance() dangles once resetInstance() has run.
 */
#include "app/AddressSettings.h"

#include <cctype>
#include <memory>
#include <optional>
#include <sstream>

#include "engine/core/Log.h"
#include "engine/platform/FileUtils.h"

namespace {
std::unique_ptr<AddressSettings>& slot() {
    static std::unique_ptr<AddressSettings> instance;
    return instance;
}

// "\r" is in the set so that a file with Windows line ends gives the same keys and values. A blank
// text gives an empty string.
std::string trimmed(const std::string& text) {
    size_t first = text.find_first_not_of(" \t\r");
    if (first == std::string::npos) return {};
    size_t last = text.find_last_not_of(" \t\r");
    return text.substr(first, last - first + 1);
}
}  // namespace

AddressSettings& AddressSettings::instance() {
    if (!slot()) slot().reset(new AddressSettings());
    return *slot();
}

void AddressSettings::resetInstance() {
    slot().reset();
}

void AddressSettings::parse(const std::string& text) {
    std::istringstream lines(text);
    std::string line;
    int number = 0;
    while (std::getline(lines, line)) {
        ++number;
        line = trimmed(line.substr(0, line.find('#')));
        if (line.empty()) continue;
        size_t equals = line.find('=');
        if (equals == std::string::npos) {
            engine::logWarning("%s:%d: not a `key = value` line", kFileName, number);
            continue;
        }
        std::string key = trimmed(line.substr(0, equals));
        std::string value = trimmed(line.substr(equals + 1));
        if (key == "package_url")
            packageUrl = value;
        else if (key == "package_mirror_url")
            packageMirrorUrls.push_back(value);
        else if (key == "contact_mail")
            contactMail = value;
        else if (key == "more_apps_url")
            moreAppsUrl = value;
        else if (key == "social_url")
            socialUrl = value;
        else
            engine::logWarning("%s:%d: unknown key %s", kFileName, number, key.c_str());
    }
}

void AddressSettings::setOnlyPackageUrl(const std::string& url) {
    packageUrl = url;
    packageMirrorUrls.clear();
}

std::vector<std::string> AddressSettings::packageUrls() const {
    std::vector<std::string> urls = {packageUrl};
    urls.insert(urls.end(), packageMirrorUrls.begin(), packageMirrorUrls.end());
    return urls;
}

bool AddressSettings::isRelativePath(const std::string& address) {
    if (address.empty() || address[0] == '/') return false;
    size_t colon = address.find(':');
    // A scheme has to begin with a letter, so "1a:b" counts as a path although it has a colon.
    if (colon == std::string::npos || !std::isalpha(static_cast<unsigned char>(address[0]))) return true;
    // "scheme:": a letter, then letters, digits, "+", "-" or "." up to the colon.
    for (size_t i = 1; i < colon; ++i) {
        unsigned char c = static_cast<unsigned char>(address[i]);
        // A character that no scheme may hold, found before the colon, makes the address a path:
        // "dir/a:b" fails at the slash.
        if (!std::isalnum(c) && c != '+' && c != '-' && c != '.') return true;
    }
    return false;
}

bool AddressSettings::load() {
    auto& files = engine::FileUtils::instance();
    const std::string path = files.fullPathForFilename(kFileName);
    auto text = path.empty() ? std::nullopt : files.getStringFromFile(path);
    if (!text) {
        engine::logWarning("%s not found along the search paths; built-in addresses used", kFileName);
        return false;
    }
    parse(*text);
    // The slash is kept: "/opt/book/addresses.conf" gives "/opt/book/". Without a slash, npos + 1
    // wraps to 0 and the folder is empty.
    const std::string folder = path.substr(0, path.rfind('/') + 1);
    if (isRelativePath(packageUrl)) packageUrl = folder + packageUrl;
    for (std::string& mirror : packageMirrorUrls)
        if (isRelativePath(mirror)) mirror = folder + mirror;
    return true;
}
