// Page 10 on the generated pictures and its timeline: the page as the factory builds it in every
// language, the robot talking at once, the magnifier under the slider, the word pop-up's rule
// (first picture, every edition) and what it switches off, the panels in step and the leaving guard.
#include "pages/P10.h"

#include "engine/render/Sprite.h"
#include "engine/ui/Menu.h"
#include "engine/ui/Slider.h"
#include "tests/pages/PlanetPageFixture.h"

namespace {

// The middle of the touch area: (11 + 113) / 2 = 62 and (278 + 436) / 2 = 357.
const engine::Vec2 kOnRobot(62, 357);     // "s10_touch": (11, 278) to (113, 436)
// The rectangle runs from x 884 to 917 and y 622 to 649, so this point lies at its middle, give or
// take half a unit.
const engine::Vec2 kOnWord(900, 635);     // (884, 622, 33, 27)
const engine::Vec2 kElsewhere(800, 120);  // the text panel

class P10Test : public planettest::PlanetPageTest {
  protected:
    P10* runP10() { return run<P10>(10); }
};

// The settings are stored before the page is built, because the language decides which files it
// loads; the English ones carry no suffix, as in p10.png beside p10_kr.png.
TEST_F(P10Test, FactoryBuildsPageTenInEveryLanguage) {
    struct Language {
        int language;
        const char* suffix;
    } languages[] = {{LNG_KR, "_kr"}, {LNG_EN, ""}, {LNG_JP, "_jp"}};
    for (const Language& l : languages) {
        SCOPED_TRACE(l.suffix);
        engine::Director::instance().reset();
        frametest::loggedLines().clear();
        setSettings(l.language, true, true);
        P10* page = runP10();
        ASSERT_TRUE(page);
        EXPECT_STREQ(page->className(), "P10");
        EXPECT_EQ(engine::SettingsStore::instance().getInt("isPageIndex"), 10);
        EXPECT_EQ(page->sceneGUI->preSceneTag, 9);
        EXPECT_EQ(page->sceneGUI->nextSceneTag, 11);
        ASSERT_TRUE(page->bgSprite && page->hbView && page->vbView && page->controlSlider);
        EXPECT_EQ(page->bgSprite->getResourceName(), dataDir() + "Images/Scenes/p10/p10" + l.suffix + ".png");
        EXPECT_EQ(page->hbView->getNodeCount(), 2);
        EXPECT_EQ(page->vbView->getNodeCount(), 2);
        EXPECT_EQ(page->controlSlider->getMaximumValue(), 480);
        // The slider's x depends on the picture panel's width: a panel 500 wide would put it at
        // 1024 - 500 - 37 = 487.
        EXPECT_EQ(page->controlSlider->getPosition(), engine::Vec2(1024 - page->vbView->viewWidth - 37, 238));
        // One strip for each unit of the slider's range of 480.
        EXPECT_EQ(page->magnifier.magnifierStrips.size(), 480u);

        RobotTalk& robot = page->robot;
        ASSERT_TRUE(robot.robotTimeline && robot.robotTouchArea && robot.talkBubble);
        EXPECT_EQ(logCount("run stand animation [0]"), 1);
        EXPECT_EQ(robot.robotTimeline->getEndFrame(), 200);
        EXPECT_EQ(robot.talkBubble->getResourceName(),
                  dataDir() + "Images/Scenes/p10/p10_BB" + l.suffix + ".png");
        float bubbleHeight = robot.talkBubble->getContentSize().height;
        // The bubble is placed by a point 14 below its top edge, at y = 376, so unscaled its top
        // lies at 390, which is 378 below the top of a 768 high screen. A bubble 140 high would
        // need an anchor of 1 - 14 / 140 = 0.9.
        EXPECT_EQ(robot.talkBubble->getPosition(), engine::Vec2(123, 768 - 378 - 14));
        EXPECT_FLOAT_EQ(robot.talkBubble->getAnchorPoint().y, 1 - 14 / bubbleHeight);

        ASSERT_TRUE(page->wordPopup.wordPop);
        EXPECT_FALSE(page->wordPopup.wordPop->isVisible());
        EXPECT_EQ(page->wordPopup.wordPop->getLocalZOrder(), 3);
        EXPECT_EQ(page->wordPopup.wordPopRect, engine::Rect(884, 622, 33, 27));
        EXPECT_EQ(audioCount("music-play " + dataDir() + "Sound/main_BGM.mp3 loop"), 1);
    }
}

// The standing animation ends at frame 200 and the talk starts at 201. The frame is read right
// after the press, with no step between, so the jump has to happen in the touch handler itself and
// not wait for the standing loop to finish.
TEST_F(P10Test, RobotTalksAtOnceWithTheBubbleAndItsSound) {
    P10* page = runP10();
    ASSERT_TRUE(page && page->robot.robotTimeline);
    frames(90);
    down(kOnRobot.x, kOnRobot.y);
    EXPECT_EQ(page->robot.currentFrame(), 201);
    up(kOnRobot.x, kOnRobot.y);
    frames(30);
    EXPECT_EQ(page->robot.talkBubble->getOpacity(), 255);
    EXPECT_EQ(audioCount(effect("Sound/blip_voice.mp3")), 1);
    frames(200);
    // 230 frames after the press the timeline reads 401, which is 200 past the first frame of the
    // talk.
    EXPECT_EQ(page->robot.currentFrame(), 401);
}

// The value is set directly, without a touch, so the strips can only change through the page's own
// frame step. At 240 the strips up to 234 count as fully shown, then opacity falls by 200 over the
// five strips from 235 (204) to 240 (4), and strip 241 is clear.
TEST_F(P10Test, MagnifierFollowsTheSliderEveryFrame) {
    P10* page = runP10();
    ASSERT_TRUE(page && page->controlSlider);
    page->controlSlider->setValue(240);
    frames(1);
    const auto& strips = page->magnifier.magnifierStrips;
    EXPECT_EQ(strips.at(234)->getOpacity(), 255);
    EXPECT_EQ(strips.at(235)->getOpacity(), 204);
    EXPECT_EQ(strips.at(240)->getOpacity(), 4);
    EXPECT_EQ(strips.at(241)->getOpacity(), 0);
    page->controlSlider->setValue(0);
    frames(1);
    // The lower end is a special case: strip 240 keeps an opacity of 4 at value 240, but strip 0
    // must be fully clear at value 0.
    EXPECT_EQ(strips.at(0)->getOpacity(), 0);
}

TEST_F(P10Test, WordPopupOpensOnTheFirstPictureOnlyInEveryEdition) {
    struct Case {
        int language;
        int picturePage;
        bool opens;
    } cases[] = {{LNG_KR, 0, true}, {LNG_JP, 0, true}, {LNG_EN, 0, true}, {LNG_KR, 1, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.language << " page " << c.picturePage);
        engine::Director::instance().reset();
        engine::AudioEngine::instance().setAudioLog(audioLogPath());
        setSettings(c.language, true, true);
        P10* page = runP10();
        ASSERT_TRUE(page && page->wordPopup.wordPop);
        frames(90);
        // Both panels go to the same picture, because a page turned on one is carried over to the
        // other.
        page->vbView->goToCurrNode(c.picturePage);
        page->hbView->goToCurrNode(c.picturePage);
        // Counted before the press, so that plays from earlier rounds don't matter and only the
        // difference is tested.
        int sounds = audioCount(effect("Sound/wordexplain.mp3"));
        down(kOnWord.x, kOnWord.y);
        // The pop-up is visible from the press itself, while isWordPopShown turns true only when
        // the spring has ended, between 20 and 22 frames after the release. Code that needs the
        // open state must pick the right one of the two.
        EXPECT_EQ(page->wordPopup.wordPop->isVisible(), c.opens);
        up(kOnWord.x, kOnWord.y);
        frames(20);
        EXPECT_FALSE(page->wordPopup.isWordPopShown);  // still springing up
        frames(2);
        EXPECT_EQ(page->wordPopup.isWordPopShown, c.opens);
        EXPECT_EQ(audioCount(effect("Sound/wordexplain.mp3")), sounds + (c.opens ? 1 : 0));
        EXPECT_EQ(page->controlSlider->isEnabled(), !c.opens);
        EXPECT_EQ(page->sceneGUI->getMenu()->isEnabled(), !c.opens);
        if (!c.opens) continue;
        EXPECT_EQ(page->wordPopup.wordPop->getPosition(), engine::Vec2(828, 680));
        EXPECT_FLOAT_EQ(page->wordPopup.wordPop->getScale(), 1.0f);

        // The first touch only hides it: the robot does not talk, the slider stays silent.
        tap(kOnRobot.x, kOnRobot.y);
        EXPECT_FALSE(page->wordPopup.isWordPopShown);
        EXPECT_FALSE(page->wordPopup.wordPop->isVisible());
        EXPECT_TRUE(page->controlSlider->isEnabled());
        EXPECT_TRUE(page->sceneGUI->getMenu()->isEnabled());
        // Thirty frames are enough for the bubble to reach full opacity after a press that does
        // start the talk, so an opacity of 0 here shows that the touch never got to the robot.
        frames(30);
        EXPECT_EQ(page->robot.talkBubble->getOpacity(), 0);
        EXPECT_EQ(audioCount(effect("Sound/blip_voice.mp3")), 0);
    }
}

// Setting curPage and isCurPageChanged by hand stands for a finished page turn; the page's frame
// step then carries the number across.
TEST_F(P10Test, PanelsFollowEachOtherTheTextPanelFirst) {
    P10* page = runP10();
    ASSERT_TRUE(page);
    page->hbView->curPage = 1;
    page->hbView->isCurPageChanged = true;
    frames(1);
    EXPECT_EQ(page->vbView->curPage, 1);
    page->vbView->curPage = 0;
    page->vbView->isCurPageChanged = true;
    page->hbView->curPage = 1;
    page->hbView->isCurPageChanged = true;
    frames(1);
    // The picture panel asked for 0 and the text panel for 1, and 1 is kept. The picture panel's
    // flag is still up after this frame, so one more frame is run to see that the text panel is
    // not turned back to 0.
    EXPECT_EQ(page->vbView->curPage, 1);  // both turned: the text panel wins
    EXPECT_TRUE(page->vbView->isCurPageChanged);
    frames(1);
    EXPECT_EQ(page->hbView->curPage, 1);
}

TEST_F(P10Test, LeavingHidesThePanelsEveryFrame) {
    P10* page = runP10();
    ASSERT_TRUE(page);
    // The flag is raised by hand with no transition running, so the panels can only be hidden by
    // the page's own frame step.
    page->sceneGUI->isSceneChanging = true;
    frames(1);
    EXPECT_FALSE(page->hbView->isVisible());
    EXPECT_FALSE(page->vbView->isVisible());
    EXPECT_FALSE(page->hbBgSprite->isVisible());
    // No expectation follows: a touch where the hidden text panel was just has to be taken without
    // a crash.
    tap(kElsewhere.x, kElsewhere.y);
}

}  // namespace
