// The cover: the start button's take-off into page 1, the index button, the back key's
// press-again-to-quit, the title following a language switch, and what the cover records.
#include "CoverFixture.h"
#include "engine/timeline/Timeline.h"
#include "engine/ui/MenuItem.h"
#include "frame/CustomToast.h"

namespace covertest {
namespace {

// Drives the cover through simulated touches, back-key releases and frames, then judges it by its
// own members, the text log, the audio log and the Director's state. A test builds its cover with
// runCover and stops early if none comes back, since everything after that dereferences it.
// Settings, stub pages and removed files have to be in place before that call, because they shape
// what the cover builds. Tests that loop over cases reset the Director before each new cover, so
// that no scene or end request is carried over.
class CoverSceneTest : public CoverTest {
  protected:
    // Counts direct children only; each successful cast adds 1 and each failed one 0.
    int toasts(CoverScene* cover) const {
        int n = 0;
        for (engine::Node* child : cover->getChildren()) n += dynamic_cast<CustomToast*>(child) != nullptr;
        return n;
    }
};

TEST_F(CoverSceneTest, EnteringRecordsTheCoverAndLoopsTheIdleFrames) {
    // A value other than 28 is stored first, so that the 28 read below can only have been written
    // by the cover.
    engine::SettingsStore::instance().setInt("isPageIndex", 12);
    CoverScene* cover = runCover();
    ASSERT_TRUE(cover);
    // A second store on the same directory does not share the singleton's memory, so it finds 28
    // only if the value has reached the disk.
    EXPECT_EQ(engine::SettingsStore(dataDir()).getInt("isPageIndex"), 28);  // flushed at once

    ASSERT_TRUE(cover->mainTimeline && cover->btnStart01 && cover->btnStart02 && cover->btnStartDown);
    // The limit of 100 steps keeps a stalled timeline from hanging the test. Reaching frame 40
    // within 40 steps means the timeline advances by at least one frame a step on average.
    int steps = 0;
    while (cover->mainTimeline->getCurrentFrame() < 40 && steps < 100) frames(1), ++steps;
    EXPECT_LE(steps, 40);
    frames(1);
    EXPECT_EQ(cover->mainTimeline->getCurrentFrame(), 0);  // the idle loop wraps after frame 40
    EXPECT_TRUE(cover->indexButton && cover->indexButton->getParent());
    EXPECT_EQ(audioCount("effect-preload " + dataDir() + "Sound/button.mp3"), 1);
    EXPECT_EQ(audioCount("music-play " + dataDir() + "Sound/home.mp3 loop"), 1);
}

TEST_F(CoverSceneTest, StartAndIndexRefusedWhileABoxIsOpen) {
    for (bool settingsBox : {false, true}) {
        engine::Director::instance().reset();
        // The checks below look for lines that must be absent, so anything logged in the previous
        // pass has to go first.
        frametest::loggedLines().clear();
        CoverScene* cover = runCover();
        ASSERT_TRUE(cover);
        tapAt(settingsBox ? kSettingButton : kInfoButton);
        ASSERT_TRUE(settingsBox ? cover->infoLayer->getIsSetting() : cover->infoLayer->getIsInfo());
        frames(30);

        // Down and up are sent separately here, because the claim on touch 1 has to be read while
        // the finger is still down.
        down(kStart.x, kStart.y);
        EXPECT_FALSE(cover->touchListener->hasClaimed(1));  // the touch is not even claimed
        up(kStart.x, kStart.y);
        tapAt(kIndexButton);
        // Calling both callbacks directly goes round the touch listener and the menu, which shows
        // that the callbacks refuse by themselves as well.
        cover->menuStartCallback(nullptr);
        cover->menuIndexCallback(nullptr);
        frames(2);
        EXPECT_FALSE(logged("click 'start'"));
        EXPECT_FALSE(logged("click 'index'"));
        EXPECT_FALSE(logged("do start"));
        EXPECT_FALSE(logged("do index"));
        EXPECT_TRUE(cover->isStartEnabled);
        EXPECT_FALSE(engine::Director::instance().isInTransition());
        // Frames up to 40 belong to the idle loop and the take-off begins at 41, so this shows
        // that the timeline was not sent into the take-off.
        EXPECT_LE(cover->mainTimeline->getCurrentFrame(), 40);
    }
}

TEST_F(CoverSceneTest, TakeOffLeadsToPageOneAndNothingElseStartsMeanwhile) {
    // The stub has to be registered before the press, since the press is what builds the page,
    // long before it is shown.
    SceneRegistry::instance().add(1, &stubPage<1>);
    CoverScene* cover = runCover();
    ASSERT_TRUE(cover);
    tapAt(kStart);
    EXPECT_EQ(logCount("click 'start'"), 1);
    EXPECT_EQ(builtPages(), std::vector<int>{1});  // page 1 is made at the press
    EXPECT_FALSE(cover->isStartEnabled);
    EXPECT_TRUE(cover->btnStartDown->isVisible());
    EXPECT_FALSE(cover->btnStart01->isVisible());
    EXPECT_FALSE(cover->btnStart02->isVisible());
    EXPECT_EQ(audioCount("effect-play " + dataDir() + "Sound/button.mp3"), 1);
    EXPECT_EQ(audioCount("effect-play " + dataDir() + "Sound/Lighting.mp3"), 1);
    EXPECT_EQ(audioCount("music-volume 0.5"), 1);

    // Nothing that is touched during the take-off starts anything.
    tapAt(kStart);
    tapAt(kIndexButton);
    tapAt(kInfoButton);
    tapAt(kSettingButton);
    EXPECT_EQ(logCount("click 'start'"), 1);
    EXPECT_FALSE(logged("click 'index'"));
    EXPECT_FALSE(cover->infoLayer->getIsInfo());
    EXPECT_FALSE(cover->infoLayer->getIsSetting());
    EXPECT_EQ(builtPages().size(), 1u);

    // The take-off covers 190 frames, 41 to 230. Two seconds are about 120 of them at one timeline
    // frame a tick, so the volume is already back while the page is still waiting to open.
    framesFor(2.0);
    EXPECT_EQ(audioCount("music-volume 1"), 1);  // full volume again 2 s after the press
    EXPECT_FALSE(CoverScene::_isGoInP1);
    EXPECT_FALSE(engine::Director::instance().isInTransition());

    // Frames 41 to 230: the page opens once the take-off has reached frame 230.
    while (cover->mainTimeline->getCurrentFrame() < 230) frames(1);
    frames(1);
    EXPECT_TRUE(logged("do start"));
    EXPECT_TRUE(CoverScene::_isGoInP1);
    // While scenes change, the running scene is the transition itself; the page is found as its
    // incoming scene.
    auto* fade = dynamic_cast<engine::TransitionCrossFade*>(engine::Director::instance().getRunningScene());
    ASSERT_TRUE(fade);
    EXPECT_DOUBLE_EQ(fade->getDuration(), 0.5);
    // The scene shown is the very object kept since the press, so the page is not built a second
    // time at the end of the take-off.
    EXPECT_EQ(fade->getInScene(), cover->p1Scene.get());
}

TEST_F(CoverSceneTest, WithoutPageOneTheStartIsLoggedAndTheCoverStays) {
    CoverScene* cover = runCover();
    ASSERT_TRUE(cover);
    tapAt(kStart);
    // Longer than the 190 frames of the take-off, so its end has passed and the cover has had time
    // to put its button back.
    frames(200);
    EXPECT_TRUE(logged("no scene is built for number 1"));
    EXPECT_FALSE(CoverScene::_isGoInP1);
    // The cover's parent is the scene that holds it. Finding it still running rules out a
    // transition as well as another page.
    EXPECT_EQ(engine::Director::instance().getRunningScene(), cover->getParent());
    EXPECT_TRUE(cover->isStartEnabled);  // the cover is usable again
    EXPECT_TRUE(cover->btnStart01->isVisible());
}

TEST_F(CoverSceneTest, IndexButtonSlidesTheMapInFromTheTop) {
    CoverScene* cover = runCover();
    ASSERT_TRUE(cover);
    tapAt(kIndexButton);
    EXPECT_TRUE(logged("click 'index'"));
    EXPECT_TRUE(logged("do index"));
    EXPECT_EQ(audioCount("effect-play " + dataDir() + "Sound/IndexSceneButton.mp3"), 1);
    auto* slide = dynamic_cast<engine::TransitionSlideIn*>(transition());
    ASSERT_TRUE(slide);
    EXPECT_DOUBLE_EQ(slide->getDuration(), 1.0);
    // The count is asserted first because the next line reads child 0, which an empty scene does
    // not have.
    ASSERT_TRUE(slide->getInScene()->getChildrenCount());
    EXPECT_TRUE(dynamic_cast<IndexScene*>(slide->getInScene()->getChildren()[0]));
    EXPECT_GT(lastQuadCorner().y, 0);  // the incoming map stands above the screen at first
}

TEST_F(CoverSceneTest, BackKeyTwiceWithinThreeSecondsEnds) {
    struct Case {
        double pause;
        bool ends;
    } cases[] = {{0.5, true}, {2.9, true}, {3.5, false}};
    for (const Case& c : cases) {
        // Without the reset, the end requested by the case before would still stand and the check
        // after the first key press would fail.
        engine::Director::instance().reset();
        CoverScene* cover = runCover();
        ASSERT_TRUE(cover);
        dispatcher().dispatchKeyReleased(engine::KeyCode::Back);
        frames(1);
        EXPECT_EQ(toasts(cover), 1) << c.pause;
        EXPECT_FALSE(engine::Director::instance().isEndRequested());
        framesFor(c.pause);
        dispatcher().dispatchKeyReleased(engine::KeyCode::Back);
        frames(1);
        EXPECT_EQ(engine::Director::instance().isEndRequested(), c.ends) << c.pause;
        // A second press after 3.5 s counts as a first one again: it ends nothing and adds a new
        // notice while the old one is still among the children, hence 2. A press in time ends the
        // book without another notice, hence 1.
        EXPECT_EQ(toasts(cover), c.ends ? 1 : 2) << c.pause;
    }
}

TEST_F(CoverSceneTest, BackKeyNoticeSpeaksTheBooksLanguage) {
    struct Case {
        int language;
        const char* notice;
    } cases[] = {
        {LNG_KR, "뒤로 버튼을 한번 더 터치하시면 종료됩니다"},
        {LNG_JP, "後にボタンをもう一度タッチしたら終了されます"},
        {LNG_EN, "One more click the back button to exit"},
    };
    for (const Case& c : cases) {
        engine::Director::instance().reset();
        // The language is set before the cover is built, and afresh in each case, as the settings
        // outlive the cover.
        setSettings(c.language, true, true);
        CoverScene* cover = runCover();
        ASSERT_TRUE(cover);
        dispatcher().dispatchKeyReleased(engine::KeyCode::Back);
        frames(1);
        CustomToast* toast = nullptr;
        for (engine::Node* child : cover->getChildren())
            if (auto* t = dynamic_cast<CustomToast*>(child)) toast = t;
        ASSERT_TRUE(toast && toast->toastLabel);
        EXPECT_EQ(toast->toastLabel->getString(), c.notice);
        EXPECT_EQ(toast->getLocalZOrder(), 10);
    }
}

TEST_F(CoverSceneTest, TitleFollowsTheLanguageAtTheNextFrame) {
    const std::string en = appDir() + "Images/CoverImages/main_title_en.png";
    const std::string jp = appDir() + "Images/CoverImages/main_title_jp.png";
    const std::string kr = appDir() + "Images/CoverImages/main_title_kr.png";
    struct Case {
        int startLanguage;
        const char* deviceLanguage;
        int button;  // InfoLayer option tag
        std::string before, after;
        float width;
    } cases[] = {
        {LNG_EN, "ja", InfoLayer::kLocalLanguageTag, en, jp, 420},
        {LNG_JP, "ja", InfoLayer::kEnglishTag, jp, en, 400},
        {LNG_EN, "ko", InfoLayer::kLocalLanguageTag, en, kr, 410},  // every edition has its own title
        {LNG_KR, "ko", InfoLayer::kEnglishTag, kr, en, 400},
    };
    for (const Case& c : cases) {
        engine::Director::instance().reset();
        setSettings(c.startLanguage, true, true);
        // The device language decides which edition the local-language button stands for: "ja"
        // leads to the Japanese title, "ko" to the Korean one.
        engine::SettingsStore::instance().setString("isDeviceLanguage", c.deviceLanguage);
        CoverScene* cover = runCover();
        ASSERT_TRUE(cover && cover->titleSprite);
        EXPECT_EQ(cover->titleSprite->getTexture()->getPath(), c.before);
        engine::Vec2 position = cover->titleSprite->getPosition();

        // A bare item carrying the option's tag is enough to stand for the button, so the settings
        // box need not be opened.
        auto* item = engine::MenuItem::create();
        item->setTag(c.button);
        cover->infoLayer->optionMenuCallback(item);
        EXPECT_EQ(cover->titleSprite->getTexture()->getPath(), c.before);  // not before the next frame
        frames(1);
        EXPECT_EQ(cover->titleSprite->getTexture()->getPath(), c.after) << c.deviceLanguage;
        // Each title picture has its own width, so this shows that the sprite took on the new
        // picture's size and not just its texture. The position must stay the same despite that
        // change.
        EXPECT_FLOAT_EQ(cover->titleSprite->getContentSize().width, c.width);
        EXPECT_EQ(cover->titleSprite->getPosition(), position);
        // The change flag is down again after the frame that swapped the title, so one language
        // change is handled once.
        EXPECT_FALSE(cover->infoLayer->getIsLanguageChanged());
    }
}

TEST_F(CoverSceneTest, JapaneseTitleStandsWhereTheJapaneseLayoutWantsIt) {
    setSettings(LNG_JP, true, true);
    CoverScene* cover = runCover();
    ASSERT_TRUE(cover && cover->titleSprite);
    EXPECT_EQ(cover->titleSprite->getPosition(), engine::Vec2(-11.76f, 54.13f));
    // A node's position is relative to its parent, so the coordinates above mean the intended
    // place only under this node.
    EXPECT_EQ(cover->titleSprite->getParent()->getName(), "main_en_cont");
}

TEST_F(CoverSceneTest, MissingTimelineGivesALoggedCoverThatStillOpensTheMap) {
    // The file is removed before runCover, since the cover loads its timeline while it is being
    // built.
    std::filesystem::remove(appDir() + "kvob_main_en.csb");
    CoverScene* cover = runCover();
    ASSERT_TRUE(cover);
    EXPECT_FALSE(cover->mainTimeline);
    bool named = false;
    // Only the file's name is searched for, in any line, so the wording of the message may change
    // freely.
    for (const auto& line : frametest::loggedLines())
        named |= line.find("kvob_main_en.csb") != std::string::npos;
    EXPECT_TRUE(named);
    tapAt(kStart);  // no start button: nothing happens
    EXPECT_FALSE(logged("click 'start'"));
    tapAt(kIndexButton);
    EXPECT_TRUE(logged("do index"));
}

}  // namespace
}  // namespace covertest
