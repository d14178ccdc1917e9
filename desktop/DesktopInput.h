// DesktopInput: the window's input as the book's input. The mouse's left button and SDL touch
// fingers become single touches (one at a time: while one is down the others are ignored); window
// positions map to design points through the director's viewport. Escape, Backspace and the AC Back
// key become the back key. The arrow keys tilt the device (left held: x -0.3 g, right held:
// x +0.3 g); while neither is held, the readings come from a real sensor through SDL's sensor API
// when the machine has one. A reading is delivered every frame while the book has the
// accelerometer on.
// Events are collected as they arrive and handed to the dispatcher in the frame's input phase.
#pragma once

#include <SDL.h>

#include <functional>
#include <vector>

#include "engine/core/Geometry.h"

namespace desktop {

class DesktopInput {
  public:
    DesktopInput();
    ~DesktopInput();
    DesktopInput(const DesktopInput&) = delete;
    DesktopInput& operator=(const DesktopInput&) = delete;

    /// Opens the first accelerometer SDL knows of (needs SDL_INIT_SENSOR); false when there is none.
    bool openSensor();
    bool hasSensor() const { return sensor_ != nullptr; }

    /// Takes the input part of a window event (other events are ignored).
    void handleEvent(const SDL_Event& event, SDL_Window* window);
    /// Hands what was collected to the dispatcher, then this frame's accelerometer reading.
    void deliver();
    /// Drops the touch in progress (the window lost focus or was minimised).
    void cancelTouch();

    /// The reading the arrow keys give now.
    engine::Vec2 keyboardTilt() const;

  private:
    engine::Vec2 toDesign(float windowX, float windowY) const;
    void touch(int phase, engine::Vec2 designPoint);

    std::vector<std::function<void()>> pending_;
    enum class Source { None, Mouse, Finger };
    Source active_ = Source::None;
    SDL_FingerID finger_ = 0;
    bool leftHeld_ = false, rightHeld_ = false;
    SDL_Sensor* sensor_ = nullptr;
};

}  // namespace desktop
