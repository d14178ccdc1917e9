// AppConfig: the first-run settings in the device's language, the language tables, the readers.
#include <algorithm>
#include <string>
#include <vector>

#include "AppFixture.h"

namespace {

using AppConfigTest = AppFixture;

// Matching on the device language is exact and case-sensitive. "ja" and "日本語" both give 3, "ja"
// and "_jp", while "EN", "english", "fr" and the empty text match no entry and fall back to
// Korean: 1, "ko" and "_kr".
TEST_F(AppConfigTest, FirstLaunchWritesTheEightKeysInTheDeviceLanguage) {
    struct Case {
        const char* deviceLanguage;
        int language;
        const char* code;
        const char* suffix;
    };
    const Case cases[] = {
        {"日本語", 3, "ja", "_jp"},  {"ja", 3, "ja", "_jp"}, {"ko", 1, "ko", "_kr"},
        {"한국어", 1, "ko", "_kr"},  {"en", 2, "en", ""},    {"English", 2, "en", ""},
        {"fr", 1, "ko", "_kr"},      {"EN", 1, "ko", "_kr"}, {"", 1, "ko", "_kr"},
        {"english", 1, "ko", "_kr"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.deviceLanguage);
        // The settings file must go before the relaunch. Otherwise the second row would be a later
        // launch and keep the first row's values.
        std::filesystem::remove(root / "data" / engine::SettingsStore::kFileName);
        host->language = c.deviceLanguage;
        relaunch();
        AppConfig::getInstance()->initUserDefault();
        relaunch();  // what was flushed is what counts
        // The fallbacks -1 and "?" are values no row expects, so a key that was never written
        // cannot pass for a stored one.
        EXPECT_EQ(store().getInt("isLanguage", -1), c.language);
        EXPECT_EQ(store().getString("isDeviceLanguage", "?"), c.code);
        EXPECT_TRUE(store().getBool("isExist"));
        EXPECT_TRUE(store().getBool("isTutorial"));
        EXPECT_TRUE(store().getBool("isBGM"));
        EXPECT_TRUE(store().getBool("isEffect"));
        EXPECT_EQ(store().getInt("isPageIndex", -1), 28);
        // False is also what a missing key would normally read as. The key is therefore checked
        // first and then read with a fallback of true, so that false can only be a stored value.
        ASSERT_TRUE(store().hasKey("isDownloadedRes"));
        EXPECT_FALSE(store().getBool("isDownloadedRes", true));
        EXPECT_EQ(AppConfig::getInstance()->getLanguageStringValue(), c.suffix);
    }
}

// Without a bridge there is no device language to match, so the result is the same Korean fallback
// as for the empty text in the first-run table.
TEST_F(AppConfigTest, NoBridgeAnswerStartsInKorean) {
    VeskJNICalls::setBridge(nullptr);
    AppConfig::getInstance()->initUserDefault();
    EXPECT_EQ(store().getInt("isLanguage"), LNG_KR);
    EXPECT_EQ(AppConfig::getInstance()->lngCode, "ko");
}

TEST_F(AppConfigTest, LaterLaunchesKeepTheFirstRunValuesEvenWhenTheDeviceLanguageChanged) {
    host->language = "ko";
    AppConfig::getInstance()->initUserDefault();
    // Both values differ from the first-run ones (true and 28), so a second writing of the
    // defaults would show up below.
    store().setBool("isBGM", false);
    store().setInt("isPageIndex", 12);
    store().flush();

    host->language = "en";
    relaunch();
    AppConfig::getInstance()->initUserDefault();
    EXPECT_EQ(store().getInt("isLanguage"), LNG_KR);
    EXPECT_EQ(store().getString("isDeviceLanguage"), "ko");
    EXPECT_FALSE(store().getBool("isBGM", true));
    EXPECT_EQ(store().getInt("isPageIndex"), 12);
    EXPECT_FALSE(store().getBool("isDownloadedRes", true));
    // The language fields follow the device on every launch.
    EXPECT_EQ(AppConfig::getInstance()->getLanguage(), LNG_EN);
    // After the language change the two records disagree on purpose: the stored isLanguage stays
    // Korean, while the fields of AppConfig say English.
    EXPECT_EQ(AppConfig::getInstance()->lngCode, "en");
}

// The blocking directory has an entry inside it, so it can be neither opened as a file nor removed
// like an empty directory, and the write has to fail.
TEST_F(AppConfigTest, FirstRunSettingsThatCannotBeWrittenAreSaidSoAndTheNextLaunchIsAFirstRunAgain) {
    std::vector<std::string> lines;
    // A static pointer can be used in the sink without a capture. It points at a local vector, so
    // the sink has to be taken out before the test ends.
    static std::vector<std::string>* seen = nullptr;
    seen = &lines;
    engine::setLogSink([](const std::string& line) { seen->push_back(line); });
    // Something in the place of the settings' temporary file.
    std::filesystem::create_directories(root / "data" / "settings.xml.tmp" / "x");
    host->language = "ja";
    AppConfig::getInstance()->initUserDefault();
    engine::setLogSink(nullptr);
    EXPECT_NE(std::find(lines.begin(), lines.end(), "the first-run settings could not be written"),
              lines.end());
    EXPECT_EQ(store().getInt("isLanguage"), LNG_JP);  // the run goes on with them
    EXPECT_FALSE(std::filesystem::exists(root / "data" / "settings.xml"));
    // The values lived only in memory, so the relaunch loses them and isExist reads false again.
    relaunch();
    EXPECT_FALSE(store().getBool("isExist"));
}

TEST_F(AppConfigTest, StoredLanguageOutsideTheTableGivesTheEnglishSuffix) {
    // The table covers 1 to 3. The values 0 and 4 are its nearest neighbours on either side, and
    // the English suffix they give is the empty text.
    for (int value : {0, 4, -1, 99}) {
        store().setInt("isLanguage", value);
        EXPECT_EQ(AppConfig::getInstance()->getLanguageStringValue(), "") << value;
    }
    store().remove("isLanguage");
    EXPECT_EQ(AppConfig::getInstance()->getLanguageStringValue(), "");
}

// The fallback here is Korean, unlike that of getLanguageStringValue. English is known only by its
// empty suffix, so "_en" counts as unknown and gives 1, as do "_JP" and a null pointer.
TEST_F(AppConfigTest, SuffixToLanguageType) {
    EXPECT_EQ(AppConfig::convertLngTypeWithString("_kr"), 1);
    EXPECT_EQ(AppConfig::convertLngTypeWithString(""), 2);
    EXPECT_EQ(AppConfig::convertLngTypeWithString("_jp"), 3);
    EXPECT_EQ(AppConfig::convertLngTypeWithString("_en"), 1);
    EXPECT_EQ(AppConfig::convertLngTypeWithString("_JP"), 1);
    EXPECT_EQ(AppConfig::convertLngTypeWithString(nullptr), 1);
}

TEST_F(AppConfigTest, BoolReadersFollowTheStoreAtEachCallAndMissingKeysReadFalse) {
    auto* config = AppConfig::getInstance();
    EXPECT_FALSE(config->getUserDefaultIsBGM());
    EXPECT_FALSE(config->getUserDefaultIsEFFECT());
    EXPECT_FALSE(config->getUserDefaultIsTutorial());
    config->initUserDefault();
    EXPECT_TRUE(config->getUserDefaultIsBGM());
    EXPECT_TRUE(config->getUserDefaultIsEFFECT());
    EXPECT_TRUE(config->getUserDefaultIsTutorial());
    // The store is changed without another initUserDefault, so a reader that kept its own copy
    // would still answer true.
    store().setBool("isEffect", false);
    EXPECT_FALSE(config->getUserDefaultIsEFFECT());
    EXPECT_TRUE(config->getUserDefaultIsBGM());
}

TEST_F(AppConfigTest, OneObjectServesTheRun) {
    EXPECT_EQ(AppConfig::getInstance(), AppConfig::getInstance());
    EXPECT_EQ(AppConfig::getInstance()->settings, &engine::SettingsStore::instance());
    EXPECT_EQ(AppConfig::M_STORE_TYPE, 0);
    AppConfig::getInstance()->setLng(LNG_JP);
    EXPECT_EQ(AppConfig::getInstance()->getLanguage(), LNG_JP);
}

}  // namespace
