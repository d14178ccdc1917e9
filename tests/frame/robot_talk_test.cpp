// The talking robot on simulated time, on a small timeline of its own (stand 0 to 20, talk 21 to
// 40): the stand cycles and the 10 s rest, a touch that talks from any state with the bubble hidden,
// the finish-the-stand-first variant, repeated talks, and the bubble's closing that brings the
// stand loop back.
#include "frame/RobotTalk.h"

#include <algorithm>

#include "engine/core/Layer.h"
#include "engine/render/Sprite.h"
#include "engine/timeline/TimelineWriter.h"
#include "frame/TalkHideAction.h"
#include "tests/frame/FrameFixture.h"

namespace {

// The two ranges touch without sharing a frame, so the tests can tell a talking robot from a
// standing one by whether its frame has reached 21.
constexpr int kStandEnd = 20, kTalkStart = 21, kTalkEnd = 40;
const engine::Vec2 kOnRobot(60, 250);    // the touch area is (10, 200, 100, 100)
const engine::Vec2 kOnBubble(300, 340);  // the open bubble covers (123, 290) to (523, 390)

// SetUp writes a timeline and a bubble picture, spec() describes a robot that uses them, and
// start() loads it onto a page. The tests then step frames by hand and read the state from the
// current frame, the log and the callbacks scheduled on the host.
class RobotTalkTest : public frametest::FrameTest {
  protected:
    void SetUp() override {
        FrameTest::SetUp();
        using namespace engine::timeline;
        Document doc;
        doc.root.name = "pt";
        NodeDesc robot;
        robot.name = "robot";
        NodeDesc touch;
        touch.name = "touch";
        touch.position = {10, 200};
        touch.contentSize = engine::Size(100, 100);
        doc.root.children = {robot, touch};
        // Frames count from 0, so a last frame of 40 needs a length of 41.
        doc.timeline.length = kTalkEnd + 1;
        std::string error;
        ASSERT_TRUE(writeTimelineFile(appDir() + "pt.csb", doc, error)) << error;
        writePicture("Images/Scenes/pt/pt_BB.png", 400, 100);
    }

    static RobotSpec spec(int standRepeat = 1, int talkRepeat = 1,
                          RobotSpec::TalkVariant variant = RobotSpec::TalkVariant::Direct, double delay = 0) {
        RobotSpec s;
        s.timelineFile = "pt.csb";
        s.robotNode = "robot";
        s.touchArea = "touch";
        s.standEndFrame = kStandEnd;
        s.talkStartFrame = kTalkStart;
        s.talkEndFrame = kTalkEnd;
        s.standRepeat = standRepeat;
        s.talkRepeat = talkRepeat;
        s.talkVariant = variant;
        s.talkDelay = delay;
        // With the image folder in the first place and nothing in the second, the pattern gives
        // Images/Scenes/pt/pt_BB.png, the picture SetUp writes.
        s.bubblePicture = "%spt_BB%s.png";
        s.imageFolder = "Images/Scenes/pt/";
        s.bubblePos = {123, 378};
        s.bubbleTail = 14;
        return s;
    }

    /// The robot on a page on stage, its stand loop started between frames.
    RobotTalk& start(const RobotSpec& s) {
        engine::Scene* scene = stage();
        host = engine::Layer::create();
        scene->addChild(host);
        robot = std::make_unique<RobotTalk>(s);
        // Loading also starts the first stand cycle. The 768 is the height from which the bubble's
        // y, given from the top, is turned round: 768 - 378 = 390.
        EXPECT_TRUE(robot->load(host, "", 768));
        return *robot;
    }

    int logCount(const std::string& line) const {
        return static_cast<int>(
            std::count(frametest::loggedLines().begin(), frametest::loggedLines().end(), line));
    }
    int frame() const { return robot->currentFrame(); }
    // The rest is a callback waiting on the host under kStandKey, so its being scheduled means the
    // robot is pausing between stands.
    bool restPending() const { return host->isScheduled(RobotTalk::kStandKey); }

    engine::Layer* host = nullptr;
    std::unique_ptr<RobotTalk> robot;
};

TEST_F(RobotTalkTest, BubbleStartsHiddenAndSmallGrowingOutOfItsTail) {
    RobotTalk& r = start(spec());
    ASSERT_TRUE(r.talkBubble && r.robotTouchArea && r.robotTimeline);
    EXPECT_FALSE(r.robotTouchArea->isVisible());
    EXPECT_EQ(r.bubblePos, engine::Vec2(123, 768 - 378));
    // The position is lowered by the 14 pixel tail and the anchor set to 0.86 of the 100 pixel
    // height. The top edge thus stays at 376 + 14 = 390, while scaling works from the tail.
    EXPECT_EQ(r.talkBubble->getPosition(), engine::Vec2(123, 768 - 378 - 14));
    EXPECT_FLOAT_EQ(r.talkBubble->getAnchorPoint().y, 1 - 14.0f / 100);
    EXPECT_EQ(r.talkBubble->getOpacity(), 0);
    EXPECT_FLOAT_EQ(r.talkBubble->getScale(), 0.1f);
}

TEST_F(RobotTalkTest, StandsItsRangeStandRepeatTimesThenRestsTenSeconds) {
    for (int repeat : {1, 2}) {
        SCOPED_TRACE(repeat);
        engine::Director::instance().reset();
        frametest::loggedLines().clear();
        start(spec(repeat));
        EXPECT_EQ(logCount("run stand animation [0]"), 1);
        // One frame short of the end: 19 frames for one cycle, 39 for two. The second cycle starts
        // in the same frame in which the first reaches its end, so both runs stand at frame 19
        // here.
        frames(kStandEnd * repeat - 1);
        EXPECT_EQ(frame(), kStandEnd - 1);
        EXPECT_FALSE(restPending());
        frames(1);
        EXPECT_EQ(frame(), kStandEnd);
        EXPECT_TRUE(restPending());
        EXPECT_EQ(robot->standCount, 0);
        EXPECT_EQ(logCount("run stand animation [1]"), repeat == 2 ? 1 : 0);
        // Ten seconds are 600 frames at 60 a second; after 599 the robot must still be resting.
        frames(599);
        EXPECT_EQ(frame(), kStandEnd);
        EXPECT_EQ(logCount("run stand animation [0]"), 1);
        frames(1);  // 10 s: the stand begins again
        EXPECT_EQ(logCount("run stand animation [0]"), 2);
        EXPECT_EQ(frame(), 0);
        frames(1);
        EXPECT_EQ(frame(), 1);
        EXPECT_FALSE(restPending());
    }
}

TEST_F(RobotTalkTest, TouchWithTheBubbleHiddenTalksFromAnyStateAndCancelsTheRest) {
    struct State {
        const char* name;
        // The stand fills frames 0 to 20 and the rest lasts until 620. So 10 falls within the
        // stand, 100 within the rest, and 621 is one frame into the second stand.
        int framesBefore;
    } states[] = {{"standing", 10}, {"resting", 100}, {"just restarted", 621}};
    for (const State& s : states) {
        SCOPED_TRACE(s.name);
        engine::Director::instance().reset();
        frametest::loggedLines().clear();
        RobotTalk& r = start(spec());
        frames(s.framesBefore);
        EXPECT_TRUE(r.handleTouch(kOnRobot, false, ""));
        EXPECT_EQ(frame(), kTalkStart);  // at once
        EXPECT_EQ(logCount("run talk animation [0]"), 1);
        EXPECT_FALSE(restPending());
        frames(30);
        EXPECT_EQ(r.talkBubble->getOpacity(), 255);
        EXPECT_FLOAT_EQ(r.talkBubble->getScale(), 1.0f);
        // Longer than the 19 frames of talk and a whole rest of 600 together, so a stand that came
        // back by itself would show.
        frames(700);  // talked out: the last talk frame, and no stand comes back by itself
        EXPECT_EQ(frame(), kTalkEnd);
        EXPECT_FALSE(host->isScheduled(RobotTalk::kTalkListenKey));
        EXPECT_FALSE(host->isScheduled(RobotTalk::kStandListenKey));
        EXPECT_FALSE(restPending());
    }
}

TEST_F(RobotTalkTest, TalkRepeatTwoPlaysTheTalkRangeTwice) {
    RobotTalk& r = start(spec(1, 2));
    frames(5);
    r.handleTouch(kOnRobot, false, "");
    // One pass of the talk range takes 40 - 21 = 19 frames, after which the second pass begins at
    // once from frame 21.
    frames(kTalkEnd - kTalkStart);
    EXPECT_EQ(logCount("run talk animation [1]"), 1);
    EXPECT_EQ(frame(), kTalkStart);
    frames(kTalkEnd - kTalkStart);
    EXPECT_EQ(frame(), kTalkEnd);
    EXPECT_FALSE(host->isScheduled(RobotTalk::kTalkListenKey));
    // Enough time for a third pass to show itself, had the count not stopped at two.
    frames(200);
    EXPECT_EQ(logCount("run talk animation [0]"), 1);
    EXPECT_EQ(logCount("run talk animation [1]"), 1);
    EXPECT_EQ(r.talkCount, 0);
}

TEST_F(RobotTalkTest, FinishTheStandFirstTalksAtOnceOnlyFromFrameZero) {
    RobotTalk& r = start(spec(1, 1, RobotSpec::TalkVariant::FinishStandFirst, 0.5));
    ASSERT_EQ(frame(), 0);
    // At frame 0 there is no begun stand to finish, so both the double speed and the half second
    // of delay are skipped.
    r.handleTouch(kOnRobot, false, "");
    EXPECT_EQ(frame(), kTalkStart);
    EXPECT_FLOAT_EQ(r.robotTimeline->getSpeed(), 1.0f);
}

TEST_F(RobotTalkTest, FinishTheStandFirstRunsTheRestOfTheStandAtDoubleSpeedWaitsThenTalks) {
    RobotTalk& r = start(spec(1, 1, RobotSpec::TalkVariant::FinishStandFirst, 0.5));
    frames(10);
    ASSERT_EQ(frame(), 10);
    r.handleTouch(kOnRobot, false, "");
    EXPECT_FALSE(restPending());
    frames(1);
    EXPECT_FLOAT_EQ(r.robotTimeline->getSpeed(), 2.0f);
    frames(5);
    EXPECT_EQ(frame(), kStandEnd);  // ten frames in five
    // The delay of 0.5 s is 30 frames and runs from the touch, alongside the hurried stand. After
    // 1 + 5 + 22 = 28 frames the robot still waits; four more take it past 30 and the talk has
    // begun.
    frames(22);
    EXPECT_EQ(frame(), kStandEnd);  // the delay
    EXPECT_FLOAT_EQ(r.robotTimeline->getSpeed(), 2.0f);
    EXPECT_EQ(logCount("current frame: [20]"), 0);
    frames(4);
    EXPECT_EQ(logCount("current frame: [20]"), 1);
    EXPECT_FLOAT_EQ(r.robotTimeline->getSpeed(), 1.0f);
    EXPECT_GE(frame(), kTalkStart);
    EXPECT_LE(frame(), kTalkStart + 3);
    frames(kTalkEnd);
    EXPECT_EQ(frame(), kTalkEnd);
    EXPECT_FALSE(restPending());
}

TEST_F(RobotTalkTest, ShownBubbleClosesOnItselfOrOnTheTalkingRobotAndTheStandReturnsTenSecondsLater) {
    // A long pause before the talk: the bubble is up while the robot still stands.
    RobotTalk& r = start(spec(1, 1, RobotSpec::TalkVariant::FinishStandFirst, 2.0));
    // The delay of 2 s is 120 frames, so 30 frames after the touch the bubble is fully open while
    // the talk has yet to start.
    frames(10);
    r.handleTouch(kOnRobot, false, "");
    frames(30);
    ASSERT_EQ(r.talkBubble->getOpacity(), 255);
    ASSERT_LT(frame(), kTalkStart);
    EXPECT_FALSE(r.handleTouch(kOnRobot, false, ""));  // standing: neither talks again nor closes
    EXPECT_EQ(r.talkBubble->getOpacity(), 255);
    // The line is logged at the touch, not at the first talk frame, so it already counts one while
    // the robot waits.
    EXPECT_EQ(logCount("run talk animation [0]"), 1);
    // Together with the 30 frames before, this makes 130, some ten frames into the talk.
    frames(100);
    ASSERT_GE(frame(), kTalkStart);
    EXPECT_TRUE(r.handleTouch(kOnRobot, false, ""));  // talking: the robot closes it
    frames(30);
    EXPECT_EQ(r.talkBubble->getOpacity(), 0);
    EXPECT_FLOAT_EQ(r.talkBubble->getScale(), kTalkBubbleClosedScale);
    EXPECT_TRUE(restPending());

    // On the bubble itself, in the middle of a talk.
    r.handleTouch(kOnRobot, false, "");
    frames(30);
    ASSERT_EQ(r.talkBubble->getOpacity(), 255);
    // Stands logged so far are taken as the base, so that only one begun after the bubble closes
    // is counted.
    int stands = logCount("run stand animation [0]");
    EXPECT_TRUE(r.handleTouch(kOnBubble, false, ""));
    // The rest is counted from the touch that closes the bubble, not from the end of its fading:
    // 599 frames bring no stand and the 600th does.
    frames(599);
    EXPECT_EQ(logCount("run stand animation [0]"), stands);
    frames(1);
    EXPECT_EQ(logCount("run stand animation [0]"), stands + 1);
    frames(3);
    EXPECT_GT(frame(), 0);
    EXPECT_LT(frame(), kStandEnd);
    EXPECT_TRUE(host->isScheduled(RobotTalk::kStandListenKey));
}

TEST_F(RobotTalkTest, TalkSoundOnlyWithEffectsOn) {
    RobotTalk& r = start(spec());
    r.handleTouch(kOnRobot, false, "Sound/blip_voice.mp3");
    frames(30);
    r.handleTouch(kOnBubble, false, "");
    // The bubble needs time to close, since a touch on the robot talks anew only once it is
    // hidden.
    frames(31);
    r.handleTouch(kOnRobot, true, "Sound/blip_voice.mp3");
    // A total of one shows that the first touch, with effects off, and the closing touch were both
    // silent.
    EXPECT_EQ(audioCount("effect-play " + dataDir() + "Sound/blip_voice.mp3"), 1);
}

TEST_F(RobotTalkTest, MissingTimelineGivesNoRobotAndNothingRuns) {
    RobotSpec s = spec();
    s.timelineFile = "none.csb";
    engine::Scene* scene = stage();
    host = engine::Layer::create();
    scene->addChild(host);
    // Built here and not through start(), which expects the loading to succeed.
    RobotTalk r(s);
    EXPECT_FALSE(r.load(host, "", 768));
    // After a failed load the robot has no timeline or bubble, and both calls must still return
    // without scheduling anything on the host.
    r.runRobotTalkAction(0);
    r.handleTouch(kOnRobot, true, "Sound/blip_voice.mp3");
    frames(5);
    EXPECT_FALSE(host->isScheduled(RobotTalk::kStandListenKey));
}

}  // namespace
