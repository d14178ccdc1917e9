// Every content page leaving by each route (the back key, the previous and next buttons, the map
// button) while the screen coming in drops the sprite frames and textures nothing shows, as the
// cover and the navigation bar do: the page asks for none of them while it slides away.
#include <filesystem>
#include <string>
#include <vector>

#include "engine/core/Director.h"
#include "engine/input/KeyListener.h"
#include "engine/render/SpriteFrameCache.h"
#include "engine/render/TextureCache.h"
#include "frame/BaseContentScene.h"
#include "frame/SceneRegistry.h"
#include "tests/pages/AssetPageFixture.h"
#include "tests/support/LogFindings.h"

namespace {

/// The cover as far as the leaving page can tell: built while the page is still on screen, it drops
/// every sprite frame and texture that nothing uses any more.
engine::Scene* purgingCover() {
    engine::SpriteFrameCache::instance().removeUnusedSpriteFrames();
    engine::TextureCache::instance().removeUnusedTextures();
    return engine::Scene::create();
}

/// Whatever the page leads to, standing in so that only the leaving page can log.
engine::Scene* plainScreen() {
    return engine::Scene::create();
}

enum class Route { BackKey, Previous, Next, Map };

struct RouteCase {
    Route route;
    const char* name;
};
const RouteCase kRoutes[] = {
    {Route::BackKey, "back key"}, {Route::Previous, "previous"}, {Route::Next, "next"}, {Route::Map, "map"}};

class LeavingPages : public pagetest::AssetPageTest {
  protected:
    void SetUp() override {
        AssetPageTest::SetUp();
        // The previous button's picture ships with the app.
        std::filesystem::create_symlink(
            std::filesystem::path(ASTRELLE_ASSETS_DIR) / "Images/common_Btn_L.png",
            appDir() + "Images/common_Btn_L.png");
        SceneRegistry::instance().addNamed(BaseContentScene::kCoverName, &purgingCover);
        SceneRegistry::instance().add(SCENE_INDEX_MAP, &plainScreen);
    }
    /// Page n, faded in (its buttons take presses, page 6's tide has turned a few times), in
    /// Korean and without sounds; its neighbours stand-ins.
    BaseContentScene* runFadedIn(int number) {
        registerBookPages();
        auto* page = rerunPage<BaseContentScene>(number, LNG_KR, /*effects*/ false);
        SceneRegistry::instance().add(number - 1, &plainScreen);
        SceneRegistry::instance().add(number + 1, &plainScreen);
        frames(120);
        return page;
    }
    static void take(Route route) {
        // The navigation buttons' middles: previous and next 64 x 64 in the bottom corners, the map
        // button 112 x 46 at the top centre.
        switch (route) {
            case Route::BackKey:
                dispatcher().dispatchKeyReleased(engine::KeyCode::Back);
                break;
            case Route::Previous:
                tap(32, 32);
                break;
            case Route::Next:
                tap(992, 32);
                break;
            case Route::Map:
                tap(512, 745);
                break;
        }
    }
};

TEST_F(LeavingPages, NoPageAsksForAPictureTheNextScreenDroppedWhileItSlidesAway) {
    for (int number = 2; number <= 26; ++number) {
        for (const RouteCase& route : kRoutes) {
            SCOPED_TRACE(std::to_string(number) + " by the " + route.name);
            ASSERT_TRUE(runFadedIn(number));
            engine::Scene* page = engine::Director::instance().getRunningScene();
            support::loggedLines().clear();
            take(route.route);
            frames(1);
            ASSERT_NE(engine::Director::instance().getNextScene(), page) << "the page did not leave";
            frames(60);  // the slide, and more
            std::vector<std::string> missing;
            for (const std::string& line : support::loggedLines())
                if (support::isMissingFileLine(line)) missing.push_back(line);
            EXPECT_EQ(missing, std::vector<std::string>{});
        }
    }
}

}  // namespace
