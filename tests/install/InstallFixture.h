// A fixture for the installation tests: the shared book fixture with the writable directory and
// the search path of the app's own files in the test's folder, and frames stepped until the
// main-thread queue has delivered what a worker sent.
#pragma once

#include <chrono>
#include <filesystem>
#include <functional>
#include <thread>

#include "engine/platform/FileUtils.h"
#include "engine/platform/SettingsStore.h"
#include "install/WorkerRun.h"
#include "tests/support/BookFixture.h"

namespace fs = std::filesystem;

class InstallFixture : public support::BookFixture {
  protected:
    void SetUp() override {
        BookFixture::SetUp();
        root = folder;
        writable = root / "data";
        fs::create_directories(writable);
        engine::FileUtils::instance().setWritablePath(writable.string());
        engine::FileUtils::instance().setSearchPaths({(root / "shipped").string() + "/"});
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
