/*
 * Checks the maths that carries a point from a node's own space to the world and back, then
 * cascading opacity and colour, and child lookup. No frames run here, so autoreleased nodes stay
 * alive through a test without an owner. Local (0, 0) is a node's bottom-left corner, y points up,
 * and the position says where the anchor goes, except for a layer.
 */
#include <gtest/gtest.h>

#include "EngineFixture.h"
#include "engine/core/Layer.h"
#include "engine/core/Node.h"

using namespace engine;
using enginetest::EngineTest;

namespace {
// Rotated points carry float rounding, so they are compared with a tolerance.
void expectNear(Vec2 actual, Vec2 expected) {
    EXPECT_NEAR(actual.x, expected.x, 1e-3) << "x";
    EXPECT_NEAR(actual.y, expected.y, 1e-3) << "y";
}

Node* box(float w, float h) {
    Node* n = Node::create();
    n->setContentSize({w, h});
    return n;
}
}  // namespace

class NodeTransform : public EngineTest {};

TEST_F(NodeTransform, AnchorPlacesTheNodeAroundItsPosition) {
    Node* n = box(10, 10);
    n->setAnchorPoint({0.5f, 0.5f});
    n->setPosition(100, 100);
    Rect bb = n->getBoundingBox();
    // The corner is position minus anchor times size: 100 - 0.5 * 10 = 95.
    EXPECT_FLOAT_EQ(bb.minX(), 95);
    EXPECT_FLOAT_EQ(bb.maxX(), 105);
    EXPECT_FLOAT_EQ(bb.minY(), 95);
    expectNear(n->convertToWorldSpace({0, 0}), {95, 95});
}

TEST_F(NodeTransform, RotationIsClockwiseInAYUpSpace) {
    Node* n = box(10, 0);
    n->setRotation(90);
    // The node's x axis turns clockwise: from pointing right to pointing down.
    expectNear(n->convertToWorldSpace({10, 0}), {0, -10});
    n->setRotation(-90);
    expectNear(n->convertToWorldSpace({10, 0}), {0, 10});
}

TEST_F(NodeTransform, NestedScaleRotationAndAnchorCompose) {
    Node* parent = box(200, 100);
    parent->setAnchorPoint({0.5f, 0.5f});
    parent->setPosition(500, 400);
    parent->setScale(2);
    parent->setRotation(90);
    Node* child = box(20, 10);
    child->setAnchorPoint({1, 0});
    child->setPosition(100, 50);  // the parent's centre
    child->setScaleY(3);
    parent->addChild(child);

    // The child's anchor (its bottom-right corner) sits on the parent's centre, which is at (500, 400).
    expectNear(child->convertToWorldSpace({20, 0}), {500, 400});
    // One unit left along the child's x: scaled by 2, turned clockwise 90 degrees: (0, +2).
    expectNear(child->convertToWorldSpace({19, 0}), {500, 402});
    // One unit up along the child's y: child scale 3, parent scale 2, turned: (+6, 0).
    expectNear(child->convertToWorldSpace({20, 1}), {506, 400});

    // And back again.
    expectNear(child->convertToNodeSpace({506, 400}), {20, 1});
    // The AR form measures from the child's anchor, where the plain form would give (20, 0).
    expectNear(child->convertToNodeSpaceAR({500, 400}), {0, 0});
}

TEST_F(NodeTransform, BoundingBoxOfARotatedNodeIsAxisAligned) {
    Node* n = box(20, 10);
    n->setAnchorPoint({0.5f, 0.5f});
    n->setPosition(50, 50);
    n->setRotation(90);
    Rect bb = n->getBoundingBox();
    // A quarter turn makes 20 x 10 into 10 x 20, and the centre stays put because the anchor is
    // the pivot.
    EXPECT_NEAR(bb.size.width, 10, 1e-3);
    EXPECT_NEAR(bb.size.height, 20, 1e-3);
    EXPECT_NEAR(bb.midX(), 50, 1e-3);
}

TEST_F(NodeTransform, LayerPositionPlacesItsCornerWhateverItsAnchor) {
    Layer* layer = Layer::create();
    layer->setAnchorPoint({0.5f, 0.5f});
    layer->setPosition(20, 20);
    // If the anchor counted here, the corner would be at (20 - 512, 20 - 384) = (-492, -364).
    expectNear(layer->convertToWorldSpace({0, 0}), {20, 20});
    EXPECT_EQ(layer->getContentSize(), Size(1024, 768));
}

TEST_F(NodeTransform, CascadingOpacityAndColourMultiplyDown) {
    Node* parent = Node::create();
    Node* child = Node::create();
    parent->addChild(child);
    parent->setOpacity(128);
    child->setOpacity(128);
    EXPECT_EQ(child->getDisplayedOpacity(), 128) << "no cascade by default";
    parent->setCascadeOpacityEnabled(true);
    // 128 * 128 / 255 = 64.25, kept as 64. Turning the cascade on after the values are set has to
    // refresh the child.
    EXPECT_EQ(child->getDisplayedOpacity(), 64);

    parent->setColor({255, 0, 128});
    child->setColor({128, 255, 255});
    parent->setCascadeColorEnabled(true);
    // Channels multiply one by one: 255 * 128 / 255 = 128, 0 * 255 / 255 = 0, 128 * 255 / 255 =
    // 128.
    EXPECT_EQ(child->getDisplayedColor(), (Color3B{128, 0, 128}));
}

TEST_F(NodeTransform, ChildLookupByTagNameAndDescendants) {
    Node* root = Node::create();
    Node* a = Node::create();
    Node* b = Node::create();
    root->addChild(a, 0, 7);
    a->addChild(b, 0, "deep");
    b->setTag(363);
    EXPECT_EQ(root->getChildByTag(7), a);
    // The plain lookup sees direct children only; b is a grandchild.
    EXPECT_EQ(root->getChildByName("deep"), nullptr);
    EXPECT_EQ(root->findDescendantByName("deep"), b);
    EXPECT_EQ(root->findDescendantByTag(363), b);
    EXPECT_EQ(b->getParent(), a);
    a->removeChild(b);
    EXPECT_EQ(root->findDescendantByTag(363), nullptr);
}
