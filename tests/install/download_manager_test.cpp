// The download manager against a real HTTP server on loopback.
#include <algorithm>
#include <fstream>
#include <functional>
#include <optional>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "InstallFixture.h"
#include "TestZip.h"
#include "engine/core/RefPtr.h"
#include "install/PackageRecord.h"
#include "install/QuibDownProcessManager.h"
#include "install/WorkerRun.h"
#include "tests/support/PackageServer.h"

namespace {

using Manager = QuibDownProcessManager;

/// Records every report in arrival order, with the thread it arrived on.
struct Recorder : QuibDownProcessManagerDelegateProtocol {
    // Reports are kept as short strings: "error 1", "status 0" and "success 7" carry their number,
    // while progress reports are bare words, so tests can check order without knowing the
    // percents.
    std::vector<std::string> events;
    std::vector<int> progress, unzipping;
    // Set by an error or a success, the two reports that finish a run. A test that starts another
    // run needs a fresh recorder first, or waiting on this flag would end at once.
    bool ended = false;
    bool offMainThread = false;
    // Taken when the recorder is constructed, so a recorder has to be made on the thread that
    // steps the director.
    std::thread::id mainThread = std::this_thread::get_id();
    // Runs inside the success report itself, so a test can look at the disk and the search paths
    // as they stand at that moment, not some frames later.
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
    // The hook runs before `ended` is set, so what it captured is complete by the time the waiting
    // test goes on.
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

// Builds the archive as a real file in `dir`, reads it back into memory and deletes it, so the
// source folder holds no stray archive. Level 0 stores entries uncompressed, which leaves their
// text findable in the bytes.
std::string zipBytes(const fs::path& dir, const std::vector<testzip::Entry>& entries, int level = 6) {
    fs::path path = dir / "made.zip";
    fs::create_directories(dir);
    // EXPECT and not ASSERT, because a fatal assertion returns without a value and this function
    // has to return a string.
    EXPECT_TRUE(testzip::write(path.string(), entries, level));
    std::ifstream in(path, std::ios::binary);
    std::stringstream bytes;
    bytes << in.rdbuf();
    fs::remove(path);
    return bytes.str();
}

/// Every file and folder under `dir`, relative to it.
std::vector<std::string> leftIn(const fs::path& dir) {
    std::vector<std::string> names;
    // With an error code the iterator does not throw: a folder that is missing or unreadable gives
    // an empty list.
    std::error_code error;
    for (auto it = fs::recursive_directory_iterator(dir, error);
         !error && it != fs::recursive_directory_iterator(); it.increment(error))
        names.push_back(fs::relative(it->path(), dir).generic_string());
    // Directory iteration has no fixed order, so the names are sorted to compare against a literal
    // list.
    std::sort(names.begin(), names.end());
    return names;
}

// A file that cannot be opened reads as an empty string, so comparing with non-empty contents also
// proves that the file exists.
std::string readFile(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream bytes;
    bytes << in.rdbuf();
    return bytes.str();
}

// Gives each test a manager that reports to `recorder` and a loopback server. Tests set a
// manifest, serve bytes and call `run`, which steps the director until the final report has come.
class DownloadManagerTest : public InstallFixture {
  protected:
    void SetUp() override {
        InstallFixture::SetUp();
        // Adopting takes over the reference the new object starts with, so the fixture holds
        // exactly one. The tests that check reference counts depend on this.
        manager = engine::RefPtr<Manager>::adopt(new Manager());
        // The manager is given the address of the member, so assigning a fresh Recorder to it
        // clears the events and leaves the delegate valid.
        manager->setDelegate(&recorder);
    }
    void TearDown() override {
        // The manager goes before the base fixture takes down what it set up.
        manager.reset();
        InstallFixture::TearDown();
    }
    /// Serves an archive of `entries` at `path`, with its manifest given to the manager.
    void serveArchive(const std::string& path, const std::vector<testzip::Entry>& entries, int level = 6) {
        // The manifest is made from the very bytes that are served, so size, digest and entries
        // agree unless a test changes one of them afterwards.
        const std::string bytes = zipBytes(root / "src", entries, level);
        manager->setPackageManifest(testzip::manifestOf(bytes, entries));
        server.serve(path, bytes);
    }
    // Stores the download as "astrelle.zip" with tag 7, hence "success 7" in the expectations. The
    // assertion leaves this helper alone when it fails; the calling test goes on to its own
    // checks.
    void run(const std::string& url, bool zip = true) {
        manager->down(url, "astrelle.zip", 7, zip);
        ASSERT_TRUE(stepUntil([&] { return recorder.ended; }));
        engine::Director::instance().stepFrame();  // anything late would show up now
    }
    /// Brings the process-wide last percent to 0 without a download.
    void settleLastPercentAtZero() {
        // The last percent outlives a single manager and suppresses an equal report, so a value
        // left by an earlier test could change what the next one sees. A total of 0 counts as 0
        // percent; the frame delivers a report if one was made, and it is then thrown away.
        QuibDownProcessManagerProgressFunc(manager.get(), 0, 0, 0, 0);
        engine::Director::instance().stepFrame();
        recorder.events.clear();
        recorder.progress.clear();
    }

    PackageServer server;
    // Declared before the manager, so it is destroyed after it and the delegate pointer stays
    // valid for as long as the manager lives.
    Recorder recorder;
    engine::RefPtr<Manager> manager;
};

TEST_F(DownloadManagerTest, GoodPackageIsUnpackedWithItsFoldersThenTheArchiveGoesAndTheSearchPathComesFirst) {
    std::string big(300000, 'x');
    // 7919 is 15 modulo 26, so the letters run a, p, e, t and so on through the whole alphabet
    // before repeating. Lost or swapped pieces show up in the comparison, which a run of equal
    // letters would hide.
    for (size_t i = 0; i < big.size(); ++i) big[i] = char('a' + (i * 7919) % 26);
    // "Images/Scenes/p1/" has no entry of its own and must be created for its file, "Sound/" comes
    // as an entry before its file, and "empty/" exists through its entry alone.
    serveArchive("/astrelle.zip", {{"Images/Scenes/p1/a.png", "picture"},
                                   {"Sound/", ""},
                                   {"Sound/button.mp3", big},
                                   {"top.csb", "timeline"},
                                   {"empty/", ""}});
    const std::string shipped = (root / "shipped").string() + "/";
    std::vector<std::string> pathsAtSuccess;
    bool archiveGoneAtSuccess = false;
    // Both facts must hold already when success is reported, since the receiver may load the new
    // files straight away.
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
    // Five entries, folders included, make 20 percent apiece.
    EXPECT_EQ(recorder.unzipping, (std::vector<int>{20, 40, 60, 80, 100}));
    ASSERT_FALSE(recorder.progress.empty());
    EXPECT_EQ(recorder.progress.back(), 100);
    // The full listing also proves that the archive and the staging folder are gone and that the
    // installed record is the one extra file.
    EXPECT_EQ(leftIn(writable), (std::vector<std::string>{".astrelle-installed", "Images", "Images/Scenes",
                                                          "Images/Scenes/p1", "Images/Scenes/p1/a.png",
                                                          "Sound", "Sound/button.mp3", "empty", "top.csb"}));
    // The record names what is installed.
    auto record = readPackageRecord((writable / ".astrelle-installed").string());
    // Fatal, because the next line dereferences the record.
    ASSERT_TRUE(record);
    EXPECT_EQ(record->manifest, *manager->getPackageManifest());
}

TEST_F(DownloadManagerTest, ReportsArriveOnTheMainThreadInTheOrderTheyWereMade) {
    std::vector<testzip::Entry> entries;
    // Forty entries are 2.5 percent apiece, so neighbouring whole percents differ and no report is
    // dropped as a repeat.
    for (int i = 0; i < 40; ++i)
        entries.push_back({"d" + std::to_string(i % 3) + "/f" + std::to_string(i), "data"});
    const std::string bytes = zipBytes(root / "src", entries);
    manager->setPackageManifest(testzip::manifestOf(bytes, entries));
    server.serveWithoutLength("/astrelle.zip", bytes);
    run(server.url("/astrelle.zip"));
    EXPECT_FALSE(recorder.offMainThread);
    // Unpacking progress climbs strictly, between its start and its end, and success comes last.
    const auto& e = recorder.events;
    auto start = std::find(e.begin(), e.end(), "status 0");
    auto end = std::find(e.begin(), e.end(), "status 1");
    // Both ends must be found before they can bound the count below.
    ASSERT_TRUE(start != e.end() && end != e.end());
    EXPECT_EQ(std::count(start, end, std::string("unzipping")), 40);
    EXPECT_TRUE(std::is_sorted(recorder.unzipping.begin(), recorder.unzipping.end()));
    // Sorted with no equal neighbours means strictly climbing.
    EXPECT_EQ(std::adjacent_find(recorder.unzipping.begin(), recorder.unzipping.end()),
              recorder.unzipping.end());
    EXPECT_EQ(e.back(), "success 7");
    EXPECT_EQ(recorder.unzipping.back(), 100);
}

TEST_F(DownloadManagerTest, ErrorStatusesAreDownloadErrorsAndTheirBodyIsNeverStored) {
    // Supplies a valid manifest, so that the runs below fail because of the HTTP status and not
    // for want of a manifest.
    serveArchive("/good.zip", {{"a.txt", "a"}});
    for (int status : {404, 403, 500, 503}) {
        SCOPED_TRACE(status);
        // Clears the previous round's events and its `ended` flag; with the old flag, `run` would
        // not wait for this download.
        recorder = Recorder();
        const std::string path = "/status" + std::to_string(status);
        server.serve(path, "<html>an error page</html>", status, "text/html");
        run(server.url(path));
        EXPECT_EQ(recorder.outcome(), (std::vector<std::string>{"error 1"}));
        EXPECT_TRUE(leftIn(writable).empty());
    }
}

TEST_F(DownloadManagerTest, ReplyWithoutLengthReportsNoProgress) {
    // Without a length the percent is 0. Starting from a last percent of 0 makes that a repeat, so
    // no report is expected; after a last percent of 100 a single 0 would come through.
    settleLastPercentAtZero();
    const std::vector<testzip::Entry> entries = {{"a.txt", std::string(200000, 'a')}};
    const std::string bytes = zipBytes(root / "src", entries);
    manager->setPackageManifest(testzip::manifestOf(bytes, entries));
    server.serveWithoutLength("/astrelle.zip", bytes);
    run(server.url("/astrelle.zip"));
    EXPECT_TRUE(recorder.progress.empty());
    EXPECT_EQ(recorder.outcome(), (std::vector<std::string>{"status 0", "status 1", "success 7"}));
}

TEST_F(DownloadManagerTest, TransfersThatCannotFinishAreNetworkErrorsAndLeaveNothing) {
    serveArchive("/good.zip", {{"a.txt", std::string(50000, 'a')}});
    server.serveStalled("/stalled.zip");
    UnansweredPort unanswered;
    // The low speed time ends the transfer that stalls, and the connection timeout ends the
    // attempt on the port that does not answer. One second keeps both cases short.
    manager->setLowSpeedTime(1);
    manager->setConnectionTimeout(1);
    for (const std::string& url : {server.url("/stalled.zip"), unanswered.url("/astrelle.zip"),
                                   std::string("http://127.0.0.1:1/astrelle.zip")}) {
        SCOPED_TRACE(url);
        recorder = Recorder();
        run(url);
        EXPECT_EQ(recorder.outcome(), (std::vector<std::string>{"error 1"}));
        EXPECT_TRUE(leftIn(writable).empty());
    }
}

TEST_F(DownloadManagerTest, PackageFileThatCannotBeCreatedIsReported) {
    serveArchive("/astrelle.zip", {{"a.txt", "a"}});
    // The parent folders do not exist either, so opening the package file fails. The getter shows
    // that a trailing slash is added to the path.
    manager->setStoragePath((root / "no" / "such" / "folder").string());
    EXPECT_EQ(manager->getStoragePath(), (root / "no/such/folder/").string());
    run(server.url("/astrelle.zip"));
    EXPECT_EQ(recorder.outcome(), (std::vector<std::string>{"error 0"}));
}

TEST_F(DownloadManagerTest, PlainFileIsKeptWithoutUnpacking) {
    server.serve("/data.bin", "plain bytes");
    // The manifest is required for a plain file too; it describes the bytes and lists no entries.
    manager->setPackageManifest(testzip::manifestOf("plain bytes", {}));
    run(server.url("/data.bin"), false);
    // No status reports appear because unpacking is skipped, and the file keeps the name given to
    // `down`, not the one in the address.
    EXPECT_EQ(recorder.outcome(), (std::vector<std::string>{"success 7"}));
    EXPECT_EQ(readFile(writable / "astrelle.zip"), "plain bytes");
    EXPECT_EQ(engine::FileUtils::instance().getSearchPaths().size(), 1u);
}

TEST_F(DownloadManagerTest, EmptyArchiveOfAnEmptyManifestStartsEndsAndSucceeds) {
    // With no entries there is no percent to compute, yet the start and end statuses must still
    // frame the run.
    serveArchive("/astrelle.zip", {});
    run(server.url("/astrelle.zip"));
    EXPECT_EQ(recorder.outcome(), (std::vector<std::string>{"status 0", "status 1", "success 7"}));
}

/// Archives whose entries must stop unpacking, what they report, and what must not exist
/// afterwards (relative to the test's root folder). The manifest lists the archive's entries as
/// they are, unless the case changes it.
struct BadArchive {
    const char* title;
    std::vector<testzip::Entry> entries;
    std::vector<std::string> outcome;
    std::vector<std::string> mustNotExist = {};
    // Null leaves the manifest as made from the archive.
    std::function<void(PackageManifest&)> changeManifest = nullptr;
};

TEST_F(DownloadManagerTest, RefusedEntriesStopUnpackingAndNothingOfThePackageStays) {
    // An absolute path under the test's root, which the test may write to. If absolute names were
    // honoured the file would really appear there, and the check for "outside" would catch it.
    const std::string outside = (root / "outside").string();
    const std::vector<std::string> refusedName = {"status 0", "status 3", "error 3"};
    // The names in `mustNotExist` are where a careless join would land. From the data folder,
    // "a/../../x" enters "a", comes back, then climbs once more, giving "x" beside the data
    // folder. Cases with a harmless first.txt put it before the refused entry, so something is
    // already unpacked when the run stops.
    const std::vector<BadArchive> cases = {
        {"absolute name", {{"first.txt", "1"}, {"/etc/x", "evil"}}, refusedName},
        {"absolute name into a folder of ours", {{outside + "/x", "evil"}}, refusedName, {"outside"}},
        {"parent components", {{"a/../../x", "evil"}}, refusedName, {"x"}},
        {"a bare parent", {{"..", "evil"}}, refusedName},
        {"parent folder entry", {{"../up/", ""}}, refusedName, {"up"}},
        {"the settings file by another spelling", {{"./settings.xml", "<settings/>"}}, refusedName},
        {"an empty component", {{"Images//a.png", "png"}}, refusedName},
        {"the settings file", {{"first.txt", "1"}, {"settings.xml", "<settings/>"}}, refusedName},
        {"a folder in place of the settings' temporary file", {{"settings.xml.tmp/x", "x"}}, refusedName},
        {"the settings' corrupt copy", {{"settings.xml.corrupt", "x"}}, refusedName},
        {"the staging folder", {{".astrelle-staging/x", "x"}}, refusedName},
        {"the archive itself", {{"astrelle.zip", "x"}}, refusedName},
        {"name too long to read whole", {{std::string(600, 'n'), "x"}}, {"status 0", "status 6", "error 3"}},
        {"an entry the manifest does not list",
         {{"first.txt", "1"}, {"extra.txt", "2"}},
         refusedName,
         {},
         [](PackageManifest& m) {
             // The entry's contents are "2", one byte, so the total drops by one to stay in step
             // with the list. The unlisted name is then the sole reason to refuse.
             m.entries.erase("extra.txt");
             m.unpackedSize -= 1;
         }},
        {"a size other than the manifest's",
         {{"first.txt", "1"}, {"second.txt", "22"}},
         {"status 0", "status 6", "error 3"},
         {},
         [](PackageManifest& m) { m.entries["second.txt"] = 3; }},
        {"a repeated entry", {{"first.txt", "1"}, {"first.txt", "1"}}, refusedName},
    };
    int number = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.title);
        recorder = Recorder();
        // A separate address per case, /bad1.zip, /bad2.zip and so on, keeps one case from being
        // served another's bytes.
        const std::string path = "/bad" + std::to_string(++number) + ".zip";
        const std::string bytes = zipBytes(root / "src", c.entries);
        PackageManifest manifest = testzip::manifestOf(bytes, c.entries);
        // Calling an empty std::function throws, so cases without a change skip this.
        if (c.changeManifest) c.changeManifest(manifest);
        manager->setPackageManifest(manifest);
        server.serve(path, bytes);
        run(server.url(path));
        EXPECT_EQ(recorder.outcome(), c.outcome);
        for (const auto& name : c.mustNotExist) EXPECT_FALSE(fs::exists(root / name)) << name;
        // Covers first.txt, which came before the refused entry, as well as the archive and the
        // staging folder.
        EXPECT_TRUE(leftIn(writable).empty());
        EXPECT_FALSE(fs::exists("/etc/x"));
        // Just the shipped path: a failed package must not put its folder in front of it.
        EXPECT_EQ(engine::FileUtils::instance().getSearchPaths().size(), 1u);
    }
}

TEST_F(DownloadManagerTest, DamagedEntryDataIsNotInstalledAsSuccess) {
    const std::vector<testzip::Entry> entries = {{"a.txt", "the original contents"}};
    // Level 0 stores the text as it is, so the search below finds it in the archive.
    std::string bytes = zipBytes(root / "src", entries, 0);
    // Changes one byte in place, "original" to "Original". Lengths and offsets stay right and the
    // entry's checksum no longer matches.
    bytes[bytes.find("original")] = 'O';
    // Made from the damaged bytes, so the check of the whole package passes and the fault is met
    // while unpacking, as status 4.
    manager->setPackageManifest(testzip::manifestOf(bytes, entries));
    server.serve("/astrelle.zip", bytes);
    run(server.url("/astrelle.zip"));
    EXPECT_EQ(recorder.outcome(), (std::vector<std::string>{"status 0", "status 4", "error 3"}));
    EXPECT_TRUE(leftIn(writable).empty());
}

TEST_F(DownloadManagerTest, RunsWithoutAManifestOrAnAcceptedAddressAreRefusedBeforeAnyRequest) {
    server.serve("/astrelle.zip", "bytes");
    // No manifest has been set yet, which gives error 0; the refused addresses below give error 1.
    run(server.url("/astrelle.zip"));
    EXPECT_EQ(recorder.outcome(), (std::vector<std::string>{"error 0"}));
    manager->setPackageManifest(testzip::manifestOf("bytes", {}));
    for (const char* address : {"ftp://127.0.0.1/astrelle.zip", "gopher://x/astrelle.zip",
                                "mailto:someone@example.com", "http:astrelle.zip", ""}) {
        SCOPED_TRACE(address);
        recorder = Recorder();
        run(address, false);
        EXPECT_EQ(recorder.outcome(), (std::vector<std::string>{"error 1"}));
    }
    // The file was there to be fetched, so a count of 0 shows that the refusals came before any
    // connection was made.
    EXPECT_EQ(server.requests("/astrelle.zip"), 0);
    EXPECT_TRUE(leftIn(writable).empty());
}

TEST_F(DownloadManagerTest, LocalFileGivenByPathOrFileUrlInstalls) {
    const std::vector<testzip::Entry> entries = {{"Sound/", ""}, {"Sound/button.mp3", "mp3"}};
    // Space, ampersand and percent sign have a meaning or need escaping in a URL. A plain path
    // must be taken literally.
    const fs::path folder = root / "a folder with spaces & 100%";
    fs::create_directories(folder);
    const std::string bytes = zipBytes(root / "src", entries);
    std::ofstream(folder / "astrelle.zip", std::ios::binary) << bytes;
    manager->setPackageManifest(testzip::manifestOf(bytes, entries));
    // Relative to the current directory of the test process.
    const fs::path relative = fs::relative(folder / "astrelle.zip");
    for (const std::string& address :
         {(folder / "astrelle.zip").string(), relative.string(), "file://" + (root / "src2.zip").string()}) {
        SCOPED_TRACE(address);
        fs::copy_file(folder / "astrelle.zip", root / "src2.zip", fs::copy_options::overwrite_existing);
        // Removes what the last round installed, so the file read below must come from this round.
        fs::remove_all(writable / "Sound");
        recorder = Recorder();
        run(address);
        EXPECT_EQ(recorder.outcome(), (std::vector<std::string>{"status 0", "status 1", "success 7"}));
        EXPECT_EQ(readFile(writable / "Sound/button.mp3"), "mp3");
    }
}

/// A manager that measures the free space as the test says.
struct ManagerWithFreeSpace : Manager {
    std::optional<uint64_t> free;
    // Stands in for the real measurement, so the limit can be tested to the byte without filling a
    // disk.
    std::optional<uint64_t> freeBytes(const std::string&) const override { return free; }
};

TEST_F(DownloadManagerTest, LessFreeSpaceThanThePackageNeedsFailsBeforeAnyRequest) {
    // Kept under its own type because `free` is not a member of the base manager; `manager` then
    // shares the same object for the fixture's helpers.
    auto measured = engine::RefPtr<ManagerWithFreeSpace>::adopt(new ManagerWithFreeSpace());
    // The delegate set in SetUp belongs to the manager being replaced, so this one needs its own.
    measured->setDelegate(&recorder);
    manager = measured;
    serveArchive("/astrelle.zip", {{"a.txt", std::string(1000, 'a')}});
    // The archive and its unpacked entries are on the disk together.
    const uint64_t needed = manager->getPackageManifest()->packageSize + 1000;
    // One byte short is refused, and exactly enough is accepted further down, which pins the
    // comparison at the boundary.
    measured->free = needed - 1;
    run(server.url("/astrelle.zip"));
    EXPECT_EQ(recorder.outcome(), (std::vector<std::string>{"error 0"}));
    EXPECT_EQ(server.requests("/astrelle.zip"), 0);
    measured->free = needed;
    recorder = Recorder();
    run(server.url("/astrelle.zip"));
    EXPECT_EQ(recorder.outcome(), (std::vector<std::string>{"status 0", "status 1", "success 7"}));
}

TEST_F(DownloadManagerTest, ShutdownStopsARunningTransferAndNothingReachesTheMainThreadAfterIt) {
    server.serveStalled("/astrelle.zip");
    manager->setPackageManifest(testzip::manifestOf(std::string(100000, 'x'), {}));
    manager->down(server.url("/astrelle.zip"), "astrelle.zip", 7, true);
    // Waits for the request to arrive, so that the stop falls in the middle of a transfer and not
    // before it has begun.
    ASSERT_TRUE(stepUntil([&] { return server.requests("/astrelle.zip") == 1; }));
    EXPECT_EQ(manager->referenceCount(), 2u);  // the run holds it
    EXPECT_TRUE(Manager::stopRuns());
    EXPECT_EQ(WorkerRun::activeRuns(), 0u);
    // Stopping must also give back the run's reference, or the manager would outlive the fixture.
    EXPECT_EQ(manager->referenceCount(), 1u);
    // A report still queued for the main thread would be delivered in these frames.
    for (int i = 0; i < 10; ++i) engine::Director::instance().stepFrame();
    EXPECT_TRUE(recorder.events.empty());
    EXPECT_TRUE(leftIn(writable).empty());
}

TEST_F(DownloadManagerTest, EqualPercentsInARowGiveOneReport) {
    settleLastPercentAtZero();
    // Of 100 these are 10, 10, 10, 25, 25, 0 and 0 percent after dropping the fraction. Repeats
    // are skipped, but the fall from 25 to 0 is a change and is reported, which gives 10, 25, 0.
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
    manager->setPackageManifest(testzip::manifestOf("bytes", {}));
    manager->down("http://127.0.0.1:1/astrelle.zip", "astrelle.zip", 1, true);
    // No frame has been stepped since the start, so no report can have been delivered yet. The
    // final one must cope with finding no delegate.
    manager->setDelegate(nullptr);
    // Valid past this point only while somebody holds a reference, so it is used before the
    // fixture lets go of its own.
    Manager* raw = manager.get();
    EXPECT_EQ(raw->referenceCount(), 2u);
    manager.reset();
    // The run still holds the manager; it lets go once its final report has been handed over,
    // which may come after the run's log lines on a slow machine.
    const long alive = engine::Ref::liveObjects();
    EXPECT_TRUE(stepUntil([&] { return engine::Ref::liveObjects() < alive; }));
    EXPECT_EQ(engine::Ref::liveObjects(), alive - 1);
    EXPECT_EQ(WorkerRun::activeRuns(), 0u);
    EXPECT_TRUE(recorder.events.empty());
}

TEST(DelegateProtocolImpl, ForwardsEachReportAndSkipsEmptyCallables) {
    std::vector<std::string> seen;
    // The success and unzip status callables are left null, so those two reports must be skipped,
    // and three strings are expected from five calls.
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
    // The delegate made here belongs to the caller, hence the unique_ptr. With five null
    // callables, a report must do nothing instead of throwing.
    std::unique_ptr<DelegateProtocolImpl> owned(
        manager->initDelegate(nullptr, nullptr, nullptr, nullptr, nullptr));
    owned->onSuccess(1);
    engine::AutoreleasePool::instance().drain();  // the manager deletes the delegate it owns
}

}  // namespace
