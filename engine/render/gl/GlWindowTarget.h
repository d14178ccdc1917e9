// GlWindowTarget: draws into a window with the GL renderer (GLES 2 calls on SDL's GL context). The
// design area is shown whole inside the window (show-all, black borders) and follows the window's
// drawable size. Screenshots draw the last frame again and read it back from GL.
#pragma once

#include <memory>
#include <string>

#include "engine/core/Viewport.h"
#include "engine/render/RenderBackend.h"

struct SDL_Window;

namespace engine {

class GlWindowTarget : public RenderBackend {
  public:
    /// A GL target for the host's window, made with SDL_WINDOW_OPENGL after
    /// GlContext::requestAttributes() (the host keeps the window alive longer than the target);
    /// null (and a log line) when no GL context can be made or it cannot run the renderer.
    static std::unique_ptr<GlWindowTarget> create(SDL_Window* window, bool vsync);
    /// Opens its own window of this size (initialising SDL's video) and owns it; null when it cannot.
    static std::unique_ptr<GlWindowTarget> createWithNewWindow(const std::string& title, int width,
                                                               int height, bool vsync);
    ~GlWindowTarget() override;

    /// Draws the list letterboxed in the window and swaps; the director's frame size follows the
    /// window's drawable size, so input maps through the same viewport.
    void present(const DrawList& list) override;
    unsigned getDrawCalls() const override;
    size_t getUploadedTextureBytes() const override;
    std::string getName() const override;
    /// Draws the last presented list again and writes its design area at design size. The list
    /// must still be alive (the director's is, until the next frame).
    bool saveScreenshot(const std::string& path) override;
    const Viewport& getViewport() const { return viewport_; }
    /// Handles the window's pending events; false once the window was asked to close (only for a
    /// window this target opened; a host pumps its own events).
    bool pumpEvents();

  private:
    struct Impl;
    explicit GlWindowTarget(std::unique_ptr<Impl> impl);
    void drawFrame(const DrawList& list);
    std::unique_ptr<Impl> impl_;
    Viewport viewport_;
};

}  // namespace engine
