// The download manager against a real HTTP server on loopback.
#include <fstream>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "InstallFixture.h"
#include "TestZip.h"
#include "engine/core/RefPtr.h"
#include "install/QuibDownProcessManager.h"
#include "tests/support/PackageServer.h"

namespace {

using Manager = QuibDownProcessManager;

/// Records every report in arrival order, with the thread it arrived on.
struct Recorder : QuibDownProcessManagerDelegateProtocol {
    std::vector<std::string> events;
    std::vector<int> progress, unzipping;
    bool ended = false;
    bool offMainThread = false;
    std::thread::id mainThread = std::this_thread::get_id();
    std::function<void()> atSuccess;

    void note(const std::string& e) {
        events.push_back(e);
        if (std::this_thread::get_id() != mainThread) offMainThread = true;
    }
    void onError(ErrorCode code) override {
        note("error " + std::to_string(code));
        ended = true;
    }
    void onProgress(int p) override {
        note("progress");
        progress.push_back(p);
    }
    void onSuccess(int tag) override {
        note("success " + std::to_string(tag));
        if (atSuccess) atSuccess();
        ended = true;
    }
    void onUnzipStatus(UnZipStatus s) override { note("status " + std::to_string(s)); }
    void onUnzippingProgress(int p) override {
        note("unzipping");
        unzipping.push_back(p);
    }
    /// The events without the progress reports.
    std::vector<std::string> outcome() const {
        std::vector<std::string> out;
        for (const auto& e : events)
            if (e != "progress" && e != "unzipping") out.push_back(e);
        return out;
    }
};

std::string zipBytes(const fs::path& dir, const std::vector<testzip::Entry>& entries, int level = 6) {
    fs::path path = dir / "made.zip";
    fs::create_directories(dir);
    EXPECT_TRUE(testzip::write(path.string(), entries, level));
    std::ifstream in(path, std::ios::binary);
    std::stringstream bytes;
    bytes << in.rdbuf();
    fs::remove(path);
    return bytes.str();
}

std::string readFile(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream bytes;
    bytes << in.rdbuf();
    return bytes.str();
}

class DownloadManagerTest : public InstallFixture {
  protected:
    void SetUp() override {
        InstallFixture::SetUp();
        manager = engine::RefPtr<Manager>::adopt(new Manager());
        manager->setDelegate(&recorder);
    }
    void TearDown() override {
        manager.reset();
        InstallFixture::TearDown();
    }
    void run(const std::string& url, bool zip = true) {
        manager->down(url, "astrelle.zip", 7, zip);
        ASSERT_TRUE(stepUntil([&] { return recorder.ended; }));
        engine::Director::instance().stepFrame();  // anything late would show up now
    }
    /// Brings the process-wide last percent to 0 without a download.
    void settleLastPercentAtZero() {
        QuibDownProcessManagerProgressFunc(manager.get(), 0, 0, 0, 0);
        engine::Director::instance().stepFrame();
        recorder.events.clear();
        recorder.progress.clear();
    }

    PackageServer server;
    Recorder recorder;
    engine::RefPtr<Manager> manager;
};

TEST_F(DownloadManagerTest, GoodPackageIsUnpackedWithItsFoldersThenTheArchiveGoesAndTheSearchPathComesFirst) {
    std::string big(300000, 'x');
    for (size_t i = 0; i < big.size(); ++i) big[i] = char('a' + (i * 7919) % 26);
    server.serve("/astrelle.zip", zipBytes(root / "src", {{"Images/Scenes/p1/a.png", "picture"},
                                                          {"Sound/", ""},
                                                          {"Sound/button.mp3", big},
                                                          {"top.csb", "timeline"},
                                                          {"empty/", ""}}));
    const std::string shipped = (root / "shipped").string() + "/";
    std::vector<std::string> pathsAtSuccess;
    bool archiveGoneAtSuccess = false;
    recorder.atSuccess = [&] {
        pathsAtSuccess = engine::FileUtils::instance().getSearchPaths();
        archiveGoneAtSuccess = !fs::exists(writable / "astrelle.zip");
    };
    run(server.url("/astrelle.zip"));

    EXPECT_EQ(recorder.outcome(), (std::vector<std::string>{"status 0", "status 1", "success 7"}));
    EXPECT_FALSE(recorder.offMainThread);
    EXPECT_EQ(readFile(writable / "Images/Scenes/p1/a.png"), "picture");
    EXPECT_EQ(readFile(writable / "Sound/button.mp3"), big);
    EXPECT_EQ(readFile(writable / "top.csb"), "timeline");
    EXPECT_TRUE(fs::is_directory(writable / "empty"));
    EXPECT_TRUE(archiveGoneAtSuccess);
    EXPECT_EQ(pathsAtSuccess, (std::vector<std::string>{storage(), shipped}));
    EXPECT_EQ(engine::FileUtils::instance().fullPathForFilename("top.csb"), storage() + "top.csb");
    EXPECT_EQ(recorder.unzipping, (std::vector<int>{20, 40, 60, 80, 100}));
    ASSERT_FALSE(recorder.progress.empty());
    EXPECT_EQ(recorder.progress.back(), 100);
}

TEST_F(DownloadManagerTest, ReportsArriveOnTheMainThreadInTheOrderTheyWereMade) {
    std::vector<testzip::Entry> entries;
    for (int i = 0; i < 40; ++i)
        entries.push_back({"d" + std::to_string(i % 3) + "/f" + std::to_string(i), "data"});
    server.serveWithoutLength("/astrelle.zip", zipBytes(root / "src", entries));
    run(server.url("/astrelle.zip"));
    EXPECT_FALSE(recorder.offMainThread);
    // Unpacking progress climbs strictly, between its start and its end, and success comes last.
    const auto& e = recorder.events;
    auto start = std::find(e.begin(), e.end(), "status 0");
    auto end = std::find(e.begin(), e.end(), "status 1");
    ASSERT_TRUE(start != e.end() && end != e.end());
    EXPECT_EQ(std::count(start, end, std::string("unzipping")), 40);
    EXPECT_TRUE(std::is_sorted(recorder.unzipping.begin(), recorder.unzipping.end()));
    EXPECT_EQ(std::adjacent_find(recorder.unzipping.begin(), recorder.unzipping.end()),
              recorder.unzipping.end());
    EXPECT_EQ(e.back(), "success 7");
    EXPECT_EQ(recorder.unzipping.back(), 100);
}

TEST_F(DownloadManagerTest, NotFoundReplyIsStoredThenFailsToOpenAsArchive) {
    server.serve("/astrelle.zip", "Not Found", 404);
    run(server.url("/astrelle.zip"));
    EXPECT_EQ(recorder.outcome(), (std::vector<std::string>{"status 2", "error 3"}));
    EXPECT_EQ(readFile(writable / "astrelle.zip"), "Not Found");  // kept for the next attempt to overwrite
}

TEST_F(DownloadManagerTest, ReplyWithoutLengthReportsNoProgress) {
    settleLastPercentAtZero();
    server.serveWithoutLength("/astrelle.zip", zipBytes(root / "src", {{"a.txt", std::string(200000, 'a')}}));
    run(server.url("/astrelle.zip"));
    EXPECT_TRUE(recorder.progress.empty());
    EXPECT_EQ(recorder.outcome(), (std::vector<std::string>{"status 0", "status 1", "success 7"}));
}

TEST_F(DownloadManagerTest, StalledServerIsAbandonedAfterTheLowSpeedWindow) {
    server.serveStalled("/astrelle.zip");
    auto started = std::chrono::steady_clock::now();
    run(server.url("/astrelle.zip"));
    EXPECT_GE(std::chrono::steady_clock::now() - started, std::chrono::seconds(5));
    EXPECT_EQ(recorder.outcome(), (std::vector<std::string>{"error 1"}));
}

TEST_F(DownloadManagerTest, RefusedConnectionIsANetworkError) {
    run("http://127.0.0.1:1/astrelle.zip");
    EXPECT_EQ(recorder.outcome(), (std::vector<std::string>{"error 1"}));
}

TEST_F(DownloadManagerTest, PackageFileThatCannotBeCreatedIsReported) {
    manager->setStoragePath((root / "no" / "such" / "folder").string());
    EXPECT_EQ(manager->getStoragePath(), (root / "no/such/folder/").string());
    run(server.url("/astrelle.zip"));
    EXPECT_EQ(recorder.outcome(), (std::vector<std::string>{"error 0"}));
}

TEST_F(DownloadManagerTest, PlainFileIsKeptWithoutUnpacking) {
    server.serve("/data.bin", "plain bytes");
    run(server.url("/data.bin"), false);
    EXPECT_EQ(recorder.outcome(), (std::vector<std::string>{"success 7"}));
    EXPECT_EQ(readFile(writable / "astrelle.zip"), "plain bytes");
    EXPECT_EQ(engine::FileUtils::instance().getSearchPaths().size(), 1u);
}

TEST_F(DownloadManagerTest, EmptyArchiveStartsEndsAndSucceeds) {
    server.serve("/astrelle.zip", zipBytes(root / "src", {}));
    run(server.url("/astrelle.zip"));
    EXPECT_EQ(recorder.outcome(), (std::vector<std::string>{"status 0", "status 1", "success 7"}));
}

/// Archives that must stop unpacking, what they report, and what must not exist afterwards.
struct BadArchive {
    const char* title;
    std::vector<testzip::Entry> entries;
    std::vector<std::string> outcome;
    std::vector<std::string> mustNotExist;  // relative to the test's root folder
    std::vector<std::string> mustExist;     // files written before the failure stay
};

TEST_F(DownloadManagerTest, UnsafeAndBrokenEntriesStopUnpackingBeforeTheyAreWritten) {
    const std::string outside = (root / "outside").string();
    const std::vector<BadArchive> cases = {
        {"absolute name",
         {{"first.txt", "1"}, {"/etc/x", "evil"}},
         {"status 0", "status 3", "error 3"},
         {},
         {"data/first.txt"}},
        {"absolute name into a folder of ours",
         {{outside + "/x", "evil"}},
         {"status 0", "status 3", "error 3"},
         {"outside"},
         {}},
        {"parent components",
         {{"a/../../x", "evil"}},
         {"status 0", "status 3", "error 3"},
         {"x", "data/a"},
         {}},
        {"a bare parent", {{"..", "evil"}}, {"status 0", "status 3", "error 3"}, {}, {}},
        {"parent folder entry", {{"../up/", ""}}, {"status 0", "status 3", "error 3"}, {"up"}, {}},
        {"name too long to read whole",
         {{std::string(600, 'n'), "x"}},
         {"status 0", "status 6", "error 3"},
         {},
         {}},
    };
    int number = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.title);
        recorder = Recorder();
        const std::string path = "/bad" + std::to_string(++number) + ".zip";
        server.serve(path, zipBytes(root / "src", c.entries));
        run(server.url(path));
        EXPECT_EQ(recorder.outcome(), c.outcome);
        for (const auto& name : c.mustNotExist) EXPECT_FALSE(fs::exists(root / name)) << name;
        for (const auto& name : c.mustExist) EXPECT_TRUE(fs::exists(root / name)) << name;
        EXPECT_FALSE(fs::exists("/etc/x"));
        EXPECT_EQ(engine::FileUtils::instance().getSearchPaths().size(), 1u);
    }
}

TEST_F(DownloadManagerTest, DamagedEntryDataIsNotInstalledAsSuccess) {
    std::string bytes = zipBytes(root / "src", {{"a.txt", "the original contents"}}, 0);
    bytes[bytes.find("original")] = 'O';
    server.serve("/astrelle.zip", bytes);
    run(server.url("/astrelle.zip"));
    EXPECT_EQ(recorder.outcome(), (std::vector<std::string>{"status 0", "status 4", "error 3"}));
}

TEST_F(DownloadManagerTest, EqualPercentsInARowGiveOneReport) {
    settleLastPercentAtZero();
    for (double now : {10.0, 10.4, 10.9, 25.0, 25.0, 0.0, 0.0})
        QuibDownProcessManagerProgressFunc(manager.get(), 100, now, 0, 0);
    engine::Director::instance().stepFrame();
    EXPECT_EQ(recorder.progress, (std::vector<int>{10, 25, 0}));
    EXPECT_EQ(Manager::lastPercent(), 0);
    QuibDownProcessManagerProgressFunc(manager.get(), 0, 500, 0, 0);  // no total yet: 0, as before
    engine::Director::instance().stepFrame();
    EXPECT_EQ(recorder.progress.size(), 3u);
}

TEST_F(DownloadManagerTest, RunKeepsTheManagerAliveUntilItsFinalReportAndAnUnsetDelegateHearsNothing) {
    server.serveStalled("/astrelle.zip");
    manager->down("http://127.0.0.1:1/astrelle.zip", "astrelle.zip", 1, true);
    manager->setDelegate(nullptr);
    Manager* raw = manager.get();
    EXPECT_EQ(raw->referenceCount(), 2u);
    manager.reset();
    EXPECT_TRUE(
        stepUntil([&] { return engine::Director::instance().getMainThreadQueue().pendingCount() > 0; }));
    long before = engine::Ref::liveObjects();
    engine::Director::instance().stepFrame();
    EXPECT_EQ(engine::Ref::liveObjects(), before - 1);
    EXPECT_TRUE(recorder.events.empty());
}

TEST(DelegateProtocolImpl, ForwardsEachReportAndSkipsEmptyCallables) {
    std::vector<std::string> seen;
    auto* manager =
        QuibDownProcessManager::create([&](auto code) { seen.push_back("e" + std::to_string(code)); },
                                       [&](int p) { seen.push_back("p" + std::to_string(p)); }, nullptr,
                                       nullptr, [&](int p) { seen.push_back("u" + std::to_string(p)); });
    auto* d = manager->getDelegate();
    d->onError(Manager::ERR_NETWORK);
    d->onProgress(5);
    d->onSuccess(1);
    d->onUnzipStatus(Manager::UNZIP_END);
    d->onUnzippingProgress(9);
    EXPECT_EQ(seen, (std::vector<std::string>{"e1", "p5", "u9"}));
    std::unique_ptr<DelegateProtocolImpl> owned(
        manager->initDelegate(nullptr, nullptr, nullptr, nullptr, nullptr));
    owned->onSuccess(1);
    engine::AutoreleasePool::instance().drain();  // the manager deletes the delegate it owns
}

}  // namespace
