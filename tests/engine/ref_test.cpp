/*
 * Checks who keeps reference-counted objects alive: the autorelease pool until the frame ends,
 * then parents, lists and RefPtr. Tests note Ref::liveObjects() first and compare with that
 * baseline instead of zero, so objects that already exist do not matter. Running a frame drains
 * the pool.
 */
#include <gtest/gtest.h>

#include "EngineFixture.h"
#include "engine/core/Node.h"
#include "engine/core/RefPtr.h"
#include "engine/core/RefVector.h"

using namespace engine;
using enginetest::EngineTest;

namespace {
class FailingNode : public Node {
  public:
    bool init() override { return false; }
};
}  // namespace

class Ownership : public EngineTest {};

TEST_F(Ownership, AutoreleasedObjectsLiveUntilTheFrameEnds) {
    long before = Ref::liveObjects();
    Node* n = Node::create();
    EXPECT_EQ(n->referenceCount(), 1u);
    EXPECT_TRUE(AutoreleasePool::instance().contains(n));
    frames(1);
    EXPECT_EQ(Ref::liveObjects(), before);
}

TEST_F(Ownership, RetainedObjectsSurviveTheDrain) {
    long before = Ref::liveObjects();
    RefPtr<Node> kept(Node::create());
    frames(1);
    // Pool and RefPtr made two references; the drain took one, so reset() destroys the node at
    // once.
    EXPECT_EQ(kept->referenceCount(), 1u);
    kept.reset();
    EXPECT_EQ(Ref::liveObjects(), before);
}

TEST_F(Ownership, FailedInitialisationReturnsNullAndLeaksNothing) {
    long before = Ref::liveObjects();
    // No frame runs here, so the failed object has to be freed by the call itself.
    EXPECT_EQ(createAutoreleased<FailingNode>(), nullptr);
    EXPECT_EQ(Ref::liveObjects(), before);
    EXPECT_EQ(AutoreleasePool::instance().size(), 0u);
}

TEST_F(Ownership, ParentsOwnChildrenAndListsRetainElements) {
    long before = Ref::liveObjects();
    {
        RefPtr<Node> parent(Node::create());
        RefVector<Node> strips;
        for (int i = 0; i < 480; ++i) {
            Node* strip = Node::create();
            parent->addChild(strip);
            strips.pushBack(strip);
        }
        frames(1);
        // Parent and list hold one reference each; the pool's third went with the drain.
        EXPECT_EQ(strips[0]->referenceCount(), 2u);
        parent->removeAllChildren();
        EXPECT_EQ(strips[0]->referenceCount(), 1u) << "the list still holds each strip";
        EXPECT_EQ(strips[0]->getParent(), nullptr);
        RefVector<Node> copy = strips;
        EXPECT_EQ(strips[0]->referenceCount(), 2u);
    }
    EXPECT_EQ(Ref::liveObjects(), before);
}

TEST_F(Ownership, ASceneTreeIsFreedWhenReplaced) {
    long before = Ref::liveObjects();
    Scene* first = Scene::create();
    for (int i = 0; i < 10; ++i) {
        Node* n = Node::create();
        first->addChild(n);
        n->schedule([](float) {}, "tick");
    }
    Director::instance().runWithScene(first);
    frames(2);
    Director::instance().replaceScene(Scene::create());
    frames(1);
    // The replacement scene was also made after the baseline, so it must go before the counts are
    // compared.
    Director::instance().reset();
    EXPECT_EQ(Ref::liveObjects(), before);
}
