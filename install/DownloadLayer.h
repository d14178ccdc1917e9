// DownloadLayer: runs one installation of the resource package as the download manager's delegate.
// It shows a background, a progress bar and a status line in the book's language, tries the
// package address and then its mirrors, retries a round that failed at every address up to three
// times 5 s apart (DeliveryRounds: only download progress beyond what every earlier attempt
// reached gives a fresh count, so an installation always ends), and reports a storage shortage
// (the download goes on) and the final failure in a message box. A retry continues the partial
// download where the server allows it. The package's manifest ships with the app; without it, or
// with a package address that is refused, the final failure comes at once.
#pragma once

#include <string>
#include <vector>

#include "engine/core/Layer.h"
#include "engine/core/RefPtr.h"
#include "engine/render/Label.h"
#include "engine/render/ProgressBar.h"
#include "engine/render/Sprite.h"
#include "install/DeliveryRounds.h"
#include "install/QuibDownProcessManager.h"

class DownloadLayer : public engine::Layer, public QuibDownProcessManagerDelegateProtocol {
  public:
    static constexpr int kMaxRetries = DeliveryRounds::kMaxRetries;
    static constexpr float kRetryDelay = 5.0f;
    static constexpr int kMessageBoxZ = 20;

    /// Makes the manager of each new layer (tests put a stand-in here); null restores the real one.
    using ManagerFactory = QuibDownProcessManager* (*)();
    static void setManagerFactory(ManagerFactory factory);
    /// A new manager from the factory (owned by the caller).
    static QuibDownProcessManager* makeManager();

    static DownloadLayer* create();
    bool init() override;
    ~DownloadLayer() override;
    const char* className() const override { return "DownloadLayer"; }

    void createDM();
    /// The addresses tried after the package address, in order, when an attempt fails there
    /// (before downStart).
    void setMirrorUrls(std::vector<std::string> mirrors) { mirrorUrls = std::move(mirrors); }
    /// Starts an installation: the storage check (a warning only), then the download.
    void downStart(const std::string& url, const std::string& fileName, int tag, bool isZip, int needMB,
                   bool showUI);
    /// Whether the host reports at least `needMB` free; otherwise the storage box is shown.
    bool isHaveFreeSpaces(int needMB);
    /// Repeats the last download with the stored arguments, at the address whose turn it is.
    void reDown(float dt);
    /// The end of a failed installation: the status line says so and the final-failure box shows.
    void showFinalFailure();

    void onError(ErrorCode code) override;
    void onProgress(int percent) override;
    void onSuccess(int packageTag) override;
    void onUnzipStatus(UnZipStatus status) override;
    void onUnzippingProgress(int percent) override;

    QuibDownProcessManager* getManager() const { return manager.get(); }
    /// Failed rounds since the last progress.
    int retryCount() const { return rounds.failedRounds(); }

    std::string url;
    std::string fileName;
    int tag = 0;
    bool isZip = false;
    engine::RefPtr<QuibDownProcessManager> manager;
    std::vector<std::string> mirrorUrls;
    bool isUnzipDone = false;
    bool isShowUI = false;
    DeliveryRounds rounds;
    engine::Label* statusLabel = nullptr;
    engine::ProgressBar* progressBar = nullptr;
    engine::RefPtr<engine::Sprite> background;
    std::string downloadingText;
    std::string unzipText;
    int maxPercent = 0;

  private:
    /// The shipped manifest handed to the manager; false (logged) when it is missing or unreadable.
    bool loadPackageManifest();
    void showPercent(const std::string& prefix, int percent);
    std::string lngSuffix_;
};
