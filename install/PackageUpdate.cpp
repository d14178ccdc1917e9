/*
 * Runs at most one background package update, held by a file-level pointer. start() drops any
 * earlier update, sets up the manager and makes the first attempt; after an error rounds_ decides
 * between another attempt through the scheduler and giving up. The manager's other final reports
 * set Staged or NotModified. The pointer has no lock, so start(), current() and end() belong on
 * one thread.
 */
#include "install/PackageUpdate.h"

#include "engine/core/Director.h"
#include "engine/core/Log.h"
#include "install/DownloadLayer.h"
#include "install/LoadScene.h"

namespace {
constexpr const char* kRetryKey = "packageUpdateRetry";
constexpr int kUpdateTag = 2;

// Never destroyed at exit: end() drops it while the engine is still there.
PackageUpdate* currentUpdate = nullptr;
}  // namespace

PackageUpdate& PackageUpdate::start(std::vector<std::string> addresses, PackageManifest appManifest,
                                    std::string installedValidator) {
    end();
    currentUpdate =
        new PackageUpdate(std::move(addresses), std::move(appManifest), std::move(installedValidator));
    // Made only once currentUpdate is set, so a report that looks for current() finds this update.
    currentUpdate->attempt();
    return *currentUpdate;
}

PackageUpdate* PackageUpdate::current() {
    return currentUpdate;
}

void PackageUpdate::end() {
    delete currentUpdate;
    currentUpdate = nullptr;
}

PackageUpdate::PackageUpdate(std::vector<std::string> addresses, PackageManifest appManifest,
                             std::string installedValidator)
    : rounds_(std::move(addresses)),
      edition_(appManifest.editionNumber()),
      manager_(engine::RefPtr<QuibDownProcessManager>::adopt(DownloadLayer::makeManager())) {
    manager_->setDelegate(this);
    manager_->setRunGoal(PackageRunGoal::StageUpdate);
    manager_->setInstalledValidator(std::move(installedValidator));
    manager_->setPackageManifest(std::move(appManifest));
    engine::log("the package is updated in the background to edition %llu",
                static_cast<unsigned long long>(edition_));
}

PackageUpdate::~PackageUpdate() {
    // The scheduled retry captures `this`, so it must be gone before the object is.
    engine::Director::instance().getScheduler().unscheduleAllForTarget(this);
    // A run holds the manager until its final report, so the manager can outlive this object;
    // reports still queued then find no delegate.
    manager_->setDelegate(nullptr);
}

void PackageUpdate::attempt() {
    // Each attempt uses the same manager, whose partial download carries over to the next one.
    manager_->down(rounds_.address(), LoadScene::kPackageFileName, kUpdateTag, true);
}

void PackageUpdate::onProgress(int percent) {
    rounds_.progressed(percent);
}

void PackageUpdate::onError(ErrorCode code) {
    // Read before failed(), which may move rounds_ on to another address.
    const std::string failedAt = rounds_.address();
    const DeliveryRounds::Next next = rounds_.failed();
    engine::logWarning("package update: download error %d from %s", static_cast<int>(code), failedAt.c_str());
    if (next == DeliveryRounds::Next::GiveUp) {
        engine::logWarning("package update given up; the next launch tries again");
        // A network failure may have kept the archive for a later attempt, and this run makes no
        // more.
        manager_->discardPartialDownload();
        state_ = State::GaveUp;
        return;
    }
    const double delay = next == DeliveryRounds::Next::NextAddress ? 0 : kRetryDelay;
    engine::Director::instance().getScheduler().schedule(
        this, kRetryKey, [this](float) { attempt(); }, 0, 0, delay, false);
}

void PackageUpdate::onSuccess(int) {
    engine::log("the package of edition %llu is staged; it is switched in at the next launch",
                static_cast<unsigned long long>(edition_));
    state_ = State::Staged;
}

void PackageUpdate::onNotModified(int) {
    engine::log("package update: the server still has the installed package; the next launch asks again");
    state_ = State::NotModified;
}
