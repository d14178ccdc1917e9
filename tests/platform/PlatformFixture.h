// The platform tests' fixture: the shared engine fixture with the test's folder as the place for
// files, and the writable directory inside it.
#pragma once

#include <filesystem>
#include <fstream>
#include <string>

#include "engine/platform/AudioEngine.h"
#include "engine/platform/FileUtils.h"
#include "engine/platform/SettingsStore.h"
#include "tests/support/EngineFixture.h"

namespace platformtest {

using support::loggedLines;

class PlatformTest : public support::EngineFixture {
  protected:
    void SetUp() override {
        EngineFixture::SetUp();
        dir_ = folder.string();
        engine::FileUtils::instance().setWritablePath(dir_ + "/writable");
        engine::FileUtils::instance().setSearchPaths({});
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
    /// Whether a logged line contains `part`.
    static bool logged(const std::string& part) {
        for (const auto& line : loggedLines())
            if (line.find(part) != std::string::npos) return true;
        return false;
    }

    std::string dir_;
};

}  // namespace platformtest
