// Frame build and submission on the software target: 1,000 sprites over 4 textures, visited into
// the draw list and drawn by SDL's software renderer into a 1024 x 768 surface. Interleaved
// textures cost one draw call per sprite; grouped by texture, four. Time per iteration is the
// time per frame.
#include <benchmark/benchmark.h>

#include <random>

#include "engine/core/Director.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/render/Sprite.h"
#include "engine/render/sdl/SoftwareTarget.h"

using namespace engine;

namespace {

Texture* makeTexture(int index) {
    Image image(32, 32);
    for (int y = 0; y < 32; ++y)
        for (int x = 0; x < 32; ++x) {
            uint8_t* p = image.at(x, y);
            p[0] = static_cast<uint8_t>(60 * index), p[1] = static_cast<uint8_t>(x * 8),
            p[2] = static_cast<uint8_t>(y * 8);
            p[3] = (x - 16) * (x - 16) + (y - 16) * (y - 16) < 256 ? 255 : 0;  // a disc: real blending
        }
    return Texture::createWithImage(std::move(image), "bench_" + std::to_string(index));
}

void runFrames(benchmark::State& state, bool grouped, bool draw = true) {
    setLogToStderr(false);
    Director& director = Director::instance();
    director.reset();
    auto target = SoftwareTarget::create(1024, 768);
    director.setRenderBackend(draw ? target.get() : nullptr);
    Scene* scene = Scene::create();
    director.runWithScene(scene);
    Texture* textures[4] = {makeTexture(0), makeTexture(1), makeTexture(2), makeTexture(3)};
    std::mt19937 random(7);
    std::uniform_real_distribution<float> x(0, 1024), y(0, 768), angle(0, 360);
    const int count = static_cast<int>(state.range(0));
    for (int i = 0; i < count; ++i) {
        int t = grouped ? i * 4 / count : i % 4;
        Sprite* s = Sprite::createWithTexture(textures[t]);
        s->setPosition(x(random), y(random));
        s->setRotation(i % 8 == 0 ? angle(random) : 0);  // a few rasterised, most copied
        s->setOpacity(static_cast<uint8_t>(128 + i % 128));
        scene->addChild(s);
    }
    director.stepFrame();
    for (auto _ : state) director.stepFrame();
    state.counters["draw_calls"] = static_cast<double>(director.getDrawList().drawCallCount());
    director.reset();
    director.setRenderBackend(nullptr);
}

void BM_SoftwareFrameInterleavedTextures(benchmark::State& state) {
    runFrames(state, false);
}
void BM_SoftwareFrameGroupedTextures(benchmark::State& state) {
    runFrames(state, true);
}

// The visit into the draw list alone, without a backend: the engine's share of a frame.
void BM_FrameBuildOnly(benchmark::State& state) {
    runFrames(state, false, false);
}

}  // namespace

BENCHMARK(BM_SoftwareFrameInterleavedTextures)->Arg(1000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SoftwareFrameGroupedTextures)->Arg(1000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_FrameBuildOnly)->Arg(1000)->Unit(benchmark::kMillisecond);
