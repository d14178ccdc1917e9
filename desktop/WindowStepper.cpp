/*
 * Runs the engine one frame per call to step. Queued SDL events go through handle, the pacer waits
 * for the next frame, and the director then runs the frame, with the scripted callback and the
 * gathered input delivered inside it. closed_ ends the run: handle sets it and step turns it into
 * a false return. Minimising needs no flag here, because handle switches the director's animating
 * state and step waits on that.
 */
#include "desktop/WindowStepper.h"

#include "desktop/HeadlessStepper.h"
#include "engine/core/Director.h"

namespace desktop {

// The app is kept by reference and must outlive the stepper. The pacer takes the director's frame
// interval as it stands now, so set the interval before constructing this.
WindowStepper::WindowStepper(SDL_Window* window, engine::RenderBackend* target, const HostApp& app,
                             std::optional<double> seconds)
    : window_(window),
      target_(target),
      app_(app),
      seconds_(seconds),
      pacer_(engine::Director::instance().getAnimationInterval()) {
    if (SDL_WasInit(SDL_INIT_SENSOR)) input_.openSensor();
}

void WindowStepper::toggleFullScreen() {
    // SDL's desktop full-screen flag includes the plain full-screen bit, so a window in either
    // mode counts as full.
    bool full = SDL_GetWindowFlags(window_) & SDL_WINDOW_FULLSCREEN_DESKTOP;
    if (!full) {
        // Read before the switch; afterwards these calls would report the full-screen size and
        // place.
        SDL_GetWindowSize(window_, &windowed_.w, &windowed_.h);
        SDL_GetWindowPosition(window_, &windowed_.x, &windowed_.y);
        SDL_SetWindowFullscreen(window_, SDL_WINDOW_FULLSCREEN_DESKTOP);
        return;
    }
    SDL_SetWindowFullscreen(window_, 0);
    // A window manager puts the window back by itself; without one it keeps the screen's size.
    if (windowed_.w > 0 && windowed_.h > 0) {
        SDL_SetWindowSize(window_, windowed_.w, windowed_.h);
        SDL_SetWindowPosition(window_, windowed_.x, windowed_.y);
    }
}

void WindowStepper::handle(const SDL_Event& e) {
    auto& director = engine::Director::instance();
    switch (e.type) {
        case SDL_QUIT:
            closed_ = true;
            return;
        case SDL_KEYDOWN:
            // Key repeats are ignored, or holding F11 would flip the mode over and over.
            if (e.key.keysym.sym == SDLK_F11 && !e.key.repeat) toggleFullScreen();
            if (e.key.keysym.sym == SDLK_q && (e.key.keysym.mod & KMOD_CTRL)) {
                closed_ = true;
                return;
            }
            break;
        case SDL_WINDOWEVENT:
            switch (e.window.event) {
                case SDL_WINDOWEVENT_CLOSE:
                    closed_ = true;
                    return;
                case SDL_WINDOWEVENT_MINIMIZED:
                    input_.cancelTouch();
                    director.stopAnimation();
                    if (app_.didEnterBackground) app_.didEnterBackground();
                    break;
                case SDL_WINDOWEVENT_RESTORED:
                    // SDL also sends this event when a maximised window returns to normal; only a
                    // stopped loop means the app was in the background.
                    if (!director.isAnimating()) {
                        director.startAnimation();
                        pacer_.reset();
                        if (app_.willEnterForeground) app_.willEnterForeground();
                    }
                    break;
                case SDL_WINDOWEVENT_SIZE_CHANGED: {
                    // The frame size is in pixels, which can exceed the window's size on a
                    // high-density display. The window's size serves only when no pixel size was
                    // obtained.
                    int w = 0, h = 0;
                    if (SDL_Renderer* renderer = SDL_GetRenderer(window_))
                        SDL_GetRendererOutputSize(renderer, &w, &h);
                    else
                        SDL_GL_GetDrawableSize(window_, &w, &h);  // a GL window has no SDL renderer
                    if (w <= 0 || h <= 0) SDL_GetWindowSize(window_, &w, &h);
                    director.setFrameSize({static_cast<float>(w), static_cast<float>(h)});
                    break;
                }
                default:
                    break;
            }
            break;
        default:
            break;
    }
    input_.handleEvent(e, window_);
}

bool WindowStepper::step(const std::function<void()>& scripted) {
    auto& director = engine::Director::instance();
    if (closed_ || runIsOver(seconds_)) return false;
    SDL_Event e;
    while (SDL_PollEvent(&e)) handle(e);
    // Minimised: no frames until the window comes back (or closes).
    while (!closed_ && !director.isAnimating()) {
        if (SDL_WaitEventTimeout(&e, 100)) handle(e);
    }
    if (closed_) return false;
    pacer_.wait();
    director.stepFrame([&] {
        // The script runs first, so what it puts into input_ can still be delivered in this frame.
        if (scripted) scripted();
        input_.deliver();
    });
    return !closed_ && !runIsOver(seconds_);
}

bool WindowStepper::screenshot(const std::string& path) {
    return target_ && target_->saveScreenshot(path);
}

}  // namespace desktop
