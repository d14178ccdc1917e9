// Page 19 on the generated pictures: the orrery's periods and directions, the Trojans' start on
// radius 225 and their quarter-turn distance from Jupiter, the touch rules (Mars over the belt,
// the ring's hole, the restart of a label), and the text panel that does not drag vertically.
#include "pages/P19.h"

#include <cmath>
#include <numbers>

#include "tests/pages/AssetPageFixture.h"

namespace {

constexpr float kCx = 323, kCy = 500;

class P19Test : public pagetest::AssetPageTest {
  protected:
    /// Frames until the sprite next crosses the line right of the Sun from above (one clockwise
    /// turn completed), at most `limit`.
    static int framesToCompleteATurn(const engine::Node* body, int limit) {
        float previousY = body->getPositionY();
        for (int n = 1; n <= limit; ++n) {
            frames(1);
            float y = body->getPositionY();
            if (previousY > kCy && y <= kCy && body->getPositionX() > kCx) return n;
            previousY = y;
        }
        return -1;
    }
    static float angleOf(const engine::Node* body) {
        return std::atan2(body->getPositionY() - kCy, body->getPositionX() - kCx);
    }
    static float radiusOf(const engine::Node* body) {
        return std::hypot(body->getPositionX() - kCx, body->getPositionY() - kCy);
    }
    /// The touch as the page's listener gets it: whether it is claimed.
    static bool touchPage(P19* page, engine::Vec2 p) {
        engine::Touch touch(7, p);
        return page->onTouchBegan(&touch);
    }
};

TEST_F(P19Test, MarsAndJupiterCircleClockwiseWithTheirPeriods) {
    P19* page = runPage<P19>(19);
    ASSERT_TRUE(page && page->mars && page->jupiter && page->marsName && page->jupiterName);
    EXPECT_EQ(page->mars->getPosition(), engine::Vec2(435, 500));
    // A quarter of Mars's turn later it is below the Sun: clockwise.
    frames(565);
    EXPECT_NEAR(page->mars->getPositionX(), kCx, 1.0);
    EXPECT_NEAR(page->mars->getPositionY(), kCy - 112, 0.5);
    EXPECT_NEAR(page->mars->getRotation(), 90, 0.5);
    EXPECT_EQ(page->marsName->getPosition().x, page->mars->getPosition().x);
    EXPECT_FLOAT_EQ(page->marsName->getPositionY(), page->mars->getPositionY() - 20);

    engine::Director::instance().reset();
    page = runPage<P19>(19);
    ASSERT_TRUE(page);
    // The angles are kept as floats: a frame either way after the turn.
    EXPECT_NEAR(framesToCompleteATurn(page->mars, 3000), 2262, 1);  // 2 pi x 360 frames
    engine::Director::instance().reset();
    page = runPage<P19>(19);
    ASSERT_TRUE(page);
    EXPECT_NEAR(framesToCompleteATurn(page->jupiter, 12000), 11310, 1);  // 2 pi x 1800 frames
    EXPECT_NEAR(radiusOf(page->jupiter), 240, 0.01);
    EXPECT_FLOAT_EQ(page->jupiterName->getPositionY(), page->jupiter->getPositionY() - 30);
}

TEST_F(P19Test, TrojansMoveToTheirOrbitOnTheFirstFrameAndKeepAQuarterTurnFromJupiter) {
    engine::Scene* scene = SceneGUI::createSceneByIndex(SceneIndex(19));
    ASSERT_TRUE(scene);
    auto* page = dynamic_cast<P19*>(scene->getChildren()[0]);
    ASSERT_TRUE(page && page->trojan1 && page->trojan2 && page->trojan1Name && page->trojan2Name);
    EXPECT_EQ(page->trojan1->getPosition(), engine::Vec2(323, 740));
    EXPECT_EQ(page->trojan2->getPosition(), engine::Vec2(323, 260));
    engine::Director::instance().runWithScene(scene);
    frames(1);
    EXPECT_NEAR(page->trojan1->getPositionX(), 323, 1e-3);
    EXPECT_NEAR(page->trojan1->getPositionY(), 725, 1e-3);
    EXPECT_NEAR(page->trojan2->getPositionY(), 275, 1e-3);

    for (int checks = 0; checks < 4; ++checks) {
        frames(2000);
        SCOPED_TRACE(checks);
        float jupiter = angleOf(page->jupiter);
        auto offset = [jupiter](float a) {
            return std::remainder(a - jupiter, 2 * std::numbers::pi_v<float>);
        };
        EXPECT_NEAR(offset(angleOf(page->trojan1)), std::numbers::pi / 2, 1e-3);   // behind
        EXPECT_NEAR(offset(angleOf(page->trojan2)), -std::numbers::pi / 2, 1e-3);  // ahead
        EXPECT_NEAR(radiusOf(page->trojan1), 225, 0.01);
        EXPECT_NEAR(radiusOf(page->trojan2), 225, 0.01);
        EXPECT_EQ(page->trojan1Name->getPosition(), page->trojan1->getPosition());
        EXPECT_EQ(page->trojan2Name->getPosition(), page->trojan2->getPosition());
        EXPECT_EQ(page->trojan1->getRotation(), page->jupiter->getRotation());
        EXPECT_EQ(page->trojan2->getRotation(), page->jupiter->getRotation());
    }
}

TEST_F(P19Test, TouchNamesTheFirstBodyUnderTheFinger) {
    P19* page = runPage<P19>(19);
    ASSERT_TRUE(page);
    // The bodies stand still while the cases are touched (no frames between).
    engine::Vec2 jupiter = page->jupiter->getPosition();
    engine::Vec2 trojan1 = page->trojan1->getPosition();
    engine::Vec2 trojan2 = page->trojan2->getPosition();
    struct Case {
        const char* what;
        engine::Vec2 at;
        engine::Sprite* P19::*named;  // null: nothing named, not claimed
    } cases[] = {
        {"Mars's right edge, over the ring", {449, 500}, &P19::marsName},
        {"the ring lower left", {189, 366}, &P19::asteroidName},
        {"Jupiter", jupiter, &P19::jupiterName},
        {"the leading Trojans", trojan2, &P19::trojan2Name},
        {"the trailing Trojans", trojan1, &P19::trojan1Name},
        {"the Sun, in the hole", {323, 500}, nullptr},
        {"the hole beside Mars", {420, 450}, nullptr},
        {"empty space", {60, 720}, nullptr},
    };
    engine::Sprite* P19::*labels[] = {&P19::marsName, &P19::asteroidName, &P19::jupiterName,
                                      &P19::trojan1Name, &P19::trojan2Name};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        for (auto label : labels) {
            (page->*label)->stopAllActions();
            (page->*label)->setOpacity(0);
        }
        EXPECT_EQ(touchPage(page, c.at), c.named != nullptr);
        for (auto label : labels)
            EXPECT_EQ((page->*label)->getNumberOfRunningActions(), label == c.named ? 1u : 0u);
    }
}

TEST_F(P19Test, TheRingsHoleNeverNamesTheBelt) {
    P19* page = runPage<P19>(19);
    ASSERT_TRUE(page);
    for (int turn = 0; turn < 4; ++turn) {  // Mars at four places round its orbit
        for (float x = 201; x <= 445; x += 8)
            for (float y = 406.5f; y <= 593.5f; y += 8) {
                touchPage(page, {x, y});
                ASSERT_EQ(page->asteroidName->getNumberOfRunningActions(), 0u) << x << ", " << y;
            }
        frames(565);
    }
    // Mars at the top of its orbit lies over the ring: there Mars is named, not the belt.
    for (int n = 0; n < 2262 && page->mars->getPositionY() < 605; ++n) frames(1);
    ASSERT_GT(page->mars->getPositionY(), 605);
    EXPECT_TRUE(touchPage(page, page->mars->getPosition()));
    EXPECT_EQ(page->marsName->getNumberOfRunningActions(), 1u);
    EXPECT_EQ(page->asteroidName->getNumberOfRunningActions(), 0u);
}

TEST_F(P19Test, ASecondTouchRestartsTheLabelWhichRidesWithItsBody) {
    P19* page = runPage<P19>(19);
    ASSERT_TRUE(page);
    tap(page->jupiter->getPositionX(), page->jupiter->getPositionY());
    frames(30);
    EXPECT_EQ(page->jupiterName->getOpacity(), 255);
    frames(150);  // 3 s after the touch: still shown
    EXPECT_EQ(page->jupiterName->getOpacity(), 255);
    EXPECT_FLOAT_EQ(page->jupiterName->getPositionX(), page->jupiter->getPositionX());
    tap(page->jupiter->getPositionX(), page->jupiter->getPositionY());
    EXPECT_LT(page->jupiterName->getOpacity(), 40);
    frames(200);
    EXPECT_EQ(page->jupiterName->getOpacity(), 255);
    frames(60);
    EXPECT_EQ(page->jupiterName->getOpacity(), 0);
}

TEST_F(P19Test, TextPanelDoesNotDragVertically) {
    // The text page fits its window; let the panel take it for a taller one, which would scroll
    // if the panel let it.
    P19* page = rerunPage<P19>(19, LNG_JP);
    ASSERT_TRUE(page && page->hbView);
    page->hbView->pageHeight = page->hbView->viewHeight + 100;
    EXPECT_FALSE(page->hbView->isVerticalEnable);
    frames(90);
    engine::Vec2 before = page->hbView->getScrollView()->getContentOffset();
    down(400, 80);
    for (int i = 1; i <= 8; ++i) move(400, 80 + 10.0f * static_cast<float>(i));
    up(400, 160);
    frames(30);
    EXPECT_EQ(page->hbView->getScrollView()->getContentOffset(), before);
}

TEST_F(P19Test, FactoryBuildsPageNineteenInEveryLanguage) {
    for (int language : {LNG_KR, LNG_EN, LNG_JP}) {
        SCOPED_TRACE(language);
        P19* page = rerunPage<P19>(19, language);
        ASSERT_TRUE(page && page->sun && page->asteroidBelt && page->hbView && page->vbView);
        EXPECT_EQ(engine::SettingsStore::instance().getInt("isPageIndex"), 19);
        EXPECT_EQ(page->sceneGUI->preSceneTag, 18);
        EXPECT_EQ(page->sceneGUI->nextSceneTag, 20);
        EXPECT_EQ(page->asteroidBelt->getPosition(), engine::Vec2(323, 500));
        EXPECT_EQ(page->asteroidName->getPosition(), engine::Vec2(323, 330));
        EXPECT_EQ(page->hbView->getNodeCount(), 1);
        EXPECT_EQ(page->vbView->getNodeCount(), 1);
        frames(819);  // the Sun turns once in 27.3 s: half a turn
        EXPECT_NEAR(page->sun->getRotation(), 180, 0.5);
    }
}

}  // namespace
