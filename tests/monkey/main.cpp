// astrelle-monkey: the random-input runner. Runs the book headless, over and over, from every scene
// (or the ones named), each run with a random script made from its seed, and reports every run that
// did not end well (see MonkeyRun.h). The folders of faulty runs are kept, with the script, the
// log, the standard error and the dumps; a run is repeated exactly by its scene and seed.
//
//   astrelle-monkey --book build/main/astrelle --assets build/app-assets
//                   --package build/package/astrelle.zip [--scene NAME]... [--runs N] [--events N]
//                   [--seed S] [--jobs N] [--timeout S] [--work DIR] [--replay SCENE:SEED]
//
// Exit status: 0 when every run was clean, 1 when any was not, 2 for a bad command line.
#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <iostream>
#include <map>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "MonkeyRun.h"
#include "MonkeyScript.h"

namespace fs = std::filesystem;

namespace {

// What the command line sets, with the values for options not given. No scenes means all known
// ones, 0 jobs means one worker per hardware thread, and an empty work means a temporary folder.
struct Options {
    std::string book, assets, package, work;
    std::vector<std::string> scenes;
    int runs = 1;
    int events = 100;
    uint64_t seed = 1;
    int jobs = 0;
    double timeout = 120;
    // When set, it alone gives the one job to do; scenes, runs and seed then choose nothing.
    std::string replay;  // "SCENE:SEED"
};

const char* kUsage =
    "usage: astrelle-monkey --book PROGRAM --assets DIR --package ZIP [--scene NAME]... [--runs N]\n"
    "                       [--events N] [--seed S] [--jobs N] [--timeout S] [--work DIR]\n"
    "                       [--replay SCENE:SEED]\n"
    "Runs the book headless from each scene (all of them unless named) --runs times, each run with\n"
    "--events random events (taps, drags, raw touches, back bursts, tilts, waits) and then the way\n"
    "out; reports runs that crash, hang, exit badly, trip a sanitizer, miss a file or trap the\n"
    "reader. Faulty runs are kept under --work (default: a temporary folder).\n";

// Walks the arguments once and stops at the first option that sets `error`; what must hold for the
// options together is checked after the loop, as they may come in any order. A repeated option
// overwrites its earlier value, except --scene, which collects.
bool parse(int argc, char** argv, Options& o, std::string& error) {
    for (int i = 1; i < argc; ++i) {
        std::string arg = argv[i];
        // Takes the next argument and moves i onto it, so the loop's own step goes past it. The
        // argument is taken as it stands, even if it looks like an option: `--book --assets` makes
        // the book "--assets".
        auto value = [&]() -> std::string {
            if (i + 1 >= argc) {
                error = arg + " needs a value";
                return "";
            }
            return argv[++i];
        };
        // The whole text must be a number from 0 to 10000000: "12x" leaves `end` at the x and is
        // refused, and a number too long for strtol comes back as its largest value, over the
        // bound. The field is written even then, but parse fails and main never uses it.
        auto count = [&](int& field) {
            std::string v = value();
            char* end = nullptr;
            long n = std::strtol(v.c_str(), &end, 10);
            if (v.empty() || *end || n < 0 || n > 10000000) error = "bad value '" + v + "' for " + arg;
            field = static_cast<int>(n);
        };
        if (arg == "--book")
            o.book = value();
        else if (arg == "--assets")
            o.assets = value();
        else if (arg == "--package")
            o.package = value();
        else if (arg == "--work")
            o.work = value();
        else if (arg == "--scene")
            o.scenes.push_back(value());
        else if (arg == "--runs")
            count(o.runs);
        else if (arg == "--events")
            count(o.events);
        else if (arg == "--jobs")
            count(o.jobs);
        else if (arg == "--seed")
            o.seed = std::strtoull(value().c_str(), nullptr, 10);
        else if (arg == "--timeout")
            o.timeout = std::atof(value().c_str());
        else if (arg == "--replay")
            o.replay = value();
        else
            error = "unknown option '" + arg + "'";
        if (!error.empty()) return false;
    }
    if (o.book.empty() || o.assets.empty() || o.package.empty())
        error = "--book, --assets and --package are needed";
    // atof gives 0 for text that is no number, so `--timeout abc` is refused here too.
    if (o.timeout <= 0) error = "--timeout must be positive";
    return error.empty();
}

struct Job {
    std::string scene;
    uint64_t seed;
};

}  // namespace

// Makes the full list of jobs, prepares the folders that the runs share, lets the workers go
// through the list and sums up once they have all ended. The package is unpacked before the first
// worker starts, because the runs share that one copy.
int main(int argc, char** argv) {
    Options options;
    std::string error;
    if (!parse(argc, argv, options, error)) {
        std::fprintf(stderr, "astrelle-monkey: %s\n%s", error.c_str(), kUsage);
        return 2;
    }
    const std::vector<std::string> known = monkey::allScenes();
    std::vector<Job> jobs;
    if (!options.replay.empty()) {
        // Split at the last colon: "cover:42" is scene "cover" with seed 42, which is used as the
        // run's seed itself and not passed through runSeed.
        size_t colon = options.replay.rfind(':');
        if (colon == std::string::npos) {
            std::fprintf(stderr, "astrelle-monkey: --replay takes SCENE:SEED\n");
            return 2;
        }
        jobs.push_back({options.replay.substr(0, colon),
                        std::strtoull(options.replay.c_str() + colon + 1, nullptr, 10)});
    } else {
        std::vector<std::string> scenes = options.scenes.empty() ? known : options.scenes;
        for (const std::string& scene : scenes) {
            if (std::find(known.begin(), known.end(), scene) == known.end()) {
                std::fprintf(stderr, "astrelle-monkey: no scene '%s'\n", scene.c_str());
                return 2;
            }
            // The seed depends on campaign seed, scene and index alone, so a run keeps its seed
            // whichever other scenes are named and however many runs are asked for.
            for (int i = 0; i < options.runs; ++i)
                jobs.push_back({scene, monkey::runSeed(options.seed, scene, i)});
        }
    }

    monkey::Campaign campaign;
    // Made absolute because the book runs in its run's own folder, where a relative path would
    // lead elsewhere.
    campaign.book = fs::absolute(options.book).string();
    campaign.appAssets = fs::absolute(options.assets);
    campaign.events = options.events;
    campaign.timeoutSeconds = options.timeout;
    // The process id in the name keeps the temporary folders of runners working at the same time
    // apart.
    campaign.work = options.work.empty()
                        ? fs::temp_directory_path() / ("astrelle-monkey-" + std::to_string(::getpid()))
                        : fs::absolute(options.work);
    fs::create_directories(campaign.work);
    campaign.installed = campaign.work / "installed";
    campaign.openerStubs = campaign.work / "bin";
    if (!monkey::unpackPackage(options.package, campaign.installed) ||
        !monkey::writeOpenerStub(campaign.openerStubs)) {
        std::fprintf(stderr, "astrelle-monkey: cannot unpack %s into %s\n", options.package.c_str(),
                     campaign.installed.c_str());
        return 2;
    }

    // hardware_concurrency may return 0 when the number is unknown; max then still leaves one
    // worker.
    unsigned workers = options.jobs > 0 ? static_cast<unsigned>(options.jobs)
                                        : std::max(1u, std::thread::hardware_concurrency());
    auto started = std::chrono::steady_clock::now();
    std::atomic<size_t> next{0};
    std::mutex reporting;
    // Full size from the start: each worker writes only the elements whose index it drew, so the
    // results need no lock and stay in the order of the jobs.
    std::vector<monkey::RunResult> results(jobs.size());
    std::vector<std::thread> threads;
    // No more threads than jobs: 3 jobs with 8 workers allowed start 3 threads.
    for (unsigned w = 0; w < std::min<size_t>(workers, jobs.size()); ++w)
        threads.emplace_back([&] {
            // The atomic step hands each index to a single worker. With 2 jobs and 2 workers, 0
            // and 1 are drawn and run, then 2 and 3 are drawn and end the loops.
            for (size_t i = next++; i < jobs.size(); i = next++) {
                results[i] = monkey::runOnce(campaign, jobs[i].scene, jobs[i].seed);
                if (results[i].findings.empty()) continue;
                // Held for the whole report, so that the lines of two faults do not mix; clean
                // runs never take it.
                std::lock_guard<std::mutex> lock(reporting);
                std::printf("FAULT scene %s seed %llu (kept in %s):\n", jobs[i].scene.c_str(),
                            static_cast<unsigned long long>(jobs[i].seed), results[i].dir.c_str());
                for (const std::string& f : results[i].findings) std::printf("  %s\n", f.c_str());
                std::fflush(stdout);
            }
        });
    // The results are read only after every worker has ended.
    for (std::thread& t : threads) t.join();
    double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();

    long events = 0;
    int faulty = 0, early = 0;
    std::map<std::string, int> kinds;  // findings by their text, across runs
    for (const monkey::RunResult& r : results) {
        events += r.events;
        early += r.endedEarly;
        faulty += !r.findings.empty();
        // A run with two findings adds one to `faulty` but one to each of its two texts here.
        for (const std::string& f : r.findings) ++kinds[f];
    }
    std::printf(
        "astrelle-monkey: seed %llu, %zu runs, %ld random events, %d ended early by the reader, "
        "%d faulty, %.1f s\n",
        static_cast<unsigned long long>(options.seed), results.size(), events, early, faulty, seconds);
    for (const auto& [finding, n] : kinds) std::printf("  %5d x %s\n", n, finding.c_str());
    if (faulty > 0) {
        std::printf(
            "the faulty runs' folders (their data linked to %s) are kept; repeat one with\n"
            "  astrelle-monkey ... --replay SCENE:SEED\n",
            campaign.installed.c_str());
        return 1;
    }
    // Reached only when no run was faulty: kept folders link into the installed data, which
    // therefore has to outlive them. Errors are ignored so that a failed cleanup does not change
    // the exit status, and a folder given with --work stays, without these two subfolders.
    std::error_code ignored;
    fs::remove_all(campaign.installed, ignored);
    fs::remove_all(campaign.openerStubs, ignored);
    if (options.work.empty()) fs::remove_all(campaign.work, ignored);
    return 0;
}
