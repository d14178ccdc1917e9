// Pixel tests of whole scenes on the software target: clipping, show-all letterboxing and
// screenshots, the progress bar, and how many draw calls a frame takes.
#include <fstream>

#include "engine/core/Layer.h"
#include "engine/render/ProgressBar.h"
#include "engine/render/Sprite.h"
#include "engine/render/sdl/WindowTarget.h"
#include "tests/render/RenderFixture.h"

using namespace engine;
using namespace rendertest;

namespace {

// Builds small node trees, draws a frame on a software target and reads back single pixels, mostly
// on both sides of an edge, so that an error of one pixel shows. Three coordinate systems meet
// here: at() takes design coordinates with y upwards, while target_->readPixel and the rows of a
// loaded Image count from the top. A frame first becomes a draw list, which the target then
// rasterizes; some tests draw that list again through saveScreenshot or count its batches. The
// Director is shared, so a test that builds several scenes resets it in between.
class ScenePixels : public RenderTest {};

TEST_F(ScenePixels, ClippingKeepsChildrenInsideNestedRectangles) {
    std::string white = writeSolidPng("white.png", 300, 300, kWhite);
    Node* outer = Node::create();
    outer->setContentSize({100, 100});
    outer->setPosition(200, 200);
    outer->setClippingToBounds(true);
    Sprite* big = Sprite::create(white);
    // Sprites are anchored at their centre, so this one spans -100 to 200 in the outer node and
    // spills over all four of its sides.
    big->setPosition(50, 50);
    outer->addChild(big);
    Node* inner = Node::create();
    inner->setContentSize({100, 100});
    inner->setPosition(50, 50);  // reaches past the outer clip: only 250..300 remains
    inner->setClippingToBounds(true);
    Sprite* red = Sprite::create(white);
    red->setColor({255, 0, 0});
    // Left at the inner node's origin it spans -150 to 150, enough to fill that node's 0 to 100.
    inner->addChild(red);
    outer->addChild(inner);
    stage()->addChild(outer);
    frame();
    // The outer clip covers 200 up to but not including 300 on both axes: 199 is outside, 200 and
    // 299 inside, 300 outside.
    EXPECT_EQ(at(199, 250), kBlack);
    EXPECT_EQ(at(200, 250), kWhite);
    EXPECT_EQ(at(249, 260), kWhite);
    EXPECT_EQ(at(250, 260), kRed);
    EXPECT_EQ(at(299, 299), kRed);
    EXPECT_EQ(at(300, 260), kBlack);
    EXPECT_EQ(at(260, 300), kBlack);
    EXPECT_EQ(at(250, 199), kBlack);
    EXPECT_EQ(at(250, 200), kWhite);
}

TEST_F(ScenePixels, ClipFollowsTheNodesTransform) {
    Node* parent = Node::create();
    parent->setScale(2);
    parent->setPosition(100, 100);
    Node* clip = Node::create();
    clip->setContentSize({20, 10});
    clip->setClippingToBounds(true);
    Sprite* s = Sprite::create(writeSolidPng("white.png", 100, 100, kWhite));
    clip->addChild(s);
    parent->addChild(clip);
    stage()->addChild(parent);
    frame();
    // The 20 x 10 clip doubles to 40 x 20 at (100, 100), so its last pixel is (139, 119). An
    // unscaled clip would end at (119, 109).
    EXPECT_EQ(at(100, 100), kWhite);
    EXPECT_EQ(at(139, 119), kWhite);
    EXPECT_EQ(at(140, 110), kBlack);
    EXPECT_EQ(at(120, 120), kBlack);
}

TEST_F(ScenePixels, ShowAllLetterboxesAndScreenshotsAtDesignSize) {
    useTarget(1280, 720);
    stage()->addChild(ColorLayer::create({255, 255, 255, 255}));
    Sprite* corner = Sprite::create(writeSolidPng("red.png", 64, 64, kRed));
    corner->setAnchorPoint({0, 0});
    stage()->addChild(corner);
    frame();
    // 1024 x 768 scaled by 720 / 768 = 0.9375 is 960 x 720, centred: 160 pixels of border each side.
    const Viewport& v = target_->getViewport();
    EXPECT_FLOAT_EQ(v.scale, 0.9375f);
    EXPECT_FLOAT_EQ(v.offsetX, 160);
    EXPECT_EQ(target_->readPixel(159, 360), kBlack);
    EXPECT_EQ(target_->readPixel(160, 360), kWhite);
    EXPECT_EQ(target_->readPixel(1119, 360), kWhite);
    EXPECT_EQ(target_->readPixel(1120, 360), kBlack);
    EXPECT_EQ(target_->readPixel(161, 718), kRed);  // design (0, 0) is the area's bottom-left
    // The 64 design units of the square are 64 * 0.9375 = 60 target pixels, columns 160 to 219 and
    // rows 660 to 719, so (221, 658) lies just past its corner.
    EXPECT_EQ(target_->readPixel(161 + 60, 718 - 60), kWhite);
    // The inverse mapping for input.
    Vec2 d = v.windowToDesign({160, 720});
    EXPECT_NEAR(d.x, 0, 1e-3);
    EXPECT_NEAR(d.y, 0, 1e-3);
    // The window's centre must give the design's centre: (640 - 160) / 0.9375 = 512 and (720 -
    // 360) / 0.9375 = 384.
    d = v.windowToDesign({640, 360});
    EXPECT_NEAR(d.x, 512, 1e-3);
    EXPECT_NEAR(d.y, 384, 1e-3);

    std::string shot = path("shot.png");
    ASSERT_TRUE(target_->saveScreenshot(shot));
    std::optional<Image> image = Image::load(shot);
    ASSERT_TRUE(image);
    // A screenshot has the design size and no borders, whatever the size of the target.
    EXPECT_EQ(image->width, 1024);
    EXPECT_EQ(image->height, 768);
    auto px = [&](int x, int y) {
        const uint8_t* p = image->at(x, y);
        return Color4B{p[0], p[1], p[2], p[3]};
    };
    EXPECT_EQ(px(0, 0), kWhite);
    // Rows count from the top here, so the square fills columns 0 to 63 and rows 704 to 767.
    EXPECT_EQ(px(2, 765), kRed);
    EXPECT_EQ(px(61, 706), kRed);
    EXPECT_EQ(px(70, 700), kWhite);
    EXPECT_EQ(px(1023, 767), kWhite);
}

TEST_F(ScenePixels, HeadlessRunsRasterizeOnlyWhenAsked) {
    auto& director = Director::instance();
    // From here a frame still builds its draw list, but the target does not rasterize it.
    director.setPresentEveryFrame(false);
    stage()->addChild(ColorLayer::create({0, 255, 0, 255}));
    frame();
    EXPECT_EQ(at(10, 10), kBlack);  // nothing drawn yet
    ASSERT_TRUE(target_->saveScreenshot(director.getDrawList(), path("late.png")));
    director.setPresentEveryFrame(true);
    std::optional<Image> image = Image::load(path("late.png"));
    ASSERT_TRUE(image);
    EXPECT_EQ(image->at(10, 10)[1], 255);
    // The screenshot drew into the target itself, which the frame before had left black.
    EXPECT_EQ(at(10, 10), kGreen);
}

TEST_F(ScenePixels, AFrameDrawnAgainSkipsTexturesThatAreGone) {
    Image red(10, 10);
    // Sets red and alpha only and relies on a new Image starting out with zero bytes.
    for (size_t i = 0; i < red.pixels.size(); i += 4) red.pixels[i] = 255, red.pixels[i + 3] = 255;
    Sprite* gone = Sprite::createWithTexture(Texture::createWithImage(std::move(red)));  // no cache holds it
    gone->setPosition(50, 50);
    Sprite* kept = Sprite::create(writeSolidPng("green.png", 10, 10, kGreen));
    kept->setPosition(80, 50);
    stage()->addChild(gone);
    stage()->addChild(kept);
    frame();
    EXPECT_EQ(at(50, 50), kRed);
    gone->removeFromParent();  // frees the sprite and its texture; the draw list still names it
    ASSERT_TRUE(target_->saveScreenshot(Director::instance().getDrawList(), path("again.png")));
    // Black rather than the red of the first drawing, so the target is also cleared before the
    // list is drawn again.
    EXPECT_EQ(at(50, 50), kBlack);
    EXPECT_EQ(at(80, 50), kGreen);
}

TEST_F(ScenePixels, WindowTargetNeedsAWindow) {
    EXPECT_EQ(WindowTarget::create(nullptr, false), nullptr);
    EXPECT_EQ(loggedLines().size(), 1u);
}

TEST_F(ScenePixels, ScreenshotThatCannotBeWrittenFails) {
    // With a frame already drawn, the missing folder is what makes the screenshot fail.
    frame();
    EXPECT_FALSE(target_->saveScreenshot(path("no/such/folder/shot.png")));
    ASSERT_EQ(loggedLines().size(), 1u);
    EXPECT_NE(loggedLines()[0].find("no/such/folder/shot.png"), std::string::npos);
}

TEST_F(ScenePixels, ProgressBarFillsFromTheLeft) {
    // Columns coloured by position so that a squeezed picture would show the wrong colours.
    std::string bar = writePng("bar.png", 100, 10, [](int x, int) {
        return Color4B{static_cast<uint8_t>(100 + x), 200, 0, 255};
    });
    for (float percent : {0.0f, 42.0f, 100.0f}) {
        SCOPED_TRACE(percent);
        // Removes the bar of the previous round. It has to come before the new bar is created,
        // because a reset drains the pool.
        Director::instance().reset();
        ProgressBar* p = ProgressBar::create(bar);
        ASSERT_TRUE(p);
        p->setType(ProgressBar::Type::Bar);
        // The midpoint at the left and a change rate along x alone make the bar grow rightwards at
        // full height.
        p->setMidpoint({0, 0});
        p->setBarChangeRate({1, 0});
        p->setPercentage(percent);
        p->setAnchorPoint({0, 0});
        p->setPosition(161, 444);
        stage()->addChild(p);
        frame();
        EXPECT_EQ(p->getContentSize(), Size(100, 10));
        // The picture is 100 pixels wide, so one percent is one column: 42 fills columns 161 to
        // 202.
        int filled = static_cast<int>(percent);
        for (int x = 155; x < 270; ++x) {
            bool inside = x >= 161 && x < 161 + filled;
            // Column x must show its own picture column. At 42 percent the last filled one, 202,
            // has red 100 + 41 = 141, where a squeezed picture would show a value near 199.
            Color4B expected = inside ? Color4B{static_cast<uint8_t>(100 + x - 161), 200, 0, 255} : kBlack;
            ASSERT_EQ(at(x, 449), expected) << "x " << x;
        }
        EXPECT_EQ(at(170, 443), kBlack);
        const Color4B firstColumn = filled > 0 ? Color4B{100, 200, 0, 255} : kBlack;
        EXPECT_EQ(at(161, 444), firstColumn);
        // The bar is ten rows high, 444 to 453, and 454 is the first row above it.
        EXPECT_EQ(at(161, 453), firstColumn);
        EXPECT_EQ(at(161, 454), kBlack);
    }
}

TEST_F(ScenePixels, ProgressBarClampsItsPercentage) {
    ProgressBar* p = ProgressBar::create(Sprite::create(writeSolidPng("bar.png", 10, 10, kRed)));
    ASSERT_TRUE(p);
    p->setPercentage(140);
    EXPECT_EQ(p->getPercentage(), 100);
    p->setPercentage(-3);
    EXPECT_EQ(p->getPercentage(), 0);
}

TEST_F(ScenePixels, MagnifierStripsFromOneTextureDrawInTwoCalls) {
    // Red repeats after 256 columns, so green carries x / 2 to tell them apart: columns 0 and 256
    // both have red 0, but green 0 and 128.
    std::string picture = writePng("magnifier.png", 480, 421, [](int x, int y) {
        return Color4B{static_cast<uint8_t>(x % 256), static_cast<uint8_t>(x / 2),
                       static_cast<uint8_t>(y % 256), 255};
    });
    Sprite* background = Sprite::create(writeSolidPng("bg.png", 1024, 768, kBlue));
    background->setPosition(512, 384);
    stage()->addChild(background);
    for (int i = 0; i < 480; ++i) {
        Sprite* strip = Sprite::create(picture);
        strip->setAnchorPoint({0, 0.5f});
        strip->setPosition(i + 70, 500);
        strip->setTextureRect(Rect(i, 0, 1, 421));
        // One strip with another opacity must not break the batch, so opacity has to travel with
        // the vertices or quads and not with the draw call. Being almost invisible, strip 0 is
        // left out of the colour checks below.
        strip->setOpacity(i == 0 ? 1 : 255);
        stage()->addChild(strip);
    }
    frame();
    EXPECT_LE(target_->getDrawCalls(), 2u);
    // One batch for the background and one for all 480 strips, which share texture, blend mode and
    // clip.
    EXPECT_EQ(Director::instance().getDrawList().batches().size(), 2u);
    // Each strip shows its own column: design (70 + i, 500) is picture row 210 of column i.
    for (int i : {1, 100, 255, 256, 479}) {
        SCOPED_TRACE(i);
        EXPECT_EQ(at(70 + i, 500),
                  (Color4B{static_cast<uint8_t>(i % 256), static_cast<uint8_t>(i / 2), 210, 255}));
    }
    EXPECT_EQ(at(69, 500), kBlue);
    // The strips cover 70 to 549, so this is the first column past them.
    EXPECT_EQ(at(550, 500), kBlue);
}

TEST_F(ScenePixels, DrawCallsSplitOnTextureBlendAndClipChanges) {
    std::string a = writeSolidPng("a.png", 4, 4, kRed), b = writeSolidPng("b.png", 4, 4, kGreen);
    // The last step returns to a texture and blend mode used before. It still needs a call of its
    // own, because joining the first batch would change the drawing order.
    struct Step {
        std::string file;
        BlendMode blend;
    } steps[] = {{a, BlendMode::Alpha},
                 {a, BlendMode::Alpha},
                 {b, BlendMode::Alpha},
                 {b, BlendMode::Additive},
                 {a, BlendMode::Alpha}};
    int x = 10;
    for (const Step& s : steps) {
        Sprite* sprite = Sprite::create(s.file);
        sprite->setBlendMode(s.blend);
        sprite->setPosition(x += 10, 10);
        stage()->addChild(sprite);
    }
    // The sprite inside has the same texture and blend mode as the last step, so only the clip can
    // split it off.
    Node* clip = Node::create();
    clip->setContentSize({50, 50});
    clip->setClippingToBounds(true);
    clip->addChild(Sprite::create(a));
    stage()->addChild(clip);
    frame();
    EXPECT_EQ(target_->getDrawCalls(), 5u);  // a a | b | b+ | a | clipped a
}

TEST_F(ScenePixels, AdditiveBlendAddsLight) {
    stage()->addChild(ColorLayer::create({100, 0, 0, 255}));
    Sprite* s = Sprite::create(writeSolidPng("glow.png", 10, 10, Color4B{100, 50, 0, 255}));
    s->setBlendMode(BlendMode::Additive);
    s->setPosition(50, 50);
    stage()->addChild(s);
    frame();
    // Red is 100 + 100 = 200 and green 0 + 50 = 50. Both stay below 255, so clamping cannot hide a
    // wrong sum.
    EXPECT_EQ(at(50, 50), (Color4B{200, 50, 0, 255}));
}

}  // namespace
