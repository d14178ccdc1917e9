// The desktop host's input mapping and window loop, fed synthetic SDL events: mouse and fingers
// as single touches through the letterbox, keys, arrow-key tilt, a minimised window that stops the
// frame loop until it is restored, and Ctrl+Q.
#include <SDL.h>

#include <string>
#include <vector>

#include "InputFixture.h"
#include "desktop/DesktopInput.h"
#include "desktop/Host.h"
#include "desktop/WindowStepper.h"

namespace inputtest {
namespace {

// The position is in window pixels with y growing downwards, as SDL reports it. The zero
// initialiser leaves every field that is not set here at 0. SDL marks mouse events it makes up
// from touches with a special `which`, so 0 stands for a real mouse.
SDL_Event mouseButton(Uint32 type, int x, int y) {
    SDL_Event e{};
    e.type = type;
    e.button.button = SDL_BUTTON_LEFT;
    e.button.which = 0;
    e.button.x = x;
    e.button.y = y;
    return e;
}

SDL_Event mouseMotion(int x, int y) {
    SDL_Event e{};
    e.type = SDL_MOUSEMOTION;
    e.motion.which = 0;
    e.motion.x = x;
    e.motion.y = y;
    return e;
}

// Only the symbol is filled in, so the modifier state stays 0, as if no Ctrl or Shift were held.
SDL_Event key(Uint32 type, SDL_Keycode code) {
    SDL_Event e{};
    e.type = type;
    e.key.keysym.sym = code;
    return e;
}

// SDL gives finger positions as fractions of the window from 0 to 1, not as pixels: (0.5, 0.5) is
// the middle of the window whatever its size.
SDL_Event finger(Uint32 type, SDL_FingerID id, float fx, float fy) {
    SDL_Event e{};
    e.type = type;
    e.tfinger.fingerId = id;
    e.tfinger.x = fx;
    e.tfinger.y = fy;
    return e;
}

// Listeners write what reaches the dispatcher into `events` and `tilts`, so a test feeds SDL
// events to `input`, calls deliver() and compares the lists. Order counts, since each list is
// compared entry by entry.
class DesktopInputTest : public InputTest {
  protected:
    void SetUp() override {
        InputTest::SetUp();
        // A window twice as wide as the design: the design area sits in its middle, 512 pixels in.
        director().setFrameSize({2048, 768});
        auto* touches = engine::TouchListener::create();
        touches->onTouchBegan = [this](engine::Touch* t) { return record("down", t); };
        touches->onTouchMoved = [this](engine::Touch* t) { record("move", t); };
        touches->onTouchEnded = [this](engine::Touch* t) { record("up", t); };
        touches->onTouchCancelled = [this](engine::Touch* t) { record("cancel", t); };
        dispatcher().addEventListenerWithFixedPriority(touches, -1);
        auto* keys = engine::KeyListener::create();
        // Only the release is recorded, so a key pressed and let go gives one entry, not two.
        keys->onKeyReleased = [this](int code) { events.push_back("key " + std::to_string(code)); };
        dispatcher().addEventListenerWithFixedPriority(keys, -1);
        dispatcher().addEventListenerWithFixedPriority(
            engine::AccelerationListener::create(
                [this](const engine::Acceleration& a) { tilts.push_back(a.x); }),
            -1);
    }
    // An entry reads "phase id x,y" in design points, with the fractions cut off by the casts. The
    // result matters to onTouchBegan alone, whose handler passes it on to claim the touch; the
    // other handlers drop it.
    bool record(const char* phase, engine::Touch* t) {
        events.push_back(std::string(phase) + " " + std::to_string(t->getId()) + " " +
                         std::to_string(static_cast<int>(t->getLocation().x)) + "," +
                         std::to_string(static_cast<int>(t->getLocation().y)));
        return true;
    }
    std::vector<std::string> events;
    std::vector<double> tilts;
    desktop::DesktopInput input;
};

// The mapping takes off the 512 pixel margin and turns y upwards: window (612, 718) becomes (612 -
// 512, 768 - 718) = (100, 50), and (712, 668) becomes (200, 100). The finger would have landed at
// (512, 384), so an entry with that position would show that it got through.
TEST_F(DesktopInputTest, MouseAndFingersBecomeOneTouchAtATimeInDesignPoints) {
    input.handleEvent(mouseButton(SDL_MOUSEBUTTONDOWN, 612, 718), nullptr);  // design (100, 50)
    input.handleEvent(mouseMotion(712, 668), nullptr);
    input.handleEvent(finger(SDL_FINGERDOWN, 5, 0.5f, 0.5f), nullptr);  // ignored: the mouse is down
    input.handleEvent(mouseButton(SDL_MOUSEBUTTONUP, 712, 668), nullptr);
    input.handleEvent(mouseMotion(800, 400), nullptr);  // no button: no touch
    EXPECT_TRUE(events.empty());  // nothing reaches the book before the frame's input phase
    input.deliver();
    EXPECT_EQ(events, (std::vector<std::string>{"down 0 100,50", "move 0 200,100", "up 0 200,100"}));
}

TEST_F(DesktopInputTest, KeysBecomeTheBackKeyAndArrowsTilt) {
    // Escape, Backspace and the Android back key all arrive as code 6, while the letter A gives
    // nothing: four keys, three entries.
    for (SDL_Keycode code : {SDLK_ESCAPE, SDLK_BACKSPACE, SDLK_AC_BACK, SDLK_a}) {
        input.handleEvent(key(SDL_KEYDOWN, code), nullptr);
        input.handleEvent(key(SDL_KEYUP, code), nullptr);
    }
    input.deliver();
    EXPECT_EQ(events, (std::vector<std::string>{"key 6", "key 6", "key 6"}));
    EXPECT_TRUE(tilts.empty());  // the accelerometer is off

    // From here each deliver() adds one reading, even when no key changed: 0.0 at rest, -0.3 with
    // left held, 0.3 twice with right held, then 0.0 again after the release.
    dispatcher().setAccelerometerEnabled(true);
    input.deliver();
    input.handleEvent(key(SDL_KEYDOWN, SDLK_LEFT), nullptr);
    input.deliver();
    input.handleEvent(key(SDL_KEYUP, SDLK_LEFT), nullptr);
    input.handleEvent(key(SDL_KEYDOWN, SDLK_RIGHT), nullptr);
    input.deliver();
    input.deliver();  // still held: a reading every frame
    input.handleEvent(key(SDL_KEYUP, SDLK_RIGHT), nullptr);
    input.deliver();
    std::vector<double> expected = {0.0, -0.3, 0.3, 0.3, 0.0};
    // The sizes must match before the loop indexes `tilts`, so a missing reading ends the test
    // here instead of reading past the end.
    ASSERT_EQ(tilts.size(), expected.size());
    for (size_t i = 0; i < expected.size(); ++i) EXPECT_NEAR(tilts[i], expected[i], 1e-6) << i;
}

// The cancel carries the touch's last position, and it takes the place of the "up": a touch ends
// once, so the later button release adds no entry.
TEST_F(DesktopInputTest, LosingFocusCancelsTheTouch) {
    input.handleEvent(mouseButton(SDL_MOUSEBUTTONDOWN, 612, 718), nullptr);
    SDL_Event focus{};
    focus.type = SDL_WINDOWEVENT;
    focus.window.event = SDL_WINDOWEVENT_FOCUS_LOST;
    input.handleEvent(focus, nullptr);
    input.handleEvent(mouseButton(SDL_MOUSEBUTTONUP, 612, 718), nullptr);  // too late: already cancelled
    input.deliver();
    EXPECT_EQ(events, (std::vector<std::string>{"down 0 100,50", "cancel 0 100,50"}));
}

// A real but hidden SDL window on the dummy video driver, so the tests need no display. They push
// events into SDL's own queue and let step() take them out; `hooks` records the order in which the
// app's background and foreground callbacks run.
class WindowStepperTest : public InputTest {
  protected:
    void SetUp() override {
        InputTest::SetUp();
        // The hint has to be set before the video subsystem starts, because SDL picks its driver
        // at that moment.
        SDL_SetHint(SDL_HINT_VIDEODRIVER, "dummy");
        if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) GTEST_SKIP() << SDL_GetError();
        window = SDL_CreateWindow("test", 0, 0, 1024, 768, SDL_WINDOW_HIDDEN);
        if (!window) GTEST_SKIP() << SDL_GetError();
        app.didEnterBackground = [this] { hooks.push_back("background"); };
        app.willEnterForeground = [this] { hooks.push_back("foreground"); };
    }
    // This also runs after a skipped SetUp, when the window may still be null. The window goes
    // before the video subsystem that owns it, and a test's stepper, being a local, is already
    // gone by then.
    void TearDown() override {
        if (window) SDL_DestroyWindow(window);
        SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
        InputTest::TearDown();
    }
    // SDL_PushEvent copies the event into the queue, so the local may go out of scope at once.
    static void push(Uint8 windowEvent) {
        SDL_Event e{};
        e.type = SDL_WINDOWEVENT;
        e.window.event = windowEvent;
        SDL_PushEvent(&e);
    }
    SDL_Window* window = nullptr;
    desktop::HostApp app;
    std::vector<std::string> hooks;
};

// Both window events are queued before the single step, so the pause and the return happen inside
// it: the two hooks run in order, yet only one frame is drawn.
TEST_F(WindowStepperTest, MinimisingStopsFramesUntilRestoredAndClosingEndsTheRun) {
    desktop::WindowStepper stepper(window, nullptr, app, std::nullopt);
    auto before = director().getFrameCount();
    push(SDL_WINDOWEVENT_MINIMIZED);
    push(SDL_WINDOWEVENT_RESTORED);
    EXPECT_TRUE(stepper.step({}));
    EXPECT_EQ(director().getFrameCount(), before + 1);
    EXPECT_EQ(hooks, (std::vector<std::string>{"background", "foreground"}));
    EXPECT_TRUE(director().isAnimating());

    SDL_Event quit{};
    quit.type = SDL_QUIT;
    SDL_PushEvent(&quit);
    EXPECT_FALSE(stepper.step({}));
    EXPECT_EQ(director().getFrameCount(), before + 1);  // no frame once the window is closed
    // The queue is empty now, so this false comes from the stepper remembering that the run is
    // over.
    EXPECT_FALSE(stepper.step({}));
}

// A pushed event does not change SDL's own keyboard state, so the modifier travels in the event's
// keysym.mod.
TEST_F(WindowStepperTest, CtrlQEndsTheRunAndQAloneDoesNot) {
    desktop::WindowStepper stepper(window, nullptr, app, std::nullopt);
    auto press = [](SDL_Keymod mod) {
        SDL_Event e{};
        e.type = SDL_KEYDOWN;
        e.key.keysym.sym = SDLK_q;
        e.key.keysym.mod = mod;
        SDL_PushEvent(&e);
    };
    press(KMOD_NONE);
    EXPECT_TRUE(stepper.step({}));
    press(KMOD_LCTRL);
    EXPECT_FALSE(stepper.step({}));
}

// The limit is a point on the director's total time, not a duration, which is why the current
// total is added to the three frames. Steps one and two return true; step three reaches the limit
// and returns false, so the loop counts 2.
TEST_F(WindowStepperTest, TheBooksEndAndTheTimeLimitEndTheRun) {
    // Three frames from now (the fixture has run one already).
    desktop::WindowStepper limited(window, nullptr, app, director().getTotalTime() + 3.0 / 60.0);
    int frames = 0;
    while (limited.step({})) ++frames;
    EXPECT_EQ(frames, 2);  // the third frame ends the run
    // The director is reset between the two halves, so the second stepper does not start from the
    // first one's run. That one has no time limit, and the callback given to step() ends the
    // director itself, which the same step must report.
    director().reset();
    desktop::WindowStepper ending(window, nullptr, app, std::nullopt);
    EXPECT_FALSE(ending.step([] { engine::Director::instance().end(); }));
}

}  // namespace
}  // namespace inputtest
