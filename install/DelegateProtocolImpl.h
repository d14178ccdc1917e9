// DelegateProtocolImpl: a download delegate made of five callables, one per report; an empty
// callable skips its report.
#pragma once

#include <functional>

#include "install/QuibDownProcessManagerDelegateProtocol.h"

// Forwards each download or unzip report straight to the matching stored callable, on the thread
// that made the report.
class DelegateProtocolImpl : public QuibDownProcessManagerDelegateProtocol {
  public:
    using ErrorCallback = std::function<void(ErrorCode)>;
    using ProgressCallback = std::function<void(int)>;
    using SuccessCallback = std::function<void(int)>;
    using UnzipStatusCallback = std::function<void(UnZipStatus)>;

    // The progress, success and unzipping callables share the signature void(int), so swapping
    // them in the argument list compiles without complaint. Order matters: download progress is
    // second, success third and unzipping progress last.
    DelegateProtocolImpl(ErrorCallback onError, ProgressCallback onProgress, SuccessCallback onSuccess,
                         UnzipStatusCallback onUnzipStatus, ProgressCallback onUnzippingProgress)
        : error_(std::move(onError)),
          progress_(std::move(onProgress)),
          success_(std::move(onSuccess)),
          unzipStatus_(std::move(onUnzipStatus)),
          unzippingProgress_(std::move(onUnzippingProgress)) {}

    void onError(ErrorCode code) override {
        // Calling an empty std::function throws std::bad_function_call, hence the test here and in
        // the other reports.
        if (error_) error_(code);
    }
    void onProgress(int percent) override {
        if (progress_) progress_(percent);
    }
    void onSuccess(int tag) override {
        if (success_) success_(tag);
    }
    void onUnzipStatus(UnZipStatus status) override {
        if (unzipStatus_) unzipStatus_(status);
    }
    void onUnzippingProgress(int percent) override {
        if (unzippingProgress_) unzippingProgress_(percent);
    }

  private:
    // Owned copies: whatever a callable captures by pointer or reference must outlive this
    // delegate.
    ErrorCallback error_;
    ProgressCallback progress_;
    SuccessCallback success_;
    UnzipStatusCallback unzipStatus_;
    ProgressCallback unzippingProgress_;
};
