// MonkeyRun: one run of the random-input runner and its judgement. The book is started headless
// on a data directory as the installation leaves it (the resource package unpacked, the settings
// of a later launch in a language, tutorial, music and effects drawn from the run's seed), from a
// given scene, with the run's script. A run is faulty when the book does not end well (an exit
// status other than 0, a signal, a hang past the time allowed), when a sanitizer reports, when the
// log tells of a file not found, or when no input leads out of the scene: the navigation bar's
// next button left a content page where it was, or the back key did not bring the book to the
// cover and end it there.
#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

namespace monkey {

/// What every run of a campaign shares.
struct Campaign {
    std::string book;                   // the book's executable
    std::filesystem::path appAssets;    // --assets
    std::filesystem::path installed;    // the unpacked resource package
    std::filesystem::path work;         // one folder per run is made here
    std::filesystem::path openerStubs;  // a folder holding a harmless xdg-open, put first on PATH
    double timeoutSeconds = 120;
    int events = 100;
};

struct RunResult {
    std::string scene;
    uint64_t seed = 0;
    int events = 0;
    bool endedEarly = false;            // the book ended during the random events (two backs on the cover)
    double seconds = 0;                 // wall-clock time
    std::vector<std::string> findings;  // empty: the run was clean
    std::filesystem::path dir;          // kept when there are findings
};

/// The scenes a campaign covers: the loading scene, the cover, the map and the 27 pages.
std::vector<std::string> allScenes();

/// Unpacks the resource package into `dir` (with the system's unzip); false when it cannot.
bool unpackPackage(const std::filesystem::path& zip, const std::filesystem::path& dir);
/// Writes the opener stand-in into `dir`.
bool writeOpenerStub(const std::filesystem::path& dir);

/// Makes the run's folder, runs the book with the run's script and judges what it left; the folder
/// is removed again when the run was clean.
RunResult runOnce(const Campaign& campaign, const std::string& scene, uint64_t seed);

/// The findings of a run from what it left in `dir` (the outcome given), for runOnce and tests.
struct Evidence {
    bool hung = false;
    int exitCode = 0;
    int signal = 0;
    double timeoutSeconds = 0;
};
std::vector<std::string> judge(const std::filesystem::path& dir, const Evidence& evidence, bool& endedEarly);

}  // namespace monkey
