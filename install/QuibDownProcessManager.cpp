/*
 * Takes a package from its address to one final report. down() starts a worker that checks
 * manifest, address and free space, prepares the staging folder, downloads, and then unpacks the
 * archive or moves the plain file into the storage folder. Reports are queued for the main thread,
 * where the delegate is called. What partial_ knows survives a network failure, so the next run
 * can continue the download. The worker reads the manager's fields without a lock, so they must be
 * set before down() and left alone until the final report.
 */
#include "install/QuibDownProcessManager.h"

#include <sys/stat.h>
#include <sys/statvfs.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <vector>

#include "app/PackageAddress.h"
#include "engine/core/Director.h"
#include "engine/core/Log.h"
#include "engine/platform/FileUtils.h"
#include "engine/platform/SettingsStore.h"
#include "install/PackageDownload.h"
#include "install/PackageUnpacker.h"
#include "install/StagedUpdate.h"
#include "install/WorkerRun.h"

// Shared by all managers, and atomic because progressed() can run on a worker or on the main
// thread.
std::atomic<int> QuibDownProcessManager::lastPercent_{0};

namespace {
// stat() follows links, so a link whose target is gone counts as absent.
bool pathExists(const std::string& path) {
    struct stat info {};
    return stat(path.c_str(), &info) == 0;
}
}  // namespace

// Follows libcurl's convention for progress callbacks, where a nonzero result aborts the transfer;
// a requested stop thus ends a download from within.
int QuibDownProcessManagerProgressFunc(void* manager, double total, double now, double, double) {
    return static_cast<QuibDownProcessManager*>(manager)->progressed(total, now) ? 0 : 1;
}

QuibDownProcessManager::QuibDownProcessManager()
    : storagePath(engine::FileUtils::instance().getWritablePath()) {}

QuibDownProcessManager::~QuibDownProcessManager() {
    if (ownsDelegate) delete delegate_;
}

QuibDownProcessManager* QuibDownProcessManager::create(
    DelegateProtocolImpl::ErrorCallback onError, DelegateProtocolImpl::ProgressCallback onProgress,
    DelegateProtocolImpl::SuccessCallback onSuccess, DelegateProtocolImpl::UnzipStatusCallback onUnzipStatus,
    DelegateProtocolImpl::ProgressCallback onUnzippingProgress) {
    auto* manager = new QuibDownProcessManager();
    manager->delegate_ =
        new DelegateProtocolImpl(std::move(onError), std::move(onProgress), std::move(onSuccess),
                                 std::move(onUnzipStatus), std::move(onUnzippingProgress));
    manager->ownsDelegate = true;
    manager->autorelease();
    return manager;
}

// The caller owns the returned object: it is neither stored in the manager nor covered by
// ownsDelegate.
DelegateProtocolImpl* QuibDownProcessManager::initDelegate(
    DelegateProtocolImpl::ErrorCallback onError, DelegateProtocolImpl::ProgressCallback onProgress,
    DelegateProtocolImpl::SuccessCallback onSuccess, DelegateProtocolImpl::UnzipStatusCallback onUnzipStatus,
    DelegateProtocolImpl::ProgressCallback onUnzippingProgress) {
    return new DelegateProtocolImpl(std::move(onError), std::move(onProgress), std::move(onSuccess),
                                    std::move(onUnzipStatus), std::move(onUnzippingProgress));
}

void QuibDownProcessManager::down(const std::string& url, const std::string& fileName, int tag, bool zip) {
    isZip = zip;
    packageFileName = fileName;
    packageTag = tag;
    packageUrl = url;
    // The run holds the manager until its final report, so the worker never outlives it.
    run_ = WorkerRun::start(this, [this](WorkerRun& run) { downloadAndUncompress(run); });
}

bool QuibDownProcessManager::stopRuns(std::chrono::milliseconds bound) {
    return WorkerRun::stopAll(bound);
}

// The delegate is looked up when the report is delivered, not when it is posted, so one cleared in
// between gets nothing. A final report lets the run go even without a delegate. It must be the
// last one posted, since the queued lambdas use both the manager and the run.
template <class Report>
void QuibDownProcessManager::post(WorkerRun& run, Report report, bool finalReport) {
    run.post([this, &run, report, finalReport] {
        if (delegate_) report(*delegate_);
        if (finalReport) run.letGo();
    });
}

bool QuibDownProcessManager::progressed(double total, double now) {
    // A total of 0 means the size is not known yet and gives 0 rather than a division by zero; 50
    // of 200 bytes gives 25.
    int percent = total > 0 ? static_cast<int>(now / total * 100.0) : 0;
    // Only a change of the whole percent is posted: 41.2 and 41.9 both become 41, so the second
    // call queues nothing.
    if (lastPercent_.exchange(percent) != percent) {
        auto report = [percent](QuibDownProcessManagerDelegateProtocol& d) { d.onProgress(percent); };
        if (run_)
            post(*run_, report);
        else  // called on the main thread outside a run
            engine::Director::instance().getMainThreadQueue().post([this, report] {
                if (delegate_) report(*delegate_);
            });
    }
    return !(run_ && run_->stopRequested());
}

// The worker's body. At most one of failure, stopped and notModified ends up set, and it selects
// the report at the end; with none set the run has succeeded.
void QuibDownProcessManager::downloadAndUncompress(WorkerRun& run) {
    std::optional<ErrorCode> failure = checkBeforeDownload(run);
    if (!failure && !prepareStaging(run)) failure = ERR_CREATE_FILE;
    bool stopped = false, notModified = false;
    if (!failure) {
        switch (downLoad(run)) {
            case PackageDownloadResult::Done:
                break;
            case PackageDownloadResult::NotModified:
                notModified = true;
                break;
            case PackageDownloadResult::CannotCreateFile:
                failure = ERR_CREATE_FILE;
                break;
            case PackageDownloadResult::Failed:
                failure = ERR_NETWORK;
                break;
            case PackageDownloadResult::Stopped:
                stopped = true;
                break;
        }
    }
    const bool arrived = !failure && !stopped && !notModified;
    // unpack() returns false for a stop as well as for a failure, so the run's flag has to tell
    // them apart.
    if (arrived && isZip && !uncompress(run)) {
        stopped = run.stopRequested();
        if (!stopped) failure = ERR_UNCOMPRESS;
    }
    // A plain file is the package itself: it takes the archive's place in the storage folder.
    if (arrived && !failure && !stopped && !isZip &&
        std::rename(archivePath().c_str(), (storagePath + packageFileName).c_str()) != 0) {
        run.log("cannot move the package file into %s", storagePath.c_str());
        failure = ERR_CREATE_FILE;
    }
    // The staging folder goes with the run, unless it holds a download the next run can continue
    // or the update this one staged.
    const bool keepsPartial = failure == ERR_NETWORK && partial_.canResume();
    // Here the staging folder holds the unpacked entries and the mark that announces them;
    // removing it would throw the finished update away.
    const bool staged = arrived && !failure && !stopped && isZip && goal_ == PackageRunGoal::StageUpdate;
    // The download state and the archive in the staging folder are kept together or dropped
    // together, as a resume needs both. A stop drops them too.
    if (!keepsPartial) partial_.clear();
    if (!keepsPartial && !staged) PackageUnpacker::removeStaging(storagePath);

    if (stopped) {
        // Nothing is reported: the program is shutting down.
    } else if (failure) {
        // The code is copied into the lambda, which runs later, when this function may have
        // returned.
        auto report = [code = *failure](QuibDownProcessManagerDelegateProtocol& d) { d.onError(code); };
        post(run, report, true);
    } else if (notModified) {
        auto report = [tag = packageTag](QuibDownProcessManagerDelegateProtocol& d) { d.onNotModified(tag); };
        post(run, report, true);
    } else if (!isZip || goal_ == PackageRunGoal::StageUpdate) {
        auto report = [tag = packageTag](QuibDownProcessManagerDelegateProtocol& d) { d.onSuccess(tag); };
        post(run, report, true);
    } else {
        // Does not use post() because the search path must include the storage folder before
        // onSuccess, whose receiver may load the package's files at once. It is set even when
        // there is no delegate.
        run.post([this, &run] {
            setSearchPath();
            if (delegate_) delegate_->onSuccess(packageTag);
            run.letGo();
        });
    }
    // Nothing of the manager is touched from here on: the main thread may be letting it go.
}

// A resumable archive lies in the staging folder, so the folder is emptied only when there is
// nothing to continue. On a resume createDirectory() finds it there and still succeeds.
bool QuibDownProcessManager::prepareStaging(WorkerRun& run) {
    if (!partial_.canResume()) {
        // What an earlier run or a killed launch may have left.
        PackageUnpacker::removeStaging(storagePath);
        partial_.clear();
    }
    const std::string staging = PackageUnpacker::stagingPathOf(storagePath);
    if (createDirectory(staging.c_str())) return true;
    run.log("cannot create the staging folder %s (%s)", staging.c_str(), std::strerror(errno));
    return false;
}

// The download lies inside the staging folder, so removeStaging() takes an unfinished archive with
// it.
std::string QuibDownProcessManager::archivePath() const {
    return PackageUnpacker::stagingPathOf(storagePath) + packageFileName;
}

// Needs a manifest, which checkBeforeDownload() has made sure of, and must be called before
// partial_ is cleared, or the record would lose the validator of this download.
PackageRecord QuibDownProcessManager::recordOfDownload() const {
    return PackageRecord{*manifest_, partial_.validator};
}

// For use between runs: while one is on its way, the worker works with both partial_ and the
// staging folder.
void QuibDownProcessManager::discardPartialDownload() {
    partial_.clear();
    PackageUnpacker::removeStaging(storagePath);
}

// Returns no value when the run may go on. From then on manifest_ is known to be set, and
// downLoad(), uncompress() and recordOfDownload() dereference it without asking again.
std::optional<QuibDownProcessManager::ErrorCode> QuibDownProcessManager::checkBeforeDownload(WorkerRun& run) {
    if (!manifest_) {
        run.log("the package %s has no manifest to be checked against; it is not downloaded",
                packageUrl.c_str());
        return ERR_CREATE_FILE;
    }
    if (packageAddressKind(packageUrl) == PackageAddressKind::Refused) {
        run.log("the package address \"%s\" is refused: it must be an http or https URL or a local file",
                packageUrl.c_str());
        return ERR_NETWORK;
    }
    // The archive and its unpacked entries are on the disk together until the archive goes.
    const uint64_t needed = manifest_->packageSize + manifest_->unpackedSize;
    const std::optional<uint64_t> free = freeBytes(storagePath);
    // A 30 MB archive that unpacks to 50 MB needs 80 MB free, and exactly 80 is enough. When the
    // free space cannot be read the run goes on, and a full disk shows up as a failed write.
    if (free && *free < needed) {
        run.log("not enough free space in %s for the package: %llu bytes needed, %llu free",
                storagePath.c_str(), static_cast<unsigned long long>(needed),
                static_cast<unsigned long long>(*free));
        return ERR_CREATE_FILE;
    }
    return std::nullopt;
}

std::optional<uint64_t> QuibDownProcessManager::freeBytes(const std::string& folder) const {
    struct statvfs info {};
    if (statvfs(folder.c_str(), &info) != 0) return std::nullopt;
    // f_bavail counts the blocks open to unprivileged processes, in units of f_frsize: 1000 blocks
    // of 4096 bytes are 4096000 bytes. Both are widened first, so that the product cannot overflow
    // a 32-bit type.
    return static_cast<uint64_t>(info.f_bavail) * static_cast<uint64_t>(info.f_frsize);
}

PackageDownloadResult QuibDownProcessManager::downLoad(WorkerRun& run) {
    PackageDownloadRequest request;
    request.address = packageUrl;
    request.path = archivePath();
    request.manifest = &*manifest_;
    request.partial = &partial_;
    // Only an update has an installed package to fall back on if the server answers that nothing
    // has changed.
    if (goal_ == PackageRunGoal::StageUpdate) request.installedValidator = installedValidator_;
    request.connectTimeoutSeconds = connectionTimeout;
    request.lowSpeedTimeSeconds = lowSpeedTime_;
    request.progress = QuibDownProcessManagerProgressFunc;
    // Comes back as the callback's void pointer, which is cast straight to QuibDownProcessManager,
    // so it must be exactly this object.
    request.progressData = this;
    return downloadPackage(request, run);
}

// The unpacker compares these with the first component of an entry's name, and a match fails the
// whole package. With a packageFileName of "book.zip", the entries "book.zip" and "book.zip/a.png"
// are refused, while "images/book.zip" is not.
std::set<std::string, std::less<>> QuibDownProcessManager::namesOfTheBook() const {
    const std::string settings = engine::SettingsStore::kFileName;
    const std::string record = kPackageRecordFileName;
    return {settings,
            settings + ".tmp",
            settings + ".corrupt",
            PackageUnpacker::kStagingFolderName,
            packageFileName,
            record,
            record + ".tmp"};
}

bool QuibDownProcessManager::uncompress(WorkerRun& run) {
    PackageUnpacker::Reports reports;
    // Neither callback posts a final report: even after UNZIP_END the run still has its onSuccess
    // to deliver. Progress can come from any of the unpacker's threads, and posting brings it to
    // the main thread.
    reports.status = [this, &run](UnZipStatus status) {
        post(run, [status](QuibDownProcessManagerDelegateProtocol& d) { d.onUnzipStatus(status); });
    };
    reports.progress = [this, &run](int percent) {
        post(run, [percent](QuibDownProcessManagerDelegateProtocol& d) { d.onUnzippingProgress(percent); });
    };
    PackageUnpacker unpacker(archivePath(), storagePath, *manifest_, namesOfTheBook(), run,
                             std::move(reports));
    const std::string record = formatPackageRecord(recordOfDownload());
    if (goal_ == PackageRunGoal::StageUpdate)
        return unpacker.unpack(PackageUnpacker::Destination::Staged, record,
                               stagedUpdateMarkPath(storagePath));
    return unpacker.unpack(PackageUnpacker::Destination::InPlace, record,
                           storagePath + kPackageRecordFileName);
}

void QuibDownProcessManager::setStoragePath(const std::string& path) {
    storagePath = path;
    checkStoragePath();
}

// Paths are built by appending names directly, so "/data/book" must become "/data/book/". An empty
// path stays empty, as a lone slash would turn it into the root folder.
void QuibDownProcessManager::checkStoragePath() {
    if (!storagePath.empty() && storagePath.back() != '/') storagePath += '/';
}

// mkdir() makes only the last folder of the path, so its parent must exist already.
void QuibDownProcessManager::createStoragePath() {
    if (!pathExists(storagePath)) createDirectory(storagePath.c_str());
}

void QuibDownProcessManager::destroyStoragePath() {
    std::error_code error;
    std::filesystem::remove_all(storagePath, error);
}

bool QuibDownProcessManager::createDirectory(const char* path) {
    // The process's file-creation mask stays in force: the writable directory is the reader's
    // own, and other users get no write access to it.
    if (mkdir(path, 0777) == 0) return true;
    // EEXIST is also what a plain file of that name gives, so the kind is checked; a link to a
    // folder passes.
    return errno == EEXIST && std::filesystem::is_directory(path);
}

void QuibDownProcessManager::setSearchPath() {
    std::vector<std::string> paths = engine::FileUtils::instance().getSearchPaths();
    // Placed in front, so that the storage folder comes before the paths already set.
    paths.insert(paths.begin(), storagePath);
    engine::FileUtils::instance().setSearchPaths(paths);
}
