// QuibDownProcessManager: fetches one package file over HTTP into a storage folder (the writable
// directory) on a worker thread, unpacks it there when it is a zip archive, puts the folder in front
// of the search paths and deletes the archive. Every report goes through the main-thread queue, in
// the order it was made, so the delegate only ever runs on the main thread.
//
// One run per down() call: download, optional unpacking, then exactly one final report (onError or
// onSuccess). The worker thread is detached; the run keeps the manager alive until its final
// report has been delivered, and a delegate that goes away first must be unset (setDelegate(null)).
#pragma once

#include <atomic>
#include <cstdint>
#include <string>

#include "engine/core/Node.h"
#include "install/DelegateProtocolImpl.h"
#include "install/QuibDownProcessManagerDelegateProtocol.h"

class QuibDownProcessManager : public engine::Node {
  public:
    using ErrorCode = quibdown::ErrorCode;
    using UnZipStatus = quibdown::UnZipStatus;
    using enum quibdown::ErrorCode;
    using enum quibdown::UnZipStatus;

    /// Entry names are read into a buffer of this size (names of up to 511 bytes).
    static constexpr size_t kEntryNameBufferSize = 512;
    /// Entry data is copied in blocks of this size.
    static constexpr size_t kCopyBlockSize = 8192;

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

    /// Starts one run on a detached worker thread and returns at once. Not again before the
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

    /// The last download percent computed in this process (shared by every manager).
    static int lastPercent() { return lastPercent_.load(); }

    /// The libcurl progress step: a new percent is stored and reported, a repeated one is not.
    void progressed(double total, double now);

  private:
    void downloadAndUncompress();
    bool downLoad();
    bool uncompress();
    void checkStoragePath();
    /// Hands a report to the main thread, where it runs against the delegate set by then (if any).
    /// The final report of a run also ends the run's hold on the manager.
    template <class Report>
    void post(Report report, bool finalReport = false);
    void reportUnzipStatus(UnZipStatus status);

    bool ownsDelegate = false;
    std::string storagePath;
    void* curl = nullptr;  // the libcurl easy handle of the transfer in progress
    unsigned connectionTimeout = 0;
    QuibDownProcessManagerDelegateProtocol* delegate_ = nullptr;
    bool isZip = false;
    std::string packageUrl;
    std::string packageFileName;
    int packageTag = -1;

    static std::atomic<int> lastPercent_;
};

/// libcurl's progress callback; `manager` is the QuibDownProcessManager. Returns 0 (go on).
int QuibDownProcessManagerProgressFunc(void* manager, double total, double now, double uploadTotal,
                                       double uploadNow);
