// The book's data directory as its installation leaves it (the resource package unpacked into it, or
// the generated pictures linked in, and the settings a later launch finds) and the one way the
// end-to-end tests launch the book on it: headless, scripted, with its logs read back.
#pragma once

#include <gtest/gtest.h>
#include <minizip/unzip.h>

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <vector>

#include "BookRunChecks.h"
#include "RunProgram.h"
#include "engine/platform/SettingsStore.h"

namespace e2e {

/// Unpacks the resource package into `dir` as the installation leaves it.
inline bool unpack(const std::filesystem::path& zip, const std::filesystem::path& dir) {
    namespace fs = std::filesystem;
    unzFile file = unzOpen64(zip.c_str());
    if (!file) return false;
    bool ok = unzGoToFirstFile(file) == UNZ_OK;
    while (ok) {
        char name[1024];
        unz_file_info64 info{};
        ok = unzGetCurrentFileInfo64(file, &info, name, sizeof name, nullptr, 0, nullptr, 0) == UNZ_OK;
        if (!ok) break;
        fs::path out = dir / name;
        if (std::string(name).ends_with("/")) {
            fs::create_directories(out);
        } else {
            fs::create_directories(out.parent_path());
            ok = unzOpenCurrentFile(file) == UNZ_OK;
            std::ofstream stream(out, std::ios::binary);
            std::vector<char> buffer(1 << 16);
            int read = 0;
            while (ok && (read = unzReadCurrentFile(file, buffer.data(), unsigned(buffer.size()))) > 0)
                stream.write(buffer.data(), read);
            ok = ok && read == 0 && unzCloseCurrentFile(file) == UNZ_OK;
        }
        int next = unzGoToNextFile(file);
        if (next == UNZ_END_OF_LIST_OF_FILE) break;
        ok = ok && next == UNZ_OK;
    }
    unzClose(file);
    return ok;
}

/// The settings a launch after the installation finds; without `pageIndex` no page was read yet.
inline void writeInstalledSettings(const std::filesystem::path& data, int language,
                                   const std::string& deviceLanguage, bool tutorial,
                                   std::optional<int> pageIndex) {
    engine::SettingsStore settings(data.string());
    settings.setBool("isExist", true);
    settings.setInt("isLanguage", language);
    settings.setString("isDeviceLanguage", deviceLanguage);
    settings.setBool("isTutorial", tutorial);
    settings.setBool("isBGM", true);
    settings.setBool("isEffect", true);
    if (pageIndex) settings.setInt("isPageIndex", *pageIndex);
    settings.setBool("isDownloadedRes", true);
    ASSERT_TRUE(settings.flush());
}

/// The data directory `data` as the installed package leaves it, its pictures being the generated ones.
inline void linkGeneratedPictures(const std::filesystem::path& data) {
    std::filesystem::create_directories(data);
    std::filesystem::create_directory_symlink(std::filesystem::path(ASTRELLE_ASSETS_DIR) / "Images",
                                              data / "Images");
}

/// A headless run of the book in its folder `dir`, its data directory `data`, and what it left.
struct BookRun {
    std::filesystem::path dir, data;
    int exitCode = -1;
    std::string log, audio, stderrText;
    nlohmann::json dump(const std::string& name) const { return nlohmann::json::parse(readFile(dir / name)); }
    bool played(const std::string& sound) const {
        return hasLine(audio, "effect-play " + data.string() + "/" + sound);
    }
    /// The end of its standard error, to show when the run did not end well.
    std::string stderrTail() const {
        return stderrText.substr(stderrText.size() > 4000 ? stderrText.size() - 4000 : 0);
    }
};

/// Runs the book headless in `dir` with `script`, from `startScene` (empty: the loading scene), in
/// `language`, on `assets` (the app's own) and the data directory `dir`/data (made ready by the
/// caller), with its log and audio log in `dir` and any `more` options; reads what it left.
inline BookRun launchBook(const std::filesystem::path& dir, const std::string& startScene,
                          const std::string& language, const std::string& script,
                          const std::string& assets = ASTRELLE_APP_ASSETS_DIR,
                          const std::vector<std::string>& more = {}) {
    BookRun run;
    run.dir = dir;
    run.data = dir / "data";
    writeFile(dir / "run.script", script);
    std::vector<std::string> args = {"--headless",  "--script",  "run.script", "--log",           "run.log",
                                     "--audio-log", "audio.log", "--data-dir", run.data.string(), "--lang",
                                     language,      "--assets",  assets};
    if (!startScene.empty()) args.insert(args.end(), {"--start-scene", startScene});
    args.insert(args.end(), more.begin(), more.end());
    ProgramResult r = runProgram(ASTRELLE_BINARY, args, dir);
    run.exitCode = r.exitCode;
    run.stderrText = r.stderrText;
    run.log = readFile(dir / "run.log");
    run.audio = readFile(dir / "audio.log");
    return run;
}

/// Runs the book from `startScene` in `language` with `script` on the app's own assets and the data
/// directory `dir`/data (made ready by the caller), expecting it to end well, and reads its logs.
inline BookRun runBookIn(const std::filesystem::path& dir, const std::string& startScene,
                         const std::string& language, const std::string& script) {
    BookRun run = launchBook(dir, startScene, language, script);
    EXPECT_EQ(run.exitCode, 0) << run.stderrText << run.log;
    return run;
}

}  // namespace e2e
