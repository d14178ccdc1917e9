/*
 * Shows draw lists in an SDL window, either one passed in by the host or one opened here. Both
 * ways build the renderer and drawer in create, and ownsWindow decides whether destruction also
 * closes the window. Each present first matches the director's frame size to the renderer's
 * output, then draws, remembers the list and shows the frame. saveScreenshot depends on that
 * remembered list and viewport, so it needs an earlier present.
 */
#include "engine/render/sdl/WindowTarget.h"

#include <SDL.h>

#include "engine/core/Director.h"
#include "engine/core/Log.h"
#include "engine/render/sdl/SdlRenderer.h"

namespace engine {

struct WindowTarget::Impl {
    SDL_Window* window = nullptr;
    bool ownsWindow = false;
    SDL_Renderer* renderer = nullptr;
    std::unique_ptr<SdlRenderer> drawer;
    // Borrowed from the latest present and not copied, so the caller must keep that list alive for
    // saveScreenshot.
    const DrawList* last = nullptr;
    // The drawer goes before the renderer it uses, and the renderer before its window. SDL counts
    // subsystem starts, so the quit here pairs with the one start in createWithNewWindow; a host's
    // window and video are left alone.
    ~Impl() {
        drawer.reset();
        if (renderer) SDL_DestroyRenderer(renderer);
        if (ownsWindow && window) {
            SDL_DestroyWindow(window);
            SDL_QuitSubSystem(SDL_INIT_VIDEO);
        }
    }
};

std::unique_ptr<WindowTarget> WindowTarget::create(SDL_Window* window, bool vsync, bool softwareOnly) {
    if (!window) {
        logWarning("cannot make a window target without a window");
        return nullptr;
    }
    auto impl = std::make_unique<Impl>();
    impl->window = window;
    Uint32 flags = vsync ? SDL_RENDERER_PRESENTVSYNC : 0;
    if (!softwareOnly) impl->renderer = SDL_CreateRenderer(window, -1, flags | SDL_RENDERER_ACCELERATED);
    // Reached when software was asked for and also when no accelerated renderer could be made, so
    // the fallback needs no separate path.
    if (!impl->renderer) impl->renderer = SDL_CreateRenderer(window, -1, flags | SDL_RENDERER_SOFTWARE);
    if (!impl->renderer) {
        logWarning("cannot make a renderer for the window: %s", SDL_GetError());
        return nullptr;
    }
    impl->drawer = std::make_unique<SdlRenderer>(impl->renderer, true);
    return std::unique_ptr<WindowTarget>(new WindowTarget(std::move(impl)));
}

std::unique_ptr<WindowTarget> WindowTarget::createWithNewWindow(const std::string& title, int width,
                                                                int height, bool vsync, bool softwareOnly) {
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        logWarning("cannot start SDL video: %s", SDL_GetError());
        return nullptr;
    }
    SDL_Window* window = SDL_CreateWindow(title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                          width, height, SDL_WINDOW_SHOWN | SDL_WINDOW_RESIZABLE);
    if (!window) {
        logWarning("cannot open a %dx%d window: %s", width, height, SDL_GetError());
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        return nullptr;
    }
    auto target = create(window, vsync, softwareOnly);
    // The failed create left ownsWindow false and so did not touch the window; it and the video
    // start are undone here, exactly once.
    if (!target) {
        SDL_DestroyWindow(window);
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        return nullptr;
    }
    // Set only after success. From here on the target's destruction closes the window.
    target->impl_->ownsWindow = true;
    return target;
}

WindowTarget::WindowTarget(std::unique_ptr<Impl> impl) : impl_(std::move(impl)) {}

WindowTarget::~WindowTarget() = default;

void WindowTarget::present(const DrawList& list) {
    int w = 0, h = 0;
    // This size is in pixels, which on a high-DPI display can be larger than the window's size in
    // screen units.
    SDL_GetRendererOutputSize(impl_->renderer, &w, &h);
    Director& director = Director::instance();
    Size window{static_cast<float>(w), static_cast<float>(h)};
    // The director is told only when the size differs from the one it has, not on every frame.
    if (!(director.getViewport().window == window)) director.setFrameSize(window);
    viewport_ = Viewport::showAll(director.getDesignResolution(), window);
    impl_->drawer->draw(list, viewport_);
    impl_->last = &list;
    SDL_RenderPresent(impl_->renderer);
}

unsigned WindowTarget::getDrawCalls() const {
    return impl_->drawer->getDrawCalls();
}

size_t WindowTarget::getUploadedTextureBytes() const {
    return impl_->drawer->getUploadedBytes();
}

std::string WindowTarget::getName() const {
    return std::string("sdl ") + getRendererName();
}

// The redrawn frame is read but not presented, so taking a screenshot does not flip the window.
// False means no frame yet, a failed read or a PNG that could not be written.
bool WindowTarget::saveScreenshot(const std::string& path) {
    if (!impl_->last) {
        logWarning("cannot take a screenshot before the first frame: %s", path.c_str());
        return false;
    }
    // The back buffer is undefined after a present, so the frame is drawn again before reading.
    impl_->drawer->draw(*impl_->last, viewport_);
    Image image = impl_->drawer->readDesignArea(viewport_);
    if (image.empty()) {
        logWarning("cannot take a screenshot: %s", path.c_str());
        return false;
    }
    return image.savePng(path);
}

const char* WindowTarget::getRendererName() const {
    SDL_RendererInfo info;
    if (SDL_GetRendererInfo(impl_->renderer, &info) != 0) return "unknown";
    // The name is a string held by SDL, not by the local struct, so the pointer stays usable after
    // the return.
    return info.name;
}

bool WindowTarget::pumpEvents() {
    SDL_Event event;
    bool open = true;
    // Empties the queue even after a quit event. Events other than quit are dropped, so a caller
    // with its own event loop would lose them here.
    while (SDL_PollEvent(&event))
        if (event.type == SDL_QUIT) open = false;
    return open;
}

}  // namespace engine
