// A fixture for the flight, sign-board and ending pages: the generated pictures, the timelines with
// the ending's own pictures on the search path, a stand-in cover under the cover's name (so a page
// can be seen leading there) and a host that records the pages and mails it is asked to open.
#pragma once

#include <filesystem>
#include <memory>
#include <string>

#include "app/VeskJNICalls.h"
#include "engine/core/Layer.h"
#include "engine/core/Transition.h"
#include "frame/BaseContentScene.h"
#include "tests/pages/AssetPageFixture.h"
#include "tests/support/FakeHost.h"

namespace pagetest {

class LatePagesTest : public AssetPageTest {
  protected:
    void SetUp() override {
        AssetPageTest::SetUp();
        namespace fs = std::filesystem;
        fs::create_directories(appDir() + "Images/Scenes");
        // The guide pictures ship with the app.
        if (!fs::exists(appDir() + "Images/GuideImage"))
            fs::create_symlink(fs::path(ASTRELLE_ASSETS_DIR) / "Images" / "GuideImage",
                               appDir() + "Images/GuideImage");
        fs::create_symlink(fs::path(ASTRELLE_BOOK_ASSETS_DIR) / "Images" / "Scenes" / "p27",
                           appDir() + "Images/Scenes/p27");
        // So do the parental gate's, which stand before the ending's links.
        fs::create_symlink(fs::path(ASTRELLE_ASSETS_DIR) / "Images" / "GateImage",
                           appDir() + "Images/GateImage");
        SceneRegistry::instance().addNamed(BaseContentScene::kCoverName, &standInCover);
        auto bridge = std::make_unique<FakeHost>();
        host = bridge.get();
        VeskJNICalls::setBridge(std::move(bridge));
    }
    /// Whether the scene in charge (the one a transition brings in included) is the stand-in cover.
    static bool coverIsCurrent() {
        engine::Scene* scene = engine::Director::instance().getCurrentScene();
        return scene && scene->getChildByName(kCoverLayer);
    }
    /// The page layer of the scene in charge, as a page class (null when it is another).
    template <class Page>
    static Page* currentPage() {
        engine::Scene* scene = engine::Director::instance().getCurrentScene();
        if (!scene || scene->getChildren().empty()) return nullptr;
        return dynamic_cast<Page*>(scene->getChildren()[0]);
    }
    static void seconds(double s) { frames(static_cast<int>(s * 60 + 0.5)); }
    int musicPlays(const std::string& music) const {
        return audioCount("music-play " + dataDir() + music + " loop");
    }

    FakeHost* host = nullptr;  // owned by VeskJNICalls
};

}  // namespace pagetest
