// The loading scene and the download layer on simulated time, with a stand-in download manager
// whose reports the test makes (and one installation over a real loopback server).
#include "SceneFixture.h"
#include "TestZip.h"
#include "engine/core/Transition.h"
#include "engine/render/Label.h"
#include "tests/support/PackageServer.h"

namespace {

// The two waits add up to 0.55 s, which is 33 frames at 60 frames a second, so 40 leaves a few to
// spare. Tests check the box or the download layer after this many frames and would find neither
// much earlier.
constexpr int kLogoFrames = 40;  // fade-in 0.25 s and delay 0.3 s have passed
using ErrorCode = QuibDownProcessManager::ErrorCode;

// The tests play the part of the network: startDownload() launches and lets the layer ask for a
// run, reports() hands progress, errors and unzip states straight to the layer's delegate, and
// frames() moves the simulated clock. RecordingManager::runs notes each requested run, so an
// attempt is seen as growth of that list.
class LoadSceneTest : public SceneFixture {
  protected:
    /// A first launch in the given device language with the network on; the download has started.
    void startDownload(const char* language = "en") {
        // The language has to be set before the launch, because the first launch stores it and
        // later ones read the stored value.
        host->language = language;
        launch();
        frames(kLogoFrames);
        ASSERT_NE(downloadLayer(), nullptr);
        // Exactly one run may be on the list here, so a test that calls this helper in a loop
        // clears RecordingManager::runs before each call.
        ASSERT_EQ(RecordingManager::runs.size(), 1u);
    }
    // The delegate is looked up afresh on each call, so it belongs to the layer of the current
    // launch. A download layer must exist by then.
    QuibDownProcessManagerDelegateProtocol& reports() {
        return *downloadLayer()->getManager()->getDelegate();
    }
    std::string status() { return downloadLayer()->statusLabel->getString(); }
    VeskMessageBox* boxOf(engine::Node* node) { return findNode<VeskMessageBox>(node); }
    /// Steps until the next run is asked for; the frames that took.
    int framesUntilNextRun() {
        // Counting from the present size lets the list hold earlier runs. A run asked for in the
        // very first frame gives 1. The limit of 2000 frames is more than six times the 300-frame
        // retry wait, so -1 means that no retry is coming.
        size_t before = RecordingManager::runs.size();
        for (int n = 1; n <= 2000; ++n) {
            frames(1);
            if (RecordingManager::runs.size() > before) return n;
        }
        return -1;
    }
};

TEST_F(LoadSceneTest, NoNetworkShowsTheBoxInTheBooksLanguageAndNeverRecordsTheInstallation) {
    struct Case {
        const char* deviceLanguage;
        const char* text;
    };
    // The language name is matched exactly: "en" gives English, while "EN" falls back to Korean
    // just as the unsupported "fr" does.
    const Case cases[] = {
        {"en", "Do not have a network connection"},   {"ko", "네트워크 연결이 \n안됩니다"},
        {"日本語", "ネットワーク接続が\nありません"}, {"fr", "네트워크 연결이 \n안됩니다"},
        {"EN", "네트워크 연결이 \n안됩니다"},         {"", "네트워크 연결이 \n안됩니다"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.deviceLanguage);
        // Without the settings file each round is a first launch again. Were it kept, the language
        // stored in the first round would decide the text of all the later ones.
        fs::remove(writable / engine::SettingsStore::kFileName);
        host->language = c.deviceLanguage;
        host->connected = false;
        launch();
        frames(kLogoFrames);
        VeskMessageBox* box = boxOf(loadScene());
        ASSERT_NE(box, nullptr);
        EXPECT_EQ(box->msgLabel->getString(), c.text);
        EXPECT_EQ(loadScene()->downloadLayer, nullptr);
        EXPECT_EQ(RecordingManager::made, 0);
        // Ten seconds pass, twice the wait between download retries, so a repeated check of the
        // network or a second box would show up here.
        frames(600);
        EXPECT_EQ(countNodes<VeskMessageBox>(loadScene()), 1);
        // The key is already in the store after a launch that installed nothing, while
        // storedOnDisk() still answers false. Finding the key is therefore no sign of an
        // installation; its value has to be read.
        EXPECT_TRUE(engine::SettingsStore(storage()).hasKey("isDownloadedRes"));
        EXPECT_FALSE(storedOnDisk("isDownloadedRes"));
        EXPECT_FALSE(engine::Director::instance().isEndRequested());
    }
}

TEST_F(LoadSceneTest, DownloadStartsWithThePackageAddressAndTheBookValues) {
    AddressSettings::instance().packageUrl = "http://127.0.0.1:9/astrelle.zip";
    startDownload();
    const auto& run = RecordingManager::runs[0];
    EXPECT_EQ(run.url, "http://127.0.0.1:9/astrelle.zip");
    EXPECT_EQ(run.fileName, "astrelle.zip");
    EXPECT_EQ(run.tag, 1);
    EXPECT_TRUE(run.isZip);
    DownloadLayer* layer = downloadLayer();
    EXPECT_EQ(layer->background->getParent(), layer);
    EXPECT_EQ(layer->background->getLocalZOrder(), 1);
    ASSERT_NE(layer->progressBar, nullptr);
    EXPECT_EQ(layer->progressBar->getLocalZOrder(), 2);
    // The bar starts at 1, not 0, and goes back to the same 1 after a failure.
    EXPECT_EQ(layer->progressBar->getPercentage(), 1);
    EXPECT_EQ(layer->progressBar->getPosition().x, 161);
    EXPECT_EQ(layer->progressBar->getPosition().y, 444);
    EXPECT_EQ(layer->statusLabel->getLocalZOrder(), 3);
    EXPECT_EQ(layer->statusLabel->getPosition().x, 512);
    EXPECT_EQ(boxOf(layer), nullptr);  // 1000 MB free
}

TEST_F(LoadSceneTest, StorageBelowTheNeedShowsTheBoxInFrontAndTheDownloadGoesOn) {
    struct Case {
        const char* language;
        int64_t freeMB;
        const char* text;  // null: no box
    };
    // The need is 100 MB and the comparison is strict: 99 brings the box, exactly 100 does not. A
    // negative figure such as -5 counts as too little space.
    const Case cases[] = {
        {"en", 99, "Insufficient Storage Available: 100MB"},
        {"en", 100, nullptr},
        {"ko", 0, "사용 가능한 저장 \n공간이 부족합니다: 100MB"},
        {"ja", -5, "空き容量が不足して\nいます: 100MB"},
        {"en", (int64_t(1) << 32) + 50, "Insufficient Storage Available: 100MB"},  // low 32 bits: 50
        {"en", (int64_t(1) << 32) + 100, nullptr},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.freeMB) + " " + c.language);
        fs::remove(writable / engine::SettingsStore::kFileName);
        // startDownload() expects a single run, and that check also proves the title's second
        // half: the run was asked for even in the rounds where the box is up.
        RecordingManager::runs.clear();
        host->freeMB = c.freeMB;
        startDownload(c.language);
        VeskMessageBox* box = boxOf(downloadLayer());
        if (!c.text) {
            EXPECT_EQ(box, nullptr);
            continue;
        }
        ASSERT_NE(box, nullptr);
        EXPECT_EQ(box->msgLabel->getString(), c.text);
        EXPECT_EQ(box->getParent(), downloadLayer());
        EXPECT_EQ(box->getLocalZOrder(), 20);
        // In front of the background, the bar and the status line.
        frames(1);
        // The z-order of 20 is only a number on the node. These two lines compare the order in
        // which things were really drawn, which is why a frame is run first.
        EXPECT_GT(box->dimLayer->drawOrder(), downloadLayer()->statusLabel->drawOrder());
        EXPECT_GT(box->dimLayer->drawOrder(), downloadLayer()->progressBar->drawOrder());
    }
}

TEST_F(LoadSceneTest, FourFailuresInARowRetryThreeTimesFiveSecondsApartThenGiveUp) {
    startDownload();
    std::vector<int> gaps;
    // Each failure raises the count shown in the status line, sets the bar back to 1 and leaves
    // the box away. The gap is 300 frames, five seconds at 60 a second.
    for (int attempt = 1; attempt <= 3; ++attempt) {
        reports().onError(ErrorCode::ERR_NETWORK);
        EXPECT_EQ(status(), "restart download. " + std::to_string(attempt) + "/3");
        EXPECT_EQ(downloadLayer()->progressBar->getPercentage(), 1);
        EXPECT_EQ(boxOf(downloadLayer()), nullptr);
        gaps.push_back(framesUntilNextRun());
    }
    EXPECT_EQ(gaps, (std::vector<int>{300, 300, 300}));
    for (const auto& run : RecordingManager::runs) {
        EXPECT_EQ(run.url, RecordingManager::runs[0].url);
        EXPECT_EQ(run.fileName, "astrelle.zip");
    }
    // The fourth failure carries another error code on purpose: the count goes on from the network
    // errors before it, so the kind of error does not start a new one.
    reports().onError(ErrorCode::ERR_UNCOMPRESS);
    EXPECT_EQ(status(), "restart download is failed.");
    VeskMessageBox* box = boxOf(downloadLayer());
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(box->msgLabel->getString(), "The resource download failed");
    EXPECT_EQ(box->getLocalZOrder(), 20);
    EXPECT_EQ(framesUntilNextRun(), -1);
    // Four runs are the first attempt and its three retries; the fourth failure adds none.
    EXPECT_EQ(RecordingManager::runs.size(), 4u);
    EXPECT_FALSE(storedOnDisk("isDownloadedRes"));
}

TEST_F(LoadSceneTest, AFailureMovesAtOnceToTheNextAddressAndOnlyAWholeFailedRoundWaitsAndCounts) {
    AddressSettings::instance().packageUrl = "http://a/p.zip";
    AddressSettings::instance().packageMirrorUrls = {"http://b/p.zip", "http://c/p.zip"};
    startDownload();
    std::vector<std::string> attempts = {RecordingManager::runs[0].url};
    std::vector<int> gaps;
    std::vector<std::string> statuses;
    // With three addresses a round is three failures. Failures 1 and 2 move on after one frame,
    // and failure 3 ends the round, shows 1/3 and waits 300 frames. Progress before failure 5
    // clears the count, so failure 6 shows 1/3 again and failure 9 shows 2/3. Failures 10 and 11
    // leave the twelfth attempt, on the third address, open.
    for (int failure = 1; failure <= 11; ++failure) {
        if (failure == 5) reports().onProgress(40);  // further than before: a fresh count
        reports().onError(ErrorCode::ERR_NETWORK);
        statuses.push_back(status());
        gaps.push_back(framesUntilNextRun());
        attempts.push_back(RecordingManager::runs.back().url);
    }
    const std::string a = "http://a/p.zip", b = "http://b/p.zip", c = "http://c/p.zip";
    EXPECT_EQ(attempts, (std::vector<std::string>{a, b, c, a, b, c, a, b, c, a, b, c}));
    EXPECT_EQ(gaps, (std::vector<int>{1, 1, 300, 1, 1, 300, 1, 1, 300, 1, 1}));
    EXPECT_EQ(statuses[2], "restart download. 1/3");
    EXPECT_EQ(statuses[5], "restart download. 1/3");  // the progress came in the second round
    EXPECT_EQ(statuses[8], "restart download. 2/3");
    EXPECT_EQ(boxOf(downloadLayer()), nullptr);
    // This is failure 12, which ends the third round since the progress. The next two belong to
    // the first and second address of a new round, so the box still stays away. No frames run in
    // between, as the count follows the reports and not the waiting.
    reports().onError(ErrorCode::ERR_NETWORK);
    reports().onError(ErrorCode::ERR_NETWORK);
    reports().onError(ErrorCode::ERR_NETWORK);
    EXPECT_EQ(boxOf(downloadLayer()), nullptr);
    reports().onError(ErrorCode::ERR_NETWORK);  // the fourth round without progress has failed
    EXPECT_EQ(status(), "restart download is failed.");
    EXPECT_NE(boxOf(downloadLayer()), nullptr);
}

TEST_F(LoadSceneTest, FinalFailureBoxFollowsTheLanguage) {
    struct Case {
        const char* language;
        const char* text;
    };
    for (const Case& c :
         {Case{"ko", "리소스 다운로드는 \n실패됩니다"}, Case{"ja", "リソースのダウンロ\nードは失敗します"}}) {
        SCOPED_TRACE(c.language);
        fs::remove(writable / engine::SettingsStore::kFileName);
        RecordingManager::runs.clear();
        startDownload(c.language);
        // Four failures reported in one go are enough for the final box, because each is counted
        // when it is reported and not when its retry starts.
        for (int i = 0; i < 4; ++i) reports().onError(ErrorCode::ERR_NETWORK);
        ASSERT_NE(boxOf(downloadLayer()), nullptr);
        EXPECT_EQ(boxOf(downloadLayer())->msgLabel->getString(), c.text);
    }
}

TEST_F(LoadSceneTest, ProgressGivesTheNextFailureAFreshCountAndTheShownPercentOnlyClimbs) {
    startDownload();
    reports().onError(ErrorCode::ERR_NETWORK);
    ASSERT_GT(framesUntilNextRun(), 0);
    reports().onError(ErrorCode::ERR_NETWORK);
    EXPECT_EQ(status(), "restart download. 2/3");
    ASSERT_GT(framesUntilNextRun(), 0);
    // Two failures have been counted by now. Reaching 30, further than any attempt before, clears
    // them, so the next failure shows 1/3 and not 3/3.
    reports().onProgress(30);
    EXPECT_EQ(status(), "Downloading 30 %");
    EXPECT_EQ(downloadLayer()->progressBar->getPercentage(), 30);
    for (int attempt = 1; attempt <= 3; ++attempt) {
        reports().onError(ErrorCode::ERR_NETWORK);
        EXPECT_EQ(status(), "restart download. " + std::to_string(attempt) + "/3");
        EXPECT_EQ(framesUntilNextRun(), 300) << attempt;
    }
    // The new attempt shows nothing until it passes the old percent.
    reports().onProgress(10);
    // Ten is below the 30 reached earlier, so neither the status line nor the bar moves, although
    // the bar stands at 1. The first percent above the old mark, 31, is shown again.
    EXPECT_EQ(status(), "restart download. 3/3");
    EXPECT_EQ(downloadLayer()->progressBar->getPercentage(), 1);
    reports().onProgress(31);
    EXPECT_EQ(status(), "Downloading 31 %");
    // Six runs: the first, two retries before the progress and three after it.
    EXPECT_EQ(RecordingManager::runs.size(), 6u);
    EXPECT_EQ(boxOf(downloadLayer()), nullptr);
}

TEST_F(LoadSceneTest, AttemptsThatGetNoFurtherThanAnEarlierOneCountTowardTheFinalBox) {
    startDownload();
    // Each attempt starts from 0 and gets as far as the first one did, then fails.
    for (int attempt = 1; attempt <= 4; ++attempt) {
        // Only the first attempt makes new ground, and it does so before any failure is counted.
        // The later ones stop at the same 45, which is not further, so their failures add up to
        // 1/3, 2/3, 3/3 and then the box.
        for (int percent : {0, 20, 45}) reports().onProgress(percent);
        reports().onError(ErrorCode::ERR_NETWORK);
        if (attempt <= 3) {
            EXPECT_EQ(status(), "restart download. " + std::to_string(attempt) + "/3");
            EXPECT_EQ(framesUntilNextRun(), 300);
        }
    }
    EXPECT_EQ(status(), "restart download is failed.");
    EXPECT_NE(boxOf(downloadLayer()), nullptr);
    EXPECT_EQ(RecordingManager::runs.size(), 4u);
    EXPECT_EQ(framesUntilNextRun(), -1);
}

TEST_F(LoadSceneTest, ARefusedAddressOrNoReadableManifestShowsTheFinalBoxAtOnce) {
    struct Case {
        const char* title;
        std::string address;
        std::string manifest;  // empty: none ships
        std::string logged;
    };
    // This manifest is well formed, so the refused address is the only thing wrong in the first
    // case. Cutting off its last character is enough to make it unreadable in the third.
    const std::string good = formatPackageManifest(testzip::manifestOf("a package", {}));
    const Case cases[] = {
        {"another scheme", "ftp://127.0.0.1/astrelle.zip", good,
         "the package address \"ftp://127.0.0.1/astrelle.zip\" is refused: it must be an http or https URL "
         "or a "
         "local file"},
        {"no manifest", "http://127.0.0.1:9/astrelle.zip", "",
         "the package manifest package-manifest.txt is missing; the package cannot be checked"},
        {"a manifest cut short", "http://127.0.0.1:9/astrelle.zip", good.substr(0, good.size() - 1),
         "the package manifest package-manifest.txt is unreadable; the package cannot be checked"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.title);
        fs::remove(writable / engine::SettingsStore::kFileName);
        // The file is written afresh in each round, replacing what the round before shipped. For
        // the case without a manifest the empty file is then removed, so that it is missing and
        // not merely unreadable.
        std::ofstream(root / "shipped" / kPackageManifestFileName, std::ios::binary) << c.manifest;
        if (c.manifest.empty()) fs::remove(root / "shipped" / kPackageManifestFileName);
        AddressSettings::instance().packageUrl = c.address;
        host->language = "en";
        launch();
        frames(kLogoFrames);
        ASSERT_NE(downloadLayer(), nullptr);
        EXPECT_TRUE(logged(c.logged));
        EXPECT_EQ(status(), "restart download is failed.");
        ASSERT_NE(boxOf(downloadLayer()), nullptr);
        EXPECT_EQ(boxOf(downloadLayer())->msgLabel->getString(), "The resource download failed");
        EXPECT_TRUE(RecordingManager::runs.empty());
        // Twice the retry wait goes by with no run. These failures skip the retries, since trying
        // again would meet the same address and manifest.
        frames(600);
        EXPECT_TRUE(RecordingManager::runs.empty());
    }
}

TEST_F(LoadSceneTest, AnInstallationThatCannotBeRecordedIsAFailureShownToTheReader) {
    startDownload();
    reports().onUnzipStatus(QuibDownProcessManager::UNZIP_START);
    reports().onUnzipStatus(QuibDownProcessManager::UNZIP_END);
    // The report does not write the record itself; that happens some frames later, when the layer
    // has been polled. This is why blocking the settings file after this call still comes in time.
    reports().onSuccess(1);
    // Something in the place of the settings' temporary file: the store cannot be written.
    fs::create_directories(writable / "settings.xml.tmp" / "x");
    frames(60);
    EXPECT_TRUE(logged("is_download_res: 0"));
    EXPECT_FALSE(logged("is_download_res: 1"));
    EXPECT_FALSE(storedOnDisk("isDownloadedRes"));
    // The default passed is true, so a false answer shows that the stored value was put back to
    // false and is not just absent.
    EXPECT_FALSE(AppConfig::getInstance()->settings->getBool("isDownloadedRes", true));
    ASSERT_NE(boxOf(downloadLayer()), nullptr);
    EXPECT_EQ(boxOf(downloadLayer())->msgLabel->getString(), "The resource download failed");
    EXPECT_FALSE(engine::Director::instance().isInTransition());
    frames(120);
    EXPECT_NE(loadScene(), nullptr);
}

TEST_F(LoadSceneTest, UnpackingEndsThenTheInstallationIsRecordedAndTheNextSceneFadesIn) {
    startDownload("ko");
    reports().onProgress(100);
    EXPECT_EQ(status(), "리소스 다운로드 중 100 %");
    reports().onUnzipStatus(QuibDownProcessManager::UNZIP_START);
    // The highest percent is set back when unpacking starts. Otherwise the 50 reported next would
    // lie below the 100 of the download and would not be shown.
    EXPECT_EQ(downloadLayer()->maxPercent, 0);
    reports().onUnzippingProgress(50);
    EXPECT_EQ(status(), "압축파일 풀기 50 %");
    EXPECT_EQ(downloadLayer()->progressBar->getPercentage(), 50);
    reports().onUnzippingProgress(100);
    reports().onUnzipStatus(QuibDownProcessManager::UNZIP_END);
    reports().onSuccess(1);
    EXPECT_TRUE(logged("start unzipping"));
    EXPECT_TRUE(logged("end unziping"));
    DownloadLayer* layer = downloadLayer();
    EXPECT_TRUE(layer->isUnzipDone);
    EXPECT_EQ(layer->background->getOpacity(), 0);
    EXPECT_EQ(layer->progressBar->getOpacity(), 0);
    EXPECT_EQ(layer->statusLabel->getOpacity(), 0);

    auto& director = engine::Director::instance();
    auto framesUntil = [](const std::function<bool()>& done) {
        int n = 0;
        while (!done() && n < 1000) frames(1), ++n;
        return n;
    };
    // The poll sees the end in the next frame, then 0.2 s; then 0.3 s until the fade starts.
    EXPECT_EQ(framesUntil([&] { return storedOnDisk("isDownloadedRes"); }), 12);
    EXPECT_TRUE(logged("is_download_res: 1"));
    // At 60 frames a second the 12 frames above are the 0.2 s and these 18 are the 0.3 s. The
    // record is thus on disk before the next scene begins to appear.
    EXPECT_EQ(framesUntil([&] { return director.isInTransition(); }), 18);
    auto* fade = dynamic_cast<engine::TransitionFade*>(director.getRunningScene());
    ASSERT_NE(fade, nullptr);
    EXPECT_DOUBLE_EQ(fade->getDuration(), 0.3);
    // The fade takes 0.3 s, or 18 frames, so after 20 the next scene itself is running and no
    // longer the transition.
    frames(20);
    EXPECT_EQ(director.getRunningScene()->getName(), "next");
}

TEST_F(LoadSceneTest, UnzipStatusLinesNameEachStatus) {
    startDownload();
    // The position in the array is the numeric value of the status, so its order must follow the
    // enum. The log is searched for these very words, spelling included.
    const char* lines[] = {
        "start unzipping",         "end unziping",     "file not found error", "can not open file error",
        "can not read file error", "create dir error", "file read error"};
    for (int status = 0; status <= 6; ++status) {
        reports().onUnzipStatus(static_cast<QuibDownProcessManager::UnZipStatus>(status));
        EXPECT_TRUE(logged(lines[status])) << status;
    }
}

TEST_F(LoadSceneTest, InstalledPackageGoesStraightOnWithoutDownloading) {
    startDownload();
    auto* config = AppConfig::getInstance();
    config->settings->setBool("isDownloadedRes", true);
    // The next launch reads its settings from disk, so the flag must be written out before it.
    config->settings->flush();
    RecordingManager::made = 0;
    launch();
    frames(kLogoFrames);
    EXPECT_EQ(RecordingManager::made, 0);
    EXPECT_EQ(loadScene(), nullptr);  // the fade to the next scene has begun
    frames(20);
    EXPECT_EQ(engine::Director::instance().getRunningScene()->getName(), "next");
}

TEST_F(LoadSceneTest, LaunchKilledDuringTheDownloadInstallsAgainNextTime) {
    startDownload();
    reports().onProgress(40);
    // Clearing the list makes the one run counted below the second launch's own. Forty percent of
    // progress left no record, so the package is fetched from the start.
    RecordingManager::runs.clear();
    launch();  // the process ended mid-download; a new one starts
    frames(kLogoFrames);
    EXPECT_EQ(RecordingManager::runs.size(), 1u);
    EXPECT_NE(downloadLayer(), nullptr);
}

TEST_F(LoadSceneTest, SecondLaunchKeepsTheFirstRunLanguageAfterTheDeviceChanged) {
    host->language = "ko";
    host->connected = false;
    launch();
    host->language = "en";
    launch();
    frames(kLogoFrames);
    // The first launch stored both the language number, 1, and the device's "ko". The second finds
    // them and ignores the "en" that the device now gives.
    EXPECT_EQ(AppConfig::getInstance()->settings->getInt("isLanguage"), 1);
    EXPECT_EQ(AppConfig::getInstance()->settings->getString("isDeviceLanguage"), "ko");
    ASSERT_NE(boxOf(loadScene()), nullptr);
    EXPECT_EQ(boxOf(loadScene())->msgLabel->getString(), "네트워크 연결이 \n안됩니다");
}

TEST_F(LoadSceneTest, JapaneseAcknowledgementOnlyWithTheJapaneseSuffixAlsoOnLaterLaunches) {
    // Only direct children of the scene are searched, so a label deeper down, such as the text
    // inside a message box, is not taken for the acknowledgement.
    auto acknowledgement = [&]() -> engine::Label* {
        for (engine::Node* child : loadScene()->getChildren())
            if (auto* label = dynamic_cast<engine::Label*>(child)) return label;
        return nullptr;
    };
    for (const char* language : {"en", "ko", "fr"}) {
        fs::remove(writable / engine::SettingsStore::kFileName);
        host->language = language;
        launch();
        EXPECT_EQ(acknowledgement(), nullptr) << language;
    }
    fs::remove(writable / engine::SettingsStore::kFileName);
    host->language = "日本語";
    // The settings file is kept between the two passes: the first pass marks the package as
    // installed, and the second launches with that flag and the stored language. The label is read
    // straight after the launch, before the scene can move on.
    for (bool installed : {false, true}) {
        launch();
        engine::Label* label = acknowledgement();
        ASSERT_NE(label, nullptr);
        EXPECT_FALSE(label->getString().empty());
        EXPECT_EQ(label->getSystemFontName(), "Consolas");
        EXPECT_EQ(label->getSystemFontSize(), 13);
        EXPECT_EQ(label->getHorizontalAlignment(), engine::TextHAlignment::Center);
        EXPECT_EQ(label->getTextColor(), (engine::Color4B{0, 0, 0, 255}));
        EXPECT_EQ(label->getAnchorPoint().x, 0.5f);
        EXPECT_EQ(label->getAnchorPoint().y, 0);
        EXPECT_EQ(label->getPosition().x, 512);
        EXPECT_EQ(label->getPosition().y, 10);
        EXPECT_EQ(label->getLocalZOrder(), 1);
        if (!installed) {
            AppConfig::getInstance()->settings->setBool("isDownloadedRes", true);
            AppConfig::getInstance()->settings->flush();
        }
    }
}

TEST_F(LoadSceneTest, WithoutTheUiFailuresStillRetryAndNothingIsShown) {
    host->language = "en";
    host->connected = false;  // the loading scene itself starts nothing
    launch();
    auto* layer = DownloadLayer::create();
    loadScene()->addChild(layer);
    // The last argument turns the interface off. The layer then makes no status label, does not
    // attach its background and leaves maxPercent at 0, yet it retries with the same 300-frame
    // wait and passes the tag 3 and the zip flag on to each new run.
    layer->downStart("http://127.0.0.1:9/p.zip", "p.zip", 3, false, 100, false);
    EXPECT_EQ(layer->statusLabel, nullptr);
    EXPECT_EQ(layer->background->getParent(), nullptr);
    auto& reports = *layer->getManager()->getDelegate();
    reports.onProgress(50);
    EXPECT_EQ(layer->maxPercent, 0);
    for (int i = 0; i < 3; ++i) {
        reports.onError(ErrorCode::ERR_NETWORK);
        EXPECT_EQ(framesUntilNextRun(), 300);
    }
    reports.onError(ErrorCode::ERR_NETWORK);
    EXPECT_EQ(findNode<VeskMessageBox>(layer), nullptr);
    EXPECT_EQ(RecordingManager::runs.back().tag, 3);
    EXPECT_FALSE(RecordingManager::runs.back().isZip);
}

TEST_F(LoadSceneTest, RealPackageOverLoopbackIsInstalledAndRecorded) {
    DownloadLayer::setManagerFactory(nullptr);
    PackageServer server;
    fs::create_directories(root / "src");
    const std::vector<testzip::Entry> entries = {{"Images/CoverImages/home_index.png", "png"}};
    ASSERT_TRUE(testzip::write((root / "src/p.zip").string(), entries));
    std::ifstream in(root / "src/p.zip", std::ios::binary);
    const std::string bytes(std::istreambuf_iterator<char>(in), {});
    // The manifest is made from the very bytes that the server hands out; the package is checked
    // against it, so the two must agree.
    shipManifest(testzip::manifestOf(bytes, entries));
    server.serve("/astrelle.zip", bytes);
    AddressSettings::instance().packageUrl = server.url("/astrelle.zip");
    host->language = "en";
    launch();
    // A real transfer takes an unknown number of frames, so the test steps until the next scene
    // runs instead of counting.
    ASSERT_TRUE(stepUntil([] {
        auto* scene = engine::Director::instance().getRunningScene();
        return scene && scene->getName() == "next";
    }));
    EXPECT_TRUE(storedOnDisk("isDownloadedRes"));
    EXPECT_TRUE(fs::exists(writable / "Images/CoverImages/home_index.png"));
    EXPECT_FALSE(fs::exists(writable / "astrelle.zip"));
    // The data directory comes first in the search paths, so an installed file is found before one
    // of the same name further down.
    EXPECT_EQ(engine::FileUtils::instance().getSearchPaths().front(), storage());
}

}  // namespace
