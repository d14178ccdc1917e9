#include "app/AddressSettings.h"

#include <memory>
#include <sstream>

#include "engine/core/Log.h"
#include "engine/platform/FileUtils.h"

namespace {
std::unique_ptr<AddressSettings>& slot() {
    static std::unique_ptr<AddressSettings> instance;
    return instance;
}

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
            engine::log("%s:%d: not a `key = value` line", kFileName, number);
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
            engine::log("%s:%d: unknown key %s", kFileName, number, key.c_str());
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

bool AddressSettings::load() {
    auto text = engine::FileUtils::instance().getStringFromFile(kFileName);
    if (!text) {
        engine::log("%s not found along the search paths; built-in addresses used", kFileName);
        return false;
    }
    parse(*text);
    return true;
}
