// The book's first run end to end: `astrelle --headless` against a real HTTP server on loopback
// that serves the resource package installs it into an empty data directory, records
// "isDownloadedRes" and reaches the cover; a second launch goes straight on without asking the
// server again. A failed first launch leaves only the settings, and the next one installs; a quit
// during the download ends in order; a download cut half way continues with only the rest. An app
// of a newer edition updates the installed package in the background and switches it in at the
// next launch. Offline, the loading scene stays with its box.
#include <gtest/gtest.h>
#include <unzip.h>

#include <chrono>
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
        return launchFrom(server->url(), name, script, std::move(extra));
    }
    /// A launch whose package address is `packageUrl`.
    ProgramResult launchFrom(const std::string& packageUrl, const std::string& name,
                             const std::string& script, std::vector<std::string> extra = {}) {
        writeFile(dir / (name + ".script"), script);
        std::vector<std::string> args = {
            "--headless",    "--realtime",  "--script",   name + ".script",
            "--log",         name + ".log", "--data-dir", (dir / "data").string(),
            "--package-url", packageUrl,    "--assets",   ASTRELLE_APP_ASSETS_DIR};
        args.insert(args.end(), extra.begin(), extra.end());
        return runProgram(ASTRELLE_BINARY, args, dir);
    }
    /// What the data directory holds, by name relative to it.
    std::vector<std::string> leftInData() const {
        std::vector<std::string> names;
        for (const auto& entry : fs::recursive_directory_iterator(dir / "data"))
            names.push_back(fs::relative(entry.path(), dir / "data").generic_string());
        return names;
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

// The storage box's button quits the book while the download goes on: the download stops, the
// program ends in order (under the sanitizers, without a report) and leaves only the settings.
TEST_F(InstallEndToEnd, QuitDuringTheDownloadEndsInOrderAndLeavesOnlyTheSettings) {
    PackageServer trickling;
    trickling.serveSlowly(PackageServer::kPackagePath, package, 16 * 1024, std::chrono::milliseconds(5));
    // The download starts after the logo, 0.55 s in; the package takes some 10 s to arrive.
    for (const char* seconds : {"0.6", "0.9", "1.3", "1.8"}) {
        SCOPED_TRACE(seconds);
        fs::remove_all(dir / "data");
        const int requestsBefore = trickling.requests();
        ProgramResult r =
            launchFrom(trickling.url(), "quit", std::string("wait ") + seconds + "\ntap 512 284\nwait 30\n",
                       {"--free-mb", "10", "--lang", "en"});
        EXPECT_EQ(r.exitCode, 0) << r.stderrText;
        EXPECT_EQ(r.stderrText.find("Sanitizer"), std::string::npos) << r.stderrText;
        EXPECT_EQ(r.stderrText.find("runtime error"), std::string::npos) << r.stderrText;
        EXPECT_EQ(leftInData(), (std::vector<std::string>{"settings.xml"}));
        EXPECT_FALSE(installed());
        // The earliest quits may come before the worker's request reaches the server on a slow
        // machine; from 1.3 s on the request is always under way.
        const int requests = trickling.requests() - requestsBefore;
        EXPECT_LE(requests, 1);
        if (std::stod(seconds) >= 1.3) {
            EXPECT_EQ(requests, 1);
        }
    }
}

// A first launch whose download fails leaves only the settings; the next launch, against a good
// server, installs and reaches the cover.
TEST_F(InstallEndToEnd, AfterAFailedAttemptTheNextLaunchInstallsAndReachesTheCover) {
    PackageServer broken;
    broken.serve(PackageServer::kPackagePath, "Not Found", 404, "text/plain");
    ProgramResult failed =
        launchFrom(broken.url(), "failed", "wait 2\nexpect-scene LoadScene\n", {"--lang", "en"});
    ASSERT_EQ(failed.exitCode, 0) << failed.stderrText;
    EXPECT_NE(readFile(dir / "failed.log").find("the server answered 404"), std::string::npos);
    EXPECT_EQ(leftInData(), (std::vector<std::string>{"settings.xml"}));
    EXPECT_FALSE(installed());

    ProgramResult good = launch("good", "until-scene CoverScene 60\n", {"--lang", "en"});
    ASSERT_EQ(good.exitCode, 0) << good.stderrText;
    EXPECT_TRUE(installed());
    EXPECT_EQ(server->requests(), 1);
}

TEST_F(InstallEndToEnd, ADownloadCutHalfWayContinuesWithOnlyTheRest) {
    PackageServer cdn;
    PackageReplies replies;
    replies.body = package;
    replies.cuts = {package->size() / 2};
    cdn.servePackage(PackageServer::kPackagePath, replies);
    // The retry comes 5 s after the cut.
    ProgramResult r = launchFrom(cdn.url(), "cut", "until-scene CoverScene 60\n", {"--lang", "en"});
    ASSERT_EQ(r.exitCode, 0) << r.stderrText;
    EXPECT_NE(readFile(dir / "cut.log").find("continues at byte " + std::to_string(package->size() / 2)),
              std::string::npos);
    EXPECT_TRUE(installed());
    EXPECT_EQ(cdn.requests(), 2);
    EXPECT_EQ(cdn.bytesSent(), package->size());
}

TEST_F(InstallEndToEnd, AnOlderInstalledEditionIsUpdatedInTheBackgroundAndSwitchedInAtTheNextLaunch) {
    PackageServer cdn;
    PackageReplies replies;
    replies.body = package;
    cdn.servePackage(PackageServer::kPackagePath, replies);
    ProgramResult first = launchFrom(cdn.url(), "first", "until-scene CoverScene 60\n", {"--lang", "en"});
    ASSERT_EQ(first.exitCode, 0) << first.stderrText;
    ASSERT_TRUE(installed());

    // The next app names edition 2 of the package; the server has it (the same bytes, republished).
    const fs::path assets2 = dir / "assets-2";
    fs::copy(ASTRELLE_APP_ASSETS_DIR, assets2, fs::copy_options::recursive);
    std::string manifest = readFile(assets2 / "package-manifest.txt");
    ASSERT_NE(manifest.find("\nedition 1\n"), std::string::npos);
    manifest.replace(manifest.find("\nedition 1\n"), 11, "\nedition 2\n");
    writeFile(assets2 / "package-manifest.txt", manifest);
    cdn.replies([](PackageReplies& r) { r.etag = "\"edition-2\""; });
    const std::vector<std::string> app2 = {"--lang", "en", "--assets", assets2.string()};
    // The cover comes on edition 1, while edition 2 downloads behind it.
    ProgramResult second = launchFrom(cdn.url(), "second", "until-scene CoverScene 60\nwait 8\n", app2);
    ASSERT_EQ(second.exitCode, 0) << second.stderrText;
    const std::string log = readFile(dir / "second.log");
    EXPECT_NE(log.find("the loading scene hands over"), std::string::npos) << log;
    EXPECT_NE(log.find("the package of edition 2 is staged"), std::string::npos) << log;
    EXPECT_EQ(cdn.requests(), 2);
    EXPECT_EQ(cdn.bytesSent(), 2 * package->size());

    ProgramResult third = launchFrom(cdn.url(), "third", "until-scene CoverScene 60\n", app2);
    ASSERT_EQ(third.exitCode, 0) << third.stderrText;
    EXPECT_NE(readFile(dir / "third.log").find("the package of edition 2 is switched in"), std::string::npos);
    EXPECT_EQ(cdn.requests(), 2);
    const std::string record = readFile(dir / "data/.astrelle-installed");
    EXPECT_NE(record.find("validator \"edition-2\"\n"), std::string::npos);
    EXPECT_NE(record.find("\nedition 2\n"), std::string::npos);
    EXPECT_FALSE(fs::exists(dir / "data/.astrelle-staging"));
    EXPECT_TRUE(fs::is_regular_file(dir / "data" / lastEntryName()));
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
