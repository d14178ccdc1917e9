// A fixture for the application shell: the shared book fixture with a writable directory in the
// test's folder, a stand-in host bridge whose answers the test sets, and relaunches as a new
// process would make them.
#pragma once

#include <filesystem>
#include <memory>

#include "app/AppConfig.h"
#include "app/VeskJNICalls.h"
#include "engine/platform/FileUtils.h"
#include "engine/platform/SettingsStore.h"
#include "tests/support/BookFixture.h"
#include "tests/support/FakeHost.h"

class AppFixture : public support::BookFixture {
  protected:
    void SetUp() override {
        BookFixture::SetUp();
        root = folder;
        std::filesystem::create_directories(root / "data");
        engine::FileUtils::instance().setWritablePath((root / "data").string());
        relaunch();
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
