// The paged panel under touches: drag steps, snaps, clamps, the slide sound window, the vertical
// snap, page dots and the enable flag.
#include "frame/Qel_CustomScrollView.h"

#include "FrameFixture.h"
#include "engine/actions/ColorActions.h"
#include "engine/input/TouchListener.h"

namespace {

using Direction = Qel_CustomScrollView::Direction;

class ScrollViewTest : public frametest::FrameTest {
  protected:
    void SetUp() override {
        FrameTest::SetUp();
        writeCommonPictures();
    }

    /// A panel at the stage's origin with `pages` pages of the window's size (or `pageHeight`).
    Qel_CustomScrollView* panel(int pages, Direction direction, SCROLLVIEW_TYPE type, float width = 700,
                                float height = 300, float pageHeight = 0) {
        engine::Scene* scene = stage();  // first: starting the stage runs a frame
        auto* view = Qel_CustomScrollView::create();
        view->initScrollView({width, height}, direction, type);
        engine::Size page(width, pageHeight > 0 ? pageHeight : height);
        view->initContainer(page, pages);
        for (int i = 0; i < pages; ++i) {
            auto* node = engine::Node::create();
            node->setContentSize(page);
            view->addNode(node);
        }
        scene->addChild(view);
        return view;
    }
    static float offsetX(Qel_CustomScrollView* v) { return v->getScrollView()->getContentOffset().x; }
    static float offsetY(Qel_CustomScrollView* v) { return v->getScrollView()->getContentOffset().y; }

    /// Down at (x, y), `moves` sideways moves of `step` pixels each, up where the finger is.
    static void dragSideways(float x, float y, float step, int moves) {
        down(x, y);
        for (int i = 1; i <= moves; ++i) move(x + step * static_cast<float>(i), y);
        up(x + step * static_cast<float>(moves), y);
    }
    static void dragVertically(float x, float y, float step, int moves) {
        down(x, y);
        for (int i = 1; i <= moves; ++i) move(x, y + step * static_cast<float>(i));
        up(x, y + step * static_cast<float>(moves));
    }
    int slideSounds() const { return audioCount("effect-play " + dataDir() + "Sound/textPageSlide.mp3"); }
};

TEST_F(ScrollViewTest, ShortDragSnapsBackAndLongDragTurnsThePage) {
    auto* view = panel(3, Direction::Horizontal, SCROLLVIEW_TYPE_VB);
    dragSideways(600, 150, -25, 8);  // 200 pixels of travel, content moved 240
    EXPECT_EQ(offsetX(view), -240);
    frames(30);
    EXPECT_EQ(view->curPage, 0);
    EXPECT_EQ(offsetX(view), 0);
    EXPECT_TRUE(view->isCurPageChanged);  // raised after every sideways snap

    view->isCurPageChanged = false;
    dragSideways(600, 150, -25, 9);  // 225 pixels
    frames(1);
    EXPECT_EQ(view->curPage, 1);
    EXPECT_FLOAT_EQ(view->adjustDuration, (700 - 270) / 1400.0f);
    frames(30);
    EXPECT_EQ(offsetX(view), -700);
    EXPECT_TRUE(view->isCurPageChanged);
}

TEST_F(ScrollViewTest, SmallMovesAddUpUntilOneReachesTwentyPixels) {
    auto* view = panel(3, Direction::Horizontal, SCROLLVIEW_TYPE_VB);
    down(600, 150);
    for (float x : {590.f, 585.f, 582.f}) {  // each under 20 from the touch's start: nothing moves
        move(x, 150);
        EXPECT_EQ(offsetX(view), 0);
    }
    EXPECT_EQ(view->prevTouchPos, engine::Vec2(600, 150));
    move(579, 150);  // 21 from the kept position
    EXPECT_EQ(offsetX(view), -30);
    EXPECT_EQ(view->prevTouchPos, engine::Vec2(579, 150));
    up(579, 150);
}

TEST_F(ScrollViewTest, DragsAreClampedAtBothEnds) {
    auto* view = panel(3, Direction::Horizontal, SCROLLVIEW_TYPE_VB);
    dragSideways(100, 150, 25, 20);  // right from the first page
    EXPECT_EQ(offsetX(view), 0);
    frames(30);
    EXPECT_EQ(view->curPage, 0);

    view->goToCurrNode(2);
    down(600, 150);
    for (int i = 1; i <= 20; ++i) {
        move(600 - 25.0f * i, 150);
        EXPECT_GE(offsetX(view), -1400);
    }
    up(100, 150);
    frames(40);
    EXPECT_EQ(view->curPage, 2);
    EXPECT_EQ(offsetX(view), -1400);
}

TEST_F(ScrollViewTest, SlideSoundOnlyBetweenOffsetZeroAndMinus1900) {
    struct Case {
        int page;       // start page of three 950-wide pages
        float step;     // sideways step per move
        bool expected;  // slide sound played
    } cases[] = {
        {0, 25, false},   // released at offset 0: page 0, silent
        {1, -25, true},   // released between pages 1 and 2
        {2, -25, false},  // released at -1900 (the last page, clamped)
    };
    for (const Case& c : cases) {
        engine::Director::instance().reset();
        auto* view = panel(3, Direction::Horizontal, SCROLLVIEW_TYPE_VB, 950);
        view->goToCurrNode(c.page);
        int before = slideSounds();
        dragSideways(500, 150, c.step, 4);
        EXPECT_EQ(slideSounds() - before, c.expected ? 1 : 0) << "page " << c.page;
        if (c.page == 0) {
            EXPECT_EQ(view->curPage, 0);
        }
    }
}

TEST_F(ScrollViewTest, NoSlideSoundWithEffectsOff) {
    setSettings(LNG_EN, true, false);
    auto* view = panel(3, Direction::Horizontal, SCROLLVIEW_TYPE_VB);
    dragSideways(600, 150, -25, 9);
    frames(30);
    EXPECT_EQ(view->curPage, 1);
    EXPECT_EQ(slideSounds(), 0);
}

TEST_F(ScrollViewTest, VerticalSnapAfterAThirdOfTheOverflow) {
    // A 140-high window on 200-high text: the overflow is 60, a third of it 20.
    struct Case {
        int upMoves;     // 5 pixels each
        float lastStep;  // the finger's last step
        float expectedY;
    } cases[] = {
        {4, 10, 20},  // at a third exactly: stays put
        {5, 10, 60},  // past it, finger going up: the bottom of the text
    };
    for (const Case& c : cases) {
        engine::Director::instance().reset();
        auto* view = panel(2, Direction::Both, SCROLLVIEW_TYPE_HB, 950, 140, 200);
        int before = slideSounds();
        dragVertically(400, 50, c.lastStep, c.upMoves);
        EXPECT_FALSE(view->isMovedV);
        frames(15);
        EXPECT_EQ(offsetY(view), c.expectedY) << c.upMoves;
        EXPECT_FALSE(view->isCurPageChanged);
        EXPECT_EQ(slideSounds() - before, 1);
    }
    // Pushed up past a third, then the last step goes down: back to the top.
    engine::Director::instance().reset();
    auto* view = panel(2, Direction::Both, SCROLLVIEW_TYPE_HB, 950, 140, 200);
    down(400, 50);
    for (int i = 1; i <= 8; ++i) move(400, 50.0f + 10 * i);
    up(400, 120);  // the last step, from the last move to the release, goes down
    frames(15);
    EXPECT_EQ(offsetY(view), 0);
}

TEST_F(ScrollViewTest, VerticalSnapWaitsForTheNextTouchAfterASidewaysSnap) {
    auto* view = panel(2, Direction::Both, SCROLLVIEW_TYPE_HB, 700, 140, 200);
    down(400, 30);
    for (int i = 1; i <= 6; ++i) move(400, 30.0f + 10 * i);  // up: 30 pixels of text
    move(370, 90);                                           // then sideways
    up(370, 90);
    EXPECT_FALSE(view->isMovedH);
    EXPECT_TRUE(view->isMovedV);  // the sideways snap took the release
    frames(30);
    EXPECT_EQ(view->getScrollView()->getContentOffset(), engine::Vec2(0, 0));
    int before = slideSounds();
    tap(400, 60);  // no movement at all
    EXPECT_FALSE(view->isMovedV);
    EXPECT_EQ(slideSounds() - before, 1);
}

TEST_F(ScrollViewTest, PageNoTallerThanItsWindowDoesNotMoveVertically) {
    auto* view = panel(1, Direction::Both, SCROLLVIEW_TYPE_HB, 950, 140, 120);
    dragVertically(400, 50, 10, 6);
    EXPECT_EQ(offsetY(view), 0);
    EXPECT_FALSE(view->isMovedV);
}

TEST_F(ScrollViewTest, DotsForOneAndTwoPages) {
    auto* single = panel(1, Direction::Horizontal, SCROLLVIEW_TYPE_VB);
    EXPECT_TRUE(single->getPointSprites().empty());

    engine::Director::instance().reset();
    auto* view = panel(2, Direction::Horizontal, SCROLLVIEW_TYPE_VB);
    const auto& dots = view->getPointSprites();
    ASSERT_EQ(dots.size(), 2u);
    EXPECT_EQ(dots[0]->getPosition(), engine::Vec2(350 - 16, -14));  // one dot width left of centre
    EXPECT_EQ(dots[1]->getPosition(), engine::Vec2(350, -14));
    EXPECT_EQ(dots[0]->getParent(), view);
    EXPECT_EQ(dots[0]->getLocalZOrder(), 8);
    EXPECT_EQ(dots[0]->getTexture(), view->pointSelectTexture.get());
    EXPECT_EQ(dots[1]->getTexture(), view->pointNormalTexture.get());

    auto* text = panel(2, Direction::Both, SCROLLVIEW_TYPE_HB);
    EXPECT_TRUE(text->getPointSprites().empty());
}

TEST_F(ScrollViewTest, GoToCurrNodeMovesTheLitDotWithoutRaisingTheFlag) {
    auto* view = panel(2, Direction::Horizontal, SCROLLVIEW_TYPE_VB);
    view->goToCurrNode(1);
    EXPECT_EQ(offsetX(view), -700);
    EXPECT_EQ(view->curPage, 1);
    EXPECT_EQ(view->getPointSprites()[0]->getTexture(), view->pointNormalTexture.get());
    EXPECT_EQ(view->getPointSprites()[1]->getTexture(), view->pointSelectTexture.get());
    EXPECT_FALSE(view->isCurPageChanged);

    auto* text = panel(2, Direction::Both, SCROLLVIEW_TYPE_HB, 700, 140, 200);
    text->getScrollView()->setContentOffset({-700, 40});
    text->goToCurrNode(1);
    EXPECT_EQ(text->getScrollView()->getContentOffset(), engine::Vec2(-700, 0));  // back to the top
}

TEST_F(ScrollViewTest, DisabledViewClaimsNothingAndIgnoresAClaimedTouch) {
    auto* view = panel(3, Direction::Horizontal, SCROLLVIEW_TYPE_VB);
    view->isTouchEnable = false;
    down(600, 150);
    EXPECT_FALSE(view->getTouchListener()->hasClaimed(1));
    EXPECT_EQ(view->prevTouchPos, engine::Vec2(600, 150));  // stored all the same
    up(600, 150);

    view->isTouchEnable = true;
    down(600, 150);
    EXPECT_TRUE(view->getTouchListener()->hasClaimed(1));
    move(570, 150);
    EXPECT_TRUE(view->isMovedH);
    view->isTouchEnable = false;
    move(500, 150);
    up(300, 150);
    frames(30);
    EXPECT_EQ(offsetX(view), -30);
    EXPECT_TRUE(view->isMovedH);
    EXPECT_FALSE(view->isCurPageChanged);

    down(800, 150);  // outside the window
    view->isTouchEnable = true;
    EXPECT_FALSE(view->getTouchListener()->hasClaimed(1));
    up(800, 150);
}

TEST_F(ScrollViewTest, FadeInGivesEveryNodeItsOwnCopy) {
    auto* view = panel(2, Direction::Horizontal, SCROLLVIEW_TYPE_VB);
    auto* action = engine::FadeTo::create(1.0, 255);
    Qel_CustomScrollView::runFadeInAction(view->getChildren(), action);
    auto* dot = view->getPointSprites()[0];
    EXPECT_EQ(dot->getOpacity(), 0);
    EXPECT_TRUE(dot->isCascadeOpacityEnabled());
    EXPECT_EQ(view->getScrollView()->getOpacity(), 0);
    EXPECT_EQ(view->getContainer()->getOpacity(), 0);
    frames(61);
    EXPECT_EQ(dot->getOpacity(), 255);
    EXPECT_EQ(view->getContainer()->getChildren()[1]->getOpacity(), 255);
}

}  // namespace
