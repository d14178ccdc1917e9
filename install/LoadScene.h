// LoadScene: the first scene of every launch. It writes the first-run settings, fades in the
// maker's logo and then either hands over to the next scene or, while the resource package is not
// installed, checks the network and runs the installation in a DownloadLayer, records it
// ("isDownloadedRes") once unpacking has ended, and hands over. With the package installed, it
// first switches in an update an earlier launch staged, and starts the background update
// (PackageUpdate) when the installed edition is older than the app's.
#pragma once

#include <string>

#include "engine/core/Layer.h"
#include "install/DownloadLayer.h"

namespace engine {
class Scene;
}

class LoadScene : public engine::Layer {
  public:
    /// The package's name in the data directory while it is downloaded and unpacked.
    static constexpr const char* kPackageFileName = "astrelle.zip";

    /// The scene that follows the loading scene (the cover). The one place where it is plugged in.
    using NextSceneCreator = engine::Scene* (*)();
    static void setNextSceneCreator(NextSceneCreator creator);

    /// A new scene holding one loading layer.
    static engine::Scene* createScene();
    static LoadScene* create();
    bool init() override;
    const char* className() const override { return "LoadScene"; }

    /// Starts the installation (runs from the logo's sequence).
    void download();
    /// Replaces the running scene with the next scene inside a 0.3 s fade.
    void sceneChange();
    /// Records the installation, then hands over after 0.3 s.
    void saveUD(float dt);
    /// Polls the download layer until unpacking has ended.
    void update(float dt) override;

    DownloadLayer* downloadLayer = nullptr;
    std::string lngSuffix;
    engine::Size visibleSize;

  private:
    enum class InstalledPackage { Ready, InstallAgain, Broken };
    /// With the package installed: the staged update switched in, and the background update
    /// started when the package is older than the app's.
    InstalledPackage prepareInstalledPackage();
    /// The box whose button quits: the package can neither be used nor installed again.
    void showBrokenPackage();
};
