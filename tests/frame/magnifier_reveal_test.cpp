// The magnifier strips: 480 one-pixel columns of one picture, and the opacities a slider value
// gives them (nothing at 0, a soft edge 204 down to 4 ending at the value, all at 479, the last
// five soft at 480); the strips draw as one batch.
#include "frame/MagnifierReveal.h"

#include "engine/core/Layer.h"
#include "tests/frame/FrameFixture.h"

namespace {

class MagnifierRevealTest : public frametest::FrameTest {};

/// The opacities of all strips for a value.
std::vector<int> opacities(const MagnifierReveal& m) {
    // Index i holds strip i's opacity, because the strips are read in list order.
    std::vector<int> out;
    for (engine::Sprite* strip : m.magnifierStrips) out.push_back(strip->getOpacity());
    return out;
}

// All cases run in order on one MagnifierReveal, so each apply must also overwrite what the
// previous value left: going from 479 to 480 has to turn strips 475 to 479 soft again.
TEST_F(MagnifierRevealTest, SliderValueSetsEveryStrip) {
    struct Case {
        float value;
        std::vector<std::pair<int, int>> strips;  // (index, opacity)
        // Catches strips the sampled pairs miss. At 100 the soft edge covers strips 95 to 100, so
        // strips 0 to 94 give 95.
        int opaque;                               // strips at 255
    } cases[] = {
        {0, {{0, 0}, {1, 0}, {479, 0}}, 0},
        {0.9f, {{0, 0}}, 0},  // truncated to 0
        {3, {{0, 204}, {1, 164}, {2, 124}, {3, 84}, {4, 0}}, 0},
        {100, {{94, 255}, {95, 204}, {96, 164}, {97, 124}, {98, 84}, {99, 44}, {100, 4}, {101, 0}}, 95},
        {100.7f, {{95, 204}, {100, 4}}, 95},
        {479, {{0, 255}, {474, 255}, {479, 255}}, 480},
        {480, {{474, 255}, {475, 204}, {476, 164}, {477, 124}, {478, 84}, {479, 44}}, 475},
    };
    // The stage comes before the layer: its first frame empties the autorelease pool, which would
    // take a layer that has no parent yet.
    engine::Scene* scene = stage();
    engine::Layer* page = engine::Layer::create();
    scene->addChild(page);
    writePicture("Images/Scenes/pt/pt_magnifier.png", 480, 421);
    MagnifierReveal m;
    m.load(page, dataDir() + "Images/Scenes/pt/pt_magnifier.png");
    // Fatal on purpose, since the loop below indexes the opacities without a bounds check.
    ASSERT_EQ(m.magnifierStrips.size(), 480u);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.value);
        m.apply(c.value);
        std::vector<int> all = opacities(m);
        for (auto [i, opacity] : c.strips) EXPECT_EQ(all[i], opacity) << "strip " << i;
        EXPECT_EQ(std::count(all.begin(), all.end(), 255), c.opaque);
    }
}

TEST_F(MagnifierRevealTest, StripsAreColumnsOfOnePictureSideBySideAndDrawAsOneBatch) {
    engine::Scene* scene = stage();
    engine::Layer* page = engine::Layer::create();
    scene->addChild(page);
    writePicture("Images/Scenes/pt/pt_magnifier.png", 480, 421);
    MagnifierReveal m;
    m.load(page, dataDir() + "Images/Scenes/pt/pt_magnifier.png");
    ASSERT_EQ(m.magnifierStrips.size(), 480u);
    for (int i : {0, 1, 239, 479}) {
        engine::Sprite* strip = m.magnifierStrips.at(i);
        // With the anchor on the left edge, one pixel of width and a step of one, neighbours meet
        // without a gap: strip 239 shows column 239 at x = 309.
        EXPECT_EQ(strip->getPosition(), engine::Vec2(i + 70.0f, 500)) << i;
        EXPECT_EQ(strip->getAnchorPoint(), engine::Vec2(0, 0.5f));
        EXPECT_EQ(strip->getTextureRect(), engine::Rect(static_cast<float>(i), 0, 1, 421)) << i;
        EXPECT_EQ(strip->getTexture(), m.magnifierStrips.at(0)->getTexture());
        EXPECT_EQ(strip->getParent(), page);
    }
    // At 479 every strip is at 255, so the frame drawn next has 480 visible quads to count.
    m.apply(479);
    frames(1);
    EXPECT_EQ(engine::Director::instance().getDrawList().quads().size(), 480u);
    EXPECT_EQ(engine::Director::instance().getDrawList().drawCallCount(), 1u);
}

TEST_F(MagnifierRevealTest, MissingPictureLeavesNoStrips) {
    engine::Scene* scene = stage();
    engine::Layer* page = engine::Layer::create();
    scene->addChild(page);
    MagnifierReveal m;
    m.load(page, dataDir() + "Images/Scenes/pt/none.png");
    EXPECT_EQ(m.magnifierStrips.size(), 0u);
    // Applying a value with no strips loaded must neither fail nor add children to the page.
    m.apply(200);
    EXPECT_EQ(page->getChildrenCount(), 0u);
}

}  // namespace
