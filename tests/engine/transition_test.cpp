/*
 * Follows scene changes through the director, plain and with a transition, by two records: a
 * journal of lifecycle hooks and the quads drawn in the last frame. A JournalScene draws one white
 * unit quad, so its first vertex gives the scene's displacement and its alpha the scene's opacity.
 * replaceScene() files a request; a later frame makes the switch, and a transition advances from
 * the frame after that. A 0.5 s transition is therefore at its half after 1 + 15 frames and over
 * after 1 + 30.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "EngineFixture.h"
#include "engine/core/Layer.h"
#include "engine/core/Transition.h"
#include "engine/render/DrawList.h"

using namespace engine;
using enginetest::EngineTest;

namespace {
// Set only while a Transitions test runs. The enter and exit hooks use it unchecked, so a
// JournalScene may go on stage only in that time; the destructor checks it because a scene may be
// destroyed outside it.
std::vector<std::string>* journal = nullptr;

// A scene that writes its lifecycle hooks to the journal and draws one flat quad at its origin.
class JournalScene : public Scene {
  public:
    static JournalScene* make(const std::string& name) {
        auto* s = new JournalScene();
        s->init();
        s->setName(name);
        s->autorelease();
        // Counted here and not in a constructor, so scenes have to come from make() for alive to
        // balance the destructor.
        ++alive;
        return s;
    }
    ~JournalScene() override {
        --alive;
        if (journal) journal->push_back(getName() + ":destroyed");
    }
    void onEnter() override {
        Scene::onEnter();
        journal->push_back(getName() + ":enter");
    }
    void onEnterTransitionDidFinish() override {
        Scene::onEnterTransitionDidFinish();
        journal->push_back(getName() + ":entered");
    }
    void onExitTransitionDidStart() override {
        Scene::onExitTransitionDidStart();
        journal->push_back(getName() + ":leaving");
    }
    void onExit() override {
        Scene::onExit();
        journal->push_back(getName() + ":exit");
    }
    void draw(DrawList& list, const Affine& t, uint8_t opacity, const Color3B&) override {
        // Red stays 255 at any opacity, which is how drawnOrigins() tells these quads from a black
        // overlay.
        Color4B c{255, 255, 255, opacity};
        DrawVertex v[4] = {{t.apply({0, 0}), {}, c},
                           {t.apply({1, 0}), {}, c},
                           {t.apply({1, 1}), {}, c},
                           {t.apply({0, 1}), {}, c}};
        list.addQuad(nullptr, BlendMode::Alpha, v);
    }
    static int alive;
};
int JournalScene::alive = 0;

// Where the origin of each scene was drawn in the last frame, in drawing order.
std::vector<Vec2> drawnOrigins() {
    std::vector<Vec2> out;
    for (const DrawQuad& q : Director::instance().getDrawList().quads())
        if (q.texture == nullptr && q.vertices[0].color.r == 255) out.push_back(q.vertices[0].position);
    return out;
}
}  // namespace

class Transitions : public EngineTest {
  protected:
    void SetUp() override {
        EngineTest::SetUp();
        journal = &log;
    }
    void TearDown() override {
        // Scenes released by the base tear-down can still write to the log, so the pointer is
        // cleared after it and before log is destroyed.
        EngineTest::TearDown();
        journal = nullptr;
    }
    std::vector<std::string> log;
};

TEST_F(Transitions, OldSceneIsKeptUntilTheEndAndHooksRunInOrder) {
    auto& director = Director::instance();
    director.runWithScene(JournalScene::make("A"));
    frames(1);
    log.clear();

    director.replaceScene(slideInFromRight(0.5, JournalScene::make("B")));
    frames(1);
    EXPECT_EQ(log, (std::vector<std::string>{"A:leaving", "B:enter"}));
    EXPECT_TRUE(director.isInTransition());
    // During a transition the running scene is the transition itself, so the incoming scene is
    // asked for as the current one.
    EXPECT_EQ(director.getCurrentScene()->getName(), "B");

    frames(29);  // the transition advances from the frame after the switch: 30 frames in all
    EXPECT_EQ(JournalScene::alive, 2);
    EXPECT_EQ(drawnOrigins().size(), 2u) << "both scenes are visited during the transition";
    frames(1);
    EXPECT_FALSE(director.isInTransition());
    EXPECT_EQ(log, (std::vector<std::string>{"A:leaving", "B:enter", "A:exit", "A:destroyed", "B:entered"}));
    EXPECT_EQ(director.getRunningScene()->getName(), "B");
    EXPECT_EQ(JournalScene::alive, 1);
}

TEST_F(Transitions, SlidesAndMovesPlaceTheScenesByProgress) {
    struct Case {
        const char* name;
        TransitionScene* (*make)(Scene*);
        Vec2 outAtHalf, inAtHalf;
    };
    // Half of the 1024 x 768 stage is (512, 384). A slide moves both scenes; a move-in leaves the
    // old one at the origin. y points up, so a scene coming from the top has a positive y.
    const Case cases[] = {
        {"slide from left",
         [](Scene* s) -> TransitionScene* { return slideInFromLeft(0.5, s); },
         {512, 0},
         {-512, 0}},
        {"slide from right",
         [](Scene* s) -> TransitionScene* { return slideInFromRight(0.5, s); },
         {-512, 0},
         {512, 0}},
        {"slide from top",
         [](Scene* s) -> TransitionScene* { return slideInFromTop(0.5, s); },
         {0, -384},
         {0, 384}},
        {"move in from top",
         [](Scene* s) -> TransitionScene* { return moveInFromTop(0.5, s); },
         {0, 0},
         {0, 384}},
        {"move in from bottom",
         [](Scene* s) -> TransitionScene* { return moveInFromBottom(0.5, s); },
         {0, 0},
         {0, -384}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The case before stops halfway through its transition, so the director is cleared before
        // a new first scene runs.
        Director::instance().reset();
        Director::instance().runWithScene(JournalScene::make("old"));
        frames(1);
        Director::instance().replaceScene(c.make(JournalScene::make("new")));
        frames(16);  // the switch happens in the first frame; 15 more frames are progress 0.5
        auto origins = drawnOrigins();
        ASSERT_EQ(origins.size(), 2u);
        EXPECT_NEAR(origins[0].x, c.outAtHalf.x, 0.5f);
        EXPECT_NEAR(origins[0].y, c.outAtHalf.y, 0.5f);
        EXPECT_NEAR(origins[1].x, c.inAtHalf.x, 0.5f);
        EXPECT_NEAR(origins[1].y, c.inAtHalf.y, 0.5f);
    }
}

TEST_F(Transitions, FadeGoesThroughBlackAndCrossFadeBlendsTheNewSceneIn) {
    auto& director = Director::instance();
    director.runWithScene(JournalScene::make("old"));
    frames(1);
    director.replaceScene(TransitionFade::create(1.0, JournalScene::make("new")));
    frames(16);  // progress 0.25: the old scene under half-black
    const auto& quads = director.getDrawList().quads();
    ASSERT_EQ(quads.size(), 2u);
    // The black reaches full strength at progress 0.5, so at 0.25 its alpha is round(127.5) = 128.
    EXPECT_EQ(quads[1].vertices[0].color, (Color4B{0, 0, 0, 128}));
    frames(30);  // progress 0.75: the new scene under half-black
    ASSERT_EQ(director.getDrawList().quads().size(), 2u);
    EXPECT_EQ(director.getDrawList().quads()[1].vertices[0].color.a, 128);
    // Ends the fade at 1 + 60 frames, so the next request does not have to wait.
    frames(15);

    director.replaceScene(TransitionCrossFade::create(0.5, JournalScene::make("third")));
    frames(16);
    ASSERT_EQ(director.getDrawList().quads().size(), 2u);
    EXPECT_EQ(director.getDrawList().quads()[0].vertices[0].color.a, 255);
    EXPECT_EQ(director.getDrawList().quads()[1].vertices[0].color.a, 128);
}

TEST_F(Transitions, TilesVanishFromTheTopRightCorner) {
    EXPECT_EQ(TransitionFadeTR::tileScale(0, 0, 0.0f), 1.0f);
    EXPECT_EQ(TransitionFadeTR::tileScale(15, 11, 1.0f), 0.0f);
    // Tile (15, 11) is in the top-right corner and shrinks early; at 0.3 tile (0, 0) is still
    // whole.
    float topRight = TransitionFadeTR::tileScale(15, 11, 0.3f);
    float bottomLeft = TransitionFadeTR::tileScale(0, 0, 0.3f);
    EXPECT_LT(topRight, bottomLeft);
    EXPECT_EQ(bottomLeft, 1.0f);

    auto& director = Director::instance();
    director.runWithScene(JournalScene::make("old"));
    frames(1);
    director.replaceScene(TransitionFadeTR::create(1.0, JournalScene::make("home")));
    frames(30);
    const DrawList& list = director.getDrawList();
    ASSERT_GT(list.quads().size(), 1u);
    EXPECT_EQ(list.quads()[0].clip, -1) << "the new scene is drawn whole underneath";
    // The other quads are the old scene cut into tiles, so each carries the index of a clip
    // rectangle.
    for (size_t i = 1; i < list.quads().size(); ++i) EXPECT_GE(list.quads()[i].clip, 0);
    frames(31);
    EXPECT_EQ(director.getRunningScene()->getName(), "home");
}

TEST_F(Transitions, AReplaceRequestedDuringATransitionWaitsForIt) {
    auto& director = Director::instance();
    director.runWithScene(JournalScene::make("A"));
    frames(1);
    director.replaceScene(slideInFromLeft(0.5, JournalScene::make("B")));
    frames(10);
    EXPECT_EQ(director.getNextScene()->getName(), "B");
    director.replaceScene(JournalScene::make("C"));
    frames(10);
    EXPECT_TRUE(director.isInTransition());
    EXPECT_EQ(director.getCurrentScene()->getName(), "B");
    EXPECT_EQ(director.getNextScene()->getName(), "C") << "the waiting request takes B off the stage";
    log.clear();
    // Frame 31 ends the first transition and carries out the waiting request at once, so B is
    // entered and leaves in the same frame.
    frames(11);
    EXPECT_EQ(director.getRunningScene()->getName(), "C");
    EXPECT_EQ(log, (std::vector<std::string>{"A:exit", "A:destroyed", "B:entered", "B:leaving", "B:exit",
                                             "C:enter", "C:entered", "B:destroyed"}));
}

TEST_F(Transitions, ScenesWithoutTransitionSwitchWithinTheFrame) {
    auto& director = Director::instance();
    director.runWithScene(JournalScene::make("A"));
    frames(1);
    log.clear();
    director.replaceScene(JournalScene::make("B"));
    // Nothing switches until a frame runs, though the current and next scenes already name B.
    EXPECT_EQ(director.getRunningScene()->getName(), "A");
    EXPECT_EQ(director.getCurrentScene()->getName(), "B");
    EXPECT_EQ(director.getNextScene()->getName(), "B");
    frames(1);
    // Without a transition A exits before B enters; with one, B enters first and A exits at the
    // end.
    EXPECT_EQ(log, (std::vector<std::string>{"A:leaving", "A:exit", "B:enter", "B:entered", "A:destroyed"}));
}
