// A fixture for drawing tests: the shared engine fixture with a 1024 x 768 offscreen target, the
// test's folder for PNG fixtures written at test time, and the engine's log lines. The target is
// SDL's software renderer, or the GL backend's framebuffer when ASTRELLE_RENDERER=gl (under a
// display, such as Xvfb: scripts/test-gl).
#pragma once

#include <cstdlib>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>

#include "engine/render/Image.h"
#include "engine/render/gl/GlOffscreenTarget.h"
#include "engine/render/sdl/SoftwareTarget.h"
#include "tests/support/EngineFixture.h"
#include "tests/support/Pictures.h"

namespace rendertest {

using support::loggedLines;

class RenderTest : public support::EngineFixture {
  protected:
    void SetUp() override {
        EngineFixture::SetUp();
        dir_ = folder;
        useTarget(1024, 768);
    }
    void TearDown() override {
        EngineFixture::TearDown();  // drops the target from the director first
        target_.reset();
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
        std::string path = (dir_ / name).string();
        support::writeSolidPicture(path, w, h, c);
        return path;
    }
    std::string path(const std::string& name) const { return (dir_ / name).string(); }

    static void frame() { frames(1); }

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
