/*
 * Turns SDL mouse, finger, key and sensor input into the engine's touches, Back key and tilt
 * readings. handleEvent() only queues the touches and keys as closures in pending_; deliver() runs
 * them in order and then sends one acceleration reading if the engine has asked for them. A single
 * pointer is followed at a time: active_ says whether the mouse or a finger holds the touch, and
 * the other is ignored until it is released or cancelled.
 */
#include "desktop/DesktopInput.h"

#include "engine/core/Director.h"
#include "engine/core/Log.h"
#include "engine/input/EventDispatcher.h"

namespace desktop {

namespace {

constexpr int kMouseTouchId = 0;
constexpr int kFingerTouchId = 1;
constexpr float kKeyTilt = 0.3f;
enum Phase { Began, Moved, Ended };

engine::EventDispatcher& dispatcher() {
    return engine::Director::instance().getEventDispatcher();
}

}  // namespace

DesktopInput::DesktopInput() = default;

DesktopInput::~DesktopInput() {
    if (sensor_) SDL_SensorClose(sensor_);
}

// Takes the first accelerometer that opens, passing over any that do not. When it returns false
// sensor_ stays null and deliver() uses the arrow keys.
bool DesktopInput::openSensor() {
    for (int i = 0; i < SDL_NumSensors(); ++i) {
        if (SDL_SensorGetDeviceType(i) != SDL_SENSOR_ACCEL) continue;
        sensor_ = SDL_SensorOpen(i);
        if (sensor_) {
            engine::log("input: accelerometer '%s'", SDL_SensorGetName(sensor_));
            return true;
        }
    }
    return false;
}

engine::Vec2 DesktopInput::toDesign(float windowX, float windowY) const {
    return engine::Director::instance().getViewport().windowToDesign({windowX, windowY});
}

// The id is worked out now, not on delivery, because active_ may have changed by then. Callers
// therefore set active_ before Began and clear it only after Ended.
void DesktopInput::touch(int phase, engine::Vec2 p) {
    int id = active_ == Source::Finger ? kFingerTouchId : kMouseTouchId;
    pending_.push_back([phase, id, p] {
        if (phase == Began) dispatcher().dispatchTouchBegan(id, p);
        if (phase == Moved) dispatcher().dispatchTouchMoved(id, p);
        if (phase == Ended) dispatcher().dispatchTouchEnded(id, p);
    });
}

void DesktopInput::handleEvent(const SDL_Event& e, SDL_Window* window) {
    switch (e.type) {
        case SDL_MOUSEBUTTONDOWN:
            // SDL also reports touches as mouse events under SDL_TOUCH_MOUSEID. Dropping those
            // keeps a finger from arriving twice.
            if (e.button.which == SDL_TOUCH_MOUSEID || e.button.button != SDL_BUTTON_LEFT) break;
            if (active_ != Source::None) break;
            active_ = Source::Mouse;
            touch(Began, toDesign(static_cast<float>(e.button.x), static_cast<float>(e.button.y)));
            break;
        case SDL_MOUSEMOTION:
            if (e.motion.which == SDL_TOUCH_MOUSEID || active_ != Source::Mouse) break;
            touch(Moved, toDesign(static_cast<float>(e.motion.x), static_cast<float>(e.motion.y)));
            break;
        case SDL_MOUSEBUTTONUP:
            if (e.button.which == SDL_TOUCH_MOUSEID || e.button.button != SDL_BUTTON_LEFT) break;
            if (active_ != Source::Mouse) break;
            touch(Ended, toDesign(static_cast<float>(e.button.x), static_cast<float>(e.button.y)));
            active_ = Source::None;
            break;
        case SDL_FINGERDOWN:
        case SDL_FINGERMOTION:
        case SDL_FINGERUP: {
            // Finger positions are fractions of the window.
            int w = 0, h = 0;
            // At x = 0.5 in a window 1280 wide the position is 640.
            if (window) SDL_GetWindowSize(window, &w, &h);
            engine::Vec2 p =
                toDesign(e.tfinger.x * static_cast<float>(w), e.tfinger.y * static_cast<float>(h));
            if (e.type == SDL_FINGERDOWN) {
                if (active_ != Source::None) break;
                active_ = Source::Finger;
                // Later fingers have other ids, so their moves and releases do not disturb this
                // touch.
                finger_ = e.tfinger.fingerId;
                touch(Began, p);
            } else if (active_ == Source::Finger && e.tfinger.fingerId == finger_) {
                touch(e.type == SDL_FINGERUP ? Ended : Moved, p);
                if (e.type == SDL_FINGERUP) active_ = Source::None;
            }
            break;
        }
        case SDL_KEYDOWN:
        case SDL_KEYUP: {
            bool down = e.type == SDL_KEYDOWN;
            SDL_Keycode key = e.key.keysym.sym;
            if (key == SDLK_LEFT) leftHeld_ = down;
            if (key == SDLK_RIGHT) rightHeld_ = down;
            // Back is sent on release, so a held key that repeats sends it once.
            if (!down && (key == SDLK_ESCAPE || key == SDLK_BACKSPACE || key == SDLK_AC_BACK))
                pending_.push_back([] { dispatcher().dispatchKeyReleased(engine::KeyCode::Back); });
            break;
        }
        case SDL_WINDOWEVENT:
            if (e.window.event == SDL_WINDOWEVENT_FOCUS_LOST) {
                // The release of a key may go to another window once focus is lost, which would
                // leave the tilt stuck.
                leftHeld_ = rightHeld_ = false;
                cancelTouch();
            }
            break;
        default:
            break;
    }
}

// Clearing active_ at once makes the later button or finger release be ignored. The cancel itself
// is queued, so it follows any touch events already waiting.
void DesktopInput::cancelTouch() {
    if (active_ == Source::None) return;
    active_ = Source::None;
    pending_.push_back([] { dispatcher().cancelAllTouches(); });
}

engine::Vec2 DesktopInput::keyboardTilt() const {
    // Both keys held cancel out: 0.3 - 0.3 = 0.
    float x = (rightHeld_ ? kKeyTilt : 0.0f) - (leftHeld_ ? kKeyTilt : 0.0f);
    return {x, 0};
}

void DesktopInput::deliver() {
    std::vector<std::function<void()>> events;
    // Swapping first means that anything queued while these run waits for the next call and does
    // not disturb the loop.
    events.swap(pending_);
    for (auto& event : events) event();

    auto& d = dispatcher();
    if (!d.isAccelerometerEnabled()) return;
    engine::Acceleration reading;
    reading.timestamp = engine::Director::instance().getTotalTime();
    float data[3] = {0, 0, 0};
    // A held arrow key overrides the sensor, and a failed read falls back to the keys too.
    if (!leftHeld_ && !rightHeld_ && sensor_ && SDL_SensorGetData(sensor_, data, 3) == 0) {
        // SDL reports m/s^2 with gravity pointing up; the engine's readings are in g, gravity down.
        reading.x = -data[0] / SDL_STANDARD_GRAVITY;
        reading.y = -data[1] / SDL_STANDARD_GRAVITY;
        // A device lying face up reads about +9.81 here and gives -1, the same as the keyboard
        // branch.
        reading.z = -data[2] / SDL_STANDARD_GRAVITY;
    } else {
        engine::Vec2 tilt = keyboardTilt();
        reading.x = tilt.x;
        reading.y = tilt.y;
        reading.z = -1;  // lying flat, face up
    }
    d.dispatchAcceleration(reading);
}

}  // namespace desktop
