// Page 8 on the generated pictures and timeline: the Sun peeled band by band along the slider (a
// band sets only what it lists, so skipped bands keep their layers), labels explained only once
// well visible, a second label replacing the bubble at once, a tap on the bubble shrinking it while
// the talk runs out, and the first picture opened large over a shadow layer (a tap; not a swipe)
// or held to dim it and lock both panels.
#include "pages/P8.h"

#include <optional>

#include "engine/core/Director.h"
#include "engine/platform/SettingsStore.h"
#include "engine/ui/Menu.h"
#include "engine/ui/MenuItemSprite.h"
#include "engine/ui/Slider.h"
#include "tests/pages/AssetPageFixture.h"

namespace {

// Drives a freshly built page 8 with simulated touches, slider values and counted frames, then
// reads the page's own members to check the outcome. The tests open the page through runP8 and
// continue only if it exists. Touch positions are worked out from the live sprites' boxes, so a
// helper must run after the page has reached the state being tested. Page state carries over from
// step to step within a test, which makes the order of slides and taps part of what is checked.
// Sounds are checked by play counts and animations by stepping past their length.
class P8Test : public pagetest::AssetPageTest {
  protected:
    // Returns null when the page could not be built, so callers assert on the result before using
    // it. The 90 frames come to 1.5 s at 60 frames a second.
    P8* runP8(int language = LNG_EN, bool effects = true) {
        P8* page = rerunPage<P8>(8, language, effects);
        if (page) frames(90);  // faded in
        return page;
    }
    // Labels are numbered from 1 here and stored from 0, so label 5 is labels[4]. An n of 0 would
    // wrap round to a huge index, and nothing checks for it.
    static engine::Sprite* label(P8* page, int n) { return page->labels[static_cast<size_t>(n - 1)]; }
    // The frame after setValue gives the page a turn to apply the value. Without it the opacities
    // read next would still be those of the previous value.
    static void slide(P8* page, float value) {
        page->controlSlider->setValue(value);
        frames(1);
    }
    /// A point of label n's box that no other label, the slider or the picture panel covers.
    static std::optional<engine::Vec2> labelOnlyPoint(P8* page, int n) {
        // Searches the box on a 3-pixel grid that starts 2 pixels inside its corner. Whole
        // bounding boxes are compared, not visible pixels, and hidden labels count as covering
        // too. The explanation bubble is not considered, so a point may lie under it.
        engine::Rect box = label(page, n)->getBoundingBox();
        for (float y = box.minY() + 2; y < box.maxY(); y += 3)
            for (float x = box.minX() + 2; x < box.maxX(); x += 3) {
                engine::Vec2 p(x, y);
                bool clear = !page->controlSlider->getBoundingBox().containsPoint(p) &&
                             !page->vbView->getBoundingBox().containsPoint(p);
                // The loop ends at the first label that covers the point, and label n itself is
                // skipped because it contains the point by construction.
                for (int other = 1; other <= P8::kLabelCount && clear; ++other)
                    clear = other == n || !label(page, other)->getBoundingBox().containsPoint(p);
                if (clear) return p;
            }
        return std::nullopt;
    }
    // The assertion ends just this helper, not the calling test: when no free point exists the
    // failure is recorded, no tap is sent and the test goes on.
    static void tapLabel(P8* page, int n) {
        std::optional<engine::Vec2> p = labelOnlyPoint(page, n);
        ASSERT_TRUE(p) << "label " << n;
        tap(p->x, p->y);
    }
    // The picture's position is relative to its parent, so its centre is converted to world space
    // to get a point that can be tapped. Take it again after the panel has turned.
    static engine::Vec2 pictureOnScreen(P8* page) {
        const engine::Size& size = page->largePopup.vbItem->getContentSize();
        return page->largePopup.vbItem->convertToWorldSpace({size.width / 2, size.height / 2});
    }
    // The shadow is found by its name among the page's direct children, so renaming it or
    // attaching it elsewhere would break these checks.
    static bool hasShadow(P8* page) { return page->getChildByName("ShadowLayer") != nullptr; }
    int talkSounds() const { return effectPlays(P8::kTalkSound); }
    int popupSounds() const { return effectPlays(P8::kPopupSound); }
};

TEST_F(P8Test, SliderPeelsTheSunBandByBand) {
    P8* page = runP8();
    ASSERT_TRUE(page && page->controlSlider && page->corona && page->convectiveZone && page->radiativeZone &&
                page->core && page->labels.size() == 5u);
    // The rows run in order on one page, and each starts from the layers the row before left
    // behind. The expected fades lose 8.5 per step with fractions cut: at 55 the convective zone
    // has (61 - 55) * 8.5 = 51 and label 2 has 255 - 51 = 204; at 60 they are 8.5 and 246.5, read
    // as 8 and 246. Values 61 and 93 repeat the row before them, as nothing changes there.
    struct Step {
        float value;
        int corona, convective, radiative, label2, label3, label4;
    } steps[] = {
        {0, 255, 255, 255, 0, 0, 0},
        {15, 127, 255, 255, 0, 0, 0},
        {30, 0, 255, 255, 0, 0, 0},
        {55, 0, 51, 255, 204, 0, 0},
        {60, 0, 8, 255, 246, 0, 0},
        {61, 0, 8, 255, 246, 0, 0},
        {86, 0, 0, 51, 255, 204, 0},
        {92, 0, 0, 0, 255, 255, 0},
        {93, 0, 0, 0, 255, 255, 0},
        {94, 0, 0, 0, 255, 255, 255},
        {100, 0, 0, 0, 255, 255, 255},
        // Back to the start: only the corona returns, the inner layers and labels stay as they were.
        {0, 255, 0, 0, 255, 255, 255},
    };
    for (const Step& s : steps) {
        slide(page, s.value);
        SCOPED_TRACE(s.value);
        EXPECT_EQ(page->corona->getOpacity(), s.corona);
        EXPECT_EQ(page->convectiveZone->getOpacity(), s.convective);
        EXPECT_EQ(page->radiativeZone->getOpacity(), s.radiative);
        EXPECT_EQ(label(page, 2)->getOpacity(), s.label2);
        EXPECT_EQ(label(page, 3)->getOpacity(), s.label3);
        EXPECT_EQ(label(page, 4)->getOpacity(), s.label4);
        // Never touched by the slider.
        EXPECT_EQ(page->core->getOpacity(), 255);
        EXPECT_EQ(label(page, 1)->getOpacity(), 255);
        EXPECT_EQ(label(page, 5)->getOpacity(), 255);
    }
}

TEST_F(P8Test, JumpAcrossBandsLeavesTheSkippedLayersAsTheyWere) {
    P8* page = runP8();
    ASSERT_TRUE(page && page->controlSlider);
    // The slider goes from 0 straight to 50, yet the corona must be gone: this band clears it as
    // well as fading its own layer. The convective zone gets (61 - 50) * 8.5 = 93.5, cut to 93.
    slide(page, 50);
    EXPECT_EQ(page->convectiveZone->getOpacity(), 93);
    EXPECT_EQ(label(page, 2)->getOpacity(), 161);
    EXPECT_EQ(page->corona->getOpacity(), 0);
    slide(page, 10);
    // 255 - 10 * 8.5 = 170. Going back down, this band sets the corona and leaves the convective
    // zone and label 2 alone.
    EXPECT_EQ(page->corona->getOpacity(), 170);
    EXPECT_EQ(page->convectiveZone->getOpacity(), 93);  // half transparent still
    EXPECT_EQ(label(page, 2)->getOpacity(), 161);
}

TEST_F(P8Test, LabelsTakeTapsOnlyAboveOpacity200) {
    P8* page = runP8();
    ASSERT_TRUE(page && page->controlSlider);
    // The pairs sit on either side of the limit. At 54 label 2 has 255 - 7 * 8.5 = 195.5 and is
    // refused, while at 55 it has 204 and is accepted. Labels 1 and 5 stay opaque, so they answer
    // even at 0.
    struct Case {
        float value;
        int label;
        bool explains;
    } cases[] = {
        {54, 2, false}, {55, 2, true}, {85, 3, false}, {86, 3, true},
        {93, 4, false}, {94, 4, true}, {0, 1, true},   {0, 5, true},
    };
    int sounds = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "label " << c.label << " at " << c.value);
        slide(page, c.value);
        // Null until the first accepted tap, which is why the first row has no earlier position to
        // compare. In later rows it is the bubble left open by the row before.
        engine::Sprite* before = page->explanationBubble;
        float beforeY = before ? before->getPositionY() : 0;
        tapLabel(page, c.label);
        if (c.explains) {
            ASSERT_TRUE(page->explanationBubble);  // this label's bubble, by its tail
            EXPECT_EQ(page->explanationBubble->getPositionY(), 450 - P8::kBubbleTails[c.label - 1]);
            ++sounds;
        } else {
            EXPECT_EQ(page->explanationBubble, before);
            if (before) {
                EXPECT_EQ(before->getPositionY(), beforeY);
            }
        }
        // The count must stay put after a refused tap, so a sound played without a bubble would
        // show up here.
        EXPECT_EQ(talkSounds(), sounds);
    }
}

TEST_F(P8Test, SecondLabelReplacesTheBubbleAtOnceAndRestartsTheTalk) {
    P8* page = runP8();
    ASSERT_TRUE(page && page->robot.robotTimeline);
    EXPECT_EQ(page->robot.currentFrame(), 0);  // the robot stands still until the first explanation
    EXPECT_FALSE(page->robot.robotTimeline->isPlaying());
    tapLabel(page, 1);
    ASSERT_TRUE(page->explanationBubble);
    // Holding a reference keeps the first bubble alive after the page drops it, so its parent can
    // still be checked once the second label is tapped.
    engine::RefPtr<engine::Sprite> first(page->explanationBubble);
    EXPECT_TRUE(page->isScheduled(RobotTalk::kTalkListenKey));
    frames(30);
    EXPECT_EQ(first->getOpacity(), 255);
    EXPECT_EQ(first->getScale(), 1.0f);
    int frameBefore = page->robot.currentFrame();
    // The talk starts at frame 72, so 30 frames later it is past 90. This makes the drop back to
    // 74 or less after the second tap a real sign of a restart.
    EXPECT_GT(frameBefore, 90);

    tapLabel(page, 5);
    ASSERT_TRUE(page->explanationBubble);
    EXPECT_NE(page->explanationBubble, first.get());
    EXPECT_FALSE(first->getParent());  // gone at once, no closing animation
    engine::Sprite* fifth = page->explanationBubble;
    float height = fifth->getContentSize().height;
    // The anchor lies 63 pixels below the bubble's top edge and is placed at 450 - 63 = 387, so
    // the full-size bubble has its top at 450 while it grows out of the anchor point.
    EXPECT_EQ(fifth->getPosition(), engine::Vec2(130, 450 - 63));
    EXPECT_FLOAT_EQ(fifth->getAnchorPoint().y, 1 - 63 / height);
    EXPECT_LT(fifth->getScale(), 0.5f);
    EXPECT_LE(page->robot.currentFrame(), 74);  // the talk range from its start
    EXPECT_TRUE(page->isScheduled(RobotTalk::kTalkListenKey));

    // Two plays of frames 72 to 160, then the robot rests on the last one.
    frames(88 + 89);
    // 177 frames have passed since the second tap: 88 carry the first play from 72 to 160, and the
    // other 89 restart the range and play it through again. The listener is removed at the end of
    // the second play, not the first.
    EXPECT_FALSE(page->isScheduled(RobotTalk::kTalkListenKey));
    EXPECT_EQ(page->robot.currentFrame(), 160);
    EXPECT_EQ(page->robot.talkCount, 0);
}

TEST_F(P8Test, TapOnTheBubbleShrinksItAndTheTalkRunsOut) {
    P8* page = runP8();
    ASSERT_TRUE(page);
    tapLabel(page, 1);
    frames(30);
    engine::Sprite* bubble = page->explanationBubble;
    ASSERT_TRUE(bubble);
    engine::Rect box = bubble->getBoundingBox();
    // A point 10 pixels in from the bubble's lower right corner. It must be clear of the labels,
    // because a tap that reached a label would start a new explanation instead of closing this
    // one.
    engine::Vec2 p(box.maxX() - 10, box.minY() + 10);
    for (int n = 1; n <= P8::kLabelCount; ++n)
        ASSERT_FALSE(label(page, n)->getBoundingBox().containsPoint(p));
    tap(p.x, p.y);
    frames(30);
    EXPECT_EQ(bubble->getOpacity(), 0);
    EXPECT_FLOAT_EQ(bubble->getScale(), 0.1f);
    EXPECT_EQ(page->explanationBubble, bubble);  // still attached, shrunk
    EXPECT_EQ(bubble->getParent(), page);
    // With the 60 frames already stepped this is more than the 177 that two plays take, so the
    // talk has ended by itself although the bubble closed early.
    frames(200);
    EXPECT_EQ(page->robot.currentFrame(), 160);
    EXPECT_FALSE(page->robot.robotTimeline->isPlaying());
}

TEST_F(P8Test, SliderTouchSoundsWithEffectsOnOnly) {
    P8* page = runP8();
    ASSERT_TRUE(page && page->controlSlider);
    engine::Rect box = page->controlSlider->getBoundingBox();
    tap(box.midX(), box.midY());
    EXPECT_EQ(effectPlays(P8::kSliderSound), 1);
    // The play count is not reset when the page is rebuilt, so a total that stays at 1 proves the
    // second touch was silent. The slider's box is read again because this is a new page.
    page = runP8(LNG_KR, /*effects*/ false);
    box = page->controlSlider->getBoundingBox();
    tap(box.midX(), box.midY());
    EXPECT_EQ(effectPlays(P8::kSliderSound), 1);
}

TEST_F(P8Test, TapOpensTheLargePopupWhichPausesTheSliderUntilTheNextTouchClosesIt) {
    P8* page = runP8();
    ASSERT_TRUE(page && page->largePopup.vbItem);
    engine::Vec2 picture = pictureOnScreen(page);
    tap(picture.x, picture.y);
    EXPECT_TRUE(page->largePopup.isPopupOpen);
    EXPECT_TRUE(hasShadow(page));
    EXPECT_EQ(page->getChildByName("ShadowLayer")->getLocalZOrder(), 4);
    EXPECT_EQ(popupSounds(), 1);
    EXPECT_FALSE(page->sceneGUI->getMenu()->isEnabled());
    EXPECT_FALSE(page->hbView->isTouchEnable);
    EXPECT_FALSE(page->vbView->isTouchEnable);
    EXPECT_FALSE(page->largePopup.vbMenu->isEnabled());
    // The opening takes time, and until isPopupReady is set a touch must not close the picture.
    // The same tap is repeated after 36 frames, when it does.
    tap(100, 700);  // still opening: ignored
    EXPECT_TRUE(page->largePopup.isPopupOpen);
    frames(36);
    ASSERT_TRUE(page->largePopup.isPopupReady && page->largePopup.popupSprite);
    EXPECT_EQ(page->largePopup.popupSprite->getPosition(), engine::Vec2(512, 384));
    EXPECT_EQ(page->largePopup.popupSprite->getLocalZOrder(), 10);
    EXPECT_FALSE(page->controlSlider->isEnabled());
    // The slider does not act while the picture is open.
    slide(page, 30);
    EXPECT_EQ(page->corona->getOpacity(), 255);

    tap(100, 700);  // closes it; touches during the closing are refused
    EXPECT_FALSE(page->isTouchReady);
    // The closing animation is still running here, so a label that would normally answer must
    // produce no bubble.
    tapLabel(page, 1);
    EXPECT_FALSE(page->explanationBubble);
    frames(25);
    EXPECT_FALSE(page->largePopup.isPopupOpen);
    EXPECT_FALSE(hasShadow(page));
    EXPECT_FALSE(page->largePopup.popupSprite);
    EXPECT_TRUE(page->isTouchReady);
    EXPECT_TRUE(page->controlSlider->isEnabled());
    EXPECT_TRUE(page->sceneGUI->getMenu()->isEnabled());
    EXPECT_TRUE(page->hbView->isTouchEnable && page->vbView->isTouchEnable);
    EXPECT_TRUE(page->largePopup.vbMenu->isEnabled());
    // The slider kept the value 30 set while it was paused, and once the picture closes the page
    // applies it: 255 - 30 * 8.5 = 0.
    EXPECT_EQ(page->corona->getOpacity(), 0);  // the slider acts again
}

TEST_F(P8Test, SwipeOverThePictureOpensNothing) {
    P8* page = runP8();
    ASSERT_TRUE(page && page->largePopup.vbItem);
    engine::Vec2 picture = pictureOnScreen(page);
    // The finger travels 8 pixels in two moves and is lifted while still over the picture, so it
    // is the distance moved, not the place of release, that makes this a swipe. The 40 frames
    // leave time for a pop-up to open if one had been started.
    down(picture.x, picture.y);
    move(picture.x - 3, picture.y);
    move(picture.x - 8, picture.y);
    up(picture.x - 8, picture.y);
    frames(40);
    EXPECT_FALSE(page->largePopup.isPopupOpen);
    EXPECT_EQ(popupSounds(), 0);
}

TEST_F(P8Test, HoldDimsThePictureAndLocksBothPanelsUntilTheTouchEnds) {
    P8* page = runP8();
    ASSERT_TRUE(page && page->largePopup.vbItem);
    engine::Sprite* image = page->largePopup.normalImage();
    ASSERT_TRUE(image);
    engine::Vec2 picture = pictureOnScreen(page);
    down(picture.x, picture.y);
    // The hold counts after half a second, about 30 frames: 29 are still too few, and two more
    // pass the limit.
    frames(29);
    EXPECT_EQ(image->getOpacity(), 255);
    EXPECT_TRUE(page->hbView->isTouchEnable);
    frames(2);
    EXPECT_EQ(image->getOpacity(), 122);
    EXPECT_FALSE(page->vbView->isTouchEnable);
    EXPECT_FALSE(page->hbView->isTouchEnable);
    EXPECT_FALSE(logged("checkLongPressed:: selected item"));  // this page logs nothing here
    // A move off the picture of more than 5 px restores it; letting go there opens nothing and
    // unlocks both panels.
    engine::Rect window = page->vbView->getBoundingBox();
    // 40 pixels left of the panel's window, so the finger leaves the picture and also exceeds the
    // distance allowed for a tap.
    float outside = window.minX() - 40;
    move(outside, picture.y);
    EXPECT_EQ(image->getOpacity(), 255);
    up(outside, picture.y);
    frames(40);
    EXPECT_FALSE(page->largePopup.isPopupOpen);
    EXPECT_TRUE(page->vbView->isTouchEnable);
    EXPECT_TRUE(page->hbView->isTouchEnable);
}

TEST_F(P8Test, HeldPictureLetGoOnItselfOpensAndIsLitAgainWhenThePopupCloses) {
    P8* page = runP8();
    ASSERT_TRUE(page && page->largePopup.vbItem);
    engine::Sprite* image = page->largePopup.normalImage();
    engine::Vec2 picture = pictureOnScreen(page);
    down(picture.x, picture.y);
    frames(31);
    ASSERT_EQ(image->getOpacity(), 122);
    up(picture.x, picture.y);
    frames(40);
    ASSERT_TRUE(page->largePopup.isPopupReady);
    // The dimming outlasts the release because the pop-up has taken over. Closing the pop-up, not
    // lifting the finger, restores the picture and unlocks the panels.
    EXPECT_EQ(image->getOpacity(), 122);
    EXPECT_FALSE(page->hbView->isTouchEnable);  // the pop-up holds both panels
    tap(100, 700);
    frames(25);
    EXPECT_FALSE(page->largePopup.isPopupOpen);
    EXPECT_EQ(image->getOpacity(), 255);
    EXPECT_TRUE(page->hbView->isTouchEnable && page->vbView->isTouchEnable);
}

TEST_F(P8Test, PanelsFollowEachOtherExceptWhileThePopupIsOpen) {
    P8* page = runP8();
    ASSERT_TRUE(page && page->hbView && page->vbView);
    page->hbView->goToCurrNode(1);
    // Raised by hand to stand in for a swipe, since the test turns the panel directly.
    page->hbView->isCurPageChanged = true;
    frames(1);
    EXPECT_EQ(page->vbView->curPage, 1);
    page->vbView->goToCurrNode(0);
    page->vbView->isCurPageChanged = true;
    frames(1);
    EXPECT_EQ(page->hbView->curPage, 0);

    engine::Vec2 picture = pictureOnScreen(page);
    tap(picture.x, picture.y);
    frames(40);
    ASSERT_TRUE(page->largePopup.isPopupReady);
    page->hbView->goToCurrNode(1);
    page->hbView->isCurPageChanged = true;
    frames(5);
    EXPECT_EQ(page->vbView->curPage, 0);  // paused while open
    tap(100, 700);
    frames(25);
    // The change made during the pause was not lost: the text panel's turn is still pending and is
    // carried over to the picture panel when the page resumes.
    EXPECT_EQ(page->vbView->curPage, 1);  // and caught up once closed
}

TEST_F(P8Test, PictureOpensFromTheFirstPanelPageOnly) {
    P8* page = runP8();
    ASSERT_TRUE(page && page->vbView);
    page->vbView->goToCurrNode(1);
    frames(1);
    // Measured after the panel has turned, so the tap goes to where the picture is now and is
    // refused because of the panel's page, not because it missed.
    engine::Vec2 picture = pictureOnScreen(page);
    tap(picture.x, picture.y);
    frames(40);
    EXPECT_FALSE(page->largePopup.isPopupOpen);
}

TEST_F(P8Test, FactoryBuildsPageEightInEveryLanguage) {
    for (int language : {LNG_KR, LNG_EN, LNG_JP}) {
        SCOPED_TRACE(language);
        P8* page = rerunPage<P8>(8, language);
        ASSERT_TRUE(page && page->hbView && page->vbView && page->controlSlider && page->largePopup.vbItem);
        EXPECT_EQ(engine::SettingsStore::instance().getInt("isPageIndex"), 8);
        EXPECT_EQ(page->sceneGUI->preSceneTag, 7);
        EXPECT_EQ(page->sceneGUI->nextSceneTag, 9);
        EXPECT_EQ(page->hbView->getNodeCount(), 2);
        EXPECT_EQ(page->vbView->getNodeCount(), 2);
        EXPECT_EQ(page->largePopup.vbItem->getTag(), 2001);
        // The slider values used by the other tests, and the band limits they check, rely on this
        // scale of 0 to 100.
        EXPECT_EQ(page->controlSlider->getMaximumValue(), 100);
        EXPECT_EQ(page->controlSlider->getLocalZOrder(), 3);
        EXPECT_EQ(page->corona->getPosition(), engine::Vec2(327, 583));
        EXPECT_EQ(page->core->getPosition(), engine::Vec2(323, 584));
        EXPECT_EQ(label(page, 1)->getPosition(), engine::Vec2(80, 600));
        EXPECT_EQ(label(page, 4)->getPosition(), engine::Vec2(320, 513));
        // No bubble exists on a new page; the first accepted label tap creates it.
        EXPECT_FALSE(page->explanationBubble);
    }
}

}  // namespace
