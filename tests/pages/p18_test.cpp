// Page 18 on the generated pictures: the four bodies named on a tap (restarting on a second tap,
// each on its own timing, silently), the two panels following each other, the page as the factory
// builds it in each language.
#include "pages/P18.h"

#include "engine/ui/Menu.h"
#include "tests/pages/AssetPageFixture.h"

namespace {

class P18Test : public pagetest::AssetPageTest {
  protected:
    static void dragSideways(float x, float y, float step, int moves) {
        down(x, y);
        for (int i = 1; i <= moves; ++i) move(x + step * static_cast<float>(i), y);
        up(x + step * static_cast<float>(moves), y);
    }
};

TEST_F(P18Test, FactoryBuildsPageEighteenInEveryLanguage) {
    const engine::Vec2 items[] = {{175, 590}, {505, 590}, {170, 360}, {505, 370}};
    const engine::Vec2 labels[] = {{170, 620}, {505, 515}, {90, 305}, {480, 285}};
    for (int language : {LNG_KR, LNG_EN, LNG_JP}) {
        SCOPED_TRACE(language);
        P18* page = rerunPage<P18>(18, language);
        ASSERT_TRUE(page);
        EXPECT_EQ(engine::SettingsStore::instance().getInt("isPageIndex"), 18);
        EXPECT_EQ(page->sceneGUI->preSceneTag, 17);
        EXPECT_EQ(page->sceneGUI->nextSceneTag, 19);
        ASSERT_TRUE(page->bgSprite && page->hbView && page->vbView && page->planetMenu);
        EXPECT_EQ(page->hbView->getNodeCount(), 2);
        EXPECT_EQ(page->vbView->getNodeCount(), 2);
        EXPECT_EQ(page->vbView->getPointSprites().size(), 2u);
        ASSERT_EQ(page->planetNames.size(), 4u);
        for (int i = 0; i < 4; ++i) {
            engine::Node* item = page->planetMenu->getChildByTag(i);
            ASSERT_TRUE(item && page->planetNames[i]) << i;
            EXPECT_EQ(item->getPosition(), items[i]);
            EXPECT_EQ(page->planetNames[i]->getPosition(), labels[i]);
            EXPECT_EQ(page->planetNames[i]->getOpacity(), 0);
        }
        // Each picture carries its caption under it.
        for (int p = 0; p < 2; ++p) {
            engine::Node* frame = page->vbView->getContainer()->getChildren()[p];
            ASSERT_EQ(frame->getChildrenCount(), 1u);
            engine::Node* picture = frame->getChildren()[0];
            ASSERT_EQ(picture->getChildrenCount(), 1u);
            EXPECT_EQ(picture->getChildren()[0]->getAnchorPoint(), engine::Vec2(0, 1));
        }
    }
}

TEST_F(P18Test, TapFadesTheNameInAndASecondTapRestartsIt) {
    P18* page = runPage<P18>(18);
    ASSERT_TRUE(page);
    engine::Sprite* third = page->planetNames[2].get();
    engine::Sprite* first = page->planetNames[0].get();
    tap(170, 360);  // picture 3
    EXPECT_GT(third->getOpacity(), 0);
    frames(30);
    EXPECT_EQ(third->getOpacity(), 255);
    frames(90);  // 2 s after the tap
    EXPECT_EQ(third->getOpacity(), 255);

    tap(175, 590);  // picture 1 joins on its own timing
    tap(170, 360);  // picture 3 again: from 0
    EXPECT_LT(third->getOpacity(), 40);
    EXPECT_GT(first->getOpacity(), 0);
    frames(29);
    EXPECT_EQ(third->getOpacity(), 255);
    EXPECT_EQ(first->getOpacity(), 255);
    // 0.5 + 3.0 + 0.7 s after its first tap, label 1 has gone; label 3 is still up.
    frames(221);
    EXPECT_EQ(first->getOpacity(), 0);
    EXPECT_GT(third->getOpacity(), 0);
    frames(4);
    EXPECT_EQ(third->getOpacity(), 0);
    EXPECT_EQ(page->planetNames[1]->getOpacity(), 0);
    EXPECT_EQ(page->planetNames[3]->getOpacity(), 0);

    tap(300, 470);  // between the pictures
    frames(30);
    for (const auto& label : page->planetNames) EXPECT_EQ(label->getOpacity(), 0);
    for (const std::string& line : audioLines())
        EXPECT_EQ(line.rfind("effect-play", 0), std::string::npos) << line;
}

TEST_F(P18Test, PanelsFollowEachOtherBothWays) {
    P18* page = runPage<P18>(18);
    ASSERT_TRUE(page && page->hbView && page->vbView);
    frames(90);
    dragSideways(700, 130, -25, 10);  // the text panel to its second page
    frames(1);
    EXPECT_EQ(page->hbView->curPage, 1);
    EXPECT_EQ(page->vbView->curPage, 1);
    EXPECT_EQ(page->vbView->getScrollView()->getContentOffset().x, -page->vbView->viewWidth);
    frames(30);

    dragSideways(700, 550, 25, 10);  // the picture panel back to its first page
    frames(30);
    EXPECT_EQ(page->vbView->curPage, 0);
    EXPECT_EQ(page->hbView->curPage, 0);
    EXPECT_EQ(page->hbView->getScrollView()->getContentOffset().x, 0);
}

}  // namespace
