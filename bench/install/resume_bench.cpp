// resume_bench [installs]: the first-run installation of the real package over a loopback network
// that loses the connection, with resume (the server takes ranges) against restart (it does
// not). The book's download manager runs the installation; a failed attempt is retried at once
// under the book's own rule (DeliveryRounds: four failed rounds without progress end it), and the
// 5 s pauses between rounds are counted, not waited. For every way of losing the connection it
// prints, per installation: how many ended installed, the requests, the bytes the server sent, the
// time of the transfers and the unpacking, and the pauses the reader would have waited.
//
// The losses: a cut as each 5 MB mark of the package passes (each once, so restarting gets there
// in the end); a drop after every 5 MB sent, whatever is being sent; and drops at random, at a
// mean rate per MB sent (`installs` installations each, the same seeds for both sides).
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <random>
#include <vector>

#include "BookInstall.h"
#include "engine/core/Log.h"
#include "install/DeliveryRounds.h"
#include "tests/support/PackageServer.h"

namespace {

constexpr size_t kMB = 1000 * 1000;

struct Totals {
    int installs = 0, installed = 0, requests = 0, pauses = 0;
    double bytes = 0, seconds = 0;
};

/// One installation against a server set up by `losses`; adds what it took to `totals`.
void install(const bench::RealPackage& package, bool ranges,
             const std::function<void(PackageReplies&)>& losses, const bench::fs::path& folder,
             Totals& totals) {
    PackageServer server;
    PackageReplies replies;
    replies.body = package.bytes;
    replies.ranges = ranges;
    losses(replies);
    server.servePackage(PackageServer::kPackagePath, replies);
    bench::fs::remove_all(folder);
    bench::fs::create_directories(folder);

    auto manager = engine::RefPtr<QuibDownProcessManager>::adopt(new QuibDownProcessManager());
    manager->setStoragePath(folder.string());
    manager->setPackageManifest(package.manifest);
    DeliveryRounds rounds({server.url()});
    bench::Outcome outcome;
    outcome.progressed = [&](int percent) { rounds.progressed(percent); };
    bool installed = false;
    for (;;) {
        const bench::RunOutcome run = bench::runOnce(*manager, rounds.address(), outcome);
        totals.seconds += run.seconds;
        if (run.installed) {
            installed = true;
            break;
        }
        const DeliveryRounds::Next next = rounds.failed();
        if (next == DeliveryRounds::Next::GiveUp) {
            manager->discardPartialDownload();
            break;
        }
        if (next == DeliveryRounds::Next::NextRound) ++totals.pauses;
    }
    ++totals.installs;
    totals.installed += installed ? 1 : 0;
    totals.requests += server.requests();
    totals.bytes += static_cast<double>(server.bytesSent());
}

void print(const char* losses, const char* side, const Totals& t, double packageBytes) {
    const double n = t.installs;
    std::printf("%-34s %-8s %6d/%-3d %9.1f %10.1f %8.2f %9.1f %8.1f\n", losses, side, t.installed, t.installs,
                t.requests / n, t.bytes / n / kMB, t.bytes / n / packageBytes, t.seconds / n,
                t.pauses * 5.0 / n);
}

/// Totals of bytes sent at which the connection drops: the gaps drawn at `perMB` drops a MB.
std::set<size_t> randomDrops(double perMB, unsigned seed) {
    std::mt19937_64 random(seed);
    std::exponential_distribution<double> gap(perMB / kMB);
    std::set<size_t> drops;
    double at = 0;
    while (at < 2000.0 * kMB) drops.insert(static_cast<size_t>(at += gap(random)) + 1);
    return drops;
}

}  // namespace

int main(int argc, char** argv) {
    const int installs = argc > 1 ? std::max(1, std::atoi(argv[1])) : 10;
    auto package = bench::loadPackage(ASTRELLE_PACKAGE_ZIP,
                                      bench::fs::path(ASTRELLE_APP_ASSETS_DIR) / kPackageManifestFileName);
    if (!package || package->bytes->size() != package->manifest.packageSize) {
        std::fprintf(stderr, "resume_bench: the package does not go with its manifest\n");
        return 2;
    }
    engine::setLogToStderr(false);
    const double size = static_cast<double>(package->bytes->size());
    const bench::fs::path folder =
        bench::fs::temp_directory_path() / ("astrelle-resume-bench-" + std::to_string(getpid()));
    std::printf("package %.1f MB; load %s\n", size / kMB,
                bench::readWhole("/proc/loadavg").substr(0, 14).c_str());
    std::printf("%-34s %-8s %10s %9s %10s %8s %9s %8s\n", "losses", "side", "installed", "requests",
                "MB sent", "x size", "time (s)", "waits (s)");

    struct Model {
        const char* title;
        int repeats;
        std::function<void(PackageReplies&, int)> losses;
    };
    const std::vector<Model> models = {
        {"none", 1, [](PackageReplies&, int) {}},
        {"a cut at every 5 MB mark, once", 1,
         [&](PackageReplies& r, int) {
             for (size_t at = 5 * kMB; at < package->bytes->size(); at += 5 * kMB) r.cuts.insert(at);
         }},
        {"a drop after every 5 MB sent", 1,
         [](PackageReplies& r, int) {
             for (size_t at = 5 * kMB; at <= 2000 * kMB; at += 5 * kMB) r.dropsAtBytesSent.insert(at);
         }},
        {"drops at random, 0.01 a MB", installs,
         [](PackageReplies& r, int i) { r.dropsAtBytesSent = randomDrops(0.01, 100 + i); }},
        {"drops at random, 0.03 a MB", installs,
         [](PackageReplies& r, int i) { r.dropsAtBytesSent = randomDrops(0.03, 200 + i); }},
        {"drops at random, 0.1 a MB", installs,
         [](PackageReplies& r, int i) { r.dropsAtBytesSent = randomDrops(0.1, 300 + i); }},
    };
    for (const Model& model : models) {
        Totals resume, restart;
        // Interleaved, so that both sides meet the same load.
        for (int i = 0; i < model.repeats; ++i) {
            auto losses = [&](PackageReplies& r) { model.losses(r, i); };
            install(*package, true, losses, folder, resume);
            install(*package, false, losses, folder, restart);
        }
        print(model.title, "resume", resume, size);
        print(model.title, "restart", restart, size);
    }
    bench::fs::remove_all(folder);
    return 0;
}
