// Clip regions: a scene seen through several rectangles at once (the tiled fade's remaining tiles),
// nested with plain clips, batched apart from other clips, and drawn only inside its pieces.
#include "engine/core/Layer.h"
#include "engine/core/Transition.h"
#include "engine/render/DrawList.h"
#include "tests/render/RenderFixture.h"

using namespace engine;
using namespace rendertest;

namespace {

// Adds an untextured quad with its corners running from bottom left to bottom right, top right and
// top left. Positions have y up while texture coordinates have v down, so the bottom corners take
// v = 1.
void flatQuad(DrawList& list, const Rect& r, Color4B c) {
    DrawVertex v[4] = {{{r.minX(), r.minY()}, {0, 1}, c},
                       {{r.maxX(), r.minY()}, {1, 1}, c},
                       {{r.maxX(), r.maxY()}, {1, 0}, c},
                       {{r.minX(), r.maxY()}, {0, 0}, c}};
    list.addQuad(nullptr, BlendMode::Alpha, v);
}

TEST(ClipRegions, NestWithPlainClipsAndDropPiecesOfNoArea) {
    // Every inner rectangle is cut against every outer one. Inside the clip starting at x = 5, the
    // pieces become 5 to 10 and 20 to 30, so the bounds are 25 wide. Two rectangles inside a
    // region of two give 2 x 2 = 4 pieces. A piece of zero width is dropped, and when one is left
    // the region becomes a plain clip.
    struct Case {
        const char* name;
        std::vector<Rect> outer;  // a plain clip first when it has one rectangle
        std::vector<Rect> region;
        Rect bounds;
        size_t pieces;  // 0: a plain clip
    } cases[] = {
        {"alone", {}, {Rect(0, 0, 10, 10), Rect(20, 0, 10, 10)}, Rect(0, 0, 30, 10), 2},
        {"inside a clip",
         {Rect(5, 0, 100, 100)},
         {Rect(0, 0, 10, 10), Rect(20, 0, 10, 10)},
         Rect(5, 0, 25, 10),
         2},
        {"one piece is a plain clip", {}, {Rect(0, 0, 10, 10), Rect(50, 50, 0, 10)}, Rect(0, 0, 10, 10), 0},
        {"inside a region",
         {Rect(0, 0, 10, 10), Rect(20, 0, 10, 10)},
         {Rect(5, 0, 20, 10)},
         Rect(5, 0, 20, 10),
         2},
        {"a region inside a region",
         {Rect(0, 0, 10, 10), Rect(20, 0, 10, 10)},
         {Rect(5, 0, 20, 5), Rect(5, 5, 20, 5)},
         Rect(5, 0, 20, 10),
         4},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        DrawList list;
        if (c.outer.size() == 1) list.pushClip(c.outer[0]);
        if (c.outer.size() > 1) list.pushClipRegion(c.outer);
        list.pushClipRegion(c.region);
        flatQuad(list, Rect(0, 0, 100, 100), kWhite);
        // A quad carries the index of the clip in force when it was added; a negative one would
        // mean no clip.
        int clip = list.quads().back().clip;
        ASSERT_GE(clip, 0);
        EXPECT_EQ(list.clips()[clip], c.bounds);
        if (c.pieces == 0 && c.outer.size() <= 1) {
            EXPECT_EQ(list.clipRegion(clip), -1);
        } else if (c.pieces > 0) {
            ASSERT_GE(list.clipRegion(clip), 0);
            // Counts only pieces with area, so the test does not depend on whether empty ones stay
            // in the stored list.
            size_t nonEmpty = 0;
            for (const Rect& r : list.regions()[list.clipRegion(clip)])
                nonEmpty += r.size.width > 0 && r.size.height > 0;
            EXPECT_EQ(nonEmpty, c.pieces);
        }
    }
}

TEST(ClipRegions, QuadsUnderDifferentRegionsAreNotOneBatch) {
    DrawList list;
    list.pushClipRegion({Rect(0, 0, 10, 10), Rect(20, 0, 10, 10)});
    flatQuad(list, Rect(0, 0, 30, 10), kWhite);
    list.popClip();
    // The second square is split into two halves, so the covered area is the same too. Texture and
    // blend mode also match, leaving the list of pieces as the one thing that can part the
    // batches.
    list.pushClipRegion({Rect(0, 0, 10, 10), Rect(20, 0, 10, 5), Rect(20, 5, 10, 5)});  // the same bounds
    flatQuad(list, Rect(0, 0, 30, 10), kWhite);
    list.popClip();
    EXPECT_EQ(list.batches().size(), 2u);
}

class ClipRegionPixels : public RenderTest {};

TEST_F(ClipRegionPixels, ARegionShowsOnlyInsideItsPieces) {
    struct Through : Node {
        // The clips are in force only while the children are visited. Both must be popped again,
        // or they would also cut whatever is drawn after this node.
        void visit(DrawList& list, const VisitState& state) override {
            list.pushClip(Rect(0, 0, 500, 768));
            list.pushClipRegion({Rect(100, 100, 100, 100), Rect(300, 100, 300, 100)});
            Node::visit(list, state);
            list.popClip();
            list.popClip();
        }
    };
    auto* through = new Through();
    through->autorelease();
    through->addChild(ColorLayer::create({255, 0, 0, 255}));
    stage()->addChild(through);
    frame();
    EXPECT_EQ(at(150, 150), kRed);
    EXPECT_EQ(at(350, 150), kRed);
    // The second piece runs to x = 600, but the enclosing clip ends it at 500. Pixels are read at
    // their centres, so 499 falls inside and 500 outside.
    EXPECT_EQ(at(499, 150), kRed);
    EXPECT_EQ(at(500, 150), kBlack) << "outside the enclosing clip";
    EXPECT_EQ(at(250, 150), kBlack) << "between the pieces";
    EXPECT_EQ(at(150, 99), kBlack);
    EXPECT_EQ(at(150, 200), kBlack);
}

TEST_F(ClipRegionPixels, TheTiledFadeVisitsTheOldSceneOnceThroughItsTiles) {
    auto& director = Director::instance();
    Scene* old = Scene::create();
    old->addChild(ColorLayer::create({255, 0, 0, 255}));
    director.runWithScene(old);
    frame();
    Scene* home = Scene::create();
    home->addChild(ColorLayer::create({0, 0, 255, 255}));
    director.replaceScene(TransitionFadeTR::create(1.0, home));
    // Thirty frames are half of the one-second transition at 60 frames a second.
    for (int i = 0; i < 30; ++i) frame();
    const DrawList& list = director.getDrawList();
    // Each scene is one colour layer and so one quad. Visiting the old scene once per tile would
    // add a quad for each remaining tile.
    ASSERT_EQ(list.quads().size(), 2u) << "the new scene, then the old one once";
    EXPECT_GE(list.clipRegion(list.quads()[1].clip), 0);
    // Half way the bottom-left tile is whole, the top-right one gone.
    EXPECT_EQ(at(10, 10), kRed);
    EXPECT_EQ(at(1014, 758), kBlue);
}

}  // namespace
