// The window target draws like the software target, in a real window on the display the tests run
// under (their own virtual X server).
#include "engine/core/Layer.h"
#include "engine/render/Sprite.h"
#include "engine/render/sdl/WindowTarget.h"
#include "tests/render/RenderFixture.h"

using namespace engine;
using namespace rendertest;

namespace {

class WindowTargetTest : public RenderTest {};

// The 4:3 design does not fill the 16:9 window: the scale is min(1280/1024, 720/768) = 0.9375,
// which leaves a 160-pixel bar on each side. The screenshot must come back as 1024x768 without
// them.
TEST_F(WindowTargetTest, DrawsLetterboxedAndTakesScreenshotsAtDesignSize) {
    auto window = WindowTarget::createWithNewWindow("render test", 1280, 720, false);
    ASSERT_TRUE(window) << (loggedLines().empty() ? "" : loggedLines()[0]);
    Director::instance().setRenderBackend(window.get());
    stage()->addChild(ColorLayer::create({255, 255, 255, 255}));
    Sprite* corner = Sprite::create(writeSolidPng("red.png", 64, 64, kRed));
    corner->setAnchorPoint({0, 0});
    stage()->addChild(corner);
    frame();
    frame();
    // Two nodes are on the stage, so the bounds accept one call for each or both batched into one.
    EXPECT_GE(window->getDrawCalls(), 1u);
    EXPECT_LE(window->getDrawCalls(), 2u);
    EXPECT_EQ(Director::instance().getViewport().window, window->getViewport().window);

    ASSERT_TRUE(window->saveScreenshot(path("window.png")));
    std::optional<Image> image = Image::load(path("window.png"));
    ASSERT_TRUE(image);
    EXPECT_EQ(image->width, 1024);
    EXPECT_EQ(image->height, 768);
    // Image rows run from the top, so row 757 lies 10 above the last row, 767, inside the 64-pixel
    // sprite. White also has red at 255; only the zero green proves the sprite was drawn over the
    // layer.
    const uint8_t* bottomLeft = image->at(10, 757);
    EXPECT_EQ(bottomLeft[0], 255);
    EXPECT_EQ(bottomLeft[1], 0);
    const uint8_t* middle = image->at(512, 384);
    EXPECT_EQ(middle[1], 255);
    Director::instance().reset();
    Director::instance().setRenderBackend(nullptr);  // before the window goes
}

}  // namespace
