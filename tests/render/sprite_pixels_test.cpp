// Pixel tests of sprites on the software target: placement, orientation, transforms, opacity,
// colour and texture rectangles, each a small scene read back pixel by pixel.
#include "engine/core/Layer.h"
#include "engine/render/Sprite.h"
#include "tests/render/RenderFixture.h"

using namespace engine;
using namespace rendertest;

namespace {

// Draws small scenes into the software target and compares the pixels with the colours expected.
// The pictures are written as PNG files while the test runs, so loading, node transforms and
// blending are covered together. A test adds its nodes to stage(), calls frame() and then reads
// the result: at() takes design coordinates with y upwards, while target_->readPixel() takes rows
// counted from the top. Edges are often probed on both sides, so a shift of one pixel shows up.
class SpritePixels : public RenderTest {
  protected:
    Sprite* solid(const std::string& name, int w, int h, Color4B c) {
        Sprite* s = Sprite::create(writeSolidPng(name, w, h, c));
        // EXPECT, not ASSERT: gtest's fatal assertions return without a value, so they do not
        // compile in a function that returns a pointer. A failed load is recorded and null still
        // goes back to the caller.
        EXPECT_TRUE(s);
        return s;
    }
    /// 20 x 20: red top-left, green top-right, blue bottom-left, yellow bottom-right (as stored).
    std::string quadrants() {
        return writePng("quadrants.png", 20, 20, [](int x, int y) {
            if (y < 10) return x < 10 ? kRed : kGreen;
            return x < 10 ? kBlue : kYellow;
        });
    }
};

TEST_F(SpritePixels, AnchorAndPositionCoverExactPixels) {
    Sprite* s = solid("red10.png", 10, 10, kRed);
    s->setPosition(100, 100);
    stage()->addChild(s);
    frame();
    EXPECT_EQ(s->getAnchorPoint(), Vec2(0.5f, 0.5f));
    EXPECT_EQ(s->getContentSize(), Size(10, 10));
    // The centre anchor puts the left edge at 100 - 0.5 * 10 = 95 and the right edge at 105, which
    // is exclusive: pixels 95 to 104 are red.
    for (int x = 90; x < 110; ++x) EXPECT_EQ(at(x, 100), (x >= 95 && x <= 104) ? kRed : kBlack) << "x " << x;
    for (int y = 90; y < 110; ++y) EXPECT_EQ(at(100, y), (y >= 95 && y <= 104) ? kRed : kBlack) << "y " << y;
}

TEST_F(SpritePixels, DesignCoordinatesPointUpAndImagesStandUpright) {
    Sprite* s = Sprite::create(quadrants());
    ASSERT_TRUE(s);
    s->setAnchorPoint({0, 0});
    s->setPosition(0, 0);
    stage()->addChild(s);
    frame();
    // Design (0, 0) is the bottom-left corner of the target: the picture's lower half is there.
    EXPECT_EQ(target_->readPixel(2, 767), kBlue);
    EXPECT_EQ(target_->readPixel(17, 767), kYellow);
    // Twenty rows counted up from 767 end at 748, the picture's top row; 747 is the first row
    // above it.
    EXPECT_EQ(target_->readPixel(2, 748), kRed);
    EXPECT_EQ(target_->readPixel(17, 748), kGreen);
    EXPECT_EQ(target_->readPixel(2, 747), kBlack);
}

TEST_F(SpritePixels, FlipsMirrorThePicture) {
    struct Case {
        bool x, y;
        Color4B topLeft, bottomRight;
    } cases[] = {{false, false, kRed, kYellow},
                 {true, false, kGreen, kBlue},
                 {false, true, kBlue, kGreen},
                 {true, true, kYellow, kRed}};
    std::string file = quadrants();
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "flip x " << c.x << " y " << c.y);
        // Drops the previous case's scene, so that stage() makes a new one.
        Director::instance().reset();
        Sprite* s = Sprite::create(file);
        s->setFlippedX(c.x);
        s->setFlippedY(c.y);
        s->setAnchorPoint({0, 0});
        s->setPosition(100, 100);
        stage()->addChild(s);
        frame();
        // Both points lie 2 pixels inside a corner of the 20 x 20 picture, whose place does not
        // change when it is flipped. The four top-left colours differ, so one flip cannot pass for
        // another.
        EXPECT_EQ(at(102, 117), c.topLeft);
        EXPECT_EQ(at(117, 102), c.bottomRight);
    }
}

TEST_F(SpritePixels, RotationIsClockwise) {
    Sprite* bar = solid("bar.png", 40, 4, kRed);
    bar->setAnchorPoint({0, 0.5f});
    bar->setPosition(200, 200);
    bar->setRotation(90);
    stage()->addChild(bar);
    frame();
    EXPECT_EQ(at(200, 180), kRed);  // pointing down
    EXPECT_EQ(at(200, 220), kBlack);
    EXPECT_EQ(at(220, 200), kBlack);
    // The angle replaces the earlier one. Added to it, -90 would give 0 and the bar would point
    // right, leaving (200, 220) black.
    bar->setRotation(-90);
    frame();
    EXPECT_EQ(at(200, 220), kRed);
    EXPECT_EQ(at(200, 180), kBlack);
}

// Scales multiply down the tree and stretch a child's position along with its size. The middle
// node scales x only, which shows that the two axes are kept apart.
TEST_F(SpritePixels, NestedScaleAppliesToChildren) {
    Node* parent = Node::create();
    parent->setPosition(300, 300);
    parent->setScale(2);
    Node* middle = Node::create();
    middle->setScale(1.5f, 1);
    Sprite* s = solid("red10.png", 10, 10, kRed);
    s->setAnchorPoint({0, 0});
    s->setPosition(10, 5);
    middle->addChild(s);
    parent->addChild(middle);
    stage()->addChild(parent);
    frame();
    // x: 300 + 2 * 1.5 * (10 .. 20) = 330 .. 360; y: 300 + 2 * (5 .. 15) = 310 .. 330
    EXPECT_EQ(at(329, 320), kBlack);
    EXPECT_EQ(at(330, 320), kRed);
    EXPECT_EQ(at(359, 320), kRed);
    EXPECT_EQ(at(360, 320), kBlack);
    EXPECT_EQ(at(345, 309), kBlack);
    EXPECT_EQ(at(345, 310), kRed);
    EXPECT_EQ(at(345, 329), kRed);
    EXPECT_EQ(at(345, 330), kBlack);
}

TEST_F(SpritePixels, OpacityBlendsAndCascades) {
    struct Case {
        const char* name;
        uint8_t parentOpacity;
        bool cascade;
        uint8_t childOpacity;
        // White over black shows the combined opacity as a grey: 128 * 128 / 255 is about 64 when
        // the parent cascades, and the child's own 255 counts alone when it does not.
        int expectedGrey;
    } cases[] = {
        {"own opacity", 255, false, 128, 128},
        {"cascading parent", 128, true, 128, 64},
        {"non-cascading parent", 128, false, 255, 255},
        {"transparent", 255, true, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Director::instance().reset();
        Node* parent = Node::create();
        parent->setOpacity(c.parentOpacity);
        parent->setCascadeOpacityEnabled(c.cascade);
        Sprite* s = solid("white.png", 10, 10, kWhite);
        s->setPosition(50, 50);
        s->setOpacity(c.childOpacity);
        parent->addChild(s);
        stage()->addChild(parent);
        frame();
        Color4B p = at(50, 50);
        EXPECT_NEAR(p.r, c.expectedGrey, 2);
        EXPECT_EQ(p.r, p.g);
        EXPECT_EQ(p.g, p.b);
    }
}

TEST_F(SpritePixels, TintMultipliesAndCascades) {
    Sprite* own = solid("white.png", 10, 10, kWhite);
    own->setPosition(50, 50);
    own->setColor({255, 0, 0});
    Node* tinted = Node::create();
    tinted->setColor({0, 128, 255});
    tinted->setCascadeColorEnabled(true);
    Sprite* child = Sprite::create(path("white.png"));
    child->setPosition(80, 50);
    // Channels multiply as fractions of 255: red 0 * 255 gives 0, green 128 * 255 gives 128 and
    // blue 255 * 128 gives 128. Green thus shows the parent's tint and blue the child's.
    child->setColor({255, 255, 128});
    tinted->addChild(child);
    stage()->addChild(own);
    stage()->addChild(tinted);
    frame();
    EXPECT_EQ(at(50, 50), kRed);
    Color4B p = at(80, 50);
    EXPECT_EQ(p.r, 0);
    EXPECT_NEAR(p.g, 128, 1);
    EXPECT_NEAR(p.b, 128, 1);
}

TEST_F(SpritePixels, TextureRectShowsThatPartOfTheImage) {
    Sprite* s = Sprite::create(quadrants());
    ASSERT_TRUE(s);
    s->setTextureRect(Rect(10, 0, 10, 10));  // the top-right quadrant
    s->setAnchorPoint({0, 0});
    s->setPosition(100, 100);
    stage()->addChild(s);
    frame();
    EXPECT_EQ(s->getContentSize(), Size(10, 10));
    for (int x = 100; x < 110; ++x)
        for (int y = 100; y < 110; ++y) ASSERT_EQ(at(x, y), kGreen) << x << "," << y;
    EXPECT_EQ(at(110, 105), kBlack);
    EXPECT_EQ(at(105, 110), kBlack);

    // A one-pixel column straddling two quadrants: x = 9 is red above blue.
    s->setTextureRect(Rect(9, 0, 1, 20));
    frame();
    // Height 115 is 15 rows up from the sprite's bottom, image row 4, in the red half; height 104
    // is image row 15, in the blue half.
    EXPECT_EQ(at(100, 115), kRed);
    EXPECT_EQ(at(100, 104), kBlue);
    EXPECT_EQ(at(101, 104), kBlack);
}

TEST_F(SpritePixels, SetTextureKeepsTheRectangle) {
    Sprite* s = Sprite::create(quadrants());
    s->setTextureRect(Rect(0, 10, 10, 10));  // bottom-left: blue
    std::string other = writePng("other.png", 20, 20, [](int x, int) { return x < 10 ? kWhite : kRed; });
    s->setTexture(other);
    s->setAnchorPoint({0, 0});
    s->setPosition(0, 0);
    stage()->addChild(s);
    frame();
    EXPECT_EQ(s->getTextureRect(), Rect(0, 10, 10, 10));
    EXPECT_EQ(s->getResourceName(), other);
    EXPECT_EQ(at(5, 5), kWhite);
    // Had the new texture brought back the full 20 x 20 rectangle, this pixel would show its red
    // right half.
    EXPECT_EQ(at(12, 5), kBlack);
}

TEST_F(SpritePixels, ColorLayerFillsAndAlphaBlendsOver) {
    stage()->addChild(ColorLayer::create({0, 0, 255, 255}));
    Sprite* s = solid("red.png", 10, 10, Color4B{255, 0, 0, 128});  // half-transparent pixels
    s->setPosition(500, 500);
    stage()->addChild(s);
    frame();
    EXPECT_EQ(at(0, 0), kBlue);
    EXPECT_EQ(at(1023, 767), kBlue);
    Color4B p = at(500, 500);
    // The stored alpha weighs the mix once: red 255 * 128 / 255 = 128, blue 255 * 127 / 255 = 127.
    // Red multiplied by alpha twice would come out near 64.
    EXPECT_NEAR(p.r, 128, 2);
    EXPECT_EQ(p.g, 0);
    EXPECT_NEAR(p.b, 127, 2);
}

}  // namespace
