// Pages 23 to 26 on the generated pictures: choosing a sign by a touch that begins on its label,
// the card panel arriving once and turning to each chosen card, the select sound, the map held
// still under a drag on the panel, the label places by language, and the map and panel gone once
// the navigation bar is leaving.
#include <string>

#include "engine/ui/Menu.h"
#include "engine/ui/MenuItem.h"
#include "pages/P23.h"
#include "pages/P24.h"
#include "pages/P25.h"
#include "pages/P26.h"
#include "tests/pages/LatePagesFixture.h"

namespace {

using pagetest::LatePagesTest;

// The default branch stands for page 26, the last of the four parameters. A page added to the
// parameter list needs its own case here, or it would be compared with page 26's table.
SignBoardTable tableOf(int page) {
    switch (page) {
        case 23:
            return P23::signBoards();
        case 24:
            return P24::signBoards();
        case 25:
            return P25::signBoards();
        default:
            return P26::signBoards();
    }
}

class SignBoardsTest : public LatePagesTest, public ::testing::WithParamInterface<int> {
  protected:
    // Returns null when the page did not come up, so each caller asserts the pointer before using
    // it. The 1.6 seconds equal the 1.0 and 0.6 that the first test waits before it finds the map
    // visible and fully opaque.
    SignBoardPage* runBoards(int page) {
        SignBoardPage* p = runPage<SignBoardPage>(page);
        if (p) seconds(1.6);  // the map and the navigation bar are in
        return p;
    }
    /// Scrolls the map so the label is on screen and returns its centre there.
    static engine::Vec2 labelOnScreen(SignBoardPage* page, int sign) {
        // The label is found by its tag, which is the sign's index, and not by its place in the
        // list. With no match the result is (-1, -1), so a touch sent there hits no label.
        engine::Sprite* label = nullptr;
        for (engine::Sprite* l : page->labels)
            if (l->getTag() == sign) label = l;
        if (!label) return {-1, -1};
        // The scroll has to come before the measuring: the label is a child of the map and moves
        // with it, so a centre taken earlier would point to where the label used to be.
        page->mapView->setContentOffset(page->signs().offsets[sign]);
        return centreOf(label);
    }
    /// A touch that begins on the sign's label and ends at `end`.
    static void choose(SignBoardPage* page, int sign, engine::Vec2 end) {
        // The touch goes down on the label, moves once to the midpoint and is lifted at `end`,
        // with a frame after each step so that the page can react in between. A label at (500,
        // 400) and an end at (300, 100) give a move to (400, 250).
        engine::Vec2 at = labelOnScreen(page, sign);
        down(at.x, at.y);
        frames(1);
        move((at.x + end.x) / 2, (at.y + end.y) / 2);
        frames(1);
        up(end.x, end.y);
        frames(1);
    }
    // A running total of plays, so a test takes it before an action and expects the difference
    // afterwards.
    int selectSounds() const { return effectPlays("Sound/p4_light_on.mp3"); }
    static int shownLights(SignBoardPage* page) {
        int n = 0;
        // A visible light adds 1 and a hidden one 0, which lets a test prove that choosing a sign
        // also put out the light chosen before.
        for (engine::Sprite* l : page->lights) n += l->isVisible();
        return n;
    }
};

TEST_P(SignBoardsTest, TheMapAndItsSignsStandAsTheTableSays) {
    const int number = GetParam();
    // Started with runPage and not runBoards, because the hidden map and the parked panel can be
    // seen only before the entrance has run.
    SignBoardPage* page = runPage<SignBoardPage>(number);
    ASSERT_TRUE(page && page->map && page->mapView && page->vbView);
    EXPECT_EQ(engine::SettingsStore::instance().getInt("isPageIndex"), number);
    // The neighbours follow from the page number: page 23 lies between 22 and 24.
    EXPECT_EQ(page->sceneGUI->preSceneTag, number - 1);
    EXPECT_EQ(page->sceneGUI->nextSceneTag, number + 1);
    // Both sizes are asserted, not just expected, since the loop below reaches into the lists with
    // at(i) up to index 4.
    ASSERT_EQ(page->labels.size(), 5u);
    ASSERT_EQ(page->lights.size(), 5u);
    const SignBoardTable table = tableOf(number);
    for (int i = 0; i < 5; ++i) {
        EXPECT_EQ(page->lights.at(i)->getPosition(), table.lights[i]) << number << " sign " << i;
        EXPECT_FALSE(page->lights.at(i)->isVisible());
        EXPECT_EQ(page->labels.at(i)->getTag(), i);
    }
    EXPECT_EQ(page->map->getChildrenCount(), 11u);  // five labels, five lights, the title
    EXPECT_EQ(page->vbView->getNodeCount(), 5);
    // Before a sign is chosen the card panel waits hidden at its away position. The close button
    // brings it back to this same state.
    EXPECT_EQ(page->vbView->getPositionX(), SignBoardPage::kCardPanelAwayX);
    EXPECT_FALSE(page->vbView->isVisible());
    EXPECT_FALSE(page->mapView->isVisible());
    seconds(1.0);  // after the entrance (and on pages 24 to 26 after initialisation too)
    EXPECT_TRUE(page->mapView->isVisible());
    seconds(0.6);
    EXPECT_EQ(page->map->getOpacity(), 255);
}

TEST_P(SignBoardsTest, ATouchThatBeginsOnALabelAndEndsAnywhereChoosesTheSign) {
    const int number = GetParam();
    SignBoardPage* page = runBoards(number);
    ASSERT_TRUE(page && page->vbView);
    const SignBoardTable table = tableOf(number);
    // Two signs in a row on one page: the second round starts with the panel in place and light 2
    // on, so a count of one shown light then means that light 2 went out when light 0 came on.
    for (int sign : {2, 0}) {
        int sounds = selectSounds();
        page->mapView->setContentOffset({0, 0});
        engine::Vec2 at = labelOnScreen(page, sign);
        down(at.x, at.y);
        frames(1);
        // The label is grey just while the touch is held. The check needs the frame between press
        // and release, and after the release the label must be white again.
        EXPECT_EQ(page->labels.at(sign)->getColor(), (engine::Color3B{170, 170, 170}));
        EXPECT_EQ(page->selectedSign, sign);
        up(5, 5);  // far away from the label
        frames(1);
        EXPECT_EQ(page->labels.at(sign)->getColor(), (engine::Color3B{255, 255, 255}));
        EXPECT_TRUE(page->lights.at(sign)->isVisible());
        EXPECT_EQ(shownLights(page), 1);
        EXPECT_EQ(selectSounds(), sounds + 1);
        // The waits add up: the map's offset is checked 0.3 seconds after the release, and the
        // panel must stand at home after 0.9 seconds.
        seconds(0.3);
        EXPECT_EQ(page->mapView->getContentOffset(), table.offsets[sign]);
        seconds(0.6);
        EXPECT_TRUE(page->vbView->isVisible());
        EXPECT_EQ(page->vbView->getPosition(), page->cardPanelHome);
        EXPECT_EQ(page->vbView->curPage, sign);
        // -1 means that no sign is being chosen; the selection held since the touch began has been
        // cleared by the time the panel is in.
        EXPECT_EQ(page->selectedSign, -1);
    }
}

TEST_P(SignBoardsTest, TheShownPanelOnlyTurnsAndTheSameSignSoundsAgain) {
    SignBoardPage* page = runBoards(GetParam());
    ASSERT_TRUE(page && page->vbView);
    engine::Vec2 aside(300, 100);
    choose(page, 1, aside);
    // The first choice slides the panel in, and that slide must be over before the second choice,
    // or its action would still be counted below.
    seconds(1.0);
    ASSERT_EQ(page->vbView->getPosition(), page->cardPanelHome);
    choose(page, 3, aside);
    // Much shorter than the wait after the first choice: a second slide would still be running
    // here, or would have moved the panel from home.
    seconds(0.3);
    EXPECT_EQ(page->vbView->getNumberOfRunningActions(), 0u);  // no second slide
    EXPECT_EQ(page->vbView->getPosition(), page->cardPanelHome);
    EXPECT_EQ(page->vbView->curPage, 3);
    // Taken after sign 3 was already chosen, so the one extra play comes from choosing the same
    // sign again.
    int sounds = selectSounds();
    choose(page, 3, aside);
    EXPECT_EQ(selectSounds(), sounds + 1);
    EXPECT_TRUE(page->lights.at(3)->isVisible());
    EXPECT_EQ(shownLights(page), 1);

    // The close button slides the panel out; the light stays on.
    engine::MenuItem* close = nullptr;
    seconds(0.5);
    // Cards are found by a tag equal to the page index, here 3, the card now shown.
    engine::Node* card = page->vbView->getContainer()->getChildByTag(3);
    ASSERT_TRUE(card && !card->getChildren().empty());
    // The close button is reached by position: the menu is the card's last child and the button
    // the menu's first. Adding a child to the card after its menu would make this cast fail.
    auto* menu = dynamic_cast<engine::Menu*>(card->getChildren().back());
    ASSERT_TRUE(menu && !menu->getChildren().empty());
    close = dynamic_cast<engine::MenuItem*>(menu->getChildren()[0]);
    ASSERT_TRUE(close);
    engine::Vec2 c = centreOf(close);
    tap(c.x, c.y);
    seconds(0.3);
    EXPECT_FALSE(page->vbView->isVisible());
    EXPECT_EQ(page->vbView->getPositionX(), SignBoardPage::kCardPanelAwayX);
    EXPECT_TRUE(page->lights.at(3)->isVisible());
}

TEST_P(SignBoardsTest, ADragOnTheCardPanelNeverScrollsTheMap) {
    SignBoardPage* page = runBoards(GetParam());
    ASSERT_TRUE(page && page->vbView);
    choose(page, 4, {300, 100});
    seconds(1.0);
    // Read after the choice has scrolled the map to sign 4, so that this scroll is not mistaken
    // for one caused by the drag.
    engine::Vec2 offset = page->mapView->getContentOffset();
    engine::Vec2 start(page->cardPanelHome.x + 100, page->cardPanelHome.y + 200);
    down(start.x, start.y);
    frames(1);
    // Ten steps of (-40, -30) add up to (-400, -300), the point where the touch is lifted. What
    // counts is where the drag began, even after it has left the panel.
    for (int i = 1; i <= 10; ++i) {
        move(start.x - 40 * i, start.y - 30 * i);  // down and left, out of the panel onto the map
        frames(1);
    }
    up(start.x - 400, start.y - 300);
    seconds(0.5);
    EXPECT_EQ(page->mapView->getContentOffset(), offset);
    // The map still scrolls under a drag that begins on it.
    page->mapView->setContentOffset({-100, -100});
    // Read back from the view instead of assuming (-100, -100), so the comparison starts from the
    // offset the view really holds.
    offset = page->mapView->getContentOffset();
    down(300, 400);
    frames(1);
    for (int i = 1; i <= 10; ++i) {
        move(300 - 10 * i, 400 - 10 * i);
        frames(1);
    }
    up(200, 300);
    frames(1);
    // The drag runs from (300, 400) to (200, 300). Some movement is enough, as the distance is not
    // checked.
    EXPECT_NE(page->mapView->getContentOffset(), offset);
}

TEST_P(SignBoardsTest, MapAndPanelVanishOnceTheNavigationBarIsLeaving) {
    SignBoardPage* page = runBoards(GetParam());
    ASSERT_TRUE(page && page->vbView);
    choose(page, 0, {300, 100});
    seconds(1.0);
    // Both must be showing first, otherwise finding them hidden after the tap would prove nothing.
    ASSERT_TRUE(page->vbView->isVisible() && page->mapView->isVisible());
    tap(1000, 30);  // the next button
    ASSERT_TRUE(page->sceneGUI->isSceneChanging);
    EXPECT_FALSE(page->vbView->isVisible());
    EXPECT_FALSE(page->mapView->isVisible());
    // Looks again ten frames into the page change, in case something updating each frame shows the
    // map once more.
    frames(10);
    EXPECT_FALSE(page->mapView->isVisible());
}

INSTANTIATE_TEST_SUITE_P(Pages, SignBoardsTest, ::testing::Values(23, 24, 25, 26),
                         [](const ::testing::TestParamInfo<int>& info) {
                             // Gives each run a readable suffix such as P23 in place of an index.
                             // GoogleTest requires these names to be unique and made of letters,
                             // digits and underscores.
                             return "P" + std::to_string(info.param);
                         });

// A fixture without a parameter, for tests that choose their own pages and would gain nothing from
// running four times.
class SignBoardLabelsTest : public LatePagesTest {};

TEST_F(SignBoardLabelsTest, PagesTwentyFiveAndTwentySixPlaceTheirLabelsByLanguage) {
    // `first` is the place of label 0 and `last` that of label 4. On page 25 Korean stands apart
    // from English and Japanese, while on page 26 English stands apart from the other two, so
    // neither page's rule can be reused for the other.
    struct Case {
        int page, language;
        engine::Vec2 first, last;
    } cases[] = {
        {25, LNG_KR, {588, 497}, {328, 425}}, {25, LNG_EN, {582, 497}, {324, 424}},
        {25, LNG_JP, {582, 497}, {324, 424}}, {26, LNG_KR, {436, 439}, {552, 646}},
        {26, LNG_JP, {436, 439}, {552, 646}}, {26, LNG_EN, {432, 439}, {550, 646}},
        {23, LNG_KR, {252, 335}, {737, 173}}, {24, LNG_EN, {162, 825}, {827, 304}},
    };
    for (const Case& c : cases) {
        SignBoardPage* page = rerunPage<SignBoardPage>(c.page, c.language);
        ASSERT_TRUE(page) << c.page;
        ASSERT_EQ(page->labels.size(), 5u) << c.page << " " << c.language;
        EXPECT_EQ(page->labels.at(0)->getPosition(), c.first) << c.page << " " << c.language;
        EXPECT_EQ(page->labels.at(4)->getPosition(), c.last) << c.page << " " << c.language;
    }
}

TEST_F(SignBoardLabelsTest, PageTwentySixTakesItsPicturesFromItsSheetsAndDropsThem) {
    SignBoardPage* page = runPage<SignBoardPage>(26);
    ASSERT_TRUE(page);
    EXPECT_TRUE(logged("***"));
    EXPECT_TRUE(engine::SpriteFrameCache::instance().getSpriteFrameByName("p26_VBI_1.png"));
    EXPECT_TRUE(engine::SpriteFrameCache::instance().getSpriteFrameByName("P26_title.png"));
    // Putting an empty scene in place of the page makes it leave, and the two frames let the
    // change happen before the cache is searched again.
    engine::Director::instance().replaceScene(engine::Scene::create());
    frames(2);
    EXPECT_FALSE(engine::SpriteFrameCache::instance().getSpriteFrameByName("p26_VBI_1.png"));
    EXPECT_FALSE(engine::SpriteFrameCache::instance().getSpriteFrameByName("p26_BG_T_1.png"));
}

TEST_F(SignBoardLabelsTest, PageTwentyThreeLogsAndShowsItsGuideWithTheTutorial) {
    // The setting is written before the page is started, in both halves of this test, because the
    // page has to come up with it.
    engine::SettingsStore::instance().setBool("isTutorial", true);
    P23* page = runPage<P23>(23);
    ASSERT_TRUE(page);
    EXPECT_TRUE(logged("translate done"));
    seconds(0.6);
    EXPECT_TRUE(page->guideLayer);
    // The label's centre is kept as plain coordinates, which outlive the first page. After the
    // director's reset the old page pointer must not be used until the second run assigns it
    // again.
    engine::Vec2 at = {0, 0};
    for (engine::Sprite* l : page->labels)
        if (l->getTag() == 0) at = centreOf(l);
    engine::Director::instance().reset();
    engine::SettingsStore::instance().setBool("isTutorial", false);
    page = runPage<P23>(23);
    ASSERT_TRUE(page);
    seconds(1.6);
    EXPECT_FALSE(page->guideLayer);
    tap(at.x, at.y);
    // The number at the end of the logged line is the sign's index, 0 for the label whose place
    // was remembered.
    EXPECT_TRUE(logged("P23::onTouchBegan::select-->0"));
}

}  // namespace
