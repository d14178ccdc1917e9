// Page 20 on the generated pictures: the cards revealed in order (card 3 dead until card 2 is fully
// shown, hidden cards taking taps without effect), the explanation sound on every accepted tap and
// never on a refused one, silence with effects off, and the page as the factory builds it.
#include "pages/P20.h"

#include "engine/ui/Menu.h"
#include "frame/GuideLayer.h"
#include "tests/pages/AssetPageFixture.h"

namespace {

// Drives page 20 by screen taps and then reads back card opacity and the count of explanation
// sounds. Each test builds its page first, and frames() moves time on between a tap and its check,
// since a card fades in over several frames and takes no tap until it is fully shown.
class P20Test : public pagetest::AssetPageTest {
  protected:
    // Cards stand 332 apart from a left edge of 28, and 152 more reaches the middle: card 2 gives
    // 332 + 28 + 152 = 512.
    static engine::Vec2 cardCentre(int n) { return {(n - 1) * 332.0f + 28 + 152, 470}; }
    static void tapCard(int n) { tap(cardCentre(n).x, cardCentre(n).y); }
    int explanations() const { return effectPlays("Sound/wordexplain.mp3"); }
};

TEST_F(P20Test, CardsRevealInOrderWithTheSoundOnEveryAcceptedTap) {
    P20* page = runPage<P20>(20);
    ASSERT_TRUE(page && page->card(1) && page->card(2) && page->card(3));
    engine::Node* second = page->card(2);
    engine::Node* third = page->card(3);
    EXPECT_EQ(page->card(1)->getOpacity(), 255);
    EXPECT_EQ(second->getOpacity(), 0);
    EXPECT_EQ(third->getOpacity(), 0);

    // The steps share one page, so their order matters: each starts from the opacities the last
    // one left, and sounds is the running total, not the plays of that step. A refused tap
    // therefore repeats the previous number.
    struct Step {
        const char* what;
        int card;
        int framesAfter;
        int secondOpacity;  // -1: between 1 and 254
        int thirdOpacity;
        int sounds;
    } steps[] = {
        {"card 3 before anything", 3, 30, 0, 0, 0},
        {"card 2 while hidden", 2, 30, 0, 0, 0},
        {"card 1 reveals card 2", 1, 8, -1, 0, 1},
        {"card 2 while it fades in", 2, 30, 255, 0, 1},
        {"card 2 once shown reveals card 3", 2, 30, 255, 255, 2},
        {"card 1 again: the sound alone", 1, 30, 255, 255, 3},
        {"card 2 again: the sound alone", 2, 30, 255, 255, 4},
        {"card 3 never does anything", 3, 30, 255, 255, 4},
    };
    for (const Step& s : steps) {
        SCOPED_TRACE(s.what);
        tapCard(s.card);
        frames(s.framesAfter);
        // Eight frames land partway through the fade, where just the range is checked, so the test
        // does not depend on the exact fade curve.
        if (s.secondOpacity < 0) {
            EXPECT_GT(second->getOpacity(), 0);
            EXPECT_LT(second->getOpacity(), 255);
        } else {
            EXPECT_EQ(second->getOpacity(), s.secondOpacity);
        }
        EXPECT_EQ(third->getOpacity(), s.thirdOpacity);
        EXPECT_EQ(explanations(), s.sounds);
    }
}

TEST_F(P20Test, WithEffectsOffTheCardsRevealSilently) {
    P20* page = rerunPage<P20>(20, LNG_KR, /*effects*/ false);
    ASSERT_TRUE(page && page->card(3));
    tapCard(1);
    // Card 2 must finish fading here, or the next tap would be refused and card 3 would stay at 0.
    frames(31);
    tapCard(2);
    frames(31);
    EXPECT_EQ(page->card(3)->getOpacity(), 255);
    EXPECT_EQ(explanations(), 0);
}

TEST_F(P20Test, GuideTakesTheTouchesUntilItLeaves) {
    shipGuidePictures();
    engine::SettingsStore::instance().setBool("isTutorial", true);
    P20* page = runPage<P20>(20);
    ASSERT_TRUE(page);
    frames(28);
    // The guide is looked for as the last child; the cast gives null while another node holds that
    // place, as it still does after 28 frames.
    EXPECT_FALSE(dynamic_cast<GuideLayer*>(page->getChildren().back()));
    frames(3);
    auto* guide = dynamic_cast<GuideLayer*>(page->getChildren().back());
    ASSERT_TRUE(guide);
    EXPECT_EQ(guide->getLocalZOrder(), 15);
    frames(30);
    tapCard(1);  // on the guide picture: the guide leaves, the card stays hidden
    frames(31);
    // The 31 frames are enough for a full fade, so 0 shows that the tap never reached card 1.
    EXPECT_EQ(page->card(2)->getOpacity(), 0);
    EXPECT_EQ(explanations(), 0);
    EXPECT_FALSE(guide->isGuideShowing);
    tapCard(1);
    frames(31);
    EXPECT_EQ(page->card(2)->getOpacity(), 255);
    EXPECT_EQ(explanations(), 1);
}

TEST_F(P20Test, FactoryBuildsPageTwentyInEveryLanguage) {
    for (int language : {LNG_KR, LNG_EN, LNG_JP}) {
        SCOPED_TRACE(language);
        P20* page = rerunPage<P20>(20, language);
        ASSERT_TRUE(page && page->cardMenu && page->hbView);
        EXPECT_FALSE(page->vbView);
        EXPECT_EQ(engine::SettingsStore::instance().getInt("isPageIndex"), 20);
        EXPECT_EQ(page->sceneGUI->preSceneTag, 19);
        EXPECT_EQ(page->sceneGUI->nextSceneTag, 21);
        for (int n = 1; n <= 3; ++n) {
            engine::Node* card = page->card(n);
            ASSERT_TRUE(card) << n;
            // The left edges come to 28, 360 and 692.
            EXPECT_EQ(card->getBoundingBox().origin, engine::Vec2((n - 1) * 332.0f + 28, 270)) << n;
        }
        EXPECT_EQ(page->cardMenu->getPosition(), engine::Vec2(0, 0));
        // Leaving: the text panel and its frame hide once a button is taken.
        frames(90);
        // Setting the flag by hand stands in for a button press without changing the scene, so the
        // page's nodes can still be read a frame later.
        page->sceneGUI->isSceneChanging = true;
        frames(1);
        EXPECT_FALSE(page->hbView->isVisible());
        EXPECT_FALSE(page->hbBgSprite->isVisible());
    }
}

}  // namespace
