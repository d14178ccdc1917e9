// The guide layer and the guided pages' hook on simulated time: the check button, a touch elsewhere
// on the picture and a touch outside it; the page beneath gets no touch while the guide shows; the
// check button's place by language.
#include "frame/GuideLayer.h"

#include "engine/core/Layer.h"
#include "engine/input/TouchListener.h"
#include "engine/render/Sprite.h"
#include "engine/ui/Menu.h"
#include "engine/ui/MenuItemImage.h"
#include "frame/GuideHook.h"
#include "tests/frame/FrameFixture.h"

namespace {

class GuideLayerTest : public frametest::FrameTest {
  protected:
    static constexpr float kPictureW = 900, kPictureH = 700;  // smaller than the screen: room outside

    void SetUp() override {
        FrameTest::SetUp();
        for (const char* suffix : {"", "_kr", "_jp"}) {
            std::string s = suffix;
            writePicture("Images/GuideImage/guideImage_2" + s + ".png", kPictureW, kPictureH,
                         {20, 20, 60, 255}, appDir());
            writePicture("Images/GuideImage/guidebutton" + s + ".png", 200, 60, {200, 200, 200, 255},
                         appDir());
            writePicture("Images/GuideImage/guidebutton_chek" + s + ".png", 200, 60, {90, 200, 90, 255},
                         appDir());
        }
        engine::SettingsStore::instance().setBool("isTutorial", true);
    }

    /// A page on stage with a touch listener beneath the guide (priority -10, like the pages').
    engine::Layer* page() {
        engine::Scene* scene = stage();
        engine::Layer* layer = engine::Layer::create();
        scene->addChild(layer);
        beneath_ = engine::TouchListener::create();
        beneath_->onTouchBegan = [this](engine::Touch*) {
            ++pageTouches;
            return false;
        };
        dispatcher().addEventListenerWithFixedPriority(beneath_.get(), -10);
        return layer;
    }

    /// The hook of page 2, run and given time to slide the guide in.
    GuideLayer* showGuide(engine::Layer* layer, const std::string& suffix = "") {
        GuideLayer* guide = nullptr;
        runGuideHook(layer, [&guide, layer, suffix] { guide = showGuideLayer(layer, 2, suffix); });
        frames(29);
        EXPECT_FALSE(guide) << "the guide waits half a second";
        frames(1 + 31);
        return guide;
    }

    static bool tutorial() { return engine::SettingsStore::instance().getBool("isTutorial"); }

    int pageTouches = 0;
    engine::RefPtr<engine::TouchListener> beneath_;
};

TEST_F(GuideLayerTest, SlidesDownOverTheBarAndSwallowsEveryTouch) {
    engine::Layer* layer = page();
    GuideLayer* guide = showGuide(layer);
    ASSERT_TRUE(guide && guide->guideBg && guide->guideItem);
    EXPECT_EQ(guide->getLocalZOrder(), kGuideZOrder);
    EXPECT_EQ(guide->getPosition(), engine::Vec2(0, 768));
    EXPECT_EQ(guide->guideBg->getPosition(), engine::Vec2(0, -768));
    EXPECT_EQ(guide->guideMenu->getPosition(), engine::Vec2(0, -768));
    EXPECT_TRUE(guide->isGuideShowing);
    tap(kPictureW + 50, kPictureH + 30);  // outside the picture: nothing, not even for the page
    tap(kPictureW + 50, 20);
    frames(120);
    EXPECT_TRUE(guide->isGuideShowing);
    EXPECT_EQ(guide->guideBg->getPosition(), engine::Vec2(0, -768));
    EXPECT_TRUE(tutorial());
    EXPECT_EQ(pageTouches, 0);
}

TEST_F(GuideLayerTest, CheckButtonTurnsTheTutorialOffAtOnceAndSlidesUpASecondLater) {
    GuideLayer* guide = showGuide(page());
    ASSERT_TRUE(guide);
    down(666 + 100, 82 - 30);  // the check button in English
    EXPECT_FALSE(tutorial());
    EXPECT_TRUE(guide->guideItem->isSelected());
    up(666 + 100, 82 - 30);
    frames(60);  // the 1.0 s wait
    EXPECT_EQ(guide->guideBg->getPosition(), engine::Vec2(0, -768));
    frames(15);
    EXPECT_LT(guide->guideBg->getPositionY(), 0);
    EXPECT_GT(guide->guideBg->getPositionY(), -768);
    EXPECT_TRUE(guide->isGuideShowing);
    EXPECT_FALSE(guide->guideItem->isEnabled());
    frames(20);
    EXPECT_EQ(guide->guideBg->getPosition(), engine::Vec2(0, 0));
    EXPECT_FALSE(guide->isGuideShowing);
    EXPECT_FALSE(guide->touchListener->isSwallowTouches());
    EXPECT_EQ(pageTouches, 0);
    tap(400, 300);  // gone: the page takes its touches
    EXPECT_EQ(pageTouches, 1);

    // The next guided page shows no guide.
    GuideLayer* next = nullptr;
    runGuideHook(page(), [&] { next = showGuideLayer(stage(), 2, ""); });
    frames(60);
    EXPECT_FALSE(next);
}

TEST_F(GuideLayerTest, TouchElsewhereOnThePictureSlidesUpAtOnceAndKeepsTheTutorial) {
    GuideLayer* guide = showGuide(page());
    ASSERT_TRUE(guide);
    down(300, 400);
    up(300, 400);
    EXPECT_TRUE(tutorial());
    frames(29);
    EXPECT_TRUE(guide->isGuideShowing);
    tap(300, 400);  // sliding out: still swallowed
    EXPECT_EQ(pageTouches, 0);
    EXPECT_FALSE(guide->isGuideShowing);
    EXPECT_GE(guide->guideBg->getPositionY(), 0);
    EXPECT_TRUE(tutorial());
    // Where the check button was, a touch after the guide has gone is the page's (the next
    // button's corner): the tutorial stays on.
    tap(666 + 100, 82 - 30);
    EXPECT_TRUE(tutorial());
    EXPECT_EQ(pageTouches, 1);

    GuideLayer* next = nullptr;
    engine::Layer* again = page();
    runGuideHook(again, [&] { next = showGuideLayer(again, 2, ""); });
    frames(31);
    EXPECT_TRUE(next);
}

TEST_F(GuideLayerTest, CheckButtonSitsAt666InEnglishAnd725Otherwise) {
    struct Case {
        int language;
        const char* suffix;
        float x;
    } cases[] = {{LNG_EN, "", 666}, {LNG_KR, "_kr", 725}, {LNG_JP, "_jp", 725}};
    for (const Case& c : cases) {
        setSettings(c.language, true, true);
        GuideLayer* guide = GuideLayer::create();
        ASSERT_TRUE(guide && guide->guideItem) << c.suffix;
        EXPECT_EQ(guide->guideItem->getPosition(), engine::Vec2(c.x, 82)) << c.suffix;
        EXPECT_EQ(guide->guideItem->getAnchorPoint(), engine::Vec2(0, 1));
        EXPECT_EQ(guide->touchListener->isSwallowTouches(), true);
    }
}

TEST_F(GuideLayerTest, EveryGuidedPageHasItsPictureAndNoOtherPageHasOne) {
    for (int n : {2, 4, 5, 7, 20, 21, 22, 23})
        EXPECT_EQ(guidePictureFormat(n), "guideImage_" + std::to_string(n) + "%s.png");
    for (int n : {3, 6, 10, 15, 24}) EXPECT_EQ(guidePictureFormat(n), nullptr) << n;
    EXPECT_EQ(showGuideLayer(stage(), 10, ""), nullptr);
}

TEST_F(GuideLayerTest, NoGuideWhileTheTutorialIsOff) {
    engine::SettingsStore::instance().setBool("isTutorial", false);
    bool called = false;
    runGuideHook(page(), [&] { called = true; });
    frames(60);
    EXPECT_FALSE(called);
}

TEST_F(GuideLayerTest, MissingPictureGivesNoPictureAndOneLogLine) {
    engine::Scene* scene = stage();
    GuideLayer* guide = GuideLayer::create();
    ASSERT_TRUE(guide);
    frametest::loggedLines().clear();
    guide->setBg("guideImage_99.png");
    EXPECT_FALSE(guide->guideBg);
    ASSERT_EQ(frametest::loggedLines().size(), 1u);
    EXPECT_NE(frametest::loggedLines()[0].find("Images/GuideImage/guideImage_99.png"), std::string::npos);
    scene->addChild(guide);
    tap(300, 300);  // no picture: nothing to touch
    EXPECT_TRUE(guide->isGuideShowing);
}

}  // namespace
