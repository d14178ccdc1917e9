// Page 2 on the generated pictures and the book's "P2.csb": the orbit (the Earth once round in
// about 1529 frames, the Moon in about 188, both clockwise), the drag along the Earth's orbit with
// the hurried Moon and the arc-cosine release, the panels held apart while the Earth is held, the
// robot's two touch rules, the marked words per edition, and the picture pop-up (tap, swipe, long
// press, closing).
#include "pages/P2.h"

#include <cmath>
#include <numbers>

#include "engine/timeline/Timeline.h"
#include "engine/ui/MenuItemSprite.h"
#include "frame/CoverScene.h"
#include "frame/GuideLayer.h"
#include "tests/pages/AssetPageFixture.h"

namespace {

constexpr double kPi = std::numbers::pi;
constexpr float kSunX = 313.5f, kSunY = 488;

class P2Test : public pagetest::AssetPageTest {
  protected:
    P2* runP2(int language = LNG_EN) {
        engine::Director::instance().reset();
        setSettings(language, true, true);
        P2* page = runPage<P2>(2);
        if (page) frames(90);  // faded in
        return page;
    }
    static float distanceFromSun(const engine::Node* node) {
        return std::hypot(node->getPositionX() - kSunX, node->getPositionY() - kSunY);
    }
    /// A point of a text page (its node space) on the screen.
    static engine::Vec2 onPage(engine::Node* page, const engine::Vec2& local) {
        return page->convertToWorldSpace(local);
    }
    static void tapAt(const engine::Vec2& p) { tap(p.x, p.y); }
    static engine::Vec2 pictureCentre(P2* page, int n) { return centreOf(page->vbItems.at(n)); }
};

TEST_F(P2Test, TheEarthAndTheMoonGoRoundClockwise) {
    P2* page = runP2();
    ASSERT_TRUE(page && page->earthSprite && page->moonSprite && page->moonOrbitRing && page->earthLabel);
    page->earthAngle = page->earthLabelAngle = 0;
    frames(1);
    // Clockwise (y up): every step turns the Earth the negative way round the Sun, and the Moon
    // the negative way round the Earth.
    engine::Vec2 lastEarth = page->earthSprite->getPosition();
    engine::Vec2 lastMoon = page->moonSprite->getPosition() - lastEarth;
    int earthFrames = 0;
    for (int n = 1; n <= 1600; ++n) {
        frames(1);
        engine::Vec2 earth = page->earthSprite->getPosition();
        engine::Vec2 moon = page->moonSprite->getPosition() - earth;
        float earthTurn =
            (lastEarth.x - kSunX) * (earth.y - kSunY) - (lastEarth.y - kSunY) * (earth.x - kSunX);
        float moonTurn = lastMoon.x * moon.y - lastMoon.y * moon.x;
        ASSERT_LT(earthTurn, 0) << n;
        ASSERT_LT(moonTurn, 0) << n;
        EXPECT_NEAR(distanceFromSun(page->earthSprite), 190, 1e-3);
        EXPECT_NEAR(std::hypot(moon.x, moon.y), 50, 1e-3);
        EXPECT_EQ(page->moonOrbitRing->getPosition(), earth);
        EXPECT_EQ(page->earthLabel->getPosition(), earth);
        lastEarth = earth;
        lastMoon = moon;
        if (!earthFrames && page->earthAngle <= -2 * kPi) earthFrames = n;
    }
    // 2 pi / (1.5 / 365) = 1528.98: the Earth's angle has gone once round after 1529 steps (the
    // first step came with the frame before the loop).
    EXPECT_EQ(earthFrames + 1, 1529);
    // The Moon: 2 pi / (1 / 30) = 188.5 frames a turn.
    page->moonAngle = 0;
    frames(188);
    EXPECT_NEAR(page->moonAngle, -188.0 / 30, 1e-3);
    EXPECT_LT(-page->moonAngle, 2 * kPi);
    frames(1);
    EXPECT_GT(-page->moonAngle, 2 * kPi);
}

TEST_F(P2Test, DraggingKeepsTheEarthOnItsOrbitAndHurriesTheMoon) {
    P2* page = runP2();
    ASSERT_TRUE(page && page->earthSprite && page->sunLabel);
    engine::Vec2 earth = page->earthSprite->getPosition();
    down(earth.x, earth.y);
    EXPECT_TRUE(page->isEarthDragging);
    EXPECT_TRUE(page->sunLabel->isVisible());  // the names come up
    EXPECT_GT(page->sunLabel->getNumberOfRunningActions(), 0u);
    float earthAngle = page->earthAngle;
    const engine::Vec2 fingers[] = {{900, 700}, {320, 480}, {0, 0}, {313.5f, 760}, {50, 488}, {600, 100}};
    for (const engine::Vec2& f : fingers) {
        SCOPED_TRACE(f.x);
        float moonBefore = page->moonAngle;
        move(f.x, f.y);
        frames(1);  // held: no automatic step
        engine::Vec2 e = page->earthSprite->getPosition();
        EXPECT_NEAR(distanceFromSun(page->earthSprite), 190, 1e-3);
        double fingerAngle = std::atan2(f.y - kSunY, f.x - kSunX);
        EXPECT_NEAR(std::atan2(e.y - kSunY, e.x - kSunX), fingerAngle, 1e-4);
        EXPECT_EQ(page->moonOrbitRing->getPosition(), e);
        EXPECT_EQ(page->earthLabel->getPosition(), e);
        EXPECT_NEAR(moonBefore - page->moonAngle, 0.2 + 1.0 / 30, 1e-5);
        EXPECT_NEAR(
            std::hypot(page->moonSprite->getPositionX() - e.x, page->moonSprite->getPositionY() - e.y), 50,
            1e-3);
        EXPECT_EQ(page->earthAngle, earthAngle);
    }
    // A finger exactly on the Sun's centre leaves the Earth where it is.
    engine::Vec2 before = page->earthSprite->getPosition();
    move(kSunX, kSunY);
    EXPECT_EQ(page->earthSprite->getPosition(), before);
    up(kSunX, kSunY);
    EXPECT_NEAR(page->earthAngle, std::atan2(before.y - kSunY, before.x - kSunX), 1e-5);
}

TEST_F(P2Test, TheReleaseAngleTakesItsSignFromTheSunsCentreLine) {
    struct Case {
        const char* what;
        engine::Vec2 release;
        double angle;
    } cases[] = {
        {"above the line: positive", {413.5f, 588}, kPi / 4},
        {"just above", {113.5f, 488.5f}, std::acos(-200 / std::hypot(200.0, 0.5))},
        {"on the line, to the left: negative", {113.5f, 488}, -kPi},
        {"below the line: negative", {213.5f, 388}, -3 * kPi / 4},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        P2* page = runP2();
        ASSERT_TRUE(page);
        engine::Vec2 earth = page->earthSprite->getPosition();
        down(earth.x, earth.y);
        move(c.release.x, c.release.y);
        up(c.release.x, c.release.y);
        EXPECT_FALSE(page->isEarthDragging);
        EXPECT_FALSE(page->isMoonHurry);
        EXPECT_NEAR(page->earthAngle, c.angle, 1e-5);
        EXPECT_EQ(page->earthLabelAngle, page->earthAngle);
        // The orbit carries on clockwise from the release direction.
        frames(1);
        EXPECT_NEAR(page->earthAngle, c.angle - 1.5 / 365, 1e-5);
        engine::Vec2 e = page->earthSprite->getPosition();
        EXPECT_NEAR(std::remainder(std::atan2(e.y - kSunY, e.x - kSunX) - c.angle, 2 * kPi), 0, 1e-4);
    }
}

TEST_F(P2Test, ThePanelsDoNotFollowEachOtherWhileTheEarthIsHeld) {
    P2* page = runP2();
    ASSERT_TRUE(page && page->hbView && page->vbView);
    engine::Vec2 earth = page->earthSprite->getPosition();
    down(earth.x, earth.y);
    page->hbView->curPage = 1;
    page->hbView->isCurPageChanged = true;
    frames(5);
    EXPECT_EQ(page->vbView->curPage, 0);
    EXPECT_TRUE(page->hbView->isCurPageChanged);
    up(earth.x, earth.y);
    frames(1);
    EXPECT_EQ(page->vbView->curPage, 1);
    EXPECT_FALSE(page->hbView->isCurPageChanged);
}

TEST_F(P2Test, TheSpinsKeepTheirRatesHoweverOftenTheOrbitRestarts) {
    P2* page = runP2();
    ASSERT_TRUE(page && page->sunSprite && page->earthSprite);
    for (int i = 0; i < 4; ++i) page->allStart();
    float sun = page->sunSprite->getRotation(), earth = page->earthSprite->getRotation();
    frames(30);
    EXPECT_NEAR(page->sunSprite->getRotation() - sun, 360 * 0.5 / 37.5, 1e-2);
    EXPECT_NEAR(page->earthSprite->getRotation() - earth, 360 * 0.5 / 3.0, 1e-2);
    // The Sun's spin goes on while the orbit is held.
    page->allStop();
    sun = page->sunSprite->getRotation();
    frames(30);
    EXPECT_NEAR(page->sunSprite->getRotation() - sun, 4.8, 1e-2);
}

TEST_F(P2Test, TheRobotTalksOrRestsByHowItsBubbleStands) {
    P2* page = runP2();
    ASSERT_TRUE(page && page->robot.robotTouchArea && page->robot.talkBubble && page->robot.robotTimeline);
    engine::Sprite* bubble = page->robot.talkBubble;
    engine::Timeline* timeline = page->robot.robotTimeline.get();
    engine::Vec2 robot = centreOf(page->robot.robotTouchArea);
    const std::string blip = "Sound/blip_voice.mp3";

    // Bubble hidden: it opens and the robot talks.
    tapAt(robot);
    EXPECT_EQ(timeline->getStartFrame(), 181);
    EXPECT_EQ(effectPlays(blip), 1);
    frames(40);
    EXPECT_EQ(bubble->getOpacity(), 255);
    // Bubble fully shown: it closes and the stand loop comes back 5 s later.
    tapAt(robot);
    EXPECT_TRUE(logged("schedule check blip"));
    EXPECT_EQ(effectPlays(blip), 2);
    EXPECT_TRUE(page->isScheduled(RobotTalk::kStandKey));
    frames(297);
    EXPECT_EQ(timeline->getStartFrame(), 181);
    frames(2);
    EXPECT_EQ(timeline->getStartFrame(), 0);
    EXPECT_EQ(bubble->getOpacity(), 0);

    // Bubble still growing: it shows again and the robot talks again.
    tapAt(robot);
    frames(10);
    tapAt(robot);
    EXPECT_EQ(effectPlays(blip), 4);
    frames(40);
    EXPECT_EQ(bubble->getOpacity(), 255);
    EXPECT_EQ(timeline->getStartFrame(), 181);

    // A touch on the bubble closes it, silently, and brings the stand back 5 s later.
    tapAt(centreOf(bubble));
    EXPECT_TRUE(logged("schedule check talks"));
    EXPECT_EQ(effectPlays(blip), 4);
    frames(35);
    EXPECT_EQ(bubble->getOpacity(), 0);
    frames(270);
    EXPECT_EQ(timeline->getStartFrame(), 0);

    // Page 2's robot stands and talks without the log lines the other robots write.
    for (const std::string& line : frametest::loggedLines()) {
        EXPECT_EQ(line.rfind("run stand animation", 0), std::string::npos) << line;
        EXPECT_EQ(line.rfind("run talk animation", 0), std::string::npos) << line;
    }
}

TEST_F(P2Test, MarkedWordsOpenTheirExplanationsPerEdition) {
    struct Case {
        int language;
        engine::Rect rects[3];
        engine::Vec2 points[3];
    } cases[] = {
        {LNG_KR,
         {{0, 232, 60, 28}, {120, 77, 48, 28}, {256, 84, 50, 30}},
         {{130, 240}, {243, 240}, {241, 163}}},
        {LNG_JP,
         {{0, 232, 84, 41}, {100, 77, 66, 33}, {308, 93, 67, 38}},
         {{130, 240}, {184, 118}, {382, 136}}},
        {LNG_EN,
         {{420, 266, 53, 33}, {792, 85, 151, 30}, {683, 81, 83, 31}},
         {{399, 240}, {768, 116}, {706, 149}}},
    };
    const int pageOf[3] = {0, 0, 2};
    for (const Case& c : cases) {
        for (int word = 0; word < 3; ++word) {
            SCOPED_TRACE(::testing::Message() << "language " << c.language << ", word " << word);
            P2* page = runP2(c.language);
            ASSERT_TRUE(page && page->hbView && page->hbPages.size() == 3u);
            EXPECT_EQ(page->hbPopTextRects[word], c.rects[word]);
            page->hbView->goToCurrNode(pageOf[word]);
            page->vbView->goToCurrNode(pageOf[word]);
            engine::Sprite* textPage = page->hbPages.at(pageOf[word]);
            const engine::Rect& r = c.rects[word];
            // Just outside the word: nothing.
            tapAt(onPage(textPage, {r.minX() - 2, r.midY()}));
            EXPECT_FALSE(page->hbPopTexts.at(word)->isVisible());
            tapAt(onPage(textPage, {r.midX(), r.midY()}));
            EXPECT_TRUE(logged("click popup text"));
            engine::Sprite* text = page->hbPopTexts.at(word);
            EXPECT_TRUE(text->isVisible());
            frames(40);  // 0.2 s rise and 0.4 s growth
            EXPECT_TRUE(page->isHBPopTextShown);
            EXPECT_NEAR(text->getPositionX(), c.points[word].x, 1e-3);
            EXPECT_NEAR(text->getPositionY(), c.points[word].y + 22, 1e-3);
            EXPECT_FALSE(page->hbView->isTouchEnable);
            EXPECT_FALSE(page->vbView->isTouchEnable);
            EXPECT_FALSE(page->vbItems.at(pageOf[word])->isEnabled());
            // The next touch, even on the Earth, only closes it.
            engine::Vec2 earth = page->earthSprite->getPosition();
            tapAt(earth);
            EXPECT_FALSE(page->isEarthDragging);
            frames(13);
            EXPECT_FALSE(text->isVisible());
            EXPECT_FALSE(page->isHBPopTextShown);
            EXPECT_TRUE(page->hbView->isTouchEnable);
            EXPECT_TRUE(page->vbItems.at(pageOf[word])->isEnabled());
        }
    }
}

TEST_F(P2Test, APictureOpensOnATapAndTheNextTouchClosesIt) {
    P2* page = runP2();
    ASSERT_TRUE(page && page->vbItems.size() == 3u);
    engine::Vec2 picture = pictureCentre(page, 0);
    tapAt(picture);
    EXPECT_TRUE(logged("click vb"));
    ASSERT_TRUE(page->popupSprite);
    EXPECT_EQ(page->popupSprite->getTag(), 701);
    EXPECT_EQ(effectPlays("Sound/PopupSound.mp3"), 1);
    EXPECT_TRUE(page->isPopupOpen);
    EXPECT_TRUE(page->getChildByName("ShadowLayer"));
    EXPECT_FALSE(page->isPopupReady);
    // Touches while it opens are taken and do nothing.
    tapAt({100, 700});
    EXPECT_TRUE(page->popupSprite);
    frames(37);
    EXPECT_TRUE(page->isPopupReady);
    EXPECT_NEAR(page->popupSprite->getPositionX(), 512, 1e-3);
    EXPECT_NEAR(page->popupSprite->getPositionY(), 384 - 30, 1e-3);
    // The next touch anywhere closes it; touches meanwhile are refused.
    tapAt({100, 700});
    EXPECT_FALSE(page->isTouchReady);
    engine::Touch during(2, page->earthSprite->getPosition());
    EXPECT_FALSE(page->onTouchBegan(&during));
    EXPECT_FALSE(page->isEarthDragging);
    frames(48);
    EXPECT_FALSE(page->popupSprite);
    EXPECT_FALSE(page->getChildByName("ShadowLayer"));
    EXPECT_TRUE(page->isTouchReady);
    EXPECT_FALSE(page->isPopupOpen);
    EXPECT_TRUE(logged("popup shut down --  end"));

    // The picture of another page opens from that page.
    page->vbView->goToCurrNode(2);
    page->hbView->goToCurrNode(2);
    tapAt(pictureCentre(page, 2));
    ASSERT_TRUE(page->popupSprite);
    EXPECT_EQ(page->popupSprite->getTexture(), page->largeImages.at(2)->getTexture());
}

TEST_F(P2Test, ASwipeOpensNothingAndALongPressDimsThePicture) {
    P2* page = runP2();
    ASSERT_TRUE(page && page->vbItems.size() == 3u);
    engine::Vec2 picture = pictureCentre(page, 0);
    // Moved 6 px sideways within 0.5 s, and back onto the picture: no pop-up.
    down(picture.x, picture.y);
    frames(5);
    move(picture.x + 6, picture.y);
    move(picture.x, picture.y);
    frames(1);
    up(picture.x, picture.y);
    frames(2);
    EXPECT_FALSE(page->popupSprite);
    EXPECT_TRUE(page->isMoved);

    // 5 px is still a tap.
    down(picture.x, picture.y);
    move(picture.x + 5, picture.y);
    up(picture.x + 5, picture.y);
    frames(1);
    EXPECT_TRUE(page->popupSprite);
    frames(40);
    tapAt({100, 700});
    frames(50);
    ASSERT_FALSE(page->popupSprite);

    // Held 0.5 s: dimmed, both panels locked; moving off the picture lights it again.
    engine::Node* image = page->vbItems.at(0)->getNormalImage();
    down(picture.x, picture.y);
    frames(29);
    EXPECT_EQ(image->getOpacity(), 255);
    frames(2);
    EXPECT_TRUE(page->isLongPressed);
    EXPECT_EQ(image->getOpacity(), 122);
    EXPECT_FALSE(page->vbView->isTouchEnable);
    EXPECT_FALSE(page->hbView->isTouchEnable);
    EXPECT_TRUE(logged("checkLongPress::selected item: 2001"));
    move(picture.x, 100);
    EXPECT_EQ(image->getOpacity(), 255);
    up(picture.x, 100);
    frames(1);
    EXPECT_FALSE(page->popupSprite);
    // The end of the touch frees both panels again.
    EXPECT_TRUE(page->vbView->isTouchEnable);
    EXPECT_TRUE(page->hbView->isTouchEnable);
    // A tap shorter than the long press leaves nothing dimmed once the finger is up.
    down(picture.x, 100);
    up(picture.x, 100);
    frames(40);
    EXPECT_EQ(image->getOpacity(), 255);
    EXPECT_TRUE(page->hbView->isTouchEnable);
}

TEST_F(P2Test, TheGuideAndTheFactory) {
    for (int language : {LNG_KR, LNG_EN, LNG_JP}) {
        SCOPED_TRACE(language);
        engine::Director::instance().reset();
        setSettings(language, true, true);
        engine::SettingsStore::instance().setBool("isTutorial", language == LNG_JP);
        P2* page = runPage<P2>(2);
        ASSERT_TRUE(page);
        EXPECT_EQ(engine::SettingsStore::instance().getInt("isPageIndex", 0), 2);
        EXPECT_EQ(page->sceneGUI->preSceneTag, 1);
        EXPECT_EQ(page->sceneGUI->nextSceneTag, 3);
        EXPECT_TRUE(page->bgSprite && page->earthSprite && page->moonSprite && page->robotScene);
        EXPECT_EQ(page->robotScene->getTag(), 7000);
        EXPECT_EQ(page->vbItems.size(), 3u);
        frames(31);
        EXPECT_EQ(page->guideLayer != nullptr, language == LNG_JP);
    }
}

}  // namespace

namespace {

class OpeningPagesWithNothingInstalled : public pagetest::AssetPageTest {
  protected:
    void SetUp() override {
        AssetPageTest::SetUp();
        // Take the installed pictures and the timelines away again.
        namespace fs = std::filesystem;
        for (const std::string& dir : {dataDir(), appDir()})
            for (const auto& entry : fs::directory_iterator(dir))
                if (entry.is_symlink()) fs::remove(entry.path());
    }
    void TearDown() override {
        CoverScene::_isGoInP1 = false;
        AssetPageTest::TearDown();
    }
};

TEST_F(OpeningPagesWithNothingInstalled, PagesBuildRunAndTakeTouchesWithoutTheirAssets) {
    for (int number : {1, 2, 4}) {
        SCOPED_TRACE(number);
        engine::Director::instance().reset();
        CoverScene::_isGoInP1 = true;
        engine::Scene* scene = SceneGUI::createSceneByIndex(SceneIndex(number));
        ASSERT_TRUE(scene);
        engine::Director::instance().runWithScene(scene);
        for (int i = 0; i < 120; ++i) {
            frames(1);
            tap(100 + 7 * i, 50 + 5 * i);
        }
        down(320, 499);
        move(600, 600);
        up(313.5f, 488);
        frames(600);
        EXPECT_TRUE(engine::Director::instance().getRunningScene());
    }
}

}  // namespace
