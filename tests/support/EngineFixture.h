// The base of every area's fixture: the engine as a new process finds it before and after each
// test, the engine's log lines captured instead of printed, a fresh folder of the test's own, and
// frames stepped on simulated time (exactly 1/60 s each).
#pragma once

#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "engine/core/Director.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/input/EventDispatcher.h"
#include "tests/support/EngineReset.h"

namespace support {

/// The engine's log lines since the test began.
inline std::vector<std::string>& loggedLines() {
    static std::vector<std::string> lines;
    return lines;
}

class EngineFixture : public ::testing::Test {
  protected:
    void SetUp() override {
        engine::setLogToStderr(false);
        loggedLines().clear();
        engine::setLogSink([](const std::string& line) { loggedLines().push_back(line); });
        resetState();
        const auto* test = ::testing::UnitTest::GetInstance()->current_test_info();
        folder =
            std::filesystem::temp_directory_path() / ("astrelle-" + std::string(test->test_suite_name()) +
                                                      "-" + test->name() + "-" + std::to_string(::getpid()));
        std::filesystem::remove_all(folder);
        std::filesystem::create_directories(folder);
    }
    void TearDown() override {
        resetState();
        engine::setLogSink(nullptr);
        engine::setLogToStderr(true);
        std::error_code ignored;
        std::filesystem::remove_all(folder, ignored);
    }
    /// What SetUp and TearDown reset: the engine here; area fixtures above the engine add theirs.
    virtual void resetState() { resetEngine(); }

    /// Steps `n` frames.
    static void frames(int n) {
        for (int i = 0; i < n; ++i) engine::Director::instance().stepFrame();
    }
    /// A running scene to put nodes on stage (no frame runs: nodes made before stay alive).
    static engine::Scene* stage() {
        engine::Director& director = engine::Director::instance();
        if (!director.getRunningScene()) director.runWithScene(engine::Scene::create());
        return director.getRunningScene();
    }
    static engine::EventDispatcher& dispatcher() { return engine::Director::instance().getEventDispatcher(); }

    /// Whether the engine logged exactly this line.
    static bool logged(const std::string& line) {
        return std::find(loggedLines().begin(), loggedLines().end(), line) != loggedLines().end();
    }
    /// How many times the engine logged exactly this line.
    static int logCount(const std::string& line) {
        return static_cast<int>(std::count(loggedLines().begin(), loggedLines().end(), line));
    }

    /// The test's own folder, empty at the start and removed at the end.
    std::filesystem::path folder;
};

}  // namespace support
