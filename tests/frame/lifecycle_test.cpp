// The content-page lifecycle on the frame: what a page writes and silences when it is built, the
// music marker, the navigation bar's readiness and its transitions, the leaving guard, the sprite
// sheets a page removes, the picture frames and the text panel's page height, and the back key.
#include <fstream>

#include "FrameFixture.h"
#include "engine/core/Layer.h"
#include "engine/core/Transition.h"
#include "engine/input/KeyListener.h"
#include "engine/input/TouchListener.h"
#include "engine/render/Sprite.h"
#include "engine/ui/Menu.h"
#include "engine/ui/MenuItemSprite.h"
#include "frame/ContentPage.h"

namespace {

/// What the test pages saw while they were built.
struct BuildRecord {
    int pageIndexOnDisk = -1;  // "isPageIndex" in the store's file when the page's own parts began
    // The scene the director was running during the build. Comparing it with the old page's scene
    // shows that the new page is made before the old one is replaced.
    engine::Scene* runningScene = nullptr;
    // Goes up once per loadRes() for every TestPage number, so the first page counts as well: 2
    // means that one further page was built.
    int built = 0;
};
// One record shared by all TestPage<N> types, as a static member would be separate for each N.
// SetUp clears it.
BuildRecord& record() {
    static BuildRecord r;
    return r;
}

// Scene factories take no arguments, so the pages learn the test's data directory from here. SetUp
// fills it before any page is built.
std::string g_dataDir;

/// A content page with the standard skeleton: one or two text pages, one picture, a sheet, a slider.
template <int N>
class TestPage : public ContentPage {
  public:
    // Static because its result is handed to the ContentPage constructor, before the TestPage
    // itself exists.
    static ContentPageSpec makeSpec() {
        ContentPageSpec spec;
        spec.number = N;
        // The two pages differ in height, 100 and 200 in the pictures SetUp writes, which the page
        // height test depends on. The first %s stands for the folder and the second for a suffix,
        // empty in those file names.
        spec.textPages = {"%sHB_t%s.png", "%sHB_tall%s.png"};
        spec.picturePages = {"%sVB_t%s.png"};
        spec.sheets = {"Images/Scenes/pt/pt_texture.plist"};
        spec.effects = {"Sound/slidebar.mp3"};
        spec.syncPanels = true;
        spec.sliderMaximum = 100;
        return spec;
    }
    // The page is the scene's first child, and runPage() relies on that. If the page cannot be
    // made, the scene is returned empty.
    static engine::Scene* createScene() {
        engine::Scene* scene = engine::Scene::create();
        if (auto* page = engine::createAutoreleased<TestPage>()) scene->addChild(page);
        return scene;
    }
    TestPage() : ContentPage(makeSpec()) {}
    bool init() override {
        // The base has to go first. The page number must be on disk before loadRes() looks for it,
        // and the listeners of this page's own panels must be made after the earlier ones are
        // silenced, or they would be removed with them.
        if (!ContentPage::init()) return false;
        loadRes();
        initGUI();
        initHBView();
        initVBView();
        initControlSlider();
        initListener();
        startFadeIn();
        scheduleUpdate();
        loadSound();
        return true;
    }
    void loadRes() override {
        // Reads through a new store, so that only what has reached the file counts; -1 stands for
        // a missing file or key.
        record().pageIndexOnDisk = engine::SettingsStore(g_dataDir).getInt("isPageIndex", -1);
        record().runningScene = engine::Director::instance().getRunningScene();
        ++record().built;
        // The sheets have to be loaded before the sprite below asks for one of their frames by
        // name.
        for (const auto& sheet : spec().sheets) addSpriteSheet(sheet);
        if (auto* s = engine::Sprite::createWithSpriteFrameName("pt_frame.png")) addChild(s);
        createBGWithFile("Images/Scenes/pt/pt_bg.png");
    }
    const char* className() const override { return "TestPage"; }
};

/// A plain target scene: one full-screen colour layer, so its displacement shows in the draw list.
int g_plainBuilt = 0;
// Used as the factory for several scene numbers and for the cover. The counter tells how many such
// scenes were asked for, whichever number led here.
engine::Scene* plainScene() {
    ++g_plainBuilt;
    engine::Scene* scene = engine::Scene::create();
    scene->addChild(engine::ColorLayer::create({10, 20, 30, 255}));
    return scene;
}

class LifecycleTest : public frametest::FrameTest {
  protected:
    void SetUp() override {
        FrameTest::SetUp();
        writeCommonPictures();
        writePicture("Images/Scenes/Content/HB_t.png", 950, 100);
        writePicture("Images/Scenes/Content/HB_tall.png", 950, 200);
        writePicture("Images/Scenes/Content/VB_t.png", 336, 336);
        writePicture("Images/Scenes/pt/pt_bg.png", 1024, 768);
        writePicture("Images/Scenes/pt/pt_texture.png", 16, 16);
        // A sheet with a single frame, 10 x 10 pixels cut from the 16 x 16 picture written above.
        // The frame name must match the one loadRes() asks for.
        std::ofstream(dataDir() + "Images/Scenes/pt/pt_texture.plist")
            << R"(<?xml version="1.0" encoding="UTF-8"?>
<plist version="1.0"><dict>
<key>frames</key><dict>
<key>pt_frame.png</key><dict><key>frame</key><string>{{0,0},{10,10}}</string><key>offset</key><string>{0,0}</string>
<key>rotated</key><false/><key>sourceSize</key><string>{10,10}</string></dict>
</dict>
<key>metadata</key><dict><key>format</key><integer>2</integer><key>size</key><string>{16,16}</string>
<key>textureFileName</key><string>pt_texture.png</string></dict>
</dict></plist>
)";
        g_dataDir = dataDir();
        // These are globals, so values from an earlier test would otherwise remain.
        record() = {};
        g_plainBuilt = 0;
        // Pages 5 to 7 are real content pages, with plain scenes as page 4 and as the index map,
        // so each button of page 5 has somewhere to lead.
        auto& registry = SceneRegistry::instance();
        registry.add(4, &plainScene);
        registry.add(5, &TestPage<5>::createScene);
        registry.add(6, &TestPage<6>::createScene);
        registry.add(7, &TestPage<7>::createScene);
        registry.add(SCENE_INDEX_MAP, &plainScene);
    }

    /// Runs page N as the first scene; returns its layer.
    template <int N>
    TestPage<N>* runPage() {
        engine::Scene* scene = TestPage<N>::createScene();
        engine::Director::instance().runWithScene(scene);
        // The unchecked cast holds because createScene() adds the page and nothing else.
        return static_cast<TestPage<N>*>(scene->getChildren()[0]);
    }
    // The time is the director's total, not a duration from now; after earlier frames a caller has
    // to add the current total itself. The 1e-9 takes up rounding in the summed frame times, which
    // could otherwise cost one frame too many.
    static void framesUntil(double seconds) {
        auto& director = engine::Director::instance();
        while (director.getTotalTime() + 1e-9 < seconds) director.stepFrame();
    }
    std::string musicPlay() const { return "music-play " + dataDir() + "Sound/main_BGM.mp3 loop"; }

    // Button middles on the 1024 x 768 screen: previous and next are 50 from their sides, as 1024
    // - 50 = 974.
    static constexpr engine::Vec2 kPrevious{50, 40}, kNext{974, 40}, kIndex{512, 738};
};

TEST_F(LifecycleTest, PageWritesItsNumberFirstAndSilencesEveryOtherListener) {
    // Another number is put in the file first, so that reading 5 later proves that the page wrote
    // it.
    engine::SettingsStore::instance().setInt("isPageIndex", 28);
    engine::SettingsStore::instance().flush();
    auto* stray = engine::TouchListener::create();
    stray->onTouchBegan = [](engine::Touch*) { return true; };
    // A fixed priority ties this listener to no node, so it does not go away with a scene and the
    // page itself has to remove it.
    dispatcher().addEventListenerWithFixedPriority(stray, -5);

    auto* page = runPage<5>();
    EXPECT_EQ(record().pageIndexOnDisk, 5);
    EXPECT_EQ(page->getPageIndex(), 5);
    EXPECT_FALSE(stray->isRegistered());
    ASSERT_TRUE(page->hbView && page->vbView && page->controlSlider);
    // The page's own panels are created after the silencing and must still be listening.
    EXPECT_TRUE(page->hbView->getTouchListener()->isRegistered());
}

TEST_F(LifecycleTest, MusicStartsOnTheFirstPageAndGoesOnBetweenPages) {
    runPage<5>();
    EXPECT_EQ(BaseScene::_mBGMType, 0);
    framesUntil(1.4);
    tap(kNext.x, kNext.y);
    // Long enough for the half-second transition to finish, so a restart by the incoming page
    // would have shown in the count.
    frames(40);
    EXPECT_EQ(record().built, 2);
    EXPECT_EQ(audioCount(musicPlay()), 1);

    // The marker decides: at 0 a page takes its music as playing already and leaves it alone,
    // while any other value, here 4, makes the next page start it again and put 0 back.
    BaseScene::_mBGMType = 4;  // the index map stopped the music
    engine::Director::instance().replaceScene(TestPage<7>::createScene());
    frames(2);
    EXPECT_EQ(audioCount(musicPlay()), 2);
    EXPECT_EQ(BaseScene::_mBGMType, 0);
}

TEST_F(LifecycleTest, NoMusicAndMarkerKeptWithMusicOff) {
    setSettings(LNG_EN, false, true);
    runPage<5>();
    frames(2);
    EXPECT_EQ(audioCount(musicPlay()), 0);
    // With music on the page would have set 0 here. It has to leave the marker when it starts
    // nothing.
    EXPECT_EQ(BaseScene::_mBGMType, 2);
}

TEST_F(LifecycleTest, BarRefusesPressesUntilItsFadePasses199AndTakesOnePress) {
    auto* page = runPage<5>();
    framesUntil(0.4);  // still in the fade's pause
    tap(kNext.x, kNext.y);
    // The fade starts at 0.5 s and takes one second to reach 255. At 1.25 s the opacity is 0.75 x
    // 255 = 191, still under the limit; at 1.30 s it is 0.8 x 255 = 204 and presses count.
    framesUntil(1.25);  // 0.75 s into the fade: opacity 191
    tap(kNext.x, kNext.y);
    EXPECT_FALSE(page->sceneGUI->isSceneChanging);
    EXPECT_EQ(record().built, 1);

    framesUntil(1.30);  // 0.8 s into the fade: past 199
    EXPECT_GT(page->sceneGUI->getMenu()->getOpacity(), 199);
    // The press is split by hand so that the checks come straight after the release, with no
    // further frame in which the old page could be replaced.
    down(kNext.x, kNext.y);
    frames(1);
    up(kNext.x, kNext.y);
    // The next page is built inside the press, while this page still runs.
    EXPECT_EQ(record().built, 2);
    EXPECT_EQ(record().runningScene, page->getParent());
    EXPECT_EQ(record().pageIndexOnDisk, 6);
    EXPECT_TRUE(page->sceneGUI->isSceneChanging);
    EXPECT_TRUE(logged("NEXT_BUTTON"));
    EXPECT_EQ(audioCount("effect-play " + dataDir() + "Sound/PageNext.mp3"), 1);
    // All three buttons vanish with the first press, so a second one cannot start another change
    // of scene.
    for (auto* item : {page->sceneGUI->preItem, page->sceneGUI->nextItem, page->sceneGUI->indexItem})
        EXPECT_FALSE(item->isVisible());
}

TEST_F(LifecycleTest, PressesAreSilentWithEffectsOff) {
    setSettings(LNG_EN, true, false);
    runPage<5>();
    framesUntil(1.4);
    tap(kIndex.x, kIndex.y);
    // Only the sound depends on the effects setting; the press still builds its target and writes
    // its log line.
    EXPECT_EQ(g_plainBuilt, 1);
    EXPECT_TRUE(logged("INDEX_BUTTON"));
    EXPECT_EQ(audioCount("effect-play " + dataDir() + "Sound/IndexSceneButton.mp3"), 0);
}

TEST_F(LifecycleTest, EachButtonLeadsItsWayOverHalfASecond) {
    struct Case {
        const char* button;
        engine::Vec2 at;
        bool slide;    // slide-in, else move-in
        float dx, dy;  // sign of the incoming scene's displacement on the first frame
    } cases[] = {
        {"previous", kPrevious, true, -1, 0},
        {"next", kNext, true, 1, 0},
        {"index", kIndex, false, 0, 1},
    };
    for (const Case& c : cases) {
        engine::Director::instance().reset();
        engine::Director::instance().getEventDispatcher().reset();
        // Page 5 leads back to a plain scene; page 7 on to a plain scene would need page 8: use 5.
        SceneRegistry::instance().add(6, &plainScene);
        g_plainBuilt = 0;
        auto* page = runPage<5>();
        // The total time is added because framesUntil() takes an absolute time and earlier rows
        // may already have used some.
        framesUntil(engine::Director::instance().getTotalTime() + 1.4);
        tap(c.at.x, c.at.y);
        ASSERT_EQ(g_plainBuilt, 1) << c.button;
        // During a change of scene the transition itself is the director's running scene.
        auto* transition =
            dynamic_cast<engine::TransitionScene*>(engine::Director::instance().getRunningScene());
        ASSERT_TRUE(transition) << c.button;
        EXPECT_EQ(dynamic_cast<engine::TransitionSlideIn*>(transition) != nullptr, c.slide) << c.button;
        EXPECT_EQ(dynamic_cast<engine::TransitionMoveIn*>(transition) != nullptr, !c.slide) << c.button;
        EXPECT_DOUBLE_EQ(transition->getDuration(), 0.5);
        const auto& quads = engine::Director::instance().getDrawList().quads();
        ASSERT_FALSE(quads.empty());
        // The incoming plain scene draws one quad, expected last in the list. At rest its first
        // corner would be at 0, so the sign of the corner tells the side it comes from: negative x
        // is the left, positive x the right, positive y the top.
        engine::Vec2 corner = quads.back().vertices[0].position;
        EXPECT_EQ(corner.x > 0, c.dx > 0) << c.button;
        EXPECT_EQ(corner.x < 0, c.dx < 0) << c.button;
        EXPECT_EQ(corner.y > 0, c.dy > 0) << c.button;

        // The page being left keeps its panels hidden every frame until it is gone.
        page->retain();
        // The page is retained so that it can still be examined while it is being left. Showing
        // the panel again before each frame proves that the page hides it every time and not just
        // once.
        for (int i = 0; i < 5; ++i) {
            page->hbView->setVisible(true);
            frames(1);
            EXPECT_FALSE(page->hbView->isVisible());
            EXPECT_FALSE(page->vbView->isVisible());
            EXPECT_FALSE(page->hbBgSprite->isVisible());
        }
        page->release();
        frames(30);
        EXPECT_FALSE(engine::Director::instance().isInTransition()) << c.button;
    }
}

TEST_F(LifecycleTest, PageRemovesItsSpriteSheetWhenDestroyed) {
    runPage<5>();
    frames(1);
    EXPECT_TRUE(engine::SpriteFrameCache::instance().getSpriteFrameByName("pt_frame.png"));
    engine::Director::instance().replaceScene(plainScene());
    // The old page is destroyed during these frames, and its sheet has to leave the cache with it.
    frames(2);
    EXPECT_FALSE(engine::SpriteFrameCache::instance().getSpriteFrameByName("pt_frame.png"));
}

TEST_F(LifecycleTest, PictureFramesPlaceTheirPictures) {
    auto* page = runPage<5>();
    // Type 1 hangs its picture by the top-right corner, 20 inside a 380 x 500 page: 380 - 20 = 360
    // and 500 - 20 = 480. The other two hang by the top-left corner, 22 inside a 380 x 380 page,
    // as 380 - 22 = 358; the last also puts the picture behind with z -1.
    struct Case {
        VB_TYPE type;
        engine::Vec2 position;  // on a frame page of 380 x 380 (type 1: 380 x 500)
        engine::Vec2 anchor;
        int z;
    } cases[] = {
        {VB_TYPE_LONG, {360, 480}, {1, 1}, 0},
        {VB_TYPE_SHORT, {22, 358}, {0, 1}, 0},
        {VB_TYPE_SHORT_BEHIND, {22, 358}, {0, 1}, -1},
    };
    for (const Case& c : cases) {
        auto* picture = engine::Node::create();
        picture->setContentSize({100, 100});
        Qel_CustomScrollView* view = page->createVBView({picture}, c.type);
        ASSERT_TRUE(view);
        EXPECT_EQ(picture->getPosition(), c.position) << c.type;
        EXPECT_EQ(picture->getAnchorPoint(), c.anchor) << c.type;
        EXPECT_EQ(picture->getLocalZOrder(), c.z) << c.type;
        // Between the picture and the container lies one node, the frame page.
        EXPECT_EQ(picture->getParent()->getParent(), view->getContainer()) << c.type;
        float frameHeight = c.type == VB_TYPE_LONG ? 500 : 380;
        // The frame keeps 17 from the right edge and 20 from the top, so x is 627 for all types
        // and y is 248 for the 500-high frame or 368 for the 380-high ones.
        EXPECT_EQ(view->getPosition(), engine::Vec2(1024 - 380 - 17, 768 - frameHeight - 20));
    }
    auto* picture = engine::Node::create();
    // Types just outside the known range, 4 and 0, give null instead of some default frame.
    EXPECT_FALSE(page->createVBView({picture}, VB_TYPE(4)));
    EXPECT_FALSE(page->createVBViewBg(VB_TYPE(0)));
}

TEST_F(LifecycleTest, TextPanelTakesItsTallestPagesHeight) {
    auto* page = runPage<5>();
    frames(1);
    Qel_CustomScrollView* hb = page->hbView;
    EXPECT_EQ(hb->pageHeight, 200);
    EXPECT_EQ(hb->viewHeight, 140);
    EXPECT_EQ(hb->getPosition(), engine::Vec2(20, 20));
    EXPECT_EQ(page->hbBgSprite->getPosition(), engine::Vec2(17, 220));
    // The first text page is only 100 high, yet drags as far as the 200-high one needs.
    down(400, 100);
    // The drag climbs 14 x 7 = 98, more than the 200 - 140 = 60 that the panel can scroll, so the
    // offset has to stop at 60.
    for (int i = 1; i <= 14; ++i) move(400, 100.0f + 7 * i);
    up(400, 199);
    EXPECT_EQ(hb->getScrollView()->getContentOffset().y, 60);
}

TEST_F(LifecycleTest, PanelsFollowEachOtherAndTheTextPanelWins) {
    auto* page = runPage<5>();
    frames(1);
    // Both panels report a change at once, with different pages, to see which one is followed.
    page->hbView->curPage = 1;
    page->hbView->isCurPageChanged = true;
    page->vbView->curPage = 0;
    page->vbView->isCurPageChanged = true;
    frames(1);
    // The text panel is handled first: its page 1 is copied to the picture panel and its flag
    // cleared. The picture panel's own page 0 is lost by then, so its turn on the next frame finds
    // 1 on both sides.
    EXPECT_EQ(page->vbView->curPage, 1);
    EXPECT_FALSE(page->hbView->isCurPageChanged);
    EXPECT_TRUE(page->vbView->isCurPageChanged);  // handled on the next frame
    frames(1);
    EXPECT_EQ(page->hbView->curPage, 1);
    EXPECT_FALSE(page->vbView->isCurPageChanged);
}

TEST_F(LifecycleTest, BackKeySlidesTheCoverInFromTheLeft) {
    runPage<5>();
    frames(1);
    // The cover is registered by name after the page is already running, so it must be looked up
    // when the key is released.
    SceneRegistry::instance().addNamed(BaseContentScene::kCoverName, &plainScene);
    dispatcher().dispatchKeyReleased(engine::KeyCode::Back);
    frames(1);
    auto* transition =
        dynamic_cast<engine::TransitionSlideIn*>(engine::Director::instance().getRunningScene());
    ASSERT_TRUE(transition);
    EXPECT_DOUBLE_EQ(transition->getDuration(), 0.5);
    // A negative corner means that the cover comes in from the left, the same way as for the
    // previous button.
    EXPECT_LT(engine::Director::instance().getDrawList().quads().back().vertices[0].position.x, 0);
}

}  // namespace
