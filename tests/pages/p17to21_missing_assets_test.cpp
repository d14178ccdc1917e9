// Pages 17 to 21 without their pictures and timelines (a package that is not there): each page is
// still built, logs the paths it tried, and takes touches, drags and frames without failing.
#include <filesystem>

#include "pages/P17.h"
#include "pages/P18.h"
#include "pages/P19.h"
#include "pages/P20.h"
#include "pages/P21.h"
#include "tests/pages/AssetPageFixture.h"

namespace {

class MissingAssetsTest : public pagetest::AssetPageTest {
  protected:
    void SetUp() override {
        AssetPageTest::SetUp();
        std::filesystem::remove(dataDir() + "Images");
        std::filesystem::remove_all(appDir());
        std::filesystem::create_directories(appDir());
    }
    /// Touches and drags over the whole screen, then some seconds of frames.
    static void playEverywhere() {
        for (float x = 10; x < 1024; x += 97)
            for (float y = 10; y < 768; y += 89) tap(x, y);
        for (float y : {150.0f, 480.0f, 600.0f}) {
            down(600, y);
            for (int i = 1; i <= 8; ++i) move(600 - 30.0f * static_cast<float>(i), y);
            up(360, y);
        }
        frames(900);
    }
};

TEST_F(MissingAssetsTest, PagesSeventeenToTwentyOneStandWithoutTheirPictures) {
    engine::SettingsStore::instance().setBool("isTutorial", true);
    for (int n = 17; n <= 21; ++n) {
        SCOPED_TRACE(n);
        engine::Director::instance().reset();
        frametest::loggedLines().clear();
        engine::Scene* scene = SceneGUI::createSceneByIndex(SceneIndex(n));
        ASSERT_TRUE(scene && !scene->getChildren().empty());
        engine::Director::instance().runWithScene(scene);
        frames(1);
        EXPECT_FALSE(frametest::loggedLines().empty());  // the paths tried
        playEverywhere();
        EXPECT_EQ(engine::SettingsStore::instance().getInt("isPageIndex"), n);
    }
}

}  // namespace
