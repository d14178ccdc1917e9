// Page 21 on the generated pictures: the strip paged by drags inside its window (10 pixels a move,
// the snap and the slide sound, no sound at either end, a re-snap after a drag that began outside),
// the word's pop-up in every edition, the large pop-up on a tap and not after a swipe,
// the long press, the two pop-ups excluding each other, and the guide on arrival.
#include "pages/P21.h"

#include "engine/ui/Menu.h"
#include "engine/ui/MenuItemSprite.h"
#include "engine/ui/ScrollView.h"
#include "frame/GuideLayer.h"
#include "tests/pages/AssetPageFixture.h"

namespace {

constexpr float kStripY = 480;  // across the strip's window (y 265 to 695)

class P21Test : public pagetest::AssetPageTest {
  protected:
    P21* runP21(int language = LNG_EN, bool effects = true) {
        P21* page = rerunPage<P21>(21, language, effects);
        if (page) frames(90);  // faded in: the buttons take presses
        return page;
    }
    static float stripOffset(const P21* page) { return page->stripView->getContentOffset().x; }
    /// A drag of `moves` steps of `step` pixels from (x, y), then the release.
    static void drag(float x, float y, float step, int moves) {
        down(x, y);
        for (int i = 1; i <= moves; ++i) move(x + step * static_cast<float>(i), y);
        up(x + step * static_cast<float>(moves), y);
    }
    int slideSounds() const { return effectPlays("Sound/textPageSlide.mp3"); }
    int popupSounds() const { return effectPlays("Sound/PopupSound.mp3"); }
    int wordSounds() const { return effectPlays("Sound/wordexplain.mp3"); }
    /// Where the explained word lies on the screen.
    static engine::Vec2 wordOnScreen(const P21* page) {
        engine::Node* first = page->hbView->getContainer()->getChildByTag(0);
        return first->convertToWorldSpace({page->wordRect.midX(), page->wordRect.midY()});
    }
    static engine::Vec2 pictureOnScreen(const P21* page) {
        const engine::Size& size = page->vbItem->getContentSize();
        return page->vbItem->convertToWorldSpace({size.width / 2, size.height / 2});
    }
    static bool hasShadow(const P21* page) { return page->getChildByName("ShadowLayer") != nullptr; }
};

TEST_F(P21Test, DragInsideTheWindowStepsTenPixelsAndSnapsWithTheSlideSound) {
    P21* page = runP21();
    ASSERT_TRUE(page && page->stripView);
    down(400, kStripY);
    for (int i = 1; i <= 3; ++i) {
        move(400 - 20.0f * static_cast<float>(i), kStripY);
        EXPECT_EQ(stripOffset(page), -10.0f * static_cast<float>(i));
    }
    move(400.5f, kStripY);  // back right, but not a whole pixel past the start: still left
    EXPECT_EQ(stripOffset(page), -40);
    move(430, kStripY);  // right of the start
    EXPECT_EQ(stripOffset(page), -30);
    up(380, kStripY);  // released left of the start: the next picture
    EXPECT_EQ(page->stripPage, 1);
    EXPECT_EQ(slideSounds(), 1);
    frames(12);
    EXPECT_EQ(stripOffset(page), -466);

    // To the fifth picture, then further left: it snaps back silently.
    for (int i = 0; i < 3; ++i) drag(400, kStripY, -20, 3), frames(12);
    EXPECT_EQ(page->stripPage, 4);
    EXPECT_EQ(slideSounds(), 4);
    drag(400, kStripY, -20, 8);
    EXPECT_EQ(stripOffset(page), -4 * 466 - 80);  // the strip follows past its end
    frames(12);
    EXPECT_EQ(page->stripPage, 4);
    EXPECT_EQ(stripOffset(page), -4 * 466);
    EXPECT_EQ(slideSounds(), 4);

    // Back to the first, then further right: likewise.
    for (int i = 0; i < 4; ++i) drag(200, kStripY, 20, 3), frames(12);
    EXPECT_EQ(page->stripPage, 0);
    EXPECT_EQ(slideSounds(), 8);
    drag(200, kStripY, 20, 8);
    EXPECT_EQ(stripOffset(page), 80);
    frames(12);
    EXPECT_EQ(page->stripPage, 0);
    EXPECT_EQ(stripOffset(page), 0);
    EXPECT_EQ(slideSounds(), 8);
}

TEST_F(P21Test, DragBegunOutsideTheWindowReSnapsWithoutAPageChange) {
    P21* page = runP21();
    ASSERT_TRUE(page && page->vbItem);
    drag(400, kStripY, -20, 3);
    frames(12);
    ASSERT_EQ(page->stripPage, 1);
    // A touch that begins on the picture and slides into the window moves the strip...
    engine::Vec2 picture = pictureOnScreen(page);
    down(picture.x, picture.y);
    move(picture.x - 40, picture.y);
    move(500, kStripY);
    move(480, kStripY);
    EXPECT_EQ(stripOffset(page), -466 - 20);
    up(300, kStripY);
    // ...but the release only puts it back on its picture.
    EXPECT_EQ(page->stripPage, 1);
    frames(12);
    EXPECT_EQ(stripOffset(page), -466);
    EXPECT_EQ(slideSounds(), 1);
    EXPECT_FALSE(page->popup.isPopupOpen);  // the swipe opened nothing

    // A touch outside the window and off the picture is not the page's: no move reaches the strip.
    drag(700, 300, -20, 5);
    frames(12);
    EXPECT_EQ(page->stripPage, 1);
    EXPECT_EQ(stripOffset(page), -466);
}

TEST_F(P21Test, StripPicturesStandInTheWindowInEveryLanguage) {
    for (int language : {LNG_KR, LNG_EN, LNG_JP}) {
        SCOPED_TRACE(language);
        P21* page = rerunPage<P21>(21, language);
        ASSERT_TRUE(page && page->stripFrame && page->stripView && page->hbView && page->vbView &&
                    page->vbMenu);
        EXPECT_EQ(engine::SettingsStore::instance().getInt("isPageIndex"), 21);
        EXPECT_EQ(page->sceneGUI->preSceneTag, 20);
        EXPECT_EQ(page->sceneGUI->nextSceneTag, 22);
        EXPECT_EQ(page->stripFrame->getPosition(), engine::Vec2(22, 265));
        EXPECT_EQ(page->stripView->getViewSize(), engine::Size(598, 430));
        engine::Node* strip = page->stripView->getContainer();
        EXPECT_EQ(strip->getContentSize(), engine::Size(2460, 426));
        ASSERT_EQ(strip->getChildrenCount(), 5u);
        for (int n = 0; n < 5; ++n) EXPECT_EQ(strip->getChildren()[n]->getPositionX(), 65 + 466 * n);
        // The frame's front picture lies over the strip.
        ASSERT_EQ(page->stripFrame->getChildrenCount(), 3u);
        EXPECT_EQ(page->stripFrame->getChildren()[2]->getLocalZOrder(), 1);
        EXPECT_EQ(page->vbItem->getChildrenCount(), 2u);  // its image and the caption
    }
}

TEST_F(P21Test, TheWordOpensItsPopupInEveryEdition) {
    for (int language : {LNG_KR, LNG_JP}) {
        P21* page = runP21(language);
        ASSERT_TRUE(page);
        tap(wordOnScreen(page).x, wordOnScreen(page).y);
        frames(30);
        EXPECT_TRUE(page->txtPopup) << language;
        EXPECT_TRUE(page->isTxtPopupShown) << language;
        tap(100, 700);
        frames(13);
        EXPECT_FALSE(page->txtPopup) << language;
    }
    // A tap beside the word opens nothing.
    {
        P21* page = runP21(LNG_KR);
        ASSERT_TRUE(page);
        engine::Vec2 word = wordOnScreen(page);
        tap(word.x + page->wordRect.size.width + 40, word.y);
        frames(30);
        EXPECT_FALSE(page->txtPopup);
    }
    const int earlier = wordSounds();
    P21* page = runP21(LNG_EN);
    ASSERT_TRUE(page);
    engine::Vec2 word = wordOnScreen(page);
    tap(word.x, word.y);
    ASSERT_TRUE(page->txtPopup);
    EXPECT_EQ(wordSounds(), earlier + 1);
    EXPECT_EQ(page->txtPopup->getLocalZOrder(), 10);
    // Still growing: a touch does nothing (on the word or elsewhere), no second pop-up.
    engine::Sprite* popup = page->txtPopup;
    tap(word.x, word.y);
    tap(100, 700);
    EXPECT_EQ(page->txtPopup, popup);
    EXPECT_EQ(wordSounds(), earlier + 1);
    frames(20);
    EXPECT_TRUE(page->isTxtPopupShown);
    EXPECT_EQ(popup->getScale(), 1.0f);
    EXPECT_EQ(popup->getPosition(), engine::Vec2(211, 143));
    EXPECT_FALSE(page->sceneGUI->getMenu()->isEnabled());
    EXPECT_FALSE(page->hbView->isTouchEnable);
    EXPECT_FALSE(page->vbView->isTouchEnable);
    EXPECT_FALSE(page->vbMenu->isEnabled());
    // Shown: the next touch anywhere shrinks it away.
    tap(100, 700);
    frames(13);
    EXPECT_FALSE(page->txtPopup);
    EXPECT_FALSE(page->isTxtPopupShown);
    EXPECT_TRUE(page->sceneGUI->getMenu()->isEnabled());
    EXPECT_TRUE(page->hbView->isTouchEnable);
    EXPECT_TRUE(page->vbView->isTouchEnable);
    EXPECT_TRUE(page->vbMenu->isEnabled());
    // Beside the word: nothing.
    tap(word.x + 60, word.y);
    EXPECT_FALSE(page->txtPopup);
}

TEST_F(P21Test, TapOpensTheLargePopupAndTheNextTouchClosesIt) {
    P21* page = runP21();
    ASSERT_TRUE(page && page->vbItem);
    engine::Vec2 picture = pictureOnScreen(page);
    tap(picture.x, picture.y);
    EXPECT_TRUE(page->popup.isPopupOpen);
    EXPECT_TRUE(hasShadow(page));
    EXPECT_EQ(popupSounds(), 1);
    ASSERT_TRUE(page->popup.popupSprite);
    tap(500, 500);  // still opening: ignored
    EXPECT_TRUE(page->popup.isPopupOpen);
    frames(36);
    EXPECT_TRUE(page->popup.isPopupReady);
    EXPECT_EQ(page->popup.popupSprite->getPosition(), engine::Vec2(512, 384));
    EXPECT_FALSE(page->sceneGUI->getMenu()->isEnabled());
    EXPECT_FALSE(page->vbMenu->isEnabled());
    tap(500, 500);
    frames(25);
    EXPECT_FALSE(page->popup.isPopupOpen);
    EXPECT_FALSE(hasShadow(page));
    EXPECT_FALSE(page->popup.popupSprite);
    EXPECT_TRUE(page->sceneGUI->getMenu()->isEnabled());
    EXPECT_TRUE(page->vbMenu->isEnabled());
    EXPECT_EQ(popupSounds(), 1);
}

TEST_F(P21Test, SwipeOnThePictureOpensNothingAndALongPressDimsIt) {
    P21* page = runP21();
    ASSERT_TRUE(page && page->vbItem);
    engine::Vec2 picture = pictureOnScreen(page);
    engine::Node* image = page->vbItem->getNormalImage();
    drag(picture.x, picture.y, -4, 3);  // 12 pixels sideways before the long press
    frames(40);
    EXPECT_FALSE(page->popup.isPopupOpen);
    EXPECT_EQ(image->getOpacity(), 255);

    down(picture.x, picture.y);
    frames(29);
    EXPECT_FALSE(page->popup.isLongPressed);
    frames(2);
    EXPECT_TRUE(page->popup.isLongPressed);
    EXPECT_EQ(image->getOpacity(), 122);
    EXPECT_FALSE(logged("checkLongPressed:: selected item"));  // page 21 logs nothing here
    EXPECT_FALSE(page->vbView->isTouchEnable);
    move(picture.x + 4, picture.y);  // not yet a swipe
    EXPECT_EQ(image->getOpacity(), 122);
    move(700, 420);  // on the panel, under the picture: back to full
    EXPECT_EQ(image->getOpacity(), 255);
    up(700, 420);
    frames(1);
    EXPECT_TRUE(page->vbView->isTouchEnable);
    EXPECT_FALSE(page->popup.isPopupOpen);
}

TEST_F(P21Test, ThePopupsExcludeEachOther) {
    P21* page = runP21();
    ASSERT_TRUE(page && page->vbItem);
    engine::Vec2 word = wordOnScreen(page);
    engine::Vec2 picture = pictureOnScreen(page);

    // The word's pop-up up (growing, then shown): the picture opens nothing.
    tap(word.x, word.y);
    ASSERT_TRUE(page->txtPopup);
    tap(picture.x, picture.y);
    EXPECT_FALSE(page->popup.isPopupOpen);
    frames(30);
    tap(picture.x, picture.y);  // closes the word's pop-up, opens nothing
    frames(40);
    EXPECT_FALSE(page->popup.isPopupOpen);
    EXPECT_FALSE(page->txtPopup);
    EXPECT_EQ(popupSounds(), 0);

    // The large pop-up up: the word opens nothing (the touch only closes the pop-up once it is up).
    tap(picture.x, picture.y);
    ASSERT_TRUE(page->popup.isPopupOpen);
    tap(word.x, word.y);
    EXPECT_FALSE(page->txtPopup);
    frames(40);
    tap(word.x, word.y);
    EXPECT_FALSE(page->txtPopup);
    frames(30);
    EXPECT_FALSE(page->popup.isPopupOpen);
    EXPECT_EQ(wordSounds(), 1);
    // Both closed: the word works again.
    tap(word.x, word.y);
    EXPECT_TRUE(page->txtPopup);
}

TEST_F(P21Test, GuideSlidesInHalfASecondAfterArrivalWhileTheTutorialIsOn) {
    shipGuidePictures();
    engine::SettingsStore::instance().setBool("isTutorial", true);
    P21* page = runPage<P21>(21);
    ASSERT_TRUE(page);
    frames(28);
    EXPECT_FALSE(dynamic_cast<GuideLayer*>(page->getChildren().back()));
    frames(3);
    auto* guide = dynamic_cast<GuideLayer*>(page->getChildren().back());
    ASSERT_TRUE(guide);
    EXPECT_EQ(guide->getLocalZOrder(), 15);
    // It takes the touches: the strip does not move.
    drag(400, kStripY, -20, 3);
    EXPECT_EQ(page->stripPage, 0);

    engine::SettingsStore::instance().setBool("isTutorial", false);
    page = rerunPage<P21>(21, LNG_EN);
    frames(60);
    for (engine::Node* child : page->getChildren()) EXPECT_FALSE(dynamic_cast<GuideLayer*>(child));
}

}  // namespace
