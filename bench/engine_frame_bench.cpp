// The cost of one frame of the engine core: the scheduler, the actions and the visit of a scene with
// 2,000 nodes (100 groups of 20) and 500 running actions, without a render backend.
#include <benchmark/benchmark.h>

#include "engine/actions/ColorActions.h"
#include "engine/actions/CompositeActions.h"
#include "engine/actions/TransformActions.h"
#include "engine/core/Director.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"

using namespace engine;

// Builds the tree once, outside the timed loop, then times stepFrame alone. Each of the 100 groups
// counts as a node beside its 19 children, which makes 2,000 without the scene itself.
static void BM_FrameWith2000NodesAnd500Actions(benchmark::State& state) {
    setLogToStderr(false);
    Director& director = Director::instance();
    // The director is shared by the whole process and the library may call this function several
    // times, so each call starts from a reset.
    director.reset();
    Scene* scene = Scene::create();
    int actions = 0;
    for (int g = 0; g < 100; ++g) {
        Node* group = Node::create();
        group->setPosition(static_cast<float>(g * 10), static_cast<float>(g * 7));
        group->setCascadeOpacityEnabled(true);
        scene->addChild(group, g % 5);
        for (int i = 0; i < 19; ++i) {
            Node* n = Node::create();
            n->setContentSize({16, 16});
            n->setAnchorPoint({0.5f, 0.5f});
            n->setPosition(static_cast<float>(i * 3), static_cast<float>(i * 2));
            n->setRotation(static_cast<float>(i * 11));
            group->addChild(n, i % 3);
            // i takes the values 0, 4, 8, 12 and 16, five in each group, so the limit of 500 is
            // reached exactly in the last group.
            if (actions < 500 && i % 4 == 0) {
                // One pass lasts 0.5 + 0.25 + 0.5 = 1.25 seconds. Repeating it forever keeps the
                // load from running out, however many frames are timed.
                n->runAction(RepeatForever::create(Sequence::create(
                    {MoveBy::create(0.5, {5, 0}), FadeTo::create(0.25, 100), RotateBy::create(0.5, 90)})));
                ++actions;
            }
        }
    }
    director.runWithScene(scene);
    // One untimed frame keeps first-frame work out of the measurement.
    director.stepFrame();
    for (auto _ : state) {
        director.stepFrame();
        benchmark::DoNotOptimize(director.getDrawList().quads().size());
    }
    // Read before the reset below, so the report shows how many actions were running during the
    // timed frames.
    state.counters["running_actions"] = static_cast<double>(director.getActionManager().totalActions());
    director.reset();
}
BENCHMARK(BM_FrameWith2000NodesAnd500Actions)->Unit(benchmark::kMicrosecond);
