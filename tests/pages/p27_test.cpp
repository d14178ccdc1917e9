// Page 27 on the generated pictures and timelines: the bubbles' rhythm and the robots flying off,
// a touch on a robot, the buttons coming alive with the ship, the levers, the picture-credits panel,
// the way home and the contact mail by edition.
#include "pages/P27.h"

#include "engine/core/Transition.h"
#include "engine/input/KeyListener.h"
#include "engine/ui/Menu.h"
#include "pages/P27TalkNode.h"
#include "tests/pages/LatePagesFixture.h"

namespace {

using pagetest::LatePagesTest;

// The helper moves the node by the offset and puts the anchor at offset / width, so the two cancel
// out. With 35 on a width of 350 the position is 187 + 35 = 222 and the anchor 0.1, and the left
// edge is back at 222 - 0.1 * 350 = 187.
TEST(P27TalkNode, TheBubbleGrowsOutOfThePointOffsetAlongItsBottomEdge) {
    engine::Sprite* bubble = engine::Sprite::create();  // held by the pool until the drain below
    bubble->setContentSize({350, 120});
    setTalkNodePosAndAnchorPointTopBottomMode(bubble, {187, 545}, 35, 0);
    EXPECT_EQ(bubble->getPosition(), engine::Vec2(222, 545));
    EXPECT_FLOAT_EQ(bubble->getAnchorPoint().x, 0.1f);
    EXPECT_EQ(bubble->getAnchorPoint().y, 0);
    // The bottom-left corner lies on the point.
    EXPECT_NEAR(bubble->getBoundingBox().origin.x, 187, 1e-3);
    EXPECT_NEAR(bubble->getBoundingBox().origin.y, 545, 1e-3);
    // The last argument is the anchor's y. With 1 the bubble hangs below the point, so it is the
    // top edge, origin.y plus the height of 120, that must meet 385.
    setTalkNodePosAndAnchorPointTopBottomMode(bubble, {593, 385}, 230, 1);
    EXPECT_NEAR(bubble->getBoundingBox().origin.x, 593, 1e-3);
    EXPECT_NEAR(bubble->getBoundingBox().origin.y + 120, 385, 1e-3);
    // No picture, no width: placed, with the anchor at the left edge.
    bubble->setContentSize({0, 0});
    // The anchor is a quotient by the width, so a width of 0 needs its own case: the expected
    // anchor is 0, not infinity.
    setTalkNodePosAndAnchorPointTopBottomMode(bubble, {10, 20}, 35, 0);
    EXPECT_EQ(bubble->getAnchorPoint(), engine::Vec2(0, 0));
    // Nothing is checked after this call; the test passes here simply by getting through a null
    // bubble.
    setTalkNodePosAndAnchorPointTopBottomMode(nullptr, {10, 20}, 35, 0);
    // The drain gives up the pool's hold on the bubble, so it has to come after the last use of
    // the pointer.
    engine::AutoreleasePool::instance().drain();
}

// Drives one page 27 by the clock. The tests wait for absolute times counted from the page's
// start, so the helpers below assume that the clock started with the page.
class P27Test : public LatePagesTest {
  protected:
    // The settings go in before the page is built, so that it starts with them. The result is also
    // kept in the member, because the other helpers read the page from there.
    P27* runEnding(int language = LNG_EN) {
        setSettings(language, true, true);
        page = runPage<P27>(27);
        return page;
    }
    /// The number of bubbles that have begun to show (their opacity above 0) and are still shown.
    int shownBubbles() const {
        int n = 0;
        // Each term is a bool and adds 0 or 1. A null entry is skipped before it is dereferenced,
        // and once the page has emptied the list the count is 0.
        for (const auto& b : page->talks) n += b && b->isVisible() && b->getOpacity() > 0;
        return n;
    }
    engine::Vec2 robotSpot(engine::Node* area) const { return centreOf(area); }
    engine::Vec2 button(const char* name) const { return centreOf(page->controlNode->getChildByName(name)); }
    /// Seconds since the page started.
    static double now() { return engine::Director::instance().getTotalTime(); }
    // Waiting for a point in time instead of a duration keeps the frames spent by taps and presses
    // from adding up. The time given must still lie ahead.
    static void until(double t) { seconds(t - now()); }
    /// To the point where the buttons are live (the ship has come in to frame 66).
    void toLiveButtons() {
        // The ship starts at 23 s and frame 66 at 60 frames a second comes 1.1 s later, so this
        // stops at about 24.2 s, with 0.1 s to spare.
        until(23.0 + 66 / 60.0 + 0.1);
        // A failed ASSERT leaves only this helper, not the test that called it; the test goes on
        // and its own checks run as well.
        ASSERT_TRUE(page->isButtonsLive);
    }
    // The finger stays down afterwards, which is what the levers need; every press has to be
    // paired with a release.
    static void press(engine::Vec2 p) { down(p.x, p.y), frames(1); }
    static void release(engine::Vec2 p) { up(p.x, p.y), frames(1); }

    // Null until a page has been run, and not owned here. It must be set anew after the director
    // is reset, before a helper uses it.
    P27* page = nullptr;
};

TEST_F(P27Test, ThePageIsBuiltFromItsTimelines) {
    ASSERT_TRUE(runEnding());
    EXPECT_EQ(engine::SettingsStore::instance().getInt("isPageIndex"), 27);
    ASSERT_TRUE(page->endingTimeline && page->leftRobotTimeline && page->rightRobotTimeline);
    ASSERT_TRUE(page->controlNode && page->leftRobotTouchArea && page->rightRobotTouchArea);
    for (engine::Node* home : page->homeButtons) EXPECT_TRUE(home);
    EXPECT_FALSE(page->leftRobotTouchArea->isVisible());
    EXPECT_TRUE(page->getChildByTag(70001) && page->getChildByTag(70002));
    ASSERT_EQ(page->talks.size(), 4u);
    for (int i = 0; i < 4; ++i) {
        ASSERT_TRUE(page->talks[i]) << i;
        EXPECT_EQ(page->talks[i]->getOpacity(), 0);
        EXPECT_FLOAT_EQ(page->talks[i]->getScale(), 0.1f);
        // Even entries belong to the left robot and stand at 187 + 35 = 222, odd ones to the right
        // robot at 593 + 230 = 823.
        EXPECT_EQ(page->talks[i]->getPositionX(), i % 2 == 0 ? 187 + 35 : 593 + 230);
    }
    EXPECT_EQ(page->endingTimeline->getCurrentFrame(), 0);
    EXPECT_TRUE(page->leftRobotTimeline->isLooping());
    // The standing loops end at 180 and 200. Other tests rely on these limits: a higher frame
    // means that the robot is talking or flying.
    EXPECT_EQ(page->leftRobotTimeline->getEndFrame(), 180);
    EXPECT_EQ(page->rightRobotTimeline->getEndFrame(), 200);
    ASSERT_TRUE(page->creditPanel);
    EXPECT_FALSE(page->creditPanel->isVisible());
    EXPECT_EQ(musicPlays("Sound/ending.mp3"), 1);
    EXPECT_EQ(BaseScene::_mBGMType, 3);
    EXPECT_TRUE(engine::SpriteFrameCache::instance().getSpriteFrameByName("end_bb_1.png"));
    // Leaving the page must also unload its sprite frames. The two frames let the change of scene
    // go through before the cache is asked, and the page pointer is not used after this.
    engine::Director::instance().replaceScene(engine::Scene::create());
    frames(2);
    EXPECT_FALSE(engine::SpriteFrameCache::instance().getSpriteFrameByName("end_bb_1.png"));
}

TEST_F(P27Test, BubblesEveryFiveSecondsThenTheRobotsFlyOffAndTheShipComes) {
    ASSERT_TRUE(runEnding());
    for (int i = 0; i < 4; ++i) {
        // The bubbles are due at 1, 6, 11 and 16 s, and the robots leave one more interval later,
        // at 21 s.
        double at = 1.0 + 5.0 * i;
        until(at - 0.05);
        EXPECT_EQ(page->talkIndex, i) << i;
        // By 0.55 s after its start the bubble has to be fully opaque and its predecessor gone, so
        // the count of shown bubbles is exactly 1.
        until(at + 0.55);
        EXPECT_EQ(page->talkIndex, i + 1) << i;
        EXPECT_EQ(page->talks[i]->getOpacity(), 255) << i;
        EXPECT_EQ(shownBubbles(), 1) << i;  // the one before is hidden
    }
    until(21.0 - 0.05);
    EXPECT_TRUE(page->isTalksRunning);
    EXPECT_LT(page->leftRobotTimeline->getCurrentFrame(), 361);
    until(21.0 + 0.1);
    EXPECT_FALSE(page->isTalksRunning);
    // The list is emptied when the robots leave, so no entry may be indexed from here on.
    EXPECT_TRUE(page->talks.empty());
    EXPECT_TRUE(logged("robot fly"));
    EXPECT_GE(page->leftRobotTimeline->getCurrentFrame(), 361);
    EXPECT_GE(page->rightRobotTimeline->getCurrentFrame(), 401);
    until(23.0 - 0.05);
    EXPECT_EQ(page->endingTimeline->getCurrentFrame(), 0);
    until(23.0 + 0.1);
    EXPECT_GE(page->endingTimeline->getCurrentFrame(), 1);
    // The roll: frames 1 to 430 once, then 67 to 430 again and again with 0.8 s between.
    until(23.0 + 430 / 60.0 + 0.1);
    EXPECT_EQ(page->endingTimeline->getCurrentFrame(), 430);
    // The roll reaches frame 430 at about 30.17 s. After 0.8 s of rest, 0.1 s of the repeat has
    // run, about 6 frames past 67, well below the limit of 100.
    until(23.0 + 430 / 60.0 + 0.9);
    EXPECT_GE(page->endingTimeline->getCurrentFrame(), 67);
    EXPECT_LT(page->endingTimeline->getCurrentFrame(), 100);
}

TEST_F(P27Test, ATouchOnARobotShowsTheNextBubbleAndTheRobotWhoseTurnItIsTalks) {
    ASSERT_TRUE(runEnding());
    until(2.0);  // bubble 1 (left) is shown; the right robot's turn is next
    ASSERT_EQ(page->talkIndex, 1);
    tap(robotSpot(page->leftRobotTouchArea).x, robotSpot(page->leftRobotTouchArea).y);
    EXPECT_EQ(page->talkIndex, 2);  // bubble 2 at once, whichever robot was touched
    EXPECT_TRUE(logged("restart schudule runTalksAction"));
    EXPECT_GE(page->rightRobotTimeline->getCurrentFrame(), 201);
    EXPECT_LE(page->leftRobotTimeline->getCurrentFrame(), 180);
    // The right robot goes back to standing after its talk (frame 400).
    seconds(200 / 60.0 + 0.1);
    EXPECT_TRUE(logged("play right robot stand"));
    EXPECT_TRUE(page->rightRobotTimeline->isLooping());
    // The rhythm restarts from the touch: bubble 3 five seconds later.
    double touchedAt = 2.0 + 2 / 60.0;
    // Without the restart the next bubble would have come at 6 s, on the old rhythm. An index
    // still at 2 at about 6.93 s shows that the old schedule is gone.
    until(touchedAt + 5.0 - 0.1);
    EXPECT_EQ(page->talkIndex, 2);
    until(touchedAt + 5.0 + 0.1);
    EXPECT_EQ(page->talkIndex, 3);
    // Bubble 4 is the right robot's again, whichever robot was touched.
    tap(robotSpot(page->leftRobotTouchArea).x, robotSpot(page->leftRobotTouchArea).y);
    EXPECT_EQ(page->talkIndex, 4);
    EXPECT_GE(page->rightRobotTimeline->getCurrentFrame(), 201);
    // Bubble 3 was the left robot's and came only about 0.1 s before, so a frame of at most 180
    // shows that its talk was cut short and it stands again.
    EXPECT_LE(page->leftRobotTimeline->getCurrentFrame(), 180);
    // After the fourth bubble a touch on a robot does nothing: they fly off on time.
    double fourthAt = now();
    seconds(1.0);
    // The right robot is about a second into its talk. If the touch started the talk again, the
    // frame would drop back towards 201 and fall below this value.
    int rightFrame = page->rightRobotTimeline->getCurrentFrame();
    tap(robotSpot(page->leftRobotTouchArea).x, robotSpot(page->leftRobotTouchArea).y);
    EXPECT_TRUE(page->isTalksRunning);
    EXPECT_LE(page->leftRobotTimeline->getCurrentFrame(), 180);
    EXPECT_GE(page->rightRobotTimeline->getCurrentFrame(), rightFrame);
    // The touch came a second after the fourth bubble. Had it restarted the rhythm, the robots
    // would leave about a second later than checked here.
    until(fourthAt + 5.0 - 0.1);
    EXPECT_TRUE(page->isTalksRunning);
    until(fourthAt + 5.0 + 0.1);
    EXPECT_FALSE(page->isTalksRunning);
    // Once the robots have flown off, a touch on them does nothing either.
    until(now() + 1.0);
    ASSERT_FALSE(page->isTalksRunning);
    int leftFrame = page->leftRobotTimeline->getCurrentFrame();
    tap(robotSpot(page->leftRobotTouchArea).x, robotSpot(page->leftRobotTouchArea).y);
    EXPECT_EQ(page->talkIndex, 4);
    EXPECT_GE(page->leftRobotTimeline->getCurrentFrame(), leftFrame);
}

TEST_F(P27Test, ButtonsAreDeadBeforeFrameSixtySixAndActAfterTheirDelay) {
    ASSERT_TRUE(runEnding());
    until(23.0 + 60 / 60.0);  // the ship is coming in, frame about 60
    // Guards the test itself: the tap below proves nothing unless it falls before frame 66.
    ASSERT_LT(page->endingTimeline->getCurrentFrame(), 66);
    tap(button("end_btn_y").x, button("end_btn_y").y);
    EXPECT_FALSE(logged("click 'more apps'"));
    until(23.0 + 66 / 60.0 + 0.1);
    EXPECT_TRUE(page->isButtonsLive);
    EXPECT_TRUE(logged("set button is enable"));
    EXPECT_GT(page->homeButtons[0]->getNumberOfRunningActions(), 0u);  // blinking
    seconds(1.5);
    host->opened.clear();
    struct Press {
        const char* button;
        const char* line;
        std::string opened;
    } presses[] = {
        {"end_btn_y", "click 'more apps'", "web https://astrelle.example/apps"},
        {"end_btn_f", "click 'facebook'", "web https://astrelle.example/social"},
    };
    for (const Press& p : presses) {
        // The count runs on from button to button, so each press is compared with the count just
        // before it.
        int sounds = effectPlays("Sound/end_menu.mp3");
        tap(button(p.button).x, button(p.button).y);
        EXPECT_TRUE(logged(p.line)) << p.button;
        EXPECT_EQ(effectPlays("Sound/end_menu.mp3"), sounds + 1) << p.button;
        EXPECT_TRUE(host->opened.empty()) << p.button;
        // The log line and the sound come at once, the gate only after a delay that has run out by
        // 1.05 s. The link must wait for both the delay and the gate.
        seconds(1.05);
        ParentalGate* gate = shownGate();  // the link opens once the gate is passed
        ASSERT_TRUE(gate) << p.button;
        EXPECT_TRUE(host->opened.empty()) << p.button;
        passGate(gate);
        ASSERT_EQ(host->opened.size(), 1u) << p.button;
        EXPECT_EQ(host->opened[0], p.opened);
        host->opened.clear();
    }
}

TEST_F(P27Test, TheLeversChangeTheSpeedOnlyWhileTheRollRuns) {
    ASSERT_TRUE(runEnding());
    // Frame 30 lies before frame 66, so the lever must leave the speed at 1. The same press at
    // about frame 100 doubles it.
    until(23.0 + 30 / 60.0);  // frame about 30
    engine::Vec2 left = button("end_btn_lever_l"), right = button("end_btn_lever_r");
    press(left);
    EXPECT_EQ(page->endingTimeline->getSpeed(), 1.0f);
    release(left);
    until(23.0 + 100 / 60.0);
    press(left);
    EXPECT_EQ(page->endingTimeline->getSpeed(), 2.0f);
    release(left);
    EXPECT_EQ(page->endingTimeline->getSpeed(), 1.0f);
    press(right);
    EXPECT_EQ(page->endingTimeline->getSpeed(), 0.5f);
    // Released off the lever: the speed returns all the same.
    move(500, 400);
    frames(1);
    release({500, 400});
    EXPECT_EQ(page->endingTimeline->getSpeed(), 1.0f);
    press(left);
    EXPECT_TRUE(logged("speed up"));
    release(left);
    EXPECT_TRUE(logged("speed normal"));
    EXPECT_TRUE(logged("speed down"));
}

TEST_F(P27Test, TheCreditPanelBlocksTheButtonsUntilItIsClosed) {
    ASSERT_TRUE(runEnding());
    toLiveButtons();
    tap(button("end_btn_c").x, button("end_btn_c").y);
    EXPECT_TRUE(logged("click 'images credit'"));
    seconds(1.05);
    ASSERT_TRUE(page->creditPanel->isVisible());
    EXPECT_FALSE(page->isButtonsLive);
    // Still during the ship's arrival: the panel keeps the buttons dead.
    seconds(1.0);
    EXPECT_FALSE(page->isButtonsLive);
    tap(button("end_btn_y").x, button("end_btn_y").y);
    engine::Vec2 home = button("end_btn_home_default01");
    tap(home.x, home.y);
    // The buttons act with a delay, so the wait runs past it; a press that was taken by mistake
    // would have shown its effect by now.
    seconds(1.1);
    EXPECT_FALSE(logged("click 'more apps'"));
    EXPECT_FALSE(logged("touch home"));
    EXPECT_TRUE(host->opened.empty());
    EXPECT_FALSE(coverIsCurrent());
    tap(955, 723);  // the panel's close button
    EXPECT_FALSE(page->creditPanel->isVisible());
    EXPECT_TRUE(page->isButtonsLive);
    tap(button("end_btn_y").x, button("end_btn_y").y);
    EXPECT_TRUE(logged("click 'more apps'"));
}

TEST_F(P27Test, HomeFadesToTheCoverInTilesAndTheBackKeySlides) {
    ASSERT_TRUE(runEnding());
    engine::Vec2 home = button("end_btn_home_default01");
    tap(home.x, home.y);  // not yet live
    EXPECT_FALSE(logged("touch home"));
    toLiveButtons();
    tap(home.x, home.y);
    EXPECT_TRUE(logged("touch home"));
    EXPECT_FALSE(page->homeButtons[0]->isVisible());
    EXPECT_FALSE(page->homeButtons[1]->isVisible());
    EXPECT_TRUE(page->homeButtons[2]->isVisible());
    tap(home.x, home.y);  // a second press changes nothing
    // The two taps have already used a few frames, so 0.9 s more stays just short of the
    // one-second delay and the next 0.1 s passes it.
    seconds(0.9);
    EXPECT_FALSE(engine::Director::instance().isInTransition());
    seconds(0.1);
    // While a transition runs, the running scene is the transition itself, so the cast tells which
    // kind it is.
    auto* fade = dynamic_cast<engine::TransitionFadeTR*>(engine::Director::instance().getRunningScene());
    ASSERT_TRUE(fade);
    EXPECT_DOUBLE_EQ(fade->getDuration(), 1.0);
    EXPECT_TRUE(coverIsCurrent());
    seconds(1.1);
    EXPECT_TRUE(coverIsCurrent());
    EXPECT_FALSE(engine::Director::instance().isInTransition());

    // The second half needs a fresh page and a clock back at the start; the old page pointer is
    // replaced by the next line.
    engine::Director::instance().reset();
    ASSERT_TRUE(runEnding());
    // The key is sent as soon as the page runs, long before frame 66: unlike the home button it
    // waits neither for live buttons nor for a delay.
    dispatcher().dispatchKeyReleased(engine::KeyCode::Back);
    frames(1);
    auto* slide = dynamic_cast<engine::TransitionSlideIn*>(engine::Director::instance().getRunningScene());
    ASSERT_TRUE(slide);
    EXPECT_DOUBLE_EQ(slide->getDuration(), 0.5);
    EXPECT_TRUE(coverIsCurrent());
}

// Japanese is in the table to show that every edition but the Korean one tried here gets the
// English text.
TEST_F(P27Test, TheContactMailIsKoreanOnlyInTheKoreanEdition) {
    struct Case {
        int language;
        const char* subject;
    } cases[] = {
        {LNG_KR, "Pelloran : 문의 사항이나 버그 리포트를 적어주세요."},
        {LNG_EN, "Pelloran : Please write any inquiry or bug report!"},
        {LNG_JP, "Pelloran : Please write any inquiry or bug report!"},
    };
    for (const Case& c : cases) {
        // The wait for live buttons aims at an absolute time, so each language needs the clock to
        // start again.
        engine::Director::instance().reset();
        host->opened.clear();
        ASSERT_TRUE(runEnding(c.language));
        toLiveButtons();
        tap(button("end_btn_e").x, button("end_btn_e").y);
        seconds(1.05);
        ASSERT_TRUE(shownGate()) << c.language;
        passGate(shownGate());
        ASSERT_EQ(host->opened.size(), 1u) << c.language;
        std::string body = c.language == LNG_KR ? "문의 및 버그 내용을 적어주세요. \n"
                                                : "Please write any inquiry or bug report! \n";
        // The host notes a mail as one string: the word mail, the address, the subject and the
        // body, with a space between each.
        EXPECT_EQ(host->opened[0], std::string("mail hello@astrelle.example ") + c.subject + " " + body)
            << c.language;
    }
}

TEST_F(P27Test, WithEffectsOffTheButtonsAreSilent) {
    // Set up by hand because runEnding always turns the effects on; the last argument is the
    // effects switch.
    setSettings(LNG_EN, true, false);
    page = runPage<P27>(27);
    ASSERT_TRUE(page);
    toLiveButtons();
    tap(button("end_btn_f").x, button("end_btn_f").y);
    // The log line proves that the press was taken, so the zero below means silence and not a
    // missed button.
    EXPECT_TRUE(logged("click 'facebook'"));
    EXPECT_EQ(effectPlays("Sound/end_menu.mp3"), 0);
}

}  // namespace
