/*
 * Ties a GL context to an SDL window and owns the renderer that draws in it. requestAttributes
 * must run before the window is made, since SDL applies these settings at window creation; create
 * then makes the context, makes it current and builds the renderer on it. Teardown goes the other
 * way.
 */
#include "engine/render/gl/GlContext.h"

#include <SDL.h>

#include "engine/core/Log.h"

namespace engine {

void GlContext::requestAttributes() {
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    SDL_GL_SetAttribute(SDL_GL_STENCIL_SIZE, 8);
#ifdef __ANDROID__
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_ES);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 2);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 0);
#endif
}

std::unique_ptr<GlContext> GlContext::create(SDL_Window* window, bool smoothScaling, bool vsync) {
    if (!window || !(SDL_GetWindowFlags(window) & SDL_WINDOW_OPENGL)) {
        log("gl: the window was not made for GL");
        return nullptr;
    }
    auto context = std::unique_ptr<GlContext>(new GlContext());
    context->window_ = window;
    context->context_ = SDL_GL_CreateContext(window);
    // Returning here destroys an object with no context, which the destructor skips.
    if (!context->context_) {
        log("gl: cannot make a context: %s", SDL_GetError());
        return nullptr;
    }
    context->makeCurrent();
    // Without vsync frames go as fast as they are drawn; the host paces them itself.
    if (SDL_GL_SetSwapInterval(vsync ? 1 : 0) != 0 && vsync) log("gl: no vsync: %s", SDL_GetError());
    // Needs the context made current above, because GL calls are looked up in it.
    context->renderer_ = GlRenderer::create(smoothScaling);
    if (!context->renderer_) {
        log("gl: the context cannot run the renderer");
        return nullptr;
    }
    const GlApi& gl = context->renderer_->api();
    auto text = [&gl](GLenum name) {
        // GetString can return null, which must not reach std::string.
        const GLubyte* s = gl.GetString(name);
        return s ? std::string(reinterpret_cast<const char*>(s)) : std::string("?");
    };
    context->description_ = text(GL_VERSION) + ", " + text(GL_RENDERER);
    return context;
}

GlContext::~GlContext() {
    if (!context_) return;
    // Another context may be current, and the renderer's deletes would then go to that one.
    makeCurrent();
    renderer_.reset();  // frees its GL objects while the context exists
    SDL_GL_DeleteContext(static_cast<SDL_GLContext>(context_));
}

void GlContext::makeCurrent() const {
    if (SDL_GL_GetCurrentContext() != context_)
        SDL_GL_MakeCurrent(window_, static_cast<SDL_GLContext>(context_));
}

}  // namespace engine
