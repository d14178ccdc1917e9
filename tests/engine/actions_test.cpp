/*
 * Drives actions over simulated frames of 1/60 s and compares node properties with values worked
 * out by hand. A test puts a node on the running stage, starts an action, advances an exact number
 * of frames and reads the result, so 0.5 s is 30 frames. Several checks sit on the frame before an
 * end and on the end itself, which catches an action that finishes early or late. Callbacks write
 * to the test's locals by reference, so those locals must outlive the frames.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "EngineFixture.h"
#include "engine/actions/ColorActions.h"
#include "engine/actions/CompositeActions.h"
#include "engine/actions/EaseActions.h"
#include "engine/actions/InstantActions.h"
#include "engine/actions/TransformActions.h"
#include "engine/core/RefPtr.h"

using namespace engine;
using enginetest::EngineTest;

class Actions : public EngineTest {
  protected:
    // The stage holds the node, so the raw pointer stays good across frames until the node is
    // removed.
    Node* onStage() {
        Node* n = Node::create();
        stage()->addChild(n);
        return n;
    }
};

TEST_F(Actions, FadeReachesItsExactValueOnTheLastFrame) {
    Node* n = onStage();
    n->setOpacity(0);
    n->runAction(FadeTo::create(0.5, 255));
    frames(15);
    EXPECT_EQ(n->getOpacity(), 128);  // halfway: round(127.5)
    frames(14);
    EXPECT_LT(n->getOpacity(), 255);
    frames(1);
    EXPECT_EQ(n->getOpacity(), 255);
    EXPECT_EQ(n->getNumberOfRunningActions(), 0u);
}

TEST_F(Actions, SequenceCarriesTimeAndRunsCallsInOrder) {
    Node* n = onStage();
    std::vector<std::string> calls;
    n->setOpacity(0);
    // The page fade-in: a 0.5 s delay, then a fade to 255 over 1.0 s.
    n->runAction(Sequence::create({DelayTime::create(0.5), CallFunc::create([&] { calls.push_back("a"); }),
                                   CallFunc::create([&] { calls.push_back("b"); }), FadeTo::create(1.0, 255),
                                   CallFunc::create([&] { calls.push_back("done"); })}));
    // Both calls run on frame 30, where the delay ends. The fade then has frames 31 to 90, so
    // frame 60 is its half: round(127.5) = 128.
    frames(29);
    EXPECT_TRUE(calls.empty());
    frames(1);
    EXPECT_EQ(calls, (std::vector<std::string>{"a", "b"}));
    EXPECT_EQ(n->getOpacity(), 0);
    frames(30);
    EXPECT_EQ(n->getOpacity(), 128);
    frames(29);
    EXPECT_EQ(calls.size(), 2u);
    frames(1);
    EXPECT_EQ(n->getOpacity(), 255);
    EXPECT_EQ(calls.back(), "done");
}

TEST_F(Actions, SpawnRunsTogetherAndLastsAsLongAsTheLongest) {
    Node* n = onStage();
    n->setScale(0.1f);
    n->setOpacity(0);
    n->runAction(Spawn::create({ScaleTo::create(0.5, 1.0f), FadeTo::create(1.0, 255)}));
    // 30 frames finish the scale but are half of the fade, so the spawn still runs.
    frames(30);
    EXPECT_FLOAT_EQ(n->getScale(), 1.0f);
    EXPECT_EQ(n->getOpacity(), 128);
    EXPECT_EQ(n->getNumberOfRunningActions(), 1u);
    frames(30);
    EXPECT_EQ(n->getOpacity(), 255);
    EXPECT_EQ(n->getNumberOfRunningActions(), 0u);
}

TEST_F(Actions, EasesShapeProgressAndEndExactly) {
    struct Case {
        const char* name;
        IntervalAction* (*make)(IntervalAction*);
        float atQuarter;  // ease(0.25)
    };
    const Case cases[] = {
        {"back-in", [](IntervalAction* a) -> IntervalAction* { return EaseBackIn::create(a); }, -0.0641365f},
        {"back-out", [](IntervalAction* a) -> IntervalAction* { return EaseBackOut::create(a); }, 0.8174097f},
        {"in-out rate 2", [](IntervalAction* a) -> IntervalAction* { return EaseInOut::create(a, 2.0f); },
         0.125f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Node* n = onStage();
        n->setPosition(0, 0);
        // 15 of 60 frames are progress 0.25. Back-in gives x = -6.41 there, so eased progress
        // below zero must reach the move unclamped.
        n->runAction(c.make(MoveTo::create(1.0, {100, 0})));
        frames(15);
        EXPECT_NEAR(n->getPositionX(), 100 * c.atQuarter, 1e-3);
        frames(45);
        EXPECT_FLOAT_EQ(n->getPositionX(), 100);
    }
}

TEST_F(Actions, BackOutOvershootsBeforeSettling) {
    Node* n = onStage();
    n->setScale(0.1f);
    n->runAction(EaseBackOut::create(ScaleTo::create(0.5, 1.0f)));
    float highest = 0;
    for (int i = 0; i < 30; ++i) {
        frames(1);
        highest = std::max(highest, n->getScale());
    }
    // Back-out peaks about 10% past its end, so the scale reaches roughly 0.1 + 0.9 * 1.1 = 1.09.
    EXPECT_GT(highest, 1.05f);
    EXPECT_FLOAT_EQ(n->getScale(), 1.0f);
}

TEST_F(Actions, RepeatForeverWrapsWithoutLosingTime) {
    Node* n = onStage();
    n->runAction(RepeatForever::create(RotateBy::create(0.5, 90)));
    frames(45);  // one and a half turns of the inner action
    EXPECT_NEAR(n->getRotation(), 135, 1e-3);
    // Time left over at a wrap goes into the next play: 120 frames are 2 s, four plays of 90
    // degrees.
    frames(75);
    EXPECT_NEAR(n->getRotation(), 360, 1e-3);
    EXPECT_EQ(n->getNumberOfRunningActions(), 1u);
    n->stopAllActions();
    frames(10);
    EXPECT_NEAR(n->getRotation(), 360, 1e-3);
}

TEST_F(Actions, RepeatPlaysItsActionThatManyTimes) {
    Node* n = onStage();
    int calls = 0;
    n->runAction(
        Repeat::create(Sequence::create({DelayTime::create(0.25), CallFunc::create([&] { ++calls; })}), 3));
    // One play lasts 15 frames, so the calls fall on frames 15, 30 and 45.
    frames(15);
    EXPECT_EQ(calls, 1);
    frames(30);
    EXPECT_EQ(calls, 3);
    frames(60);
    EXPECT_EQ(calls, 3);
}

// An ease that starts by pulling back hands its inner action a time before zero: a repeat must not
// count plays it has not reached (nor complete all of them at once).
TEST_F(Actions, RepeatUnderABackEaseWaitsWhileTheEasedTimeIsBeforeItsStart) {
    Node* n = onStage();
    int calls = 0;
    // Back-in stays below zero until progress 0.63, about frame 28 of 45; frame 20 is progress
    // 0.44.
    n->runAction(EaseBackIn::create(
        Repeat::create(Sequence::create({DelayTime::create(0.25), CallFunc::create([&] { ++calls; })}), 3)));
    frames(20);  // the eased time is below zero for the first 0.47 of the 0.75 s
    EXPECT_EQ(calls, 0);
    frames(30);
    EXPECT_EQ(calls, 3);
}

TEST_F(Actions, RotateToTakesTheShortWayRound) {
    Node* n = onStage();
    n->setRotation(350);
    // The short way from 350 to 10 is +20, and the angle is left unwrapped at 370.
    n->runAction(RotateTo::create(0.5, 10));
    frames(15);
    EXPECT_NEAR(n->getRotation(), 360, 1e-3);
    frames(15);
    EXPECT_NEAR(n->getRotation(), 370, 1e-3);
}

TEST_F(Actions, CopiesRunIndependently) {
    Node* a = onStage();
    Node* b = onStage();
    a->setOpacity(0);
    b->setOpacity(100);
    // The RefPtr keeps the template alive for a second clone 60 frames later. Each clone starts
    // from its own node's opacity, so b fades from 100.
    RefPtr<Sequence> fade(Sequence::create({DelayTime::create(0.5), FadeTo::create(1.0, 255)}));
    a->runAction(fade->clone());
    frames(60);
    b->runAction(fade->clone());
    frames(30);
    EXPECT_EQ(a->getOpacity(), 255);
    EXPECT_EQ(b->getOpacity(), 100);
    frames(60);
    EXPECT_EQ(b->getOpacity(), 255);
}

TEST_F(Actions, StopActionsAndActionsOfNodesOffStage) {
    Node* n = onStage();
    n->runAction(MoveBy::create(1.0, {60, 0}))->setTag(4);
    n->runAction(FadeOut::create(1.0));
    EXPECT_NE(n->getActionByTag(4), nullptr);
    frames(30);
    n->stopActionByTag(4);
    frames(30);
    EXPECT_NEAR(n->getPositionX(), 30, 1e-3);
    EXPECT_EQ(n->getOpacity(), 0);

    // An action run on a node that is not on stage waits until it enters.
    RefPtr<Node> offStage(Node::create());
    offStage->runAction(MoveBy::create(0.5, {10, 0}));
    frames(30);
    EXPECT_FLOAT_EQ(offStage->getPositionX(), 0);
    stage()->addChild(offStage.get());
    frames(30);
    EXPECT_FLOAT_EQ(offStage->getPositionX(), 10);
}

TEST_F(Actions, ACallbackMayRemoveItsOwnNode) {
    Node* n = onStage();
    bool after = false;
    // The callback drops the stage's hold on the node while the node's own sequence is still
    // running, so the action has to survive that call. n may dangle after the frames, so the
    // checks go through the stage.
    n->runAction(Sequence::create(
        {CallFunc::create([n] { n->removeFromParent(); }), CallFunc::create([&] { after = true; })}));
    frames(2);
    EXPECT_EQ(stage()->getChildrenCount(), 0u);
    EXPECT_FALSE(after) << "removal with cleanup stops the rest of the sequence";
}
