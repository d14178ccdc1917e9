// astrelle-sounds: synthesizes every sound of the book and writes it as MP3 under an output
// folder, laid out by asset name ("Sound/main_BGM.mp3"). One worker per sound.
#include <atomic>
#include <cstdio>
#include <cstring>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "SoundCatalogue.h"

// Reads the options, then lets a pool of threads work through the catalogue. Returns 0 when all
// sounds were written, 1 when at least one failed and 2 for a wrong command line.
int main(int argc, char** argv) {
    std::string outDir;
    int jobs = 0;
    for (int i = 1; i < argc; ++i) {
        // An option given last without its value falls through to the usage message.
        if (!std::strcmp(argv[i], "--out") && i + 1 < argc)
            outDir = argv[++i];
        else if (!std::strcmp(argv[i], "--jobs") && i + 1 < argc)
            jobs = std::atoi(argv[++i]);
        else {
            std::fprintf(stderr, "usage: astrelle-sounds --out DIR [--jobs N]\n");
            return 2;
        }
    }
    if (outDir.empty()) {
        std::fprintf(stderr, "usage: astrelle-sounds --out DIR [--jobs N]\n");
        return 2;
    }
    const auto& catalogue = sound::soundCatalogue();
    // A missing, zero or non-numeric count means one thread per processor. hardware_concurrency
    // may return 0, hence the lower bound of 1.
    if (jobs <= 0) jobs = static_cast<int>(std::max(1u, std::thread::hardware_concurrency()));
    std::atomic<size_t> next{0};
    std::atomic<int> failures{0};
    std::mutex printing;
    std::vector<std::thread> workers;
    for (int t = 0; t < jobs; ++t) {
        workers.emplace_back([&] {
            // Each increment hands an index to one thread only, so no sound is written twice. A
            // failure is counted and the thread goes on.
            for (size_t i = next++; i < catalogue.size(); i = next++) {
                std::string error;
                if (!sound::writeSound(catalogue[i], outDir, error)) {
                    std::lock_guard<std::mutex> lock(printing);
                    std::fprintf(stderr, "astrelle-sounds: %s\n", error.c_str());
                    ++failures;
                }
            }
        });
    }
    // The threads use locals of main by reference and must end before the count is read.
    for (auto& w : workers) w.join();
    if (failures) return 1;
    std::printf("astrelle-sounds: %zu sounds written to %s\n", catalogue.size(), outDir.c_str());
    return 0;
}
