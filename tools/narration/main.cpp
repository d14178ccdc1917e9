// astrelle-narration: the robots read every text page, bubble and word pop-up aloud. Reads the
// narrations the picture stage listed (ASSETS/manifest.json) and the words it drew
// (ASSETS/text-layout.json), speaks them with espeak-ng and writes "Sound/Narration/<stem><suffix>.mp3"
// and ".timing" under OUT, reading Japanese kanji as content/ says. Speaking runs on one thread (the voice's
// library has one state), encoding on the others.
#include <atomic>
#include <condition_variable>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <map>
#include <mutex>
#include <set>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "Content.h"
#include "NarrationPlan.h"
#include "NarrationWriter.h"
#include "Voice.h"

namespace fs = std::filesystem;

namespace {

void usage() {
    std::fprintf(
        stderr,
        "usage: astrelle-narration --content DIR --assets DIR --out DIR [--jobs N] [--only STEM[,STEM...]]\n"
        "  --content DIR  the book's content folder (the Japanese edition's readings)\n"
        "  --assets DIR   the picture stage's output (manifest.json, text-layout.json)\n"
        "  --out DIR      where Sound/Narration/ goes\n"
        "  --jobs N       encoding threads (default: one per hardware thread)\n"
        "  --only STEMS   just these pictures' narrations, in every edition (HB_2_1,p10_BB): samples\n");
}

// Empty items are dropped and repeated ones merge, so "HB_2_1,,p10_BB," gives two stems.
std::set<std::string> splitList(const std::string& list) {
    std::set<std::string> out;
    std::stringstream in(list);
    for (std::string item; std::getline(in, item, ',');)
        if (!item.empty()) out.insert(item);
    return out;
}

// Narration files an earlier run left whose names the manifest no longer lists.
void removeStale(const fs::path& folder, const std::set<std::string>& keep, const fs::path& outDir) {
    std::error_code ec;
    if (!fs::is_directory(folder, ec)) return;
    // Collected first and removed afterwards, because deleting files from a folder while iterating
    // over it may upset the iteration. Names are compared relative to `outDir` with forward
    // slashes, the form `keep` must have.
    std::vector<fs::path> stale;
    for (const auto& f : fs::directory_iterator(folder, ec))
        if (f.is_regular_file() && !keep.count(fs::relative(f.path(), outDir).generic_string()))
            stale.push_back(f.path());
    for (const auto& p : stale) fs::remove(p, ec);
}

}  // namespace

int main(int argc, char** argv) {
    std::string contentDir, assetsDir, outDir, only;
    int jobs = 0;
    for (int i = 1; i < argc; ++i) {
        // A flag counts only when a value follows it, so a trailing "--out" falls through to the
        // usage text and exit code 2.
        auto is = [&](const char* flag) { return !std::strcmp(argv[i], flag) && i + 1 < argc; };
        if (is("--content"))
            contentDir = argv[++i];
        else if (is("--assets"))
            assetsDir = argv[++i];
        else if (is("--out"))
            outDir = argv[++i];
        else if (is("--jobs"))
            jobs = std::atoi(argv[++i]);
        else if (is("--only"))
            only = argv[++i];
        else {
            usage();
            return 2;
        }
    }
    if (contentDir.empty() || assetsDir.empty() || outDir.empty()) {
        usage();
        return 2;
    }
    std::vector<narration::NarrationJob> plan;
    try {
        // Loaded before anything is spoken, since the Japanese spoken text looks up the book's
        // readings in this content.
        assets::Content::load(contentDir);
        plan = narration::readPlan(assetsDir);
    } catch (const std::exception& e) {
        std::fprintf(stderr, "astrelle-narration: %s\n", e.what());
        return 1;
    }
    if (!only.empty()) {
        const std::set<std::string> stems = splitList(only);
        std::vector<narration::NarrationJob> chosen;
        // A stem picks its narrations in every edition. A stem that matches nothing is ignored as
        // long as another one matches.
        for (auto& job : plan)
            if (stems.count(job.stem)) chosen.push_back(std::move(job));
        plan = std::move(chosen);
        if (plan.empty()) {
            std::fprintf(stderr, "astrelle-narration: no narration of %s\n", only.c_str());
            return 1;
        }
    }

    // Speaking is quick and serial; encoding is the work and runs beside it.
    std::vector<narration::SpokenNarration> spoken(plan.size());
    // Hands each index to exactly one encoder, in order.
    std::atomic<size_t> next{0};
    size_t ready = 0;  // jobs spoken so far, under `readyLock`
    std::mutex readyLock;
    std::condition_variable readyChanged;
    std::atomic<int> failures{0};
    std::mutex printing;
    auto report = [&](const std::string& what) {
        std::lock_guard<std::mutex> lock(printing);
        std::fprintf(stderr, "astrelle-narration: %s\n", what.c_str());
        ++failures;
    };
    // A missing, zero, negative or non-numeric --jobs arrives here as 0 or less.
    // hardware_concurrency may itself return 0, hence the floor of one encoder.
    if (jobs <= 0) jobs = static_cast<int>(std::max(1u, std::thread::hardware_concurrency()));
    std::vector<std::thread> encoders;
    // Chars rather than vector<bool>, whose packed bits would make this thread's write to one job
    // clash with an encoder's read of its neighbour. Like `spoken`, it has its full size before
    // the encoders start and is not resized while they run.
    std::vector<char> spokenOk(plan.size(), 0);
    for (int t = 0; t < jobs; ++t) {
        encoders.emplace_back([&] {
            for (size_t i = next++; i < plan.size(); i = next++) {
                {
                    std::unique_lock<std::mutex> lock(readyLock);
                    // Job i is ready once `ready` has passed it: job 3 waits for a count of 4. The
                    // result and its flag are written before the count goes up under the same
                    // lock, so the encoder sees both complete.
                    readyChanged.wait(lock, [&] { return ready > i; });
                }
                // The failure has already been reported by the speaking side; there is nothing to
                // encode.
                if (!spokenOk[i]) continue;
                std::string error;
                if (!narration::write(spoken[i], outDir, error)) report(plan[i].sound + ": " + error);
                // Swapping with an empty vector gives the memory back, which clear() would not, so
                // the sound of finished jobs does not pile up during a long run. The totals at the
                // end need only `seconds`.
                if (!spoken[i].kept) std::vector<int16_t>().swap(spoken[i].samples);
            }
        });
    }
    try {
        narration::Voice voice;
        for (size_t i = 0; i < plan.size(); ++i) {
            // Caught per job, so one narration that cannot be spoken is reported and the rest go
            // on.
            try {
                spoken[i] = narration::speak(voice, plan[i], outDir);
                spokenOk[i] = 1;
            } catch (const std::exception& e) {
                report(plan[i].sound + ": " + e.what());
            }
            // The count goes up after a failure too, or the encoder holding that index would wait
            // forever. All waiters are woken because each waits for its own index, and a single
            // wake-up could reach the wrong one.
            std::lock_guard<std::mutex> lock(readyLock);
            ++ready;
            readyChanged.notify_all();
        }
    } catch (const std::exception& e) {
        report(e.what());
        std::lock_guard<std::mutex> lock(readyLock);
        // Reached when the voice cannot start: every waiting encoder is released, finds its flag
        // still 0 and runs out of jobs. Without this the join below would never return.
        ready = plan.size();
        readyChanged.notify_all();
    }
    // From here on this is the only thread left, so the results and the failure count are read
    // without locks.
    for (auto& t : encoders) t.join();
    if (failures) {
        std::fprintf(stderr, "astrelle-narration: %d failure(s)\n", failures.load());
        return 1;
    }
    // Only a full run knows every name that belongs in the folder; after --only, `keep` would hold
    // just the chosen narrations and the others would be deleted. A run with failures has already
    // returned and removes nothing.
    if (only.empty()) {
        std::set<std::string> keep;
        for (const auto& job : plan) keep.insert({job.sound, job.timing});
        removeStale(fs::path(outDir) / "Sound/Narration", keep, fs::path(outDir));
    }
    // An edition without narrations is printed as 0, since looking up a missing key creates it
    // with that value.
    std::map<std::string, int> perEdition;
    size_t kept = 0;
    double seconds = 0;
    for (size_t i = 0; i < plan.size(); ++i) {
        ++perEdition[assets::codeOf(plan[i].lang)];
        kept += spoken[i].kept;
        seconds += spoken[i].seconds;
    }
    std::printf(
        "astrelle-narration: %zu narrations (kr %d, en %d, jp %d; %zu spoken, %zu kept), %.0f s of speech, "
        "in %s\n",
        plan.size(), perEdition["kr"], perEdition["en"], perEdition["jp"], plan.size() - kept, kept, seconds,
        (fs::path(outDir) / "Sound/Narration").string().c_str());
    return 0;
}
