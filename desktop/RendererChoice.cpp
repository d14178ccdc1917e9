/*
 * Opens the window and its drawing backend as a pair, trying GL first unless another renderer is
 * named, and picks the offscreen target for headless runs. Both functions report failure through
 * null pointers in what they return.
 */
#include "desktop/RendererChoice.h"

#include "engine/core/Log.h"
#include "engine/render/gl/GlContext.h"
#include "engine/render/gl/GlOffscreenTarget.h"
#include "engine/render/gl/GlWindowTarget.h"
#include "engine/render/sdl/SoftwareTarget.h"
#include "engine/render/sdl/WindowTarget.h"

namespace desktop {

DrawnWindow openDrawnWindow(const std::string& title, int width, int height, Uint32 flags,
                            const std::string& renderer) {
    DrawnWindow out;
    bool tryGl = renderer.empty() || renderer == "gl";
    if (tryGl) {
        // SDL reads GL attributes when it creates the window, so they have to be requested before
        // that call.
        engine::GlContext::requestAttributes();
        out.window = SDL_CreateWindow(title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, width,
                                      height, flags | SDL_WINDOW_OPENGL);
        // No vsync: frames are paced to the frame interval, whatever the display's refresh rate.
        if (out.window) out.target = engine::GlWindowTarget::create(out.window, false);
        // With "gl" asked for by name there is no fallback: the result goes back even when its
        // target is null.
        if (out.target || renderer == "gl") return out;
        engine::log("host: no GL, drawing with SDL's renderer");
        // The GL window is dropped because the fallback opens a fresh one without the OpenGL flag.
        if (out.window) SDL_DestroyWindow(out.window);
    }
    out.window =
        SDL_CreateWindow(title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, width, height, flags);
    if (out.window) out.target = engine::WindowTarget::create(out.window, false, renderer == "software");
    return out;
}

std::unique_ptr<engine::OffscreenTarget> makeOffscreenTarget(const std::string& renderer, int width,
                                                             int height) {
    if (renderer == "gl") return engine::GlOffscreenTarget::create(width, height);
    return engine::SoftwareTarget::create(width, height);
}

}  // namespace desktop
