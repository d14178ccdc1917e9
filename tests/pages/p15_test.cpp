// Page 15 on the generated pictures and its timeline: the large pop-up over the shadow layer (a tap
// opens it, touches wait while it opens, the page's touch routine is off while it closes), the
// long press and the swipe that opens nothing, and the word pop-up on the second picture only, in
// every edition.
#include "pages/P15.h"

#include "engine/render/Sprite.h"
#include "engine/ui/Menu.h"
#include "engine/ui/MenuItemSprite.h"
#include "engine/ui/Slider.h"
#include "tests/pages/PlanetPageFixture.h"

namespace {

// Drives page 15 with scripted touches and counted frames, sixty to the second, and reads the
// outcome from the page's flags, nodes, timeline and logs. Each test builds the page, asserts the
// pointers it will follow, then alternates touches and frames, so the frame counts are themselves
// part of what is checked. The points belong to the generated pictures, and kOnWord also lies
// inside the first picture's rectangle, which the word test relies on.
const engine::Vec2 kOnPicture(760, 560);  // the first picture: (649, 486) to (985, 726)
const engine::Vec2 kOnRobot(70, 330);     // "s15_touch": (27, 250) to (129, 408)
const engine::Vec2 kOnWord(880, 625);     // (867, 613, 33, 27)

// The static helpers follow the page pointer without a check, so a test asserts the page before it
// calls them.
class P15Test : public planettest::PlanetPageTest {
  protected:
    // The result can be null; callers assert it. The 90 frames are 1.5 s, enough for the fade-in
    // to end before the first touch.
    P15* runP15() {
        P15* page = run<P15>(15);
        frames(90);  // faded in
        return page;
    }
    // Looked up by name on each call, so a null result after closing means that the shadow has
    // left the page.
    static engine::Node* shadow(P15* page) { return page->getChildByName(LargePopup::kShadowName); }
    static engine::Sprite* picture(P15* page) { return page->largePopup.normalImage(); }
    // The large pop-up and the word pop-up both play this sound, so a test that opens either one
    // expects a count of 1.
    int popupSounds() const { return audioCount(effect("Sound/PopupSound.mp3")); }
};

TEST_F(P15Test, FirstPictureIsAMenuItemWithItsCaption) {
    P15* page = runP15();
    ASSERT_TRUE(page && page->largePopup.vbMenu && page->largePopup.vbItem && page->vbView);
    EXPECT_STREQ(page->className(), "P15");
    EXPECT_EQ(page->vbView->getNodeCount(), 2);
    EXPECT_EQ(page->hbView->getNodeCount(), 2);
    EXPECT_EQ(page->largePopup.vbItem->getAnchorPoint(), engine::Vec2(0, 1));
    EXPECT_EQ(page->largePopup.vbItem->getChildrenCount(), 2u);  // the picture and its caption
    EXPECT_EQ(page->robot.talkRepeat, 2);
    // The place is measured from the top of a 768 pixel high screen: 768 - 355 - 65 = 348 from the
    // bottom.
    EXPECT_EQ(page->robot.talkBubble->getPosition(), engine::Vec2(151, 768 - 355 - 65));
    EXPECT_TRUE(page->largePopup.isOnItem(kOnPicture));
}

TEST_F(P15Test, TapOpensTheLargePopupOverTheShadowAndTheNextTouchClosesIt) {
    P15* page = runP15();
    ASSERT_TRUE(page);
    LargePopup& popup = page->largePopup;
    tap(kOnPicture.x, kOnPicture.y);
    EXPECT_TRUE(popup.isPopupOpen);
    ASSERT_TRUE(shadow(page) && popup.popupSprite);
    EXPECT_EQ(shadow(page)->getLocalZOrder(), 4);
    EXPECT_EQ(shadow(page)->getOpacity(), 200);
    EXPECT_EQ(popup.popupSprite->getLocalZOrder(), 10);
    EXPECT_EQ(popupSounds(), 1);
    // While the pop-up is open, the page's menu, both panels and the picture's own menu are all
    // locked; each has to be released again on closing.
    EXPECT_FALSE(page->sceneGUI->getMenu()->isEnabled());
    EXPECT_FALSE(page->hbView->isTouchEnable);
    EXPECT_FALSE(page->vbView->isTouchEnable);
    EXPECT_FALSE(popup.vbMenu->isEnabled());

    tap(kOnRobot.x, kOnRobot.y);  // still opening: ignored
    frames(30);
    EXPECT_TRUE(popup.isPopupOpen);
    // The tap sets isPopupOpen, but isPopupReady follows only when the opening has ended, here
    // within the next five frames. Touches in between must not close the pop-up.
    EXPECT_FALSE(popup.isPopupReady);
    // A talk would show in the bubble's opacity, so zero means that the robot did not get the tap.
    EXPECT_EQ(page->robot.talkBubble->getOpacity(), 0);
    frames(5);
    EXPECT_TRUE(popup.isPopupReady);
    EXPECT_FALSE(page->controlSlider->isEnabled());
    EXPECT_EQ(popup.popupSprite->getPosition(), engine::Vec2(512, 384));
    EXPECT_FLOAT_EQ(popup.popupSprite->getScale(), 1.0f);
    EXPECT_EQ(popup.popupSprite->getOpacity(), 255);

    // (100, 700) is outside both the picture and the robot's area, so closing does not depend on
    // hitting either of them.
    tap(100, 700);  // closes
    EXPECT_FALSE(page->isTouchReady);
    tap(kOnRobot.x, kOnRobot.y);  // closing: the touch routine is off
    frames(20);
    EXPECT_EQ(page->robot.talkBubble->getOpacity(), 0);
    frames(5);
    EXPECT_TRUE(page->isTouchReady);
    EXPECT_FALSE(shadow(page));
    EXPECT_FALSE(popup.popupSprite);
    // All three flags must fall back together, or the next touch would be judged by the state of
    // the pop-up that has just closed.
    EXPECT_FALSE(popup.isPopupOpen || popup.isPopupReady || popup.isPressing);
    EXPECT_TRUE(page->sceneGUI->getMenu()->isEnabled());
    EXPECT_TRUE(page->hbView->isTouchEnable && page->vbView->isTouchEnable);
    EXPECT_TRUE(popup.vbMenu->isEnabled());
    EXPECT_TRUE(page->controlSlider->isEnabled());
    EXPECT_EQ(picture(page)->getOpacity(), 255);
}

// The limit is inclusive and works in both directions: 5 still counts as a tap, 6 and -8 do not.
// All three end points, x 765, 766 and 752, are still on the picture (649 to 985), so only the
// distance can make the difference.
TEST_F(P15Test, SidewaysMoveOfMoreThanFivePixelsBeforeHalfASecondOpensNothing) {
    struct Case {
        float dx;
        bool opens;
    } cases[] = {{5, true}, {6, false}, {-8, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.dx);
        // A fresh page for each case, so that an open pop-up or a set isMoved does not carry over.
        engine::Director::instance().reset();
        P15* page = runP15();
        ASSERT_TRUE(page);
        down(kOnPicture.x, kOnPicture.y);
        frames(2);
        move(kOnPicture.x + c.dx, kOnPicture.y);
        // The finger is down for about four frames, far from the 30 of a long press, so that rule
        // stays out of this test.
        frames(2);
        up(kOnPicture.x + c.dx, kOnPicture.y);
        frames(1);
        EXPECT_EQ(page->largePopup.isPopupOpen, c.opens);
        EXPECT_EQ(page->largePopup.isMoved, !c.opens);
        EXPECT_EQ(static_cast<bool>(shadow(page)), c.opens);
    }
}

TEST_F(P15Test, HoldDimsThePictureAndLocksThePanelUntilTheFingerLeavesIt) {
    P15* page = runP15();
    ASSERT_TRUE(page && picture(page));
    down(kOnPicture.x, kOnPicture.y);
    // The long press takes 0.5 s, which is 30 frames: at 29 the picture is still fully opaque, and
    // the next frame dims it to 122.
    frames(29);
    EXPECT_EQ(picture(page)->getOpacity(), 255);
    frames(1);
    EXPECT_EQ(picture(page)->getOpacity(), 122);
    EXPECT_TRUE(page->largePopup.isLongPressed);
    EXPECT_FALSE(page->vbView->isTouchEnable);
    EXPECT_EQ(logCount("checkLongPressed:: selected item"), 1);
    // Another second of holding must not select the item again.
    frames(60);
    EXPECT_EQ(logCount("checkLongPressed:: selected item"), 1);  // once
    move(kOnPicture.x + 3, kOnPicture.y);                        // within five pixels: stays dim
    EXPECT_EQ(picture(page)->getOpacity(), 122);
    // x 400 is left of the picture's edge at 649, so the later release is off the item and opens
    // nothing.
    move(400, kOnPicture.y);  // off the picture
    EXPECT_EQ(picture(page)->getOpacity(), 255);
    up(400, kOnPicture.y);
    frames(1);
    EXPECT_TRUE(page->vbView->isTouchEnable);
    EXPECT_FALSE(page->largePopup.isPopupOpen);
}

TEST_F(P15Test, WordPopupOnlyOnTheSecondPictureInEveryEdition) {
    struct Case {
        int language;
        int picturePage;
        bool wordPop;
        bool robotTalks;  // the robot's touch area moved over the word
        bool largePopup;  // on the first page the word lies on the picture, whose menu opens it
    } cases[] = {
        {LNG_KR, 1, true, false, false},
        {LNG_JP, 1, true, false, false},
        {LNG_EN, 1, true, false, false},
        {LNG_KR, 0, false, true, true},
    };
    // The robot's area is laid over the word in each case, so one tap could reach both. On the
    // second picture the word takes it alone; on the first there is no word to take it, and both
    // the robot and the large pop-up answer.
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.language << " page " << c.picturePage);
        engine::Director::instance().reset();
        // Three cases in a row each expect exactly one pop-up sound, so the count has to start
        // from nothing in every case.
        engine::AudioEngine::instance().setAudioLog(audioLogPath());
        setSettings(c.language, true, true);
        P15* page = runP15();
        ASSERT_TRUE(page && page->robot.robotTouchArea);
        page->vbView->goToCurrNode(c.picturePage);
        page->hbView->goToCurrNode(c.picturePage);
        // The last case expects the robot to talk, which proves that the moved area does cover the
        // tap; silence in the other cases is then the word's doing.
        page->robot.robotTouchArea->setPosition(kOnWord.x - 10, kOnWord.y - 10);
        tap(kOnWord.x, kOnWord.y);
        frames(22);
        EXPECT_EQ(page->wordPopup.isWordPopShown, c.wordPop);
        EXPECT_EQ(page->robot.talkBubble->getOpacity() > 0, c.robotTalks);
        EXPECT_EQ(page->largePopup.isPopupOpen, c.largePopup);
        // The remaining checks need an open word pop-up, which the first picture does not give.
        if (!c.wordPop) continue;
        EXPECT_EQ(popupSounds(), 1);  // the explanation sound of page 15
        EXPECT_FALSE(page->controlSlider->isEnabled());
        tap(kOnWord.x, kOnWord.y);  // the first touch only hides it
        EXPECT_FALSE(page->wordPopup.isWordPopShown);
        EXPECT_FALSE(page->wordPopup.wordPop->isVisible());
        // Time enough for a talk to show, had the hiding touch also reached the robot underneath.
        frames(30);
        EXPECT_EQ(page->robot.talkBubble->getOpacity(), 0);
    }
}

TEST_F(P15Test, RobotFinishesItsStandAtDoubleSpeedThenTalksTwice) {
    // Built without runP15, whose 90 frames would run past frame 80, where the stand ends.
    P15* page = run<P15>(15);
    ASSERT_TRUE(page && page->robot.robotTimeline);
    frames(40);
    ASSERT_EQ(page->robot.currentFrame(), 41);  // standing
    // From 41 to 80 there are 39 timeline frames left, about 20 steps at double speed.
    tap(kOnRobot.x, kOnRobot.y);
    EXPECT_FLOAT_EQ(page->robot.robotTimeline->getSpeed(), 2.0f);
    frames(40);  // the rest of the stand and the 0.5 s pause
    EXPECT_FLOAT_EQ(page->robot.robotTimeline->getSpeed(), 1.0f);
    EXPECT_EQ(logCount("current frame: [80]"), 1);
    // Two talks of 110 frames with a 30 frame pause between them, and five frames to spare.
    frames(110 + 30 + 110 + 5);
    EXPECT_EQ(logCount("run talk animation [0]"), 1);
    EXPECT_EQ(logCount("run talk animation [1]"), 1);
    EXPECT_EQ(page->robot.currentFrame(), 190);
    // The listener has to be unscheduled after the last talk; the two log lines above show that it
    // counted two plays.
    EXPECT_FALSE(page->isScheduled(RobotTalk::kTalkListenKey));
}

}  // namespace
