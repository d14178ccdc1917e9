// A fixture for the loading scene, the download layer and the message box: the pictures and the
// package manifest that ship with the app written at test time, a stand-in host, a stand-in download manager
// that records its runs instead of starting them, and launches driven on simulated frames.
#pragma once

#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "InstallFixture.h"
#include "TestZip.h"
#include "app/AddressSettings.h"
#include "app/AppConfig.h"
#include "app/VeskJNICalls.h"
#include "engine/core/Scene.h"
#include "install/DownloadLayer.h"
#include "install/LoadScene.h"
#include "install/PackageUpdate.h"
#include "install/VeskMessageBox.h"
#include "tests/support/FakeHost.h"
#include "tests/support/Pictures.h"

/// Records each run it is asked for, with the frame it was asked in.
struct RecordingManager : QuibDownProcessManager {
    struct Run {
        unsigned long long frame;
        std::string url, fileName;
        int tag;
        bool isZip;
    };
    static inline std::vector<Run> runs;
    static inline int made = 0;
    static inline RecordingManager* last = nullptr;

    RecordingManager() {
        ++made;
        last = this;
    }
    ~RecordingManager() override {
        if (last == this) last = nullptr;
    }
    void down(const std::string& url, const std::string& fileName, int tag, bool isZip) override {
        runs.push_back({engine::Director::instance().getFrameCount(), url, fileName, tag, isZip});
    }
    static QuibDownProcessManager* make() { return new RecordingManager(); }
};

/// The scene after the loading scene in these tests.
inline engine::Scene* makeNextScene() {
    auto* scene = engine::Scene::create();
    scene->setName("next");
    return scene;
}

template <class T>
T* findNode(engine::Node* root) {
    if (!root) return nullptr;
    if (auto* match = dynamic_cast<T*>(root)) return match;
    for (engine::Node* child : root->getChildren())
        if (T* found = findNode<T>(child)) return found;
    return nullptr;
}

template <class T>
int countNodes(engine::Node* root) {
    if (!root) return 0;
    int n = dynamic_cast<T*>(root) ? 1 : 0;
    for (engine::Node* child : root->getChildren()) n += countNodes<T>(child);
    return n;
}

class SceneFixture : public InstallFixture {
  protected:
    void SetUp() override {
        InstallFixture::SetUp();
        const fs::path shipped = root / "shipped";
        writePicture(shipped / "Images/LoadImage/MorvaneLogo.png", 300, 120);
        writePicture(shipped / "Images/LoadImage/lod_bg.png", 64, 48);
        writePicture(shipped / "Images/LoadImage/lod_bar1.png", 700, 24);
        writePicture(shipped / "Images/LoadImage/popup_box.png", 490, 412);
        writePicture(shipped / "Images/LoadImage/popup_btn_normal.png", 160, 60);
        writePicture(shipped / "Images/LoadImage/popup_btn_select.png", 160, 60);
        shipManifest(testzip::manifestOf("a package", {}));
        RecordingManager::runs.clear();
        RecordingManager::made = 0;
        DownloadLayer::setManagerFactory(RecordingManager::make);
        LoadScene::setNextSceneCreator(makeNextScene);
        host = new FakeHost();
        VeskJNICalls::setBridge(std::unique_ptr<HostBridge>(host));
    }
    /// The package manifest that ships with the app.
    void shipManifest(const PackageManifest& manifest) const {
        std::ofstream(root / "shipped" / kPackageManifestFileName, std::ios::binary)
            << formatPackageManifest(manifest);
    }
    static void writePicture(const fs::path& path, int width, int height) {
        support::writeSolidPicture(path, width, height, {200, 200, 200, 200});
    }
    /// A new launch, as a new process: no download of the last one goes on, the store is read from
    /// disk again and the loading scene runs.
    void launch() {
        QuibDownProcessManager::stopRuns();
        PackageUpdate::end();
        engine::Director::instance().reset();
        AppConfig::resetInstance();
        engine::SettingsStore::resetInstance();
        engine::Director::instance().runWithScene(LoadScene::createScene());
        engine::Director::instance().stepFrame();
    }
    LoadScene* loadScene() const {
        return findNode<LoadScene>(engine::Director::instance().getRunningScene());
    }
    DownloadLayer* downloadLayer() const { return loadScene() ? loadScene()->downloadLayer : nullptr; }
    /// The value stored on disk (what a next launch would read).
    bool storedOnDisk(const std::string& key) const {
        return engine::SettingsStore(storage()).getBool(key, false);
    }

    FakeHost* host = nullptr;
};
