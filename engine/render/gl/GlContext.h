// GlContext: an SDL GL context on a window, with the renderer that draws in it. Desktop builds take
// whatever GL context SDL makes (2.1 or a 3.x compatibility profile both run the GLES 2 calls);
// Android asks for GLES 2. A window meant for GL must be created with SDL_WINDOW_OPENGL after
// requestAttributes(), so that its pixel format has a stencil buffer.
#pragma once

#include <memory>
#include <string>

#include "engine/render/gl/GlRenderer.h"

struct SDL_Window;

namespace engine {

class GlContext {
  public:
    /// The attributes the next GL window is made with (double-buffered, 8 stencil bits).
    static void requestAttributes();
    /// A context on `window` (kept alive by the caller longer than this) with its renderer; null
    /// (and a log line) when SDL cannot make one or it cannot run the renderer.
    static std::unique_ptr<GlContext> create(SDL_Window* window, bool smoothScaling, bool vsync);
    ~GlContext();
    GlContext(const GlContext&) = delete;
    GlContext& operator=(const GlContext&) = delete;

    /// Makes this context current on its window.
    void makeCurrent() const;
    GlRenderer& renderer() { return *renderer_; }
    const GlRenderer& renderer() const { return *renderer_; }
    /// The GL version and renderer strings, for logs ("4.5 (Compatibility Profile) Mesa, llvmpipe").
    const std::string& description() const { return description_; }

  private:
    GlContext() = default;
    SDL_Window* window_ = nullptr;
    void* context_ = nullptr;
    std::unique_ptr<GlRenderer> renderer_;
    std::string description_;
};

}  // namespace engine
