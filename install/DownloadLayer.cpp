/*
 * Drives one package installation: downStart prepares the retry rounds and the display, stops
 * early on problems a retry cannot mend, and otherwise hands the download to the manager. The
 * manager reports back through the delegate callbacks, where progress moves the bar and feeds the
 * rounds, and an error asks the rounds whether to try the next address at once, begin a new round
 * after a delay, or give up. init creates the manager that the other methods rely on, and mirrors
 * have to be set before downStart, which builds the address list from them.
 */
#include "install/DownloadLayer.h"

#include "app/AppConfig.h"
#include "app/PackageAddress.h"
#include "app/ResourceHelpers.h"
#include "app/VeskJNICalls.h"
#include "engine/core/Log.h"
#include "engine/platform/FileUtils.h"
#include "install/InstallTexts.h"
#include "install/ShippedPackageManifest.h"
#include "install/VeskMessageBox.h"

namespace {
DownloadLayer::ManagerFactory managerFactory = nullptr;
constexpr const char* kRetryFormat = "restart download. %d/3";
constexpr const char* kRetryFailed = "restart download is failed.";

/// The final failure's words: a storage folder that takes no files is said to be one, whatever
/// failed on the way.
const char* finalFailureText(const InstallTexts& texts, const std::string& storagePath) {
    std::string why;
    return engine::FileUtils::canWriteTo(storagePath, why) ? texts.downloadFailed : texts.dataNotWritable;
}

std::string formatted(const char* format, auto... values) {
    char text[256];
    // Text beyond 255 bytes is cut off, and the result still ends in a zero byte.
    std::snprintf(text, sizeof text, format, values...);
    return text;
}
}  // namespace

void DownloadLayer::setManagerFactory(ManagerFactory factory) {
    managerFactory = factory;
}

QuibDownProcessManager* DownloadLayer::makeManager() {
    return managerFactory ? managerFactory() : new QuibDownProcessManager();
}

DownloadLayer* DownloadLayer::create() {
    return engine::createAutoreleased<DownloadLayer>();
}

bool DownloadLayer::init() {
    if (!Layer::init()) return false;
    lngSuffix_ = AppConfig::getInstance()->getLanguageStringValue();
    engine::Sprite* picture = engine::Sprite::create(SHIPPED_ASSET_PATH("Images/LoadImage/lod_bg.png"));
    // The empty sprite stands in for a missing picture, so that background is there to be placed
    // here and faded when unpacking ends.
    background = picture ? picture : engine::Sprite::create();
    background->setPosition(0, 0);
    background->setAnchorPoint(engine::Vec2(0, 0));
    isUnzipDone = false;
    createDM();
    const InstallTexts& texts = InstallTexts::forSuffix(lngSuffix_);
    downloadingText = texts.downloading;
    unzipText = texts.unzipping;
    return true;
}

DownloadLayer::~DownloadLayer() {
    // A run still on its way must not report to a layer that is gone.
    if (manager) manager->setDelegate(nullptr);
}

void DownloadLayer::createDM() {
    // makeManager hands ownership to its caller, and the RefPtr takes it over here.
    manager = engine::RefPtr<QuibDownProcessManager>::adopt(makeManager());
    manager->setDelegate(this);
}

void DownloadLayer::downStart(const std::string& packageUrl, const std::string& packageFileName,
                              int packageTag, bool zip, int needMB, bool showUI) {
    isHaveFreeSpaces(needMB);
    isShowUI = showUI;
    url = packageUrl;
    fileName = packageFileName;
    tag = packageTag;
    isZip = zip;
    std::vector<std::string> addresses = {url};
    addresses.insert(addresses.end(), mirrorUrls.begin(), mirrorUrls.end());
    // With two mirrors the list holds three addresses, so a round has failed only after three
    // failed attempts.
    rounds = DeliveryRounds(addresses);
    if (retryCount() == 0 && isShowUI) {
        const engine::Size visible = AppConfig::getInstance()->getVisiableSize();
        addChild(background.get(), 1);
        statusLabel = engine::Label::createWithSystemFont("", "Consolas", 20, engine::Size(0, 0),
                                                          engine::TextHAlignment::Center);
        statusLabel->setPosition(visible.width / 2, visible.height / 2);
        statusLabel->setAnchorPoint(engine::Vec2(0.5f, 0.5f));
        addChild(statusLabel, 3);
        progressBar = engine::ProgressBar::create(
            SHIPPED_ASSET_PATH(std::string("Images/LoadImage/") + "lod_bar1.png"));
        // A bar that could not be created leaves progressBar null. The later uses check for that,
        // and the installation goes on with the status line alone.
        if (progressBar) {
            progressBar->setType(engine::ProgressBar::Type::Bar);
            progressBar->setMidpoint(engine::Vec2(0, 0));
            progressBar->setBarChangeRate(engine::Vec2(1, 0));
            progressBar->setPercentage(1);
            progressBar->setPosition(161, 444);
            progressBar->setAnchorPoint(engine::Vec2(0, 0));
            addChild(progressBar, 2);
        }
    }
    // Retrying cannot mend these: the reader learns at once that the installation cannot happen.
    for (const std::string& address : addresses) {
        // One refused address, even a mirror's, ends the installation before anything is
        // downloaded, whatever the other addresses are.
        if (packageAddressKind(address) != PackageAddressKind::Refused) continue;
        engine::logWarning(
            "the package address \"%s\" is refused: it must be an http or https URL or a local file",
            address.c_str());
        showFinalFailure();
        return;
    }
    if (!loadPackageManifest()) {
        showFinalFailure();
        return;
    }
    std::string why;
    if (!engine::FileUtils::canWriteTo(manager->getStoragePath(), why)) {
        engine::logWarning("the package cannot be installed: %s cannot be written (%s)",
                           manager->getStoragePath().c_str(), why.c_str());
        showFinalFailure();
        return;
    }
    // Reached only when no address is refused, the manifest has been handed over and the storage
    // folder takes files. The first attempt uses url; later ones ask rounds for the address.
    manager->down(url, fileName, tag, isZip);
}

bool DownloadLayer::loadPackageManifest() {
    auto manifest = loadShippedPackageManifest();
    if (!manifest) return false;
    manager->setPackageManifest(std::move(*manifest));
    return true;
}

bool DownloadLayer::isHaveFreeSpaces(int needMB) {
    // The host's figure is compared by its low 32 bits, read as a signed number.
    auto freeMB =
        static_cast<int32_t>(static_cast<uint32_t>(VeskJNICalls::tryGetVailableMemorySize() & 0xFFFFFFFF));
    // The comparison is inclusive: a need of 100 passes with 100 and brings up the box with 99. A
    // figure whose low 32 bits are all ones reads as -1 and falls short.
    if (freeMB >= needMB) return true;
    if (auto* box = VeskMessageBox::create()) {
        box->setMsg(formatted("%s: %dMB", InstallTexts::forSuffix(lngSuffix_).noStorage, needMB).c_str());
        addChild(box, kMessageBoxZ);
    }
    return false;
}

void DownloadLayer::reDown(float) {
    // onError calls rounds.failed() before it schedules this, so address() already names the place
    // for the new attempt.
    manager->down(rounds.address(), fileName, tag, isZip);
}

void DownloadLayer::showPercent(const std::string& prefix, int percent) {
    // Reports at or below the highest percentage shown so far are dropped, so a retry that starts
    // lower does not pull the figures back: after 40, a report of 25 changes nothing and 41 is
    // shown.
    if (!isShowUI || percent <= maxPercent) return;
    maxPercent = percent;
    if (statusLabel) statusLabel->setString(formatted("%s %d %s", prefix.c_str(), percent, "%"));
    if (progressBar) progressBar->setPercentage(static_cast<float>(maxPercent));
}

void DownloadLayer::onProgress(int percent) {
    showPercent(downloadingText, percent);
    // Passed on even when showPercent drops the report, because the rounds judge for themselves
    // whether it is new progress that restores the retries.
    rounds.progressed(percent);
}

void DownloadLayer::onUnzippingProgress(int percent) {
    showPercent(unzipText, percent);
}

void DownloadLayer::onUnzipStatus(UnZipStatus status) {
    // Indexed by the status value, so the order of the lines has to follow the manager's status
    // constants. A value outside the table is not logged.
    static const char* const kLines[] = {
        "start unzipping",         "end unziping",     "file not found error", "can not open file error",
        "can not read file error", "create dir error", "file read error"};
    if (status >= 0 && status < static_cast<int>(std::size(kLines))) engine::log("%s", kLines[status]);
    // Unpacking counts its own percentage. Without this reset the download's highest figure would
    // hold back the lower unpacking reports: after a download that reached 100, none up to 100
    // would show.
    if (status == QuibDownProcessManager::UNZIP_START) maxPercent = 0;
    if (status == QuibDownProcessManager::UNZIP_END) {
        // LoadScene polls this flag in its update and records the installation once it is set. The
        // display is made transparent here, not removed.
        isUnzipDone = true;
        background->setOpacity(0);
        if (progressBar) progressBar->setOpacity(0);
        if (statusLabel) statusLabel->setOpacity(0);
    }
}

void DownloadLayer::onSuccess(int) {}

void DownloadLayer::onError(ErrorCode code) {
    // Taken before rounds.failed(), which can move address() on, so that the warning names the
    // address that failed.
    const std::string failedAt = rounds.address();
    const DeliveryRounds::Next next = rounds.failed();
    engine::logWarning("download error %d from %s", static_cast<int>(code), failedAt.c_str());
    if (next == DeliveryRounds::Next::NextAddress) {
        engine::log("trying the next package address, %s", rounds.address().c_str());
        // Scheduled without delay rather than called directly, so that the manager's error
        // callback returns before down is called on it again.
        scheduleOnce([this](float dt) { reDown(dt); }, 0, "reDown");
        return;
    }
    // The count includes the round that has just failed. After the last round showFinalFailure
    // replaces this text at once.
    if (isShowUI && statusLabel) statusLabel->setString(formatted(kRetryFormat, retryCount()));
    if (next == DeliveryRounds::Next::NextRound) {
        if (isShowUI && progressBar) progressBar->setPercentage(1);
        scheduleOnce([this](float dt) { reDown(dt); }, kRetryDelay, "reDown");
        return;
    }
    showFinalFailure();
}

// LoadScene calls this too, when a finished installation cannot be recorded. With isShowUI false
// the partial download is still discarded, but nothing is displayed.
void DownloadLayer::showFinalFailure() {
    // The installation has ended: nothing of its download stays.
    manager->discardPartialDownload();
    if (isShowUI) {
        if (statusLabel) statusLabel->setString(kRetryFailed);
        if (auto* box = VeskMessageBox::create()) {
            box->setMsg(finalFailureText(InstallTexts::forSuffix(lngSuffix_), manager->getStoragePath()));
            addChild(box, kMessageBoxZ);
        }
    }
}
