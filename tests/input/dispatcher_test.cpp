// The event dispatcher: asking order, claiming and swallowing, changes during a dispatch, nodes
// off stage or destroyed, keys and the accelerometer.
#include <string>
#include <vector>

#include "InputFixture.h"
#include "engine/input/EventDispatcher.h"

namespace inputtest {
namespace {

using engine::Node;
using engine::TouchListener;

// Drives the dispatcher with scripted touches, keys and accelerations, and compares what the
// handlers recorded with the expected order. Handlers append to the shared `calls`, so a test with
// several rounds clears it between them. Tests of scene-graph touch listeners call frame() after
// building their nodes and before the touch, since the asking order follows what was last drawn.
// The handlers from recorder() capture the fixture, so they must not run once it is gone.
class DispatcherTest : public InputTest {
  protected:
    /// A listener that records "<name>:<phase>" and claims when told to.
    TouchListener* recorder(const std::string& name, bool claims, bool swallows = false) {
        auto* listener = TouchListener::create();
        listener->setSwallowTouches(swallows);
        // `name` and `claims` are captured by value: both are parameters of recorder(), and the
        // handler runs long after it has returned.
        listener->onTouchBegan = [this, name, claims](engine::Touch*) {
            calls.push_back(name + ":began");
            return claims;
        };
        listener->onTouchMoved = [this, name](engine::Touch*) { calls.push_back(name + ":moved"); };
        listener->onTouchEnded = [this, name](engine::Touch*) { calls.push_back(name + ":ended"); };
        listener->onTouchCancelled = [this, name](engine::Touch*) { calls.push_back(name + ":cancelled"); };
        return listener;
    }
    /// A node on stage, drawn at `z` among the scene's children.
    Node* stageNode(int z) {
        Node* node = Node::create();
        // The scene holds the node from here on, so the plain pointer handed back is good only
        // while the node stays in the scene.
        scene->addChild(node, z);
        return node;
    }
    std::vector<std::string> calls;
};

// Turns {"a", "b"} into {"a:began", "b:began"}. Tests compare the whole vector with it, so a stray
// moved, ended or cancelled entry fails them as well as a wrong order.
std::vector<std::string> began(std::initializer_list<const char*> names) {
    std::vector<std::string> out;
    for (const char* name : names) out.push_back(std::string(name) + ":began");
    return out;
}

// The book's layout: a guide layer at -20, pages at -10 and -1, menus in the scene graph, and a
// listener after the scene graph. Whether the first listener claims and swallows decides who
// else hears the touch.
TEST_F(DispatcherTest, FixedPrioritiesAroundTheSceneGraphAndSwallowing) {
    struct Case {
        const char* name;
        bool firstClaims, firstSwallows;
        std::vector<std::string> expected;
    };
    // The expected lists put "graph" between "p-1" and "p+5": scene-graph listeners are asked
    // after the negative priorities and before the positive ones. Swallowing counts only together
    // with a claim, as the third case shows.
    const Case cases[] = {
        {"swallowing claim hides the touch", true, true, began({"p-20"})},
        {"claim without swallowing passes it on", true, false,
         began({"p-20", "p-10", "p-1", "graph", "p+5"})},
        {"swallowing listener that declines passes it on", false, true,
         began({"p-20", "p-10", "p-1", "graph", "p+5"})},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Without this the listeners of the previous case would still be registered and add their
        // own entries. The old stage nodes stay in the scene but have no listeners left.
        dispatcher().removeAllEventListeners();
        calls.clear();
        // Registered out of order on purpose: the priority decides, not the arrival.
        dispatcher().addEventListenerWithFixedPriority(recorder("p+5", true), 5);
        dispatcher().addEventListenerWithSceneGraphPriority(recorder("graph", false), stageNode(0));
        dispatcher().addEventListenerWithFixedPriority(recorder("p-1", false), -1);
        dispatcher().addEventListenerWithFixedPriority(recorder("p-10", false), -10);
        dispatcher().addEventListenerWithFixedPriority(recorder("p-20", c.firstClaims, c.firstSwallows), -20);
        frame();
        down(10, 10);
        // Checked before the finger lifts, because the claiming listeners would then add ":ended"
        // entries that the expected lists leave out.
        EXPECT_EQ(calls, c.expected);
        // Ends the touch so that the next case starts with none running.
        up(10, 10);
    }
}

TEST_F(DispatcherTest, SceneGraphListenersAreAskedTopmostDrawnFirst) {
    Node* back = stageNode(-5);
    Node* front = stageNode(10);
    Node* middle = stageNode(0);
    Node* overMiddle = Node::create();  // a child is drawn after its parent
    middle->addChild(overMiddle);
    // Registered in an order that differs from the expected one, so arrival order cannot produce
    // the right answer. Drawing goes back (-5), middle (0), overMiddle, front (10), and asking
    // goes the other way.
    dispatcher().addEventListenerWithSceneGraphPriority(recorder("middle", false), middle);
    dispatcher().addEventListenerWithSceneGraphPriority(recorder("back", false), back);
    dispatcher().addEventListenerWithSceneGraphPriority(recorder("front", false), front);
    dispatcher().addEventListenerWithSceneGraphPriority(recorder("overMiddle", false), overMiddle);
    frame();
    down(1, 1);
    up(1, 1);
    // None of the four claims, so the up() above adds nothing to the list.
    EXPECT_EQ(calls, began({"front", "overMiddle", "middle", "back"}));

    // Reordering takes effect once a frame has drawn the new order.
    scene->reorderChild(back, 20);
    frame();
    calls.clear();
    down(1, 1);
    // With z raised from -5 to 20, "back" is now drawn after "front" at 10 and moves from last to
    // first. The others keep their order.
    EXPECT_EQ(calls, began({"back", "front", "overMiddle", "middle"}));
}

TEST_F(DispatcherTest, OnlyTheClaimingListenerGetsMovesAndTheEnd) {
    dispatcher().addEventListenerWithFixedPriority(recorder("claims", true), -2);
    // Still asked after "claims" has taken the touch, because recorder() makes listeners that do
    // not swallow unless told to.
    dispatcher().addEventListenerWithFixedPriority(recorder("declines", false), -1);
    down(100, 100);
    move(120, 100);
    up(130, 100);
    EXPECT_EQ(calls,
              (std::vector<std::string>{"claims:began", "declines:began", "claims:moved", "claims:ended"}));

    // Moves and ends of a touch that never began reach nobody.
    calls.clear();
    // Id 7 has had no down(), so no listener has claimed it.
    move(5, 5, 7);
    up(5, 5, 7);
    EXPECT_TRUE(calls.empty());
    // Covers both touches: the finished one is forgotten, and the unknown id has not been entered
    // by its move or end.
    EXPECT_EQ(dispatcher().activeTouchCount(), 0u);
}

TEST_F(DispatcherTest, TouchesCarryStartPreviousAndCurrentLocations) {
    // Holds copies, so each entry keeps the touch as it was at its own event and does not depend
    // on the dispatcher's object afterwards.
    std::vector<engine::Touch> seen;
    auto* listener = TouchListener::create();
    listener->onTouchBegan = [&](engine::Touch* t) {
        seen.push_back(*t);
        return true;
    };
    listener->onTouchMoved = [&](engine::Touch* t) { seen.push_back(*t); };
    listener->onTouchEnded = [&](engine::Touch* t) { seen.push_back(*t); };
    dispatcher().addEventListenerWithFixedPriority(listener, -1);
    down(10, 20, 3);
    move(15, 25, 3);
    up(40, 50, 3);
    // An ASSERT, since the checks below index the vector and would read past its end if an event
    // were lost.
    ASSERT_EQ(seen.size(), 3u);
    EXPECT_EQ(seen[0].getId(), 3);
    // A touch that has just begun has no earlier place, so its previous location is where it
    // started. After that, previous trails by one event: (10, 20) at the move, (15, 25) at the
    // end, while the start stays at (10, 20).
    EXPECT_EQ(seen[0].getPreviousLocation(), engine::Vec2(10, 20));
    EXPECT_EQ(seen[1].getPreviousLocation(), engine::Vec2(10, 20));
    EXPECT_EQ(seen[1].getLocation(), engine::Vec2(15, 25));
    EXPECT_EQ(seen[2].getStartLocation(), engine::Vec2(10, 20));
    EXPECT_EQ(seen[2].getPreviousLocation(), engine::Vec2(15, 25));
    EXPECT_EQ(seen[2].getLocation(), engine::Vec2(40, 50));
}

TEST_F(DispatcherTest, RemovalDuringADispatchStopsAtOnceAndAdditionsWaitForTheNextEvent) {
    auto* late = recorder("late", true);
    auto* victim = recorder("victim", true);
    auto* remover = TouchListener::create();
    remover->onTouchBegan = [&](engine::Touch*) {
        calls.push_back("remover:began");
        // The victim stands at -5, behind the remover at -10, so it is removed before its turn in
        // this same dispatch.
        dispatcher().removeEventListener(victim);
        // Priority -1 lies further along the pass that is now running. Its absence from the first
        // list shows that the pass does not pick up additions.
        dispatcher().addEventListenerWithFixedPriority(late, -1);
        return false;
    };
    dispatcher().addEventListenerWithFixedPriority(remover, -10);
    dispatcher().addEventListenerWithFixedPriority(victim, -5);
    down(1, 1);
    EXPECT_EQ(calls, began({"remover"}));
    up(1, 1);  // "late" did not claim the touch that was running when it was added
    EXPECT_EQ(calls, began({"remover"}));

    calls.clear();
    // Left in place, the remover would run again on the next touch and repeat its removal and
    // addition.
    dispatcher().removeEventListener(remover);
    down(2, 2);
    EXPECT_EQ(calls, began({"late"}));
}

TEST_F(DispatcherTest, RemovingEveryListenerFromAHandlerSilencesTheRest) {
    auto* clearer = TouchListener::create();
    clearer->onTouchBegan = [&](engine::Touch*) {
        calls.push_back("clearer:began");
        // This takes out the clearer itself while its own handler is still running.
        dispatcher().removeAllEventListeners();
        // Placed at the priority where "oldPage" stood. It records every phase, so a wrongly
        // delivered move or end would show up in `calls`.
        dispatcher().addEventListenerWithFixedPriority(recorder("newPage", true), -10);
        return true;
    };
    dispatcher().addEventListenerWithFixedPriority(clearer, -20);
    dispatcher().addEventListenerWithFixedPriority(recorder("oldPage", true), -10);
    down(1, 1);
    move(2, 2);
    up(3, 3);
    EXPECT_EQ(calls, began({"clearer"}));
    // The one left is "newPage": the clearing took the two registered before it.
    EXPECT_EQ(dispatcher().listenerCount(), 1u);
}

TEST_F(DispatcherTest, NodesOffStageHearNothingAndDestroyedNodesLoseTheirListeners) {
    // No parent owns this node, so the reference keeps it alive across frame(). The test needs it
    // alive but off stage, not destroyed.
    engine::RefPtr<Node> offStage(Node::create());
    dispatcher().addEventListenerWithSceneGraphPriority(recorder("offStage", true), offStage.get());
    Node* onStage = stageNode(0);
    dispatcher().addEventListenerWithSceneGraphPriority(recorder("onStage", false), onStage);
    frame();
    tap(1, 1);
    EXPECT_EQ(calls, began({"onStage"}));

    // A claimed touch whose node leaves the stage brings nothing more.
    calls.clear();
    // Held for the same reason: after removeFromParent() the node must still exist, so that the
    // missing end comes from leaving the stage and not from destruction.
    engine::RefPtr<Node> leaving(stageNode(1));
    dispatcher().addEventListenerWithSceneGraphPriority(recorder("leaving", true), leaving.get());
    frame();
    down(1, 1);
    leaving->removeFromParent();
    up(1, 1);
    EXPECT_EQ(calls, began({"leaving", "onStage"}));

    // Three listeners are counted here, those of nodes off stage included: being off stage
    // silences a listener but does not unregister it. Dropping the two references leaves one, and
    // destroying `onStage` leaves none.
    size_t before = dispatcher().listenerCount();
    offStage.reset();
    leaving.reset();
    EXPECT_EQ(dispatcher().listenerCount(), before - 2);
    onStage->removeFromParent();  // destroyed with the frame's pool
    frame();
    EXPECT_EQ(dispatcher().listenerCount(), before - 3);
}

TEST_F(DispatcherTest, KeysReachEveryKeyListenerInOrder) {
    std::vector<std::string> heard;
    auto* page = engine::KeyListener::create();
    page->onKeyReleased = [&](int code) { heard.push_back("page:" + std::to_string(code)); };
    auto* box = engine::KeyListener::create();
    box->onKeyReleased = [&](int code) { heard.push_back("box:" + std::to_string(code)); };
    dispatcher().addEventListenerWithSceneGraphPriority(page, stageNode(0));
    // Added after the page but heard first, since -20 comes before the scene graph. Key handlers
    // return nothing, so the box cannot claim the key and the page hears it too.
    dispatcher().addEventListenerWithFixedPriority(box, -20);
    frame();
    dispatcher().dispatchKeyReleased(engine::KeyCode::Back);
    EXPECT_EQ(heard, (std::vector<std::string>{"box:6", "page:6"}));
}

TEST_F(DispatcherTest, AccelerationArrivesOnlyWhileTheAccelerometerIsOn) {
    std::vector<double> xs;
    dispatcher().addEventListenerWithSceneGraphPriority(
        engine::AccelerationListener::create([&](const engine::Acceleration& a) { xs.push_back(a.x); }),
        stageNode(0));
    // Sent while the accelerometer is off, this reading is dropped and not kept for later: only
    // -0.3 arrives, even after switching on.
    dispatcher().dispatchAcceleration({0.1, 0, 0, 0});
    dispatcher().setAccelerometerEnabled(true);
    dispatcher().dispatchAcceleration({-0.3, 0, -1, 0});
    dispatcher().setAccelerometerEnabled(false);
    dispatcher().dispatchAcceleration({0.5, 0, 0, 0});
    EXPECT_EQ(xs, (std::vector<double>{-0.3}));
}

TEST_F(DispatcherTest, RefusesPriorityZeroAndDoubleRegistration) {
    auto* listener = recorder("once", true);
    // Zero is the scene graph's own place among the priorities, so it is refused as a fixed one.
    // The refusal leaves the listener free to be registered properly on the next line.
    dispatcher().addEventListenerWithFixedPriority(listener, 0);
    EXPECT_FALSE(listener->isRegistered());
    dispatcher().addEventListenerWithFixedPriority(listener, -1);
    // The second registration is ignored: the count stays at 1 and the touch is heard once.
    dispatcher().addEventListenerWithFixedPriority(listener, -2);
    EXPECT_EQ(dispatcher().listenerCount(), 1u);
    down(1, 1);
    EXPECT_EQ(calls, began({"once"}));
}

}  // namespace
}  // namespace inputtest

namespace inputtest {
namespace {

// Handlers are called in place, so a handler with its own state keeps it from event to event.
TEST_F(DispatcherTest, HandlersKeepTheirOwnStateBetweenEvents) {
    auto* listener = TouchListener::create();
    // The first touch makes count 1 and is declined, the second makes it 2 and is claimed. If each
    // event ran a fresh copy of the handler, count would be 1 every time and no touch would be
    // claimed.
    listener->onTouchBegan = [count = 0](engine::Touch*) mutable { return ++count == 2; };
    listener->onTouchEnded = [this](engine::Touch*) { calls.push_back("ended"); };
    dispatcher().addEventListenerWithFixedPriority(listener, -1);
    tap(1, 1);
    EXPECT_TRUE(calls.empty());
    tap(1, 1);
    EXPECT_EQ(calls, (std::vector<std::string>{"ended"}));
}

}  // namespace
}  // namespace inputtest
