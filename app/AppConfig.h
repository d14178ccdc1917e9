// AppConfig: the run's one configuration object. It knows the book's language (from the device
// language), the language suffix of image names, the settings keys with their first-run
// values, and reads the settings that scenes ask for. Everything that survives from one scene to
// the next is read from the settings store when it is needed; this object keeps no copy.
#pragma once

#include <cstdint>
#include <string>

#include "engine/core/Geometry.h"

namespace engine {
class SettingsStore;
}

/// The book's languages; the value is what "isLanguage" holds.
enum LANGUAGE_TYPE : int32_t {
    LNG_KR = 1,
    LNG_EN = 2,
    LNG_JP = 3,
};

class AppConfig {
  public:
    // The settings keys.
    static constexpr const char* KEY_EXIST = "isExist";
    static constexpr const char* KEY_LANGUAGE = "isLanguage";
    static constexpr const char* KEY_DEVICE_LANGUAGE = "isDeviceLanguage";
    static constexpr const char* KEY_TUTORIAL = "isTutorial";
    static constexpr const char* KEY_BGM = "isBGM";
    static constexpr const char* KEY_EFFECT = "isEffect";
    static constexpr const char* KEY_PAGE_INDEX = "isPageIndex";
    static constexpr const char* KEY_DOWNLOADED_RES = "isDownloadedRes";
    /// The robots read the pages, bubbles and pop-ups aloud; off on the first run.
    static constexpr const char* KEY_READ_TO_ME = "isReadToMe";
    /// "isPageIndex" when no page has been shown since the cover.
    static constexpr int kNoPageIndex = 28;

    /// The one object of the run, made on first use; callers never release it.
    static AppConfig* getInstance();
    /// Makes the next getInstance() start afresh with the current settings store (tests).
    static void resetInstance();

    /// First-run values of the settings store; later launches change nothing (but the language
    /// fields are set from the device on every launch).
    void initUserDefault();
    /// Sets lngType and lngCode from a device language text; null counts as no text.
    void setLngTypeWithString(const char* name);
    /// "_kr" 1, "" 2, "_jp" 3, anything else 1.
    static int convertLngTypeWithString(const char* suffix);
    /// The suffix of the language stored under "isLanguage": "_kr", "" or "_jp" ("" for others).
    std::string getLanguageStringValue();
    bool getUserDefaultIsBGM();
    bool getUserDefaultIsEFFECT();
    bool getUserDefaultIsTutorial();
    bool getUserDefaultIsReadToMe();
    /// The visible size in design points (1024 x 768 after launch).
    engine::Size getVisiableSize();
    void setLng(LANGUAGE_TYPE type) { lngType = type; }
    LANGUAGE_TYPE getLanguage() const { return lngType; }

    LANGUAGE_TYPE lngType{};
    std::string lngCode;
    /// The engine's settings store: read and write the keys through it, flush after writing.
    engine::SettingsStore* settings;

    /// The store type: 0 for the whole run (the loading scene installs the package while it is 0).
    static int32_t M_STORE_TYPE;

  private:
    AppConfig();
};
