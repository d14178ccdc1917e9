// The book's first run end to end: `astrelle --headless` against a real HTTP server on loopback
// that serves a package made from the generated assets installs it into an empty data directory,
// records "isDownloadedRes" and reaches the scene after the loading scene; a second launch goes
// straight on without asking the server again. Offline, the loading scene stays with its box.
#include <gtest/gtest.h>
#include <unzip.h>
#include <zip.h>

#include <filesystem>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "PackageServer.h"
#include "RunProgram.h"
#include "engine/platform/SettingsStore.h"

namespace e2e {
namespace {

namespace fs = std::filesystem;
using nlohmann::json;

/// The layer class of the scene after the loading scene: "CoverScene" once the book registers its
/// cover, the stand-in until then. The book refuses to start at a scene it does not know.
std::string sceneAfterLoading() {
    fs::path probe = freshFolder("install_probe");
    writeFile(probe / "quit.script", "quit\n");
    ProgramResult r = runProgram(ASTRELLE_BINARY,
                                 {"--headless", "--start-scene", "cover", "--script", "quit.script",
                                  "--data-dir", (probe / "data").string()},
                                 probe);
    fs::remove_all(probe);
    return r.stderrText.find("--start-scene cover: no such scene") != std::string::npos ? "CoverPlaceholder"
                                                                                        : "CoverScene";
}

/// Zips every file under `root` (names relative to it), for builds that make no resource package.
[[maybe_unused]] bool zipFolder(const fs::path& root, const fs::path& out) {
    zipFile zip = zipOpen64(out.c_str(), APPEND_STATUS_CREATE);
    if (!zip) return false;
    bool ok = true;
    for (const auto& entry : fs::recursive_directory_iterator(root)) {
        if (!entry.is_regular_file()) continue;
        std::string name = fs::relative(entry.path(), root).generic_string();
        std::string data = readFile(entry.path());
        zip_fileinfo info{};
        ok = ok && zipOpenNewFileInZip64(zip, name.c_str(), &info, nullptr, 0, nullptr, 0, nullptr,
                                         Z_DEFLATED, 6, data.size() > 0xFFFFFFFFu) == ZIP_OK;
        ok = ok && (data.empty() || zipWriteInFileInZip(zip, data.data(), unsigned(data.size())) == ZIP_OK);
        ok = ok && zipCloseFileInZip(zip) == ZIP_OK;
    }
    return zipClose(zip, nullptr) == ZIP_OK && ok;
}

class InstallEndToEnd : public ::testing::Test {
  protected:
    static void SetUpTestSuite() {
#ifdef ASTRELLE_PACKAGE_ZIP
        packagePath = ASTRELLE_PACKAGE_ZIP;
#else
        packageDir = freshFolder("install_package");
        packagePath = packageDir / "astrelle.zip";
        ASSERT_TRUE(zipFolder(ASTRELLE_ASSETS_DIR, packagePath));
#endif
        package = std::make_shared<std::string>(readFile(packagePath));
        ASSERT_GT(package->size(), 1000u);
    }
    static void TearDownTestSuite() {
        if (!packageDir.empty()) fs::remove_all(packageDir);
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
            "--package-url", server->url()};
#ifdef ASTRELLE_APP_ASSETS_DIR
        args.insert(args.end(), {"--assets", ASTRELLE_APP_ASSETS_DIR});
#endif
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

    static inline fs::path packageDir, packagePath;
    static inline std::shared_ptr<std::string> package;
    fs::path dir;
    std::unique_ptr<PackageServer> server;
};

TEST_F(InstallEndToEnd, FirstLaunchInstallsThePackageAndTheSecondGoesStraightOn) {
    const std::string next = sceneAfterLoading();
    const std::string script = "until-scene " + next + " 60\ndump end.json\n";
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
    EXPECT_EQ(json::parse(readFile(dir / "end.json"))["scene"], next);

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
