// RendererChoice: what draws the book (--renderer). A window draws with the GL backend when a GL
// context can be made and falls back to SDL's 2D renderer (hardware, else software); "gl", "sdl" and
// "software" choose by hand. A headless run draws with SDL's software renderer offscreen, or into a GL
// framebuffer with "gl" (which needs a display).
#pragma once

#include <SDL.h>

#include <memory>
#include <string>

#include "engine/render/OffscreenTarget.h"
#include "engine/render/RenderBackend.h"

namespace desktop {

struct DrawnWindow {
    SDL_Window* window = nullptr;                   // null: no window could be opened
    std::unique_ptr<engine::RenderBackend> target;  // null: nothing can draw into it
};

/// Opens a window of this size with `flags` and the renderer chosen by `renderer` ("" for the default).
DrawnWindow openDrawnWindow(const std::string& title, int width, int height, Uint32 flags,
                            const std::string& renderer);

/// The target of a headless run: null (and a log line) when it cannot be made.
std::unique_ptr<engine::OffscreenTarget> makeOffscreenTarget(const std::string& renderer, int width,
                                                             int height);

}  // namespace desktop
