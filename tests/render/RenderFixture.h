// A fixture for drawing tests: a clean director with a 1024 x 768 offscreen target, empty caches,
// a temporary folder for PNG fixtures written at test time, and a log capture. The target is SDL's
// software renderer, or the GL backend's framebuffer when ASTRELLE_RENDERER=gl (under a display,
// such as Xvfb: scripts/test-gl).
#pragma once

#include <gtest/gtest.h>

#include <unistd.h>
#include <filesystem>

#include <cstdlib>
#include <functional>
#include <string>
#include <vector>

#include "engine/core/Director.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/render/AnimationCache.h"
#include "engine/render/Image.h"
#include "engine/render/SpriteFrameCache.h"
#include "engine/render/TextureCache.h"
#include "engine/render/gl/GlOffscreenTarget.h"
#include "engine/render/sdl/SoftwareTarget.h"

namespace rendertest {

inline std::vector<std::string>& loggedLines() {
    static std::vector<std::string> lines;
    return lines;
}

class RenderTest : public ::testing::Test {
  protected:
    void SetUp() override {
        engine::setLogToStderr(false);
        loggedLines().clear();
        engine::setLogSink([](const std::string& line) { loggedLines().push_back(line); });
        engine::Director::instance().reset();
        engine::Director::instance().setDesignResolution({1024, 768});
        dir_ = std::filesystem::temp_directory_path() /
               ("astrelle_render_" + std::to_string(::getpid()) + "_" +
                ::testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::remove_all(dir_);
        std::filesystem::create_directories(dir_);
        useTarget(1024, 768);
    }
    void TearDown() override {
        auto& director = engine::Director::instance();
        director.reset();
        director.setRenderBackend(nullptr);
        director.setFrameSize({1024, 768});  // a window target sets it to the window's size
        engine::SpriteFrameCache::instance().removeSpriteFrames();
        engine::TextureCache::instance().removeAllTextures();
        engine::AnimationCache::destroyInstance();
        target_.reset();
        engine::setLogSink(nullptr);
        engine::setLogToStderr(true);
        std::error_code ignored;
        std::filesystem::remove_all(dir_, ignored);
    }

    static bool drawsWithGl() {
        const char* renderer = std::getenv("ASTRELLE_RENDERER");
        return renderer && std::string(renderer) == "gl";
    }
    void useTarget(int width, int height) {
        target_.reset();
        if (drawsWithGl())
            target_ = engine::GlOffscreenTarget::create(width, height);
        else
            target_ = engine::SoftwareTarget::create(width, height);
        ASSERT_TRUE(target_);
        engine::Director::instance().setRenderBackend(target_.get());
    }

    /// Writes a PNG of w x h pixels coloured by `pixel(x, y)` (origin top-left); returns its path.
    std::string writePng(const std::string& name, int w, int h,
                         const std::function<engine::Color4B(int, int)>& pixel) const {
        engine::Image image(w, h);
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x) {
                engine::Color4B c = pixel(x, y);
                uint8_t* d = image.at(x, y);
                d[0] = c.r, d[1] = c.g, d[2] = c.b, d[3] = c.a;
            }
        std::string path = (dir_ / name).string();
        EXPECT_TRUE(image.savePng(path));
        return path;
    }
    std::string writeSolidPng(const std::string& name, int w, int h, engine::Color4B c) const {
        return writePng(name, w, h, [c](int, int) { return c; });
    }
    std::string path(const std::string& name) const { return (dir_ / name).string(); }

    /// A running scene to put nodes on stage.
    static engine::Scene* stage() {
        auto& director = engine::Director::instance();
        if (!director.getRunningScene()) director.runWithScene(engine::Scene::create());
        return director.getRunningScene();
    }
    static void frame() { engine::Director::instance().stepFrame(); }

    /// The pixel covering design point (x, y), y up, of the last frame.
    engine::Color4B at(float x, float y) const { return target_->readDesignPixel(x + 0.5f, y + 0.5f); }

    std::filesystem::path dir_;
    std::unique_ptr<engine::OffscreenTarget> target_;
};

constexpr engine::Color4B kBlack{0, 0, 0, 255};
constexpr engine::Color4B kRed{255, 0, 0, 255};
constexpr engine::Color4B kGreen{0, 255, 0, 255};
constexpr engine::Color4B kBlue{0, 0, 255, 255};
constexpr engine::Color4B kYellow{255, 255, 0, 255};
constexpr engine::Color4B kWhite{255, 255, 255, 255};

}  // namespace rendertest

namespace engine {
inline void PrintTo(const Color4B& c, std::ostream* os) {
    *os << "(" << int(c.r) << "," << int(c.g) << "," << int(c.b) << "," << int(c.a) << ")";
}
}  // namespace engine
