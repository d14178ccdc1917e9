// scripts/run, the quick start, on the build this test belongs to (in CI a fresh clone's), without a
// display, several times over: each time it serves the package the build made, the book installs
// exactly that package (its pictures and its sounds) into a fresh data directory, finds its
// timelines among the app's own assets and reaches the cover, whose music plays from the installed
// sounds.
#include <gtest/gtest.h>
#include <minizip/unzip.h>

#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "BookRunChecks.h"
#include "RunProgram.h"
#include "engine/render/Image.h"

namespace e2e {
namespace {

namespace fs = std::filesystem;

/// The files of a zip archive with their sizes.
std::map<std::string, uint64_t> filesOf(const fs::path& zip) {
    std::map<std::string, uint64_t> files;
    unzFile archive = unzOpen64(zip.c_str());
    if (!archive) return files;
    for (int more = unzGoToFirstFile(archive); more == UNZ_OK; more = unzGoToNextFile(archive)) {
        char name[1024];
        unz_file_info64 info{};
        if (unzGetCurrentFileInfo64(archive, &info, name, sizeof name, nullptr, 0, nullptr, 0) != UNZ_OK)
            break;
        if (!std::string(name).ends_with("/")) files[name] = info.uncompressed_size;
    }
    unzClose(archive);
    return files;
}

/// The share of the picture's pixels that are not black (any channel above 40).
double litShare(const engine::Image& image) {
    size_t lit = 0;
    for (size_t i = 0; i < image.pixels.size(); i += 4)
        if (image.pixels[i] > 40 || image.pixels[i + 1] > 40 || image.pixels[i + 2] > 40) ++lit;
    return static_cast<double>(lit) / (image.pixels.size() / 4);
}

TEST(RunScriptEndToEnd, ServesTheBuiltPackageEveryTime) {
    const fs::path build = ASTRELLE_BUILD_DIR;
    const fs::path package = build / "package" / "astrelle.zip";
    const std::map<std::string, uint64_t> built = filesOf(package);
    ASSERT_FALSE(built.empty()) << package;
    size_t sounds = 0;
    for (const auto& [name, size] : built) sounds += name.starts_with("Sound/") && name.ends_with(".mp3");
    ASSERT_GT(sounds, 0u) << "the built package has no sounds";

    fs::path dir = freshFolder("run_script");
    const Environment environment = {{"ASTRELLE_BUILD_DIR", build.string()},
                                     {"ASTRELLE_PORT", std::nullopt},
                                     {"DISPLAY", std::nullopt},
                                     {"WAYLAND_DISPLAY", std::nullopt}};
    for (int run = 1; run <= 3; ++run) {
        SCOPED_TRACE("run " + std::to_string(run));
        const fs::path data = dir / ("data" + std::to_string(run));
        const fs::path log = dir / ("run" + std::to_string(run) + ".log");
        const fs::path audio = dir / ("audio" + std::to_string(run) + ".log");
        fs::remove(build / "run-screenshot.png");
        ProgramResult r = runProgram(std::string(ASTRELLE_SOURCE_DIR) + "/scripts/run",
                                     {"--data-dir", data.string(), "--lang", "en", "--log", log.string(),
                                      "--audio-log", audio.string()},
                                     dir, environment);
        ASSERT_EQ(r.exitCode, 0) << r.stdoutText << r.stderrText;
        EXPECT_NE(r.stdoutText.find("run: serving " + package.string() + " at http://127.0.0.1:"),
                  std::string::npos)
            << r.stdoutText;
        EXPECT_NE(r.stdoutText.find("running headless"), std::string::npos) << r.stdoutText;
        EXPECT_NE(readFile(build / "package-server.log").find("\"GET /astrelle.zip HTTP/1.1\" 200"),
                  std::string::npos);

        // What was installed is the built package, file for file.
        size_t missing = 0, differing = 0;
        for (const auto& [name, size] : built) {
            std::error_code error;
            uint64_t installed = fs::file_size(data / name, error);
            missing += error ? 1 : 0;
            differing += !error && installed != size ? 1 : 0;
        }
        EXPECT_EQ(missing, 0u);
        EXPECT_EQ(differing, 0u);

        // The cover came, with its timeline and its music from the installed sounds.
        const std::string text = readFile(log);
        EXPECT_TRUE(hasLine(text, "is_download_res: 1")) << text;
        EXPECT_TRUE(hasLine(text, "the loading scene hands over to the next scene")) << text;
        EXPECT_EQ(missingFileLines(text), std::vector<std::string>{});
        EXPECT_TRUE(
            hasLine(readFile(audio), "music-play " + (data / "Sound" / "home.mp3").string() + " loop"));
        auto shot = engine::Image::load((build / "run-screenshot.png").string());
        ASSERT_TRUE(shot) << "no screenshot";
        EXPECT_GT(litShare(*shot), 0.5) << "the screenshot is dark: no cover";
    }
    if (!HasFailure()) fs::remove_all(dir);
}

}  // namespace
}  // namespace e2e
