// PackageUpdate: the background update of an installed package whose edition is older than the
// one the app needs. While the reader goes on with the old edition, it downloads the app's
// edition (asking first, with the installed package's validator, whether the server still has the
// old one: then nothing is fetched), checks it, and stages it beside the installed package for the
// next launch to switch in (StagedUpdate.h). It tries the addresses and rounds as an installation
// does (DeliveryRounds), continuing a partial download where the server allows it, and fails
// quietly: no box, no status line, nothing the reader sees; the next launch tries again.
//
// One update per run of the book, made at launch and kept until end() (at shutdown or in tests).
// Every report arrives on the main thread; the retries wait on the engine's scheduler.
#pragma once

#include <string>
#include <vector>

#include "engine/core/RefPtr.h"
#include "install/DeliveryRounds.h"
#include "install/PackageManifest.h"
#include "install/QuibDownProcessManager.h"

class PackageUpdate : public QuibDownProcessManagerDelegateProtocol {
  public:
    static constexpr float kRetryDelay = 5.0f;

    enum class State {
        Running,
        Staged,       // the app's edition waits in the staging folder for the next launch
        NotModified,  // the server still has the installed package
        GaveUp,       // every round failed
    };

    /// Starts updating the package installed in the writable directory (`installedValidator` is
    /// its record's) to `appManifest`'s edition from `addresses`, in place of any earlier update of
    /// this run.
    static PackageUpdate& start(std::vector<std::string> addresses, PackageManifest appManifest,
                                std::string installedValidator);
    /// The update of this run, if one was started.
    static PackageUpdate* current();
    /// Drops the update of this run; a run still on its way reports to no one.
    static void end();

    State state() const { return state_; }
    QuibDownProcessManager* getManager() const { return manager_.get(); }
    ~PackageUpdate() override;

    void onError(ErrorCode code) override;
    void onProgress(int percent) override;
    void onSuccess(int packageTag) override;
    void onNotModified(int packageTag) override;

  private:
    PackageUpdate(std::vector<std::string> addresses, PackageManifest appManifest,
                  std::string installedValidator);
    void attempt();

    DeliveryRounds rounds_;
    uint64_t edition_;
    engine::RefPtr<QuibDownProcessManager> manager_;
    State state_ = State::Running;
};
