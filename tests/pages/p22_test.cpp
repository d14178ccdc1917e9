// Page 22 on the generated pictures: the steering of the ship by the tilt, the planets flying past in
// order and time, the wait for the tutorial, the page's music marker and the hand-over to page 23.
#include "pages/P22.h"

#include <cmath>

#include "engine/input/EventDispatcher.h"
#include "engine/render/TextureCache.h"
#include "frame/GuideLayer.h"
#include "pages/P23.h"
#include "tests/pages/LatePagesFixture.h"

namespace {

using pagetest::LatePagesTest;

TEST(P22Steering, ReadingsMoveTheTiltPointAndTheShipAlongTheLowerArc) {
    struct Case {
        const char* what;
        float x, y;  // the tilt point before
        double ax;
        float afterX, afterY, shipX, shipY, rotation;
    } cases[] = {
        {"level: x stays, y becomes 0, ship below the centre", 512, 220, 0, 512, 0, 512, 164, 90},
        {"below 0.01 counts as 0", 512, 0, 0.0099, 512, 0, 512, 164, 90},
        {"truncated toward zero, not rounded", 512, 0, -0.019, 511.9019f, 0.0981f, 511.8f, 164.0f, 90.02f},
        {"tilting right walks x up", 512, 0, 0.5, 516.905f, 0, 517.36f, 164.0f, 89.27f},
        {"x stops at 1024", 1020, 0, 1, 1024, 0, 848, 252, 36.87f},
        {"x stops at 0; the left end of the arc", 0, 9.81f, -1, 0, 0, 176, 252, 143.13f},
        {"y is reset from its previous value", 512, 0, -2, 492.38f, 19.62f, 489.42f, 164.32f, 93.08f},
        {"the ship's y stops at 350", 512, 0, -35, 168.65f, 343.35f, 94.9f, 350, 173.24f},
    };
    for (const Case& c : cases) {
        P22::Steering s = P22::steer(c.x, c.y, c.ax);
        ASSERT_TRUE(s.placed) << c.what;
        EXPECT_NEAR(s.x, c.afterX, 0.01) << c.what;
        EXPECT_NEAR(s.y, c.afterY, 0.01) << c.what;
        EXPECT_NEAR(s.shipX, c.shipX, 0.2) << c.what;
        EXPECT_NEAR(s.shipY, c.shipY, 0.2) << c.what;
        EXPECT_NEAR(s.rotation, c.rotation, 0.1) << c.what;
        EXPECT_GE(s.shipY, 0) << c.what;
        EXPECT_LE(s.shipY, 350) << c.what;
    }
    // Alternating: y goes back to 0 on the next reading of the same tilt.
    P22::Steering first = P22::steer(512, 0, -2);
    P22::Steering second = P22::steer(first.x, first.y, -2);
    EXPECT_NEAR(second.y, 0, 1e-4);
    EXPECT_NEAR(second.x, 472.76f, 0.01);
}

TEST(P22Steering, ReadingsThatAreNoTiltLeaveThePointAlone) {
    for (double ax : {std::nan(""), double(INFINITY), -double(INFINITY), 1e12}) {
        P22::Steering s = P22::steer(300, 12, ax);
        EXPECT_FALSE(s.placed) << ax;
        EXPECT_EQ(s.x, 300) << ax;
        EXPECT_EQ(s.y, 12) << ax;
    }
}

class P22Test : public LatePagesTest {
  protected:
    P22* runP22(bool tutorial) {
        engine::SettingsStore::instance().setBool("isTutorial", tutorial);
        return runPage<P22>(22);
    }
    static void tilt(double ax) { dispatcher().dispatchAcceleration({ax, 0, -1, 0}); }
};

TEST_F(P22Test, ThePageStartsAsBuiltAndTheShipFollowsTheTilt) {
    P22* page = runP22(false);
    ASSERT_TRUE(page && page->ship && page->planets[5] && page->bgSprite);
    EXPECT_EQ(engine::SettingsStore::instance().getInt("isPageIndex"), 22);
    EXPECT_EQ(page->sceneGUI->preSceneTag, 21);
    EXPECT_EQ(page->sceneGUI->nextSceneTag, 23);
    EXPECT_EQ(page->ship->getPosition(), engine::Vec2(0, 220));
    EXPECT_FLOAT_EQ(page->ship->getScale(), 0.4f);
    EXPECT_FLOAT_EQ(page->ship->getRotation(), 90);
    EXPECT_EQ(page->ship->getLocalZOrder(), 10);
    EXPECT_EQ(page->planets[5]->getPosition(), engine::Vec2(512, 384));
    EXPECT_TRUE(dispatcher().isAccelerometerEnabled());

    // Held to the left: y takes 0 and 9.81 in turn; an odd number of readings ends on 0, the ship at
    // the left end of the arc.
    for (int i = 0; i < 201; ++i) tilt(-1);
    EXPECT_NEAR(page->ship->getPositionX(), 176, 0.5);
    EXPECT_NEAR(page->ship->getPositionY(), 252, 0.5);
    EXPECT_NEAR(page->ship->getRotation(), 143.13, 0.1);
    tilt(0);
    EXPECT_NEAR(page->ship->getPositionX(), 176, 0.5);
    EXPECT_EQ(page->tiltX, 0);
    EXPECT_EQ(page->tiltY, 0);

    // Leaving the page switches the device's accelerometer off.
    engine::Director::instance().replaceScene(engine::Scene::create());
    frames(2);
    EXPECT_FALSE(dispatcher().isAccelerometerEnabled());
}

TEST_F(P22Test, PlanetsPassInOrderAndTheShipFliesIntoTheLastThenPageTwentyThree) {
    P22* page = runP22(false);
    ASSERT_TRUE(page);
    // Planet n grows for 4.0 s and flies past for 5.0 s (its move 4.8 s beside its scales 4.5 + 0.5 s).
    seconds(4.0);
    EXPECT_NEAR(page->planets[5]->getScale(), 0.5, 0.01);
    for (int n = 5; n >= 1; --n) {
        double startsAt = (5 - n) * 9.0;
        double now = engine::Director::instance().getTotalTime();
        seconds(startsAt + 8.95 - now);
        EXPECT_EQ(page->planetCounter, n) << n;
        ASSERT_TRUE(page->planets[n]) << n;
        EXPECT_NEAR(page->planets[n]->getScale(), 1.4, 0.02) << n;
        const std::string picture = page->planets[n]->getResourceName();
        ASSERT_TRUE(engine::TextureCache::instance().getTextureForKey(picture)) << picture;
        seconds(0.1);
        EXPECT_EQ(page->planetCounter, n - 1) << n;
        EXPECT_FALSE(page->planets[n]) << n;  // removed from the page, its picture from the cache
        EXPECT_FALSE(engine::TextureCache::instance().getTextureForKey(picture)) << n;
        ASSERT_TRUE(page->planets[n - 1]) << n;
        EXPECT_EQ(page->planets[n - 1]->getPosition(), engine::Vec2(512, 384)) << n;
    }
    // Planet 0 grows at the centre for 4.8 s; then the ship flies in for 2.5 s and steering stops.
    seconds(45.0 + 4.75 - engine::Director::instance().getTotalTime());
    EXPECT_TRUE(dispatcher().isAccelerometerEnabled());
    seconds(0.1);
    EXPECT_FALSE(dispatcher().isAccelerometerEnabled());
    engine::Vec2 before = page->ship->getPosition();
    tilt(1);
    EXPECT_EQ(page->ship->getPosition(), before);
    seconds(45.0 + 4.8 + 2.45 - engine::Director::instance().getTotalTime());
    EXPECT_TRUE(currentPage<P22>());
    seconds(0.1);
    P23* next = currentPage<P23>();
    ASSERT_TRUE(next);
    EXPECT_FALSE(engine::Director::instance().isInTransition());  // replaced at once
    EXPECT_EQ(engine::Director::instance().getRunningScene(), next->getParent());
}

TEST_F(P22Test, OwnMusicOnceAndTheBookMusicAgainOnTheNextPage) {
    BaseScene::_mBGMType = 0;  // the book's music plays
    runP22(false);
    EXPECT_EQ(musicPlays("Sound/p22_BGM.mp3"), 1);
    EXPECT_EQ(BaseScene::_mBGMType, 1);
    // Coming back while it plays does not restart it.
    engine::Director::instance().reset();
    runP22(false);
    EXPECT_EQ(musicPlays("Sound/p22_BGM.mp3"), 1);
    // The next page with the book's music switches back.
    runPage<P23>(23);
    EXPECT_EQ(musicPlays("Sound/main_BGM.mp3"), 1);
    EXPECT_EQ(BaseScene::_mBGMType, 0);

    // With the music off nothing starts and the marker stays.
    engine::Director::instance().reset();
    auto& settings = engine::SettingsStore::instance();
    settings.setBool("isBGM", false);
    runP22(false);
    EXPECT_EQ(musicPlays("Sound/p22_BGM.mp3"), 1);
    EXPECT_EQ(BaseScene::_mBGMType, 0);
}

TEST_F(P22Test, WithTheTutorialTheFlightWaitsForTheGuide) {
    P22* page = runP22(true);
    ASSERT_TRUE(page && page->planets[5]);
    seconds(5);
    ASSERT_TRUE(page->guideLayer);
    EXPECT_EQ(page->guideLayer->getLocalZOrder(), 15);
    EXPECT_EQ(page->planets[5]->getScale(), 0);  // nothing moves while the guide is shown
    tilt(1);                                     // steering works meanwhile
    EXPECT_NE(page->ship->getPosition(), engine::Vec2(0, 220));
    tap(100, 600);  // on the picture, outside the check button: the guide slides out
    seconds(0.45);
    EXPECT_EQ(page->planets[5]->getScale(), 0);
    seconds(0.1);  // out after 0.5 s: the flight starts
    EXPECT_FALSE(page->guideLayer->isGuideShowing);
    seconds(4.0);
    EXPECT_NEAR(page->planets[5]->getScale(), 0.5, 0.02);
}

TEST_F(P22Test, OnAComputerTheGuideShowsTheArrowKeysBesideTheTilt) {
    for (bool computer : {false, true}) {
        SCOPED_TRACE(computer ? "computer" : "tablet");
        host->arrowKeys = computer;
        P22* page = runP22(true);
        seconds(1.1);
        ASSERT_TRUE(page && page->guideLayer && page->guideLayer->guideBg);
        engine::Sprite* keys = nullptr;
        for (engine::Node* child : page->guideLayer->guideBg->getChildren()) {
            auto* sprite = dynamic_cast<engine::Sprite*>(child);
            if (sprite && sprite->getResourceName().ends_with("/guideKeys_22.png")) keys = sprite;
        }
        EXPECT_EQ(keys != nullptr, computer);
        if (!keys) continue;
        // On the guide picture, below the tilting tablets and left of the check button (725).
        EXPECT_EQ(keys->getPosition(), engine::Vec2(150, 10));
        EXPECT_LE(keys->getPositionX() + keys->getContentSize().width, 725);
        EXPECT_LE(keys->getPositionY() + keys->getContentSize().height, 768 - 612);
    }
}

}  // namespace
