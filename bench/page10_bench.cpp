// One frame of page 10 on the generated pictures and its timeline: the page's update (the
// 480-strip reveal applied from the slider, the robot's poll and timeline, the panel sync) and its
// drawing (the visit into the draw list, and the software target's rasterisation of it), with the
// draw calls the frame takes. The slider moves every frame so the reveal's soft edge moves too.
// Run from the build folder: bench/page10_bench (it finds the assets the build generated).
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <filesystem>

#include "app/AppConfig.h"
#include "engine/core/Director.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/platform/AudioEngine.h"
#include "engine/platform/FileUtils.h"
#include "engine/platform/SettingsStore.h"
#include "engine/render/sdl/SoftwareTarget.h"
#include "engine/ui/Slider.h"
#include "frame/BaseScene.h"
#include "pages/P10.h"

namespace {

namespace fs = std::filesystem;

/// Page 10 running on a fresh data directory (the pictures linked in), between frames.
class PageTen {
  public:
    PageTen() {
        engine::setLogToStderr(false);
        dir_ = fs::temp_directory_path() / ("astrelle_page10_bench_" + std::to_string(::getpid()));
        fs::remove_all(dir_);
        fs::create_directories(dir_);
        fs::create_directory_symlink(fs::path(ASTRELLE_ASSETS_DIR) / "Images", dir_ / "Images");
        auto& director = engine::Director::instance();
        director.reset();
        director.setDesignResolution({1024, 768});
        engine::FileUtils::resetInstance();
        engine::FileUtils::instance().setWritablePath(dir_.string());
        engine::FileUtils::instance().setSearchPaths(
            {std::string(ASTRELLE_BOOK_ASSETS_DIR) + "/", std::string(ASTRELLE_ASSETS_DIR) + "/"});
        engine::SettingsStore::resetInstance();
        auto& settings = engine::SettingsStore::instance();
        settings.setInt("isLanguage", LNG_KR);
        settings.setBool("isBGM", false);
        settings.setBool("isEffect", false);
        AppConfig::resetInstance();
        engine::AudioEngine::resetInstance();
        scene_ = P10::createScene();
        director.runWithScene(scene_);
        for (int i = 0; i < 120; ++i) director.stepFrame();  // faded in
        page = dynamic_cast<P10*>(scene_->getChildren()[0]);
    }
    ~PageTen() {
        engine::Director::instance().reset();
        engine::Director::instance().setRenderBackend(nullptr);
        std::error_code ignored;
        fs::remove_all(dir_, ignored);
    }
    /// The slider one step further along, wrapping at its maximum.
    void moveSlider() {
        if (!page || !page->controlSlider) return;
        value_ = value_ >= 480 ? 1 : value_ + 7;
        page->controlSlider->setValue(static_cast<float>(value_));
    }

    /// The magnifier half open, as a reader leaves it.
    void halfOpen() {
        if (!page || !page->controlSlider) return;
        page->controlSlider->setValue(240);
        page->isControlSliderChange();
    }

    P10* page = nullptr;

  private:
    fs::path dir_;
    engine::Scene* scene_ = nullptr;
    int value_ = 0;
};

void BM_Page10Update(benchmark::State& state) {
    PageTen ten;
    if (!ten.page) return state.SkipWithError("page 10 was not built (are the assets generated?)");
    auto& director = engine::Director::instance();
    const double frame = director.getAnimationInterval();
    for (auto _ : state) {
        ten.moveSlider();
        director.getActionManager().update(frame);
        director.getScheduler().update(frame);
    }
}

void BM_Page10DrawList(benchmark::State& state) {
    PageTen ten;
    if (!ten.page) return state.SkipWithError("page 10 was not built (are the assets generated?)");
    ten.halfOpen();
    engine::DrawList list;
    engine::Scene* scene = engine::Director::instance().getRunningScene();
    for (auto _ : state) {
        list.clear();
        engine::Node::resetDrawOrder();
        scene->visit(list, engine::VisitState{});
        benchmark::DoNotOptimize(list.quads().data());
    }
    state.counters["quads"] = static_cast<double>(list.quads().size());
    state.counters["draw_calls"] = static_cast<double>(list.drawCallCount());
}

void BM_Page10DrawSoftware(benchmark::State& state) {
    PageTen ten;
    if (!ten.page) return state.SkipWithError("page 10 was not built (are the assets generated?)");
    auto target = engine::SoftwareTarget::create(1024, 768);
    ten.halfOpen();
    engine::DrawList list;
    engine::Node::resetDrawOrder();
    engine::Director::instance().getRunningScene()->visit(list, engine::VisitState{});
    for (auto _ : state) target->present(list);
    state.counters["draw_calls"] = static_cast<double>(target->getDrawCalls());
}

// The whole frame as the book runs it: update, visit and the software target.
void BM_Page10Frame(benchmark::State& state) {
    PageTen ten;
    if (!ten.page) return state.SkipWithError("page 10 was not built (are the assets generated?)");
    auto target = engine::SoftwareTarget::create(1024, 768);
    auto& director = engine::Director::instance();
    director.setRenderBackend(target.get());
    for (auto _ : state) {
        ten.moveSlider();
        director.stepFrame();
    }
    state.counters["draw_calls"] = static_cast<double>(director.getDrawList().drawCallCount());
    state.counters["strip_quads"] = static_cast<double>(ten.page->magnifier.magnifierStrips.size());
    director.setRenderBackend(nullptr);
}

}  // namespace

BENCHMARK(BM_Page10Update)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_Page10DrawList)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_Page10DrawSoftware)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Page10Frame)->Unit(benchmark::kMillisecond);
