// Page 6 on the generated pictures and timelines: the tide picture chosen from the Moon's angle
// (two tide cycles per orbit), the revolution stepped every frame, the drag around the Earth and
// the release that carries on from the finger's direction, the navigation press that stops the
// Moon and hides the panels for good, and the two robots.
#include "pages/P6.h"

#include <cmath>
#include <numbers>

#include "engine/core/Director.h"
#include "engine/platform/SettingsStore.h"
#include "engine/render/SpriteFrameCache.h"
#include "tests/pages/AssetPageFixture.h"

namespace {

class P6Test : public pagetest::AssetPageTest {
  protected:
    P6* runP6(int language = LNG_EN) {
        P6* page = rerunPage<P6>(6, language);
        if (page) frames(90);  // faded in: the navigation buttons take presses
        return page;
    }
    static bool updating(P6* page) {
        return engine::Director::instance().getScheduler().isUpdateScheduled(page);
    }
    static std::string tideShown(const P6* page) { return page->tidePicture->getResourceName(); }
    static std::string tideName(int index) { return "P06_VB_Images_" + std::to_string(index) + ".png"; }
};

TEST(P6TideIndex, RunsUpAndDownTwicePerOrbit) {
    struct Case {
        int degrees, index;
    } cases[] = {
        {0, 0},   {1, 0},   {2, 0},    {3, 1},    {87, 29}, {88, 29},  {89, 29},  {90, 29},  {91, 29},
        {92, 29}, {93, 28}, {177, 0},  {178, 0},  {179, 0}, {180, 0},  {183, 1},  {269, 29}, {270, 29},
        {359, 0}, {360, 0}, {450, 29}, {-45, 14}, {-1, 0},  {-90, 29}, {-91, 29}, {-179, 0}, {-135, 15},
    };
    for (const Case& c : cases) EXPECT_EQ(P6::tideIndexFor(c.degrees), c.index) << c.degrees;
}

TEST_F(P6Test, RevolutionTurnsTheMoonAndTheSeaAndPicksTheTide) {
    P6* page = runP6();
    ASSERT_TRUE(page && page->moonSprite && page->seaLevelSprite && page->tidePicture);
    // 91 frames have stepped the angle 91 times; the Moon shows the 91st step's place.
    float angle = page->moonAngle - P6::kMoonStep;
    engine::Vec2 expected(320 + 220 * std::cos(angle), 509 - 220 * std::sin(angle));
    EXPECT_NEAR(page->moonSprite->getPositionX(), expected.x, 1e-3);
    EXPECT_NEAR(page->moonSprite->getPositionY(), expected.y, 1e-3);
    EXPECT_LT(page->moonSprite->getPositionY(), 509);  // clockwise: below the Earth first
    EXPECT_FLOAT_EQ(page->seaLevelSprite->getRotation(), page->moonSprite->getRotation());
    EXPECT_NEAR(page->moonSprite->getRotation(), angle * 180 / std::numbers::pi, 1e-3);

    // Step until the Moon passes 30 degrees: tide 10, logged once when it comes.
    int framesTo30 = static_cast<int>(std::ceil(30 * std::numbers::pi / 180 / P6::kMoonStep));
    frames(framesTo30 - 91 + 2);
    EXPECT_EQ(page->lastTideIndex, 10);
    EXPECT_EQ(tideShown(page), tideName(10));
    EXPECT_TRUE(logged("vb index: 10"));
    // A quarter turn later the tides run back down: at 120 degrees, 29 - 10.
    int framesTo120 = static_cast<int>(std::ceil(120 * std::numbers::pi / 180 / P6::kMoonStep));
    frames(framesTo120 - framesTo30 + 1);
    EXPECT_EQ(page->lastTideIndex, 19);
    EXPECT_EQ(tideShown(page), tideName(19));
}

TEST_F(P6Test, DraggedMoonFollowsTheFingerAndCarriesOnFromTheRelease) {
    P6* page = runP6();
    ASSERT_TRUE(page && page->moonSprite && page->tidePicture);
    engine::Vec2 moon = centreOf(page->moonSprite);
    down(moon.x, moon.y);
    EXPECT_TRUE(page->isMoonDragging);
    EXPECT_FALSE(updating(page));
    float angle = page->moonAngle;

    move(320, 609);  // straight above the Earth
    EXPECT_NEAR(page->moonSprite->getPositionX(), 320, 1e-3);
    EXPECT_NEAR(page->moonSprite->getPositionY(), 729, 1e-3);
    EXPECT_NEAR(page->moonSprite->getRotation(), -90, 1e-3);
    EXPECT_NEAR(page->seaLevelSprite->getRotation(), -90, 1e-3);
    EXPECT_EQ(page->lastTideIndex, 29);  // -90: 270 after normalising, then turned back
    move(320 + 100, 509 - 100);          // below and right: 45 degrees
    EXPECT_NEAR(page->moonSprite->getRotation(), 45, 1e-3);
    EXPECT_EQ(tideShown(page), tideName(15));
    frames(20);
    EXPECT_EQ(page->moonAngle, angle);  // held: no stepping

    move(320 + 100, 509 + 100);
    up(320 + 100, 509 + 100);  // released above and right: -45 degrees
    EXPECT_FALSE(page->isMoonDragging);
    EXPECT_NEAR(page->moonAngle, -std::numbers::pi / 4, 1e-6);
    EXPECT_TRUE(updating(page));
    frames(1);
    EXPECT_NEAR(page->moonSprite->getPositionX(), 320 + 220 * std::cos(std::numbers::pi / 4), 1e-3);
    EXPECT_NEAR(page->moonSprite->getPositionY(), 509 + 220 * std::sin(std::numbers::pi / 4), 1e-3);
    EXPECT_EQ(page->lastTideIndex, 14);  // -45 degrees
}

TEST_F(P6Test, DragOntoTheEarthsCentreLeavesTheMoonWhereItStands) {
    P6* page = runP6();
    ASSERT_TRUE(page && page->moonSprite);
    engine::Vec2 moon = centreOf(page->moonSprite);
    down(moon.x, moon.y);
    move(320, 729);
    engine::Vec2 held = page->moonSprite->getPosition();
    move(320, 509);
    EXPECT_EQ(page->moonSprite->getPosition(), held);
    up(320, 509);
    frames(1);
    EXPECT_NEAR(page->moonSprite->getPositionX(), held.x, 1e-3);
    EXPECT_NEAR(page->moonSprite->getPositionY(), held.y, 1e-3);
}

TEST_F(P6Test, TouchOffTheMoonIsRefusedAndTheMoonGoesOn) {
    P6* page = runP6();
    ASSERT_TRUE(page && page->moonSprite);
    engine::Vec2 before = page->moonSprite->getPosition();
    down(320, 509);  // the Earth
    EXPECT_FALSE(page->isMoonDragging);
    move(600, 600);
    frames(1);
    up(600, 600);
    EXPECT_TRUE(updating(page));
    EXPECT_NE(page->moonSprite->getPosition(), before);
}

TEST_F(P6Test, NavigationPressStopsTheMoonAtOnceAndForGood) {
    P6* page = runP6();
    ASSERT_TRUE(page && page->moonSprite && page->hbView && page->vbView);
    down(1000, 30);  // the next button
    frames(1);
    float angle = page->moonAngle;
    engine::Vec2 moon = page->moonSprite->getPosition();
    up(1000, 30);
    ASSERT_TRUE(page->sceneGUI->isSceneChanging);
    frames(1);
    EXPECT_FALSE(updating(page));
    EXPECT_EQ(page->moonAngle, angle);
    EXPECT_EQ(page->moonSprite->getPosition(), moon);
    EXPECT_FALSE(page->hbView->isVisible());
    EXPECT_FALSE(page->vbView->isVisible());
    EXPECT_FALSE(page->hbBgSprite->isVisible());
    frames(10);
    EXPECT_EQ(page->moonSprite->getPosition(), moon);
}

TEST_F(P6Test, TheSecondRobotFadesInAndThenLoopsItsOwnTimeline) {
    P6* page = rerunPage<P6>(6, LNG_EN);
    ASSERT_TRUE(page && page->secondRobotContainer);
    engine::Node* robot = page->secondRobotContainer;
    EXPECT_EQ(robot->getPosition(), engine::Vec2(751, 530));
    EXPECT_EQ(robot->getOpacity(), 0);
    EXPECT_EQ(robot->getParent()->getLocalZOrder(), 5);
    frames(100);
    EXPECT_EQ(robot->getOpacity(), 255);
    EXPECT_EQ(robot->getNumberOfRunningActions(), 0u);  // faded in, not yet animated
    frames(30);                                         // 2.0 s after the start
    EXPECT_EQ(robot->getNumberOfRunningActions(), 1u);  // its timeline, looping
}

TEST_F(P6Test, FactoryBuildsPageSixInEveryLanguage) {
    for (int language : {LNG_KR, LNG_EN, LNG_JP}) {
        SCOPED_TRACE(language);
        P6* page = rerunPage<P6>(6, language);
        ASSERT_TRUE(page && page->hbView && page->vbView && page->tidePicture && page->earthSprite);
        EXPECT_EQ(engine::SettingsStore::instance().getInt("isPageIndex"), 6);
        EXPECT_EQ(page->sceneGUI->preSceneTag, 5);
        EXPECT_EQ(page->sceneGUI->nextSceneTag, 7);
        EXPECT_EQ(page->tidePicture->getTextureRect().size, engine::Size(324, 330));
        EXPECT_EQ(page->tideFrameNames.size(), 30u);
        EXPECT_EQ(page->earthSprite->getPosition(), engine::Vec2(320, 509));
    }
    // Leaving the page drops its own sheet but keeps the tide pictures.
    engine::Director::instance().reset();
    EXPECT_FALSE(engine::SpriteFrameCache::instance().getSpriteFrameByName("p6_moon.png"));
    EXPECT_TRUE(engine::SpriteFrameCache::instance().getSpriteFrameByName("P06_VB_Images_29.png"));
}

}  // namespace
