// SoftwareTarget: an offscreen render target in memory (SDL's software renderer on a surface). It
// needs no display and no video subsystem, so headless runs and tests draw real pixels with it.
// The design area is shown whole inside the target (show-all, black borders).
#pragma once

#include <memory>
#include <string>

#include "engine/render/OffscreenTarget.h"

namespace engine {

class SoftwareTarget : public OffscreenTarget {
  public:
    /// A target of this many pixels; null (and one log line) when SDL cannot make it.
    static std::unique_ptr<SoftwareTarget> create(int width = 1024, int height = 768);
    ~SoftwareTarget() override;

    /// Draws the list with the director's design resolution, letterboxed in the target.
    void present(const DrawList& list) override;
    unsigned getDrawCalls() const override;
    size_t getUploadedTextureBytes() const override;
    std::string getName() const override { return "sdl software (offscreen)"; }
    using OffscreenTarget::saveScreenshot;

    Color4B readPixel(int x, int y) const override;
    Image capture() const override;
    Image captureDesignArea() const override;
    int getWidth() const override;
    int getHeight() const override;

  private:
    struct Impl;
    explicit SoftwareTarget(std::unique_ptr<Impl> impl);
    std::unique_ptr<Impl> impl_;
};

}  // namespace engine
