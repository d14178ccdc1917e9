#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <functional>
#include <pugixml.hpp>
#include <random>

#include "tests/platform/PlatformFixture.h"

namespace platformtest {
namespace {
using engine::SettingsStore;

class SettingsStoreTest : public PlatformTest {
  protected:
    std::string settingsDir() const { return path("settings"); }
    std::string settingsFile() const { return settingsDir() + "/settings.xml"; }
};

TEST_F(SettingsStoreTest, ValuesSurviveARestartOfTheStore) {
    {
        SettingsStore store(settingsDir());
        store.setBool("isExist", true);
        store.setBool("isTutorial", false);
        store.setInt("isLanguage", 3);
        store.setInt("isPageIndex", -28);
        store.setFloat("volume", 0.1f);
        store.setString("isDeviceLanguage", "ja");
        store.setString("note", "日本語 <&> \"quoted\"");
        store.setString("empty", "");
        ASSERT_TRUE(store.flush());
    }
    SettingsStore store(settingsDir());
    EXPECT_TRUE(store.getBool("isExist"));
    EXPECT_FALSE(store.getBool("isTutorial", true));
    EXPECT_EQ(store.getInt("isLanguage"), 3);
    EXPECT_EQ(store.getInt("isPageIndex"), -28);
    EXPECT_EQ(store.getFloat("volume"), 0.1f);
    EXPECT_EQ(store.getString("isDeviceLanguage"), "ja");
    EXPECT_EQ(store.getString("note"), "日本語 <&> \"quoted\"");
    EXPECT_TRUE(store.hasKey("empty"));
    EXPECT_EQ(store.getString("empty", "x"), "");
}

TEST_F(SettingsStoreTest, MissingKeysAndUnreadableValuesGiveTheDefaults) {
    SettingsStore store(settingsDir());
    EXPECT_FALSE(store.getBool("isBGM"));
    EXPECT_EQ(store.getInt("isLanguage"), 0);
    EXPECT_EQ(store.getFloat("volume"), 0.0f);
    EXPECT_EQ(store.getString("isDeviceLanguage"), "");
    EXPECT_TRUE(store.getBool("isBGM", true));

    store.setString("word", "abc");
    store.setString("big", "99999999999");
    EXPECT_EQ(store.getInt("word", 7), 7);
    EXPECT_EQ(store.getInt("big", 7), 7);
    EXPECT_TRUE(store.getBool("word", true));
    EXPECT_EQ(store.getFloat("word", 1.5f), 1.5f);
}

TEST_F(SettingsStoreTest, KeysThatAreNotXmlNamesAreRefusedAndLogged) {
    SettingsStore store(settingsDir());
    for (const char* key : {"", "1st", "has space", "a<b", "xmlKey"}) {
        store.setInt(key, 1);
        EXPECT_FALSE(store.hasKey(key)) << key;
    }
    EXPECT_TRUE(logged("refused key"));
    store.setInt("ok_key-1.x", 1);
    ASSERT_TRUE(store.flush());
    EXPECT_EQ(SettingsStore(settingsDir()).getInt("ok_key-1.x"), 1);
}

TEST_F(SettingsStoreTest, AFileThatDoesNotParseIsKeptAsideAndTheStoreStartsEmpty) {
    const char* broken[] = {"<settings><isBGM>true</isBGM", "", "not xml at all",
                            "<other><isBGM>true</isBGM></other>"};
    for (const char* contents : broken) {
        std::filesystem::remove_all(settingsDir());
        writeFile("settings/settings.xml", contents);
        loggedLines().clear();
        SettingsStore store(settingsDir());
        EXPECT_FALSE(store.hasKey("isBGM")) << contents;
        EXPECT_TRUE(logged("settings.xml.corrupt")) << contents;
        EXPECT_EQ(readFile(settingsFile() + ".corrupt"), contents);
        EXPECT_FALSE(std::filesystem::exists(settingsFile()));

        // First-run values can be written again.
        store.setBool("isExist", true);
        ASSERT_TRUE(store.flush());
        EXPECT_TRUE(SettingsStore(settingsDir()).getBool("isExist"));
    }
}

// The XML library sizes its buffer from the file: a folder made the sanitizer build abort on an
// exabyte allocation, and a pipe blocked the start for good.
TEST_F(SettingsStoreTest, ASettingsPathThatIsNotARegularFileIsLeftAloneAndTheStoreStartsEmpty) {
    struct Case {
        const char* what;
        std::function<void(const std::string&)> make;
    } cases[] = {
        {"a folder", [](const std::string& p) { std::filesystem::create_directory(p); }},
        {"a folder with a settings file in it",
         [](const std::string& p) {
             std::filesystem::create_directory(p);
             std::ofstream(p + "/settings.xml") << "<settings><isBGM>true</isBGM></settings>";
         }},
        {"a pipe", [](const std::string& p) { ASSERT_EQ(mkfifo(p.c_str(), 0644), 0); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        std::filesystem::remove_all(settingsDir());
        std::filesystem::create_directories(settingsDir());
        c.make(settingsFile());
        loggedLines().clear();
        SettingsStore store(settingsDir());
        EXPECT_FALSE(store.hasKey("isBGM"));
        ASSERT_EQ(loggedLines().size(), 1u);
        EXPECT_NE(loggedLines()[0].find("not a regular file"), std::string::npos) << loggedLines()[0];
        EXPECT_FALSE(std::filesystem::is_regular_file(settingsFile()));
        EXPECT_FALSE(std::filesystem::exists(settingsFile() + ".corrupt"));
    }
}

TEST_F(SettingsStoreTest, AFailedWriteKeepsTheOldFile) {
    SettingsStore store(settingsDir());
    store.setInt("isPageIndex", 10);
    ASSERT_TRUE(store.flush());
    const std::string before = readFile(settingsFile());

    // The temporary file cannot be created while a folder takes its name.
    std::filesystem::create_directory(settingsFile() + ".tmp");
    store.setInt("isPageIndex", 11);
    EXPECT_FALSE(store.flush());
    EXPECT_TRUE(logged("old settings are kept"));
    EXPECT_EQ(readFile(settingsFile()), before);
    EXPECT_EQ(SettingsStore(settingsDir()).getInt("isPageIndex"), 10);
    EXPECT_EQ(store.getInt("isPageIndex"), 11);  // memory keeps the new value for the next flush

    std::filesystem::remove(settingsFile() + ".tmp");
    EXPECT_TRUE(store.flush());
    EXPECT_EQ(SettingsStore(settingsDir()).getInt("isPageIndex"), 11);
}

TEST_F(SettingsStoreTest, SharedStoreLivesInTheWritableDirectory) {
    auto& store = SettingsStore::instance();
    store.setBool("isDownloadedRes", true);
    ASSERT_TRUE(store.flush());
    EXPECT_EQ(store.getFilePath(), engine::FileUtils::instance().getWritablePath() + "settings.xml");
    SettingsStore::resetInstance();
    EXPECT_TRUE(SettingsStore::instance().getBool("isDownloadedRes"));
}

// A child flushes in a loop, writing a counter under two keys in each flush; it is killed at
// random moments. Every time the file must parse, both keys must agree (no mix of two flushes),
// and a new store must load it without setting it aside.
TEST_F(SettingsStoreTest, AKillDuringFlushNeverLeavesATornFile) {
    {
        SettingsStore seed(settingsDir());
        seed.setInt("counter", 0);
        seed.setInt("mirror", 0);
        ASSERT_TRUE(seed.flush());
    }
    auto fileCounter = [this] {
        pugi::xml_document doc;
        if (!doc.load_file(settingsFile().c_str())) return -1;
        return doc.child("settings").child("counter").text().as_int(-1);
    };
    std::mt19937 random(20261222);
    std::uniform_int_distribution<int> delayUs(0, 4000);
    int lastSeen = 0;
    for (int round = 0; round < 40; ++round) {
        pid_t child = fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            SettingsStore store(settingsDir());
            int counter = store.getInt("counter");
            std::string padding(2000, 'p');  // a larger file widens the window for a torn write
            for (;;) {
                ++counter;
                store.setInt("counter", counter);
                store.setString("padding", padding + std::to_string(counter));
                store.setInt("mirror", counter);
                store.flush();
            }
        }
        // Let the child finish one flush of its own first (a busy machine may take a while to
        // start it), then kill it at a random moment of the flushes that follow.
        for (int waited = 0; waited < 5000 && fileCounter() <= lastSeen; ++waited) usleep(1000);
        usleep(static_cast<useconds_t>(delayUs(random)));
        kill(child, SIGKILL);
        int status = 0;
        ASSERT_EQ(waitpid(child, &status, 0), child);
        ASSERT_TRUE(WIFSIGNALED(status));

        pugi::xml_document doc;
        ASSERT_TRUE(doc.load_file(settingsFile().c_str())) << "round " << round;
        loggedLines().clear();
        SettingsStore store(settingsDir());
        EXPECT_FALSE(logged("corrupt")) << "round " << round;
        int counter = store.getInt("counter", -1);
        EXPECT_EQ(counter, store.getInt("mirror", -2)) << "round " << round;
        EXPECT_GE(counter, lastSeen);
        lastSeen = counter;
        ASSERT_FALSE(std::filesystem::exists(settingsFile() + ".corrupt"));
    }
    EXPECT_GT(lastSeen, 0);  // the children did get to write
}

}  // namespace
}  // namespace platformtest
