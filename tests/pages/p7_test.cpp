// Page 7 on the generated pictures and timeline: the objects' labels (a second tap restarts one),
// the two cards whose bubbles replace each other while the robot talks, the object winning over a
// bubble where they overlap, the bubble closed by a tap while it is still on screen and not once
// it has gone, and the robot's stand loop coming back 10 s after the last close.
#include "pages/P7.h"

#include "engine/core/Director.h"
#include "engine/platform/SettingsStore.h"
#include "tests/pages/AssetPageFixture.h"

namespace {

class P7Test : public pagetest::AssetPageTest {
  protected:
    P7* runP7(int language = LNG_EN, bool effects = true) {
        P7* page = rerunPage<P7>(7, language, effects);
        if (page) frames(90);
        return page;
    }
    static engine::Sprite* label(P7* page, int n) { return page->labels[static_cast<size_t>(n - 1)]; }
    static engine::Sprite* object(P7* page, int n) { return page->objects[static_cast<size_t>(n - 1)]; }
    static void tapObject(P7* page, int n) {
        engine::Vec2 at = centreOf(object(page, n));
        tap(at.x, at.y);
    }
    /// A point on bubble 9's (and 10's) place that no object covers.
    static engine::Vec2 bubbleOnlyPoint(P7* page) {
        engine::Rect box = label(page, 9)->getBoundingBox();
        return {box.minX() + 20, box.minY() + 10};
    }
    static bool onAnyObject(P7* page, engine::Vec2 p) {
        for (size_t i = 0; i < page->objects.size(); ++i)
            if (page->objects[i]->getBoundingBox().containsPoint(p)) return true;
        return false;
    }
    int talkSounds() const { return effectPlays(P7::kTalkSound); }
    int closeLogs() const {
        int n = 0;
        for (const auto& line : frametest::loggedLines()) n += line == "schedule check talk";
        return n;
    }
    static bool standing(P7* page) { return page->isScheduled(RobotTalk::kStandListenKey); }
};

TEST_F(P7Test, SecondTapRestartsTheLabelFromTransparent) {
    P7* page = runP7();
    ASSERT_TRUE(page && page->labels.size() == 10u);
    engine::Sprite* name = label(page, 3);
    EXPECT_EQ(name->getOpacity(), 0);
    tapObject(page, 3);
    frames(60);
    EXPECT_EQ(name->getOpacity(), 255);
    tapObject(page, 3);  // 1 s later, well within the 3.5 s of showing
    EXPECT_LT(name->getOpacity(), 30);
    frames(30);
    EXPECT_EQ(name->getOpacity(), 255);
    frames(178);  // 3 s of showing from the second tap
    EXPECT_EQ(name->getOpacity(), 255);
    frames(62);
    EXPECT_EQ(name->getOpacity(), 0);
    // Other labels and the bubbles stayed hidden.
    for (int n : {1, 2, 4, 9, 10}) EXPECT_EQ(label(page, n)->getOpacity(), 0) << n;
    EXPECT_EQ(talkSounds(), 0);
}

TEST_F(P7Test, CardsSwapTheirBubblesAndTheRobotTalksAgain) {
    P7* page = runP7();
    ASSERT_TRUE(page && page->robot.robotTimeline);
    engine::Sprite* nine = label(page, 9);
    engine::Sprite* ten = label(page, 10);
    tapObject(page, 9);
    frames(30);
    EXPECT_EQ(nine->getOpacity(), 255);
    EXPECT_EQ(nine->getScale(), 1.0f);
    EXPECT_GE(page->robot.currentFrame(), 121);
    EXPECT_EQ(talkSounds(), 1);

    tapObject(page, 10);  // bubble 9 goes at once and shrinks; bubble 10 grows
    EXPECT_EQ(nine->getOpacity(), 0);
    EXPECT_LE(page->robot.currentFrame(), 123);  // the talk started again
    frames(30);
    EXPECT_EQ(ten->getOpacity(), 255);
    EXPECT_EQ(nine->getOpacity(), 0);
    EXPECT_FLOAT_EQ(nine->getScale(), 0.1f);
    EXPECT_EQ(talkSounds(), 2);

    tapObject(page, 10);  // shown already: it stays, the robot talks once more
    EXPECT_EQ(ten->getOpacity(), 255);
    EXPECT_LE(page->robot.currentFrame(), 123);
    frames(30);
    EXPECT_EQ(ten->getOpacity(), 255);
    EXPECT_EQ(ten->getScale(), 1.0f);
    EXPECT_EQ(talkSounds(), 3);
}

TEST_F(P7Test, ObjectWinsWhereItOverlapsAShownBubble) {
    P7* page = runP7();
    ASSERT_TRUE(page);
    tapObject(page, 9);
    frames(30);
    engine::Vec2 overlap(745, 410);  // card 10 and bubble 9 both cover it
    ASSERT_TRUE(object(page, 10)->getBoundingBox().containsPoint(overlap));
    ASSERT_TRUE(label(page, 9)->getBoundingBox().containsPoint(overlap));
    tap(overlap.x, overlap.y);
    frames(30);
    EXPECT_EQ(closeLogs(), 0);                      // the bubble was not closed by the tap...
    EXPECT_EQ(label(page, 10)->getOpacity(), 255);  // ...card 10 took it
    EXPECT_EQ(label(page, 9)->getOpacity(), 0);
}

TEST_F(P7Test, FadingBubbleClosesAgainAndAHiddenOneTakesNoTap) {
    P7* page = runP7();
    ASSERT_TRUE(page);
    tapObject(page, 9);
    frames(30);
    engine::Vec2 p = bubbleOnlyPoint(page);
    ASSERT_FALSE(onAnyObject(page, p));
    tap(p.x, p.y);
    EXPECT_EQ(closeLogs(), 1);
    frames(10);
    ASSERT_GT(label(page, 9)->getOpacity(), 0);  // still fading
    tap(p.x, p.y);
    EXPECT_EQ(closeLogs(), 2);
    frames(40);
    EXPECT_EQ(label(page, 9)->getOpacity(), 0);
    tap(p.x, p.y);  // gone: refused
    EXPECT_EQ(closeLogs(), 2);

    // The stand loop comes back 10 s after the second close, not the first.
    EXPECT_FALSE(standing(page));
    frames(600 - 10 - 40 - 4 - 2);
    EXPECT_FALSE(standing(page));
    frames(12);
    EXPECT_TRUE(standing(page));
    EXPECT_LE(page->robot.currentFrame(), 120);
}

TEST_F(P7Test, StandLoopCyclesAgainAfterATalkThatCutItShort) {
    P7* page = runP7();  // 91 frames into the first play of the stand range
    ASSERT_TRUE(page && page->robot.robotTimeline);
    frames(60);  // into the second play of the cycle
    ASSERT_EQ(page->robot.standCount, 1);
    tapObject(page, 9);
    frames(30);
    engine::Vec2 p = bubbleOnlyPoint(page);
    tap(p.x, p.y);
    frames(600);
    ASSERT_TRUE(standing(page));
    // Two plays of frames 0 to 120, then the 10 s rest.
    frames(2 * 121);
    EXPECT_FALSE(standing(page));
    EXPECT_TRUE(page->isScheduled(RobotTalk::kStandKey));
    EXPECT_EQ(page->robot.standCount, 0);
}

TEST_F(P7Test, WithEffectsOffTheCardsTalkSilently) {
    P7* page = runP7(LNG_JP, /*effects*/ false);
    ASSERT_TRUE(page);
    tapObject(page, 10);
    frames(30);
    EXPECT_EQ(label(page, 10)->getOpacity(), 255);
    EXPECT_EQ(talkSounds(), 0);
}

TEST_F(P7Test, FactoryBuildsPageSevenInEveryLanguage) {
    shipGuidePictures();
    for (int language : {LNG_KR, LNG_EN, LNG_JP}) {
        SCOPED_TRACE(language);
        engine::SettingsStore::instance().setBool("isTutorial", true);
        P7* page = rerunPage<P7>(7, language);
        ASSERT_TRUE(page && page->hbView && page->objects.size() == 10u && page->labels.size() == 10u);
        EXPECT_FALSE(page->vbView);
        EXPECT_EQ(engine::SettingsStore::instance().getInt("isPageIndex"), 7);
        EXPECT_EQ(page->sceneGUI->preSceneTag, 6);
        EXPECT_EQ(page->sceneGUI->nextSceneTag, 8);
        EXPECT_EQ(object(page, 1)->getPosition(), engine::Vec2(120, 410));
        EXPECT_EQ(object(page, 10)->getPosition(), engine::Vec2(745, 425));
        EXPECT_EQ(label(page, 8)->getPosition(), engine::Vec2(893, 685));
        EXPECT_EQ(label(page, 8)->getLocalZOrder(), 2);
        for (int n : {9, 10}) {
            engine::Sprite* bubble = label(page, n);
            float height = bubble->getContentSize().height;
            ASSERT_GT(height, 72);
            EXPECT_EQ(bubble->getPosition(), engine::Vec2(869, 351));
            EXPECT_FLOAT_EQ(bubble->getAnchorPoint().y, 1 - 72 / height);
            EXPECT_EQ(bubble->getAnchorPoint().x, 1);
            EXPECT_FLOAT_EQ(bubble->getScale(), 0.1f);
        }
        EXPECT_FALSE(page->robot.robotTouchArea->isVisible());
        EXPECT_TRUE(standing(page));  // the stand loop runs from the start
        frames(30);
        EXPECT_TRUE(page->guideLayer);
    }
}

}  // namespace
