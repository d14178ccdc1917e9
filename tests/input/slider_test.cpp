// The slider: the value under a drag and at the ends of its range, the thumb and the progress bar,
// enabled and disabled, cascading opacity.
#include "engine/ui/Slider.h"
#include "InputFixture.h"

namespace inputtest {
namespace {

using engine::Slider;

class SliderTest : public InputTest {
  protected:
    void SetUp() override {
        InputTest::SetUp();
        // A 480-point track whose left end lies at x = 100, y from 190 to 210.
        slider = Slider::create(box(480, 20), box(480, 20), box(30, 30));
        ASSERT_TRUE(slider);
        slider->setAnchorPoint({0, 0.5f});
        slider->setPosition(100, 200);
        slider->setMinimumValue(0);
        slider->setMaximumValue(480);
        scene->addChild(slider);
        frame();
    }
    Slider* slider = nullptr;
};

TEST_F(SliderTest, DragSetsTheValueUnderTheFingerHeldToTheRange) {
    struct Case {
        const char* name;
        float downX, moveX;
        float expected;
    };
    const Case cases[] = {
        {"middle", 200, 340, 240},          {"left end", 400, 100, 0},
        {"right end", 200, 580, 480},       {"past the right end", 200, 900, 480},
        {"past the left end", 300, -50, 0}, {"on the thumb's overhang left of the track", 90, 90, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        down(c.downX, 200);
        EXPECT_TRUE(slider->isSelected());
        move(c.moveX, 260);  // the finger may stray off the track while dragging
        up(c.moveX, 260);
        EXPECT_FLOAT_EQ(slider->getValue(), c.expected);
        EXPECT_FALSE(slider->isSelected());
    }
}

TEST_F(SliderTest, ThumbAndProgressFollowTheValue) {
    slider->setValue(120);
    EXPECT_FLOAT_EQ(slider->getThumbSprite()->getPositionX(), 120);
    EXPECT_FLOAT_EQ(slider->getProgressSprite()->getContentSize().width, 120);
    slider->setValue(1000);
    EXPECT_FLOAT_EQ(slider->getValue(), 480);
    EXPECT_FLOAT_EQ(slider->getProgressSprite()->getContentSize().width, 480);
    slider->setValue(-3);
    EXPECT_FLOAT_EQ(slider->getValue(), 0);
    slider->setMaximumValue(100);  // pages with a shorter range
    slider->setValue(50);
    EXPECT_FLOAT_EQ(slider->getThumbSprite()->getPositionX(), 240);
    slider->setMinimumValue(200);  // an empty range is widened, never inverted
    EXPECT_FLOAT_EQ(slider->getMaximumValue(), 201);
    EXPECT_FLOAT_EQ(slider->getValue(), 200);
}

TEST_F(SliderTest, DisabledSliderIgnoresTouchesAndLetsThemThrough) {
    int pageHeard = 0;
    auto* page = engine::TouchListener::create();
    page->onTouchBegan = [&](engine::Touch*) {
        ++pageHeard;
        return false;
    };
    dispatcher().addEventListenerWithFixedPriority(page, 1);
    slider->setEnabled(false);
    down(340, 200);
    move(500, 200);
    up(500, 200);
    EXPECT_FLOAT_EQ(slider->getValue(), 0);
    EXPECT_EQ(pageHeard, 1);

    // Disabled in the middle of a drag: the thumb stays where it was.
    slider->setEnabled(true);
    down(340, 200);
    EXPECT_FLOAT_EQ(slider->getValue(), 240);
    slider->setEnabled(false);
    move(500, 200);
    up(500, 200);
    EXPECT_FLOAT_EQ(slider->getValue(), 240);
    EXPECT_EQ(pageHeard, 1);  // the slider swallowed the touch it claimed
}

TEST_F(SliderTest, BoundingBoxAndCascadingOpacity) {
    EXPECT_EQ(slider->getBoundingBox(), engine::Rect(100, 190, 480, 20));
    slider->setOpacity(0);
    EXPECT_EQ(slider->getThumbSprite()->getDisplayedOpacity(), 0);
    slider->setOpacity(255);
    EXPECT_EQ(slider->getThumbSprite()->getDisplayedOpacity(), 255);
}

TEST_F(SliderTest, MissingPicturesGiveNoSlider) {
    EXPECT_EQ(Slider::create("/no/track.png", "/no/progress.png", "/no/thumb.png"), nullptr);
}

}  // namespace
}  // namespace inputtest
