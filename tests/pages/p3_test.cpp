// Page 3 on the generated pictures: the caption tint along the slider, the slider sound, and the
// page as the factory builds it.
#include "pages/P3.h"

#include <filesystem>

#include "engine/ui/Slider.h"
#include "frame/SceneGUI.h"
#include "pages/BookPages.h"
#include "pages/P4.h"
#include "tests/frame/FrameFixture.h"

namespace {

// Runs page 3 inside the real scene and director: the fixture links the pictures into the writable
// directory and registers the book's pages, then each test builds the page through the factory and
// drives it with touches and stepped frames. Results are read from the page's own nodes and from
// the log of played effects. A page pointer is good only until the director is reset or the scene
// replaced, so tests that restart fetch a new one.
class P3Test : public frametest::FrameTest {
  protected:
    void SetUp() override {
        // The base set-up comes first because the link below is made inside dataDir().
        // create_symlink throws if the name already exists, so the directory must not yet hold an
        // Images entry.
        FrameTest::SetUp();
        // The installed package, as the pages read it from the writable directory.
        std::filesystem::create_symlink(std::filesystem::path(ASTRELLE_ASSETS_DIR) / "Images",
                                        dataDir() + "Images");
        registerBookPages();
    }
    P3* runP3() {
        engine::Scene* scene = SceneGUI::createSceneByIndex(SceneIndex(3));
        if (!scene) return nullptr;
        engine::Director::instance().runWithScene(scene);
        frames(1);
        // The page is expected as the scene's first child; any other type gives null, which
        // callers assert on before use.
        return dynamic_cast<P3*>(scene->getChildren()[0]);
    }
    int sliderSounds() const { return audioCount("effect-play " + dataDir() + "Sound/slidebar.mp3"); }
};

TEST_F(P3Test, CaptionTintFollowsTheSlider) {
    P3* page = runP3();
    ASSERT_TRUE(page && page->controlSlider && page->blueCaption && page->greenCaption);
    struct Step {
        float value;
        int blue, green;
    } steps[] = {
        {0, 0, 0},       {50, 250, 0}, {51, 255, 5},
        {100, 255, 250}, {40, 200, 0},  // back below 51: the green goes at once
        {50.9f, 250, 0},
    };
    for (const Step& s : steps) {
        page->controlSlider->setValue(s.value);
        frames(1);
        EXPECT_EQ(page->blueCaption->getOpacity(), s.blue) << s.value;
        EXPECT_EQ(page->greenCaption->getOpacity(), s.green) << s.value;
    }
}

TEST_F(P3Test, DraggingTheSliderTintsAndSoundsOnlyWithEffectsOn) {
    P3* page = runP3();
    ASSERT_TRUE(page && page->controlSlider);
    EXPECT_EQ(page->controlSlider->getMaximumValue(), 100);
    engine::Rect box = page->controlSlider->getBoundingBox();
    float y = box.midY();
    frames(90);  // the slider has faded in
    down(box.minX() + 2, y);
    // Twenty small moves make one drag, from 2 px inside the left edge to 2 px inside the right;
    // the sound must still be counted once.
    for (int i = 1; i <= 20; ++i) move(box.minX() + 2 + (box.size.width - 4) * i / 20.0f, y);
    up(box.maxX() - 2, y);
    frames(1);
    EXPECT_GT(page->controlSlider->getValue(), 95);
    EXPECT_GT(page->greenCaption->getOpacity(), 200);
    EXPECT_EQ(sliderSounds(), 1);
    tap(100, 700);  // elsewhere: silent
    EXPECT_EQ(sliderSounds(), 1);

    engine::Director::instance().reset();
    setSettings(LNG_EN, true, false);
    page = runP3();
    ASSERT_TRUE(page && page->controlSlider);
    tap(page->controlSlider->getBoundingBox().midX(), y);
    // The count carries over from the first run, so an unchanged 1 means this tap was silent.
    EXPECT_EQ(sliderSounds(), 1);
}

TEST_F(P3Test, FactoryBuildsPageThreeInEveryLanguage) {
    for (int language : {LNG_KR, LNG_EN, LNG_JP}) {
        engine::Director::instance().reset();
        setSettings(language, true, true);
        P3* page = runP3();
        ASSERT_TRUE(page) << language;
        EXPECT_STREQ(page->className(), "P3");
        EXPECT_EQ(engine::SettingsStore::instance().getInt("isPageIndex"), 3);
        EXPECT_EQ(page->sceneGUI->preSceneTag, 2);
        EXPECT_EQ(page->sceneGUI->nextSceneTag, 4);
        ASSERT_TRUE(page->caption && page->bgSprite && page->hbView && page->vbView) << language;
        EXPECT_EQ(page->caption->getPosition(), engine::Vec2(10, 260));
        EXPECT_EQ(page->blueCaption->getPosition(), engine::Vec2(317, 525));
        EXPECT_EQ(page->hbView->getNodeCount(), 1);
        EXPECT_EQ(page->vbView->getNodeCount(), 1);
        EXPECT_TRUE(page->vbView->getPointSprites().empty());
        // The slider's x depends on the panel's width: a view 300 wide would put it at 1024 - 300
        // - 37 = 687.
        engine::Vec2 sliderAt(1024 - page->vbView->viewWidth - 37, 238);
        EXPECT_EQ(page->controlSlider->getPosition(), sliderAt);
    }
    // Page 3's sheet goes with the page.
    EXPECT_TRUE(engine::SpriteFrameCache::instance().getSpriteFrameByName("p3_txt_jp.png"));
    engine::Director::instance().replaceScene(engine::Scene::create());
    frames(2);
    EXPECT_FALSE(engine::SpriteFrameCache::instance().getSpriteFrameByName("p3_txt_jp.png"));
}

TEST_F(P3Test, NextButtonLeadsToPageFour) {
    P3* page = runP3();
    ASSERT_TRUE(page);
    frames(90);
    tap(1000, 30);  // the next button
    EXPECT_TRUE(page->sceneGUI->isSceneChanging);
    EXPECT_TRUE(engine::Director::instance().isInTransition());
    // Gives the transition time to end, so that the running scene is page 4's.
    frames(40);
    engine::Scene* scene = engine::Director::instance().getRunningScene();
    ASSERT_TRUE(scene && !scene->getChildren().empty());
    EXPECT_TRUE(dynamic_cast<P4*>(scene->getChildren()[0]));
}

}  // namespace
