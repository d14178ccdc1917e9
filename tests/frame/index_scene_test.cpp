// The index map: where it opens and where the ship flies first, tapped page and group stops, the
// sub-menus, the drag, the music marker and the back key.
#include "CoverFixture.h"
#include "engine/timeline/Timeline.h"
#include "engine/ui/Menu.h"
#include "engine/ui/MenuItem.h"
#include "frame/ContentPage.h"
#include "frame/FrameScenes.h"
#include "frame/SceneGUI.h"

namespace covertest {
namespace {

/// A content page with nothing but the skeleton's music, for what the map leaves to the next page.
class MusicPage : public ContentPage {
  public:
    // Static because the result is handed to the base constructor, before any part of MusicPage
    // exists. The number 12 matches the stop under which the page is registered.
    static ContentPageSpec makeSpec() {
        ContentPageSpec spec;
        spec.number = 12;
        return spec;
    }
    // Records its number by hand, so that tests can see from builtPages when the map asked for the
    // page. The entry is made even if the page fails to initialise, in which case the scene comes
    // back empty.
    static engine::Scene* createScene() {
        builtPages().push_back(12);
        engine::Scene* scene = engine::Scene::create();
        if (auto* page = engine::createAutoreleased<MusicPage>()) scene->addChild(page);
        return scene;
    }
    MusicPage() : ContentPage(makeSpec()) {}
    // The music starts only after the base has initialised; a failed base ends here without
    // touching the sound.
    bool init() override {
        if (!ContentPage::init()) return false;
        loadSound();
        return true;
    }
    void loadRes() override {}
};

class IndexSceneTest : public CoverTest {
  protected:
    /// Screen position of a stop of the map as it lies now.
    static engine::Vec2 stopOnScreen(IndexScene* map, int tag) {
        // Worked out from the stop's node at the moment of the call, so a position taken before
        // the map moves is stale afterwards.
        return onScreen(map->mapMenu->getChildByTag(tag));
    }
    // Sub-menus are counted from 1 while the vector starts at 0, so sub-menu 2 is submenus[1]. Its
    // buttons are found by page number, which is their tag.
    static engine::Vec2 submenuButton(IndexScene* map, int which, int page) {
        return onScreen(map->submenus[which - 1]->getChildByTag(page));
    }
    static bool submenuShown(IndexScene* map, int which) { return map->submenuBoxes[which - 1]->isVisible(); }
};

TEST_F(IndexSceneTest, OpensWhereTheLastPageWasAndFliesThere) {
    // mapX is the map's left edge and shipAt a place on the screen. The map is 512 points wider
    // than the 1024-point screen, so at the right end a stop at 1280 on the map shows at 1280 -
    // 512 = 768.
    struct Case {
        int stored;
        float mapX;
        int submenu;  // shown after opening, 0 none
        engine::Vec2 shipAt;
    } cases[] = {
        {18, -(kMapWidth - 1024), 2, {1280 - (kMapWidth - 1024), 588}},  // group 17 to 21, right end
        {4, 0, 1, {148, 365}},                                           // group 2 to 6, left end
        {28, 0, 0, {288, 90}},                                           // the cover stop
        {16, -(kMapWidth - 1024), 0, {1060 - (kMapWidth - 1024), 420}},
        {7, 0, 0, {150, 700}},
        {1, 0, 0, {500, 400}},  // not on the map: the ship stays where its file put it
    };
    for (const Case& c : cases) {
        engine::Director::instance().reset();
        IndexScene* map = runMap(c.stored);
        ASSERT_TRUE(map && map->ship) << c.stored;
        EXPECT_FLOAT_EQ(map->mapBg->getPositionX(), c.mapX) << c.stored;
        for (int which = 1; which <= 3; ++which)
            EXPECT_EQ(submenuShown(map, which), which == c.submenu) << c.stored << " sub-menu " << which;
        // Page 1 has no stop, so no flight begins and the map can be used at once. For the others
        // the stops are off until the flight is over.
        EXPECT_EQ(map->isFlying, c.stored != 1) << c.stored;
        EXPECT_EQ(map->mapMenu->isEnabled(), c.stored == 1) << c.stored;

        // The ship arrives after 2 s, but the flight counts as running for another second of
        // pause, so position and flag are checked at different times.
        framesFor(2.0);
        EXPECT_NEAR(map->ship->getPositionX(), c.shipAt.x, 0.01) << c.stored;
        EXPECT_NEAR(map->ship->getPositionY(), c.shipAt.y, 0.01) << c.stored;
        framesFor(1.0);
        EXPECT_FALSE(map->isFlying) << c.stored;
        EXPECT_TRUE(map->mapMenu->isEnabled()) << c.stored;
        // One more second shows that the opening flight ends without building a page, unlike a
        // flight started by a tap.
        frames(60);
        EXPECT_FALSE(engine::Director::instance().isInTransition()) << c.stored;  // opens nothing
        EXPECT_TRUE(builtPages().empty());
        for (int which = 1; which <= 3; ++which)
            EXPECT_EQ(submenuShown(map, which), which == c.submenu) << c.stored << " sub-menu " << which;
    }
}

TEST_F(IndexSceneTest, FlightGrowsThenShrinksTheShipAndPlaysItsSound) {
    IndexScene* map = runMap(28);
    ASSERT_TRUE(map && map->ship && map->shipTimeline);
    EXPECT_TRUE(map->shipTimeline->isPlaying());
    EXPECT_EQ(audioCount("effect-play " + dataDir() + "Sound/index_ship.mp3"), 1);
    EXPECT_EQ(map->ship->getTag(), IndexScene::kShipTag);
    // The scale peaks at 1.0 halfway through the 2 s flight and is down to 0.5 on landing. The
    // ship's own animation plays on through the pause and is then put back to frame 0.
    framesFor(1.0);
    EXPECT_NEAR(map->ship->getScale(), 1.0, 0.02);
    framesFor(1.0);
    EXPECT_NEAR(map->ship->getScale(), 0.5, 0.02);
    framesFor(1.0);
    EXPECT_FALSE(map->shipTimeline->isPlaying());
    EXPECT_EQ(map->shipTimeline->getCurrentFrame(), 0);
}

TEST_F(IndexSceneTest, TappedPageStopTwinklesAndItsPageMovesInFromTheBottom) {
    SceneRegistry::instance().add(12, &stubPage<12>);
    IndexScene* map = runMap(28);
    ASSERT_TRUE(map);
    // Lets the opening flight and its pause run out, because taps are ignored until then.
    framesFor(3.0);
    ASSERT_FALSE(map->isFlying);

    auto& director = engine::Director::instance();
    engine::Vec2 stop = stopOnScreen(map, 12);
    // The tap is sent by hand instead of through tapAt, so that the clock can be read right at the
    // release, with no frame in between.
    down(stop.x, stop.y);
    frames(1);
    up(stop.x, stop.y);  // the stop's callback runs here, between two frames
    double tapped = director.getTotalTime();
    EXPECT_TRUE(map->isFlying);
    EXPECT_EQ(map->targetTag, 12);
    engine::Sprite* twinkle = map->twinkles[6];
    // The samples fall at 0.5 s, 1.2 s and 1.7 s after the tap: up to 255 in 0.5 s, down to 50 in
    // 0.7 s, then up again in 0.5 s.
    framesFor(0.5);
    EXPECT_NEAR(twinkle->getOpacity(), 255, 1);
    framesFor(0.7);
    EXPECT_NEAR(twinkle->getOpacity(), 50, 1);
    framesFor(0.5);
    EXPECT_NEAR(twinkle->getOpacity(), 255, 1);  // and again, for ever
    for (size_t i = 0; i < map->twinkles.size(); ++i) {
        if (i == 6) continue;
        EXPECT_EQ(map->twinkles[i]->getOpacity(), 0) << i;
    }
    // The page is not built at the tap, as the cover does with page 1, but only when the flight
    // and its pause are over.
    EXPECT_TRUE(builtPages().empty());

    // 2 s of flight and 1 s of pause.
    while (builtPages().empty() && director.getTotalTime() < 20) frames(1);
    // The tolerance is a frame and a half, 0.025 s, because flight and pause can only end on a
    // frame boundary.
    EXPECT_NEAR(director.getTotalTime() - tapped, 3.0, 1.5 / 60);
    EXPECT_EQ(builtPages(), std::vector<int>{12});
    frames(1);
    auto* move = dynamic_cast<engine::TransitionMoveIn*>(transition());
    ASSERT_TRUE(move);
    EXPECT_DOUBLE_EQ(move->getDuration(), 0.5);
    EXPECT_LT(lastQuadCorner().y, 0);  // from below the screen
}

TEST_F(IndexSceneTest, CoverAndLastPageStopsLightUpAndStopTheTwinkles) {
    SceneRegistry::instance().add(27, &stubPage<27>);
    IndexScene* map = runMap(28);
    ASSERT_TRUE(map);
    framesFor(3.0);
    tapAt(stopOnScreen(map, 12));
    // The flight and pause take 3 s, so the attempt to open page 12 has been made and has failed.
    // The map must then accept the next tap.
    framesFor(3.5);  // page 12 is not built: the map stays
    EXPECT_TRUE(logged("no scene is built for number 12"));
    ASSERT_FALSE(map->isFlying);
    EXPECT_GT(map->twinkles[6]->getOpacity(), 0);

    // The stop tagged 0 is the one that leads to the cover, although the cover is stored as page
    // 28.
    tapAt(stopOnScreen(map, 0));
    EXPECT_EQ(map->startLight->getOpacity(), 255);
    EXPECT_EQ(map->twinkles[6]->getOpacity(), 0);
    // Opacity 0 alone would not do: a twinkle still running would raise it again on the next
    // frame. No running action means it has really stopped.
    EXPECT_EQ(map->twinkles[6]->getNumberOfRunningActions(), 0u);
    framesFor(3.1);
    auto* move = dynamic_cast<engine::TransitionMoveIn*>(transition());
    ASSERT_TRUE(move);
    ASSERT_TRUE(move->getInScene()->getChildrenCount());
    EXPECT_TRUE(dynamic_cast<CoverScene*>(move->getInScene()->getChildren()[0]));
}

TEST_F(IndexSceneTest, GroupStopOpensItsSubmenuAndStaysThenAButtonOpensAtOnce) {
    SceneRegistry::instance().add(2, &stubPage<2>);
    IndexScene* map = runMap(28);
    ASSERT_TRUE(map);
    framesFor(3.0);
    tapAt(stopOnScreen(map, IndexScene::kGroupFirst));
    EXPECT_TRUE(submenuShown(map, 1));
    // Exactly one action, so the twinkle has been started and is not stacked on another.
    EXPECT_EQ(map->twinkles[0]->getNumberOfRunningActions(), 1u);
    // Longer than the 3 s of flight and pause, after which a page stop would have opened its page.
    // A group stop leaves the map and its sub-menu standing.
    framesFor(3.5);
    EXPECT_FALSE(map->isFlying);
    EXPECT_FALSE(engine::Director::instance().isInTransition());
    EXPECT_TRUE(submenuShown(map, 1));
    EXPECT_TRUE(builtPages().empty());

    // Counts every line of the audio log, whatever its kind, so that any sound caused by the
    // button would change the number.
    int effectsBefore = static_cast<int>(audioLines().size());
    tapAt(submenuButton(map, 1, 2));
    EXPECT_EQ(builtPages(), std::vector<int>{2});
    auto* move = dynamic_cast<engine::TransitionMoveIn*>(transition());
    ASSERT_TRUE(move);
    EXPECT_DOUBLE_EQ(move->getDuration(), 0.5);
    EXPECT_EQ(static_cast<int>(audioLines().size()), effectsBefore);  // no sound
}

TEST_F(IndexSceneTest, SubmenuOpenedOnArrivalOpensItsPageAtOnceEvenDuringTheFlight) {
    SceneRegistry::instance().add(19, &stubPage<19>);
    // Page 18 lies in the group 17 to 21, so the map opens with sub-menu 2 already shown.
    IndexScene* map = runMap(18);
    ASSERT_TRUE(map);
    ASSERT_TRUE(submenuShown(map, 2));
    // Ten frames are well inside the 2 s flight. The map's own stops are off at this time, yet the
    // sub-menu's buttons must answer.
    frames(10);
    ASSERT_TRUE(map->isFlying);
    tapAt(submenuButton(map, 2, 19));
    EXPECT_EQ(builtPages(), std::vector<int>{19});
    EXPECT_TRUE(dynamic_cast<engine::TransitionMoveIn*>(transition()));
}

TEST_F(IndexSceneTest, TapOnAnotherStopClosesTheSubmenu) {
    IndexScene* map = runMap(4);
    ASSERT_TRUE(map);
    framesFor(3.0);
    ASSERT_TRUE(submenuShown(map, 1));
    tapAt(stopOnScreen(map, 9));
    EXPECT_FALSE(submenuShown(map, 1));
    // Stop 9 has the twinkle at index 3, just as stop 12 has the one at index 6.
    EXPECT_EQ(map->twinkles[3]->getNumberOfRunningActions(), 1u);
}

TEST_F(IndexSceneTest, TouchOutsideEveryMenuHidesTheSubmenus) {
    IndexScene* map = runMap(4);
    ASSERT_TRUE(map);
    framesFor(3.0);
    ASSERT_TRUE(submenuShown(map, 1));
    // The check comes before the release, so it is the touch going down that hides the sub-menu.
    down(700, 700);
    EXPECT_FALSE(submenuShown(map, 1));
    up(700, 700);

    // A touch on a sub-menu button is the menu's: the sub-menu stays.
    map->submenuControll(1);
    // Both coordinates are taken before the touch is sent, while the sub-menu is still in place.
    // The touch is left down, since a release would press the button and open a page.
    down(submenuButton(map, 1, 3).x, submenuButton(map, 1, 3).y);
    EXPECT_TRUE(submenuShown(map, 1));
}

TEST_F(IndexSceneTest, DragMovesMapAndShipThirteenPointsAndStopsAtBothEnds) {
    IndexScene* map = runMap(28);
    ASSERT_TRUE(map);
    framesFor(3.0);
    float shipX = map->ship->getPositionX();

    // Along the top edge, where no stop lies at either end of the map.
    const float y = 740;
    // Right at the left end: nothing moves.
    down(500, y);
    // A finger moving right pulls the map right, which the left end at 0 forbids. The stops are
    // still switched off from the first move until the finger lifts, even though the map stays
    // put.
    move(600, y);
    EXPECT_FLOAT_EQ(map->mapBg->getPositionX(), 0);
    EXPECT_FALSE(map->mapMenu->isEnabled());
    up(600, y);
    EXPECT_TRUE(map->mapMenu->isEnabled());

    // Left: 13 a move event, until one more step would pass the right end (-512): 39 steps, -507.
    down(600, y);
    // The finger moves 10 points but the map 13: the step is fixed for each move event, whatever
    // the distance.
    move(590, y);
    EXPECT_FLOAT_EQ(map->mapBg->getPositionX(), -13);
    EXPECT_FLOAT_EQ(map->ship->getPositionX(), shipX - 13);
    // With the move above these are 61 events, of which 39 count: 39 x 13 = 507, and a 40th step
    // would reach 520, past 512. The map therefore rests 5 points short of its end, and the ship
    // moves by the same amount to stay over its stop.
    for (int i = 0; i < 60; ++i) move(500 - i, y);
    EXPECT_FLOAT_EQ(map->mapBg->getPositionX(), -507);
    EXPECT_FLOAT_EQ(map->ship->getPositionX(), shipX - 507);
    up(440, y);

    // The direction is the finger's whole travel since the touch began, not its last step.
    down(300, y);
    move(400, y);
    // The last step goes left, from 400 to 350, but the finger is still 50 points right of where
    // it began at 300. Both moves therefore push the map right, 2 x 13 = 26.
    move(350, y);
    EXPECT_FLOAT_EQ(map->mapBg->getPositionX(), -507 + 26);
    // From -481 it takes 37 steps of 13 to reach exactly 0; the remaining moves change nothing.
    for (int i = 0; i < 60; ++i) move(400 + i, y);
    EXPECT_FLOAT_EQ(map->mapBg->getPositionX(), 0);
    EXPECT_FLOAT_EQ(map->ship->getPositionX(), shipX);
    up(460, y);
}

TEST_F(IndexSceneTest, TapsDuringAFlightAreIgnored) {
    SceneRegistry::instance().add(12, &stubPage<12>);
    IndexScene* map = runMap(28);
    ASSERT_TRUE(map);
    // Half a second into the opening flight, which still has 1.5 s to go before its pause.
    frames(30);
    ASSERT_TRUE(map->isFlying);
    tapAt(stopOnScreen(map, 12));
    // The direct call goes round the disabled menu, so the callback itself must refuse while the
    // ship flies.
    map->menuIndexCallback(static_cast<engine::MenuItem*>(map->mapMenu->getChildByTag(12)));
    // The target is still the stop of the opening flight, and no launch is noted, so the landing
    // has no page to open.
    EXPECT_EQ(map->targetTag, 28);
    EXPECT_FALSE(map->isLaunch);
    EXPECT_EQ(map->twinkles[6]->getOpacity(), 0);
    // Long enough for the rest of the flight and its pause, when a tap wrongly accepted would have
    // built page 12.
    framesFor(5.0);
    EXPECT_TRUE(builtPages().empty());
    EXPECT_FALSE(engine::Director::instance().isInTransition());
}

TEST_F(IndexSceneTest, MapStopsTheMusicAndTheNextContentPageRestartsIt) {
    // MusicPage is a real content page and not a stub, so the pictures shared by all pages have to
    // exist before the map opens it.
    writeCommonPictures();
    SceneRegistry::instance().add(12, &MusicPage::createScene);
    // The marker is static and no content page has run here, so it is set by hand to make the map
    // find music playing.
    BaseScene::_mBGMType = 0;  // a content page's music plays
    IndexScene* map = runMap(28);
    ASSERT_TRUE(map);
    EXPECT_EQ(BaseScene::_mBGMType, 4);
    EXPECT_EQ(audioCount("music-stop"), 1);
    EXPECT_EQ(audioCount("effect-preload " + dataDir() + "Sound/index_ship.mp3"), 1);

    framesFor(3.0);
    tapAt(stopOnScreen(map, 12));
    framesFor(3.1);
    ASSERT_EQ(builtPages(), std::vector<int>{12});
    EXPECT_EQ(audioCount("music-play " + dataDir() + "Sound/main_BGM.mp3 loop"), 1);
    // The map left the marker at 4, which is not the content pages' value, so the page started its
    // music and set the marker back to 0. Had it stayed at 0, the page could not tell that the
    // music had stopped.
    EXPECT_EQ(BaseScene::_mBGMType, 0);
}

TEST_F(IndexSceneTest, BackKeySlidesTheCoverInFromTheBottomOverOneSecond) {
    IndexScene* map = runMap(28);
    ASSERT_TRUE(map);
    // The key is released while the opening flight is still running, which does not hold it back.
    dispatcher().dispatchKeyReleased(engine::KeyCode::Back);
    frames(1);
    auto* slide = dynamic_cast<engine::TransitionSlideIn*>(transition());
    ASSERT_TRUE(slide);
    EXPECT_DOUBLE_EQ(slide->getDuration(), 1.0);
    ASSERT_TRUE(slide->getInScene()->getChildrenCount());
    EXPECT_TRUE(dynamic_cast<CoverScene*>(slide->getInScene()->getChildren()[0]));
    EXPECT_LT(lastQuadCorner().y, 0);
}

TEST_F(IndexSceneTest, BackKeyDuringAFlightLeadsToTheCoverNotToTheStop) {
    SceneRegistry::instance().add(12, &stubPage<12>);
    IndexScene* map = runMap(28);
    ASSERT_TRUE(map);
    framesFor(3.0);
    tapAt(stopOnScreen(map, 12));
    // At 2.5 s the ship has landed and is in its pause, half a second before page 12 would be
    // built.
    framesFor(2.5);
    dispatcher().dispatchKeyReleased(engine::KeyCode::Back);
    framesFor(2.0);  // the flight lands while the cover slides in
    EXPECT_TRUE(builtPages().empty());
    // The one-second slide is over by now, so the running scene is the cover's own and no longer
    // the transition.
    engine::Scene* running = engine::Director::instance().getRunningScene();
    ASSERT_TRUE(running && running->getChildrenCount());
    EXPECT_TRUE(dynamic_cast<CoverScene*>(running->getChildren()[0]));
}

TEST_F(IndexSceneTest, BookKnowsTheCoverByNameAndTheMapByNumber) {
    // Has to come before the table below, whose initialisers build the scenes straight away from
    // what is registered.
    registerFrameScenes();
    struct Case {
        engine::Scene* scene;
        const char* layer;
    } cases[] = {
        {SceneGUI::createSceneByIndex(SCENE_INDEX_MAP), "IndexScene"},
        {SceneRegistry::instance().createNamed(BaseContentScene::kCoverName), "CoverScene"},
        {SceneRegistry::instance().createNamed("index"), "IndexScene"},
    };
    for (const Case& c : cases) {
        ASSERT_TRUE(c.scene && c.scene->getChildrenCount()) << c.layer;
        auto* layer = dynamic_cast<engine::Layer*>(c.scene->getChildren()[0]);
        ASSERT_TRUE(layer) << c.layer;
        // Compares the text of the names; EXPECT_EQ on two C strings would compare their
        // addresses.
        EXPECT_STREQ(layer->className(), c.layer);
    }
}

TEST_F(IndexSceneTest, MissingMapPictureBuildsNoMap) {
    // Removed before runMap, as the picture is loaded while the map is being built; without it the
    // map is refused altogether.
    std::filesystem::remove(appDir() + "Images/IndexImage/map_bg.png");
    IndexScene* map = runMap(28);
    EXPECT_FALSE(map);
    // The message may name the picture by its full path or by the relative one it was asked for,
    // and either is accepted.
    EXPECT_TRUE(logged("cannot load image: " + appDir() + "Images/IndexImage/map_bg.png") ||
                logged("cannot load image: Images/IndexImage/map_bg.png"));
}

}  // namespace
}  // namespace covertest
