/*
 * Turns the device language into the book's language and seeds the settings store on the first
 * run. initUserDefault() sets the language fields in memory first, then writes defaults if the
 * store has none yet. The getters ask the store at every call, so getLanguageStringValue() follows
 * the stored language while lngType follows the device or setLng(); the two can differ.
 */
#include "app/AppConfig.h"

#include <cstring>
#include <memory>

#include "app/VeskJNICalls.h"
#include "engine/core/Director.h"
#include "engine/core/Log.h"
#include "engine/platform/SettingsStore.h"

int32_t AppConfig::M_STORE_TYPE = 0;

namespace {
std::unique_ptr<AppConfig>& slot() {
    static std::unique_ptr<AppConfig> instance;
    return instance;
}
}  // namespace

// The store is looked up once, here, and the pointer is kept; after resetInstance() a new object
// looks it up again.
AppConfig::AppConfig() : settings(&engine::SettingsStore::instance()) {}

AppConfig* AppConfig::getInstance() {
    if (!slot()) slot().reset(new AppConfig());
    return slot().get();
}

void AppConfig::resetInstance() {
    slot().reset();
}

void AppConfig::initUserDefault() {
    std::string deviceLanguage = VeskJNICalls::tryGetDeviceLanguage();
    // This has to come before the writes below, which store lngType and lngCode.
    setLngTypeWithString(deviceLanguage.c_str());
    // Leaving here on later launches keeps the stored choices from being overwritten by the
    // defaults.
    if (settings->getBool(KEY_EXIST, false)) return;
    settings->setInt(KEY_LANGUAGE, lngType);
    settings->setBool(KEY_TUTORIAL, true);
    settings->setBool(KEY_BGM, true);
    settings->setBool(KEY_EFFECT, true);
    settings->setBool(KEY_READ_TO_ME, false);
    settings->setInt(KEY_PAGE_INDEX, kNoPageIndex);
    settings->setBool(KEY_EXIST, true);
    settings->setString(KEY_DEVICE_LANGUAGE, lngCode);
    settings->setBool(KEY_DOWNLOADED_RES, false);
    // The book goes on with the values in memory; the next launch is a first run again.
    if (!settings->flush()) engine::logWarning("the first-run settings could not be written");
}

void AppConfig::setLngTypeWithString(const char* name) {
    // A null name matches nothing, so it ends in the last branch, Korean. The comparison is exact:
    // "en_US" is not "en" and ends there too.
    auto is = [name](const char* text) { return name && std::strcmp(name, text) == 0; };
    if (is("ko") || is("한국어")) {
        lngType = LNG_KR, lngCode = "ko";
    } else if (is("en") || is("English")) {
        lngType = LNG_EN, lngCode = "en";
    } else if (is("ja") || is("日本語")) {
        lngType = LNG_JP, lngCode = "ja";
    } else {
        lngType = LNG_KR, lngCode = "ko";
    }
}

int AppConfig::convertLngTypeWithString(const char* suffix) {
    if (!suffix) return LNG_KR;
    if (std::strcmp(suffix, "_kr") == 0) return LNG_KR;
    // The empty suffix is a real value, English, and so differs from a null suffix, which gives
    // Korean.
    if (std::strcmp(suffix, "") == 0) return LNG_EN;
    if (std::strcmp(suffix, "_jp") == 0) return LNG_JP;
    return LNG_KR;
}

std::string AppConfig::getLanguageStringValue() {
    // A missing key reads as 0, which is no language, and gives the English suffix; the two
    // conversions above fall back to Korean instead.
    switch (settings->getInt(KEY_LANGUAGE, 0)) {
        case LNG_KR:
            return "_kr";
        case LNG_JP:
            return "_jp";
        default:
            return "";
    }
}

bool AppConfig::getUserDefaultIsBGM() {
    // The fallback is false, so before initUserDefault() has filled the store the music reads as
    // off, although its first-run value is true.
    return settings->getBool(KEY_BGM, false);
}
bool AppConfig::getUserDefaultIsEFFECT() {
    return settings->getBool(KEY_EFFECT, false);
}
bool AppConfig::getUserDefaultIsTutorial() {
    return settings->getBool(KEY_TUTORIAL, false);
}

engine::Size AppConfig::getVisiableSize() {
    return engine::Director::instance().getVisibleSize();
}

bool AppConfig::getUserDefaultIsReadToMe() {
    return settings->getBool(KEY_READ_TO_ME, false);
}
