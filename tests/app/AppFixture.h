// A fixture for the application shell: a fresh writable directory and settings store per test, a
// stand-in host bridge whose answers the test sets, and a clean director.
#pragma once

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <memory>

#include "FakeHost.h"
#include "app/AppConfig.h"
#include "app/VeskJNICalls.h"
#include "engine/core/Director.h"
#include "engine/core/Log.h"
#include "engine/platform/FileUtils.h"
#include "engine/platform/SettingsStore.h"

class AppFixture : public ::testing::Test {
  protected:
    void SetUp() override {
        engine::setLogToStderr(false);
        engine::Director::instance().reset();
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        root = std::filesystem::temp_directory_path() / ("astrelle-" + std::string(info->test_suite_name()) +
                                                         "-" + info->name() + "-" + std::to_string(getpid()));
        std::filesystem::remove_all(root);
        std::filesystem::create_directories(root / "data");
        engine::FileUtils::resetInstance();
        engine::FileUtils::instance().setWritablePath((root / "data").string());
        relaunch();
    }
    void TearDown() override {
        engine::Director::instance().reset();
        VeskJNICalls::setBridge(nullptr);
        AppConfig::resetInstance();
        engine::SettingsStore::resetInstance();
        engine::FileUtils::resetInstance();
        std::filesystem::remove_all(root);
        engine::setLogToStderr(true);
    }
    /// As a new process would start: the settings store loads from disk again, a new host answers.
    void relaunch() {
        AppConfig::resetInstance();
        engine::SettingsStore::resetInstance();
        auto fake = std::make_unique<FakeHost>();
        if (host) *fake = *host;
        host = fake.get();
        VeskJNICalls::setBridge(std::move(fake));
    }
    static engine::SettingsStore& store() { return engine::SettingsStore::instance(); }

    std::filesystem::path root;
    FakeHost* host = nullptr;
};
