// GlOffscreenTarget: an offscreen target drawn by the GL renderer into a framebuffer object (a colour
// texture and a stencil buffer) on a hidden window's context. It needs a display that can make GL
// contexts (under Xvfb, Mesa's software GL), so headless runs and drawing tests can run on GL too.
#pragma once

#include <memory>

#include "engine/render/OffscreenTarget.h"

namespace engine {

class GlOffscreenTarget : public OffscreenTarget {
  public:
    /// A target of this many pixels; null (and a log line) when there is no display, no GL context
    /// or no complete framebuffer.
    static std::unique_ptr<GlOffscreenTarget> create(int width = 1024, int height = 768);
    ~GlOffscreenTarget() override;

    void present(const DrawList& list) override;
    unsigned getDrawCalls() const override;
    size_t getUploadedTextureBytes() const override;
    std::string getName() const override;
    using OffscreenTarget::saveScreenshot;

    Color4B readPixel(int x, int y) const override;
    Image capture() const override;
    Image captureDesignArea() const override;
    int getWidth() const override { return width_; }
    int getHeight() const override { return height_; }

  private:
    struct Impl;
    GlOffscreenTarget(std::unique_ptr<Impl> impl, int width, int height);
    std::unique_ptr<Impl> impl_;
    int width_, height_;
};

}  // namespace engine
