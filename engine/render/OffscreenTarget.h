// OffscreenTarget: a render backend that draws into pixels kept in memory rather than shown, so a
// run without a window (tests, headless runs, screenshots) can read what it drew. The design area
// is shown whole inside the target (show-all, black borders). Backends: sdl/SoftwareTarget (SDL's
// software renderer, no display needed) and gl/GlOffscreenTarget (a GL framebuffer object).
#pragma once

#include <string>

#include "engine/core/Geometry.h"
#include "engine/core/Viewport.h"
#include "engine/render/Image.h"
#include "engine/render/RenderBackend.h"

namespace engine {

class DrawList;

class OffscreenTarget : public RenderBackend {
  public:
    /// A pixel of the target (origin top-left, y down); transparent black outside it.
    virtual Color4B readPixel(int x, int y) const = 0;
    /// The whole target.
    virtual Image capture() const = 0;
    /// The design area at design size (what a screenshot writes).
    virtual Image captureDesignArea() const = 0;
    virtual int getWidth() const = 0;
    virtual int getHeight() const = 0;

    /// The pixel under a design point (y up) in the last frame.
    Color4B readDesignPixel(float x, float y) const;
    const Viewport& getViewport() const { return viewport_; }
    /// The last presented frame's design area, at design size, as a PNG.
    bool saveScreenshot(const std::string& path) override;
    /// Draws the list, then writes the screenshot (for runs that do not present every frame).
    bool saveScreenshot(const DrawList& list, const std::string& path);

  protected:
    Viewport viewport_;
};

}  // namespace engine
