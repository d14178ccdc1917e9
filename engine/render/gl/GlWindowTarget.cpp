/*
 * Ties an SDL window to a GL context and its renderer, for a window handed in by a host or one
 * opened here. Both ways end in create(), and ownership of the window is added only afterwards.
 * Each frame goes through drawFrame(), which measures the window, refits the viewport and draws;
 * present() then swaps, while saveScreenshot() reads the pixels back instead. Both share the
 * viewport of the latest drawFrame() and the pointer to the last presented list, which is not
 * owned.
 */
#include "engine/render/gl/GlWindowTarget.h"

#include <SDL.h>

#include "engine/core/Director.h"
#include "engine/core/Log.h"
#include "engine/render/gl/GlContext.h"

namespace engine {

struct GlWindowTarget::Impl {
    SDL_Window* window = nullptr;
    bool ownsWindow = false;
    std::unique_ptr<GlContext> context;
    const DrawList* last = nullptr;
    ~Impl() {
        // The context goes first by hand: members are destroyed only after this body, when an
        // owned window would already be gone.
        context.reset();
        if (ownsWindow && window) {
            SDL_DestroyWindow(window);
            SDL_QuitSubSystem(SDL_INIT_VIDEO);
        }
    }
};

std::unique_ptr<GlWindowTarget> GlWindowTarget::create(SDL_Window* window, bool vsync) {
    auto impl = std::make_unique<Impl>();
    impl->window = window;
    impl->context = GlContext::create(window, true, vsync);
    if (!impl->context) return nullptr;
    log("gl: drawing with %s", impl->context->description().c_str());
    return std::unique_ptr<GlWindowTarget>(new GlWindowTarget(std::move(impl)));
}

std::unique_ptr<GlWindowTarget> GlWindowTarget::createWithNewWindow(const std::string& title, int width,
                                                                    int height, bool vsync) {
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        log("cannot start SDL video: %s", SDL_GetError());
        return nullptr;
    }
    // SDL reads the GL attributes while it creates the window, so they have to be set before that
    // call.
    GlContext::requestAttributes();
    SDL_Window* window =
        SDL_CreateWindow(title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, width, height,
                         SDL_WINDOW_SHOWN | SDL_WINDOW_RESIZABLE | SDL_WINDOW_OPENGL);
    if (!window) {
        log("cannot open a %dx%d GL window: %s", width, height, SDL_GetError());
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        return nullptr;
    }
    auto target = create(window, vsync);
    if (!target) {
        SDL_DestroyWindow(window);
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        return nullptr;
    }
    // Set only on success. When create() fails, its Impl does not own the window, so the branch
    // above destroys it exactly once.
    target->impl_->ownsWindow = true;
    return target;
}

GlWindowTarget::GlWindowTarget(std::unique_ptr<Impl> impl) : impl_(std::move(impl)) {}

GlWindowTarget::~GlWindowTarget() = default;

void GlWindowTarget::drawFrame(const DrawList& list) {
    impl_->context->makeCurrent();
    int w = 0, h = 0;
    SDL_GL_GetDrawableSize(impl_->window, &w, &h);
    Director& director = Director::instance();
    Size window{static_cast<float>(w), static_cast<float>(h)};
    // The director hears of a new size only when it differs from the one it holds, so an unchanged
    // window costs just the comparison.
    if (!(director.getViewport().window == window)) director.setFrameSize(window);
    viewport_ = Viewport::showAll(director.getDesignResolution(), window);
    impl_->context->renderer().draw(list, viewport_);
}

void GlWindowTarget::present(const DrawList& list) {
    drawFrame(list);
    impl_->last = &list;
    SDL_GL_SwapWindow(impl_->window);
}

unsigned GlWindowTarget::getDrawCalls() const {
    return impl_->context->renderer().getDrawCalls();
}

size_t GlWindowTarget::getUploadedTextureBytes() const {
    return impl_->context->renderer().getUploadedBytes();
}

std::string GlWindowTarget::getName() const {
    return "gl";
}

bool GlWindowTarget::saveScreenshot(const std::string& path) {
    if (!impl_->last) {
        logWarning("cannot take a screenshot before the first frame: %s", path.c_str());
        return false;
    }
    // The back buffer is undefined after a swap, so the frame is drawn again before reading.
    drawFrame(*impl_->last);
    Image image = impl_->context->renderer().readDesignArea(viewport_);
    if (image.empty()) {
        logWarning("cannot take a screenshot: %s", path.c_str());
        return false;
    }
    return image.savePng(path);
}

bool GlWindowTarget::pumpEvents() {
    SDL_Event event;
    bool open = true;
    // Runs until the queue is empty, even after a quit event, so one call takes everything pending
    // and the result stays false.
    while (SDL_PollEvent(&event))
        if (event.type == SDL_QUIT) open = false;
    return open;
}

}  // namespace engine
