// Page 17 on the generated pictures and its timeline: captions and bubbles by touch area (area 3
// closing bubble 1, the overlap of areas 1 and 2 acting for both, the same area twice), the robot
// untouchable, silence with effects off, and the robot back on its stand loop 10 s after a talk.
#include "pages/P17.h"

#include "engine/timeline/Timeline.h"
#include "engine/ui/Menu.h"
#include "tests/pages/AssetPageFixture.h"

namespace {

// Touches page 17 by area and follows the captions, bubbles, sounds and robot frame by frame. An
// area's touch fades in its caption, opens its bubble, closes the bubbles of other areas and sets
// the robot talking. Captions run out on their own timing, while a bubble stays until another area
// is touched. Areas are numbered from 1 here, but the page's arrays start at 0, so area 3 is
// bubbles[2] and captions[2].
const engine::Vec2 kArea1(100, 600);
const engine::Vec2 kArea3(560, 350);
const engine::Vec2 kOverlap(300, 385);  // areas 1 and 2

// Unlike the page 15 tests, these touch the page without waiting for its fade-in.
class P17Test : public pagetest::AssetPageTest {
  protected:
    int blips() const { return effectPlays("Sound/blip_voice.mp3"); }
    static void touchAt(engine::Vec2 p) { tap(p.x, p.y); }
    static uint8_t opacity(const engine::RefPtr<engine::Sprite>& s) { return s->getOpacity(); }
    // Counts whole lines that match exactly. The list keeps growing during a test, so a check on a
    // later event compares with a count taken before it.
    int loggedCount(const std::string& line) const {
        int n = 0;
        for (const auto& l : frametest::loggedLines()) n += l == line;
        return n;
    }
};

TEST_F(P17Test, AreaThreeClosesBubbleOneAndOpensItsOwn) {
    P17* page = runPage<P17>(17);
    ASSERT_TRUE(page);
    // Asserted before the indexing below, which has no bounds check of its own.
    ASSERT_EQ(page->bubbles.size(), 5u);
    touchAt(kArea1);
    frames(30);
    EXPECT_EQ(opacity(page->bubbles[0]), 255);
    EXPECT_EQ(page->bubbles[0]->getScale(), 1.0f);
    EXPECT_EQ(opacity(page->captions[0]), 255);

    touchAt(kArea3);
    // Another area's bubble goes transparent at once and shrinks over 0.5 s.
    EXPECT_EQ(opacity(page->bubbles[0]), 0);
    frames(25);
    // Opacity alone would not show the shrinking, since the bubble is already transparent; the
    // scale between 0.1 and 1 catches it on the way.
    EXPECT_GT(page->bubbles[0]->getScale(), 0.1f);
    EXPECT_LT(page->bubbles[0]->getScale(), 1.0f);
    frames(4);
    EXPECT_EQ(opacity(page->bubbles[0]), 0);
    // 0.1 is also the scale the bubbles are built with, so a closed bubble is ready to grow again.
    EXPECT_FLOAT_EQ(page->bubbles[0]->getScale(), 0.1f);
    EXPECT_EQ(opacity(page->bubbles[2]), 255);
    EXPECT_EQ(opacity(page->captions[2]), 255);
    for (int j : {1, 3, 4}) EXPECT_EQ(opacity(page->bubbles[j]), 0) << j;
    // Caption 3: 0.5 s in, 3.0 s up, 0.7 s out.
    frames(170);
    // 25 + 4 + 170 = 199 frames after the touch, still inside the 210 frames (3.5 s) of fading in
    // and standing.
    EXPECT_EQ(opacity(page->captions[2]), 255);
    // 199 + 53 = 252 frames, which is exactly 0.5 + 3.0 + 0.7 = 4.2 s.
    frames(53);
    EXPECT_EQ(opacity(page->captions[2]), 0);
    EXPECT_EQ(opacity(page->bubbles[2]), 255);  // bubbles are not closed by time
    EXPECT_EQ(blips(), 2);
}

// One touch runs through both areas in order: area 1 opens its bubble, then area 2 closes it again
// and opens its own. Captions do not close each other, so both stay up, and each area plays its
// blip.
TEST_F(P17Test, TheOverlapActsForAreaOneThenAreaTwo) {
    P17* page = runPage<P17>(17);
    ASSERT_TRUE(page);
    touchAt(kOverlap);
    frames(30);
    EXPECT_EQ(opacity(page->bubbles[1]), 255);
    EXPECT_EQ(opacity(page->bubbles[0]), 0);
    EXPECT_EQ(opacity(page->captions[0]), 255);
    EXPECT_EQ(opacity(page->captions[1]), 255);
    EXPECT_EQ(blips(), 2);
}

TEST_F(P17Test, TheSameAreaTwiceKeepsItsBubbleAndRestartsItsCaption) {
    P17* page = runPage<P17>(17);
    ASSERT_TRUE(page);
    touchAt(kArea3);
    frames(60);
    touchAt(kArea3);
    // After 60 frames the caption was fully up, so a low opacity can only come from a restart. One
    // frame of the 30 frame fade-in adds about 8.
    EXPECT_LT(opacity(page->captions[2]), 40);  // from 0 again
    frames(30);
    EXPECT_EQ(opacity(page->bubbles[2]), 255);
    EXPECT_EQ(page->bubbles[2]->getScale(), 1.0f);
    EXPECT_EQ(opacity(page->captions[2]), 255);
}

TEST_F(P17Test, ATouchOnTheRobotOrOutsideTheAreasDoesNothing) {
    P17* page = runPage<P17>(17);
    ASSERT_TRUE(page && page->robotTouchArea());
    EXPECT_FALSE(page->robotTouchArea()->isVisible());
    engine::Node* area = page->robotTouchArea();
    engine::Rect box = area->getBoundingBox();
    // The bounding box is in the parent's coordinates, so its middle goes through the parent to
    // become a point on the screen.
    engine::Vec2 robot = area->getParent()->convertToWorldSpace({box.midX(), box.midY()});
    for (engine::Vec2 p : {robot, engine::Vec2(1000, 20), engine::Vec2(600, 700)}) {
        // Makes sure that the three points really miss the five areas; otherwise the silence
        // checked below would say nothing about the robot.
        for (int i = 0; i < 5; ++i) ASSERT_FALSE(page->touchRects[i].containsPoint(p)) << i;
        touchAt(p);
    }
    frames(30);
    for (int i = 0; i < 5; ++i) {
        EXPECT_EQ(opacity(page->captions[i]), 0) << i;
        EXPECT_EQ(opacity(page->bubbles[i]), 0) << i;
    }
    EXPECT_EQ(blips(), 0);
    EXPECT_EQ(loggedCount("run talk animation [0]"), 0);
}

// The setting must cut only the sound: caption and bubble appear as they do with effects on.
TEST_F(P17Test, WithEffectsOffTheAreasActSilently) {
    P17* page = rerunPage<P17>(17, LNG_JP, /*effects*/ false);
    ASSERT_TRUE(page);
    touchAt(kArea3);
    frames(30);
    EXPECT_EQ(opacity(page->bubbles[2]), 255);
    EXPECT_EQ(opacity(page->captions[2]), 255);
    EXPECT_EQ(blips(), 0);
}

TEST_F(P17Test, AfterATalkOfTwoPlaysTheRobotStandsAgainTenSecondsLater) {
    P17* page = runPage<P17>(17);
    ASSERT_TRUE(page && page->robotTimeline());
    // Starts the talk from the middle of the stand, so that there is a rest to play out first.
    frames(30);  // into the stand range
    touchAt(kArea3);
    // The rest of the stand at double speed, then the talk range twice.
    int talked = 0;
    while (page->isScheduled(RobotTalk::kTalkListenKey) && talked < 1000) frames(1), ++talked;
    // The loop gives up at 1000 frames, so a listener that stays scheduled fails here instead of
    // hanging the test.
    ASSERT_LT(talked, 1000);
    // Two talks of at least 120 frames each; the rest of the stand comes on top, hence a lower
    // bound and not an exact number.
    EXPECT_GE(talked, 2 * 120);
    EXPECT_EQ(page->robotTimeline()->getCurrentFrame(), 241);
    EXPECT_EQ(loggedCount("run talk animation [1]"), 1);
    // The stand has been logged before, so only the increase from here on counts.
    int standsBefore = loggedCount("run stand animation [0]");
    // 10 s are 600 frames: one frame short of that the robot still rests on its last talk frame,
    // and two frames later it stands again.
    frames(599);
    EXPECT_EQ(loggedCount("run stand animation [0]"), standsBefore);
    EXPECT_EQ(page->robotTimeline()->getCurrentFrame(), 241);
    frames(2);
    EXPECT_EQ(loggedCount("run stand animation [0]"), standsBefore + 1);
    // The stand range ends at frame 120, so the timeline must have jumped back from 241.
    EXPECT_LE(page->robotTimeline()->getCurrentFrame(), 120);
    EXPECT_TRUE(page->robotTimeline()->isPlaying());
    EXPECT_EQ(opacity(page->bubbles[2]), 255);  // the bubble stays up
}

TEST_F(P17Test, FactoryBuildsPageSeventeenInEveryLanguage) {
    const engine::Vec2 captions[] = {{343, 535}, {345, 337}, {560, 410}, {915, 390}, {810, 140}};
    for (int language : {LNG_KR, LNG_EN, LNG_JP}) {
        SCOPED_TRACE(language);
        P17* page = rerunPage<P17>(17, language);
        ASSERT_TRUE(page && page->bgSprite && page->robotTimeline());
        EXPECT_EQ(engine::SettingsStore::instance().getInt("isPageIndex"), 17);
        EXPECT_EQ(page->sceneGUI->preSceneTag, 16);
        EXPECT_EQ(page->sceneGUI->nextSceneTag, 18);
        // This page has neither a text panel nor a picture panel.
        EXPECT_FALSE(page->hbView);
        EXPECT_FALSE(page->vbView);
        for (int i = 0; i < 5; ++i) {
            ASSERT_TRUE(page->captions[i] && page->bubbles[i]) << i;
            EXPECT_EQ(page->captions[i]->getPosition(), captions[i]);
            const auto& bubble = page->bubbles[i];
            // All five bubbles share one place; only the captions have places of their own.
            EXPECT_EQ(bubble->getPosition(), engine::Vec2(165, 150));
            EXPECT_FLOAT_EQ(bubble->getScale(), 0.1f);
            EXPECT_EQ(bubble->getOpacity(), 0);
            // The anchor sits 47 pixels below the picture's top edge whatever its height: for a
            // height of 100 it would be 1 - 0.47 = 0.53.
            EXPECT_FLOAT_EQ(bubble->getAnchorPoint().y, 1 - 47 / bubble->getContentSize().height);
        }
        frames(90);
        EXPECT_EQ(page->sceneGUI->getMenu()->getOpacity(), 255);
    }
}

}  // namespace
