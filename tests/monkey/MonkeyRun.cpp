/*
 * Plays one random script against the book in a process of its own and turns what is left on disk
 * into findings. runOnce draws the settings from the seed, links the unpacked package into a fresh
 * data directory, writes the script and starts the book in the run's folder. The outcome then goes
 * to judge, which reads the error output, the log and three scene dumps there. The package has to
 * be unpacked before the first run, because all runs link to that one copy.
 */
#include "MonkeyRun.h"

#include <fstream>
#include <mutex>
#include <nlohmann/json.hpp>
#include <sstream>

#include "MonkeyScript.h"
#include "ProgramRun.h"
#include "engine/platform/SettingsStore.h"
#include "tests/e2e/RunProgram.h"
#include "tests/support/LogFindings.h"

namespace monkey {

namespace fs = std::filesystem;

namespace {

// A file that cannot be opened reads as empty text, so a missing log adds no findings and raises
// no error.
std::string readFile(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

struct Shown {
    bool present = false;  // the dump was written
    std::string scene;
    bool transition = false;
};

Shown shownIn(const fs::path& dump) {
    Shown shown;
    if (!fs::exists(dump)) return shown;
    shown.present = true;
    try {
        nlohmann::json j = nlohmann::json::parse(readFile(dump));
        shown.scene = j.value("scene", "");
        shown.transition = j.value("transition", false);
    } catch (const std::exception&) {
        // The dump still counts as present, which is enough for the back-key check. This text is
        // no page name, so the next-button check passes over it.
        shown.scene = "(unreadable dump)";
    }
    return shown;
}

bool isContentPage(const std::string& scene) {
    if (scene.size() < 2 || scene[0] != 'P') return false;
    int n = std::atoi(scene.c_str() + 1);
    // atoi stops at the first non-digit, so "P7x" gives 7; rebuilding the name as "P7" and
    // comparing rejects it, and "P07" as well.
    return n >= 2 && n <= 26 && scene == "P" + std::to_string(n);
}

struct Language {
    const char* code;
    int stored;
};
const Language kLanguages[] = {{"ko", 1}, {"en", 2}, {"ja", 3}};

/// The data directory of a later launch: the package's folders linked in, settings of its own.
const Language& prepareData(const Campaign& campaign, const fs::path& data, Dice& dice) {
    fs::create_directories(data);
    // The link holds the entry's path as given, so campaign.installed must be absolute. Writing
    // through a link would change the package for the other runs too.
    for (const auto& entry : fs::directory_iterator(campaign.installed))
        fs::create_symlink(entry.path(), data / entry.path().filename());
    // The order of the draws from here on is part of what a seed means: moving or adding one gives
    // old seeds other settings.
    const Language& language = kLanguages[dice.below(3)];
    // The store reaches the engine's file utilities, a singleton made on first use and not meant
    // for several threads: the runs' workers write their settings one at a time.
    static std::mutex settingsWriters;
    // Declared before the store, so the store is destroyed while the lock is still held.
    std::lock_guard<std::mutex> one(settingsWriters);
    engine::SettingsStore settings(data.string());
    settings.setBool("isExist", true);
    settings.setInt("isLanguage", language.stored);
    settings.setString("isDeviceLanguage", language.code);
    settings.setBool("isTutorial", dice.chance(0.5));
    settings.setBool("isBGM", dice.chance(0.7));
    settings.setBool("isEffect", dice.chance(0.7));
    settings.setInt("isPageIndex", static_cast<int>(1 + dice.below(28)));
    settings.setBool("isDownloadedRes", true);
    settings.flush();
    return language;
}

}  // namespace

std::vector<std::string> allScenes() {
    std::vector<std::string> scenes = {"load", "cover", "index"};
    for (int n = 1; n <= 27; ++n) scenes.push_back(std::to_string(n));
    return scenes;
}

bool unpackPackage(const fs::path& zip, const fs::path& dir) {
    fs::create_directories(dir);
    ProgramOutcome unzip =
        runProgram("/usr/bin/unzip", {"-q", "-o", fs::absolute(zip).string(), "-d", "."}, dir, 300);
    // runProgram leaves its output files in the folder; kept, they would be linked into each run's
    // data directory as if they belonged to the package.
    std::error_code ignored;
    fs::remove(dir / "stdout.txt", ignored);
    fs::remove(dir / "stderr.txt", ignored);
    return unzip.started && !unzip.hung && unzip.exitCode == 0;
}

bool writeOpenerStub(const fs::path& dir) {
    fs::create_directories(dir);
    fs::path stub = dir / "xdg-open";
    std::ofstream(stub) << "#!/bin/sh\nexit 0\n";
    std::error_code error;
    fs::permissions(stub, fs::perms::owner_all, error);
    return !error;
}

std::vector<std::string> judge(const fs::path& dir, const Evidence& evidence, bool& endedEarly) {
    std::vector<std::string> findings;
    if (evidence.hung) {
        std::ostringstream what;
        what << "hang: the book did not end within " << evidence.timeoutSeconds << " s";
        findings.push_back(what.str());
    } else if (evidence.signal != 0) {
        findings.push_back("killed by signal " + std::to_string(evidence.signal));
    } else if (evidence.exitCode != 0) {
        findings.push_back("exit status " + std::to_string(evidence.exitCode));
    }
    for (const std::string& line : support::sanitizerReports(readFile(dir / "stderr.txt")))
        findings.push_back("sanitizer: " + line);
    for (const std::string& line : support::missingFileLines(readFile(dir / "run.log")))
        findings.push_back("missing file: " + line);

    Shown before = shownIn(dir / kBeforeDump), afterNav = shownIn(dir / kAfterNavDump),
          trapped = shownIn(dir / kTrappedDump);
    // The script writes this dump right after the random events, so its absence means the book
    // ended during them. A crash there sets the flag too, so read it together with the findings.
    endedEarly = !before.present && !evidence.hung;
    // A transition under way means the page is already being left, so only a settled page counts:
    // "P7" in both dumps is a finding, "P7" then "P8" is not.
    if (before.present && afterNav.present && isContentPage(before.scene) && !before.transition &&
        afterNav.scene == before.scene && !afterNav.transition)
        findings.push_back("trapped: the navigation bar's next button does not leave " + before.scene);
    // This dump is the script's last command, reached only if the book outlived the back presses,
    // so its mere existence is the evidence.
    if (trapped.present)
        findings.push_back("trapped: the back key does not lead out and end the book (from " +
                           (afterNav.present ? afterNav.scene : before.scene) + ", it stayed on " +
                           trapped.scene + ")");
    return findings;
}

RunResult runOnce(const Campaign& campaign, const std::string& scene, uint64_t seed) {
    RunResult result;
    result.scene = scene;
    result.seed = seed;
    result.dir = campaign.work / (scene + "-" + std::to_string(seed));
    // Dumps left by an earlier run of the same scene and seed would be judged as this run's, and
    // its links would make create_symlink fail.
    fs::remove_all(result.dir);
    fs::create_directories(result.dir);

    // The script is drawn from the plain seed; the changed one gives the settings a sequence of
    // their own.
    Dice dice(seed ^ 0x5eed);
    const Language& language = prepareData(campaign, result.dir / "data", dice);
    MonkeyScript script = makeScript({scene, seed, campaign.events});
    result.events = script.events;
    std::ofstream(result.dir / "run.script") << script.text;

    std::string program = campaign.book;
    std::vector<std::string> args{"--headless",
                                  "--script",
                                  "run.script",
                                  "--log",
                                  "run.log",
                                  "--data-dir",
                                  (result.dir / "data").string(),
                                  "--lang",
                                  language.code,
                                  "--assets",
                                  campaign.appAssets.string(),
                                  "--start-scene",
                                  scene};
    // A book built for another machine (a cross build's) runs under the build's emulator.
    if (std::vector<std::string> emulator = e2e::emulatorWords(program); !emulator.empty()) {
        // The book goes in first and the emulator's options before it: {"emu", "-x"} ends as
        // program "emu" with arguments "-x", the book, "--headless" and so on.
        args.insert(args.begin(), program);
        args.insert(args.begin(), emulator.begin() + 1, emulator.end());
        program = emulator.front();
    }
    ProgramOutcome run =
        runProgram(program, args, result.dir, campaign.timeoutSeconds, campaign.openerStubs.string());
    result.seconds = run.seconds;
    if (!run.started) {
        result.findings.push_back("the book could not be started: " + campaign.book);
        return result;
    }
    result.findings =
        judge(result.dir, {run.hung, run.exitCode, run.signal, campaign.timeoutSeconds}, result.endedEarly);
    // remove_all deletes the links themselves and does not follow them, so the shared package
    // stays whole.
    if (result.findings.empty()) fs::remove_all(result.dir);
    return result;
}

}  // namespace monkey
