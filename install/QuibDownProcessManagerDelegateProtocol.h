// What the download manager reports, and to whom. Every report arrives on the main thread.
#pragma once

class QuibDownProcessManagerDelegateProtocol;

namespace quibdown {
/// Why a run ended without success.
enum ErrorCode : int {
    ERR_CREATE_FILE = 0,  // the package file cannot be created
    ERR_NETWORK = 1,      // the transfer ended with an error
    ERR_UNCOMPRESS = 3,   // unpacking failed
};

/// Where unpacking stands.
enum UnZipStatus : int {
    UNZIP_START = 0,
    UNZIP_END = 1,
    UNZIP_FILE_NOT_FOUND = 2,
    UNZIP_OPEN_FILE_ERROR = 3,
    UNZIP_READ_FILE_ERROR = 4,
    UNZIP_CREATE_DIR_ERROR = 5,
    UNZIP_FILE_INFO_ERROR = 6,
};
}  // namespace quibdown

class QuibDownProcessManagerDelegateProtocol {
  public:
    using ErrorCode = quibdown::ErrorCode;
    using UnZipStatus = quibdown::UnZipStatus;

    virtual ~QuibDownProcessManagerDelegateProtocol() = default;
    virtual void onError(ErrorCode) {}
    virtual void onProgress(int /*percent*/) {}
    virtual void onSuccess(int /*packageTag*/) {}
    virtual void onUnzipStatus(UnZipStatus) {}
    virtual void onUnzippingProgress(int /*percent*/) {}
    /// The final report of an update run whose server still has the installed package.
    virtual void onNotModified(int /*packageTag*/) {}
};
