// Delivering the package to many readers, on loopback servers that serve it as a CDN or a mirror
// does (servePackage): a cut transfer continues with a range request and sends only the rest,
// unless the server takes no ranges or its package changed; a dead address falls to the next one;
// an older installed edition is replaced by a background download that is staged and switched in
// at the next launch, and a server that still has the installed package answers 304.
#include "InstallationFixture.h"
#include "install/PackageRecord.h"
#include "install/PackageUnpacker.h"
#include "install/PackageUpdate.h"
#include "install/StagedUpdate.h"
#include "install/WorkerRun.h"

namespace {

constexpr const char* kPath = "/astrelle.zip";
constexpr const char* kDeadAddress = "http://127.0.0.1:1/astrelle.zip";  // nothing listens there

class DeliveryTest : public InstallationTest {
  protected:
    void SetUp() override {
        InstallationTest::SetUp();
        shipManifest(good.manifest);
    }
    PackageReplies repliesOf(const Package& p) const {
        PackageReplies replies;
        replies.body = std::make_shared<const std::string>(p.bytes);
        return replies;
    }
    fs::path partialDownload() const { return writable / ".astrelle-staging/astrelle.zip"; }
    std::optional<PackageRecord> record() const {
        return readPackageRecord((writable / ".astrelle-installed").string());
    }
    /// A first launch whose download starts; steps until its first attempt has failed.
    void launchUntilTheFirstFailure(const std::string& address) {
        AddressSettings::instance().packageUrl = address;
        launch();
        ASSERT_TRUE(stepUntil([&] { return downloadLayer() && downloadLayer()->retryCount() == 1; }));
    }
    void stepUntilTheEnd() {
        ASSERT_TRUE(stepUntil([&] { return nextSceneRuns() || finalBoxShown(); }));
        frames(2);
    }
};

/// How a server answers the attempt after a transfer cut at half the package.
struct Resumption {
    const char* title;
    std::function<void(PackageReplies&)> server;       // before the first request
    std::function<void(PackageReplies&)> afterTheCut;  // before the second
    bool partialKept;                                  // the server said it takes ranges and gave a validator
    bool resumes;
};

TEST_F(DeliveryTest, ACutTransferContinuesWithOnlyTheRestUnlessTheServerTakesNoRangesOrItsPackageChanged) {
    const auto none = [](PackageReplies&) {};
    const std::vector<Resumption> cases = {
        {"ranges and an ETag", none, none, true, true},
        {"ranges and only a Last-Modified date", [](PackageReplies& r) { r.etag = ""; }, none, true, true},
        {"no range support", [](PackageReplies& r) { r.ranges = false; }, none, false, false},
        {"an ETag that changed", none, [](PackageReplies& r) { r.etag = "\"edition-1-rebuilt\""; }, true,
         false},
        {"a Last-Modified date that changed, without an ETag", [](PackageReplies& r) { r.etag = ""; },
         [](PackageReplies& r) { r.lastModified = "Tue, 02 Jan 2024 00:00:00 GMT"; }, true, false},
        {"only a weak ETag",
         [](PackageReplies& r) {
             r.etag = "W/\"edition-1\"";
             r.lastModified = "";
         },
         none, false, false},
    };
    const size_t size = good.bytes.size(), half = size / 2;
    for (const Resumption& c : cases) {
        SCOPED_TRACE(c.title);
        PackageServer server;
        PackageReplies replies = repliesOf(good);
        replies.cuts = {half};
        c.server(replies);
        server.servePackage(kPath, replies);
        launchUntilTheFirstFailure(server.url(kPath));
        // Between the attempts the part that arrived waits in the staging folder, if it can go on.
        EXPECT_EQ(fs::exists(partialDownload()), c.partialKept);
        if (c.partialKept) {
            EXPECT_EQ(fs::file_size(partialDownload()), half);
        }
        server.replies(c.afterTheCut);
        stepUntilTheEnd();

        expectInstalled();
        EXPECT_EQ(server.requests(kPath), 2);
        EXPECT_EQ(server.bytesSent(kPath), c.resumes ? size : half + size);
        ASSERT_TRUE(record());
        EXPECT_EQ(record()->manifest, good.manifest);  // the digest of every byte, old and new, held
        for (const auto& entry : fs::directory_iterator(writable)) fs::remove_all(entry.path());
    }
}

TEST_F(DeliveryTest, AnInstallationThatFailsAfterACutLeavesNothingOfItsPartialDownload) {
    PackageServer server;
    PackageReplies replies = repliesOf(good);
    replies.cuts = {good.bytes.size() / 2};
    server.servePackage(kPath, replies);
    launchUntilTheFirstFailure(server.url(kPath));
    EXPECT_TRUE(fs::exists(partialDownload()));
    server.replies(
        [](PackageReplies& r) { r.body = std::make_shared<const std::string>("not the package"); });
    stepUntilTheEnd();
    expectFailed(4);
    EXPECT_EQ(server.requests(kPath), 4);
}

TEST_F(DeliveryTest, ADeadAddressFallsToTheNextAtOnceAndTheRetriesCountWholeRounds) {
    // A dead first mirror: the second installs, with no pause and no failed round. The frames
    // without a download under way are the logo's, the fades' and a pause's (300).
    AddressSettings::instance().packageUrl = kDeadAddress;
    AddressSettings::instance().packageMirrorUrls = {goodServer.url(kPath)};
    launch();
    int framesBetweenRuns = 0;
    ASSERT_TRUE(stepUntil([&] {
        framesBetweenRuns += WorkerRun::activeRuns() == 0 ? 1 : 0;
        return nextSceneRuns() || finalBoxShown();
    }));
    frames(2);
    expectInstalled();
    EXPECT_EQ(goodServer.requests(kPath), 1);
    EXPECT_LT(framesBetweenRuns, 300);
    for (const auto& entry : fs::directory_iterator(writable)) fs::remove_all(entry.path());

    // Cut at the first address, continued at the second, which serves the same package.
    PackageServer edge1, edge2;
    PackageReplies replies = repliesOf(good);
    edge2.servePackage(kPath, replies);
    replies.cuts = {good.bytes.size() / 2};
    edge1.servePackage(kPath, replies);
    AddressSettings::instance().packageMirrorUrls = {edge2.url(kPath)};
    install(edge1.url(kPath));
    expectInstalled();
    EXPECT_EQ(edge1.bytesSent(kPath) + edge2.bytesSent(kPath), good.bytes.size());
    EXPECT_EQ(edge2.bytesSent(kPath), good.bytes.size() - good.bytes.size() / 2);
    for (const auto& entry : fs::directory_iterator(writable)) fs::remove_all(entry.path());

    // Every address fails: four rounds over the whole list, then the final box.
    PackageServer broken;
    broken.serve(kPath, "Not Found", 404, "text/plain");
    AddressSettings::instance().packageMirrorUrls = {broken.url(kPath)};
    install(kDeadAddress);
    expectFailed(4);
    EXPECT_EQ(broken.requests(kPath), 4);
}

class UpdateTest : public DeliveryTest {
  protected:
    void SetUp() override {
        DeliveryTest::SetUp();
        std::string sound = good.entries[2].data;
        sound[0] = static_cast<char>(sound[0] + 1);
        // Edition 2: a picture changed, the sound changed, the timeline gone, a new folder.
        edition2 = package({{"Images/", ""},
                            {"Images/CoverImages/home_index.png", "a picture, redrawn"},
                            {"Sound/button.mp3", sound},
                            {"Stars/", ""},
                            {"Stars/vega.png", "a star"}},
                           0);
        edition2.manifest.edition = 2;
        good.manifest.edition = 1;
        shipManifest(good.manifest);
        PackageReplies replies = repliesOf(good);
        server.servePackage(kPath, replies);
        install(server.url(kPath));
        expectInstalled();
        ASSERT_EQ(record()->validator, "\"edition-1\"");
    }
    /// A launch of the app of `manifest`; steps until the next scene runs and a background update
    /// started by it has ended.
    void launchTheApp(const PackageManifest& manifest) {
        shipManifest(manifest);
        launch();
        ASSERT_TRUE(stepUntil([&] {
            return nextSceneRuns() && (!PackageUpdate::current() ||
                                       PackageUpdate::current()->state() != PackageUpdate::State::Running);
        }));
        frames(2);
    }
    void serveEdition2() {
        server.replies([&](PackageReplies& r) {
            r.body = std::make_shared<const std::string>(edition2.bytes);
            r.etag = "\"edition-2\"";
        });
    }
    void expectEdition1InPlace() {
        EXPECT_EQ(readFile(writable / "Images/CoverImages/home_index.png"), "a picture");
        EXPECT_EQ(readFile(writable / "top.csb"), "a timeline");
        EXPECT_EQ(record()->manifest, good.manifest);
    }
    bool anyBoxShown() const {
        return findNode<VeskMessageBox>(engine::Director::instance().getRunningScene());
    }

    Package edition2;
    PackageServer server;
};

TEST_F(UpdateTest, AnOlderInstalledEditionIsStagedInTheBackgroundAndSwitchedInAtTheNextLaunch) {
    serveEdition2();
    server.replies([&](PackageReplies& r) { r.cuts = {edition2.bytes.size() / 2}; });
    const size_t sentBefore = server.bytesSent(kPath);
    launchTheApp(edition2.manifest);
    ASSERT_NE(PackageUpdate::current(), nullptr);
    EXPECT_EQ(PackageUpdate::current()->state(), PackageUpdate::State::Staged);
    // The reader went on with edition 1 meanwhile, and still has it.
    expectEdition1InPlace();
    EXPECT_FALSE(anyBoxShown());
    EXPECT_TRUE(fs::exists(writable / ".astrelle-staging/ready"));
    // Cut once, continued: the whole of edition 2 was sent once.
    EXPECT_EQ(server.bytesSent(kPath) - sentBefore, edition2.bytes.size());
    EXPECT_EQ(server.requests(kPath), 3);

    launchTheApp(edition2.manifest);
    EXPECT_EQ(PackageUpdate::current(), nullptr);  // nothing left to update
    EXPECT_EQ(server.requests(kPath), 3);
    EXPECT_EQ(leftIn(writable),
              (std::vector<std::string>{".astrelle-installed", "Images", "Images/CoverImages",
                                        "Images/CoverImages/home_index.png", "Sound", "Sound/button.mp3",
                                        "Stars", "Stars/vega.png", "settings.xml"}));
    for (const auto& entry : edition2.entries) {
        if (entry.name.back() != '/') {
            EXPECT_TRUE(readFile(writable / entry.name) == entry.data) << entry.name;
        }
    }
    ASSERT_TRUE(record());
    EXPECT_EQ(record()->manifest, edition2.manifest);
    EXPECT_EQ(record()->validator, "\"edition-2\"");
    EXPECT_TRUE(storedOnDisk("isDownloadedRes"));
}

TEST_F(UpdateTest, TheSameEditionIsNotFetchedAgain) {
    // The app needs edition 1, which is installed: no request at all.
    const int requests = server.requests(kPath);
    launchTheApp(good.manifest);
    EXPECT_EQ(PackageUpdate::current(), nullptr);
    EXPECT_EQ(server.requests(kPath), requests);

    // The app needs edition 2, but the server still has the installed edition 1: a 304, no body.
    const size_t sent = server.bytesSent(kPath);
    launchTheApp(edition2.manifest);
    ASSERT_NE(PackageUpdate::current(), nullptr);
    EXPECT_EQ(PackageUpdate::current()->state(), PackageUpdate::State::NotModified);
    EXPECT_EQ(server.requests(kPath), requests + 1);
    EXPECT_EQ(server.bytesSent(kPath), sent);
    EXPECT_FALSE(fs::exists(writable / ".astrelle-staging"));
    expectEdition1InPlace();
    EXPECT_FALSE(anyBoxShown());
}

TEST_F(UpdateTest, AFailedBackgroundUpdateNeverDisturbsTheReader) {
    struct Case {
        const char* title;
        std::function<void()> breakIt;
        bool updateStarts;
    };
    const Case cases[] = {
        {"the server answers 404", [&] { server.replies([](PackageReplies& r) { r.missing = true; }); },
         true},
        {"another package than the app's edition",
         [&] {
             server.replies([](PackageReplies& r) {
                 r.missing = false;
                 r.etag = "\"another\"";
             });
         },
         true},
        {"no network", [&] { host->connected = false; }, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.title);
        c.breakIt();
        launchTheApp(edition2.manifest);
        ASSERT_EQ(PackageUpdate::current() != nullptr, c.updateStarts);
        if (c.updateStarts) {
            EXPECT_EQ(PackageUpdate::current()->state(), PackageUpdate::State::GaveUp);
        }
        EXPECT_TRUE(nextSceneRuns());
        EXPECT_FALSE(anyBoxShown());
        expectEdition1InPlace();
        EXPECT_FALSE(fs::exists(writable / ".astrelle-staging"));
        EXPECT_TRUE(storedOnDisk("isDownloadedRes"));
    }
}

}  // namespace
