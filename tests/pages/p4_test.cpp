// Page 4 on the generated pictures and the book's "p4.csb": the Moon turned round the Earth by the
// rotation container (clockwise, one turn in about 1638 frames), the phase picture by 6-degree
// sector only while the light is on, the drag with its arc-cosine release above and below the
// Earth's centre line, and the Sun's light switch with its two looks and sounds.
#include "pages/P4.h"

#include <cmath>
#include <numbers>

#include "engine/timeline/Timeline.h"
#include "engine/ui/MenuItemSprite.h"
#include "frame/GuideLayer.h"
#include "tests/pages/AssetPageFixture.h"

namespace {

constexpr double kPi = std::numbers::pi;

class P4Test : public pagetest::AssetPageTest {
  protected:
    P4* runP4() {
        P4* page = runPage<P4>(4);
        if (page) frames(90);  // faded in
        return page;
    }
    /// The Moon's centre on the screen.
    static engine::Vec2 moonOnScreen(P4* page) {
        engine::Node* moon = page->rotationContainer->getChildByName("p4_moon1");
        return moon->getParent()->convertToWorldSpace(moon->getPosition());
    }
    static void tapSun() { tap(50, 280); }
    /// Puts the Moon at `degrees` (clockwise from the right of the Earth) and lets one frame draw it.
    static void moonAt(P4* page, double degrees) {
        page->moonAngle = static_cast<float>(degrees * kPi / 180);
        frames(1);
    }
    static bool showsPhase(P4* page, int index) {
        return page->phasePicture->getTexture() == page->moonTextures.at(index);
    }
    bool showsDark(P4* page) const { return page->phasePicture->getTexture() == page->darkTexture.get(); }
};

TEST_F(P4Test, TheMoonGoesRoundClockwiseOnTheContainer) {
    P4* page = runP4();
    ASSERT_TRUE(page && page->rotationContainer && page->moonShadow && page->phasePicture);
    struct Case {
        double degrees;
        float x, y;  // the Moon on the screen, 150 px from the Earth
    } cases[] = {{0, 470, 499}, {90, 320, 349}, {180, 170, 499}, {270, 320, 649}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.degrees);
        moonAt(page, c.degrees);
        EXPECT_NEAR(page->rotationContainer->getRotation(), c.degrees + 90, 1e-3);
        EXPECT_NEAR(page->moonShadow->getRotation(), -90 - c.degrees, 1e-3);
        engine::Vec2 moon = moonOnScreen(page);
        EXPECT_NEAR(moon.x, c.x, 0.05);
        EXPECT_NEAR(moon.y, c.y, 0.05);
    }
    // One turn: the angle grows by the step each frame, 2 pi after about 1638 frames.
    page->moonAngle = 0;
    frames(1638);
    EXPECT_NEAR(page->moonAngle, 1638 * 0.0038358886030143537, 1e-3);
    EXPECT_NEAR(page->moonAngle, 2 * kPi, 0.004);
}

TEST_F(P4Test, ThePhasePictureFollowsTheSectorsOnlyWhileTheLightIsOn) {
    P4* page = runP4();
    ASSERT_TRUE(page && page->phasePicture && page->moonTextures.size() == 60u);
    EXPECT_TRUE(showsDark(page));
    EXPECT_EQ(page->phasePicture->getContentSize().width, 325);
    // Light off: the picture stays whatever the Moon does.
    frames(800);
    EXPECT_TRUE(showsDark(page));

    moonAt(page, 100.5);
    tapSun();
    ASSERT_TRUE(page->isLightOn);
    EXPECT_TRUE(showsDark(page));  // switching on changes nothing until the next sector

    struct Step {
        const char* what;
        double degrees;
        int picture;  // -1: unchanged from the step before
    } steps[] = {
        {"90 degrees, straight below the Earth", 90.5, 15},
        {"180 degrees", 180.5, 30},
        {"270 degrees", 270.5, 45},
        {"the last sector", 354.5, 59},
        {"0 to 6 degrees keeps the last sector's picture", 362, -1},
        {"then sector 1", 366.5, 1},
    };
    int shown = -1;
    for (const Step& s : steps) {
        SCOPED_TRACE(s.what);
        moonAt(page, s.degrees);
        if (s.picture >= 0) shown = s.picture;
        EXPECT_TRUE(showsPhase(page, shown));
        EXPECT_EQ(page->phasePicture->getContentSize().width, 326);  // the lit rectangle
    }
    EXPECT_EQ(page->lastPhaseIndex, 1);
}

TEST_F(P4Test, PhaseIndexOfAngles) {
    struct Case {
        int degrees, index;
    } cases[] = {{0, 0},   {5, 0},   {6, 1},    {90, 15}, {180, 30}, {359, 59},
                 {360, 0}, {725, 0}, {-90, 45}, {-1, 59}, {-180, 30}};
    for (const Case& c : cases) EXPECT_EQ(P4::phaseIndexFor(c.degrees), c.index) << c.degrees;
}

TEST_F(P4Test, DraggingTheMoonFollowsTheFingerAndItCarriesOnFromTheRelease) {
    P4* page = runP4();
    ASSERT_TRUE(page && page->moonTouchArea);
    tapSun();
    page->moonAngle = 0;
    frames(1);
    engine::Vec2 moon = moonOnScreen(page);
    down(moon.x, moon.y);
    EXPECT_TRUE(page->isMoonDragging);
    float held = page->moonAngle;
    struct Move {
        const char* what;
        engine::Vec2 to;
        double degrees;
        int picture;
    } moves[] = {
        {"above the Earth: negative degrees", {320, 700}, -90, 45},
        {"upper left", {220, 599}, -135, 37},
        {"below the Earth", {320, 300}, 90, 15},
        {"on the centre line, to the left", {100, 499}, 180, 30},
    };
    for (const Move& m : moves) {
        SCOPED_TRACE(m.what);
        move(m.to.x, m.to.y);
        frames(3);
        EXPECT_NEAR(page->rotationContainer->getRotation(), m.degrees + 90, 1e-3);
        EXPECT_TRUE(showsPhase(page, m.picture));
        EXPECT_EQ(page->moonAngle, held);  // held: the angle waits
    }
    // A finger exactly on the Earth's centre points nowhere: the Moon stays.
    move(320, 499);
    frames(1);
    EXPECT_NEAR(page->rotationContainer->getRotation(), 270, 1e-3);

    // Released above the Earth: the angle is -acos(c), and the revolution resumes from there.
    up(420, 599);
    EXPECT_FALSE(page->isMoonDragging);
    EXPECT_NEAR(page->moonAngle, -kPi / 4, 1e-5);
    frames(1);
    EXPECT_NEAR(page->rotationContainer->getRotation(), -45 + 90, 1e-3);
    EXPECT_NEAR(page->moonAngle, -kPi / 4 + 0.0038358886030143537, 1e-5);

    // Released below the centre line: acos(c), positive.
    moon = moonOnScreen(page);
    down(moon.x, moon.y);
    move(220, 399);
    up(220, 399);
    EXPECT_NEAR(page->moonAngle, 3 * kPi / 4, 1e-5);

    // Released exactly on the centre: the Moon carries on from where it stands.
    frames(1);
    float rotation = page->rotationContainer->getRotation();
    moon = moonOnScreen(page);
    down(moon.x, moon.y);
    up(320, 499);
    frames(1);
    EXPECT_NEAR(page->rotationContainer->getRotation(), rotation, 0.25);
}

TEST_F(P4Test, ATouchOutsideTheMoonDoesNothing) {
    P4* page = runP4();
    ASSERT_TRUE(page);
    float before = page->moonAngle;
    down(700, 600);
    EXPECT_FALSE(page->isMoonDragging);
    move(600, 200);
    up(600, 200);
    frames(10);
    EXPECT_NEAR(page->moonAngle, before + 10 * 0.0038358886030143537, 1e-5);
    EXPECT_FALSE(page->isLightOn);
}

TEST_F(P4Test, TheSunSwitchesTheLightOnAndOffWithItsSounds) {
    P4* page = runP4();
    ASSERT_TRUE(page && page->sunshine && page->earthShadow && page->moonTimeline && page->earthSprite);
    EXPECT_EQ(page->moonTimeline->getStartFrame(), P4::kDarkFirst);
    EXPECT_EQ(page->moonTimeline->getEndFrame(), P4::kDarkLast);
    engine::Texture* darkEarth = page->earthSprite->getTexture();
    engine::Node* darkSun = page->sunItem->getNormalImage();

    tapSun();
    EXPECT_TRUE(page->isLightOn);
    EXPECT_EQ(page->sunshine->getOpacity(), 255);
    EXPECT_EQ(page->earthShadow->getOpacity(), 255);
    EXPECT_EQ(page->moonTimeline->getStartFrame(), P4::kLitFirst);
    EXPECT_EQ(page->moonTimeline->getEndFrame(), P4::kLitLast);
    EXPECT_TRUE(page->moonTimeline->isLooping());
    EXPECT_NE(page->earthSprite->getTexture(), darkEarth);
    EXPECT_NE(page->sunItem->getNormalImage(), darkSun);
    EXPECT_EQ(effectPlays("Sound/p4_light_on.mp3"), 1);
    moonAt(page, 200.5);
    EXPECT_TRUE(showsPhase(page, 33));

    tapSun();
    EXPECT_FALSE(page->isLightOn);
    EXPECT_EQ(page->sunshine->getOpacity(), 0);
    EXPECT_EQ(page->earthShadow->getOpacity(), 0);
    EXPECT_EQ(page->moonTimeline->getStartFrame(), P4::kDarkFirst);
    EXPECT_EQ(page->moonTimeline->getEndFrame(), P4::kDarkLast);
    EXPECT_EQ(page->earthSprite->getTexture(), darkEarth);
    EXPECT_TRUE(showsDark(page));
    EXPECT_EQ(page->phasePicture->getContentSize().width, 326);  // the rectangle stays
    EXPECT_EQ(effectPlays("Sound/p4_light_off.mp3"), 1);
    EXPECT_EQ(effectPlays("Sound/p4_light_on.mp3"), 1);

    // With effects off the switch is silent.
    page = rerunPage<P4>(4, LNG_EN, false);
    ASSERT_TRUE(page);
    frames(90);
    tapSun();
    tapSun();
    EXPECT_EQ(effectPlays("Sound/p4_light_on.mp3"), 1);
    EXPECT_EQ(effectPlays("Sound/p4_light_off.mp3"), 1);
}

TEST_F(P4Test, TheGuideShowsOnlyWithTheTutorialOn) {
    for (bool tutorial : {false, true}) {
        SCOPED_TRACE(tutorial);
        engine::Director::instance().reset();
        engine::SettingsStore::instance().setBool("isTutorial", tutorial);
        P4* page = runPage<P4>(4);
        ASSERT_TRUE(page);
        frames(31);
        EXPECT_EQ(page->guideLayer != nullptr, tutorial);
        if (page->guideLayer) {
            EXPECT_EQ(page->guideLayer->getLocalZOrder(), 15);
        }
    }
}

TEST_F(P4Test, FactoryBuildsPageFourInEveryLanguage) {
    for (int language : {LNG_KR, LNG_EN, LNG_JP}) {
        SCOPED_TRACE(language);
        P4* page = rerunPage<P4>(4, language);
        ASSERT_TRUE(page);
        EXPECT_EQ(engine::SettingsStore::instance().getInt("isPageIndex", 0), 4);
        EXPECT_TRUE(page->hbView && page->vbView && page->bgSprite && page->moonScene);
        EXPECT_EQ(page->sceneGUI->preSceneTag, 3);
        EXPECT_EQ(page->sceneGUI->nextSceneTag, 5);
    }
}

}  // namespace
