// A fixture for the installation tests: a fresh writable directory per test, a clean director and
// search paths, and frames stepped until the main-thread queue has delivered what a worker sent.
#pragma once

#include <gtest/gtest.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <functional>
#include <thread>

#include "engine/core/Director.h"
#include "engine/core/Log.h"
#include "engine/platform/FileUtils.h"
#include "engine/platform/SettingsStore.h"
#include "install/QuibDownProcessManager.h"
#include "install/WorkerRun.h"

namespace fs = std::filesystem;

class InstallFixture : public ::testing::Test {
  protected:
    void SetUp() override {
        engine::setLogToStderr(false);
        engine::Director::instance().reset();
        engine::FileUtils::resetInstance();
        engine::SettingsStore::resetInstance();
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        root = fs::temp_directory_path() / ("astrelle-" + std::string(info->test_suite_name()) + "-" +
                                            info->name() + "-" + std::to_string(getpid()));
        fs::remove_all(root);
        writable = root / "data";
        fs::create_directories(writable);
        engine::FileUtils::instance().setWritablePath(writable.string());
        engine::FileUtils::instance().setSearchPaths({(root / "shipped").string() + "/"});
    }
    void TearDown() override {
        // No worker of this test may report into the next one.
        QuibDownProcessManager::stopRuns();
        engine::Director::instance().reset();
        engine::SettingsStore::resetInstance();
        engine::FileUtils::resetInstance();
        fs::remove_all(root);
        engine::setLogToStderr(true);
    }
    /// Steps frames until `done`, or gives up after 30 s of wall time. While a worker runs, a
    /// millisecond passes between frames; between runs (a retry waiting its 5 s of simulated time)
    /// frames follow each other at once.
    static bool stepUntil(const std::function<bool()>& done) {
        auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(30);
        while (!done()) {
            if (std::chrono::steady_clock::now() > deadline) return false;
            engine::Director::instance().stepFrame();
            if (WorkerRun::activeRuns() > 0) std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        return true;
    }
    std::string storage() const { return engine::FileUtils::instance().getWritablePath(); }

    fs::path root;
    fs::path writable;
};
