// The scroll view: offsets set at once and animated, the delegate, clipping to the window, drags
// with and without bouncing, its own touch handling switched off.
#include <memory>
#include <vector>

#include "InputFixture.h"
#include "engine/render/sdl/SoftwareTarget.h"
#include "engine/ui/ScrollView.h"

namespace inputtest {
namespace {

using engine::ScrollView;
using engine::Vec2;

// Counts the callbacks instead of reacting to them, so a test can check how often the view reports
// a scroll or a zoom as well as where it ends up.
struct CountingDelegate : engine::ScrollViewDelegate {
    void scrollViewDidScroll(ScrollView*) override { ++scrolls; }
    void scrollViewDidZoom(ScrollView*) override { ++zooms; }
    int scrolls = 0, zooms = 0;
};

class ScrollViewTest : public InputTest {
  protected:
    void SetUp() override {
        InputTest::SetUp();
        // A 400 x 300 window at (100, 100) onto content three windows wide and twice as high.
        view = ScrollView::create({400, 300});
        // With a 400 x 300 window this size fixes the range the tests rely on: x from 400 - 1200 =
        // -800 to 0, y from 300 - 600 = -300 to 0. Offsets are negative because the container
        // moves left and down to show what lies further right and up.
        view->getContainer()->setContentSize({1200, 600});
        view->setPosition(100, 100);
        view->setDelegate(&delegate);
        scene->addChild(view);
        frame();
    }
    ScrollView* view = nullptr;
    CountingDelegate delegate;
};

TEST_F(ScrollViewTest, AnimatedOffsetReachesItsTargetAfterItsDuration) {
    view->setContentOffsetInDuration({-800, -150}, 0.5f);  // 30 frames
    // Half of the 30 frames, so a linear slide stands at half of (-800, -150). The tolerance of
    // 0.5 absorbs rounding in the summed frame times.
    frame(15);
    Vec2 halfway = view->getContentOffset();
    EXPECT_NEAR(halfway.x, -400, 0.5);
    EXPECT_NEAR(halfway.y, -75, 0.5);
    EXPECT_TRUE(view->isAnimatingOffset());
    frame(15);
    EXPECT_EQ(view->getContentOffset(), Vec2(-800, -150));
    // The target offset is reached on frame 30, but the end of the animation is checked only after
    // one more frame.
    frame();
    EXPECT_FALSE(view->isAnimatingOffset());
    int heard = delegate.scrolls;
    EXPECT_GE(heard, 30);  // told every frame of the slide
    frame(5);
    EXPECT_EQ(delegate.scrolls, heard);  // and no more once it has stopped

    // A new animation replaces the one running.
    view->setContentOffsetInDuration({0, 0}, 1.0f);
    frame(10);
    view->setContentOffsetInDuration({-100, 0}, 0.25f);
    // 0.25 s is 15 frames, plus one to spare. The replaced slide would still have 50 of its 60
    // frames to run, so if it went on it would pull the offset away from -100.
    frame(16);
    EXPECT_EQ(view->getContentOffset(), Vec2(-100, 0));
}

TEST_F(ScrollViewTest, OffsetsSetByCodeAreClampedOnlyWithoutBouncing) {
    view->setContentOffset({-2000, 50});
    EXPECT_EQ(view->getContentOffset(), Vec2(-2000, 50));
    // The total since the fixture was built: setting an offset directly notifies once, and nothing
    // in SetUp counted.
    EXPECT_EQ(delegate.scrolls, 1);
    view->setBounceable(false);
    view->setContentOffset({-2000, 50});
    EXPECT_EQ(view->getContentOffset(), Vec2(-800, 0));
    EXPECT_EQ(view->minContainerOffset(), Vec2(-800, -300));
    EXPECT_EQ(view->maxContainerOffset(), Vec2(0, 0));
    // Zoom scales the content but not the window: 400 - 2 * 1200 = -2000 and 300 - 2 * 600 = -900.
    view->setZoomScale(2);
    EXPECT_EQ(delegate.zooms, 1);
    EXPECT_EQ(view->minContainerOffset(), Vec2(-2000, -900));
}

TEST_F(ScrollViewTest, ClipsItsContentToTheWindow) {
    auto target = engine::SoftwareTarget::create(1024, 768);
    ASSERT_TRUE(target);
    director().setRenderBackend(target.get());
    auto* red = box(1200, 600, {255, 0, 0, 255});
    red->setAnchorPoint({0, 0});
    view->getContainer()->addChild(red);
    // Shifted by -50, the red box covers x 50 to 1250 and y 50 to 650 of the scene. Every point
    // probed outside the window below therefore lies on the box, and only clipping can keep it
    // from being red.
    view->setContentOffset({-50, -50});
    frame();
    // The director was given a plain pointer to a target that this test owns, so it is detached
    // before the target goes out of scope.
    director().setRenderBackend(nullptr);
    EXPECT_EQ(target->readDesignPixel(300, 250).r, 255);  // inside the window
    EXPECT_EQ(target->readDesignPixel(102, 102).r, 255);
    for (Vec2 outside : {Vec2(95, 250), Vec2(505, 250), Vec2(300, 95), Vec2(300, 405), Vec2(900, 600)})
        EXPECT_EQ(target->readDesignPixel(outside.x, outside.y).r, 0) << outside.x << "," << outside.y;
}

TEST_F(ScrollViewTest, ADragScrollsWithinTheContentsBounds) {
    struct Case {
        const char* name;
        ScrollView::Direction direction;
        bool bounce;
        Vec2 from, to;
        // These two differ only when bouncing lets the content past its edge during the drag.
        Vec2 whileDragging, afterRelease;
    };
    // Without bouncing the travel is clamped: 490 to -500 is -990, held at -800, and 110 to 450 is
    // +340, held at 0. With bouncing the same +340 shows until the release.
    const Case cases[] = {
        {"both ways", ScrollView::Direction::Both, false, {300, 250}, {200, 200}, {-100, -50}, {-100, -50}},
        {"horizontal ignores y",
         ScrollView::Direction::Horizontal,
         false,
         {300, 250},
         {200, 200},
         {-100, 0},
         {-100, 0}},
        {"vertical ignores x",
         ScrollView::Direction::Vertical,
         false,
         {300, 250},
         {200, 200},
         {0, -50},
         {0, -50}},
        {"held at the right edge",
         ScrollView::Direction::Both,
         false,
         {490, 250},
         {-500, 250},
         {-800, 0},
         {-800, 0}},
        {"held at the left edge", ScrollView::Direction::Both, false, {110, 250}, {450, 250}, {0, 0}, {0, 0}},
        {"bounces back from past the edge",
         ScrollView::Direction::Both,
         true,
         {110, 250},
         {450, 250},
         {340, 0},
         {0, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The cases share one view, so each starts again from the origin, an offset that is in
        // range whichever bounce setting the last case left.
        view->setContentOffset({0, 0});
        view->setDirection(c.direction);
        view->setBounceable(c.bounce);
        down(c.from.x, c.from.y);
        // True from the press on, before the finger has moved at all.
        EXPECT_TRUE(view->isDragging());
        // Ten equal steps, as a finger would send them. The expected offsets equal the whole
        // travel from the press, so the distance spent crossing the drag threshold must not be
        // lost.
        for (int i = 1; i <= 10; ++i)
            move(c.from.x + (c.to.x - c.from.x) * i / 10, c.from.y + (c.to.y - c.from.y) * i / 10);
        EXPECT_EQ(view->getContentOffset(), c.whileDragging);
        up(c.to.x, c.to.y);
        // Time for the bounce to settle; in the other cases it shows that the content doesn't
        // drift on after the release.
        frame(20);
        EXPECT_EQ(view->getContentOffset(), c.afterRelease);
    }
}

TEST_F(ScrollViewTest, SmallMovesOutsideTheWindowOrWithTouchOffDoNotScroll) {
    view->setBounceable(false);
    down(300, 250);
    move(303, 250);  // below the drag threshold: a tap, not a drag
    up(303, 250);
    EXPECT_EQ(view->getContentOffset(), Vec2(0, 0));

    down(50, 50);  // outside the window
    move(10, 10);
    // Checked while the finger is still down, since a release would end a drag anyway.
    EXPECT_FALSE(view->isDragging());
    up(10, 10);

    view->setTouchEnabled(false);
    EXPECT_FALSE(view->isTouchEnabled());
    down(300, 250);
    move(200, 250);
    up(200, 250);
    EXPECT_EQ(view->getContentOffset(), Vec2(0, 0));
    view->setTouchEnabled(true);
    // The same drag that was ignored above now scrolls by 200 - 300 = -100, which shows that the
    // switch, and not the gesture, made the difference.
    down(300, 250);
    move(200, 250);
    up(200, 250);
    EXPECT_EQ(view->getContentOffset(), Vec2(-100, 0));
}

}  // namespace
}  // namespace inputtest
