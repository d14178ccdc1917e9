// The Debian package as a reader's machine gets it: unpacked with dpkg-deb -x into a root of its
// own, it holds the program, its assets, the package it ships, the icon in every size, the desktop
// entry, the AppStream metadata, the manual page and Debian's copyright and changelog; and the
// installed program, started from there with nothing but a fresh data directory, installs the
// package it ships on its first run and reaches the cover.
#include <gtest/gtest.h>

#include <filesystem>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "BookRunChecks.h"
#include "RunProgram.h"

namespace e2e {
namespace {

namespace fs = std::filesystem;
using nlohmann::json;

class InstalledDebTest : public ::testing::Test {
  protected:
    static void SetUpTestSuite() {
        dir = freshFolder("installed_deb");
        root = dir / "root";
        fs::create_directories(root);
        ProgramResult r = runProgram("/usr/bin/dpkg-deb", {"-x", ASTRELLE_DEB_FILE, root.string()}, dir);
        unpacked = r.exitCode == 0;
        if (!unpacked) std::fprintf(stderr, "dpkg-deb -x failed: %s\n", r.stderrText.c_str());
    }
    static void TearDownTestSuite() { fs::remove_all(dir); }
    void SetUp() override { ASSERT_TRUE(unpacked) << ASTRELLE_DEB_FILE; }

    static inline fs::path dir, root;
    static inline bool unpacked = false;
};

TEST_F(InstalledDebTest, HoldsTheProgramItsAssetsThePackageAndTheDesktopFiles) {
    std::vector<std::string> files = {"usr/bin/astrelle",
                                      "usr/share/astrelle/addresses.conf",
                                      "usr/share/astrelle/package-manifest.txt",
                                      "usr/share/astrelle/kvob_main_en.csb",
                                      "usr/share/astrelle/Images/LoadImage/MorvaneLogo.png",
                                      "usr/share/astrelle/package/astrelle.zip",
                                      "usr/share/applications/example.astrelle.Astrelle.desktop",
                                      "usr/share/metainfo/example.astrelle.Astrelle.metainfo.xml",
                                      "usr/share/man/man1/astrelle.1.gz",
                                      "usr/share/doc/astrelle/copyright",
                                      "usr/share/doc/astrelle/changelog.gz"};
    for (int size : {16, 22, 24, 32, 48, 64, 128, 256, 512}) {
        const std::string square = std::to_string(size) + "x" + std::to_string(size);
        files.push_back("usr/share/icons/hicolor/" + square + "/apps/astrelle.png");
    }
    for (const std::string& file : files) EXPECT_TRUE(fs::is_regular_file(root / file)) << file;

    // The installed addresses name the shipped package, beside them; the package is the built one.
    EXPECT_NE(
        readFile(root / "usr/share/astrelle/addresses.conf").find("\npackage_url = package/astrelle.zip\n"),
        std::string::npos);
    EXPECT_EQ(readFile(root / "usr/share/astrelle/package/astrelle.zip"), readFile(ASTRELLE_PACKAGE_ZIP));
    for (int size : {16, 48, 256}) {
        const std::string square = std::to_string(size) + "x" + std::to_string(size);
        auto icon = engine::Image::load(
            (root / ("usr/share/icons/hicolor/" + square + "/apps/astrelle.png")).string());
        ASSERT_TRUE(icon) << square;
        EXPECT_EQ(icon->width, size);
        EXPECT_EQ(icon->height, size);
    }
    ProgramResult version = runProgram((root / "usr/bin/astrelle").string(), {"--version"}, dir);
    EXPECT_EQ(version.stdoutText, std::string("astrelle ") + ASTRELLE_VERSION + "\n");
}

TEST_F(InstalledDebTest, TheInstalledProgramInstallsThePackageItShipsAndReachesTheCover) {
    const fs::path run = dir / "first_run", data = run / "data";
    fs::create_directories(run);
    writeFile(run / "run.script",
              "expect-scene LoadScene\n"
              "until-scene CoverScene 60\n"
              "wait 1\n"
              "dump cover.json\n"
              "shot " +
                  shot("installed_cover_ja.png") + "\nquit\n");
    ProgramResult r = runProgram((root / "usr/bin/astrelle").string(),
                                 {"--headless", "--script", "run.script", "--log", "run.log", "--audio-log",
                                  "audio.log", "--data-dir", data.string(), "--lang", "ja"},
                                 run, {{"DISPLAY", std::nullopt}, {"WAYLAND_DISPLAY", std::nullopt}});
    ASSERT_EQ(r.exitCode, 0) << r.stderrText;
    const std::string log = readFile(run / "run.log");
    EXPECT_TRUE(hasLine(log, "is_download_res: 1")) << log;
    EXPECT_EQ(missingFileLines(log), std::vector<std::string>{});
    EXPECT_TRUE(fs::is_regular_file(data / "Sound" / "home.mp3"));
    EXPECT_FALSE(fs::exists(data / "astrelle.zip"));  // unpacked and gone
    EXPECT_TRUE(hasLine(readFile(run / "audio.log"),
                        "music-play " + (data / "Sound" / "home.mp3").string() + " loop"));

    // The cover from the installed assets: its timeline, its Japanese title.
    json cover = json::parse(readFile(run / "cover.json"));
    EXPECT_EQ(cover["scene"], "CoverScene");
    const json* title = findResource(cover["root"], "main_title_jp.png");
    ASSERT_TRUE(title);
    EXPECT_EQ((*title)["resource"].get<std::string>().rfind((root / "usr/share/astrelle/").string(), 0), 0u);
    bool timeline = false;
    forEach(cover["root"],
            [&](const json& node) { timeline = timeline || node.value("name", "") == "main_en_cont"; });
    EXPECT_TRUE(timeline);
    expectScreen(shot("installed_cover_ja.png"));
}

}  // namespace
}  // namespace e2e
