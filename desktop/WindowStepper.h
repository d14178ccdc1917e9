// WindowStepper: frames in the window, paced to the frame interval. Each frame first handles the
// window's events: closing the window or Ctrl+Q ends the run; minimising stops the frame loop until
// the window is restored; F11 toggles full screen, and back to the window's former size and place
// (without a window manager nobody else puts it back); resizing moves the letterbox; the rest is
// input.
#pragma once

#include <SDL.h>

#include <optional>

#include "desktop/DesktopInput.h"
#include "desktop/FramePacer.h"
#include "desktop/Host.h"
#include "desktop/ScriptRunner.h"
#include "engine/render/RenderBackend.h"

namespace desktop {

class WindowStepper : public FrameStepper {
  public:
    WindowStepper(SDL_Window* window, engine::RenderBackend* target, const HostApp& app,
                  std::optional<double> seconds);
    bool step(const std::function<void()>& input) override;
    bool screenshot(const std::string& path) override;
    DesktopInput& input() { return input_; }

  private:
    void handle(const SDL_Event& event);
    void toggleFullScreen();

    SDL_Window* window_;
    engine::RenderBackend* target_;
    const HostApp& app_;
    std::optional<double> seconds_;
    FramePacer pacer_;
    DesktopInput input_;
    bool closed_ = false;
    SDL_Rect windowed_{0, 0, 0, 0};  // the window's place before full screen
};

}  // namespace desktop
