// Shared pieces of the platform tests: a fresh temporary directory per test, captured log lines,
// and a clean director, file utilities, settings store and audio engine around each test.
#pragma once

#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "engine/core/Director.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/platform/AudioEngine.h"
#include "engine/platform/FileUtils.h"
#include "engine/platform/SettingsStore.h"

namespace platformtest {

inline std::vector<std::string>& loggedLines() {
    static std::vector<std::string> lines;
    return lines;
}

class PlatformTest : public ::testing::Test {
  protected:
    void SetUp() override {
        char pattern[] = "/tmp/astrelle-platform-XXXXXX";
        ASSERT_NE(mkdtemp(pattern), nullptr);
        dir_ = pattern;
        loggedLines().clear();
        engine::setLogToStderr(false);
        engine::setLogSink([](const std::string& line) { loggedLines().push_back(line); });
        resetEngine();
        engine::FileUtils::instance().setWritablePath(dir_ + "/writable");
        engine::FileUtils::instance().setSearchPaths({});
    }
    void TearDown() override {
        resetEngine();
        engine::setLogSink(nullptr);
        engine::setLogToStderr(true);
        std::error_code ec;
        std::filesystem::remove_all(dir_, ec);
    }
    static void resetEngine() {
        engine::Director::instance().reset();
        engine::AudioEngine::resetInstance();
        engine::SettingsStore::resetInstance();
        engine::FileUtils::resetInstance();
    }

    /// A path inside the test's directory.
    std::string path(const std::string& name) const { return dir_ + "/" + name; }
    /// Writes a file (making its folders) and returns its path.
    std::string writeFile(const std::string& name, const std::string& contents) const {
        std::filesystem::path p = path(name);
        std::filesystem::create_directories(p.parent_path());
        std::ofstream(p, std::ios::binary) << contents;
        return p.string();
    }
    static std::string readFile(const std::string& p) {
        std::ifstream in(p, std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), {});
    }
    static bool logged(const std::string& part) {
        for (const auto& line : loggedLines())
            if (line.find(part) != std::string::npos) return true;
        return false;
    }

    static void frames(int n) {
        for (int i = 0; i < n; ++i) engine::Director::instance().stepFrame();
    }
    static engine::Scene* stage() {
        auto& director = engine::Director::instance();
        if (!director.getRunningScene()) director.runWithScene(engine::Scene::create());
        return director.getRunningScene();
    }

    std::string dir_;
};

}  // namespace platformtest
