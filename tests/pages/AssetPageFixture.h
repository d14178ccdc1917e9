// A fixture for pages built on the generated assets: the frame fixture's clean director, settings
// and audio log, with the installed package (the generated pictures) in the writable directory, the
// timelines and their pictures on the app's search path, and the book's pages in the factory.
#pragma once

#include <filesystem>
#include <string>

#include "engine/core/Director.h"
#include "engine/core/Layer.h"
#include "engine/core/Scene.h"
#include "frame/SceneGUI.h"
#include "pages/BookPages.h"
#include "tests/frame/FrameFixture.h"

namespace pagetest {

class AssetPageTest : public frametest::FrameTest {
  protected:
    void SetUp() override {
        FrameTest::SetUp();
        namespace fs = std::filesystem;
        fs::create_symlink(fs::path(ASTRELLE_ASSETS_DIR) / "Images", dataDir() + "Images");
        fs::create_directories(appDir() + "Images");
        for (const auto& entry : fs::directory_iterator(ASTRELLE_BOOK_ASSETS_DIR))
            if (entry.path().extension() == ".csb")
                fs::create_symlink(entry.path(), appDir() + entry.path().filename().string());
        fs::create_symlink(fs::path(ASTRELLE_BOOK_ASSETS_DIR) / "Images" / "Characters",
                           appDir() + "Images/Characters");
        registerBookPages();
    }

    /// A scene with one layer under kCoverLayer, registered under the cover's name by tests that
    /// watch a page lead to the cover.
    static constexpr const char* kCoverLayer = "stand-in cover";
    static engine::Scene* standInCover() {
        engine::Scene* scene = engine::Scene::create();
        engine::Layer* layer = engine::Layer::create();
        layer->setName(kCoverLayer);
        scene->addChild(layer);
        return scene;
    }

    /// The guide pictures, which ship inside the app, on the search path.
    void shipGuidePictures() const {
        std::filesystem::create_symlink(std::filesystem::path(ASTRELLE_ASSETS_DIR) / "Images" / "GuideImage",
                                        appDir() + "Images/GuideImage");
    }
    /// Builds page n through the factory, runs it and steps one frame; the page layer or null.
    template <class Page>
    Page* runPage(int n) {
        engine::Scene* scene = SceneGUI::createSceneByIndex(SceneIndex(n));
        if (!scene || scene->getChildren().empty()) return nullptr;
        engine::Director::instance().runWithScene(scene);
        frames(1);
        return dynamic_cast<Page*>(scene->getChildren()[0]);
    }
    /// Runs the page afresh in another language.
    template <class Page>
    Page* rerunPage(int n, int language, bool effects = true) {
        engine::Director::instance().reset();
        setSettings(language, true, effects);
        return runPage<Page>(n);
    }

    int effectPlays(const std::string& sound) const { return audioCount("effect-play " + dataDir() + sound); }
    /// Where the centre of a node's box lies on the screen.
    static engine::Vec2 centreOf(const engine::Node* node) {
        engine::Rect box = node->getBoundingBox();
        engine::Vec2 local(box.midX(), box.midY());
        return node->getParent() ? node->getParent()->convertToWorldSpace(local) : local;
    }
};

}  // namespace pagetest
