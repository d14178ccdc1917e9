// The first-run installation on a 100 MB package over loopback: the book's download manager
// (libcurl into a file with its digest, then minizip into a staging folder, each file synced,
// then moved into place) against `curl -o` followed by
// `unzip -o -q` on the same package, in the same run. Prints both times, their ratio and the peak
// memory of each side. The package holds 200 entries of 500 KiB that do not compress (as pictures
// and sounds do not), in 20 folders.
#include <benchmark/benchmark.h>
#include <httplib.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>
#include <zip.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <random>
#include <string>
#include <thread>
#include <vector>

#include "engine/core/Director.h"
#include "engine/core/Log.h"
#include "engine/core/RefPtr.h"
#include "engine/platform/FileUtils.h"
#include "install/PackageManifest.h"
#include "install/QuibDownProcessManager.h"
#include "install/Sha256.h"

namespace fs = std::filesystem;

namespace {

// Together these make 200 * 524,288 = 104,857,600 bytes of content, ten entries to each of the 20
// folders.
constexpr int kEntries = 200;
constexpr size_t kEntrySize = 512 * 1024;

// The name is settled on the first call and holds the process id, so two runs at once do not share
// a folder. Nothing is created here; packagePath() does that.
fs::path workDir() {
    static fs::path dir = fs::temp_directory_path() / ("astrelle-install-bench-" + std::to_string(getpid()));
    return dir;
}

// Empty until packagePath() has run, which fills it as it writes the package. BM_BookInstall gets
// the order right by calling server() first, whose constructor asks for the path.
PackageManifest& packageManifest() {
    static PackageManifest manifest;
    return manifest;
}

/// Writes the package once, entry by entry, without holding it in memory, and its manifest.
const fs::path& packagePath() {
    // The lambda initialises a static, so the package is written on the first call and later calls
    // just return the path.
    static fs::path path = [] {
        fs::create_directories(workDir());
        fs::path out = workDir() / "astrelle.zip";
        zipFile zip = zipOpen64(out.c_str(), APPEND_STATUS_CREATE);
        // The fixed seed gives the same package bytes on every run, so runs can be compared.
        std::mt19937_64 random(7);
        std::vector<uint64_t> block(kEntrySize / sizeof(uint64_t));
        for (int i = 0; i < kEntries; ++i) {
            for (auto& word : block) word = random();
            // The folder number repeats but the picture number does not: entries 7 and 27 both go
            // to p7, as picture7.png and picture27.png.
            std::string name =
                "Images/Scenes/p" + std::to_string(i % 20) + "/picture" + std::to_string(i) + ".png";
            zip_fileinfo info{};
            // Level 1 keeps writing cheap, and as the method is still deflate, both unpackers have
            // to inflate each entry.
            zipOpenNewFileInZip64(zip, name.c_str(), &info, nullptr, 0, nullptr, 0, nullptr, Z_DEFLATED, 1,
                                  0);
            zipWriteInFileInZip(zip, block.data(), static_cast<unsigned>(kEntrySize));
            zipCloseFileInZip(zip);
            // The manifest records the size of each entry before compression, and unpackedSize is
            // their sum.
            packageManifest().entries[name] = kEntrySize;
            packageManifest().unpackedSize += kEntrySize;
        }
        // Closing writes the zip's central directory. The digest and the size below cover the
        // whole file, so they can only be taken after this.
        zipClose(zip, nullptr);
        std::ifstream in(out, std::ios::binary);
        Sha256 digest;
        std::vector<char> buffer(1 << 16);
        // The last read normally comes up short and fails the stream, yet gcount() still holds its
        // bytes, so the second test lets them through. The read after that gets nothing and ends
        // the loop.
        while (in.read(buffer.data(), static_cast<std::streamsize>(buffer.size())) || in.gcount() > 0) {
            digest.update(buffer.data(), static_cast<size_t>(in.gcount()));
            packageManifest().packageSize += static_cast<uint64_t>(in.gcount());
        }
        packageManifest().sha256 = digest.hexDigest();
        return out;
    }();
    return path;
}

/// Serves the package file from disk in 64 KiB reads on a loopback port.
class PackageServer {
  public:
    // Asking for the path first makes sure the package is complete before its size is taken. The
    // constructor returns once the server is running, so url() can be used at once.
    PackageServer() {
        const std::string path = packagePath().string();
        const size_t size = fs::file_size(path);
        server_.Get("/astrelle.zip", [path, size](const httplib::Request&, httplib::Response& res) {
            // Each request opens its own stream. The content provider runs after this handler has
            // returned, so it shares ownership of the stream to keep it open.
            auto file = std::make_shared<std::ifstream>(path, std::ios::binary);
            res.set_content_provider(
                size, "application/zip", [file](size_t offset, size_t length, httplib::DataSink& sink) {
                    // The library calls again with a new offset until the full size is sent, so a
                    // call may send less than `length`: with 100,000 bytes left, one call sends
                    // 65,536 and the next 34,464.
                    std::vector<char> buffer(std::min<size_t>(length, 65536));
                    file->seekg(static_cast<std::streamoff>(offset));
                    file->read(buffer.data(), static_cast<std::streamsize>(buffer.size()));
                    return sink.write(buffer.data(), static_cast<size_t>(file->gcount()));
                });
        });
        // The system picks a free port. Binding before the thread starts means port_ is set before
        // anyone can read it.
        port_ = server_.bind_to_any_port("127.0.0.1");
        thread_ = std::thread([this] { server_.listen_after_bind(); });
        while (!server_.is_running()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    ~PackageServer() {
        // stop() makes listen_after_bind() return; without it the join would wait forever.
        server_.stop();
        thread_.join();
    }
    std::string url() const { return "http://127.0.0.1:" + std::to_string(port_) + "/astrelle.zip"; }

  private:
    httplib::Server server_;
    std::thread thread_;
    int port_ = 0;
};

// Both benchmarks share this server. Its first call, which may write the whole package, comes
// before the timed loops.
PackageServer& server() {
    static PackageServer instance;
    return instance;
}

// Linux gives ru_maxrss in KiB, hence the division. It is a high-water mark that does not fall
// again, and for RUSAGE_CHILDREN it is the largest single child, not a sum.
double peakMB(int who) {
    rusage usage{};
    getrusage(who, &usage);
    return static_cast<double>(usage.ru_maxrss) / 1024.0;
}

/// Runs a program with its arguments (no shell); its exit status.
int runProgram(std::vector<std::string> args) {
    pid_t pid = fork();
    if (pid == 0) {
        std::vector<char*> argv;
        for (auto& a : args) argv.push_back(a.data());
        // execvp finds the end of the arguments by this null pointer.
        argv.push_back(nullptr);
        execvp(argv[0], argv.data());
        // Reached only if execvp failed. _exit skips the static destructors, which belong to the
        // parent, and 127 is the shell's status for a command not found.
        _exit(127);
    }
    int status = 0;
    waitpid(pid, &status, 0);
    // A program ended by a signal has no exit status and gives -1, so callers can treat anything
    // but 0 as failure.
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

// Mean seconds per installation, left here by each benchmark. The tools' benchmark reads both for
// the ratio, so it has to run second; if the book's benchmark did not run, the ratio shows 0.
double bookSeconds = 0, toolsSeconds = 0;

struct Outcome : QuibDownProcessManagerDelegateProtocol {
    bool done = false, failed = false;
    // An error sets `done` as well, or the waiting loop would not end after a failure.
    void onError(ErrorCode) override { done = failed = true; }
    void onSuccess(int) override { done = true; }
};

void BM_BookInstall(benchmark::State& state) {
    engine::setLogToStderr(false);
    const std::string url = server().url();
    const fs::path storage = workDir() / "book";
    double total = 0;
    for (auto _ : state) {
        // Clearing the folder before the clock starts makes each iteration a first installation.
        fs::remove_all(storage);
        fs::create_directories(storage);
        engine::RefPtr<QuibDownProcessManager> manager =
            engine::RefPtr<QuibDownProcessManager>::adopt(new QuibDownProcessManager());
        manager->setStoragePath(storage.string());
        manager->setPackageManifest(packageManifest());
        Outcome outcome;
        manager->setDelegate(&outcome);
        auto start = std::chrono::steady_clock::now();
        manager->down(url, "astrelle.zip", 1, true);
        while (!outcome.done) {
            // This thread has to run the main-thread queue itself, as no frame loop is going here.
            engine::Director::instance().getMainThreadQueue().runPending();
            std::this_thread::sleep_for(std::chrono::microseconds(200));
        }
        // The clock is read before the queue runs once more, so letting go of the manager is not
        // counted.
        double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        engine::Director::instance().getMainThreadQueue().runPending();  // the run lets go of the manager
        if (outcome.failed) state.SkipWithError("the installation failed");
        state.SetIterationTime(seconds);
        total += seconds;
    }
    bookSeconds = total / static_cast<double>(state.iterations());
    state.counters["peak_MB"] = peakMB(RUSAGE_SELF);
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * fs::file_size(packagePath())));
}

void BM_CurlThenUnzip(benchmark::State& state) {
    const std::string url = server().url();
    const fs::path storage = workDir() / "tools";
    double total = 0;
    for (auto _ : state) {
        fs::remove_all(storage);
        fs::create_directories(storage);
        const std::string archive = (storage / "astrelle.zip").string();
        auto start = std::chrono::steady_clock::now();
        int curl = runProgram({"curl", "-s", "-o", archive, url});
        int unzip = runProgram({"unzip", "-o", "-q", archive, "-d", storage.string()});
        // Removing the archive falls inside the measured time.
        fs::remove(archive);
        double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        if (curl != 0 || unzip != 0) state.SkipWithError("curl or unzip failed");
        state.SetIterationTime(seconds);
        total += seconds;
    }
    toolsSeconds = total / static_cast<double>(state.iterations());
    state.counters["peak_MB_children"] = peakMB(RUSAGE_CHILDREN);
    // Below 1 the book is faster: 1.5 s against 2.0 s gives 0.75. The test avoids dividing by
    // zero.
    state.counters["book_vs_tools"] = toolsSeconds > 0 ? bookSeconds / toolsSeconds : 0;
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * fs::file_size(packagePath())));
    std::printf(
        "\ninstallation of %.1f MB: book %.3f s, curl + unzip %.3f s, ratio %.2f; peak memory: book "
        "process %.1f MB (server and package writer included), curl/unzip %.1f MB\n",
        static_cast<double>(fs::file_size(packagePath())) / 1e6, bookSeconds, toolsSeconds,
        toolsSeconds > 0 ? bookSeconds / toolsSeconds : 0, peakMB(RUSAGE_SELF), peakMB(RUSAGE_CHILDREN));
    fs::remove_all(workDir() / "book");
    fs::remove_all(storage);
}

// With manual time only the values given to SetIterationTime count, which leaves out clearing the
// folders.
BENCHMARK(BM_BookInstall)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_CurlThenUnzip)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace
