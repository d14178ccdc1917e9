// SoftwareTarget: an offscreen render target in memory (SDL's software renderer on a surface). It
// needs no display and no video subsystem, so headless runs and tests draw real pixels with it.
// The design area is shown whole inside the target (show-all, black borders).
#pragma once

#include <memory>
#include <string>

#include "engine/core/Geometry.h"
#include "engine/core/Viewport.h"
#include "engine/render/Image.h"
#include "engine/render/RenderBackend.h"

namespace engine {

class SoftwareTarget : public RenderBackend {
  public:
    /// A target of this many pixels; null (and one log line) when SDL cannot make it.
    static std::unique_ptr<SoftwareTarget> create(int width = 1024, int height = 768);
    ~SoftwareTarget() override;

    /// Draws the list with the director's design resolution, letterboxed in the target.
    void present(const DrawList& list) override;
    unsigned getDrawCalls() const override;
    /// The last presented frame's design area, at design size, as a PNG.
    bool saveScreenshot(const std::string& path) override;

    /// Draws the list, then writes the screenshot (for runs that do not present every frame).
    bool saveScreenshot(const DrawList& list, const std::string& path);

    /// A pixel of the target (origin top-left, y down); transparent black outside it.
    Color4B readPixel(int x, int y) const;
    /// The pixel under a design point (y up) in the last frame.
    Color4B readDesignPixel(float x, float y) const;
    /// The whole target.
    Image capture() const;
    /// The design area at design size (what a screenshot writes).
    Image captureDesignArea() const;
    const Viewport& getViewport() const { return viewport_; }
    int getWidth() const;
    int getHeight() const;

  private:
    struct Impl;
    explicit SoftwareTarget(std::unique_ptr<Impl> impl);
    std::unique_ptr<Impl> impl_;
    Viewport viewport_;
};

}  // namespace engine
