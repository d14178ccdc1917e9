// QuibDownProcessManager: fetches one package file into the staging folder of a storage folder
// (the writable directory) on a worker thread, checks it against the package's manifest, unpacks
// it when it is a zip archive, deletes the archive, and then either installs it (the entries move
// into place, the package's record is written and the folder goes in front of the search paths) or
// leaves it staged and marked for the next launch to switch in (an update, setRunGoal). Every
// report goes through the main-thread queue, in the order it was made, so the delegate only ever
// runs on the main thread.
//
// One run per down() call: download, optional unpacking, then exactly one final report (onError,
// onSuccess, or for an update whose server still has the installed package, onNotModified). A
// run needs the package's manifest (setPackageManifest) and an accepted address (an http or https
// URL, or a local file); it checks the free space of the storage folder against the manifest
// before it starts. A run continues the download a failed one left when the server allows it
// (PackageDownload.h), also from another address; the partial download stays in the staging
// folder between runs until discardPartialDownload(). Otherwise a failed run leaves neither the
// archive nor any of its entries behind.
// down() returns at once; the run keeps the manager alive until its final report has been
// delivered, and a delegate that goes away first must be unset (setDelegate(null)). At shutdown,
// stopRuns() stops every run and waits for the workers (see WorkerRun).
#pragma once

#include <atomic>
#include <chrono>
#include <cstdint>
#include <memory>
#include <optional>
#include <set>
#include <string>

#include "engine/core/Node.h"
#include "install/DelegateProtocolImpl.h"
#include "install/PackageDownload.h"
#include "install/PackageManifest.h"
#include "install/PackageRecord.h"
#include "install/QuibDownProcessManagerDelegateProtocol.h"

class WorkerRun;

/// What a run does with a package that arrived whole.
enum class PackageRunGoal {
    Install,      // into place, recorded, the storage folder first among the search paths
    StageUpdate,  // staged and marked; the installed package is not touched
};

class QuibDownProcessManager : public engine::Node {
  public:
    using ErrorCode = quibdown::ErrorCode;
    using UnZipStatus = quibdown::UnZipStatus;
    using enum quibdown::ErrorCode;
    using enum quibdown::UnZipStatus;

    /// Seconds a connection may take to be made (a host whose packets are dropped fails then).
    static constexpr unsigned kDefaultConnectionTimeout = 15;
    /// A transfer below 1 byte a second for this many seconds is abandoned.
    static constexpr long kDefaultLowSpeedTime = 5;
    /// How long the shutdown waits for the workers to end.
    static constexpr std::chrono::milliseconds kStopWait{3000};

    QuibDownProcessManager();
    ~QuibDownProcessManager() override;

    /// A manager that owns a delegate over the five callables; autoreleased.
    static QuibDownProcessManager* create(DelegateProtocolImpl::ErrorCallback onError,
                                          DelegateProtocolImpl::ProgressCallback onProgress,
                                          DelegateProtocolImpl::SuccessCallback onSuccess,
                                          DelegateProtocolImpl::UnzipStatusCallback onUnzipStatus,
                                          DelegateProtocolImpl::ProgressCallback onUnzippingProgress);
    /// A delegate over the five callables, owned by the caller (for setDelegate).
    DelegateProtocolImpl* initDelegate(DelegateProtocolImpl::ErrorCallback onError,
                                       DelegateProtocolImpl::ProgressCallback onProgress,
                                       DelegateProtocolImpl::SuccessCallback onSuccess,
                                       DelegateProtocolImpl::UnzipStatusCallback onUnzipStatus,
                                       DelegateProtocolImpl::ProgressCallback onUnzippingProgress);

    /// Starts one run on a worker thread of its own and returns at once. Not again before the
    /// previous run has made its final report.
    virtual void down(const std::string& url, const std::string& fileName, int tag, bool isZip);

    void setDelegate(QuibDownProcessManagerDelegateProtocol* delegate) { delegate_ = delegate; }
    QuibDownProcessManagerDelegateProtocol* getDelegate() const { return delegate_; }

    const std::string& getPackageUrl() const { return packageUrl; }
    void setPackageUrl(const std::string& url) { packageUrl = url; }
    const std::string& getPackageFileName() const { return packageFileName; }
    void setPackageFileName(const std::string& name) { packageFileName = name; }
    int getPackageTag() const { return packageTag; }
    void setPackageTag(int tag) { packageTag = tag; }
    bool getIsZip() const { return isZip; }
    void setIsZip(bool zip) { isZip = zip; }
    /// What the package must be; a run without one is refused.
    void setPackageManifest(PackageManifest manifest) { manifest_ = std::move(manifest); }
    const std::optional<PackageManifest>& getPackageManifest() const { return manifest_; }
    void setRunGoal(PackageRunGoal goal) { goal_ = goal; }
    /// The validator of the installed package: an update run that starts its download afresh asks
    /// with it whether the server still has that package.
    void setInstalledValidator(std::string validator) { installedValidator_ = std::move(validator); }
    /// Main thread, between runs: forgets the partial download and removes the staging folder.
    void discardPartialDownload();
    /// Bytes of the package a failed run left for the next to continue (tests).
    uint64_t partialDownloadBytes() const { return partial_.canResume() ? partial_.bytes : 0; }
    const std::string& getStoragePath() const { return storagePath; }
    /// Sets the folder; a "/" is appended unless it is empty or ends with one.
    void setStoragePath(const std::string& path);
    /// Creates the storage folder unless it exists.
    void createStoragePath();
    /// Removes the storage folder with everything beneath it.
    void destroyStoragePath();
    /// Creates one folder (mode 0777 under the process's file-creation mask); true when it was
    /// created or already existed.
    static bool createDirectory(const char* path);
    /// Puts the storage folder in front of the engine's search paths.
    void setSearchPath();
    void setConnectionTimeout(unsigned value) { connectionTimeout = value; }
    unsigned getConnectionTimeout() const { return connectionTimeout; }
    void setLowSpeedTime(long seconds) { lowSpeedTime_ = seconds; }

    /// Main thread, at shutdown before the engine goes: stops every run of every manager and waits
    /// up to `bound` for their workers. After it nothing a worker does reaches the engine.
    static bool stopRuns(std::chrono::milliseconds bound = kStopWait);

    /// The last download percent computed in this process (shared by every manager).
    static int lastPercent() { return lastPercent_.load(); }

    /// The libcurl progress step: a new percent is stored and reported, a repeated one is not.
    /// False when the run has been asked to stop (the transfer is then aborted).
    bool progressed(double total, double now);

  protected:
    /// Bytes free for the package in `folder`; nothing when it cannot be measured.
    virtual std::optional<uint64_t> freeBytes(const std::string& folder) const;

  private:
    void downloadAndUncompress(WorkerRun& run);
    /// Why the run cannot start (logged), or nothing.
    std::optional<ErrorCode> checkBeforeDownload(WorkerRun& run);
    /// The staging folder for the download: kept when the partial download can go on, else new.
    bool prepareStaging(WorkerRun& run);
    PackageDownloadResult downLoad(WorkerRun& run);
    bool uncompress(WorkerRun& run);
    /// The record the package will have, made of what the download brought.
    PackageRecord recordOfDownload() const;
    std::string archivePath() const;
    /// First components no package entry may have: the book's own files in the storage folder.
    std::set<std::string, std::less<>> namesOfTheBook() const;
    void checkStoragePath();
    /// Hands a report to the main thread, where it runs against the delegate set by then (if any).
    /// The final report of a run also ends the run's hold on the manager.
    template <class Report>
    void post(WorkerRun& run, Report report, bool finalReport = false);

    bool ownsDelegate = false;
    std::string storagePath;
    unsigned connectionTimeout = kDefaultConnectionTimeout;
    QuibDownProcessManagerDelegateProtocol* delegate_ = nullptr;
    bool isZip = false;
    std::string packageUrl;
    std::string packageFileName;
    int packageTag = -1;
    std::optional<PackageManifest> manifest_;
    long lowSpeedTime_ = kDefaultLowSpeedTime;
    PackageRunGoal goal_ = PackageRunGoal::Install;
    std::string installedValidator_;
    PartialDownload partial_;         // the worker's during a run, the main thread's between runs
    std::shared_ptr<WorkerRun> run_;  // the run in progress, if any

    static std::atomic<int> lastPercent_;
};

/// libcurl's progress callback; `manager` is the QuibDownProcessManager. Returns 0 to go on, 1 to
/// abort the transfer (the run was asked to stop).
int QuibDownProcessManagerProgressFunc(void* manager, double total, double now, double uploadTotal,
                                       double uploadNow);
