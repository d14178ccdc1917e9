// A fixture for the whole installation (the loading scene, the download layer and the real
// download manager) against real loopback servers: a good package of a few entries served by one of
// them, packages made at test time, launches stepped until the next scene runs or the final box
// shows, and what the data directory holds afterwards.
#pragma once

#include <algorithm>
#include <fstream>
#include <optional>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "SceneFixture.h"
#include "TestZip.h"
#include "tests/support/PackageServer.h"

/// The real manager, with the short timeouts that keep the test quick; the free space it measures
/// can be overstated, so that a small disk fills instead of being refused at the start.
struct QuickManager : QuibDownProcessManager {
    static inline bool overstateFreeSpace = false;
    QuickManager() {
        setConnectionTimeout(1);
        setLowSpeedTime(1);
    }
    std::optional<uint64_t> freeBytes(const std::string& folder) const override {
        if (overstateFreeSpace) return uint64_t(1) << 40;
        return QuibDownProcessManager::freeBytes(folder);
    }
    static QuibDownProcessManager* make() { return new QuickManager(); }
};

inline std::string readFile(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream bytes;
    bytes << in.rdbuf();
    return bytes.str();
}

inline std::vector<std::string> leftIn(const fs::path& dir) {
    std::vector<std::string> names;
    for (const auto& entry : fs::recursive_directory_iterator(dir))
        names.push_back(fs::relative(entry.path(), dir).generic_string());
    std::sort(names.begin(), names.end());
    return names;
}

/// An archive and the manifest that ships for it.
struct Package {
    std::vector<testzip::Entry> entries;
    std::string bytes;
    PackageManifest manifest;
};

class InstallationTest : public SceneFixture {
  protected:
    void SetUp() override {
        SceneFixture::SetUp();
        DownloadLayer::setManagerFactory(QuickManager::make);
        QuickManager::overstateFreeSpace = false;
        host->language = "en";
        std::mt19937 random(20);
        std::string sound(60000, '\0');
        for (char& c : sound) c = static_cast<char>(random());
        good = package({{"Images/", ""},
                        {"Images/CoverImages/home_index.png", "a picture"},
                        {"Sound/button.mp3", sound},
                        {"top.csb", "a timeline"}},
                       0);
        goodServer.serve("/astrelle.zip", good.bytes);
    }
    Package package(std::vector<testzip::Entry> entries, int level = 6) {
        Package p;
        fs::create_directories(root / "src");
        const fs::path path = root / "src/p.zip";
        EXPECT_TRUE(testzip::write(path.string(), entries, level));
        p.bytes = readFile(path);
        fs::remove(path);
        p.manifest = testzip::manifestOf(p.bytes, entries);
        p.entries = std::move(entries);
        return p;
    }
    /// The good package's manifest, but for the archive `bytes`: its entries must then be what
    /// refuses the archive.
    PackageManifest goodEntriesFor(const std::string& bytes) const {
        PackageManifest manifest = good.manifest;
        manifest.sha256 = Sha256::of(bytes);
        manifest.packageSize = bytes.size();
        return manifest;
    }
    /// A first launch from `address`; steps until the next scene runs or the final box shows.
    void install(const std::string& address) {
        AddressSettings::instance().packageUrl = address;
        launch();
        ASSERT_TRUE(stepUntil([&] { return nextSceneRuns() || finalBoxShown(); })) << address;
        frames(2);  // anything late would show now
    }
    bool nextSceneRuns() const {
        auto* scene = engine::Director::instance().getRunningScene();
        return scene && scene->getName() == "next";
    }
    bool finalBoxShown() const { return downloadLayer() && findNode<VeskMessageBox>(downloadLayer()); }
    void expectInstalled() {
        EXPECT_TRUE(nextSceneRuns());
        EXPECT_TRUE(storedOnDisk("isDownloadedRes"));
        EXPECT_EQ(leftIn(writable),
                  (std::vector<std::string>{".astrelle-installed", "Images", "Images/CoverImages",
                                            "Images/CoverImages/home_index.png", "Sound", "Sound/button.mp3",
                                            "settings.xml", "top.csb"}));
        for (const auto& entry : good.entries) {
            if (entry.name.back() == '/') continue;
            EXPECT_TRUE(readFile(writable / entry.name) == entry.data) << entry.name;
        }
    }
    void expectFailed(int attempts) {
        ASSERT_TRUE(finalBoxShown());
        EXPECT_EQ(findNode<VeskMessageBox>(downloadLayer())->msgLabel->getString(),
                  "The resource download failed");
        EXPECT_EQ(downloadLayer()->statusLabel->getString(), "restart download is failed.");
        EXPECT_EQ(downloadLayer()->retryCount(), attempts);
        EXPECT_FALSE(nextSceneRuns());
        EXPECT_EQ(leftIn(writable), (std::vector<std::string>{"settings.xml"}));
        EXPECT_FALSE(storedOnDisk("isDownloadedRes"));
        EXPECT_TRUE(engine::SettingsStore(storage()).getBool("isExist"));
    }
    bool loggedContaining(const std::string& text) const {
        return std::any_of(support::loggedLines().begin(), support::loggedLines().end(),
                           [&](const std::string& line) { return line.find(text) != std::string::npos; });
    }
    /// After a failure: the good server installs on the next launch.
    void expectTheNextLaunchInstalls() {
        shipManifest(good.manifest);
        install(goodServer.url("/astrelle.zip"));
        expectInstalled();
    }

    Package good;
    PackageServer goodServer;
};
