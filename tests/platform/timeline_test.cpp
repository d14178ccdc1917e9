/*
 * Tests the loading and playback of timelines, and the touch buttons in the loaded trees, through
 * a file written to disk. The base fixture encodes a sample cover document next to the pictures it
 * uses. The tests then load a node tree and a timeline from it separately, join them with
 * runAction, and step engine frames or jump the playhead to see what the nodes show. The playhead
 * advances by itself only while the timeline is playing on a node that is on stage. The button
 * fixture builds on the same tree and sends touches to the button directly or through the
 * dispatcher, recording what its listener hears.
 */
#include "engine/core/RefPtr.h"
#include "engine/input/EventDispatcher.h"
#include "engine/render/Image.h"
#include "engine/render/SpriteFrameCache.h"
#include "engine/render/TextureCache.h"
#include "engine/timeline/Button.h"
#include "engine/timeline/TimelineLoader.h"
#include "engine/timeline/TimelineWriter.h"
#include "tests/platform/PlatformFixture.h"
#include "tests/platform/TimelineSamples.h"

namespace platformtest {
namespace {
using engine::Button;
using engine::Node;
using engine::Sprite;
using engine::Timeline;
using engine::TimelineLoader;
using engine::Vec2;

class TimelineTest : public PlatformTest {
  protected:
    // The pictures and the search path come first because the loader resolves names such as
    // Images/ship.png against the app folder. Images/not_there.png is not among them, which the
    // missing-picture test relies on.
    void SetUp() override {
        PlatformTest::SetUp();
        picture("app/Images/btn.png", 40, 20);
        picture("app/Images/btn_down.png", 40, 20);
        picture("app/Images/ship.png", 16, 8);
        engine::FileUtils::instance().setSearchPaths({path("app")});
        // These two looks exist only as cached sprite frames, with no file behind them, so a node
        // that shows one proves that the loader asked the frame cache.
        for (const char* name : {"btn_a.png", "btn_b.png"}) {
            auto* texture = engine::Texture::createWithImage(engine::Image(8, 6), name);
            auto* frame = engine::SpriteFrame::createWithTexture(texture, engine::Rect(0, 0, 8, 6));
            engine::SpriteFrameCache::instance().addSpriteFrame(frame, name);
        }
        std::string error;
        // A fatal failure in SetUp makes the test framework skip the test body, so no test runs
        // against a half-written file.
        ASSERT_TRUE(engine::timeline::writeTimelineFile(path("app/kvob_main_en.csb"), coverDocument(), error))
            << error;
    }
    // The director goes first so that the stage lets go of its nodes before the caches behind
    // their pictures are emptied. The caches are shared by the whole process, so entries left here
    // would be found by the next test.
    void TearDown() override {
        engine::Director::instance().reset();
        engine::SpriteFrameCache::instance().removeSpriteFrames();
        engine::TextureCache::instance().removeAllTextures();
        PlatformTest::TearDown();
    }
    // The size matters to callers: sprites and buttons take their content size from the picture. A
    // failed assertion returns from this helper only, and SetUp goes on.
    void picture(const std::string& name, int w, int h) {
        writeFile(name, "");
        ASSERT_TRUE(engine::Image(w, h).savePng(path(name)));
    }

    /// The cover's tree on stage with its timeline running on the root.
    struct Cover {
        // Plain pointers that own nothing: the stage keeps the tree, and the tree keeps its
        // running timeline. They are not to be used after the director is reset.
        Node* tree;
        Timeline* timeline;
        Node* ship;
    };
    Cover cover() {
        Node* tree = TimelineLoader::loadNodeTree("kvob_main_en.csb");
        Timeline* timeline = TimelineLoader::loadTimeline("kvob_main_en.csb");
        // EXPECT is used because the fatal ASSERT form cannot appear in a function that returns a
        // value.
        EXPECT_TRUE(tree && timeline);
        stage()->addChild(tree);
        // Running the timeline on the root puts every node of the tree within reach of its tracks.
        // It does not start playback; tests call play() or gotoFrameAndPause() themselves.
        tree->runAction(timeline);
        return {tree, timeline, tree->getChildByName("ship")};
    }
};

TEST_F(TimelineTest, NodesAreFoundByNameAndTagAsChildrenAndDescendants) {
    Node* tree = TimelineLoader::loadNodeTree("kvob_main_en.csb");
    ASSERT_NE(tree, nullptr);
    EXPECT_EQ(tree->getName(), "kvob_main_en");
    Node* cont = tree->getChildByName("main_en_cont");
    ASSERT_NE(cont, nullptr);
    EXPECT_EQ(tree->getChildByTag(5), cont);
    // The buttons are grandchildren: not direct children of the root, found by a descendant search.
    EXPECT_EQ(tree->getChildByName("main_btn_start01"), nullptr);
    Node* start01 = cont->getChildByName("main_btn_start01");
    ASSERT_NE(start01, nullptr);
    EXPECT_EQ(tree->findDescendantByName("main_btn_start01"), start01);
    // Tag 13 sits two levels down, so this covers the descendant search by tag as the line above
    // does by name.
    EXPECT_EQ(tree->findDescendantByTag(13), cont->getChildByName("main_btn_start_down"));
    EXPECT_EQ(tree->findDescendantByTag(364), tree->getChildByTag(363)->getChildByName("flame"));
    EXPECT_EQ(tree->findDescendantByName("nobody"), nullptr);
    EXPECT_EQ(tree->getChildByTag(9000), tree->getChildByName("s10_touch"));
}

TEST_F(TimelineTest, EveryNodeTakesItsPropertiesFromTheFile) {
    Node* tree = TimelineLoader::loadNodeTree("kvob_main_en.csb");
    ASSERT_NE(tree, nullptr);
    auto* ship = dynamic_cast<Sprite*>(tree->getChildByName("ship"));
    ASSERT_NE(ship, nullptr);
    EXPECT_EQ(ship->getContentSize(), engine::Size(16, 8));
    // A picture loaded from a file reports its full resolved path, while one taken from the frame
    // cache, like start02 below, reports the bare frame name.
    EXPECT_EQ(ship->getResourceName(), path("app/Images/ship.png"));
    EXPECT_EQ(ship->getAnchorPoint(), Vec2(0.25f, 0.75f));
    EXPECT_EQ(ship->getScaleX(), 2);
    EXPECT_EQ(ship->getScaleY(), 0.5f);
    EXPECT_EQ(ship->getRotation(), 30);
    EXPECT_EQ(ship->getOpacity(), 128);
    EXPECT_EQ(ship->getLocalZOrder(), 3);
    EXPECT_TRUE(ship->isCascadeOpacityEnabled());

    Node* touch = tree->getChildByName("s10_touch");
    EXPECT_STREQ(touch->kind(), "Node");
    // The box is in the parent's space. With the anchor at (0, 0) its origin is the node's own
    // position, so position and size are checked together.
    EXPECT_EQ(touch->getBoundingBox(), engine::Rect(40, 50, 100, 50));
    EXPECT_FALSE(touch->isVisible());
    EXPECT_EQ(touch->getAnchorPoint(), Vec2(0, 0));

    Node* cont = tree->getChildByName("main_en_cont");
    auto* start02 = dynamic_cast<Sprite*>(cont->getChildByName("main_btn_start02"));
    ASSERT_NE(start02, nullptr);
    EXPECT_EQ(start02->getResourceName(), "btn_a.png");
    EXPECT_EQ(start02->getAnchorPoint(), Vec2(0.5f, 0.5f));
    auto* button = dynamic_cast<Button*>(cont->getChildByName("main_btn_start01"));
    ASSERT_NE(button, nullptr);
    // The size is that of btn.png as written in SetUp.
    EXPECT_EQ(button->getContentSize(), engine::Size(40, 20));
    EXPECT_FALSE(cont->getChildByName("main_btn_start_down")->isVisible());
    // Children are visited in z-order.
    EXPECT_EQ(cont->getChildren().back(), start02);
}

// A missing picture must not cost the node: it stays in the tree under its name, without a
// texture, and keeps the 10 x 20 size stored in the document so that layout still holds.
TEST_F(TimelineTest, AMissingPictureGivesAnEmptySpriteOfTheFilesSizeAndOneLogLine) {
    Node* tree = TimelineLoader::loadNodeTree("kvob_main_en.csb");
    ASSERT_NE(tree, nullptr);
    auto* flame = dynamic_cast<Sprite*>(tree->findDescendantByName("flame"));
    ASSERT_NE(flame, nullptr);
    EXPECT_EQ(flame->getTexture(), nullptr);
    EXPECT_EQ(flame->getContentSize(), engine::Size(10, 20));
    EXPECT_TRUE(logged("Images/not_there.png"));
}

TEST_F(TimelineTest, EachLoadGivesANewTree) {
    Node* a = TimelineLoader::loadNodeTree("kvob_main_en.csb");
    Node* b = TimelineLoader::loadNodeTree("kvob_main_en.csb");
    ASSERT_TRUE(a && b);
    EXPECT_NE(a, b);
    EXPECT_NE(a->getChildByName("ship"), b->getChildByName("ship"));
    // Distinct pointers alone would not rule out shared state, so one ship is moved and the other
    // must stay where it was.
    a->getChildByName("ship")->setPosition(1, 2);
    EXPECT_NE(b->getChildByName("ship")->getPosition(), Vec2(1, 2));
    EXPECT_NE(TimelineLoader::loadTimeline("kvob_main_en.csb"),
              TimelineLoader::loadTimeline("kvob_main_en.csb"));
}

// Each bad file is made from the good one by a single change, so that the logged reason can be
// tied to that change.
TEST_F(TimelineTest, BadFilesGiveALogLineAndNoTree) {
    const std::string good = readFile(path("app/kvob_main_en.csb"));
    // Dropping the last 7 bytes leaves the start intact, so the loader has to notice that the
    // content ends early.
    writeFile("app/cut.csb", good.substr(0, good.size() - 7));
    std::string newer = good;
    // The byte at offset 4 is read as the format version, and 9 is above what the loader accepts.
    newer[4] = 9;
    writeFile("app/newer.csb", newer);
    std::string flipped = good;
    // One flipped bit leaves the length unchanged, so only a check of the content can catch it.
    flipped[40] ^= 1;
    writeFile("app/flipped.csb", flipped);
    // A crafted payload whose nesting overflowed the decoder's stack.
    const std::string nested =
        std::string(ASTRELLE_FUZZ_REGRESSIONS) + "/timeline_reader/indefinite-byte-strings-nested.csb";
    writeFile("app/nested.csb", readFile(nested));
    struct Case {
        const char* file;
        const char* expected;
    } cases[] = {{"nope.csb", "file not found: nope.csb"},
                 {"cut.csb", "truncated"},
                 {"newer.csb", "newer"},
                 {"flipped.csb", "corrupt"},
                 {"nested.csb", "indefinite-length"}};
    for (const auto& c : cases) {
        // Cleared for each file, or lines from the case before would satisfy the search and spoil
        // the count.
        loggedLines().clear();
        EXPECT_EQ(TimelineLoader::loadNodeTree(c.file), nullptr) << c.file;
        EXPECT_EQ(TimelineLoader::loadTimeline(c.file), nullptr) << c.file;
        EXPECT_TRUE(logged(c.expected)) << c.file;
        EXPECT_EQ(loggedLines().size(), 2u) << c.file;  // one line per call
    }
}

// Frame ranges at 60 frames a second: after `steps` engine frames the current frame is `frame`.
// The ship's x position is keyed to equal the frame number, so the tree shows the frame too.
TEST_F(TimelineTest, FrameRangesPlayOnceOrLoopAtSixtyFramesASecond) {
    // A range includes both ends, so the loop 0 to 40 is 41 frames long: 45 steps show 45 - 41 =
    // 4, and 82 steps are two full rounds, back at 0. At speed 2, 21 steps make 42, which wraps to
    // 1 and not to 0. A one-shot is clamped instead: from 41 at speed 2, 60 steps would give 161
    // and it stops at 160.
    struct Case {
        const char* what;
        int first, last;
        bool loop;
        // Playhead frames per engine frame. Fractions add up inside the timeline and the reported
        // frame is rounded down: 3 steps at 0.5 make 1.5, shown as 1.
        float speed;
        int steps, frame;
        // Turns false in the very step that reaches the last frame of a one-shot; a loop stays
        // true.
        bool playing;
    } cases[] = {
        {"loop starts on its first frame", 0, 40, true, 1, 0, 0, true},
        {"loop after one frame", 0, 40, true, 1, 1, 1, true},
        {"loop shows its last frame", 0, 40, true, 1, 40, 40, true},
        {"loop wraps", 0, 40, true, 1, 41, 0, true},
        {"loop wraps again", 0, 40, true, 1, 45, 4, true},
        {"loop after two rounds", 0, 40, true, 1, 82, 0, true},
        {"one-shot starts on its first frame", 41, 160, false, 1, 0, 41, true},
        {"one-shot a frame before its end", 41, 160, false, 1, 118, 159, true},
        {"one-shot reaches its end", 41, 160, false, 1, 119, 160, false},
        {"one-shot stays at its end", 41, 160, false, 1, 300, 160, false},
        {"speed 2 halves the time", 41, 160, false, 2, 59, 159, true},
        {"speed 2 reaches the end in half the frames", 41, 160, false, 2, 60, 160, false},
        {"speed 2 loop shows 40", 0, 40, true, 2, 20, 40, true},
        {"speed 2 loop wraps past the start", 0, 40, true, 2, 21, 1, true},
        {"speed 0.5 waits two frames a step", 0, 10, false, 0.5f, 3, 1, true},
        {"speed 0.5 reaches the end", 0, 10, false, 0.5f, 20, 10, false},
        {"a range past the last key", 220, 240, false, 1, 30, 240, false},
    };
    for (const auto& c : cases) {
        // Drops the stage of the case before, so that one tree and one timeline run at a time and
        // each case starts from a fresh playhead.
        engine::Director::instance().reset();
        Cover s = cover();
        s.timeline->setSpeed(c.speed);
        s.timeline->play(c.first, c.last, c.loop);
        frames(c.steps);
        EXPECT_EQ(s.timeline->getCurrentFrame(), c.frame) << c.what;
        EXPECT_EQ(s.timeline->isPlaying(), c.playing) << c.what;
        // The last x key is at frame 230, and beyond it the value holds. The range 220 to 240
        // therefore ends on frame 240 with the ship at 230.
        EXPECT_FLOAT_EQ(s.ship->getPositionX(), static_cast<float>(std::min(c.frame, 230))) << c.what;
    }
}

// Time spent paused must not be made up on resume: 10 frames, 20 paused and 5 more give 15, not
// 35.
TEST_F(TimelineTest, PauseFreezesTheCurrentFrameAndResumeGoesOn) {
    Cover s = cover();
    s.timeline->play(0, 100, true);
    frames(10);
    s.timeline->pause();
    EXPECT_EQ(s.timeline->getCurrentFrame(), 10);
    EXPECT_FALSE(s.timeline->isPlaying());
    frames(20);
    EXPECT_EQ(s.timeline->getCurrentFrame(), 10);
    EXPECT_FLOAT_EQ(s.ship->getPositionX(), 10);
    s.timeline->resume();
    frames(5);
    EXPECT_EQ(s.timeline->getCurrentFrame(), 15);
    EXPECT_TRUE(s.timeline->isPlaying());
}

TEST_F(TimelineTest, GotoFrameAndPauseShowsThatFrameAndStops) {
    Cover s = cover();
    s.timeline->play(0, 100, true);
    frames(3);
    // The jump applies the tracks at once: the ship and the flame are checked below before any
    // engine frame has run.
    s.timeline->gotoFrameAndPause(41);
    EXPECT_EQ(s.timeline->getCurrentFrame(), 41);
    EXPECT_FLOAT_EQ(s.ship->getPositionX(), 41);
    EXPECT_FALSE(s.tree->findDescendantByName("flame")->isVisible());
    frames(10);
    s.timeline->resume();  // nothing to resume after a goto
    frames(10);
    EXPECT_EQ(s.timeline->getCurrentFrame(), 41);
    EXPECT_FALSE(s.timeline->isPlaying());
}

// Reads every kind of track at chosen frames. Ship y is linear at twice the frame number. Rotation
// holds 0 until its key at 50, then jumps to 90. The flame is visible through frame 40 and hidden
// from 41, and the button look changes at frame 20.
TEST_F(TimelineTest, TracksInterpolateLinearlyEasedOrHold) {
    Cover s = cover();
    Node* cont = s.tree->getChildByName("main_en_cont");
    Node* flame = s.ship->getChildByName("flame");
    auto* start02 = dynamic_cast<Sprite*>(cont->getChildByName("main_btn_start02"));
    struct Case {
        int frame;
        // Scale eases in and out over frames 0 to 40. At frame 10, t is 0.25 and the eased part 2
        // * 0.25 * 0.25 = 0.125, so x, going from 1 to 3, is 1.25 and y, going from 1 to 2, is
        // 1.125. Opacity is listed already rounded: at frame 19 it is 200 * 0.19 * 0.19 = 7.22, so
        // 7, and at 41 it is 33.62, so 34.
        float y, opacity, rotation, scaleX, scaleY;
        bool flameVisible;
        const char* look;
    } cases[] = {
        {0, 0, 0, 0, 1, 1, true, "btn_a.png"},
        {10, 20, 2, 0, 1.25f, 1.125f, true, "btn_a.png"},  // ease-in opacity: 200 * (0.1)^2
        {19, 38, 7, 0, 1 + 2 * (2 * 0.475f * 0.475f), 1 + (2 * 0.475f * 0.475f), true, "btn_a.png"},
        {20, 40, 8, 0, 2, 1.5f, true, "btn_b.png"},
        {40, 80, 32, 0, 3, 2, true, "btn_b.png"},
        {41, 82, 34, 0, 3, 2, false, "btn_b.png"},
        {49, 98, 48, 0, 3, 2, false, "btn_b.png"},
        {50, 100, 50, 90, 3, 2, false, "btn_b.png"},
        {100, 200, 200, 90, 3, 2, false, "btn_b.png"},
        {230, 460, 200, 90, 3, 2, false, "btn_b.png"},
    };
    for (const auto& c : cases) {
        s.timeline->gotoFrameAndPause(c.frame);
        EXPECT_FLOAT_EQ(s.ship->getPositionY(), c.y) << c.frame;
        EXPECT_EQ(s.ship->getOpacity(), static_cast<int>(std::lround(c.opacity))) << c.frame;
        EXPECT_FLOAT_EQ(s.ship->getRotation(), c.rotation) << c.frame;
        // The eased scales are compared with a tolerance because the timeline and the table may
        // round their float steps differently.
        EXPECT_NEAR(cont->getScaleX(), c.scaleX, 1e-5) << c.frame;
        EXPECT_NEAR(cont->getScaleY(), c.scaleY, 1e-5) << c.frame;
        EXPECT_EQ(flame->isVisible(), c.flameVisible) << c.frame;
        EXPECT_EQ(start02->getResourceName(), c.look) << c.frame;
    }
}

TEST_F(TimelineTest, AMissingPictureInATrackIsLoggedOnceAndLeavesTheLook) {
    engine::timeline::Document doc = coverDocument();
    // The last track of the sample switches the look of main_btn_start02, and its second key is
    // the change at frame 20. The edited document is prepared in memory, without going through a
    // file.
    doc.timeline.tracks.back().keys[1].value = engine::timeline::ImageSource::frame("gone.png");
    std::string error;
    auto prepared = engine::timeline::prepareDocument(doc, error);
    ASSERT_TRUE(prepared) << error;
    Node* tree = TimelineLoader::buildNodeTree(*prepared);
    Timeline* timeline = TimelineLoader::buildTimeline(*prepared);
    stage()->addChild(tree);
    tree->runAction(timeline);
    timeline->play(0, 40, true);
    // A 41-frame loop reaches frame 20 five times in 200 steps, at 20, 61, 102, 143 and 184, so a
    // line per pass would show up in the count. It ends on frame 36, where the missing key is in
    // force, and the sprite must still show the look set before it.
    frames(200);
    int lines = 0;
    for (const auto& line : loggedLines()) lines += line.find("gone.png") != std::string::npos;
    EXPECT_EQ(lines, 1);
    EXPECT_EQ(dynamic_cast<Sprite*>(tree->findDescendantByName("main_btn_start02"))->getResourceName(),
              "btn_a.png");
}

TEST_F(TimelineTest, ATimelineOnlyRunsWhileItsNodeIsOnStage) {
    // Off stage nothing else holds the tree, so without these references the autoreleased objects
    // could be gone once frames start to run.
    engine::RefPtr<Node> tree = TimelineLoader::loadNodeTree("kvob_main_en.csb");  // kept off stage
    engine::RefPtr<Timeline> timeline = TimelineLoader::loadTimeline("kvob_main_en.csb");
    tree->runAction(timeline.get());
    timeline->play(0, 100, false);
    stage();
    frames(10);
    EXPECT_EQ(timeline->getCurrentFrame(), 0);
    // The ten frames run before this are not caught up on: the count starts from 0 here and
    // reaches 10 after ten more.
    stage()->addChild(tree.get());
    frames(10);
    EXPECT_EQ(timeline->getCurrentFrame(), 10);
    // Passing false leaves the timeline attached to the tree, so the unchanged playhead shows a
    // halt caused by leaving the stage, not by the action being removed.
    tree->removeFromParentAndCleanup(false);
    frames(10);
    EXPECT_EQ(timeline->getCurrentFrame(), 10);
}

// The playhead advances at each action step after play(): input and earlier actions of a frame
// come before the timeline's step, timers after it.
TEST_F(TimelineTest, PlayAdvancesAtEveryActionStepAfterTheCall) {
    Cover s = cover();
    // The timer fires after the action step of the first frame, so the playhead still reads 0 when
    // that frame ends; the seven frames that follow bring it to 7.
    s.tree->scheduleOnce([&](float) { s.timeline->play(0, 40, true); }, 0, "timer");
    frames(1);
    EXPECT_EQ(s.timeline->getCurrentFrame(), 0);
    frames(7);
    EXPECT_EQ(s.timeline->getCurrentFrame(), 7);

    // The callback runs before the actions of the same frame, so the timeline takes its first step
    // at once: 41 becomes 42 within this call.
    engine::Director::instance().stepFrame([&] { s.timeline->play(41, 160, false); });  // a touch handler
    EXPECT_EQ(s.timeline->getCurrentFrame(), 42);
    frames(5);
    EXPECT_EQ(s.timeline->getCurrentFrame(), 47);
}

TEST_F(TimelineTest, ATimelineRunOnAChildAnimatesThatSubtreeOnly) {
    Node* tree = TimelineLoader::loadNodeTree("kvob_main_en.csb");
    stage()->addChild(tree);
    Node* cont = tree->getChildByName("main_en_cont");
    Timeline* timeline = TimelineLoader::loadTimeline("kvob_main_en.csb");
    // Tracks are matched against the node the timeline runs on and its descendants. The container
    // itself is scaled, while the tracks for the ship find no node here and are passed over.
    cont->runAction(timeline);
    timeline->play(0, 40, false);
    frames(40);
    EXPECT_EQ(cont->getScaleX(), 3);
    EXPECT_EQ(tree->getChildByName("ship")->getPositionX(), 0);  // outside the subtree
    cont->stopAllActions();
    EXPECT_EQ(cont->getNumberOfRunningActions(), 0u);
}

class ButtonTest : public TimelineTest {
  protected:
    // Puts the tree on stage without a timeline, since touches need only a visible, enabled button
    // in the running scene. The listener writes to this fixture, so the events of a test build up
    // in the order the button reports them.
    void SetUp() override {
        TimelineTest::SetUp();
        tree = TimelineLoader::loadNodeTree("kvob_main_en.csb");
        ASSERT_NE(tree, nullptr);
        stage()->addChild(tree);
        button = dynamic_cast<Button*>(tree->findDescendantByName("main_btn_start01"));
        ASSERT_NE(button, nullptr);
        button->addTouchEventListener([this](Button* sender, Button::TouchEventType type) {
            EXPECT_EQ(sender, button);
            events.push_back(type);
        });
    }
    using Type = Button::TouchEventType;
    // The button's centre on screen: the container at (512, 384) plus (100, 0); 40 x 20 points.
    const Vec2 inside{612, 384}, edge{632, 394}, outside{640, 384};
    Node* tree = nullptr;
    Button* button = nullptr;
    // Grows through a whole test unless the test clears it.
    std::vector<Type> events;
};

// The button decides at Began whether a touch is its own. One that began outside is refused in
// every later phase, even when it moves onto the button. One that began inside stays handled after
// it leaves, but lifting it there is reported as Cancelled, so Ended alone means a tap.
TEST_F(ButtonTest, ReportsTheLifeOfATouchThatBeganOnIt) {
    struct Step {
        Type phase;
        Vec2 at;
        bool handled;
        // Expected right after the step: it follows the finger on and off the button while the
        // touch is held, and is false after release.
        bool highlighted;
    };
    struct Case {
        const char* what;
        std::vector<Step> steps;
        // What the listener should have heard, which can differ from the phases sent in. The edge
        // point is the top-right corner, centre plus (20, 10), so the border counts as inside.
        std::vector<Type> events;
    } cases[] = {
        {"tap",
         {{Type::Began, inside, true, true}, {Type::Ended, inside, true, false}},
         {Type::Began, Type::Ended}},
        {"tap on the edge",
         {{Type::Began, edge, true, true}, {Type::Ended, edge, true, false}},
         {Type::Began, Type::Ended}},
        {"drag off and back",
         {{Type::Began, inside, true, true},
          {Type::Moved, outside, true, false},
          {Type::Moved, inside, true, true},
          {Type::Ended, inside, true, false}},
         {Type::Began, Type::Moved, Type::Moved, Type::Ended}},
        {"lifted outside",
         {{Type::Began, inside, true, true},
          {Type::Moved, outside, true, false},
          {Type::Ended, outside, true, false}},
         {Type::Began, Type::Moved, Type::Cancelled}},
        {"cancelled",
         {{Type::Began, inside, true, true}, {Type::Cancelled, inside, true, false}},
         {Type::Began, Type::Cancelled}},
        {"began outside",
         {{Type::Began, outside, false, false},
          {Type::Moved, inside, false, false},
          {Type::Ended, inside, false, false}},
         {}},
    };
    // The cases share one button, so each sequence has to end its touch before the next begins.
    for (const auto& c : cases) {
        events.clear();
        for (const auto& step : c.steps) {
            EXPECT_EQ(button->handleTouch(step.phase, step.at), step.handled) << c.what;
            EXPECT_EQ(button->isHighlighted(), step.highlighted) << c.what;
        }
        EXPECT_EQ(events, c.events) << c.what;
    }
}

TEST_F(ButtonTest, ShowsItsPressedLookWhilePressed) {
    const std::string normal = button->getResourceName();
    button->handleTouch(Type::Began, inside);
    EXPECT_EQ(button->getResourceName(), path("app/Images/btn_down.png"));
    button->handleTouch(Type::Ended, inside);
    EXPECT_EQ(button->getResourceName(), normal);
    EXPECT_EQ(normal, path("app/Images/btn.png"));
}

TEST_F(ButtonTest, HiddenDisabledOrOffStageButtonsTakeNoTouch) {
    // The button's own visible flag is untouched; a hidden ancestor is enough for it to refuse the
    // touch.
    tree->getChildByName("main_en_cont")->setVisible(false);
    EXPECT_FALSE(button->handleTouch(Type::Began, inside));
    tree->getChildByName("main_en_cont")->setVisible(true);

    button->setEnabled(false);
    EXPECT_FALSE(button->handleTouch(Type::Began, inside));
    button->setEnabled(true);

    // Disabling it while pressed cancels the touch.
    EXPECT_TRUE(button->handleTouch(Type::Began, inside));
    button->setEnabled(false);
    // The cancel comes from setEnabled itself, before the finger is lifted. The refused touches
    // above added no events, and the Ended that follows belongs to no touch the button still
    // holds.
    EXPECT_EQ(events, (std::vector<Type>{Type::Began, Type::Cancelled}));
    EXPECT_FALSE(button->handleTouch(Type::Ended, inside));
    button->setEnabled(true);

    tree->removeFromParentAndCleanup(false);
    EXPECT_FALSE(button->handleTouch(Type::Began, inside));
}

// Touch 1 is dragged off and lifted, touch 2 ends on the corner, touch 3 is cancelled by the
// dispatcher, and touch 4 begins outside, so the button reports nothing for it although it ends
// inside.
TEST_F(ButtonTest, TakesTouchesFromTheDispatcherWithoutSwallowingThem) {
    auto& dispatcher = engine::Director::instance().getEventDispatcher();
    int pageBegan = 0;
    auto* page = engine::TouchListener::create();
    page->onTouchBegan = [&](engine::Touch*) {
        ++pageBegan;
        // Returning false declines the touch, so the page is asked about beginnings but follows
        // none of them.
        return false;
    };
    dispatcher.addEventListenerWithFixedPriority(page, 1);  // asked after the scene graph

    dispatcher.dispatchTouchBegan(1, inside);
    dispatcher.dispatchTouchMoved(1, outside);
    dispatcher.dispatchTouchEnded(1, outside);
    dispatcher.dispatchTouchBegan(2, inside);
    dispatcher.dispatchTouchEnded(2, edge);
    dispatcher.dispatchTouchBegan(3, inside);
    dispatcher.cancelAllTouches();
    dispatcher.dispatchTouchBegan(4, outside);
    dispatcher.dispatchTouchEnded(4, inside);
    EXPECT_EQ(events, (std::vector<Type>{Type::Began, Type::Moved, Type::Cancelled, Type::Began, Type::Ended,
                                         Type::Began, Type::Cancelled}));
    // Three of the four touches began on the button. Had it swallowed them, the page would have
    // counted just the fourth.
    EXPECT_EQ(pageBegan, 4);

    // Off stage the dispatcher does not ask it.
    events.clear();
    tree->removeFromParentAndCleanup(false);
    dispatcher.dispatchTouchBegan(5, inside);
    dispatcher.dispatchTouchEnded(5, inside);
    EXPECT_TRUE(events.empty());
}

TEST_F(ButtonTest, FollowsItsParentsTransform) {
    Node* cont = tree->getChildByName("main_en_cont");
    // Scaling doubles the button's offset as well as its size: 100 becomes 200, which puts the
    // centre at 512 + 200 = 712. The former centre at 612 is now 100 points away, beyond the half
    // width of 40.
    cont->setScale(2);  // the button now spans 80 x 40 points around (712, 384)
    EXPECT_FALSE(button->hitTest(inside));
    EXPECT_TRUE(button->hitTest(Vec2(712 + 39, 384 + 19)));
    EXPECT_FALSE(button->hitTest(Vec2(712 + 41, 384)));
}

}  // namespace
}  // namespace platformtest
