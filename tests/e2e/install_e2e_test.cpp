// The book's first run end to end: `astrelle --headless` against a real HTTP server on loopback
// that serves the resource package installs it into an empty data directory, records
// "isDownloadedRes" and reaches the cover; a second launch goes straight on without asking the
// server again. Offline, the loading scene stays with its box.
#include <gtest/gtest.h>
#include <unzip.h>

#include <filesystem>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "RunProgram.h"
#include "engine/platform/SettingsStore.h"
#include "tests/support/PackageServer.h"

namespace e2e {
namespace {

namespace fs = std::filesystem;
using nlohmann::json;

class InstallEndToEnd : public ::testing::Test {
  protected:
    static void SetUpTestSuite() {
        packagePath = ASTRELLE_PACKAGE_ZIP;
        package = std::make_shared<std::string>(readFile(packagePath));
        ASSERT_GT(package->size(), 1000u);
    }

    void SetUp() override {
        dir = freshFolder(::testing::UnitTest::GetInstance()->current_test_info()->name());
        server = std::make_unique<PackageServer>(package);
    }
    void TearDown() override {
        server.reset();
        if (!HasFailure()) fs::remove_all(dir);
    }
    ProgramResult launch(const std::string& name, const std::string& script,
                         std::vector<std::string> extra = {}) {
        writeFile(dir / (name + ".script"), script);
        std::vector<std::string> args = {
            "--headless",    "--realtime",  "--script",   name + ".script",
            "--log",         name + ".log", "--data-dir", (dir / "data").string(),
            "--package-url", server->url(), "--assets",   ASTRELLE_APP_ASSETS_DIR};
        args.insert(args.end(), extra.begin(), extra.end());
        return runProgram(ASTRELLE_BINARY, args, dir);
    }
    bool installed() const {
        return engine::SettingsStore((dir / "data").string()).getBool("isDownloadedRes");
    }

    /// The name of the package's last entry (a file).
    static std::string lastEntryName() {
        unzFile zip = unzOpen64(packagePath.c_str());
        std::string name;
        char buffer[512];
        unz_file_info64 info{};
        for (int more = unzGoToFirstFile(zip); more == UNZ_OK; more = unzGoToNextFile(zip))
            if (unzGetCurrentFileInfo64(zip, &info, buffer, sizeof buffer, nullptr, 0, nullptr, 0) == UNZ_OK)
                name = buffer;
        unzClose(zip);
        return name;
    }

    static inline fs::path packagePath;
    static inline std::shared_ptr<std::string> package;
    fs::path dir;
    std::unique_ptr<PackageServer> server;
};

TEST_F(InstallEndToEnd, FirstLaunchInstallsThePackageAndTheSecondGoesStraightOn) {
    const std::string script = "until-scene CoverScene 60\ndump end.json\n";
    ProgramResult first = launch("first", script, {"--lang", "en"});
    ASSERT_EQ(first.exitCode, 0) << first.stderrText;
    std::string log = readFile(dir / "first.log");
    EXPECT_NE(log.find("start unzipping\n"), std::string::npos) << log;
    EXPECT_NE(log.find("end unziping\n"), std::string::npos) << log;
    EXPECT_NE(log.find("is_download_res: 1\n"), std::string::npos) << log;
    EXPECT_TRUE(installed());
    EXPECT_EQ(server->requests(), 1);
    EXPECT_FALSE(fs::exists(dir / "data/astrelle.zip"));
    const std::string entry = lastEntryName();
    ASSERT_FALSE(entry.empty());
    EXPECT_TRUE(fs::is_regular_file(dir / "data" / entry)) << entry;
    EXPECT_EQ(json::parse(readFile(dir / "end.json"))["scene"], "CoverScene");

    ProgramResult second = launch("second", script, {"--lang", "ja"});
    ASSERT_EQ(second.exitCode, 0) << second.stderrText;
    log = readFile(dir / "second.log");
    EXPECT_EQ(log.find("start unzipping"), std::string::npos) << log;
    EXPECT_EQ(server->requests(), 1);
    EXPECT_EQ(engine::SettingsStore((dir / "data").string()).getInt("isLanguage"),
              2);  // first-run value kept
}

TEST_F(InstallEndToEnd, OfflineFirstLaunchStaysOnTheLoadingSceneWithTheBox) {
    ProgramResult r = launch("offline", "wait 2\nexpect-scene LoadScene\ndump box.json\n", {"--offline"});
    ASSERT_EQ(r.exitCode, 0) << r.stderrText;
    EXPECT_NE(readFile(dir / "box.json").find("VeskMessageBox"), std::string::npos);
    EXPECT_EQ(server->requests(), 0);
    EXPECT_FALSE(installed());
}

}  // namespace
}  // namespace e2e
