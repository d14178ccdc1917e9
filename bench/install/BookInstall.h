// What the installation benchmarks share: the real package and its manifest read into memory,
// and one run of the book's download manager (the whole installation: download with its digest,
// unpacking into the staging folder, the one flush, the move into place and the record) timed
// from its start to its final report, with the main-thread queue pumped meanwhile.
#pragma once

#include <chrono>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <optional>
#include <sstream>
#include <string>
#include <thread>

#include "engine/core/Director.h"
#include "engine/core/RefPtr.h"
#include "install/PackageManifest.h"
#include "install/QuibDownProcessManager.h"

namespace bench {

namespace fs = std::filesystem;

inline std::string readWhole(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream bytes;
    bytes << in.rdbuf();
    return bytes.str();
}

/// The package and the manifest that ships for it.
struct RealPackage {
    std::shared_ptr<const std::string> bytes;
    PackageManifest manifest;
};

inline std::optional<RealPackage> loadPackage(const fs::path& zip, const fs::path& manifestFile) {
    auto manifest = parsePackageManifest(readWhole(manifestFile));
    if (!manifest) return std::nullopt;
    return RealPackage{std::make_shared<const std::string>(readWhole(zip)), *manifest};
}

struct RunOutcome {
    bool installed = false;
    double seconds = 0;        // from the request to the final report
    double unpackSeconds = 0;  // from the start of unpacking to its end (the record included)
};

/// Reports of one run.
struct Outcome : QuibDownProcessManagerDelegateProtocol {
    bool done = false, failed = false;
    std::function<void(int)> progressed;  // each download percent reported
    std::chrono::steady_clock::time_point unzipStart, unzipEnd;
    void onError(ErrorCode) override { done = failed = true; }
    void onSuccess(int) override { done = true; }
    void onProgress(int percent) override {
        if (progressed) progressed(percent);
    }
    void onUnzipStatus(UnZipStatus status) override {
        if (status == quibdown::UNZIP_START) unzipStart = std::chrono::steady_clock::now();
        if (status == quibdown::UNZIP_END) unzipEnd = std::chrono::steady_clock::now();
    }
};

/// One run of `manager` from `url`, until its final report.
inline RunOutcome runOnce(QuibDownProcessManager& manager, const std::string& url, Outcome& outcome) {
    outcome.done = outcome.failed = false;
    manager.setDelegate(&outcome);
    const auto start = std::chrono::steady_clock::now();
    manager.down(url, "astrelle.zip", 1, true);
    auto& queue = engine::Director::instance().getMainThreadQueue();
    while (!outcome.done) {
        queue.runPending();
        std::this_thread::sleep_for(std::chrono::microseconds(200));
    }
    RunOutcome run;
    run.seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    if (!outcome.failed)
        run.unpackSeconds = std::chrono::duration<double>(outcome.unzipEnd - outcome.unzipStart).count();
    queue.runPending();  // the run lets go of the manager
    run.installed = !outcome.failed;
    return run;
}

}  // namespace bench
