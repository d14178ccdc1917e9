/*
 * Runs timers and per-frame updates over simulated frames of 1/60 s and counts or lists the calls.
 * Timers belong to a node and a string key, fire while that node is on stage, pause when it leaves
 * without cleanup and are dropped when it leaves with cleanup. Within a frame, updates run first
 * by rising priority, then timers.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "EngineFixture.h"
#include "engine/core/Node.h"

using namespace engine;
using enginetest::EngineTest;

class Timers : public EngineTest {
  protected:
    Node* onStage() {
        Node* n = Node::create();
        stage()->addChild(n);
        return n;
    }
};

TEST_F(Timers, OneShotFiresOnceAfterItsDelay) {
    Node* n = onStage();
    int fired = 0;
    n->scheduleOnce([&](float) { ++fired; }, 10.0f, "restart");
    // 10 s are 600 frames, so 599 must not fire it.
    frames(599);
    EXPECT_EQ(fired, 0);
    frames(1);
    EXPECT_EQ(fired, 1);
    EXPECT_FALSE(n->isScheduled("restart"));
    frames(700);
    EXPECT_EQ(fired, 1);
}

TEST_F(Timers, IntervalTimerCountsAfterNFrames) {
    struct Case {
        float interval;
        unsigned repeat;
        float delay;
        int frames;
        int expected;
    };
    // 0.5 s is 30 frames, so calls fall on 30, 60 and 90, and 89 frames give two. A delay of 1.0 s
    // puts the first call on frame 60, and the interval counts from there.
    const Case cases[] = {
        {0.0f, Scheduler::kRepeatForever, 0.0f, 10, 10},  // every frame
        {0.5f, Scheduler::kRepeatForever, 0.0f, 90, 3},
        {0.5f, Scheduler::kRepeatForever, 0.0f, 89, 2},
        {0.25f, 2, 0.0f, 600, 3},                         // repeat 2: three calls in all
        {0.5f, Scheduler::kRepeatForever, 1.0f, 120, 3},  // at 1.0 s, 1.5 s and 2.0 s
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "interval " << c.interval << " delay " << c.delay);
        Node* n = onStage();
        int fired = 0;
        n->schedule([&](float) { ++fired; }, c.interval, c.repeat, c.delay, "tick");
        frames(c.frames);
        EXPECT_EQ(fired, c.expected);
        // The timer holds a reference to this pass's counter, so it is cancelled before the next
        // pass runs frames.
        n->removeFromParent();
    }
}

TEST_F(Timers, CallbacksCanUnscheduleThemselvesAndOthers) {
    Node* n = onStage();
    std::vector<std::string> calls;
    int listens = 0;
    n->schedule(
        [&](float) {
            calls.push_back("listen");
            // The timer is removed while its own callback is still running; the third call is
            // therefore the last.
            if (++listens == 3) n->unschedule("listen");
        },
        "listen");
    n->schedule([&](float) { calls.push_back("other"); }, "other");
    n->scheduleOnce([&](float) { n->unschedule("other"); }, 0.0f, "stopper");
    frames(5);
    // Frame 1: listen, other, stopper (stops "other" for the next frames); frames 2-3: listen.
    EXPECT_EQ(calls, (std::vector<std::string>{"listen", "other", "listen", "listen"}));
}

TEST_F(Timers, ATimerScheduledInACallbackStartsNextFrame) {
    Node* n = onStage();
    int later = 0;
    n->scheduleOnce([&](float) { n->schedule([&](float) { ++later; }, "per-frame"); }, 0.0f, "arm");
    frames(1);
    // The timer added during frame 1 is not picked up by the pass that is still running.
    EXPECT_EQ(later, 0);
    frames(2);
    EXPECT_EQ(later, 2);
}

TEST_F(Timers, RescheduleReplacesTheTimerWithTheSameKey) {
    Node* n = onStage();
    int fired = 0;
    n->scheduleOnce([&](float) { ++fired; }, 1.0f, "run");
    frames(30);
    // The old timer would have fired on frame 60; the new one starts from zero and fires on frame
    // 90. Adding 10 tells which callback ran.
    n->scheduleOnce([&](float) { fired += 10; }, 1.0f, "run");
    frames(59);
    EXPECT_EQ(fired, 0);
    frames(1);
    EXPECT_EQ(fired, 10);
}

TEST_F(Timers, NodesOffStageDoNotFireAndCleanupCancelsForGood) {
    // The RefPtr keeps the node alive while it has no parent.
    RefPtr<Node> n(Node::create());
    stage()->addChild(n.get());
    int fired = 0;
    n->schedule([&](float) { ++fired; }, "tick");
    frames(3);
    EXPECT_EQ(fired, 3);

    n->removeFromParentAndCleanup(false);  // leaves the stage, keeps its timers paused
    frames(3);
    EXPECT_EQ(fired, 3);
    stage()->addChild(n.get());
    frames(2);
    EXPECT_EQ(fired, 5);

    n->removeFromParent();  // with cleanup
    stage()->addChild(n.get());
    frames(3);
    EXPECT_EQ(fired, 5);
}

TEST_F(Timers, UpdatesRunByPriorityBeforeTimers) {
    std::vector<std::string> calls;
    struct Ticker : Node {
        std::vector<std::string>* out;
        std::string label;
        void update(float) override { out->push_back(label); }
    };
    auto make = [&](const char* label, int priority) {
        auto* t = new Ticker();
        t->out = &calls;
        t->label = label;
        t->autorelease();
        stage()->addChild(t);
        t->scheduleUpdateWithPriority(priority);
        return t;
    };
    Ticker* late = make("late", 5);
    make("early", -3);
    // Scheduled before the middle node exists, yet it runs after that node's update.
    late->scheduleOnce([&](float) { calls.push_back("timer"); }, 0.0f, "once");
    make("middle", 0);
    frames(1);
    EXPECT_EQ(calls, (std::vector<std::string>{"early", "middle", "late", "timer"}));
}

TEST_F(Timers, ADestroyedNodeLeavesNoTimerBehind) {
    int fired = 0;
    {
        Node* n = onStage();
        n->schedule([&](float) { ++fired; }, "tick");
        n->removeFromParentAndCleanup(false);
        // Only the autorelease pool holds it now; the frame's drain destroys it.
    }
    frames(3);
    EXPECT_EQ(fired, 0);
    // Counts the whole scheduler, so a paused timer left by the dead node would show.
    EXPECT_EQ(Director::instance().getScheduler().timerCount(), 0u);
}
