// astrelle-timelines: writes every timeline file of the book (with the engine's timeline writer)
// and the pictures they show that the page art does not provide, under an output folder laid out
// by asset name. Pictures and files are written in parallel; the output is the same on every run.
#include <atomic>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <mutex>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include "Content.h"
#include "Palette.h"
#include "Pictures.h"
#include "TimelineCatalogue.h"
#include "engine/timeline/TimelineWriter.h"

namespace {
void usage() {
    std::fprintf(stderr, "usage: astrelle-timelines --content DIR --out DIR [--jobs N]\n");
}

// Pictures left under Images/ by an earlier run that this run no longer writes: a stale copy would
// clash with the page art's picture of the same name when the package is put together.
void removeStalePictures(const std::filesystem::path& outDir, const std::vector<std::string>& pictures) {
    namespace fs = std::filesystem;
    const std::set<std::string> keep(pictures.begin(), pictures.end());
    std::error_code ec;
    const fs::path images = outDir / "Images";
    if (!fs::is_directory(images, ec)) return;
    std::vector<fs::path> stale;
    for (const auto& f : fs::recursive_directory_iterator(images, ec)) {
        if (f.is_regular_file() && f.path().extension() == ".png" &&
            !keep.count(fs::relative(f.path(), outDir).generic_string()))
            stale.push_back(f.path());
    }
    for (const auto& path : stale) fs::remove(path, ec);
}
}  // namespace

int main(int argc, char** argv) {
    std::string contentDir, outDir;
    int jobs = 0;
    for (int i = 1; i < argc; ++i) {
        if (!std::strcmp(argv[i], "--content") && i + 1 < argc)
            contentDir = argv[++i];
        else if (!std::strcmp(argv[i], "--out") && i + 1 < argc)
            outDir = argv[++i];
        else if (!std::strcmp(argv[i], "--jobs") && i + 1 < argc)
            jobs = std::atoi(argv[++i]);
        else {
            usage();
            return 2;
        }
    }
    if (contentDir.empty() || outDir.empty()) {
        usage();
        return 2;
    }
    try {
        assets::loadPalette(assets::readJsonFile(contentDir + "/art.json"));
    } catch (const std::exception& e) {
        std::fprintf(stderr, "astrelle-timelines: %s\n", e.what());
        return 1;
    }
    namespace fs = std::filesystem;

    // One job per picture and per timeline file.
    std::vector<std::string> pictures = book::pic::allPictures();
    removeStalePictures(outDir, pictures);
    const auto& timelines = book::timelineCatalogue();
    const size_t total = pictures.size() + timelines.size();
    if (jobs <= 0) jobs = static_cast<int>(std::max(1u, std::thread::hardware_concurrency()));
    std::atomic<size_t> next{0};
    std::atomic<int> failures{0};
    std::mutex printing;
    auto fail = [&](const std::string& what) {
        std::lock_guard<std::mutex> lock(printing);
        std::fprintf(stderr, "astrelle-timelines: %s\n", what.c_str());
        ++failures;
    };
    auto work = [&] {
        for (size_t i = next++; i < total; i = next++) {
            try {
                if (i < pictures.size()) {
                    const fs::path path = fs::path(outDir) / pictures[i];
                    fs::create_directories(path.parent_path());
                    if (!book::pic::paint(pictures[i]).writePng(path.string()))
                        fail("cannot write " + path.string());
                } else {
                    const book::TimelineSpec& spec = timelines[i - pictures.size()];
                    std::string error;
                    fs::create_directories(outDir);
                    if (!engine::timeline::writeTimelineFile((fs::path(outDir) / spec.file).string(),
                                                             spec.build(), error))
                        fail(spec.file + ": " + error);
                }
            } catch (const std::exception& e) {
                fail(e.what());
            }
        }
    };
    std::vector<std::thread> workers;
    for (int t = 0; t < jobs; ++t) workers.emplace_back(work);
    for (auto& w : workers) w.join();
    if (failures) return 1;
    std::printf("astrelle-timelines: %zu timelines and %zu pictures written to %s\n", timelines.size(),
                pictures.size(), outDir.c_str());
    return 0;
}
