// Page 5 on the generated pictures: each Moon dragged on its circle and kept in its box, the
// shadow following the Moon's height, Moon A taking the touch where the two boxes overlap, the
// grab sound whatever the effects setting, the Moon staying put on a drag onto its circle's centre,
// and the text panel hiding once the page is being left.
#include "pages/P5.h"

#include "engine/platform/SettingsStore.h"
#include "frame/GuideLayer.h"
#include "tests/pages/AssetPageFixture.h"

namespace {

class P5Test : public pagetest::AssetPageTest {
  protected:
    P5* runP5(int language = LNG_EN, bool effects = true) {
        P5* page = rerunPage<P5>(5, language, effects);
        if (page) frames(90);  // faded in
        return page;
    }
    /// Grabs a Moon at its centre and drags it to `to`; the touch stays down.
    static void grabAndDrag(const engine::Sprite* moon, engine::Vec2 to) {
        engine::Vec2 at = centreOf(moon);
        down(at.x, at.y);
        move(to.x, to.y);
    }
    int moonSounds() const { return effectPlays(P5::kMoonSound); }
};

TEST_F(P5Test, MoonsStayInTheirBoxesAndTheirShadowsFollowTheirHeight) {
    struct Case {
        int moon;  // 1: A, 2: B
        engine::Vec2 finger;
        engine::Vec2 moonAt;
        float shadowX;
    } cases[] = {
        // A's circle: centre (430, 595), radius 145, box x 260..305, y 530..660.
        {1, {1000, 595}, {305, 595}, 882},    // far right: x kept at 305
        {1, {430, 2000}, {305, 660}, 687},    // straight up: the top
        {1, {430, -1000}, {305, 530}, 1077},  // straight down: the bottom
        {1, {0, 595}, {285, 595}, 882},       // left: on the circle inside the box
        {1, {0, 2000}, {305, 660}, 687},      // up and left: the circle's point (388, 734) is kept in
        // B's circle: centre (560, 355), radius 90, box x 625..650, y 290..420.
        {2, {560, 2000}, {625, 420}, 1044.5f},
        {2, {560, -1000}, {625, 290}, 719.5f},
        {2, {2000, 355}, {650, 355}, 882},
    };
    for (const Case& c : cases) {
        P5* page = runP5();
        ASSERT_TRUE(page && page->moonA && page->moonB && page->shadowA && page->shadowB);
        engine::Sprite* moon = c.moon == 1 ? page->moonA : page->moonB;
        engine::Sprite* shadow = c.moon == 1 ? page->shadowA : page->shadowB;
        grabAndDrag(moon, c.finger);
        SCOPED_TRACE(testing::Message() << "moon " << c.moon << " to " << c.finger.x << ", " << c.finger.y);
        EXPECT_NEAR(moon->getPositionX(), c.moonAt.x, 1e-3);
        EXPECT_NEAR(moon->getPositionY(), c.moonAt.y, 1e-3);
        EXPECT_FLOAT_EQ(shadow->getPositionX(), c.shadowX);
        EXPECT_EQ(shadow->getPositionY(), c.moon == 1 ? 595 : 355);
        // The other panel does not move.
        engine::Sprite* other = c.moon == 1 ? page->moonB : page->moonA;
        EXPECT_EQ(other->getPosition(), c.moon == 1 ? engine::Vec2(650, 355) : engine::Vec2(285, 595));
        // Let go: it stays, and a later drag that misses both Moons moves nothing.
        up(c.finger.x, c.finger.y);
        engine::Vec2 kept = moon->getPosition();
        EXPECT_FALSE(page->isMoonAHeld || page->isMoonBHeld);
        down(900, 100);
        move(100, 100);
        up(100, 100);
        EXPECT_EQ(moon->getPosition(), kept);
    }
}

TEST_F(P5Test, ShadowsStartAtTheirLaidOutPlaces) {
    P5* page = runP5();
    ASSERT_TRUE(page && page->shadowA && page->shadowB);
    EXPECT_EQ(page->shadowA->getPosition(), engine::Vec2(882, 595));
    EXPECT_EQ(page->shadowB->getPosition(), engine::Vec2(884, 355));  // until Moon B first moves
    grabAndDrag(page->moonB, {2000, 355});
    EXPECT_EQ(page->shadowB->getPosition(), engine::Vec2(882, 355));
}

TEST_F(P5Test, MoonATakesTheTouchWhereTheBoxesOverlap) {
    P5* page = runP5();
    ASSERT_TRUE(page && page->moonA && page->moonB);
    page->moonB->setPosition(page->moonA->getPosition() + engine::Vec2(4, 4));
    engine::Vec2 b = page->moonB->getPosition();
    down(287, 597);  // in both boxes
    EXPECT_TRUE(page->isMoonAHeld);
    EXPECT_FALSE(page->isMoonBHeld);
    move(430, 2000);
    EXPECT_EQ(page->moonA->getPosition(), engine::Vec2(305, 660));
    EXPECT_EQ(page->moonB->getPosition(), b);
    EXPECT_EQ(page->shadowB->getPosition(), engine::Vec2(884, 355));
    up(430, 2000);
    EXPECT_EQ(moonSounds(), 1);
}

TEST_F(P5Test, EveryGrabSoundsEvenWithEffectsOff) {
    P5* page = runP5(LNG_KR, /*effects*/ false);
    ASSERT_TRUE(page && page->moonA && page->moonB);
    for (engine::Sprite* moon : {page->moonA, page->moonB, page->moonA}) {
        engine::Vec2 at = centreOf(moon);
        tap(at.x, at.y);
    }
    EXPECT_EQ(moonSounds(), 3);
    tap(430, 595);  // the circle's centre, off both Moons: refused and silent
    EXPECT_EQ(moonSounds(), 3);
    EXPECT_FALSE(page->isMoonAHeld || page->isMoonBHeld);
}

TEST_F(P5Test, DragOntoTheCircleCentreLeavesTheMoonWhereItIs) {
    P5* page = runP5();
    ASSERT_TRUE(page && page->moonA);
    grabAndDrag(page->moonA, {430, 2000});
    ASSERT_EQ(page->moonA->getPosition(), engine::Vec2(305, 660));
    move(430, 595);
    EXPECT_EQ(page->moonA->getPosition(), engine::Vec2(305, 660));
    EXPECT_EQ(page->shadowA->getPosition(), engine::Vec2(687, 595));
    up(430, 595);
}

TEST_F(P5Test, PanelHidesOnceANavigationButtonIsPressed) {
    P5* page = runP5();
    ASSERT_TRUE(page && page->hbView && page->hbBgSprite);
    ASSERT_TRUE(page->hbView->isVisible());
    tap(1000, 30);  // the next button
    ASSERT_TRUE(page->sceneGUI->isSceneChanging);
    EXPECT_FALSE(page->hbView->isVisible());
    EXPECT_FALSE(page->hbBgSprite->isVisible());
}

TEST_F(P5Test, FactoryBuildsPageFiveInEveryLanguageWithItsGuide) {
    shipGuidePictures();
    for (int language : {LNG_KR, LNG_EN, LNG_JP}) {
        SCOPED_TRACE(language);
        engine::SettingsStore::instance().setBool("isTutorial", true);
        P5* page = rerunPage<P5>(5, language);
        ASSERT_TRUE(page && page->hbView && page->moonA && page->moonB);
        EXPECT_FALSE(page->vbView);
        EXPECT_EQ(engine::SettingsStore::instance().getInt("isPageIndex"), 5);
        EXPECT_EQ(page->sceneGUI->preSceneTag, 4);
        EXPECT_EQ(page->sceneGUI->nextSceneTag, 6);
        EXPECT_EQ(page->moonA->getTag(), 1);
        EXPECT_EQ(page->moonB->getTag(), 2);
        EXPECT_EQ(page->moonA->getPosition(), engine::Vec2(285, 595));
        EXPECT_EQ(page->moonB->getPosition(), engine::Vec2(650, 355));
        frames(30);
        ASSERT_TRUE(page->guideLayer);
        EXPECT_EQ(page->guideLayer->getLocalZOrder(), 15);
        EXPECT_TRUE(page->guideLayer->guideBg);
    }
}

}  // namespace
