// A fixture for the planet pages on the generated pictures and the book's timelines: the pictures
// as the installed package leaves them in the writable directory, the timelines and the robots'
// pictures along the search paths, the pages in the factory.
#pragma once

#include <filesystem>
#include <string>

#include "frame/SceneGUI.h"
#include "pages/BookPages.h"
#include "tests/frame/FrameFixture.h"

namespace planettest {

class PlanetPageTest : public frametest::FrameTest {
  protected:
    void SetUp() override {
        FrameTest::SetUp();
        std::filesystem::create_symlink(std::filesystem::path(ASTRELLE_ASSETS_DIR) / "Images",
                                        dataDir() + "Images");
        engine::FileUtils::instance().setSearchPaths(
            {appDir(), std::string(ASTRELLE_BOOK_ASSETS_DIR) + "/", std::string(ASTRELLE_ASSETS_DIR) + "/"});
        registerBookPages();
    }

    /// Page `n` as the factory builds it, running, after one frame.
    template <typename Page>
    Page* run(int n) {
        engine::Scene* scene = SceneGUI::createSceneByIndex(SceneIndex(n));
        if (!scene) return nullptr;
        engine::Director::instance().runWithScene(scene);
        frames(1);
        return dynamic_cast<Page*>(scene->getChildren()[0]);
    }

    std::string effect(const std::string& name) const { return "effect-play " + dataDir() + name; }
};

}  // namespace planettest
