// Page 1 on the generated pictures and the book's timelines: the film however the page is reached
// (page 2's previous button in a launch without the cover's start included), the back key to the
// cover in every stage, the six bubbles on their 6 s rhythm, a touch hurrying the talk and re-arming the
// rhythm, the robot that answers by the parity of the count, the closing and the take-off, and page 2 taking
// over without transition.
#include "pages/P1.h"

#include <filesystem>

#include "engine/core/Director.h"
#include "engine/core/Layer.h"
#include "engine/core/Transition.h"
#include "engine/timeline/Timeline.h"
#include "frame/BaseContentScene.h"
#include "frame/CoverScene.h"
#include "frame/SceneRegistry.h"
#include "pages/P2.h"
#include "tests/pages/AssetPageFixture.h"

namespace {

class P1Test : public pagetest::AssetPageTest {
  protected:
    void TearDown() override {
        CoverScene::_isGoInP1 = false;
        AssetPageTest::TearDown();
    }

    /// Page 1 as the factory builds it, with the cover's start pressed (or not) in this run.
    P1* runP1(bool started) {
        CoverScene::_isGoInP1 = started;
        P1* page = runPage<P1>(1);
        if (page) page->retain();  // kept across the replacement by page 2
        kept_.push_back(page);
        return page;
    }
    ~P1Test() override {
        for (P1* page : kept_)
            if (page) page->release();
    }

    /// Steps until the landing is done (the first bubble shows); the frames stepped, or -1.
    static int untilLanded(P1* page, int limit = 400) {
        for (int n = 1; n <= limit; ++n) {
            frames(1);
            if (page->talkCount == 1) return n;
        }
        return -1;
    }
    /// Steps until the talk count changes; the frames stepped, or -1.
    static int untilNextBubble(P1* page, int limit = 800) {
        int count = page->talkCount;
        for (int n = 1; n <= limit; ++n) {
            frames(1);
            if (page->talkCount != count) return n;
        }
        return -1;
    }
    static void tapNode(engine::Node* node) {
        engine::Vec2 at = centreOf(node);
        down(at.x, at.y);
        up(at.x, at.y);
    }
    static bool showing(P1* page, int bubble) {
        engine::Sprite* sprite = page->talkSprites.at(bubble - 1);
        return sprite->isVisible() && (sprite->getOpacity() > 0 || sprite->getNumberOfRunningActions() > 0);
    }

    std::vector<P1*> kept_;
};

TEST_F(P1Test, FromPageTwoInALaunchWithoutTheCoversStartThePagePlaysAndTheBackKeyLeadsOut) {
    // A launch that went straight to page 2 (the map, a stored page): the cover's start never came.
    std::filesystem::create_symlink(std::filesystem::path(ASTRELLE_ASSETS_DIR) / "Images/common_Btn_L.png",
                                    appDir() + "Images/common_Btn_L.png");
    SceneRegistry::instance().addNamed(BaseContentScene::kCoverName, &standInCover);
    ASSERT_FALSE(CoverScene::_isGoInP1);
    ASSERT_TRUE(runPage<P2>(2));
    frames(90);   // faded in: the buttons take presses
    tap(32, 32);  // previous
    frames(31);   // the 0.5 s slide
    auto* page = dynamic_cast<P1*>(engine::Director::instance().getRunningScene()->getChildren()[0]);
    ASSERT_TRUE(page && page->introTimeline);
    EXPECT_EQ(engine::SettingsStore::instance().getInt("isPageIndex", 0), 1);
    EXPECT_GT(untilLanded(page), 0) << "the film never started";
    EXPECT_TRUE(page->getPageTouchListener());
    engine::Touch touch(1, centreOf(page->leftTouchArea));
    EXPECT_TRUE(page->onTouchBegan(&touch));

    dispatcher().dispatchKeyReleased(engine::KeyCode::Back);
    frames(1);
    auto* slide = dynamic_cast<engine::TransitionSlideIn*>(engine::Director::instance().getRunningScene());
    ASSERT_TRUE(slide) << "the back key did nothing";
    EXPECT_DOUBLE_EQ(slide->getDuration(), 0.5);
    frames(31);
    engine::Scene* cover = engine::Director::instance().getRunningScene();
    EXPECT_TRUE(cover->getChildByName(kCoverLayer));
    // The film stopped with the page: no take-off into page 2 over the cover.
    frames(60 * 45);
    EXPECT_EQ(engine::Director::instance().getRunningScene(), cover);
}

TEST_F(P1Test, SixBubblesEverySixSecondsThenClosingAndTakeOffIntoPageTwo) {
    P1* page = runP1(true);
    ASSERT_TRUE(page && page->closingSprite && page->talkSprites.size() == 6u);
    // 1 s after the start, the landing (frames 41 to 160) plays and the first bubble follows.
    int waited = 0;
    while (!page->introTimeline->isPlaying() && waited < 200) frames(1), ++waited;
    EXPECT_EQ(page->introTimeline->getStartFrame(), P1::kLandingFirst);
    EXPECT_EQ(waited + 1, 60);  // counting the frame that found the start pressed
    EXPECT_EQ(untilLanded(page), P1::kLandingLast - P1::kLandingFirst);
    EXPECT_TRUE(logged("play landing"));
    EXPECT_TRUE(logged("the robots start to talk."));
    EXPECT_EQ(effectPlays("Sound/landing.mp3"), 1);
    EXPECT_TRUE(page->introTimeline->isLooping());
    EXPECT_EQ(page->introTimeline->getEndFrame(), P1::kIdleLast);
    EXPECT_TRUE(page->leftRobotTimeline->isLooping());
    EXPECT_TRUE(page->rightRobotTimeline->isLooping());

    frames(30);  // the first bubble has grown: its top-left corner at (124, 208 from the top)
    engine::Rect first = page->talkSprites.at(0)->getBoundingBox();
    EXPECT_NEAR(first.minX(), 124, 0.01);
    EXPECT_NEAR(first.maxY(), 768 - 208, 0.01);
    EXPECT_EQ(page->talkSprites.at(0)->getOpacity(), 255);

    int sinceFirst = 30;
    for (int bubble = 2; bubble <= 6; ++bubble) {
        SCOPED_TRACE(bubble);
        EXPECT_EQ(untilNextBubble(page) + sinceFirst, 360);
        sinceFirst = 0;
        EXPECT_EQ(page->talkCount, bubble);
        EXPECT_FALSE(page->talkSprites.at(bubble - 2)->isVisible());  // hidden at once
        EXPECT_TRUE(showing(page, bubble));
    }
    // 36 s after the landing: the sixth bubble goes and the closing begins.
    frames(359);
    EXPECT_TRUE(page->talkSprites.at(5)->isVisible());
    EXPECT_EQ(page->closingSprite->getNumberOfRunningActions(), 0u);
    frames(1);
    EXPECT_FALSE(page->talkSprites.at(5)->isVisible());
    EXPECT_GT(page->closingSprite->getNumberOfRunningActions(), 0u);
    EXPECT_FALSE(page->getPageTouchListener());   // touches end with the talk
    EXPECT_EQ(dispatcher().listenerCount(), 1u);  // the back key's stays
    // Take-off 1 s later: the robots hidden, the take-off sound.
    frames(59);
    EXPECT_TRUE(page->leftRobot->isVisible());
    frames(1);
    EXPECT_FALSE(page->leftRobot->isVisible());
    EXPECT_FALSE(page->rightRobot->isVisible());
    EXPECT_EQ(page->closingSprite->getOpacity(), 255);
    EXPECT_EQ(page->rightRobot->getOpacity(), 0);
    EXPECT_EQ(effectPlays("Sound/go.mp3"), 1);
    EXPECT_EQ(page->introTimeline->getStartFrame(), P1::kTakeOffFirst);
    // Frames 161 to 280, then page 2 replaces page 1 without transition.
    frames(119);
    EXPECT_TRUE(logged("the ship going to the space"));
    frames(1);
    auto& director = engine::Director::instance();
    EXPECT_FALSE(director.isInTransition());
    ASSERT_TRUE(director.getRunningScene());
    ASSERT_FALSE(director.getRunningScene()->getChildren().empty());
    EXPECT_TRUE(dynamic_cast<P2*>(director.getRunningScene()->getChildren()[0]));
    EXPECT_EQ(engine::SettingsStore::instance().getInt("isPageIndex", 0), 2);
}

TEST_F(P1Test, ATouchShowsTheNextBubbleAtOnceAndTheRhythmRestartsFromIt) {
    P1* page = runP1(true);
    ASSERT_TRUE(page && page->leftTouchArea && page->rightTouchArea);
    ASSERT_GT(untilLanded(page), 0);
    frames(100);
    tapNode(page->leftTouchArea);
    EXPECT_EQ(page->talkCount, 2);
    EXPECT_TRUE(showing(page, 2));
    EXPECT_FALSE(page->talkSprites.at(0)->isVisible());
    EXPECT_TRUE(logged("restart schedule 'defualtTalksAnimation'"));
    // The next automatic bubble comes a full interval after the touch, not 260 frames later.
    EXPECT_EQ(untilNextBubble(page), 360);
    EXPECT_EQ(page->talkCount, 3);
}

TEST_F(P1Test, TheCountsParityDecidesWhichRobotTalks) {
    struct Case {
        const char* what;
        bool touchRight;
        int countAfter;
        bool rightTalks;
    } cases[] = {
        {"right robot touched on bubble 1: count 2, the left one talks", true, 2, false},
        {"left robot touched on bubble 2: count 3, the right one talks", false, 3, true},
        {"right robot touched on bubble 3: count 4, the left one talks", true, 4, false},
    };
    P1* page = runP1(true);
    ASSERT_TRUE(page && page->leftTouchArea && page->rightTouchArea);
    ASSERT_GT(untilLanded(page), 0);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        frames(240);  // both robots back in their idle loops
        tapNode(c.touchRight ? page->rightTouchArea : page->leftTouchArea);
        EXPECT_EQ(page->talkCount, c.countAfter);
        engine::Timeline* talker = c.rightTalks ? page->rightRobotTimeline : page->leftRobotTimeline;
        engine::Timeline* quiet = c.rightTalks ? page->leftRobotTimeline : page->rightRobotTimeline;
        EXPECT_EQ(talker->getStartFrame(), c.rightTalks ? P1::kRightTalkFirst : P1::kLeftTalkFirst);
        EXPECT_FALSE(talker->isLooping());
        EXPECT_EQ(quiet->getStartFrame(), 0);
    }
    // The talk plays out and the robot goes back to its idle loop.
    frames(P1::kLeftTalkLast - P1::kLeftTalkFirst + 2);
    EXPECT_TRUE(page->leftRobotTimeline->isLooping());
    EXPECT_EQ(page->leftRobotTimeline->getEndFrame(), P1::kLeftIdleLast);
}

TEST_F(P1Test, ATouchOnTheSixthBubbleClosesAtOnceAndStillStartsTheLeftTalk) {
    P1* page = runP1(true);
    ASSERT_TRUE(page && page->leftTouchArea);
    ASSERT_GT(untilLanded(page), 0);
    for (int i = 0; i < 5; ++i) {
        frames(60);
        tapNode(page->rightTouchArea);
    }
    ASSERT_EQ(page->talkCount, 6);
    frames(60);
    tapNode(page->rightTouchArea);
    EXPECT_EQ(page->talkCount, 6);
    EXPECT_FALSE(page->talkSprites.at(5)->isVisible());
    EXPECT_GT(page->closingSprite->getNumberOfRunningActions(), 0u);
    EXPECT_EQ(page->leftRobotTimeline->getStartFrame(), P1::kLeftTalkFirst);  // count 6 is even
    EXPECT_FALSE(page->getPageTouchListener());
    EXPECT_EQ(dispatcher().listenerCount(), 1u);  // the back key's
    frames(59);
    EXPECT_TRUE(page->leftRobot->isVisible());
    frames(1);
    EXPECT_FALSE(page->leftRobot->isVisible());
    EXPECT_EQ(page->introTimeline->getStartFrame(), P1::kTakeOffFirst);
}

TEST_F(P1Test, ATouchOutsideBothRobotsChangesNothing) {
    P1* page = runP1(true);
    ASSERT_TRUE(page);
    ASSERT_GT(untilLanded(page), 0);
    frames(60);
    down(512, 700);
    up(512, 700);
    frames(1);
    EXPECT_EQ(page->talkCount, 1);
    EXPECT_EQ(page->leftRobotTimeline->getStartFrame(), 0);
    EXPECT_EQ(page->rightRobotTimeline->getStartFrame(), 0);
    EXPECT_EQ(untilNextBubble(page), 360 - 61);
}

TEST_F(P1Test, EffectsAndMusicFollowTheSettings) {
    struct Case {
        const char* what;
        bool music, effects;
        int markerBefore;
        int musicPlays, landingPlays;
        bool logsLanding;
    } cases[] = {
        {"music and effects on", true, true, 2, 1, 1, true},
        {"effects off: silent landing and take-off", true, false, 2, 1, 0, false},
        {"music off: no music, the marker kept", false, true, 4, 0, 1, true},
        {"the main music already playing", true, true, 0, 0, 1, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        engine::Director::instance().reset();
        engine::AudioEngine::resetInstance();
        std::filesystem::remove(audioLogPath());
        engine::AudioEngine::instance().setAudioLog(audioLogPath());
        frametest::loggedLines().clear();
        setSettings(LNG_EN, c.music, c.effects);
        BaseScene::_mBGMType = c.markerBefore;
        P1* page = runP1(true);
        ASSERT_TRUE(page);
        ASSERT_GT(untilLanded(page), 0);
        EXPECT_EQ(audioCount("music-play " + dataDir() + "Sound/main_BGM.mp3 loop"), c.musicPlays);
        EXPECT_EQ(BaseScene::_mBGMType, c.music ? 0 : c.markerBefore);
        EXPECT_EQ(effectPlays("Sound/landing.mp3"), c.landingPlays);
        EXPECT_EQ(logged("play landing"), c.logsLanding);
        for (int i = 0; i < 6; ++i) tapNode(page->rightTouchArea);
        frames(61);
        EXPECT_EQ(effectPlays("Sound/go.mp3"), c.landingPlays);
    }
}

TEST_F(P1Test, TheBackKeyLeadsToTheCoverInEveryStage) {
    SceneRegistry::instance().addNamed(BaseContentScene::kCoverName, &standInCover);
    // Waiting, landing, talking, closing, taking off.
    for (int seconds : {0, 2, 5, 38, 40}) {
        SCOPED_TRACE(seconds);
        engine::Director::instance().reset();
        P1* page = runP1(true);
        ASSERT_TRUE(page);
        frames(seconds * 60);
        ASSERT_EQ(engine::Director::instance().getRunningScene(), page->getParent());
        dispatcher().dispatchKeyReleased(engine::KeyCode::Back);
        frames(1);
        ASSERT_TRUE(dynamic_cast<engine::TransitionSlideIn*>(engine::Director::instance().getRunningScene()));
        frames(31);
        EXPECT_TRUE(engine::Director::instance().getRunningScene()->getChildByName(kCoverLayer));
    }
}

TEST_F(P1Test, BubblesComeFromTheSheetInTheBooksLanguage) {
    struct Case {
        int language;
        const char* firstFrame;
    } cases[] = {{LNG_KR, "p2_bb_1_kr.png"}, {LNG_EN, "p2_bb_1.png"}, {LNG_JP, "p2_bb_1_jp.png"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.firstFrame);
        frametest::loggedLines().clear();
        CoverScene::_isGoInP1 = true;
        P1* page = rerunPage<P1>(1, c.language);
        ASSERT_TRUE(page);
        EXPECT_TRUE(logged(std::string("talk sprite frame name: ") + c.firstFrame));
        for (engine::Sprite* bubble : page->talkSprites) {
            EXPECT_GT(bubble->getContentSize().width, 0);
            EXPECT_EQ(bubble->getOpacity(), 0);
            EXPECT_FLOAT_EQ(bubble->getScale(), 0.1f);
        }
    }
}

}  // namespace
