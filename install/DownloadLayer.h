// DownloadLayer: runs one installation of the resource package as the download manager's delegate.
// It shows a background, a progress bar and a status line in the book's language, retries a failed
// download up to three times 5 s apart, and reports a storage shortage (the download goes on) and
// the final failure in a message box. Only download progress beyond what every earlier attempt
// reached gives a fresh count of retries, so an installation always ends. The package's manifest
// ships with the app; without it, or with a package address that is refused, the final failure
// comes at once.
#pragma once

#include <string>

#include "engine/core/Layer.h"
#include "engine/core/RefPtr.h"
#include "engine/render/Label.h"
#include "engine/render/ProgressBar.h"
#include "engine/render/Sprite.h"
#include "install/QuibDownProcessManager.h"

class DownloadLayer : public engine::Layer, public QuibDownProcessManagerDelegateProtocol {
  public:
    static constexpr int kMaxRetries = 3;
    static constexpr float kRetryDelay = 5.0f;
    static constexpr int kMessageBoxZ = 20;

    /// Makes the manager of each new layer (tests put a stand-in here); null restores the real one.
    using ManagerFactory = QuibDownProcessManager* (*)();
    static void setManagerFactory(ManagerFactory factory);

    static DownloadLayer* create();
    bool init() override;
    ~DownloadLayer() override;
    const char* className() const override { return "DownloadLayer"; }

    void createDM();
    /// Starts an installation: the storage check (a warning only), then the download.
    void downStart(const std::string& url, const std::string& fileName, int tag, bool isZip, int needMB,
                   bool showUI);
    /// Whether the host reports at least `needMB` free; otherwise the storage box is shown.
    bool isHaveFreeSpaces(int needMB);
    /// Repeats the last download with the stored arguments.
    void reDown(float dt);
    /// The end of a failed installation: the status line says so and the final-failure box shows.
    void showFinalFailure();

    void onError(ErrorCode code) override;
    void onProgress(int percent) override;
    void onSuccess(int packageTag) override;
    void onUnzipStatus(UnZipStatus status) override;
    void onUnzippingProgress(int percent) override;

    QuibDownProcessManager* getManager() const { return manager.get(); }

    std::string url;
    std::string fileName;
    int tag = 0;
    bool isZip = false;
    engine::RefPtr<QuibDownProcessManager> manager;
    bool isUnzipDone = false;
    bool isShowUI = false;
    int retryCount = 0;
    engine::Label* statusLabel = nullptr;
    engine::ProgressBar* progressBar = nullptr;
    engine::RefPtr<engine::Sprite> background;
    std::string downloadingText;
    std::string unzipText;
    int maxPercent = 0;
    /// The highest download percent any attempt of this installation has reached.
    int bestDownloadPercent = 0;

  private:
    /// The shipped manifest handed to the manager; false (logged) when it is missing or unreadable.
    bool loadPackageManifest();
    void showPercent(const std::string& prefix, int percent);
    std::string lngSuffix_;
};
