// install_bench [rounds] [package.zip package-manifest.txt]: the first-run installation of the
// real resource package over loopback, the book against the tools, back to back in one run. The
// book: its download manager, from the request to its final report (the download with its SHA-256,
// unpacking into the staging folder with every entry's checksum, the one flush, the move into
// place and the record). The tools: `curl -s -o` of the same package from the same server, then
// `unzip -q`, then `sync`. Each round runs both, the book first in odd rounds and the tools first
// in even ones, each on a fresh folder after an untimed `sync`, so that neither pays for the
// other's writes. Prints every round, the medians, the ratio of the medians and the load.
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <vector>

#include "BookInstall.h"
#include "engine/core/Log.h"
#include "tests/support/PackageServer.h"

namespace {

using bench::fs::path;

/// Runs a program with its arguments (no shell); true when it exits with 0.
bool runProgram(std::vector<std::string> args) {
    pid_t pid = fork();
    if (pid == 0) {
        std::vector<char*> argv;
        for (auto& a : args) argv.push_back(a.data());
        argv.push_back(nullptr);
        execvp(argv[0], argv.data());
        _exit(127);
    }
    int status = 0;
    waitpid(pid, &status, 0);
    return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

double now() {
    return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count();
}

double median(std::vector<double> values) {
    std::sort(values.begin(), values.end());
    const size_t n = values.size();
    return n % 2 ? values[n / 2] : (values[n / 2 - 1] + values[n / 2]) / 2;
}

std::string loadAverage() {
    return bench::readWhole("/proc/loadavg").substr(0, 14);
}

/// A fresh, empty folder, with whatever was written before on the disk.
void freshFolder(const path& folder) {
    bench::fs::remove_all(folder);
    bench::fs::create_directories(folder);
    ::sync();
}

}  // namespace

int main(int argc, char** argv) {
    const int rounds = argc > 1 ? std::max(1, std::atoi(argv[1])) : 5;
    const path zip = argc > 3 ? path(argv[2]) : path(ASTRELLE_PACKAGE_ZIP);
    const path manifestFile =
        argc > 3 ? path(argv[3]) : path(ASTRELLE_APP_ASSETS_DIR) / kPackageManifestFileName;
    auto package = bench::loadPackage(zip, manifestFile);
    if (!package || package->bytes->size() != package->manifest.packageSize) {
        std::fprintf(stderr, "install_bench: %s does not go with %s\n", zip.c_str(), manifestFile.c_str());
        return 2;
    }
    engine::setLogToStderr(false);
    PackageServer server;
    PackageReplies replies;
    replies.body = package->bytes;
    server.servePackage(PackageServer::kPackagePath, replies);
    const std::string url = server.url();
    const path work =
        bench::fs::temp_directory_path() / ("astrelle-install-bench-" + std::to_string(getpid()));
    const path bookFolder = work / "book", toolsFolder = work / "tools";

    std::vector<double> unpackTimes;
    auto book = [&]() -> double {
        freshFolder(bookFolder);
        auto manager = engine::RefPtr<QuibDownProcessManager>::adopt(new QuibDownProcessManager());
        manager->setStoragePath(bookFolder.string());
        manager->setPackageManifest(package->manifest);
        bench::Outcome outcome;
        bench::RunOutcome run = bench::runOnce(*manager, url, outcome);
        if (!run.installed) {
            std::fprintf(stderr, "install_bench: the book's installation failed\n");
            std::exit(1);
        }
        unpackTimes.push_back(run.unpackSeconds);
        return run.seconds;
    };
    auto tools = [&]() -> double {
        freshFolder(toolsFolder);
        const std::string archive = (toolsFolder / "astrelle.zip").string();
        const double start = now();
        const bool ok = runProgram({"curl", "-s", "-o", archive, url}) &&
                        runProgram({"unzip", "-q", archive, "-d", toolsFolder.string()}) &&
                        runProgram({"sync"});
        const double seconds = now() - start;
        if (!ok) {
            std::fprintf(stderr, "install_bench: curl, unzip or sync failed\n");
            std::exit(1);
        }
        return seconds;
    };

    std::printf("package %s: %.1f MB, %zu entries; load %s; %d rounds\n", zip.c_str(),
                static_cast<double>(package->bytes->size()) / 1e6, package->manifest.entries.size(),
                loadAverage().c_str(), rounds);
    std::printf("round  book (s)  of which unpacking (s)  curl+unzip+sync (s)  ratio\n");
    std::vector<double> bookTimes, toolTimes;
    for (int round = 1; round <= rounds; ++round) {
        double b = 0, t = 0;
        if (round % 2) {
            b = book();
            t = tools();
        } else {
            t = tools();
            b = book();
        }
        bookTimes.push_back(b);
        toolTimes.push_back(t);
        std::printf("%5d  %8.3f  %22.3f  %19.3f  %5.2f\n", round, b, unpackTimes.back(), t, b / t);
    }
    const double bookMedian = median(bookTimes), toolsMedian = median(toolTimes);
    rusage self{}, children{};
    getrusage(RUSAGE_SELF, &self);
    getrusage(RUSAGE_CHILDREN, &children);
    std::printf(
        "median: book %.3f s, curl + unzip + sync %.3f s, ratio %.2f; load %s; peak memory: this process "
        "%.0f MB (the server's copy of the package included), the tools %.0f MB\n",
        bookMedian, toolsMedian, bookMedian / toolsMedian, loadAverage().c_str(),
        static_cast<double>(self.ru_maxrss) / 1024, static_cast<double>(children.ru_maxrss) / 1024);
    bench::fs::remove_all(work);
    return 0;
}
