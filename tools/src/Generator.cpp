/*
 * Runs the build in stages: load the content and compare the editions, read the manifest, paint on
 * worker threads, then on one thread pack the sheets, collect words and narrations, clear old
 * files and write the two JSON files. Each picture or frame is a Job holding its image, words and
 * error, which the later stages read once the workers have joined. Content, edition and manifest
 * errors end the run at once. Painting, packing and narration errors are printed and counted, and
 * the run goes on to return 1 at the end.
 */
#include "Generator.h"

#include <algorithm>
#include <atomic>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <map>
#include <mutex>
#include <set>
#include <thread>

#include "ContactSheet.h"
#include "Content.h"
#include "EditionChecks.h"
#include "Manifest.h"
#include "NarrationEntries.h"
#include "Plist.h"
#include "Registry.h"
#include "SheetPacker.h"
#include "TextLog.h"

namespace assets {

namespace fs = std::filesystem;

namespace {

struct Job {
    // Points into the manifest's entries, so the manifest must outlive the jobs and stay unchanged
    // while they exist.
    const ManifestEntry* entry;
    Image image;  // kept for frames until their sheet is packed
    TextLog log;
    std::string error;
};

bool writeFile(const fs::path& path, const std::string& data) {
    // Opening a stream does not create missing folders, so the parent comes first.
    fs::create_directories(path.parent_path());
    std::ofstream out(path, std::ios::binary);
    out << data;
    return static_cast<bool>(out);
}

bool writePng(const fs::path& path, const Image& image) {
    fs::create_directories(path.parent_path());
    return image.writePng(path.string());
}

// Runs on a worker thread and touches only its own job. Painter exceptions end up in job.error,
// because one that left the thread would terminate the program.
void paint(Job& job, const fs::path& outDir) {
    const ManifestEntry& e = *job.entry;
    const Painter* painter = Registry::get().find(e.pattern);
    if (!painter) {
        job.error = "no painter for " + e.pattern;
        return;
    }
    // An entry without a language is painted as English; the check on its log below then refuses
    // it if it drew any words.
    PaintContext ctx{e.pattern, e.lang.value_or(Lang::English), e.numbers, &job.log};
    try {
        Image image = (*painter)(ctx);
        if (image.empty()) throw std::runtime_error("painter returned no picture");
        if (!e.lang && !job.log.lines().empty())
            throw std::runtime_error("a picture with words in one edition only: \"" +
                                     job.log.lines().front().text +
                                     "\"; name it with {L} or {E} so that the Korean, English and Japanese "
                                     "editions exist");
        // A frame stays in memory for the packing stage. Other pictures are written here and
        // released when the function returns.
        if (e.kind == AssetKind::Frame) {
            job.image = std::move(image);
        } else if (!writePng(outDir / e.name, image)) {
            job.error = "cannot write " + (outDir / e.name).string();
        }
    } catch (const std::exception& ex) {
        job.error = ex.what();
    }
}

// Pictures and sheets left from an earlier run whose names are no longer in the manifest, so the
// folder holds exactly the manifest. Only .png and .plist files under Images/ are touched.
void removeStalePictures(const fs::path& outDir, const Manifest& manifest) {
    std::set<std::string> keep;
    for (const auto& e : manifest.entries()) {
        if (e.kind == AssetKind::Image || e.kind == AssetKind::Sheet) keep.insert(e.name);
        // A sheet owns two files, its property list and its texture, and both must be kept.
        if (e.kind == AssetKind::Sheet) keep.insert(sheetTexturePath(e.name));
    }
    const fs::path images = outDir / "Images";
    std::error_code ec;
    if (!fs::is_directory(images, ec)) return;
    // Paths are collected first and removed afterwards, so the folder does not change while it is
    // being walked.
    std::vector<fs::path> stale;
    for (const auto& f : fs::recursive_directory_iterator(images, ec)) {
        if (!f.is_regular_file()) continue;
        std::string ext = f.path().extension().string();
        if (ext != ".png" && ext != ".plist") continue;
        // Compares paths relative to the output folder with forward slashes on every platform, the
        // form used for the names in `keep`.
        if (!keep.count(fs::relative(f.path(), outDir).generic_string())) stale.push_back(f.path());
    }
    for (const auto& path : stale) fs::remove(path, ec);
}

}  // namespace

int runGenerator(const GeneratorOptions& options) {
    try {
        Content::load(options.contentDir);
    } catch (const std::exception& ex) {
        std::fprintf(stderr, "astrelle-assets: %s\n", ex.what());
        return 1;
    }
    {
        const Content& c = Content::get();
        std::vector<std::string> faults =
            editionFaults(c.texts(Lang::Korean), c.texts(Lang::English), c.texts(Lang::Japanese));
        // Prints all the faults before stopping, so one run shows everything there is to correct.
        for (const std::string& f : faults) std::fprintf(stderr, "astrelle-assets: %s\n", f.c_str());
        if (!faults.empty()) {
            std::fprintf(stderr, "astrelle-assets: the three editions disagree (%zu fault(s))\n",
                         faults.size());
            return 1;
        }
    }
    // Must come before the workers start, since paint() looks its painters up in the registry.
    registerAllArt();
    Manifest manifest;
    try {
        manifest = Manifest::load(options.contentDir + "/manifest.txt");
    } catch (const std::exception& ex) {
        std::fprintf(stderr, "astrelle-assets: %s\n", ex.what());
        return 1;
    }
    const fs::path outDir(options.outDir);
    fs::create_directories(outDir);

    // Filled completely before any thread starts. Workers and frameJobs refer to the elements in
    // place, so the vector must not grow later. Sheets get no job of their own; they are built
    // from their frames.
    std::vector<Job> jobs;
    for (const auto& e : manifest.entries())
        if (e.kind == AssetKind::Image || e.kind == AssetKind::Frame) jobs.push_back({&e, {}, {}, {}});

    // hardware_concurrency() may return 0 when the count is unknown; max() then still gives one
    // worker.
    int threads =
        options.jobs > 0 ? options.jobs : static_cast<int>(std::max(1u, std::thread::hardware_concurrency()));
    std::atomic<size_t> next{0};
    std::vector<std::thread> workers;
    for (int t = 0; t < threads; ++t) {
        workers.emplace_back([&] {
            // The atomic counter hands each index to exactly one worker, so a slow picture does
            // not hold up the rest. Each worker stops at its first index past the end: 3 jobs on 2
            // threads leave the counter at 5.
            for (size_t i = next++; i < jobs.size(); i = next++) paint(jobs[i], outDir);
        });
    }
    // After the joins this thread sees all results and can read the jobs without a lock.
    for (auto& w : workers) w.join();

    int failures = 0;
    // Printed here rather than by the workers, so the messages follow manifest order and do not
    // mix.
    for (const Job& j : jobs) {
        if (!j.error.empty()) {
            std::fprintf(stderr, "astrelle-assets: %s: %s\n", j.entry->name.c_str(), j.error.c_str());
            ++failures;
        }
    }

    // Sheets: frames in manifest order, packed and written with their property lists.
    std::map<std::string, const Job*> frameJobs;
    // The sheet is part of the key, so two sheets may use the same frame name.
    for (const Job& j : jobs)
        if (j.entry->kind == AssetKind::Frame) frameJobs[j.entry->sheet + "\n" + j.entry->name] = &j;
    nlohmann::json layout = nlohmann::json::object();
    for (const auto& e : manifest.entries()) {
        if (e.kind != AssetKind::Sheet) continue;
        std::vector<PackRect> rects;
        std::vector<const Job*> frames;
        for (const ManifestEntry* f : manifest.framesOf(e.name)) {
            const Job* j = frameJobs[e.name + "\n" + f->name];
            // A frame that failed to paint has no image and is already counted; the sheet is
            // packed without it.
            if (j->image.empty()) continue;
            rects.push_back({f->name, j->image.width(), j->image.height()});
            // Grows in step with rects, because packed.rects[i] is used as the place of frames[i].
            frames.push_back(j);
        }
        try {
            PackResult packed = pack(rects);
            Image atlas(packed.width, packed.height);
            for (size_t i = 0; i < frames.size(); ++i) {
                atlas.blit(frames[i]->image, packed.rects[i].x, packed.rects[i].y);
                if (!frames[i]->log.lines().empty())
                    layout[frames[i]->entry->name] = {{"sheet", e.name}, {"lines", frames[i]->log.toJson()}};
            }
            std::string texture = sheetTexturePath(e.name);
            // The property list is written only if the texture was, and it refers to the texture
            // by file name without folders.
            if (!writePng(outDir / texture, atlas) ||
                !writeFile(outDir / e.name, sheetPlist(packed, fs::path(texture).filename().string())))
                throw std::runtime_error("cannot write the sheet");
        } catch (const std::exception& ex) {
            std::fprintf(stderr, "astrelle-assets: %s: %s\n", e.name.c_str(), ex.what());
            ++failures;
        }
    }
    for (const Job& j : jobs)
        if (j.entry->kind == AssetKind::Image && !j.log.lines().empty())
            layout[j.entry->name] = {{"lines", j.log.toJson()}};

    // The pictures read aloud: their words for the narration stage, their narrations in the manifest.
    nlohmann::json generated = manifest.toJson();
    std::map<std::string, std::string> pictureOfNarration;
    for (const Job& j : jobs) {
        if (!j.log.readAloud() || !j.error.empty()) continue;
        try {
            nlohmann::json entry = narrationEntry(*j.entry);
            // emplace leaves an existing owner in place. The same picture name may come up again,
            // but a second picture claiming the narration is an error.
            auto [at, fresh] = pictureOfNarration.emplace(entry.at("name"), j.entry->name);
            if (!fresh && at->second != j.entry->name)
                throw std::runtime_error("its narration " + at->first + " is also that of " + at->second);
            // Must follow the "lines" assignments above, which replace the whole layout entry and
            // would erase this. It also follows the duplicate test, so a refused picture adds
            // neither words nor narration.
            layout[j.entry->name]["readAloud"] = j.log.textsToJson();
            generated.at("assets").push_back(std::move(entry));
        } catch (const std::exception& ex) {
            std::fprintf(stderr, "astrelle-assets: %s: %s\n", j.entry->name.c_str(), ex.what());
            ++failures;
        }
    }

    // Goes by manifest names and not by success, so a picture that failed this time keeps its
    // earlier file.
    removeStalePictures(outDir, manifest);
    writeFile(outDir / "manifest.json", generated.dump(1) + "\n");
    writeFile(outDir / "text-layout.json", layout.dump(1) + "\n");

    // Made last because it works from the output folder, and skipped after a failure so that it
    // does not show an incomplete set.
    if (failures == 0 && !options.contactSheet.empty()) {
        try {
            writeContactSheets(outDir.string(), options.contactSheet);
        } catch (const std::exception& ex) {
            std::fprintf(stderr, "astrelle-assets: contact sheet: %s\n", ex.what());
            ++failures;
        }
    }
    if (failures) {
        std::fprintf(stderr, "astrelle-assets: %d failure(s)\n", failures);
        return 1;
    }
    std::printf("astrelle-assets: %zu pictures and frames written to %s\n", jobs.size(),
                outDir.string().c_str());
    return 0;
}

}  // namespace assets
