// The planet pages 9 to 14 and 16 on the generated pictures and the robots' timelines: one table of
// each page's values, checked on every page for what they share (robot, stand and talk, bubble,
// word pop-up, panels, magnifier), and single tests for what only one page does.
#include <gtest/gtest.h>

#include <string>

#include "engine/core/Director.h"
#include "engine/ui/Menu.h"
#include "engine/ui/Slider.h"
#include "frame/PlanetPage.h"
#include "tests/pages/AssetPageFixture.h"

namespace {

#ifdef ASTRELLE_BOOK_ASSETS_DIR

constexpr float kHeight = 768;  // the visible height of the tests' screen
constexpr int kRestFrames = 600;

struct Planet {
    int number;
    const char* robotNode;
    const char* touchArea;
    int standEnd, talkStart, talkEnd;
    int standRepeat, talkRepeat;
    double talkDelay;  // < 0: the talk starts at once
    engine::Vec2 bubbleBase;
    float bubbleTail;  // < 0: no tail, full size until the first closing
    engine::Rect wordRect;
    bool wordOnFirstPictureOnly;
    bool syncsPanels;
    int textPages, pictures;
    const char* magnifierKorean;  // what the strips show in the Korean edition
    bool logsReachedFrame;        // "current frame: [%d]" before the talk
};

std::ostream& operator<<(std::ostream& out, const Planet& p) {
    return out << "page " << p.number;
}

const Planet kPlanets[] = {
    {9,
     "bot2_02_master_con",
     "s9_touch",
     210,
     211,
     295,
     1,
     1,
     1.0,
     {163, kHeight - 375},
     30,
     {884, 622, 33, 27},
     false,
     false,
     1,
     1,
     "p9/p9_magnifier.png",
     true},
    {10,
     "bot1_04_master_con",
     "s10_touch",
     200,
     201,
     401,
     1,
     1,
     -1,
     {123, kHeight - 378},
     14,
     {884, 622, 33, 27},
     true,
     true,
     2,
     2,
     "p10/p10_magnifier.png",
     false},
    {11,
     "bot2_06_master_con",
     "s11_touch",
     80,
     81,
     180,
     2,
     2,
     0.5,
     {135, kHeight - 367},
     30,
     {860, 612, 33, 27},
     false,
     false,
     1,
     1,
     "p11/p11_magnifier.png",
     false},
    {12,
     "bot1_02_master_con",
     "s12_touch",
     95,
     96,
     175,
     1,
     2,
     0.35,
     {107, 420},
     46,
     {860, 610, 33, 27},
     false,
     false,
     1,
     1,
     "p12/p12_magnifier.png",
     true},
    {13,
     "bot2_01_master_con",
     "s13_touch",
     180,
     181,
     360,
     1,
     1,
     1.0,
     {127, kHeight - 350},
     38,
     {884, 622, 33, 27},
     true,
     true,
     2,
     2,
     "p13/p13_magnifier_kr.png",
     true},
    {14,
     "bot1_05_master_con",
     "s14_touch",
     90,
     91,
     200,
     1,
     2,
     1.0,
     {107, kHeight - 362},
     -1,
     {884, 622, 33, 27},
     false,
     true,
     1,
     1,
     "p14/p14_magnifier.png",
     true},
    {16,
     "bot1_03_master_con",
     "s16_touch",
     71,
     72,
     160,
     2,
     2,
     0.35,
     {117, kHeight - 355},
     40,
     {867, 613, 33, 27},
     true,
     true,
     2,
     2,
     "p16/p16_magnifier_kr.png",
     true},
};

const Planet& planet(int number) {
    for (const Planet& p : kPlanets)
        if (p.number == number) return p;
    throw std::out_of_range("no planet page " + std::to_string(number));
}

class PlanetPagesTest : public pagetest::AssetPageTest {
  protected:
    PlanetPage* open(int number, int language = LNG_KR) { return rerunPage<PlanetPage>(number, language); }

    int loggedCount(const std::string& line) const {
        int n = 0;
        for (const std::string& l : frametest::loggedLines()) n += l == line;
        return n;
    }
    int loggedStartingWith(const std::string& start) const {
        int n = 0;
        for (const std::string& l : frametest::loggedLines()) n += l.rfind(start, 0) == 0;
        return n;
    }
    static int frame(PlanetPage* page) { return page->robot.currentFrame(); }

    /// Where a tap reaches the robot and nothing that the touch routine tests before it.
    static engine::Vec2 robotPoint(PlanetPage* page) {
        engine::Vec2 p = centreOf(page->robot.robotTouchArea);
        EXPECT_TRUE(page->robot.isRobotTouched(p));
        EXPECT_FALSE(page->controlSlider->getBoundingBox().containsPoint(p));
        EXPECT_FALSE(page->wordPopup.isWordTouched(p));
        return p;
    }
    static void tapAt(engine::Vec2 p) { tap(p.x, p.y); }
    /// Steps frames until the robot's timeline shows at least `target`; the frames stepped.
    static int framesUntil(PlanetPage* page, int target, int limit) {
        int n = 0;
        while (frame(page) < target && n < limit) {
            frames(1);
            ++n;
        }
        return n;
    }
};

class PlanetTableTest : public PlanetPagesTest, public ::testing::WithParamInterface<Planet> {};

INSTANTIATE_TEST_SUITE_P(Planets, PlanetTableTest, ::testing::ValuesIn(kPlanets),
                         [](const auto& info) { return "P" + std::to_string(info.param.number); });

TEST_P(PlanetTableTest, BuildsFromItsTable) {
    const Planet& want = GetParam();
    PlanetPage* page = open(want.number);
    ASSERT_TRUE(page);
    EXPECT_EQ(page->className(), "P" + std::to_string(want.number));
    EXPECT_EQ(engine::SettingsStore::instance().getInt("isPageIndex"), want.number);
    EXPECT_EQ(page->sceneGUI->preSceneTag, want.number - 1);
    EXPECT_EQ(page->sceneGUI->nextSceneTag, want.number + 1);

    // The robot: the timeline runs on the named node; the touch area is hidden.
    RobotTalk& robot = page->robot;
    ASSERT_TRUE(robot.robotTimeline && robot.robotTouchArea);
    ASSERT_TRUE(robot.robotTimeline->getTarget());
    EXPECT_EQ(robot.robotTimeline->getTarget()->getName(), want.robotNode);
    EXPECT_EQ(robot.robotTouchArea->getName(), want.touchArea);
    EXPECT_FALSE(robot.robotTouchArea->isVisible());
    EXPECT_EQ(robot.standEndFrame, want.standEnd);
    EXPECT_EQ(robot.talkStartFrame, want.talkStart);
    EXPECT_EQ(robot.talkEndFrame, want.talkEnd);
    EXPECT_EQ(robot.standRepeat, want.standRepeat);
    EXPECT_EQ(robot.talkRepeat, want.talkRepeat);

    // The bubble grows out of the point `bubbleTail` below its top-left corner.
    engine::Sprite* bubble = robot.talkBubble;
    ASSERT_TRUE(bubble);
    EXPECT_EQ(bubble->getOpacity(), 0);
    EXPECT_EQ(robot.bubblePos, want.bubbleBase);
    float tail = want.bubbleTail < 0 ? 0 : want.bubbleTail;
    EXPECT_EQ(bubble->getPosition(), engine::Vec2(want.bubbleBase.x, want.bubbleBase.y - tail));
    EXPECT_FLOAT_EQ(bubble->getAnchorPoint().x, 0);
    EXPECT_FLOAT_EQ(bubble->getAnchorPoint().y, 1 - tail / bubble->getContentSize().height);
    EXPECT_FLOAT_EQ(bubble->getScale(), want.bubbleTail < 0 ? 1.0f : 0.1f);

    // The panels, the word, the magnifier's picture and the slider.
    ASSERT_TRUE(page->hbView && page->vbView && page->controlSlider && page->wordPopup.wordPop);
    EXPECT_EQ(page->hbView->getNodeCount(), want.textPages);
    EXPECT_EQ(page->vbView->getNodeCount(), want.pictures);
    EXPECT_EQ(page->wordPopup.wordPopRect, want.wordRect);
    EXPECT_FALSE(page->wordPopup.wordPop->isVisible());
    EXPECT_TRUE(
        page->wordPopup.wordPop->getResourceName().ends_with("/Images/Scenes/Content/VB_9_pop_kr.png"));
    EXPECT_EQ(page->controlSlider->getMaximumValue(), 480);
    ASSERT_EQ(page->magnifier.magnifierStrips.size(), 480u);
    engine::Sprite* strip = page->magnifier.magnifierStrips.at(7);
    EXPECT_TRUE(
        strip->getTexture()->getPath().ends_with(std::string("Images/Scenes/") + want.magnifierKorean))
        << strip->getTexture()->getPath();
    EXPECT_EQ(strip->getTextureRect(), engine::Rect(7, 0, 1, 421));
    EXPECT_EQ(logged("create control slider"), want.number == 14);
}

TEST_P(PlanetTableTest, StandPlaysItsRepeatsThenRestsTenSeconds) {
    const Planet& want = GetParam();
    PlanetPage* page = open(want.number);
    ASSERT_TRUE(page && page->robot.robotTimeline);
    int cycle = want.standRepeat * want.standEnd;
    frames(cycle + 5);
    EXPECT_EQ(loggedCount("run stand animation [0]"), 1);
    EXPECT_EQ(loggedCount("run stand animation [1]"), want.standRepeat - 1);
    EXPECT_EQ(frame(page), want.standEnd);
    EXPECT_FALSE(page->robot.robotTimeline->isPlaying());
    frames(kRestFrames - 10);
    EXPECT_EQ(loggedStartingWith("run stand animation"), want.standRepeat);
    EXPECT_EQ(frame(page), want.standEnd);
    frames(10);
    EXPECT_EQ(loggedCount("run stand animation [0]"), 2);
    EXPECT_TRUE(page->robot.robotTimeline->isPlaying());
    EXPECT_LT(frame(page), 10);
}

TEST_P(PlanetTableTest, RobotTalksByItsVariantAndRepeatsTheTalk) {
    const Planet& want = GetParam();
    PlanetPage* page = open(want.number);
    ASSERT_TRUE(page && page->robot.robotTimeline);
    engine::Vec2 robot = robotPoint(page);
    frames(40);  // inside the stand
    ASSERT_GT(frame(page), 0);
    ASSERT_LT(frame(page), want.standEnd);
    int pause = want.talkDelay < 0 ? 0 : static_cast<int>(want.talkDelay * 60 + 0.5);
    tapAt(robot);
    EXPECT_EQ(loggedCount("run talk animation [0]"), 1);
    if (want.talkDelay < 0) {
        EXPECT_GE(frame(page), want.talkStart);
        EXPECT_LE(frame(page), want.talkStart + 2);
    } else {
        // The rest of the stand at double speed, the page's pause, then the talk at normal speed.
        EXPECT_FLOAT_EQ(page->robot.robotTimeline->getSpeed(), 2.0f);
        int waited = 2 + framesUntil(page, want.talkStart, 200);
        EXPECT_GE(waited, pause - 1);
        EXPECT_LE(waited, pause + 2);
        EXPECT_FLOAT_EQ(page->robot.robotTimeline->getSpeed(), 1.0f);
        EXPECT_EQ(loggedStartingWith("current frame: ["), want.logsReachedFrame ? 1 : 0);
    }
    // Every play of the talk range (a repeat, too, begins with the stand's end and the pause),
    // then the robot stays on its last frame with the bubble up.
    int talk = want.talkEnd - want.talkStart;
    frames(talk + 5);
    if (want.talkRepeat > 1) {
        EXPECT_EQ(frame(page), want.talkDelay < 0 ? want.talkStart + 3 : want.standEnd);
        frames(pause + talk + 5);
    }
    EXPECT_EQ(loggedCount("run talk animation [1]"), want.talkRepeat - 1);
    EXPECT_EQ(frame(page), want.talkEnd);
    EXPECT_FALSE(page->robot.robotTimeline->isPlaying());
    EXPECT_EQ(page->robot.talkBubble->getOpacity(), 255);
    EXPECT_FLOAT_EQ(page->robot.talkBubble->getScale(), 1.0f);
    int stands = loggedStartingWith("run stand animation");
    frames(kRestFrames + 60);
    EXPECT_EQ(loggedStartingWith("run stand animation"), stands);  // talked out: no rest timer
    EXPECT_EQ(loggedStartingWith("run talk animation"), want.talkRepeat);
}

TEST_P(PlanetTableTest, TouchOnTheShownBubbleClosesItAndTheStandReturnsTenSecondsLater) {
    const Planet& want = GetParam();
    PlanetPage* page = open(want.number);
    ASSERT_TRUE(page && page->robot.talkBubble);
    tapAt(robotPoint(page));
    frames(40);
    engine::Sprite* bubble = page->robot.talkBubble;
    ASSERT_EQ(bubble->getOpacity(), 255);
    engine::Rect box = bubble->getBoundingBox();
    engine::Vec2 onBubble(box.midX(), box.midY());
    ASSERT_FALSE(page->wordPopup.isWordTouched(onBubble));
    ASSERT_FALSE(page->controlSlider->getBoundingBox().containsPoint(onBubble));
    int stands = loggedStartingWith("run stand animation");
    tapAt(onBubble);
    frames(31);
    EXPECT_EQ(bubble->getOpacity(), 0);
    EXPECT_FLOAT_EQ(bubble->getScale(), 0.1f);
    frames(kRestFrames - 40);
    EXPECT_EQ(loggedStartingWith("run stand animation"), stands);
    frames(10);
    EXPECT_EQ(loggedStartingWith("run stand animation"), stands + 1);
    EXPECT_TRUE(page->robot.robotTimeline->isPlaying());
    EXPECT_LE(frame(page), want.standEnd);
}

TEST_P(PlanetTableTest, WordPopupOpensByItsRule) {
    const Planet& want = GetParam();
    struct Case {
        int language;
        int picturePage;
    };
    for (Case c : {Case{LNG_KR, 0}, Case{LNG_JP, 0}, Case{LNG_EN, 0}, Case{LNG_KR, 1}}) {
        if (c.picturePage >= want.pictures) continue;
        SCOPED_TRACE(testing::Message() << "language " << c.language << ", picture " << c.picturePage);
        PlanetPage* page = open(want.number, c.language);
        ASSERT_TRUE(page && page->wordPopup.wordPop);
        frames(90);  // faded in
        page->vbView->goToCurrNode(c.picturePage);
        frames(1);
        // Every edition explains the word.
        bool opens = c.picturePage == 0 || !want.wordOnFirstPictureOnly;
        int sounds = effectPlays("Sound/wordexplain.mp3");
        tap(want.wordRect.midX(), want.wordRect.midY());
        frames(20);
        EXPECT_EQ(page->wordPopup.wordPop->isVisible(), opens);
        EXPECT_EQ(page->wordPopup.isWordPopShown, opens);
        EXPECT_EQ(effectPlays("Sound/wordexplain.mp3"), sounds + (opens ? 1 : 0));
        EXPECT_EQ(page->controlSlider->isEnabled(), !opens);
        EXPECT_EQ(page->sceneGUI->getMenu()->isEnabled(), !opens);
        EXPECT_EQ(page->robot.talkBubble->getOpacity(), 0);
        if (!opens) continue;
        // The next touch, even on the robot, only hides the pop-up.
        tapAt(robotPoint(page));
        frames(5);
        EXPECT_FALSE(page->wordPopup.wordPop->isVisible());
        EXPECT_FALSE(page->wordPopup.isWordPopShown);
        EXPECT_TRUE(page->controlSlider->isEnabled());
        EXPECT_TRUE(page->sceneGUI->getMenu()->isEnabled());
        EXPECT_EQ(page->robot.talkBubble->getOpacity(), 0);
        EXPECT_EQ(loggedStartingWith("run talk animation"), 0);
    }
}

TEST_P(PlanetTableTest, PanelsFollowEachOtherOnlyWhereTheTableSays) {
    const Planet& want = GetParam();
    PlanetPage* page = open(want.number);
    ASSERT_TRUE(page && page->hbView && page->vbView);
    int last = want.textPages - 1;
    page->hbView->goToCurrNode(last);
    page->hbView->isCurPageChanged = true;  // as a swipe of the text panel leaves it
    frames(1);
    EXPECT_EQ(page->hbView->isCurPageChanged, !want.syncsPanels);
    EXPECT_EQ(page->vbView->curPage, want.syncsPanels ? last : 0);
    if (want.pictures < 2) return;
    page->hbView->isCurPageChanged = false;
    page->vbView->goToCurrNode(0);
    page->vbView->isCurPageChanged = true;
    frames(1);
    EXPECT_EQ(page->hbView->curPage, want.syncsPanels ? 0 : last);
}

TEST_P(PlanetTableTest, SliderUncoversTheMagnifierFromTheLeft) {
    PlanetPage* page = open(GetParam().number);
    ASSERT_TRUE(page && page->controlSlider);
    auto opacityAt = [&](int i) { return int(page->magnifier.magnifierStrips.at(i)->getOpacity()); };
    page->controlSlider->setValue(240);
    frames(1);
    EXPECT_EQ(opacityAt(0), 255);
    EXPECT_EQ(opacityAt(235), 204);
    EXPECT_EQ(opacityAt(240), 4);
    EXPECT_EQ(opacityAt(241), 0);
    page->controlSlider->setValue(0);
    frames(1);
    EXPECT_EQ(opacityAt(0), 0);
}

// Page 9 starts the talk again when its robot is touched while the bubble is still opening; the
// other pages wait for the bubble to be fully up (and then close it instead).
TEST_F(PlanetPagesTest, OnlyPageNineRestartsTheTalkWhileTheBubbleOpens) {
    for (int number : {9, 11, 13}) {
        SCOPED_TRACE(number);
        frametest::loggedLines().clear();
        PlanetPage* page = open(number);
        ASSERT_TRUE(page);
        engine::Vec2 robot = robotPoint(page);
        frames(40);
        int sounds = effectPlays("Sound/blip_voice.mp3");
        tapAt(robot);
        frames(5);
        int opacity = page->robot.talkBubble->getOpacity();
        ASSERT_GT(opacity, 0);
        ASSERT_LT(opacity, 255);
        tapAt(robot);
        EXPECT_EQ(loggedCount("run talk animation [0]"), number == 9 ? 2 : 1);
        EXPECT_EQ(effectPlays("Sound/blip_voice.mp3"), sounds + (number == 9 ? 2 : 1));
        frames(30);
        EXPECT_EQ(page->robot.talkBubble->getOpacity(), 255);  // neither closes it
        EXPECT_EQ(page->robot.talkCount, 0);
    }
}

// A touch on the robot closes the bubble once the timeline reaches the page's closing frame: on
// page 13 that is the stand's last frame, where the robot waits out its pause before talking.
TEST_F(PlanetPagesTest, PageThirteenClosesTheBubbleDuringThePauseAfterTheStand) {
    for (int number : {13, 9, 14}) {
        SCOPED_TRACE(number);
        const Planet& want = planet(number);
        PlanetPage* page = open(number);
        ASSERT_TRUE(page);
        engine::Vec2 robot = robotPoint(page);
        frames(want.standEnd - 30);
        tapAt(robot);
        frames(38);  // the bubble is up, the stand finished, the talk not yet begun
        ASSERT_EQ(page->robot.talkBubble->getOpacity(), 255);
        ASSERT_EQ(frame(page), want.standEnd);
        tapAt(robot);
        frames(3);
        EXPECT_EQ(page->robot.talkBubble->getOpacity() < 255, number == 13);
    }
}

// Page 12's bubble keeps its point when the screen is shorter; page 10's follows the top edge.
TEST_F(PlanetPagesTest, PageTwelvesBubbleStandsAtAFixedPoint) {
    engine::Director::instance().setDesignResolution({1024, 700});
    AppConfig::resetInstance();
    PlanetPage* page = open(12);
    ASSERT_TRUE(page && page->robot.talkBubble);
    EXPECT_EQ(page->robot.talkBubble->getPosition(), engine::Vec2(107, 420 - 46));
    engine::Director::instance().setDesignResolution({1024, 700});
    AppConfig::resetInstance();
    page = open(10);
    ASSERT_TRUE(page && page->robot.talkBubble);
    EXPECT_EQ(page->robot.talkBubble->getPosition(), engine::Vec2(123, 700 - 378 - 14));
}

// Page 14's bubble is at full size from the start: its first opening only fades it in; once it
// has closed it grows out of a tenth like the others.
TEST_F(PlanetPagesTest, PageFourteensFirstBubbleOnlyFadesIn) {
    PlanetPage* page = open(14);
    ASSERT_TRUE(page && page->robot.talkBubble);
    engine::Sprite* bubble = page->robot.talkBubble;
    engine::Vec2 robot = robotPoint(page);
    tapAt(robot);
    frames(10);
    EXPECT_GT(bubble->getOpacity(), 0);
    EXPECT_LT(bubble->getOpacity(), 255);
    EXPECT_FLOAT_EQ(bubble->getScale(), 1.0f);
    frames(25);
    ASSERT_EQ(bubble->getOpacity(), 255);
    engine::Rect box = bubble->getBoundingBox();
    tap(box.midX(), box.midY());
    frames(35);
    EXPECT_EQ(bubble->getOpacity(), 0);
    EXPECT_FLOAT_EQ(bubble->getScale(), 0.1f);
    EXPECT_EQ(bubble->getPosition(), engine::Vec2(107, kHeight - 362));
    tapAt(robot);
    frames(5);
    EXPECT_LT(bubble->getScale(), 0.9f);
    frames(30);
    EXPECT_FLOAT_EQ(bubble->getScale(), 1.0f);
}

// The pages come from the factory in every language, with every picture of their own.
TEST_F(PlanetPagesTest, EveryPageBuildsInEveryLanguageWithoutMissingPictures) {
    for (int language : {LNG_KR, LNG_EN, LNG_JP})
        for (const Planet& want : kPlanets) {
            SCOPED_TRACE(testing::Message() << want << ", language " << language);
            frametest::loggedLines().clear();
            PlanetPage* page = open(want.number, language);
            ASSERT_TRUE(page);
            frames(100);
            for (const std::string& line : frametest::loggedLines())
                if (line.find("Images/Scenes/") != std::string::npos) {
                    EXPECT_EQ(line.find("not found"), std::string::npos) << line;
                    EXPECT_EQ(line.find("cannot"), std::string::npos) << line;
                }
            EXPECT_TRUE(page->bgSprite && page->robot.talkBubble && page->wordPopup.wordPop);
        }
}

#endif

}  // namespace
