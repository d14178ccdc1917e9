// WindowTarget: draws into a window with SDL's 2D renderer (hardware-accelerated when the machine
// has a driver for it, else SDL's software renderer). The design area is shown whole inside the
// window (show-all, black borders) and follows the window's size.
#pragma once

#include <memory>
#include <string>

#include "engine/core/Viewport.h"
#include "engine/render/RenderBackend.h"

struct SDL_Window;

namespace engine {

class WindowTarget : public RenderBackend {
  public:
    /// A renderer for the host's window (the host keeps the window alive longer than the target);
    /// null (and one log line) when SDL cannot make one.
    /// `softwareOnly` skips SDL's hardware renderers.
    static std::unique_ptr<WindowTarget> create(SDL_Window* window, bool vsync, bool softwareOnly = false);
    /// Opens its own window of this size (initialising SDL's video) and owns it.
    static std::unique_ptr<WindowTarget> createWithNewWindow(const std::string& title, int width, int height,
                                                             bool vsync, bool softwareOnly = false);
    ~WindowTarget() override;

    /// Draws the list letterboxed in the window and shows it; the director's frame size follows
    /// the window's pixel size, so input maps through the same viewport.
    void present(const DrawList& list) override;
    unsigned getDrawCalls() const override;
    size_t getUploadedTextureBytes() const override;
    std::string getName() const override;
    /// Draws the last presented list again and writes its design area at design size. The list
    /// must still be alive (the director's is, until the next frame).
    bool saveScreenshot(const std::string& path) override;
    const Viewport& getViewport() const { return viewport_; }
    /// The renderer's name ("opengl", "software", ...), for logs.
    const char* getRendererName() const;
    /// Handles the window's pending events; false once the window was asked to close (only for a
    /// window this target opened; a host pumps its own events).
    bool pumpEvents();

  private:
    struct Impl;
    explicit WindowTarget(std::unique_ptr<Impl> impl);
    std::unique_ptr<Impl> impl_;
    Viewport viewport_;
};

}  // namespace engine
